/*
 * Reads, for the automatic-transmission result tabs, everything besides the vehicle from a
 * CheckingWindow: gearbox ratios from the gearbox query, engine-speed limits and turbine points
 * from the window's edits, and the net-torque rows. Each gearbox reader runs requireChosen on the
 * gearbox list before it touches the gearbox query. readDriveline gathers all of them into one
 * AutomaticDriveline, but only after requireSomeGear has refused a gearbox with no usable ratio.
 */
#include "hydromech/automatic_inputs.h"

#include "formulas/joint_operation.h"
#include "formulas/traction.h"
#include "hydromech/turbine_output_tab.h"
#include "platform/ui/ui_service.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/result_scheme.h"

#include <QComboBox>

namespace zvk {

const AutomaticResultTabsVariant& resultTabVariant(const CheckingWindow& window)
{
    return window.config().automaticResults;
}

QString seriesRatioColumn(int series)
{
    // The reverse series reads the reverse ratio and the forward series reads gear 1's column. Any
    // other series s reads gear s − 1, so series 3 reads column "2".
    if (series == kReverseSeriesIndex)
        return kReverseRatio;
    return gearRatioColumn(series == kForwardSeriesIndex ? 1 : series - 1);
}

double gearboxRatio(const CheckingWindow& window, const QString& column)
{
    requireChosen(window, kGearboxList);
    return window.query(kGearboxQuery).asFloatOrBlank(column);
}

bool ratioPresent(const CheckingWindow& window, const QString& column)
{
    requireChosen(window, kGearboxList);
    return storedRatioPresent(window.query(kGearboxQuery), column);
}

void requireSomeGear(const CheckingWindow& window)
{
    // Stops at the first present ratio, checking reverse first. The input is refused only when
    // neither reverse nor any of gears 1 to kAutomaticGearCount is present, and the refusal names
    // the gearbox shown in the list.
    if (ratioPresent(window, kReverseRatio))
        return;
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        if (ratioPresent(window, gearRatioColumn(g)))
            return;
    RejectInput(noGearText(window.componentCombo(kGearboxList)->currentText()));
}

std::array<double, kAutomaticGearCount> gearLimits(const CheckingWindow& window)
{
    std::array<double, kAutomaticGearCount> limits{};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        limits[std::size_t(g - 1)] = editValue(window, gearLimitEdit(g));
    return limits;
}

TurbinePoints turbinePoints(const CheckingWindow& window)
{
    TurbinePoints points;
    for (int p = 0; p < kConverterPointCount; ++p)
        points[std::size_t(p)] = {editValue(window, turbinePointSpeedEdit(p)), editValue(window, turbinePointTorqueEdit(p))};
    return points;
}

// Point places run 0.2 … 0.9; the turbine edits are named in curve order, which starts at 0.9.
QString turbinePointSpeedEdit(int place) { return turbineSpeedEditName(kConverterCurveCount - 1 - place); }
QString turbinePointTorqueEdit(int place) { return turbineTorqueEditName(kConverterCurveCount - 1 - place); }

AutomaticDriveline readDriveline(const CheckingWindow& window)
{
    requireSomeGear(window);
    AutomaticDriveline line;
    line.reversePresent = ratioPresent(window, kReverseRatio);
    // Ratios are read even for absent gears; the presence flags tell the tabs which gears to skip.
    line.reverseRatio = gearboxRatio(window, kReverseRatio);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        line.gearPresent[std::size_t(g - 1)] = ratioPresent(window, gearRatioColumn(g));
        line.gearRatio[std::size_t(g - 1)] = gearboxRatio(window, gearRatioColumn(g));
    }
    line.turbine = turbinePoints(window);
    line.netTorque = readSeriesRows(window, netTorqueSeries(window.kind()), LeaveAt::unmoved());
    return line;
}

}  // namespace zvk
