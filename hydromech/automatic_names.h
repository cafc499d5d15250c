#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include <QString>

namespace zvk {

// ---- accelerations, acceleration time and distance, path fuel, their report ----------------------

// The dynamic-factor tables of tab 10, which the accelerations and the acceleration time walk.
inline const QString kDynamicFactorFamily = QStringLiteral("D_ot_V");
// The resistance of the reverse converter series, which tab 11 writes and the fuel tab reads.
inline const QString kReverseResistanceDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");
// K of a load-curve point.
inline const QString kTorqueRatioColumn = QStringLiteral("K");

inline const QString kAccelerationChart = QStringLiteral("DBChart_uskorenie");
inline const QString kAccelerationMemo = QStringLiteral("Memo_uskorenie");
inline const QString kTransparencyEdit = QStringLiteral("spSkinNumericEdit_prozrachnost");
inline const QString kTransparencyVerdictLabel = QStringLiteral("Label_prozrachnost");
inline const QString kConverterCorrectionEdit = QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter");
inline const QString kTransparencyCaptionLabel = QStringLiteral("Label91");
inline const QString kCorrectionCaptionLabel = QStringLiteral("Label92");
inline const QString kTimeResultLabel = QStringLiteral("Label_V_za_sek");
inline const QString kTimeWarningMemo = QStringLiteral("Memo_Vnimanie");
inline const QString kDistanceResultLabel = QStringLiteral("Label_V_za_m");
inline const QString kFuelChart = QStringLiteral("DBChart_rashod_topliva");

// The red note under the result charts that shows reverse series.
inline const QString kReverseNote = QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)");

}  // namespace zvk
