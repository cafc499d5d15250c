#pragma once
// Names of the controls of the manual-gearbox windows' result tabs that more than one file uses
// (the tabs and the report that prints them), declared once.
#include <QString>

namespace zvk {

inline const QString kVmaxEdit = QStringLiteral("Vmax");
inline const QString kGradeChart = QStringLiteral("DBChart_podyem");
inline const QString kTorqueChart = QStringLiteral("DBChart_Md_Mgt");
inline const QString kNetTorqueLine = QStringLiteral("LineSeries_M_engin_otbor");
inline const QString kGradeAngleEdit = QStringLiteral("spSkinNumericEdit_uklon_1_grad");
inline const QString kGradePercentLabel = QStringLiteral("Label62");
inline const QString kGradeDegreesLabel = QStringLiteral("Label63");
inline const QString kSpeedRpmChart = QStringLiteral("DBChart_V_ot_n");
inline const QString kCriticalSpeedMemo = QStringLiteral("Memo_D_Vkrit");
inline const QString kBalanceChart = QStringLiteral("DBChart_tyagovyi_ballans");
inline const QString kAccelerationChart = QStringLiteral("DBChart_uskorenie");
inline const QString kAccelerationMemo = QStringLiteral("Memo_uskorenie");
inline const QString kTimeLabel = QStringLiteral("Label_V_za_sek");
inline const QString kDistanceLabel = QStringLiteral("Label_V_za_m");
inline const QString kFuelChart = QStringLiteral("DBChart_rashod_topliva");

// The climbable-grade edit of a gear: NE_uklon_R for the reverse (gear 0).
inline QString gradeEdit(int gear)
{
    return gear == 0 ? QStringLiteral("NE_uklon_R") : QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear);
}

}  // namespace zvk
