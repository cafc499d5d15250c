/*
 * Builds the row series of the automatic gearbox's traction, speed-rpm, grade, dynamic-factor and
 * balance tabs from one driveline: first the converter series, one row per turbine point that
 * gives one, then each present gear over the net-torque records. Three shared helpers push the
 * rows: converterRows, gearRows and listConverterSeries, the last also writing memo lines that
 * quote a row by table and index. A tab with refusals checks them first and returns before any row
 * exists. Rows are then computed inside a try, and a thrown fault is kept in end.failure with the
 * rows pushed so far left in place and netRecord on the record being computed.
 */
#include "formulas/automatic_traction_tabs.h"

#include "formulas/checked_math.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"

#include <QStringBuilder>

#include <optional>

namespace zvk {

// A line that quotes no row is its prefix alone. Otherwise the text is prefix, first value,
// middle, second value, suffix. For example "1-я перед:" + "1500" + " об/мин - " + "42" + " км/ч"
// reads as one sentence.
QString MemoLineText(const MemoLine& line, const QString& first, const QString& second)
{
    if (!line.quotesRow())
        return line.prefix;
    return line.prefix % first % line.middle % second % line.suffix;
}

// The speed goes through Trunc before it is printed, and the label and unit are fixed around it.
QString CriticalSpeedMemoLine(const CriticalSpeedLine& line, double speed)
{
    return line.label % QString::number(Trunc(speed)) % QStringLiteral(" км/ч.");
}

// Scans down from the highest gear to the first present one. It returns 0 when no gear is present,
// which vmax in TractionTabSeries turns into a speed of 0.
int AutomaticDriveline::topGear() const
{
    int gear = kAutomaticGearCount;
    while (gear >= 1 && !present(gear))
        --gear;
    return gear;
}

namespace {

// The x of every net-torque record in stored order: the speed list a limited gear walk is measured
// against.
std::vector<double> netSpeeds(const AutomaticDriveline& line)
{
    std::vector<double> out;
    out.reserve(line.netTorque.size());
    for (const SeriesPoint& p : line.netTorque)
        out.push_back(p.x);
    return out;
}

// The converter series of one direction: its ratio and whether the gearbox has it.
struct ConverterDirection {
    bool present;
    double ratio;
};
ConverterDirection direction(const AutomaticDriveline& line, bool reverse)
{
    // Reverse has its own presence flag and ratio. The forward converter series rides on gear 1,
    // so it exists only when gear 1 does and uses gear 1's ratio.
    return reverse ? ConverterDirection{line.reversePresent, line.reverseRatio} : ConverterDirection{line.present(1), line.ratio(1)};
}
int seriesIndex(bool reverse) { return reverse ? kReverseSeriesIndex : kForwardSeriesIndex; }

// One row per point of a converter series that gives one; nothing when the gearbox lacks the
// series' ratio.
template <class RowOf>
void converterRows(const AutomaticDriveline& line, bool reverse, AutomaticSeriesRows& rows, RowOf rowOf)
{
    const ConverterDirection d = direction(line, reverse);
    if (!d.present)
        return;
    // Each row keeps its point's place, so a point that gives no row leaves a gap in the places
    // rather than shifting the later ones.
    PlacedSeries& out = rows[std::size_t(seriesIndex(reverse))];
    for (const ConverterPoint& p : ConverterSeries(line.turbine))
        out.push_back({rowOf(p, d.ratio), p.place});
}

// The rows of a gear over net-torque records 1 … visited (all of them unless given), afterRow
// told each row's index. netRecord follows the walk as the table's cursor does, so that a fault
// leaves it on the record being computed.
template <class RowOf, class AfterRow = void (*)(int)>
void gearRows(const AutomaticDriveline& line, int gear, int& netRecord, AutomaticSeriesRows& rows, RowOf rowOf,
              std::optional<int> visited = std::nullopt, AfterRow afterRow = [](int) {})
{
    PlacedSeries& out = rows[std::size_t(gearSeriesIndex(gear))];
    const double i_k = line.ratio(gear);
    // Without a visited count the gear walks as many records as FullGearWalk gives for the table's
    // size.
    const int last = visited.value_or(FullGearWalk(int(line.netTorque.size())).visited);
    for (int p = 1; p <= last; ++p) {
        // The cursor is set before rowOf runs, so a throwing rowOf leaves it on record p. A clean
        // walk leaves it on the last record visited.
        netRecord = p;
        // Records are 1-based, so record p is element p - 1. Gear rows always take place 0.
        out.push_back({rowOf(line.netTorque[std::size_t(p - 1)], i_k), 0});
        // The index handed on is the row's position in its series, which is what a memo line uses
        // to quote it.
        afterRow(int(out.size()) - 1);
    }
}

// A plain memo line: the text as prefix, empty middle and suffix, and table and row both -1.
MemoLine textLine(const QString& text) { return {text, {}, {}, -1, -1}; }

// The speed as its "0.0" (or other) picture stores it; a last reverse row gives the X at which a
// line starts, taken to the nearest whole number, 0 when the series has no row.
double lineStart(const PlacedSeries& reverse, const QString& picture)
{
    // The start comes from the last reverse row only, after its x passes through the picture and
    // is then rounded.
    return reverse.empty() ? 0.0 : double(RoundHalfEven(StoredThroughPicture(picture, reverse.back().point.x)));
}

const QString& kmh()
{
    // Built once and returned by reference. Every row-quoting memo line takes it as its suffix.
    static const QString text = QStringLiteral(" км/ч");
    return text;
}

// The two converter series of a tab that lists its rows in a memo, forward first: a row and its
// line for each point that gives one and, after each place, skipped or not, an empty line.
template <class RowOf, class PrefixOf>
void listConverterSeries(const AutomaticDriveline& line, AutomaticSeriesRows& rows, std::vector<MemoLine>& memo,
                         const QString& middle, RowOf rowOf, PrefixOf prefixOf)
{
    // The points are computed once and shared by both directions.
    const std::vector<ConverterPoint> points = ConverterSeries(line.turbine);
    // Forward is listed before reverse. A direction the gearbox lacks writes neither rows nor
    // empty lines.
    for (const bool reverse : {false, true}) {
        const ConverterDirection d = direction(line, reverse);
        if (!d.present)
            continue;
        const int series = seriesIndex(reverse);
        PlacedSeries& out = rows[std::size_t(series)];
        std::size_t next = 0;
        for (int place = 0; place < kConverterPointCount; ++place) {
            // Places are walked 0 … kConverterPointCount - 1 and matched against the points in
            // order. A point is consumed only when its place equals the current one, so the points
            // must come in ascending place order.
            if (next < points.size() && points[next].place == place) {
                out.push_back({rowOf(points[next++], d.ratio, reverse), place});
                // The line quotes the row just pushed, by its series table and its index in it.
                memo.push_back({prefixOf(place, reverse), middle, kmh(), series, int(out.size()) - 1});
            }
            // An empty line follows every place, even a skipped one. A present direction therefore
            // always adds kConverterPointCount empty lines.
            memo.push_back(textLine(QString()));
        }
    }
}

}  // namespace

TractionTabResult TractionTabSeries(const TractionTabInputs& in)
{
    TractionTabResult out;
    const AutomaticDriveline& line = in.line;
    const VehicleInputs& v = in.vehicle;
    std::optional<QString>& refusal = out.end.refusal;
    // The tyre is checked alone and first. Without a tyre nothing else is looked at, not even the
    // zero-torque notes.
    if (!in.tyreChosen) {
        refusal = kNoTyreMessage;
        return out;
    }
    // Points 3 and 4 hold the 0.8 and 0.9 turbine torques. Their notes are gathered before the
    // other refusals, so a refusal still returns them.
    if (line.turbine[3].M_t == 0)
        out.notes << QStringLiteral("Момент на турбинном колесе при i=0.8 равен 0.");
    if (line.turbine[4].M_t == 0)
        out.notes << QStringLiteral("Момент на турбинном колесе при i=0.9 равен 0.");
    // Only the first failing check sets the refusal, in the order axle, vehicle, mass.
    if (!in.axleChosen)
        refusal = QStringLiteral("Вы не выбрали модель моста.");
    else if (!in.vehicleChosen)
        refusal = QStringLiteral("Вы не выбрали модель автобуса.");
    else if (v.m == 0)
        refusal = QStringLiteral("Полная масса не может быть =0.");
    if (refusal)
        return out;

    // The speed at vmaxEngineSpeed in the top present gear. Depending on the flag it is taken
    // either right after the converter rows or as the last step. A fault in between therefore
    // leaves it set in the first order and unset in the second.
    auto vmax = [&] {
        const int top = line.topGear();
        return top == 0 ? 0.0 : VehicleSpeed(in.vmaxEngineSpeed, v.r, line.ratio(top), v.i0);
    };
    auto grade = [&](double M, double ratio) { return ClimbableGrade(M, ratio, v.i0, v.r, v.m, v.f); };
    try {
        // Reverse is built first here, unlike the tabs that list their rows in a memo.
        for (const bool reverse : {true, false}) {
            converterRows(line, reverse, out.rows, [&](const ConverterPoint& p, double ratio) {
                return SeriesPoint{ConverterSpeed(p.n_t, v.r, ratio, v.i0, reverse), TractionForce(p.M_t, ratio, v.i0, v.r)};
            });
        }
        if (in.vmaxAfterConverterSeries)
            out.vmax = vmax();
        const std::vector<double> speeds = netSpeeds(line);
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (!line.present(g))
                continue;
            // The gear's limit decides how many records the walk visits. A stop record of at least
            // 1 then replaces the cursor left by gearRows.
            const WalkExtent walk = LimitedGearWalk(speeds, in.gearLimit[std::size_t(g - 1)]);
            gearRows(line, g, out.netRecord, out.rows, [&](const SeriesPoint& net, double i_k) {
                return SeriesPoint{VehicleSpeed(net.x, v.r, i_k, v.i0), TractionForce(net.y, i_k, v.i0, v.r)};
            }, walk.visited);
            if (walk.endRecord >= 1)
                out.netRecord = walk.endRecord;
        }

        // An absent converter series' grades are 0.
        const double M02 = line.turbine[0].M_t;
        // The 0.2 grade uses the first turbine point and the 0.9 grade the last one.
        const double M09 = line.turbine[kConverterPointCount - 1].M_t;
        const bool forward = line.present(1);
        const bool reverse = line.reversePresent;
        out.grade02 = forward ? grade(M02, line.ratio(1)) : 0.0;
        // Reverse grades are stored negated.
        out.reverseGrade02 = reverse ? -grade(M02, line.reverseRatio) : 0.0;
        // Degrees are taken from the 0.2 grades just stored. Both are always set by this point, so
        // the dereference has a value.
        out.degrees02 = GradeDegrees(*out.grade02, kGradeAngleFactor);
        out.reverseDegrees02 = GradeDegrees(*out.reverseGrade02, kGradeAngleFactor);
        out.grade09 = forward ? grade(M09, line.ratio(1)) : 0.0;
        out.reverseGrade09 = reverse ? -grade(M09, line.reverseRatio) : 0.0;

        // Every gear takes the torque of the record the last walk left the table on; no walk moves
        // it only when the table is empty (and its torque reads 0) or no gear is there to take it.
        const double M = out.netRecord >= 1 ? line.netTorque[std::size_t(out.netRecord - 1)].y : 0.0;
        // Every present gear uses the same torque M; an absent gear's grade is 0.
        for (int g = 1; g <= kAutomaticGearCount; ++g)
            out.gearGrade[std::size_t(g - 1)] = line.present(g) ? grade(M, line.ratio(g)) : 0.0;

        // Adhesion is computed twice: on the forward 0.2 grade's angle, and on level ground with
        // an angle of 0.
        out.adhesionForce = AdhesionForceLimit(v.phi, v.ma, *out.degrees02);
        out.levelAdhesionForce = AdhesionForceLimit(v.phi, v.ma, 0.0);
        out.adhesionLineStart = lineStart(out.rows[kReverseSeriesIndex], in.reverseSpeedPicture);
        if (!in.vmaxAfterConverterSeries)
            out.vmax = vmax();
    } catch (...) {
        // Whatever was set before the fault stays. Fields that come later stay empty.
        out.end.failure = std::current_exception();
    }
    return out;
}

