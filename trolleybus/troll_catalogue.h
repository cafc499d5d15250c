#pragma once
// The catalogue tabs of the trolleybus window (motors, tyres, trolleybus models, drive axles and
// power take-offs) as component tabs, and the motor tab's own handlers.
#include "formulas/vehicle_inputs.h"
#include "traction_common/component_tab.h"
#include "traction_common/control_names.h"
#include "traction_common/result_tab.h"
#include "traction_common/tab_variants.h"

#include <QString>

namespace zvk::trolley {

// ---- names the calculation tabs and the report read (with those of control_names.h) ------------

inline const QString kMotorChart = QStringLiteral("DBChart_Dvigatel");
inline const QString kMotorCountEdit = QStringLiteral("NE_КоличДвиг");
inline const QString kPortalAxleBox = QStringLiteral("CheckBox_Most_Elektr");

inline const QString kTrolleyMemo = QStringLiteral("Memo_vybor_BUS");
// A line of the trolleybus memo: a lead, the record's column and a tail. Where the record fills an
// edit that the calculations read instead (and the user may type over), `read` is that value of
// the vehicle as they read it.
struct TrolleyMemoLine {
    QString lead;
    QString column;
    QString tail;
    double VehicleInputs::*read = nullptr;
};
const std::vector<TrolleyMemoLine>& trolleyMemoLines();
// What the tyre tab's caption shows of the chosen tyre: its dynamic radius.
TextTemplate trolleyTyreRadiusCaption();
// The record's height and width, whose product the frontal area is unless typed over.
inline const QString kTrolleyHeightColumn = QStringLiteral("Visota_Trolley");
inline const QString kTrolleyWidthColumn = QStringLiteral("Hirina_Trolley");
inline const QString kTakeOffEdit = QStringLiteral("NE_отбор");
inline constexpr int kTakeOffDecimals = 3;
// The frontal area's edit shows it with these decimals.
inline constexpr int kFrontalAreaDecimals = 2;

// Controls of the catalogue tabs that the tabs' handlers and their pages both name.
inline const QString kMotorDeleteButton = QStringLiteral("ButtonУдалитьДвигатель");
inline const QString kMotorNewButton = QStringLiteral("Button_vvod_nov_dvig");
inline const QString kOpenPointEditButton = QStringLiteral("Button_open_edit_point");
inline const QString kClosePointEditButton = QStringLiteral("Button_close_edit_point");
inline const QString kMotorEntryGroup = QStringLiteral("GroupBox_vvod_dvig_P_M_F");
inline const QString kMotorInertiaEdit = QStringLiteral("spSkinNumericEdit_J_dvig");
inline const QString kMotorInertiaColumn = QStringLiteral("J");
inline const QString kTyreInertiaEdit = QStringLiteral("spSkinNumericEdit_J_shiny");
inline const QString kTyreInertiaLabel = QStringLiteral("Label_J_shiny");
inline const QString kTyreInertiaColumn = QStringLiteral("J_shiny");
inline const QString kTrolleyEntryGroup = QStringLiteral("GroupBox_vvod_Troll");
inline const QString kTrolleyEditGroup = QStringLiteral("GroupBox_Edit_Troll");
inline const QString kTrolleyGrid = QStringLiteral("DBGrid_Edit_Troll");
inline const QString kTrolleyDeleteButton = QStringLiteral("SpeedButton7");
inline const QString kFirstAxleMassColumn = QStringLiteral("Massa_Trolley_most");
inline const QString kSecondAxleMassColumn = QStringLiteral("Massa_Trolley_most_2");
inline const QString kAxleDeleteButton = QStringLiteral("SpeedButton8");
inline const QString kTakeOffGrid = QStringLiteral("DBGrid_otbot_trolley");
inline const QString kTakeOffDeleteButton = QStringLiteral("SpeedButton9");

// Outer window heights: every shown tab, and a tab with its entry panel open.
inline constexpr int kShownHeight = 460;
inline constexpr int kEntryHeight = 755;

// Lines the tabs' code fills, by chart and series.
inline const ChartSeriesName kForceLimitSeries{kForceChart, kAdhesionForceLine};
inline const ChartSeriesName kMotorTorqueCurveSeries{kTrolleyNetTorqueChart, kEngineTorqueLine};
inline const ChartSeriesName kDynamicLimitSeries{kDynamicChart, kAdhesionFactorLine};

// Inputs of the tabs that only this window has.
inline const QString kStreamliningEdit = QStringLiteral("K_obtekaemosti");
inline const QString kWheelsEdit = QStringLiteral("spSkinNumericEdit_z_koles");

// Shown when a point is entered before any motor was chosen or entered.
inline const QString kNoMotorForPointText =
    QStringLiteral("Вы не выбрали двигатель. Выберите его на закладке 1 или введите новый.");

// ---- the tabs ------------------------------------------------------------------------------------

// The tyre and axle tabs are those of the other checking windows, with this window's additions.
ComponentTab motorTab();
ComponentTab tyreTab(const InputTabsVariant& inputs);
ComponentTab trolleyTab();
ComponentTab axleTab(const InputTabsVariant& inputs);
ComponentTab takeOffTab();

// ---- the motor tab's own handlers ---------------------------------------------------------------

// Button_vvod_dvig_PClick: one point into the power and the torque curve of the current motor.
void enterMotorPoint(ComponentTabHost& host);
// ВклОтклТочГрафClick: point markers and value marks of both curves on or off.
void showMotorMarkers(ComponentTabHost& host, bool visible);

}  // namespace zvk::trolley
