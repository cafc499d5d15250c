#pragma once
// The result tabs 9а to 15 of the automatic-transmission windows. Each builds its controls on its
// page and recomputes on every showing.
#include <QString>

namespace zvk {

class CheckingWindow;

// Texts that other tabs and the tests refer to.
inline const QString kTractionChart = QStringLiteral("DBChart_tyagovaya_h_ka");
inline const QString kGradeBarsChart = QStringLiteral("DBChart_podyem");
inline const QString kDynamicChart = QStringLiteral("DBChart_dinamik_haracteristik");
inline const QString kDynamicAdhesionSeries = QStringLiteral("LineSeries_D_scepl");
inline const QString kAdhesionForceEdit = QStringLiteral("spSkinNumericEdit_F_scepl");
inline const QString kAdhesionDynamicEdit = QStringLiteral("spSkinNumericEdit_D_scepl");

void installTractionTab(CheckingWindow& window);       // 9а
void installSpeedVsRpmTab(CheckingWindow& window);     // 9б
void installGradeTab(CheckingWindow& window);          // 9в
void installDynamicTab(CheckingWindow& window);        // 10
void installBalanceTab(CheckingWindow& window);        // 11
void installAccelerationTab(CheckingWindow& window);   // 12
void installTimeTab(CheckingWindow& window);           // 13
void installDistanceTab(CheckingWindow& window);       // 14
void installFuelTab(CheckingWindow& window);           // 15

// The whole recomputation of one result tab, as its OnShow handler runs it.
void showTractionTab(CheckingWindow& window);

}  // namespace zvk