SpeedRpmTabResult SpeedRpmTabSeries(const SpeedRpmTabInputs& in)
{
    SpeedRpmTabResult out;
    const AutomaticDriveline& line = in.line;
    const VehicleInputs& v = in.vehicle;
    try {
        for (const bool reverse : {false, true}) {
            converterRows(line, reverse, out.force, [&](const ConverterPoint& p, double ratio) {
                // In the force table the reverse rows store the turbine speed negated.
                return SeriesPoint{reverse ? -p.n_t : p.n_t, TractionForce(p.M_t, ratio, v.i0, v.r)};
            });
        }
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (line.present(g))
                gearRows(line, g, out.netRecord, out.force, [&](const SeriesPoint& net, double i_k) {
                    return SeriesPoint{net.x, TractionForce(net.y, i_k, v.i0, v.r)};
                });
        }

        // The reverse rows keep the positive speed beside the forward ones.
        listConverterSeries(
            line, out.speed, out.memo, QStringLiteral(" об/мин - "),
            [&](const ConverterPoint& p, double ratio, bool) {
                return SeriesPoint{p.n_t, VehicleSpeed(p.n_t, v.r, ratio, v.i0)};
            },
            [](int place, bool reverse) {
                // Places count from 1 in the text, so place 0 reads "точ.1".
                return (reverse ? QStringLiteral("Зад-я перед ГТ точ.") : QStringLiteral("1-я перед ГТ точ.")) + QString::number(place + 1)
                       + QStringLiteral(": ");
            });
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (!line.present(g))
                continue;
            // An empty line comes before every present gear except gear 1. With gear 1 absent, the
            // first gear listed still gets one.
            if (g > 1)
                out.memo.push_back(textLine(QString()));
            const QString gap = g == 2 ? QStringLiteral("об/мин -  ") : QStringLiteral("об/мин - ");
            gearRows(
                line, g, out.netRecord, out.speed,
                [&](const SeriesPoint& net, double i_k) { return SeriesPoint{net.x, VehicleSpeed(net.x, v.r, i_k, v.i0)}; },
                std::nullopt,
                [&](int row) { out.memo.push_back({QStringLiteral("%1-я перед:").arg(g), gap, kmh(), gearSeriesIndex(g), row}); });
        }
    } catch (...) {
        out.end.failure = std::current_exception();
    }
    return out;
}

