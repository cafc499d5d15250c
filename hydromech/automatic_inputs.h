#pragma once
// What the result tabs of the automatic-transmission windows read besides the vehicle: the window's
// variant of these tabs, the current gearbox record, the engine-speed limits, the turbine points
// that tab 8 left and the net-torque rows of tab 7.
#include "formulas/automatic_traction_tabs.h"
#include "formulas/converter_series.h"
#include "traction_common/tab_variants.h"

#include <QString>

#include <array>

namespace zvk {

class CheckingWindow;

// What differs between the bus and the truck window on these tabs.
const AutomaticResultTabsVariant& resultTabVariant(const CheckingWindow& window);

// Ratio columns of the gearbox record.
inline QString gearRatioColumn(int gear) { return QString::number(gear); }
// The ratio a series runs in: R1 on the reverse series, gear 1's on the forward one.
QString seriesRatioColumn(int series);

// The grade edit of a gear on the traction tab, which the grade tab reads back.
inline QString gearGradeEdit(int gear) { return QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear); }

// A ratio column of the current gearbox record, and whether the gearbox has it: a gear (or
// converter series) whose ratio is empty or 0 is absent, and no tab computes it.
double gearboxRatio(const CheckingWindow& window, const QString& column);
bool ratioPresent(const CheckingWindow& window, const QString& column);

// A gearbox without any gear (every ratio, the reverse's too, empty or 0) gives no tab a series to
// compute: the calculation and the report refuse it, naming it.
void requireSomeGear(const CheckingWindow& window);

// The engine-speed limits max_n_1 … max_n_6.
std::array<double, kAutomaticGearCount> gearLimits(const CheckingWindow& window);

// The five turbine points as tab 8 left its edits, in point order 0.2 … 0.9.
TurbinePoints turbinePoints(const CheckingWindow& window);
// Object names of the turbine edits of a point (place 0 … 4 = 0.2 … 0.9).
QString turbinePointSpeedEdit(int place);
QString turbinePointTorqueEdit(int place);

// The gearbox, the turbine points and the net-torque rows, read once.
AutomaticDriveline readDriveline(const CheckingWindow& window);

}  // namespace zvk
