#pragma once
// The frame of the three suspension windows: menu, hidden page control with the pages of the
// window's description, the connection with its bus and tyre data sets, the component choices,
// the calculate buttons, the input-data file commands and closing.
#include "formulas/suspension.h"
#include "traction_common/catalogue_window.h"
#include "suspension/strength_results.h"
#include "suspension/suspension_description.h"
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


class SuspensionWindow : public CatalogueWindow {
    Q_OBJECT
public:
    SuspensionWindow(const SuspensionDescription& description, QWidget* parent);
    ~SuspensionWindow() override;

    const SuspensionDescription& description() const { return description_; }

    QMenu* N5;

    // "Соединить"; errors leave it through the caller's handler wrapper. A second use while
    // connected ends in the data-access error and changes nothing.
    void N2Click();

    // Controls by object name; a missing one is a programming error (std::logic_error).
    TspSkinNumericEdit* edit(const QString& name) const;
    // While a calculation computes: the value it read, a name it did not read being a fault of
    // the program. Otherwise the edit's value now: an emptied edit, or one that holds no number,
    // ends the handler naming its field (fieldValue).
    double value(const QString& name) const;
    bool ticked(const QString& checkBox) const;
    // Sets a result edit; a calculation writes only the results its description names.
    void write(const QString& name, double value);
    void setTicked(const QString& checkBox, bool on);
    QLabel* label(const QString& name) const;

    // The show of a result: each member, as the formulas hand it on, kept in `result` and put on
    // its field at once (a fault in a later step leaves those before it shown), and where a rule
    // names its field the stress judged against the allowed value read.
    struct VerdictRule {
        QString stress;
        QString label;
        QString allowed;
    };
    template <class Result>
    ResultSink showInto(Result& result, const ShownMembers<Result>& members, VerdictForm form = VerdictForm::OneTest,
                        std::vector<VerdictRule> rules = {})
    {
        return [this, &result, &members, form, rules = std::move(rules)](const QString& name, double v) {
            result.*fieldNamed(members, name).member = v;
            write(name, v);
            for (const VerdictRule& rule : rules)
                if (rule.stress == name)
                    showVerdict(rule.label, value(rule.allowed), v, form);
        };
    }
    // ShowStrengthVerdict on one label; it shows while the calculation that gave it stands.
    void showVerdict(const QString& labelName, double allowed, double stress, VerdictForm form);
    // The label holds no verdict until a calculation gives one.
    void hideVerdict(const QString& labelName);

    void saveInputData(const DataFileKind& kind);
    void loadInputData(const DataFileKind& kind);

    // Names every calculate button whose results the report prints and that does not stand, with
    // what happened to it; empty when all stand.
    QString olderResultsText() const override;
    const ResultRecord* reportedResults() const override { return record_; }
    // "Рассчитайте заново:" and the button's line: the field typed over its result.
    QString typedOverText(const QString& key, const QObject* output) const override;

protected:
    void FormClose() override;

private:
    void buildMenu();
    void buildPages();
    void installBehaviours();
    void watchInputs();
    // Every calculate button and Rz filled from the bus as a calculation the record runs.
    void defineCalculations();
    const ButtonAction& actionOf(const QString& button) const;
    QStringList readsOf(const ButtonAction& action) const;
    // The named fields as they stand now, each a result's where it still holds one.
    ResultInputs readFields(const QStringList& names) const;
    // Runs the button's calculation on the values read and gives its typed result.
    ComputedResult computeFrom(const ButtonAction& action, const FieldValues& values);
    void press(const ButtonAction& action);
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
    // The line of a result to compute again: its caption, what happened to it, and where to press.
    QString recomputeLine(const QString& key, const QString& what) const;

    const SuspensionDescription& description_;
    // The verdict labels a calculation judged (a stress equal to its allowed value in the two-test
    // form keeps the label's verdict).
    QSet<QString> verdictsGiven_;
    // The calculation that computes now and what it read.
    const ButtonAction* computing_ = nullptr;
    const FieldValues* computingFrom_ = nullptr;
};

// The picture of the "Вставить" menu, which is not one of the main window's images.
QIcon pasteMenuIcon();

// Verdict labels: hidden, "ДА" in bold 27-pixel blue until a verdict shows.
inline const QColor kVerdictYes{0, 128, 0};
inline const QColor kVerdictNo{255, 0, 0};
inline const QColor kVerdictInitial{0, 0, 255};

}  // namespace zvk