GradeTabResult GradeTabSeries(const GradeTabInputs& in)
{
    GradeTabResult out;
    const AutomaticDriveline& line = in.line;
    const VehicleInputs& v = in.vehicle;
    // Both checks catch tab 9а not yet shown; with gear 1 absent tab 9а leaves those grades 0 itself.
    const bool checkGrades = line.present(1);
    // Refusals come in order, the 0.2 grade before gear 1's grade, and both return before any memo
    // line.
    if (checkGrades && in.grade02 == 0) {
        out.end.refusal = QStringLiteral("Уклон при ГТ_i=0 не может быть =0.");
        return out;
    }
    if (checkGrades && in.gearGrade[0] == 0) {
        out.end.refusal = QStringLiteral("Уклон на 1 передаче не может быть =0.");
        return out;
    }
    const QString middle = QStringLiteral(" % - ");
    auto rowLine = [&](const QString& prefix, int table, int row) {
        out.memo.push_back({prefix, middle, kmh(), table, row});
    };
    try {
        out.memo.push_back(textLine(QStringLiteral("График Uk от V на каждой передаче:")));
        listConverterSeries(
            line, out.rows, out.memo, middle,
            [&](const ConverterPoint& p, double ratio, bool reverse) {
                // Every converter row, forward or reverse, takes the same 0.2 grade as its y; only
                // V differs by point.
                return SeriesPoint{ConverterSpeed(p.n_t, v.r, ratio, v.i0, reverse), in.grade02};
            },
            [](int place, bool reverse) {
                return (reverse ? QStringLiteral("Назад ГТ точ.%1: ") : QStringLiteral("1-я перед ГТ точ.%1: ")).arg(place + 1);
            });
        const std::vector<double> speeds = netSpeeds(line);
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (!line.present(g))
                continue;
            // Gear 6 is not limited by its rpm limit here.
            const WalkExtent walk = g == kAutomaticGearCount ? FullGearWalk(int(speeds.size()))
                                                             : LimitedGearWalk(speeds, in.gearLimit[std::size_t(g - 1)]);
            // One grade per gear, so all of a gear's rows share the same y.
            const double Uk = in.gearGrade[std::size_t(g - 1)];
            gearRows(
                line, g, out.netRecord, out.rows,
                [&](const SeriesPoint& net, double i_k) { return SeriesPoint{VehicleSpeed(net.x, v.r, i_k, v.i0), Uk}; },
                walk.visited, [&](int row) { rowLine(QStringLiteral("%1-я перед: ").arg(g), gearSeriesIndex(g), row); });
            if (walk.endRecord >= 1)
                out.netRecord = walk.endRecord;
            // Here the empty line follows each gear, including the last.
            out.memo.push_back(textLine(QString()));
        }
    } catch (...) {
        out.end.failure = std::current_exception();
        // On a fault the return comes before the top-speed section, so that section is written
        // only after every series completed.
        return out;
    }

    out.memo.push_back(textLine(QStringLiteral("-------------------------")));
    out.memo.push_back(textLine(QStringLiteral("График Uk от V max ВПЕРЁД:")));
    // The converter line goes with gear 1, and its empty line with it.
    if (line.present(1)) {
        // The converter top-speed row needs gear 1 and a nonzero torque at the first turbine
        // point. The empty line comes whenever gear 1 is present.
        if (line.turbine[0].M_t != 0) {
            out.topSpeed.push_back({in.grade02, kForwardSeriesIndex});
            rowLine(QStringLiteral("1-я перед ГТ: "), kTopSpeedTable, int(out.topSpeed.size()) - 1);
        }
        out.memo.push_back(textLine(QString()));
    }
    // Empty lines go only between gears. Before the first gear listed, the converter's empty line
    // already stands when gear 1 is present.
    bool first = true;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!line.present(g))
            continue;
        if (!first)
            out.memo.push_back(textLine(QString()));
        first = false;
        // Each entry pairs the gear's grade with the series it belongs to; the memo line quotes it
        // in kTopSpeedTable.
        out.topSpeed.push_back({in.gearGrade[std::size_t(g - 1)], gearSeriesIndex(g)});
        rowLine(QStringLiteral("%1-я перед: ").arg(g), kTopSpeedTable, int(out.topSpeed.size()) - 1);
    }
    return out;
}

