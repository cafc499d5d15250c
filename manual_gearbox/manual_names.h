#pragma once
// Names of the controls of the manual-gearbox windows' result tabs that more than one file uses
// (the tabs and the report that prints them), declared once.
#include "traction_common/control_names.h"

#include <QString>

namespace zvk {

inline const QString kGradeAngleEdit = QStringLiteral("spSkinNumericEdit_uklon_1_grad");
inline const QString kGradePercentLabel = QStringLiteral("Label62");
inline const QString kGradeDegreesLabel = QStringLiteral("Label63");

// The climbable-grade edit of a gear: NE_uklon_R for the reverse (gear 0).
inline QString gradeEdit(int gear)
{
    return gear == 0 ? QStringLiteral("NE_uklon_R") : QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear);
}

}  // namespace zvk
