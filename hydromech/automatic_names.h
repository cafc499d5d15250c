#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include <QString>

namespace zvk {

// ---- the traction, speed against engine speed, grade, dynamic and balance tabs ------------------

// Columns of the net-torque rows and of the result tables.
inline const QString kEngineSpeedColumn = QStringLiteral("n_otbor");
inline const QString kTorqueColumn = QStringLiteral("M_otbor");
inline const QString kSpeedColumn = QStringLiteral("V");
inline const QString kForceColumn = QStringLiteral("F");
inline const QString kDynamicFactorColumn = QStringLiteral("D");

// The traction-force tables of tab 9а (the data set name without "Query_Temp_" and the series),
// which the balance tab draws again.
inline const QString kTractionFamily = QStringLiteral("F_ot_V");

// The resistance tables of the balance tab; the fuel tab reads them.
inline const QString kReverseResistanceDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");
inline QString gearResistanceDataSet(int gear) { return QStringLiteral("Query_Temp_F_soprotiv_%1").arg(gear); }

// The colour (a BGR number) of the converter series on the dynamic and acceleration charts.
inline constexpr unsigned kConverterSeriesColour = 589825;

// The red note under the result charts that show reverse series, and the red bold style some
// tabs give it.
inline const QString kReverseNote = QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)");
inline const QString kReverseNoteStyle = QStringLiteral("color: red; font-weight: bold;");

// ---- the accelerations, acceleration time and distance, and path fuel tabs ----------------------

// The dynamic-factor tables of tab 10, which the accelerations and the acceleration time walk.
inline const QString kDynamicFactorFamily = QStringLiteral("D_ot_V");
// K of a load-curve point.
inline const QString kTorqueRatioColumn = QStringLiteral("K");

}  // namespace zvk
