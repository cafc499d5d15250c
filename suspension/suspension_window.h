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
#include <QSet>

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
    // ShowStrengthVerdict on one label; it shows while the calculation that gave it stands.
    void showVerdict(const QString& labelName, const QString& allowedEdit, const QString& stressEdit, VerdictForm form);
    // The label holds no verdict until a calculation gives one.
    void hideVerdict(const QString& labelName);

    DbConnection& connection() const { return catalogue_.connection(); }

    void saveInputData(const DataFileKind& kind);
    void loadInputData(const DataFileKind& kind);

    // Names every calculate button whose results the report prints and that does not stand, with
    // what happened to it; empty when all stand.
    QString olderResultsText() const override;

protected:
    void FormClose() override;

private:
    void buildMenu();
    void buildPages();
    void installBehaviours();
    void watchInputs();
    const ButtonAction* buttonAction(const QString& button) const;
    // Runs a calculation, or what a check box does and the calculation it runs (`button`), under a
    // record of what it reads and writes.
    void runCalculation(const QString& button, const std::function<void()>& run);
    // A calculation that read results which do not stand ends here, before it writes anything,
    // naming every one of them.
    void stopAtOlderReads();
    // Rz from the chosen bus: mp_1 x G_1 x g / 2, a result of those two edits.
    void fillBrakingReaction();
    // The value a loaded single stands for (see loadInputData).
    double loadedValue(const TspSkinNumericEdit* edit, double single) const;
    // Greys the results that do not stand and shows the verdicts of those that do.
    void showOlderResults();
    // The button as messages name it: its caption, and its tab where another button shares it.
    QString buttonName(const QString& button) const;
    // "Рассчитайте заново:" and a line per result (a button, or Rz filled from the bus): what
    // happened to it and how to compute it again.
    QString recomputeText(const QStringList& keys) const;

    const SuspensionDescription& description_;
    BusTyreCatalogue catalogue_;
    ResultRecord* record_ = nullptr;
    QString calculating_;
    // Every edit a calculation wrote, greyed while the result it holds does not stand.
    QSet<QWidget*> resultEdits_;
    // The verdict labels a calculation judged (a stress equal to its allowed value in the two-test
    // form keeps the label's verdict).
    QSet<QString> verdictsGiven_;
    // The recording of the calculation that runs (`calculating_`).
    ResultRecord::Recording* recording_ = nullptr;
    // The results that do not stand which the calculation that runs has read so far.
    mutable QStringList olderReads_;
};

// The picture of the "Вставить" menu, which is not one of the main window's images.
QIcon pasteMenuIcon();

// Verdict labels: hidden, "ДА" in bold 27-pixel blue until a verdict shows.
inline const QColor kVerdictYes{0, 128, 0};
inline const QColor kVerdictNo{255, 0, 0};
inline const QColor kVerdictInitial{0, 0, 255};

}  // namespace zvk
