#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include <QString>

namespace zvk {

// Columns of the net-torque rows and of the result tables.
inline const QString kEngineSpeedColumn = QStringLiteral("n_otbor");
inline const QString kTorqueColumn = QStringLiteral("M_otbor");
inline const QString kSpeedColumn = QStringLiteral("V");
inline const QString kForceColumn = QStringLiteral("F");
inline const QString kDynamicFactorColumn = QStringLiteral("D");

// Table families (the data set name without "Query_Temp_" and the series).
inline const QString kTractionFamily = QStringLiteral("F_ot_V");
inline const QString kDynamicFamily = QStringLiteral("D_ot_V");

// The resistance tables of the balance tab, which the fuel tab reads.
inline const QString kReverseResistanceDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");
inline QString gearResistanceDataSet(int gear) { return QStringLiteral("Query_Temp_F_soprotiv_%1").arg(gear); }

// The colour (a BGR number) of the converter series on the dynamic and acceleration charts.
inline constexpr unsigned kConverterSeriesColour = 589825;

// The note under the charts of the result tabs, and the red bold style some tabs give it.
inline const QString kReverseNote = QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)");
inline const QString kReverseNoteStyle = QStringLiteral("color: red; font-weight: bold;");

}  // namespace zvk
