#pragma once
// The design window: masses, frontal area and grade, resistance forces at the design speed, the
// overall ratio and its split, and the engine torque and power needed, each step a handler that
// reads numeric edits and writes others. The three design windows are this window with their
// differences given as a DesignVariant.
#include "design/design_variant.h"
#include "platform/calc_window.h"
#include "platform/input_revision.h"
#include "traction_common/bus_tyre_catalogue.h"

#include <QHash>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class TspSkinNumericEdit;

namespace zvk {

class ComputedResults;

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

    // The first result field the report prints that an input changed after it was computed,
    // named in the message; empty when there is none.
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
    // Runs a step: the fields it sets are computed from what it reads.
    void compute(void (DesignWindow::*step)());
    // A result field changed by the user stands for no computation.
    void onInputChanged(QWidget* input);

    DesignVariant variant_;
    BusTyreCatalogue catalogue_;
    QHash<QString, TspSkinNumericEdit*> edits_;
    QLabel* Image2 = nullptr;
    bool areaRunning_ = false;
    InputRevision* inputs_ = nullptr;
    ComputedResults* results_ = nullptr;
    bool writingResult_ = false;
};

// Integer edits take this in place of decimals.
inline constexpr int kIntegerEdit = -1;

}  // namespace zvk
