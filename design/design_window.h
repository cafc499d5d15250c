#pragma once
// The design window: masses, frontal area and grade, resistance forces at the design speed, the
// overall ratio and its split, and the engine torque and power needed, each step a handler that
// reads numeric edits and writes others. The three design windows are this window with their
// differences given as a DesignVariant.
#include "design/design_variant.h"
#include "platform/calc_window.h"
#include "platform/result_record.h"
#include "traction_common/bus_tyre_catalogue.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class TspSkinNumericEdit;

namespace zvk {

class DesignTyreRadius;

// A result field of the window, in the window's order: the caption that names it, the control
// whose click, change or press computes it, and the control whose step computes it alone (empty:
// none). Advice names the step that computes it alone, which keeps what the user typed into the
// fields it is computed from.
struct DesignResultField {
    QString edit;
    QString caption;
    QString computedBy;
    QString computedAloneBy = {};
};

struct DesignStep;
struct DesignStepReads;

class DesignWindow : public CalcWindow, public ResultsAge {
    Q_OBJECT
public:
    DesignWindow(const DesignVariant& variant, QWidget* parent);
    ~DesignWindow() override;

    const DesignVariant& variant() const { return variant_; }

    QMenu* N1;
    QAction* N2;
    QMenu* C1;
    QAction* N4;
    QTabWidget* PageControl1 = nullptr;
    QComboBox* ComboBox_BUS = nullptr;
    QComboBox* ComboBox_Shiny = nullptr;

    // A numeric edit of the window by name; std::logic_error for a name it does not have.
    TspSkinNumericEdit* numericEdit(const QString& name) const;
    // "ADOQuery_BUS", "ADOQuery_Shiny", "ADOQuery_combobox_BUS", "ADOQuery_combobox_shiny".
    DataSet& query(const QString& name) const { return catalogue_.dataSet(name); }
    DbConnection& connection() const { return catalogue_.connection(); }

    // The handlers; each throws to end (RejectInput or an error), the menu, buttons and edits
    // run them through runHandler.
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

    // Every result field that holds no current result, each with what happened and where to
    // compute it, in one message; empty when there is none.
    QString olderResultsText() const override;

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
    double value(const QString& edit) const;
    void setValue(const QString& edit, double value);
    double dynamicRadius() const;
    double drivenAxleMass() const;
    // Runs a step, computed by the control `computedBy`. A step that ends early (its own check,
    // a fault, or a field it reads that holds no current result) leaves every field it computes
    // without a current result, saying why.
    void compute(const QString& computedBy, const std::function<void()>& step);
    void compute(const QString& computedBy, void (DesignWindow::*step)());
    // The running step's checks, then its fields. A check, a field it cannot read or fields that
    // hold no current result stop it before it writes anything; the one message names every
    // such field it reads.
    void runStep(const DesignStep& step);
    // One result field, computed from what `formula` reads.
    void setResult(const QString& edit, const std::function<double()>& formula);
    // The running step computes this field.
    bool stepComputes(const QString& edit) const;
    // Greys the fields that hold no current result and shows the others as they are.
    void showOlderFields();
    // Where the field is computed again: by the step that computes it alone where there is one.
    QString whereComputed(const DesignResultField& field) const;
    // The fields among `keys` that hold no current result, in one message; empty when none.
    QString redoText(const QSet<QString>& keys) const;
    // The fields without a current result that the running step needs: those it read or will
    // read, and those they were computed from in turn.
    QSet<QString> neededByStep() const;

    DesignVariant variant_;
    BusTyreCatalogue catalogue_;
    QHash<QString, TspSkinNumericEdit*> edits_;
    QLabel* Image2 = nullptr;
    bool areaRunning_ = false;
    std::vector<DesignResultField> fields_;
    ResultRecord* record_ = nullptr;
    DesignTyreRadius* tyreRadius_ = nullptr;  // what a step reads of the chosen tyre
    QString step_;  // the control whose step runs
    mutable DesignStepReads* stepReads_ = nullptr;  // while the running step reads before writing
    QStringList stoppedBy_;  // the fields without a current result that stopped the step, as it met them
};

// Integer edits take this in place of decimals.
inline constexpr int kIntegerEdit = -1;

}  // namespace zvk
