/*
 * Turns the joint engine and converter points into turbine-wheel torque, speed and power, one
 * triple per load curve, and orders those triples into the torque and power charts.
 * JointOperationPointsOf gives the joint points from the intersection search, TurbineOutput pairs
 * them with each curve's K and i, and TurbineOutputCharts plots the result.
 */
#include "formulas/turbine_output.h"

#include "formulas/checked_math.h"

#include <algorithm>

namespace zvk {

TurbineOutputs TurbineOutput(const JointOperationPoints& joint, const ConverterRatiosByCurve& ratios)
{
    TurbineOutputs out;
    for (int c = 0; c < kConverterCurveCount; ++c) {
        TurbineOutputPoint& t = out[c];
        // For example, M=200 N·m with K=2 gives M_t=400; n=2000 rpm with i=0.5 gives n_t=1000, so
        // P_t=400·0.105·1000/1000=42 kW.
        t.M_t = checked(joint[c].M * ratios[c].K);
        t.n_t = checked(joint[c].n * ratios[c].i);
        // 0.105 rather than 2π/60 or 1/9550: earlier reports were computed with it.
        t.P_t = checked(t.M_t * 0.105 * t.n_t / 1000.0);
    }
    return out;
}

JointOperationPoints JointOperationPointsOf(const TMasPointInterseption& points)
{
    JointOperationPoints joint;
    for (int c = 0; c < kConverterCurveCount; ++c)
        joint[c] = {static_cast<double>(points[c].X), points[c].Y};
    return joint;
}

TurbineCharts TurbineOutputCharts(const TurbineOutputs& outputs)
{
    TurbineCharts charts;
    for (const TurbineOutputPoint& t : outputs) {
        // Only an exact 0 is skipped, so a curve with no record (K and i both 0) plots nothing.
        if (t.n_t == 0.0)
            continue;
        charts.torque.push_back({t.n_t, t.M_t});
        charts.power.push_back({t.n_t, t.P_t});
    }
    const auto byX = [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; };
    // A stable sort keeps points with equal speeds in curve order.
    std::stable_sort(charts.torque.begin(), charts.torque.end(), byX);
    std::stable_sort(charts.power.begin(), charts.power.end(), byX);
    return charts;
}

}  // namespace zvk
