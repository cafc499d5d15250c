// Tab 7а: net torque after the take-offs, traction force of every gear, climbable grades,
// adhesion force and maximum speed.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "formulas/traction.h"
#include "formulas/number_format.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/shell_services.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/tab_guard.h"
#include "traction_common/takeoff_tab.h"

#include <QLabel>

#include <algorithm>
#include <exception>
#include <optional>

namespace zvk {

namespace {

const QString kReverseAngleEdit = QStringLiteral("NE_uklon_R_grad");

// The reverse gear has its own bar name; every forward gear's name carries its number, e.g. gear 3
// gives LineSeries_uklon_3.
QString gradeBar(int gear)
{
    return gear == kReverse ? QStringLiteral("LineSeries_uklon_R") : QStringLiteral("LineSeries_uklon_%1").arg(gear);
}

// Looks up a numeric edit by object name through requireControl.
TspSkinNumericEdit* edit(CheckingWindow& w, const QString& name) { return requireControl<TspSkinNumericEdit>(&w, name); }

// Top := screen height − (height + height div 4).
void moveTowardsBottom(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    // The outer height is changed only for variants that set one. The frame is then moved only
    // while the window has a screen, keeping its x and taking the top from entryPanelTop.
    if (variant.tractionOuterHeight)
        w.setOuterHeight(*variant.tractionOuterHeight);
    if (screenOf(&w))
        moveFrameOnScreen(&w, w.frameGeometry().x(), entryPanelTop(&w));
}

// Where the gear-1 angle edit holds no negative angle, it holds 0 … this.
constexpr double kGradeAngleMax = 1000;

// The gear-1 angle as its edit takes it.
double shownGradeAngle(const ManualResultTabsVariant& variant, double degrees)
{
    // Only variants with gradeAngleNotNegative clamp the angle. For example, −3 becomes 0 and 1200
    // becomes 1000, while other variants keep −3 as it is.
    return variant.gradeAngleNotNegative ? std::clamp(degrees, 0.0, kGradeAngleMax) : degrees;
}

// The angle's text is stored beside the force so that the caption shows the angle as formatted,
// not as computed.
ManualAdhesionForce adhesionForce(const VehicleInputs& vehicle, double g, double angle, const QString& angleText)
{
    return {AdhesionForceLimit(vehicle.phi, vehicle.ma, g, angle), angleText};
}

ManualTractionInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    // The tyre, axle and vehicle choices and the gross mass are checked before any input is read;
    // a refusal stops the tab here.
    refuseIfRefused(ManualTractionRefusal({componentChosen(w, kTyreList), componentChosen(w, kAxleList),
                                           componentChosen(w, w.config().inputs.vehicle.list),
                                           editValue(w, kGrossMassEdit)}));
    const int last = variant.lastGear;
    ManualTractionInputs in;
    // Each engine curve row becomes a point of integer rpm and float torque.
    in.engineTorque = readCurve<TorquePoint>(
        w.query(kEngineTorqueQuery), kRpmColumn,
        [](const DataSet& row) { return TorquePoint{row.asInteger(kRpmColumn), row.asFloat(kCurveTorqueColumn)}; });
    in.takeOffs = takeOffPowers(&w);
    // The net torque curve is limited by the rpm limit of gear 1.
    in.netTorqueLimit = gearRpmLimit(w, variant, 1);
    in.vehicle = readVehicleInputs(w);
    in.lastGear = last;
    const GearboxRatios gearbox = readGearbox(w, last);
    PerGear<bool> present{};
    PerGear<bool> hasText{};
    // Fills every gear from reverse to the last one, indexing each per-gear array by the gear
    // number as size_t.
    for (int g = kReverse; g <= last; ++g) {
        const std::size_t k = std::size_t(g);
        in.ratio[k] = gearbox.ratio[k];
        present[k] = gearPresent(gearbox, g);
        hasText[k] = !gearbox.text[k].isEmpty();
        in.forceComputed[k] = gearComputed(variant.traction, gearbox, g);
        // Only computed forward gears get an rpm limit, and only where the variant limits traction
        // gears; reverse never gets one.
        if (in.forceComputed[k] && g != kReverse && variant.tractionGearsLimited)
            in.forceLimit[k] = gearRpmLimit(w, variant, g);
        // An absent gear's grade shows 0 whatever the rule says: one left by a longer gearbox
        // would stand beside the grades of this one.
        in.grade[k] = gearComputed(variant.tractionGrade, gearbox, g)                  ? ManualGradeUse::Computed
                      : gearInRule(variant.tractionGrade, gearbox, g) || !present[k] ? ManualGradeUse::Zeroed
                                                                                      : ManualGradeUse::Untouched;
    }
    // A grade the showing leaves untouched keeps what the edit shows; only then is it read, so a
    // grade the tab computes over is no input of it.
    if (in.grade[1] == ManualGradeUse::Untouched)
        in.gearOneGradeBefore = edit(w, gradeEdit(1))->Value();
    // As with gear 1, the reverse grade is read only when the showing leaves it untouched.
    if (in.grade[std::size_t(kReverse)] == ManualGradeUse::Untouched)
        in.reverseGradeBefore = edit(w, gradeEdit(kReverse))->Value();
    const ResultSeriesList& force = manualSeries(ResultFamily::TractionForce, last);
    // The number picture comes from the speed column of the reverse gear's force data set.
    in.speedPicture = columnPicture(w, gearSeries(force, kReverse).dataSet, kSpeedColumn);
    // Gears with filled text columns count towards the top gear only for variants with
    // vmaxFromFilledColumns; otherwise no filled gear is passed.
    const std::optional<int> filled = variant.vmaxFromFilledColumns ? HighestFilledGear(hasText, last) : std::nullopt;
    in.topGear = TopGearPresent(gearbox.count, filled, present);
    in.vmaxEngineSpeed = editValue(w, kMaxSpeedForVmaxEdit);
    return in;
}

// Posts the net torque and the force rows, then the grades, the angles and the adhesion force,
// each as far as the computation reached, and last the maximum speed. Each failure point leaves
// the fields written before it on view.
ManualTractionTabResult TabSheet9Show(CheckingWindow& w, const ManualTractionInputs& in, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    const ResultSeriesList& force = manualSeries(ResultFamily::TractionForce, last);
    const ResultSeries netTorque = netTorqueSeries(w.kind());

    // Every line the recompute clears: the force lines, one grade bar per gear including reverse,
    // the adhesion force line, the adhesion factor line for some variants only, and the net torque
    // line.
    std::vector<ChartSeriesName> lines = linesOf(force);
    for (int g = kReverse; g <= last; ++g)
        lines.push_back({kGradeBarsChart, gradeBar(g)});
    lines.push_back({kForceChart, kAdhesionForceLine});
    if (variant.tractionClearsAdhesionFactorLine)
        lines.push_back({kDynamicChart, kAdhesionFactorLine});
    lines.push_back({netTorque.chart, netTorque.line});
    // The data sets are the force sets plus the net torque set.
    ResultTabRecompute run(w, dataSetsOf(force) + QStringList{netTorque.dataSet}, lines);

    // The window is resized and moved before any result is shown.
    moveTowardsBottom(w, variant);

    ManualTractionTabResult r{ManualTractionSeries(in), {}, {}, {}};
    const ManualTractionResult& out = r.series;

    // The net torque curve; the engine curve stands on the row after its last one.
    postSeriesRows(run, netTorque, out.netTorque);
    DataSet& engineTorque = w.query(kEngineTorqueQuery);
    // The position is clamped to the engine curve's size. With 10 net rows and 15 engine points
    // the curve is left on point 11; with 20 net rows it stays on point 15.
    leaveOnCurvePoint(engineTorque, kRpmColumn, std::min(int(out.netTorque.size()) + 1, int(in.engineTorque.size())))
        .apply(engineTorque);

    for (const ManualGearSeries& series : out.force)
        postSeriesRows(run, gearSeries(force, series.gear), series.rows);
    // When the computation names a row, the net torque set's cursor is set from it with one added.
    if (out.netTorqueRow)
        w.query(netTorque.dataSet).setRecNo(*out.netTorqueRow + 1);

    // Grades, the angles and the adhesion force as far as the computation got; a fault ends the
    // tab after the fields it reached.
    std::exception_ptr fault;
    // The angle exists only when gear-one degrees were computed. The adhesion force also needs
    // reverse degrees, and it is computed from the angle as the edit takes it, together with its
    // formatted text.
    if (out.gearOneDegrees) {
        r.gearOneAngle = shownGradeAngle(variant, *out.gearOneDegrees);
        if (out.reverseDegrees)
            try {
                r.adhesion = adhesionForce(in.vehicle, kGravity, *r.gearOneAngle,
                                           FormatNumber(*r.gearOneAngle, manualGradeAngleField(variant).format));
            } catch (...) {
                // The fault is held, not thrown, so the fields below are still written before the
                // tab ends.
                fault = std::current_exception();
            }
    }
    // Fields are written in the order of manualTractionFields; a missing optional gives its field
    // no value.
    showFields(w, r, manualTractionFields(variant));
    // Each computed grade adds two bar points of height percent, at x 0 and at x percent.
    for (const ManualGradeValue& grade : out.grades)
        if (grade.computed) {
            ChartSeries* bar = chartSeries(w, kGradeBarsChart, gradeBar(grade.gear));
            bar->AddXY(0, grade.percent);
            bar->AddXY(grade.percent, grade.percent);
        }
    // A held adhesion fault is rethrown only once the grade fields and bars are shown.
    if (fault)
        std::rethrow_exception(fault);
    // When no adhesion force was reached, the computation's end goes to raiseFailure here, before
    // any adhesion line is drawn.
    if (!r.adhesion)
        raiseFailure(out.end);

    // The line starts at the whole number of the last reverse row's speed, rounded only after the
    // force and its caption are shown, so a speed beyond the whole-number range leaves both shown.
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionForceLine);
    line->AddXY(double(RoundHalfEven(out.reverseSpeed)), r.adhesion->force);
    // The line is flat at the adhesion force up to x 30, and its second point carries the caption.
    // Half-even rounding turns 12.5 into 12 and 13.5 into 14.
    line->AddXY(30, r.adhesion->force, QStringLiteral("Окружная сила по сцеплению"));

