#pragma once
// Output of the engine + torque converter at the turbine wheel, one triple per load curve.
#include "formulas/joint_operation.h"

#include <array>
#include <vector>

namespace zvk {

// A joint operating point as the joint-operation tab's edits hold it (their full Values).
struct JointOperationPoint {
    double n = 0.0;  // engine speed, rpm
    double M = 0.0;  // engine torque, N·m
    bool operator==(const JointOperationPoint&) const = default;
};
using JointOperationPoints = std::array<JointOperationPoint, kConverterCurveCount>;

// K and i of a load curve's record where the joint-operation search leaves it (0 and 0 when the
// curve has no record).
struct ConverterRatios {
    double K = 0.0;  // ConverterTorqueRatio
    double i = 0.0;  // speed ratio
    bool operator==(const ConverterRatios&) const = default;
};
using ConverterRatiosByCurve = std::array<ConverterRatios, kConverterCurveCount>;

struct TurbineOutputPoint {
    double n_t = 0.0;  // rpm
    double M_t = 0.0;  // N·m
    double P_t = 0.0;  // kW
};
using TurbineOutputs = std::array<TurbineOutputPoint, kConverterCurveCount>;

// M_t = M·K, n_t = n·i, P_t = M_t·0.105·n_t/1000, curve by curve in the fixed curve order.
TurbineOutputs TurbineOutput(const JointOperationPoints& joint, const ConverterRatiosByCurve& ratios);

// The joint points exactly as the tab's speed and torque edits receive them.
JointOperationPoints JointOperationPointsOf(const TMasPointInterseption& points);

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// The two code-filled turbine charts: torque and power against turbine speed. A curve with
// n_t exactly 0 adds no point; points with equal speeds are all kept. Ordered by speed, ties
// in curve order, as the series show them.
struct TurbineCharts {
    std::vector<ChartPoint> torque;
    std::vector<ChartPoint> power;
};
TurbineCharts TurbineOutputCharts(const TurbineOutputs& outputs);

}  // namespace zvk
