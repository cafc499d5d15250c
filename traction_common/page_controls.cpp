/*
 * Small factories that create a Qt widget under a parent, give it an object name and geometry, and
 * return it. Under Qt's parent ownership the parent owns each widget, and other code finds the
 * widgets by these object names. placeComponentList is the exception: it moves a combo the window
 * already holds onto a page instead of creating one. placeInLabelGap and addCoefficientGroup
 * derive child geometry from an existing label or group.
 */
#include "traction_common/page_controls.h"

#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "platform/fields/filled_fields.h"
#include "platform/data/db_navigator.h"
#include "traction_common/checking_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

namespace zvk {

// The visible flag lets groups such as the edit panels start hidden.
QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry, bool visible)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setVisible(visible);
    return box;
}

// An empty name leaves the object name unset, for plain captions no one looks up.
QLabel* addLabel(QWidget* parent, const QString& text, const QRect& geometry, const QString& name)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLabel* addReverseNote(QWidget* parent, const QRect& geometry)
{
    QLabel* note = addLabel(parent, kReverseNote, geometry);
    note->setStyleSheet(kReverseNoteStyle);
    return note;
}

// Moves the edit horizontally into the first run of three or more spaces in the label's text,
// keeping its y and height, with a 2 px inset on each side. A label without such a run leaves the
// edit untouched. Widths are measured in the label's font from the label's left content edge. This
// assumes left-aligned text and that the edit and label share a parent's coordinates. Example: for
// text "v =     km/h", the edit spans from width("v =") + 2 to width("v =     ") - 2 past that
// edge. The resulting width is clamped at zero.
void placeInLabelGap(QWidget* edit, const QLabel* label)
{
    static const QRegularExpression kGap(QStringLiteral(" {3,}"));
    const QString text = label->text();
    const QRegularExpressionMatch gap = kGap.match(text);
    if (!gap.hasMatch())
        return;
    const QFontMetrics fm(label->font());
    const int left = label->x() + label->contentsRect().left() + fm.horizontalAdvance(text.left(gap.capturedStart())) + 2;
    const int right = label->x() + label->contentsRect().left() + fm.horizontalAdvance(text.left(gap.capturedEnd())) - 2;
    edit->setGeometry(left, edit->y(), std::max(right - left, 0), edit->height());
}

QLineEdit* addTextEdit(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

TspSkinNumericEdit* addNumericEdit(QWidget* parent, const QString& name, TspSkinNumericEdit::ValueType type,
                                   int decimals, const QRect& geometry, const QString& caption)
{
    auto* edit = new TspSkinNumericEdit(type, decimals, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    setFieldCaption(edit, caption);
    return edit;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

// A fixed 23x22 tool button; callers give only its position.
QToolButton* addReloadButton(QWidget* parent, const QString& name, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("↻"));
    button->setToolTip(QStringLiteral("Перегрузить базу"));
    button->setGeometry(x, y, 23, 22);
    return button;
}

QToolButton* addDeleteButton(QWidget* parent, const QString& name, const QString& hint, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("✕"));
    button->setToolTip(hint);
    button->setGeometry(x, y, 23, 22);
    return button;
}

// Built once and shared. The spacing inside each line stays aligned because addMemo turns wrapping
// off.
const QStringList& adhesionHintLines()
{
    static const QStringList lines{
        QStringLiteral("Асфалтобетон сухой:     fв=0,7...0,8"), QStringLiteral("Асфалтобетон мокрый:  fв=0,45...0,55"),
        QStringLiteral("Булыжное сухое:  fв=0,4...0,55"),      QStringLiteral("Щебенчатое сухое:  fв=0,5...0,7"),
        QStringLiteral("Щебенчатое мокрое:  fв=0,3...0,5"),    QStringLiteral("Грунт сухой:  fв=0,4...0,6"),
        QStringLiteral("Грунт мокрый:  fв=0,2...0,45"),        QStringLiteral("Грунт в распутицу:  fв=0,15...0,25"),
        QStringLiteral("Песок сухой:  fв=0,2...0,4"),          QStringLiteral("Песок мокрый:  fв=0,35...0,5"),
        QStringLiteral("Снег укатанный:  fв=0,15...0,25"),     QStringLiteral("Лёд гладкий:  fв=0,08...0,2")};
    return lines;
}

QPlainTextEdit* addMemo(QWidget* parent, const QString& name, const QStringList& lines, const QRect& geometry)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // Guide lines are padded into columns; wrapping them would break the columns apart.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setGeometry(geometry);
    return memo;
}