    // The maximum speed field is written only after this second check of the computation's end.
    raiseFailure(out.end);
    r.vmax = out.vmax;
    showFields(w, r, {manualVmaxField()});
    run.commit();
    return r;
}

// Lays out the force chart with its adhesion line, the grade bar chart with one bar series per
// gear, the grade edits, and the adhesion and maximum speed captions.
void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Traction);
    const int last = variant.lastGear;

    Chart* force = addSeriesChart(w, page, QStringLiteral("Тяговая характеристика."), QStringLiteral("V, (км/ч)"),
                                  QStringLiteral("F, (kN);"), QRect(4, 4, 640, 460),
                                  manualSeries(ResultFamily::TractionForce, last));
    ChartSeries* adhesion = force->addLineSeries(kAdhesionForceLine);
    adhesion->setColor(QColor(128, 0, 0));
    adhesion->setPenWidth(2);
    adhesion->setMarksVisible(true);
    adhesion->setMarkDecimals(1);  // as the adhesion force edit below

    Chart* grades = addChart(page, kGradeBarsChart, QStringLiteral("Величины возможно преодолевыемых уклонов на каждой передаче"),
                             QString(), QStringLiteral("S, (%);"), QRect(652, 4, 436, 300));
    for (int g = kReverse; g <= last; ++g)
        grades->addBarSeries(gradeBar(g));

    // Gear 1 stands on a row of its own with its angle beside it, the other gears below it in
    // rows, then the reverse with its angle.
    const int decimals = variant.gradeDecimals;
    // Gearboxes with up to 6 gears place gears 2 onward in 4 columns, longer ones in 5.
    const int columns = last <= 6 ? 4 : 5;
    // Builds one row: a caption, a percent edit, a percent label, an angle edit and a degrees
    // label. It returns the angle edit so that gear 1 can be bounded.
    auto gradeRow = [&](int y, const QString& caption, const QString& grade, int gradeDecimals, const QString& angleEdit,
                        const QString& percentName, const QString& degreesName) {
        addLabel(page, caption, QRect(652, y, 120, 16));
        addNumericEdit(page, grade, TspSkinNumericEdit::ValueType::Float, gradeDecimals, QRect(652, y + 16, 80, 21),
                       qualifiedCaption(QStringLiteral("Уклон (%)"), caption));
        addLabel(page, kGradePercentCaption, QRect(736, y + 18, 40, 17), percentName);
        TspSkinNumericEdit* angle = addNumericEdit(page, angleEdit, TspSkinNumericEdit::ValueType::Float, gradeDecimals,
                                                   QRect(780, y + 16, 70, 21),
                                                   qualifiedCaption(QStringLiteral("Уклон (град.)"), caption));
        addLabel(page, kGradeDegreesCaption, QRect(856, y + 18, 40, 17), degreesName);
        return angle;
    };
    TspSkinNumericEdit* angle = gradeRow(308, QStringLiteral("1 передача"), gradeEdit(1), decimals, kGradeAngleEdit,
                                         kGradePercentLabel, kGradeDegreesLabel);
    // The gear-1 angle edit is bounded only for variants whose shown angle is clamped, matching
    // shownGradeAngle.
    if (variant.gradeAngleNotNegative) {
        angle->setMinValue(0);
        angle->setMaxValue(kGradeAngleMax);
    }
    for (int g = 2; g <= last; ++g) {
        // Gears fill the rows left to right, 86 px apart and 40 px per row. With last = 8 and 5
        // columns, gear 6 sits at x 996, y 348 and gear 7 at x 652, y 388.
        const int x = 652 + ((g - 2) % columns) * 86;
        const int y = 348 + ((g - 2) / columns) * 40;
        addLabel(page, QStringLiteral("%1 передача").arg(g), QRect(x, y, 84, 16));
        addNumericEdit(page, gradeEdit(g), TspSkinNumericEdit::ValueType::Float, decimals, QRect(x, y + 16, 80, 21),
                       QStringLiteral("Уклон (%): %1 передача").arg(g));
    }
    // The reverse row goes one row below the last gear row. Last = 8 gives y 428, last = 6 (4
    // columns) also 428, and last = 5 gives 388. Reverse grades always use 1 decimal.
    gradeRow(348 + ((last - 2) / columns + 1) * 40, QStringLiteral("Движение назад:"), gradeEdit(kReverse), 1,
             kReverseAngleEdit, QString(), QString());

    addLabel(page, manualAdhesionForceCaptions().lead, QRect(4, 474, 200, 17), kForceLimitLead);
    addNumericEdit(page, kAdhesionForceEdit, TspSkinNumericEdit::ValueType::Float, 1, QRect(206, 472, 80, 21),
                   QStringLiteral("Окружная сила по сцеплению (kN)"));
    addLabel(page, manualAdhesionForceCaptions().tail, QRect(292, 474, 250, 17), kForceLimitTail);
    addLabel(page, QStringLiteral("при        градусах"), QRect(4, 498, 300, 17), kForceLimitPlane);
    QLabel* vmax = addLabel(page, QStringLiteral("Максимальная скорость при max частоте двигателя:                       км/ч"),
                            QRect(4, 526, 560, 17));
    // The vmax edit is placed in the gap left inside the caption's spaces.
    placeInLabelGap(addNumericEdit(page, kVmaxEdit, TspSkinNumericEdit::ValueType::Float, 1, QRect(360, 524, 80, 21),
                                   QStringLiteral("Максимальная скорость при max частоте двигателя (км/ч)")),
                    vmax);
    addLabel(page, QStringLiteral("(без ограничения на закладке 2)"), QRect(4, 548, 300, 17), QStringLiteral("Label9"));
    addReverseNote(page, QRect(4, 580, 600, 17));

    // The recompute button exists only for variants with hasAdhesionRecompute, the same condition
    // under which installTractionTab registers its calculation.
    if (variant.hasAdhesionRecompute)
        addButton(page, kRecalculateAdhesionButton, QStringLiteral("Пересчитать при изменении"),
                  QRect(560, 470, 180, 25));
}