DynamicTabResult DynamicTabSeries(const DynamicTabInputs& in)
{
    DynamicTabResult out;
    const AutomaticDriveline& line = in.line;
    const VehicleInputs& v = in.vehicle;
    std::optional<QString>& refusal = out.end.refusal;
    // Checks run in the order air coefficient, then whether tab 9 was opened, then frontal area.
    // Tab 9 counts as unopened only when both its adhesion force and its 0.9 grade are 0.
    if (v.kw == 0)
        refusal = QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.");
    else if (in.tractionAdhesionForce == 0 && in.tractionGrade09 == 0)
        refusal = QStringLiteral("Вы не открывали закладку №9.");
    else if (v.A == 0)
        refusal = QStringLiteral("Лобовая площадь не может быть =0.");
    if (refusal)
        return out;

    // D takes the speed as its row stores it.
    auto factor = [&](double M, double i_k, double V, double g) {
        // The speed passes through the picture before D is computed, so D matches the V the row
        // stores, not the unrounded one.
        return DynamicFactor(M, i_k, v.i0, v.r, v.kw, v.A, StoredThroughPicture(in.speedPicture, V), v.m, g);
    };
    try {
        for (const bool reverse : {false, true}) {
            // The reverse converter series uses kGravity. The forward converter series and every
            // gear use the given forward value.
            const double g = reverse ? kGravity : in.forwardGravity;
            converterRows(line, reverse, out.rows, [&](const ConverterPoint& p, double ratio) {
                const double V = ConverterSpeed(p.n_t, v.r, ratio, v.i0, reverse);
                return SeriesPoint{V, factor(p.M_t, ratio, V, g)};
            });
        }
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (line.present(g))
                gearRows(line, g, out.netRecord, out.rows, [&](const SeriesPoint& net, double i_k) {
                    const double V = VehicleSpeed(net.x, v.r, i_k, v.i0);
                    return SeriesPoint{V, factor(net.y, i_k, V, in.forwardGravity)};
                });
        }
        out.adhesionFactor = AdhesionDynamicFactor(v.phi, v.ma, v.m);
        // The adhesion line starts from the last reverse row, as on the traction tab.
        out.adhesionLineStart = lineStart(out.rows[kReverseSeriesIndex], in.speedPicture);
    } catch (...) {
        out.end.failure = std::current_exception();
        // Returning on a fault leaves the critical-speed list empty.
        return out;
    }

    // The reverse line needs both the flag and the reverse series. The forward converter line
    // rides on gear 1.
    if (in.reverseCriticalSpeed && line.reversePresent)
        out.criticalSpeeds.push_back({QStringLiteral("Задний ход с ГТ: "), kReverseSeriesIndex});
    if (line.present(1))
        out.criticalSpeeds.push_back({QStringLiteral("1-я ГТ: "), kForwardSeriesIndex});
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (line.present(g))
            out.criticalSpeeds.push_back({QStringLiteral("%1-я: ").arg(g), gearSeriesIndex(g)});
    }
    return out;
}

