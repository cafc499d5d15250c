#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include <QString>

namespace zvk {

// ---- the accelerations, acceleration time and distance, and path fuel tabs ----------------------

// The dynamic-factor tables of tab 10, which the accelerations and the acceleration time walk.
inline const QString kDynamicFactorFamily = QStringLiteral("D_ot_V");
// The resistance of the reverse converter series, which tab 11 writes and the fuel tab reads.
inline const QString kReverseResistanceDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");
// K of a load-curve point.
inline const QString kTorqueRatioColumn = QStringLiteral("K");

// The red note under the result charts that shows reverse series.
inline const QString kReverseNote = QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)");

}  // namespace zvk
