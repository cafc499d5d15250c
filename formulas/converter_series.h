#pragma once
// The series through the torque converter of the windows with an automatic transmission: the
// five turbine points, which of them give a row, and the converter's transparency.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zvk {

inline constexpr int kConverterPointCount = 5;

// A turbine point as the turbine-output tab leaves it.
struct TurbinePoint {
    double n_t = 0.0;  // rpm
    double M_t = 0.0;  // N·m
    bool operator==(const TurbinePoint&) const = default;
};
// In point order: the 0.2, 0.4, 0.6, 0.8 and 0.9 load curves (the reverse of the curve order of
// the joint-operation tab, which starts at 0.9).
using TurbinePoints = std::array<TurbinePoint, kConverterPointCount>;

// A point of a converter series: its fixed place 0 … 4 (0.2 … 0.9), whatever points were skipped,
// which decides its text formats and memo labels.
struct ConverterPoint {
    int place = 0;
    double n_t = 0.0;
    double M_t = 0.0;
};

// The points that give a row: M_t not exactly 0 (a point with n_t = 0 gives a row at V = 0).
std::vector<ConverterPoint> ConverterSeries(const TurbinePoints& points);
// The fuel tab's rule: both n_t and M_t not exactly 0.
std::vector<ConverterPoint> PoweredConverterSeries(const TurbinePoints& points);

// Speed of a converter point; the reverse series negates it: −(n_t·r·0.377 / (R1·i0)).
double ConverterSpeed(double n_t, double r, double ratio, double i0, bool reverse);

// K of the 0.8 curve over K of the 0.9 curve.
double ConverterTransparency(double K08, double K09);
// "значит ГТ - прозрачный." above 1, "значит ГТ - не прозрачный." below; nothing at exactly 1.
std::optional<QString> TransparencyVerdict(double transparency);
// 0.6 for 1.5 < T < 2.5, 0.9 for 1 < T < 1.4, otherwise the factor the user left.
double ConverterCorrectionFactor(double transparency, double current);

}  // namespace zvk