// The edit sits at the top of the group and the memo fills the rest with 8 px margins: the group
// width minus 16 and its height minus 54 (46 top offset plus 8). The 234x136 rolling-resistance
// group gets a 218x82 memo.
QGroupBox* addCoefficientGroup(QWidget* parent, const QString& name, const QString& caption, const QString& edit,
                               const QString& memo, const QStringList& guide, const QRect& geometry)
{
    QGroupBox* group = addGroup(parent, name, caption, geometry);
    addNumericEdit(group, edit, TspSkinNumericEdit::ValueType::Float, 3, QRect(8, 20, 100, 21), caption);
    addMemo(group, memo, guide, QRect(8, 46, geometry.width() - 16, geometry.height() - 54));
    return group;
}

DataGrid* addDataGrid(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                      const QStringList& hiddenFields)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    // Hidden by name, so the fields stay out of sight whenever the set is (re)opened.
    for (const QString& field : hiddenFields)
        grid->setFieldVisible(field, false);
    grid->setDataSet(&dataSet);
    return grid;
}

// The default button set is the four navigation buttons, then Insert only with withInsert, then
// Edit, Post, Cancel and Refresh. Delete is not among them.
DbNavigator* addVerticalNavigator(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                                  bool withInsert)
{
    QList<int> buttons{DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last};
    if (withInsert)
        buttons << DbNavigator::Insert;
    buttons << DbNavigator::Edit << DbNavigator::Post << DbNavigator::Cancel << DbNavigator::Refresh;
    return addVerticalNavigator(parent, name, dataSet, geometry, buttons);
}

// The ints are cast to DbNavigator::Button without checking, so callers must pass values of that
// enum.
DbNavigator* addVerticalNavigator(QWidget* parent, const QString& name, DataSet& dataSet, const QRect& geometry,
                                  const QList<int>& buttons)
{
    auto* navigator = new DbNavigator(parent);
    navigator->setObjectName(name);
    navigator->setOrientation(Qt::Vertical);
    QList<DbNavigator::Button> shown;
    for (int button : buttons)
        shown << DbNavigator::Button(button);
    navigator->setVisibleButtons(shown);
    navigator->setDataSet(&dataSet);
    navigator->setGeometry(geometry);
    return navigator;
}

Chart* addChart(QWidget* parent, const QString& name, const QString& title, const QString& bottomAxis,
                const QString& leftAxis, const QRect& geometry)
{
    auto* chart = new Chart(parent);
    chart->setObjectName(name);
    chart->setGeometry(geometry);
    chart->setTitle(title);
    chart->setAxisTitle(Chart::Axis::Bottom, bottomAxis);
    chart->setAxisTitle(Chart::Axis::Left, leftAxis);
    chart->setLegendVisible(false);
    return chart;
}

// Editable for typing, but NoInsert keeps typed text from becoming an item. Index -1 starts with
// nothing chosen.
QComboBox* addComponentList(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(geometry);
    list->setCurrentIndex(-1);
    return list;
}

// Throws logic_error when the window holds no combo under this name. Changing a Qt widget's parent
// hides it, so show() is needed after setParent for the list to appear.
QComboBox* placeComponentList(CheckingWindow& window, const QString& name, QWidget* parent, const QRect& geometry)
{
    QComboBox* list = window.componentCombo(name);
    if (!list)
        throw std::logic_error("missing component list " + name.toStdString());
    list->setParent(parent);
    list->setGeometry(geometry);
    list->show();
    return list;
}

}  // namespace zvk