// Button_perecalcule_F_sceplClick: the adhesion force for the angle as it stands now.
ManualAdhesionForce recomputeAdhesion(CheckingWindow& w, const AdhesionInputs& in)
{
    // The adhesion line is cleared first and redrawn from x 0 to 30, not from the reverse speed
    // used by the tab's own showing.
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionForceLine);
    line->Clear();
    VehicleInputs vehicle;
    vehicle.phi = in.phi;
    vehicle.ma = in.ma;
    // Only phi and ma are taken into the vehicle. This uses kGravityRounded, where the tab's
    // showing uses kGravity, and the caption text is the angle edit's text as it stands.
    const ManualAdhesionForce out = adhesionForce(vehicle, kGravityRounded, in.angle, edit(w, kGradeAngleEdit)->Text());
    showFields(w, out, manualAdhesionFields());
    line->AddXY(0, out.force);
    line->AddXY(30, out.force);
    return out;
}

// A member of a result that may not be there, on its field: nothing where it is not.
template <class T>
QVariant present(const std::optional<T>& value)
{
    // An empty optional gives an empty QVariant.
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

// The captions are built once, on first use, and shared by every call.
const LimitCaptions& manualAdhesionForceCaptions()
{
    static const LimitCaptions captions{QStringLiteral("Окружная сила по сцеплению:"), {},
                                        QStringLiteral("kN (бордовая горизонтальная линия)")};
    return captions;
}

// Reverse grades are formatted with 1 decimal and the others with the variant's grade decimals.
// The value is the first grade of that gear in the results, or none when no grade of that gear is
// listed.
ResultField<ManualTractionTabResult> manualGradeField(const ManualResultTabsVariant& variant, int gear)
{
    return {gradeEdit(gear), NumberFormat::fixed(gear == kReverse ? 1 : variant.gradeDecimals),
            [gear](const ManualTractionTabResult& r) {
                for (const ManualGradeValue& grade : r.series.grades)
                    if (grade.gear == gear)
                        return QVariant(grade.percent);
                return QVariant();
            }};
}

ResultField<ManualTractionTabResult> manualGradeAngleField(const ManualResultTabsVariant& variant)
{
    // The angle field uses the same decimals as the forward grades.
    return {kGradeAngleEdit, NumberFormat::fixed(variant.gradeDecimals),
            [](const ManualTractionTabResult& r) { return present(r.gearOneAngle); }};
}

ResultField<ManualTractionTabResult> manualVmaxField()
{
    return {kVmaxEdit, NumberFormat::fixed(1), [](const ManualTractionTabResult& r) { return present(r.vmax); }};
}

const ResultFields<ManualAdhesionForce>& manualAdhesionFields()
{
    // The adhesion force edit gets 1 decimal, and the plane caption wraps the stored angle text.
    static const ResultFields<ManualAdhesionForce> fields{
        {kAdhesionForceEdit, NumberFormat::fixed(1), [](const ManualAdhesionForce& r) { return QVariant(r.force); }},
        {kForceLimitPlane, {},
         [](const ManualAdhesionForce& r) { return QVariant(QStringLiteral("при ") + r.angleText + QStringLiteral(" градусах")); }},
    };
    return fields;
}

// Adapts an adhesion field to the tab's result. Its value function is copied into the lambda, and
// the field gives no value while no adhesion force exists.
ResultField<ManualTractionTabResult> ofTraction(const ResultField<ManualAdhesionForce>& field)
{
    return {field.field, field.format, [value = field.value](const ManualTractionTabResult& r) {
                return r.adhesion ? value(*r.adhesion) : QVariant();
            }};
}

// In the order the tab writes them: the grades, the angles, the adhesion force and its caption,
// the maximum speed.
ResultFields<ManualTractionTabResult> manualTractionFields(const ManualResultTabsVariant& variant)
{
    // Reverse comes first because the loop starts at kReverse.
    ResultFields<ManualTractionTabResult> fields;
    for (int g = kReverse; g <= variant.lastGear; ++g)
        fields.push_back(manualGradeField(variant, g));
    fields.push_back(manualGradeAngleField(variant));
    fields.push_back({kReverseAngleEdit, NumberFormat::fixed(1),
                      [](const ManualTractionTabResult& r) { return present(r.series.reverseDegrees); }});
    for (const ResultField<ManualAdhesionForce>& field : manualAdhesionFields())
        fields.push_back(ofTraction(field));
    fields.push_back(manualVmaxField());
    return fields;
}

void installTractionTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Traction, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet9Show(window, in, variant); }, manualTractionFields(variant));
    // The recompute is registered only where buildControls created its button, and it reads its
    // inputs against the gear-1 angle edit.
    if (variant.hasAdhesionRecompute)
        window.defineButtonCalculation(
            CheckingPage::Traction, kRecalculateAdhesionButton, [&window] { return readAdhesion(window, kGradeAngleEdit); },
            [&window](const AdhesionInputs& in) { return recomputeAdhesion(window, in); }, manualAdhesionFields());
}

}  // namespace zvk