BalanceTabResult BalanceTabSeries(const BalanceTabInputs& in)
{
    BalanceTabResult out;
    const AutomaticDriveline& line = in.line;
    const VehicleInputs& v = in.vehicle;
    // F takes the speed as its row stores it.
    auto resistance = [&](double V, int series) {
        // Each series has its own speed picture, picked by series index, so F uses the speed as
        // that series' row stores it.
        return ResistanceForce(v.kw, v.A, StoredThroughPicture(in.speedPicture[std::size_t(series)], V), v.f, v.m);
    };
    try {
        // Only the reverse converter series is built here; the forward one has no rows on this
        // tab.
        converterRows(line, true, out.rows, [&](const ConverterPoint& p, double ratio) {
            const double V = ConverterSpeed(p.n_t, v.r, ratio, v.i0, true);
            return SeriesPoint{V, resistance(V, kReverseSeriesIndex)};
        });
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            if (line.present(g))
                gearRows(line, g, out.netRecord, out.rows, [&](const SeriesPoint& net, double i_k) {
                    const double V = VehicleSpeed(net.x, v.r, i_k, v.i0);
                    return SeriesPoint{V, resistance(V, gearSeriesIndex(g))};
                });
        }
    } catch (...) {
        out.end.failure = std::current_exception();
    }
    return out;
}

}  // namespace zvk
