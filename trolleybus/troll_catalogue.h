#pragma once
// The catalogue tabs of the trolleybus window (motors, tyres, trolleybus models, drive axles and
// power take-offs) as component tabs, and the motor tab's own handlers.
#include "traction_common/component_tab.h"
#include "traction_common/control_names.h"
#include "traction_common/tab_variants.h"

#include <QString>

namespace zvk::trolley {

// ---- names the calculation tabs and the report read (with those of control_names.h) ------------

inline const QString kMotorPowerQuery = QStringLiteral("ADOQuery_dvig_P");
inline const QString kMotorTorqueQuery = QStringLiteral("ADOQuery_dvig_M");
inline const QString kMotorChart = QStringLiteral("DBChart_Dvigatel");
inline const QString kMotorPowerSeries = QStringLiteral("Series_dvig_P");
inline const QString kMotorTorqueSeries = QStringLiteral("Series_dvig_M");
inline const QString kMotorCountEdit = QStringLiteral("NE_КоличДвиг");
inline const QString kMotorMarkers = QStringLiteral("ВклОтклТочГраф");
inline const QString kPortalAxleBox = QStringLiteral("CheckBox_Most_Elektr");
inline const QString kMotorNameButton = QStringLiteral("Button_vvod_name_dvig");
inline const QString kMotorPointButton = QStringLiteral("Button_vvod_dvig_P");
inline const QString kMotorPointGroup = QStringLiteral("GroupBox_vvod_P");

inline const QString kTrolleyList = QStringLiteral("ComboBox_Trolley");
inline const QString kTrolleyQuery = QStringLiteral("ADOQuery_Trolley_2");
inline const QString kTakeOffList = QStringLiteral("ComboBox_otbor_trolley");
inline const QString kTakeOffQuery = QStringLiteral("Query_otbor_trolley");
inline const QString kTakeOffEdit = QStringLiteral("NE_отбор");

// Outer window heights: every shown tab, and a tab with its entry panel open.
inline constexpr int kShownHeight = 460;
inline constexpr int kEntryHeight = 755;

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
