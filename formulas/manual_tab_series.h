#pragma once
// The arithmetic of the result tabs 7а to 13 of the manual-gearbox windows, without a window: each
// tab reads its inputs once into one of the snapshots below, and the function of the tab returns
// the rows of every series, the values of its fields and how it ended (`end`): refused with the
// message the user is shown, or stopped by a fault. The tab writes the rows in the order given,
// then the fields that are there, and raises the fault after the last of them: a fault leaves
// exactly the rows and fields computed before it.
#include "formulas/net_torque.h"
#include "formulas/result_walks.h"
#include "formulas/run_sentence.h"
#include "formulas/series_point.h"
#include "formulas/traction.h"  // kNoTyreMessage
#include "formulas/vehicle_inputs.h"

#include <QString>

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace zvk {

inline constexpr int kReverse = 0;  // the reverse gear's place among the series (gear 0)
inline constexpr int kMaxGears = 10;

template <class T>
using PerGear = std::array<T, kMaxGears + 1>;  // [0] = the reverse, [k] = gear k

// The refusals of the tabs, each decided by the function below that names it.
inline const QString kNoAxleMessage = QStringLiteral("Вы не выбрали мост.");
inline const QString kNoVehicleMessage = QStringLiteral("Вы не выбрали модель автобуса.");
inline const QString kZeroGrossMassMessage = QStringLiteral("Полная масса не может быть =0.");
inline const QString kZeroGradeMessage = QStringLiteral("Уклон на 1 передаче не может быть =0.");
inline const QString kZeroAirResistanceMessage = QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.");
inline const QString kTractionNotShownMessage = QStringLiteral("Вы не открывали закладку №9.");
inline const QString kZeroAreaMessage = QStringLiteral("Лобовая площадь не может быть =0.");
inline const QString kZeroSigma1Message = QStringLiteral("Коэф. sigma1 не может быть =0.");
inline const QString kZeroSigma2Message = QStringLiteral("Коэф. sigma2 не может быть =0.");
inline const QString kDynamicNotShownMessage = QStringLiteral("Вы не открывали закладку №10.");
inline const QString kNoShiftTimeMessage = QStringLiteral("Вы не указали время переключения.");
inline const QString kNoEngineMessage = QStringLiteral("Вы не выбрали двигатель.");
inline const QString kNoFuelCurveMessage = QStringLiteral("Это не двигатель внутреннего сгорания.");
inline const QString kMissingFuelInputsMessage = QStringLiteral(
    "Не хватает строк сопротивления (закладка 9) или мощности двигателя для расчёта расхода топлива.");

// One series of a gear, its rows in stored order.
struct ManualGearSeries {
    int gear = 0;
    std::vector<SeriesPoint> rows;
};

// Rows of the series a tab computes, in order, and how they ended: a fault computing a row ends
// them all, the rows before it kept.
struct ManualGearSeriesSet {
    std::vector<ManualGearSeries> series;
    SeriesEnd end;
};

// Speed of a gear series at engine speed n (negative on the reverse).
double GearSpeed(int gear, double n, double r, double ratio, double i0);

// ---- 7а traction characteristic -----------------------------------------------------------------

// What the tab checks before it reads anything else.
struct ManualTractionChoices {
    bool tyreChosen = false;
    bool axleChosen = false;
    bool vehicleChosen = false;
    double grossMass = 0;
};
// The first of tyre, axle, vehicle and gross mass that is missing refuses the tab.
SeriesEnd ManualTractionRefusal(const ManualTractionChoices& in);

// What becomes of a gear's climbable-grade edit.
enum class ManualGradeUse {
    Untouched,  // outside the tab's rule: the edit keeps its value
    Zeroed,     // inside the rule but without a ratio: 0
    Computed,
};

struct ManualTractionInputs {
    std::vector<TorquePoint> engineTorque;
    TakeOffPowers takeOffs;
    double netTorqueLimit = 0;  // gear 1's rpm limit ends the net torque curve
    VehicleInputs vehicle;
    int lastGear = 6;
    PerGear<double> ratio{};
    PerGear<bool> forceComputed{};
    PerGear<std::optional<double>> forceLimit{};  // rpm limit of a force series; none: every row
    PerGear<ManualGradeUse> grade{};
    double gearOneGradeBefore = 0;  // the grade edits as the showing finds them
    double reverseGradeBefore = 0;
    QString speedPicture;        // how a force series stores its speed
    int topGear = 0;             // the gear of the maximum speed; below 1: none
    double vmaxEngineSpeed = 0;
    bool operator==(const ManualTractionInputs&) const = default;
};

struct ManualGradeValue {
    int gear = 0;
    double percent = 0;
    bool computed = false;  // also drawn as a bar; else the edit only shows 0
};

struct ManualTractionResult {
    SeriesPoints netTorque;  // the net torque curve: n_otbor as x, M_otbor as y
    // Only when the net torque curve ended without a fault.
    std::vector<ManualGearSeries> force;
    // 0-based net torque row the last force series left the table on; none: no series ran, or
    // one ended by a fault.
    std::optional<int> netTorqueRow;
    std::vector<ManualGradeValue> grades;  // in edit order
    std::optional<double> gearOneDegrees;
    std::optional<double> reverseDegrees;
    double reverseSpeed = 0;  // the last reverse row's speed as stored; 0 without one
    std::optional<double> vmax;
    // A fault ends the tab after the last of the rows and fields above that are there.
    SeriesEnd end;
};
ManualTractionResult ManualTractionSeries(const ManualTractionInputs& in);

// The highest of gears 6 … lastGear whose ratio shows a text, for the gear of the maximum speed.
std::optional<int> HighestFilledGear(const PerGear<bool>& hasText, int lastGear);
// The gear of the maximum speed as VmaxGear gives it, moved down to the highest forward gear
// present; 0 when none is.
int TopGearPresent(int gearCount, std::optional<int> highestFilled, const PerGear<bool>& present);

// ---- 7б speed against engine speed --------------------------------------------------------------

struct ManualSpeedRpmInputs {
    std::vector<SeriesPoint> netTorque;  // (n_otbor, M_otbor) as tab 7а stored them
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    bool operator==(const ManualSpeedRpmInputs&) const = default;
};
// Rows (n, V) of every computed gear.
ManualGearSeriesSet ManualSpeedRpmSeries(const ManualSpeedRpmInputs& in);

// ---- 7в grade characteristic --------------------------------------------------------------------

struct ManualGradeInputs {
    std::vector<SeriesPoint> netTorque;  // (n_otbor, M_otbor) as tab 7а stored them
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<double> grade{};                      // the grade edits of tab 7а
    PerGear<std::optional<double>> rowLimit{};    // none: every row
    bool operator==(const ManualGradeInputs&) const = default;
};
// Rows (V, grade) of gears 1 … lastGear; refused when gear 1 is computed and its grade is 0.
ManualGearSeriesSet ManualGradeSeries(const ManualGradeInputs& in);

// ---- 8 dynamic characteristic -------------------------------------------------------------------

struct ManualDynamicInputs {
    std::vector<SeriesPoint> netTorque;  // n_otbor as x, M_otbor as y
    VehicleInputs vehicle;
    double adhesionForce = 0;  // the edits tab 7а fills
    double gearOneGrade = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    QString speedPicture;  // how a series stores its speed; D is computed from the stored speed
    bool operator==(const ManualDynamicInputs&) const = default;
};

struct ManualDynamicResult {
    std::vector<ManualGearSeries> series;  // rows (V, D)
    std::optional<double> adhesionFactor;
    // Where the adhesion line starts: the last reverse row's speed as stored, 0 without one.
    double reverseSpeed = 0;
    // Refused without air resistance, without tab 7а's results, or without a frontal area; a fault
    // in a series or in the adhesion factor.
    SeriesEnd end;
};
ManualDynamicResult ManualDynamicSeries(const ManualDynamicInputs& in);

// ---- 9 traction balance -------------------------------------------------------------------------

struct ManualBalanceInputs {
    std::vector<SeriesPoint> netTorque;  // (n_otbor, M_otbor) as tab 7а stored them
    VehicleInputs vehicle;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    QString speedPicture;
    bool operator==(const ManualBalanceInputs&) const = default;
};
// Rows (V, F) of the resistance at each speed as stored.
ManualGearSeriesSet ManualBalanceSeries(const ManualBalanceInputs& in);

// ---- 10 accelerations ---------------------------------------------------------------------------

struct ManualAccelerationInputs {
    double sigma1 = 0;
    double sigma2 = 0;
    double adhesionFactor = 0;  // tab 8 fills it
    double frontalArea = 0;
    double f = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<std::vector<SeriesPoint>> dynamicRows{};  // (V, D) as tab 8 stored them
    bool operator==(const ManualAccelerationInputs&) const = default;
};

// Rows (V, a); refused without sigma1, without sigma2, or without tab 8's results.
ManualGearSeriesSet ManualAccelerationSeries(const ManualAccelerationInputs& in);

// ---- 11 and 12 acceleration runs ----------------------------------------------------------------

// One series of an acceleration run and its summary caption.
struct ManualRunSeries {
    int gear = 0;
    std::vector<SeriesPoint> rows;
    // Each row shows its caption in turn: shown once a row is there; the caption of the last row
    // whose caption could be written, none when no row's could.
    bool captionShown = false;
    std::optional<RunSentence> caption;
    bool limitReached = false;   // nothing runs after this series
    std::exception_ptr failure;  // an arithmetic fault ends this series only
};

struct ManualRunResult {
    std::vector<ManualRunSeries> series;
    SeriesEnd end;  // a fault ends the run after the series that are there
};

struct ManualTimeInputs {
    double shiftTime = 0;
    double sigma1 = 0;
    double sigma2 = 0;
    double f = 0;
    double speedLimit = 0;
    QString limitText;  // the limit as its edit shows it
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<std::vector<SeriesPoint>> dynamicRows{};  // (V, D) as tab 8 stored them
    bool operator==(const ManualTimeInputs&) const = default;
};
// Rows (V, t); refused without a shift time.
ManualRunResult ManualTimeSeries(const ManualTimeInputs& in);

struct ManualDistanceInputs {
    double shiftTime = 0;
    double f = 0;
    double speedLimit = 0;
    QString limitText;
    PerGear<bool> computed{};
    PerGear<bool> closesAtLowerSpeed{};  // the next gear's shift starts from the last pair's lower speed
    PerGear<std::vector<SeriesPoint>> timeRows{};  // (V, t) as tab 11 stored them
    bool operator==(const ManualDistanceInputs&) const = default;
};
// Rows (V, s); the caption names the upper speed of each pair.
ManualRunResult ManualDistanceSeries(const ManualDistanceInputs& in);

// ---- 13 path fuel consumption -------------------------------------------------------------------

// Refused without an engine chosen, before anything is wiped.
SeriesEnd ManualFuelEngineRefusal(bool engineChosen);
// Refused when the engine has no fuel curve.
SeriesEnd ManualFuelCurveRefusal(bool hasFuelRows);

struct ManualFuelInputs {
    std::vector<SeriesPoint> fuelCurve;  // n as x, the specific consumption g_e (g/kWh) as y
    std::vector<double> power;           // P of the engine's power rows
    // (V, F) of the resistance rows of tab 9 each gear reads (the reverse reads gear 1's).
    PerGear<std::vector<SeriesPoint>> resistance{};
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<double> rpmLimit{};
    PerGear<int> rowBound{};  // the fuel rows a gear's walk may take: all, or one less
    QString speedPicture;
    bool operator==(const ManualFuelInputs&) const = default;
};
// Rows (V, G); a power or resistance row a series needs that is not there ends the series and the
// tab, refused after the rows before it.
ManualGearSeriesSet ManualFuelSeries(const ManualFuelInputs& in);

}  // namespace zvk
