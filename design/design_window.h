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


// A result field of the window, in the window's order: the caption that names it and the control
// whose click, change or press computes it.
struct DesignResultField {
    QString edit;
    QString caption;
    QString computedBy;
    bool printed = true;
};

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
    void spSkinNumericEdit_Area_BUSClick();   // FrontalArea
    void spSkinNumericEdit_uklon_VmaxChange();  // GradeDegrees
    void SpeedButton6Click();  // forces
    void SpeedButton1Click();  // overall (or axle) ratio
    void SpeedButton2Click();  // split
    void SpeedButton3Click();  // torque and power

    // Every result field the report prints that is older than its inputs, each with where to
    // compute it, in one message; empty when there is none.
    QString olderResultsText() const override;
    bool isOlder(const QString& resultEdit) const;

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
    // Runs a step, computed by the control `computedBy`: a field it did not set because it ended
    // early (a refusal, a fault) holds no current result.
    void compute(const QString& computedBy, const std::function<void()>& step);
    void compute(const QString& computedBy, void (DesignWindow::*step)());
    // One result field, computed from what `formula` reads.
    void setResult(const QString& edit, const std::function<double()>& formula);
    // Greys the fields that are older than their inputs and shows the others as they are.
    void showOlderFields();
    QString whereComputed(const DesignResultField& field) const;

    DesignVariant variant_;
    BusTyreCatalogue catalogue_;
    QHash<QString, TspSkinNumericEdit*> edits_;
    QLabel* Image2 = nullptr;
    bool areaRunning_ = false;
    std::vector<DesignResultField> fields_;
    ResultRecord* record_ = nullptr;
    QString computing_;        // the field being computed
    QSet<QString> setInStep_;  // the fields the running step has set
};

// Integer edits take this in place of decimals.
inline constexpr int kIntegerEdit = -1;

}  // namespace zvk
