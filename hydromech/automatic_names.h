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

}  // namespace zvk
