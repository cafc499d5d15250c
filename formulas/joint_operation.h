#pragma once
// Joint operation of engine and torque converter: where the net engine torque curve meets each of
// the converter's five load curves.
#include "formulas/net_torque.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zvk {

// Load curves in their fixed order: 0 the 0.9 curve (Tab_Converter_M_100), then 0.8, 0.6, 0.4, 0.2.
inline constexpr int kConverterCurveCount = 5;

// One point of a converter load curve, the curve in ascending speed; n read as an integer.
struct ConverterLoadPoint {
    int n = 0;       // pump speed, rpm
    double M = 0.0;  // pump torque, N·m
    bool operator==(const ConverterLoadPoint&) const = default;
};
using ConverterLoadCurves = std::array<std::vector<ConverterLoadPoint>, kConverterCurveCount>;

// A joint operating point: engine speed and torque. {-1, -1} from GetPointInterseption means
// "no intersection"; {0, 0} in a TMasPointInterseption slot means the curve has none.
struct TPointInterseption {
    std::int32_t X = 0;  // rpm
    double Y = 0.0;      // N·m
    friend bool operator==(const TPointInterseption&, const TPointInterseption&) = default;
};
using TMasPointInterseption = std::array<TPointInterseption, kConverterCurveCount>;

// Intersection of the net-torque segment (X1, Y1)–(X2, Y2) with the load-curve segment
// (X3, Y3)–(X4, Y4). End points count; parallel and collinear segments never intersect, even
// when they overlap. The speed is rounded to the nearest whole rpm, halves to the even one.
TPointInterseption GetPointInterseption(double X1, double Y1, double X2, double Y2, double X3,
                                        double Y3, double X4, double Y4);

struct InterseptionResult {
    TMasPointInterseption points{};
    // No slot has both X and Y above zero: the tab says so and goes on.
    bool noIntersections = true;
    // The search walked this curve's points: its data set ends on its last record, which is the
    // record whose K and i the turbine output reads. A curve not walked keeps its current record.
    std::array<bool, kConverterCurveCount> curveWalked{};
    // The search walked the net-torque rows: their data set ends on its last record.
    bool netTorqueWalked = false;
};

// Every segment of the net-torque curve against every segment of each load curve; a curve's slot
// keeps the hit found last (highest net-torque segment, then highest load-curve segment).
InterseptionResult CalcInterseptions(const std::vector<NetTorqueRow>& netTorque,
                                     const ConverterLoadCurves& curves);

// The 0.9 curve met nothing (its speed is exactly 0): the tab warns and goes on.
bool NeedsTopCurveWarning(const TMasPointInterseption& points);

inline const QString kNoConverterChosenMessage = QStringLiteral("Вы не выбрали конвертер на закладке 1a.");
inline const QString kNoEngineChosenMessage = QStringLiteral("Вы не выбрали двигатель на закладке 2.");
inline const QString kNoIntersectionsMessage = QStringLiteral("Нет пересечений графиков");

// The input check of the joint-operation tab: the text to reject with, or nothing. Only the two
// list selections are tested, the converter first.
std::optional<QString> JointOperationRejection(bool converterChosen, bool engineChosen);

// Five lines joined by a lone CR; the first one names the top curve by the ratio the window gives
// it ("0.8" or "0.9").
QString TopCurveWarning(const QString& topCurveRatio);

}  // namespace zvk
