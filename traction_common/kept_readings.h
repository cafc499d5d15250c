#pragma once
// The readings a traction report's input lines print, defined once for the tabs of every family
// that read the vehicle or the take-offs.
#include "formulas/net_torque.h"
#include "formulas/vehicle_inputs.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"
#include "traction_common/takeoff_tab.h"

namespace zvk {

// The vehicle's fields as the tab read them (the driven-axle mass the vehicle record's, which
// every calculation reads).
template <class Inputs>
void defineVehicleReadings(CheckingWindow& window, CheckingPage role, VehicleInputs Inputs::*vehicle)
{
    const std::pair<QString, double VehicleInputs::*> fields[] = {
        {kAirResistanceEdit, &VehicleInputs::kw}, {kRollingResistanceEdit, &VehicleInputs::f},
        {kAdhesionCoefficientEdit, &VehicleInputs::phi}, {kFrontalAreaEdit, &VehicleInputs::A},
        {kGrossMassEdit, &VehicleInputs::m}, {kDriveAxleMassEdit, &VehicleInputs::ma},
    };
    for (const auto& [edit, member] : fields)
        window.defineReadNumber<Inputs>(role, edit, [vehicle, member](const Inputs& in) { return in.*vehicle.*member; });
}

// The take-off powers as the tab read them.
template <class Inputs>
void defineTakeOffReadings(CheckingWindow& window, CheckingPage role, TakeOffPowers Inputs::*powers)
{
    window.defineReadNumber<Inputs>(role, kCompressorPowerEdit, [powers](const Inputs& in) { return (in.*powers).compressor; });
    window.defineReadNumber<Inputs>(role, kFanPumpPowerEdit, [powers](const Inputs& in) { return (in.*powers).fanPump; });
}

}  // namespace zvk
