#pragma once
// Small constructors of the controls that the input tabs put on their pages: each makes one
// named control at a fixed place, as the windows were laid out.
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/control_names.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zvk {

class Chart;
class CheckingWindow;
class DataGrid;
class DataSet;
class DbNavigator;

QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                    bool visible = true);
QLabel* addLabel(QWidget* parent, const QString& text, const QRect& geometry, const QString& name = {});
// The note under the result charts that draw reverse series, in the red bold style most tabs give
// it (a few show the text plain, and a warning memo borrows the style).
inline const QString kReverseNote = QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)");
inline const QString kReverseNoteStyle = QStringLiteral("color: red; font-weight: bold;");
QLabel* addReverseNote(QWidget* parent, const QRect& geometry);
// Fits an edit into the run of spaces that its label's text leaves for it ("разгоне =      об/мин"),
// measured in the label's font, so that the edit covers none of the words around it.
void placeInLabelGap(QWidget* edit, const QLabel* label);
QLineEdit* addTextEdit(QWidget* parent, const QString& name, const QRect& geometry);
// A numeric edit with the caption that names it in messages (see setFieldCaption).
TspSkinNumericEdit* addNumericEdit(QWidget* parent, const QString& name, TspSkinNumericEdit::ValueType type,
                                   int decimals, const QRect& geometry, const QString& caption);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// The refresh button beside a component list ("Перегрузить базу").
QToolButton* addReloadButton(QWidget* parent, const QString& name, int x, int y);
// The delete button beside a component list, with its hint ("Удалить шину").
QToolButton* addDeleteButton(QWidget* parent, const QString& name, const QString& hint, int x, int y);
// The hint list of road adhesion coefficients shown beside the adhesion input ("Memo2").
const QStringList& adhesionHintLines();
// A read-only memo with fixed lines.
QPlainTextEdit* addMemo(QWidget* parent, const QString& name, const QStringList& lines, const QRect& geometry);
// A group holding a float numeric edit (3 decimals) above the memo of its guide values, as the
// entry panels show the rolling- and air-resistance coefficients.
QGroupBox* addCoefficientGroup(QWidget* parent, const QString& name, const QString& caption, const QString& edit,
                               const QString& memo, const QStringList& guide, const QRect& geometry);
// A data-aware grid over one of the window's data sets, without the given fields (by default
// the key ID, which is then never shown, however often the set is reopened).
DataGrid* addDataGrid(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                      const QStringList& hiddenFields = {kIdColumn});
// A vertical navigator with first, prior, next, last, edit, post, cancel and refresh (and insert
// where rows are added from the grid itself).
DbNavigator* addVerticalNavigator(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                                  bool withInsert = false);
// A vertical navigator with the buttons given (DbNavigator::Button values, in that order).
DbNavigator* addVerticalNavigator(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                                  const QList<int>& buttons);
// A chart without legend, titled and with both axes named.
Chart* addChart(QWidget* parent, const QString& name, const QString& title, const QString& bottomAxis,
                const QString& leftAxis, const QRect& geometry);

// A component list: the user may type into it, typing adds no item; nothing is selected.
QComboBox* addComponentList(QWidget* parent, const QString& name, const QRect& geometry);
// Moves the component list the frame made into a group of its tab.
QComboBox* placeComponentList(CheckingWindow& window, const QString& name, QWidget* parent, const QRect& geometry);

}  // namespace zvk
