#pragma once
// Names that several files of the automatic-transmission windows use, declared once.
#include "traction_common/control_names.h"

#include <QString>

namespace zvk {

// ---- the joint operation, turbine output and accelerations tabs ---------------------------------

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
inline const QString kTransparencyLabel = QStringLiteral("Label91");
inline const QString kTransparencyEdit = QStringLiteral("spSkinNumericEdit_prozrachnost");
inline const QString kTransparencyVerdictLabel = QStringLiteral("Label_prozrachnost");
inline const QString kCorrectionLabel = QStringLiteral("Label92");
inline const QString kConverterCorrectionEdit = QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter");
inline const QString kTimeWarningMemo = QStringLiteral("Memo_Vnimanie");

}  // namespace zvk
