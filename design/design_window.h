#pragma once
// The design window: masses, frontal area and grade, resistance forces at the design speed, the
// overall ratio and its split, and the engine torque and power needed. Each result field is a
// calculation run by the window's record; each step (a click, a change, a button, a list) runs
// the fields it computes together. The three design windows are this window with their
// differences given as a DesignVariant.
#include "design/design_results.h"
#include "design/design_variant.h"
#include "traction_common/catalogue_window.h"
#include "traction_common/component_tab.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class TspSkinNumericEdit;

namespace zvk {

// What a control (a clicked field, a changed field, a button, a list) computes: its fields, in the
// order it computes them.
struct DesignStep {
    QString control;
    QStringList fields;
};

class DesignWindow : public CatalogueWindow {
    Q_OBJECT
public:
    DesignWindow(const DesignVariant& variant, QWidget* parent);
    ~DesignWindow() override;

    const DesignVariant& variant() const { return variant_; }

    QAction* N4;
    QComboBox* ComboBox_BUS = nullptr;
    QComboBox* ComboBox_Shiny = nullptr;

    // A numeric edit of the window by name; std::logic_error for a name it does not have.
    TspSkinNumericEdit* numericEdit(const QString& name) const;
    // "ADOQuery_BUS", "ADOQuery_Shiny", "ADOQuery_combobox_BUS", "ADOQuery_combobox_shiny".
    DataSet& query(const QString& name) const { return catalogue_.dataSet(name); }

    // The handlers; each throws to end (RejectInput or an error), the menu, buttons and edits
    // run them through runHandler. Each step computes the fields its entry in the step list names.
    void N2Click();  // connect
    void N4Click();  // backup copy
    void spSkinNumericEdit_m_snaryajClick();  // KerbMass
    void spSkinNumericEdit_m_polnaYaClick();  // GrossMass, DrivenAxleMass
    void spSkinNumericEdit_m_mostClick();     // DrivenAxleMass alone, from the gross mass as it stands
    void spSkinNumericEdit_Area_BUSClick();   // FrontalArea
    void spSkinNumericEdit_uklon_VmaxChange();  // GradeDegrees
    void SpeedButton6Click();  // forces
    void SpeedButton1Click();  // overall (or axle) ratio
    void SpeedButton2Click();  // split
    void SpeedButton3Click();  // torque and power

    // Every result field the report prints, or that one it prints was computed from, that holds no
    // current result, each with what happened and where to compute it, in one message; empty when
    // there is none.
    QString olderResultsText() const override;
    const ResultRecord* reportedResults() const override { return record_; }
    QString typedOverText(const QString& key, const QObject* output) const override;
    // A field as the results that read it kept it (a value typed over a result included).
    std::optional<QVariant> readValue(const QString& name) const override;

protected:
    void FormClose() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildStartPage(QWidget* page);
    void buildMassPage(QWidget* page);
    void buildForcePage(QWidget* page);
    void buildRatioPage(QWidget* page);
    void buildReportPage(QWidget* page);
    void bindHandlers();
    TspSkinNumericEdit* addEdit(QWidget* parent, const QString& name, const QString& caption, int decimals, double value,
                                int x, int y, int width = 90);
    TspSkinNumericEdit* addCaptionedEdit(QWidget* parent, const QString& caption, const QString& name, int decimals,
                                         double value, int x, int y, int captionWidth);
    // What the field's formula reads, as one value; its checks and an emptied field refuse first.
    ResultInputs readInputs(const DesignResultField& field);
    const DesignStep* stepOf(const QString& control) const;
    // The control's step, run by the record: a check, an emptied field or a field read that does
    // not stand stops it before it writes anything, in one message naming every such field.
    // `keepTyped`: the fields the user typed over are left out of it (the click landed elsewhere).
    void runStep(const QString& control, bool keepTyped = false);
    // The step a change of a field's text runs: it computes once every field it reads holds a
    // number. A field emptied or half typed ("-") while the user types refuses nothing; the step's
    // results then no longer stand, and a calculation that reads them names them.
    void runStepOnTyping(const QString& control);
    // Whether every field the step reads holds a number (none emptied or half typed).
    bool readsOnlyNumbers(const DesignStep& step) const;
    // Before a step that reads their results, the steps typing runs that read an emptied or half
    // typed field run as a click would run them, so that the field is refused, naming it, when a
    // calculation reads it. False when one of them stopped.
    bool typedStepsStand(const DesignStep& step);
    // Where the field is computed again: by the step that computes it alone where there is one.
    QString whereComputed(const QString& edit) const;
    // The fields among `keys` that hold no current result, in one message; empty when none.
    QString redoText(const QSet<QString>& keys) const;
    // The results given and, in turn, those of the results they were computed from that do not
    // stand.
    QSet<QString> withSources(const QStringList& older) const;

    DesignVariant variant_;
    QHash<QString, TspSkinNumericEdit*> edits_;
    QLabel* Image2 = nullptr;
    bool areaRunning_ = false;
    std::vector<DesignResultField> fields_;
    std::vector<DesignStep> steps_;
    QStringList stepFields_;  // the fields of the step that runs
    QStringList reported_;    // what the report's lines print
};

// Integer edits take this in place of decimals.
inline constexpr int kIntegerEdit = -1;

}  // namespace zvk
