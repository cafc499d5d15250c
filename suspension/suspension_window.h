#pragma once
// The frame of the three suspension windows: menu, hidden page control with the pages of the
// window's description, the connection with its bus and tyre data sets, the component choices,
// the calculate buttons, the input-data file commands and closing.
#include "formulas/suspension.h"
#include "platform/calc_window.h"
#include "platform/result_record.h"
#include "suspension/suspension_description.h"
#include "traction_common/bus_tyre_catalogue.h"
#include "traction_common/component_tab.h"

#include <QHash>
#include <QPointer>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class TspSkinNumericEdit;

namespace zvk {


class SuspensionWindow : public CalcWindow, public ResultsAge {
    Q_OBJECT
public:
    SuspensionWindow(const SuspensionDescription& description, QWidget* parent);
    ~SuspensionWindow() override;

    const SuspensionDescription& description() const { return description_; }

    QMenu* N1;
    QAction* N2;
    QMenu* C1;
    QMenu* N5;
    QTabWidget* PageControl1;

    // "Соединить"; errors leave it through the caller's handler wrapper. A second use while
    // connected ends in the data-access error and changes nothing.
    void N2Click();

    // Controls by object name; a missing one is a programming error (std::logic_error).
    TspSkinNumericEdit* edit(const QString& name) const;
    // An emptied edit, or one that holds no number, ends the handler naming its field (fieldValue).
    double value(const QString& name) const;
    bool ticked(const QString& checkBox) const;
    // The input checks of a calculation, whose reads are no inputs of its results: a size that
    // only has to be non-zero here does not make them older when it changes.
    void runChecksUnrecorded(const std::vector<InputCheck>& checks);
    void setTicked(const QString& checkBox, bool on);
    QLabel* label(const QString& name) const;

    // Writes each result into its edit and, where the pair names it, judges the stress against
    // the allowed value at once.
    struct VerdictRule {
        QString stress;
        QString label;
        QString allowed;
    };
    ResultSink resultWriter(VerdictForm form, std::vector<VerdictRule> rules = {});
    // ShowStrengthVerdict on one label.
    void showVerdict(const QString& labelName, const QString& allowedEdit, const QString& stressEdit, VerdictForm form);

    DbConnection& connection() const { return catalogue_.connection(); }

    void saveInputData(const DataFileKind& kind);
    void loadInputData(const DataFileKind& kind);

    // Names the calculate button to press while a calculation the report prints is older than
    // the inputs it read; empty when none is.
    QString olderResultsText() const override;

protected:
    void FormClose() override;

private:
    void buildMenu();
    void buildPages();
    void installBehaviours();
    void watchInputs();
    // Runs a calculation, or what a check box does and the calculation it runs (`button`), and
    // marks its results computed from what it read when it ends normally.
    void runCalculation(const QString& button, const std::function<void()>& run);
    // Hides the verdicts and greys the results of the calculations older than their inputs; shows
    // those of the others as they were computed.
    void showOlderResults();
    QString pressAgainText(const QString& button) const;

    const SuspensionDescription& description_;
    BusTyreCatalogue catalogue_;
    ResultRecord* record_ = nullptr;
    QString calculating_;
    // Per calculate button: the edits it has written and the verdicts it showed when it last
    // ended well.
    QHash<QString, QList<QPointer<QWidget>>> resultEdits_;
    QHash<QString, QStringList> verdictsShown_;
};

// The picture of the "Вставить" menu, which is not one of the main window's images.
QIcon pasteMenuIcon();

// Verdict labels: hidden, "ДА" in bold 27-pixel blue until a verdict shows.
inline const QColor kVerdictYes{0, 128, 0};
inline const QColor kVerdictNo{255, 0, 0};
inline const QColor kVerdictInitial{0, 0, 255};

}  // namespace zvk
