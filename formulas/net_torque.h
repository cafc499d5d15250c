#pragma once
// Engine torque left after the cooling-fan pump and the air-conditioning compressor, the curve
// that every gear series of the bus and truck windows starts from (rows of Tab_Temp_M_Otbor).
#include <exception>
#include <vector>

namespace zvk {

// One point of an engine's or a traction motor's torque curve, the curve in ascending speed.
struct TorquePoint {
    int n = 0;       // rpm
    double M = 0.0;  // N·m
    bool operator==(const TorquePoint&) const = default;
};

// One row of Tab_Temp_M_Otbor. The trolleybus leaves the torque empty where it is not above zero
// (torqueStored false, M_otbor 0: the later tabs read an empty torque as 0).
struct NetTorqueRow {
    int n_otbor = 0;       // rpm
    double M_otbor = 0.0;  // N·m
    bool torqueStored = true;
};

// Take-off powers of the two consumers, kW, as the take-off tab's edits hold them.
struct TakeOffPowers {
    double fanPump = 0.0;     // spSkinNumericEdit_otbor_nasos
    double compressor = 0.0;  // spSkinNumericEdit_otbor_compressor
    bool operator==(const TakeOffPowers&) const = default;
};

// The shares of the rated take-off powers that the consumers draw, as a walk along a torque curve
// uses them. They are given at the key engine speeds (1000, 1100, …, 2600 rpm), with no
// interpolation: a key speed sets them; any other speed keeps those of the previous point. A
// point with no previous point to inherit from takes the fractions of the highest key at or below
// its speed, and of 1000 rpm below 1000 rpm.
class TakeOffLoadStep {
public:
    void advance(int n);
    double fanPump() const { return fanPump_; }
    double compressor() const { return compressor_; }

private:
    bool started_ = false;
    double fanPump_ = 0.0;
    double compressor_ = 0.0;
};

// Torque of one point after the take-offs: M − (P_p·k_p·9550/n + P_c·k_c·9550/n).
// Throws ArithmeticError when n is 0.
double NetTorque(double M, int n, const TakeOffPowers& powers, double fanPumpFraction,
                 double compressorFraction);

struct NetTorqueCurveResult {
    // Rows to insert into Tab_Temp_M_Otbor, in this order.
    std::vector<NetTorqueRow> rows;
    // Set when the point after the last row could not be computed (n = 0). The caller writes
    // `rows` first and then rethrows it, so that the rows before the failure stay.
    std::exception_ptr failure;
};

// Walks the torque curve in the order given (the calculations give it in ascending speed). The
// first point is always taken; after each point the walk looks at the next one (the last point
// looks at itself) and stops when its speed is above rpmLimit.
NetTorqueCurveResult NetTorqueCurve(const std::vector<TorquePoint>& engineTorque,
                                    const TakeOffPowers& powers, double rpmLimit);

}  // namespace zvk
