#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include "traction_common/control_names.h"

#include <QString>

namespace zvk {

// ---- the traction, speed against engine speed, grade, dynamic and balance tabs ------------------

// The traction-force tables of tab 9а (the data set name without "Query_Temp_" and the series),
// which the balance tab draws again.
inline const QString kTractionFamily = QStringLiteral("F_ot_V");

// The resistance tables of the balance tab; the fuel tab reads them.
inline const QString kReverseResistanceDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");
inline QString gearResistanceDataSet(int gear) { return QStringLiteral("Query_Temp_F_soprotiv_%1").arg(gear); }

// ---- the accelerations, acceleration time and distance, and path fuel tabs ----------------------

// The dynamic-factor tables of tab 10, which the accelerations and the acceleration time walk.
inline const QString kDynamicFactorFamily = QStringLiteral("D_ot_V");
// K of a load-curve point.
inline const QString kTorqueRatioColumn = QStringLiteral("K");
// The edits of the joint-operation tab that show where a load curve meets the engine curve: the
// prefix before the curve's suffix.
inline const QString kJointSpeedEditPrefix = QStringLiteral("spSkinNumericEdit_int_n_");
inline const QString kJointTorqueEditPrefix = QStringLiteral("spSkinNumericEdit_int_M_");
// The ratio a load curve belongs to.
inline const QString kConverterRatioColumn = QStringLiteral("i");

// ---- controls of the tabs that the report prints too ---------------------------------------------

inline const QString kLoadCurveChart = QStringLiteral("DBChart_Transmiss");
inline const QString kJointPowerChart = QStringLiteral("DBChart_P_dvig");
inline const QString kJointNoteLabel = QStringLiteral("Label37");
inline const QString kJointMemo = QStringLiteral("Memo_dvig_convector");
inline const QString kOutputTorqueChart = QStringLiteral("DBChart_dvig_converter_M_vyhod");
inline const QString kOutputPowerChart = QStringLiteral("DBChart_dvig_converter_P_vyhod");
inline const QString kRpmForceChart = QStringLiteral("DBChart_tyagovaya_h_ka_n");
inline const QString kTransparencyLabel = QStringLiteral("Label91");
inline const QString kTransparencyEdit = QStringLiteral("spSkinNumericEdit_prozrachnost");
inline const QString kTransparencyVerdictLabel = QStringLiteral("Label_prozrachnost");
inline const QString kCorrectionLabel = QStringLiteral("Label92");
inline const QString kConverterCorrectionEdit = QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter");
inline const QString kTimeWarningMemo = QStringLiteral("Memo_Vnimanie");
// The acceleration, time and distance tables (the data set name without "Query_Temp_" and the
// series).
inline const QString kAccelerationFamily = QStringLiteral("a_ot_V");
inline const QString kTimeFamily = QStringLiteral("t_ot_V");
inline const QString kDistanceFamily = QStringLiteral("s_ot_V");

}  // namespace zvk
