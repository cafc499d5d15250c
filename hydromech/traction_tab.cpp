// Tab 9а: wheel force against road speed per series, climbable grades, adhesion force and the
// top speed.
#include "formulas/automatic_traction_tabs.h"
#include "formulas/traction.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/tab_guard.h"

#include <QLabel>

namespace zvk {

namespace {

// Object names of the level-ground adhesion line and edit, and of the reverse grade edits, used as
// they stand by buildControls, tractionFields and the clearing list.
const QString kLevelAdhesionSeries = QStringLiteral("LineSeries_F_scepl_0");
const QString kLevelAdhesionEdit = QStringLiteral("NE_F_scepl_0");
// Serves as the mark text at the right end of both adhesion lines, as the lead of the adhesion
// captions and in the adhesion edit's caption.
const QString kAdhesionLabel = QStringLiteral("Окружная сила по сцеплению");
const QString kReverseGrade02 = QStringLiteral("NE_uklon_02_R");
const QString kReverseGrade02Degrees = QStringLiteral("NE_uklon_02_grad_R");
const QString kReverseGrade09 = QStringLiteral("NE_uklon_09_R");

// Bar series name of a gear's grade, e.g. gear 3 gives LineSeries_uklon_3; buildControls,
// addGradeBars and the clearing list all name gear bars through it.
QString gearGradeBars(int gear) { return QStringLiteral("LineSeries_uklon_%1").arg(gear); }

// Every bar series of the grades chart: four forward and reverse converter bars, then one per gear
// from 1 to kAutomaticGearCount; TabSheet9Show clears each of them.
QStringList barSeriesNames()
{
    QStringList out{QStringLiteral("LineSeries_uklon_095_R"), QStringLiteral("LineSeries_uklon_095"),
                    QStringLiteral("LineSeries_uklon_02"), QStringLiteral("LineSeries_uklon_02_R")};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << gearGradeBars(g);
    return out;
}

void addBar(CheckingWindow& w, const QString& series, double grade)
{
    ChartSeries* s = chartSeries(w, kGradeBarsChart, series);
    s->AddXY(0, grade);
    s->AddXY(grade, grade);
}

// The caption of the adhesion force's plane: the angle as its edit shows it.
QString planeCaption(const QString& angleText) { return QStringLiteral("при ") + angleText + QStringLiteral(" градусах"); }

// Gathers what TractionTabSeries needs: vehicle and driveline, whether tyre, axle and vehicle
// lists have a choice, the gear limits, the engine speed for Vmax and the variant's Vmax order.
TractionTabInputs readInputs(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultSeriesList lines = tractionForceSeries(w.kind());
    TractionTabInputs s;
    s.vehicle = readVehicleInputs(w);
    s.line = readDriveline(w);
    s.tyreChosen = componentChosen(w, kTyreList);
    s.axleChosen = componentChosen(w, kAxleList);
    s.vehicleChosen = componentChosen(w, w.config().inputs.vehicle.list);
    s.gearLimit = gearLimits(w);
    s.vmaxEngineSpeed = editValue(w, kMaxSpeedForVmaxEdit);
    // The speed picture is taken from the reverse force series' data set as it stands when the
    // inputs are read.
    s.reverseSpeedPicture = columnPicture(w, lines[kReverseSeriesIndex].dataSet, kSpeedColumn);
    s.vmaxAfterConverterSeries = v.vmaxAfterConverterSeries;
    return s;
}

// The grade bars of the series present whose grade was reached; an absent series' grades show 0
// and draw no bar.
void addGradeBars(CheckingWindow& w, const AutomaticDriveline& line, const TractionTabResult& out)
{
    // Draws a bar only when its series is present and its grade counts as reached; grade is
    // dereferenced only then, so it must hold a value whenever reached is true.
    auto bar = [&w](bool present, bool reached, const QString& series, const std::optional<double>& grade) {
        if (present && reached)
            addBar(w, series, *grade);
    };
    const bool forward = line.present(1);
    const bool reverse = line.reversePresent;
    // For the two 0.2 bars, reached is judged by the angle in degrees, while the bar's height is
    // the percent grade.
    bar(forward, out.degrees02.has_value(), QStringLiteral("LineSeries_uklon_02"), out.grade02);
    bar(reverse, out.reverseDegrees02.has_value(), QStringLiteral("LineSeries_uklon_02_R"), out.reverseGrade02);
    bar(forward, out.grade09.has_value(), QStringLiteral("LineSeries_uklon_095"), out.grade09);
    bar(reverse, out.reverseGrade09.has_value(), QStringLiteral("LineSeries_uklon_095_R"), out.reverseGrade09);
    // A gear's bar needs both that gear present on the driveline and its own grade; gear g reads
    // gearGrade[g - 1].
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const std::optional<double>& grade = out.gearGrade[std::size_t(g - 1)];
        bar(line.present(g), grade.has_value(), gearGradeBars(g), grade);
    }
}

void addAdhesionLines(CheckingWindow& w, const TractionTabResult& out)
{
    // Without a start speed neither line gets points, so both stay as the recompute cleared them.
    if (!out.adhesionLineStart)
        return;
    // Relies on adhesionForce and levelAdhesionForce holding values whenever adhesionLineStart
    // does; each line runs level from V0 to speed 30, e.g. V0 = 5 and F = 12 give (5, 12) and (30,
    // 12), the label on the right point.
    const double V0 = *out.adhesionLineStart;
    const double F = *out.adhesionForce;
    const double F0 = *out.levelAdhesionForce;
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionForceLine);
    line->AddXY(V0, F);
    line->AddXY(30, F, kAdhesionLabel);
    ChartSeries* level = chartSeries(w, kForceChart, kLevelAdhesionSeries);
    level->AddXY(V0, F0);
    level->AddXY(30, F0, kAdhesionLabel);
}

// The show of tab 9а's result: its fields, the grade bars and the adhesion lines.
void showTraction(CheckingWindow& w, const AutomaticDriveline& line, const AutomaticTractionResult& result)
{
    showFields(w, result, tractionFields(resultTabVariant(w)));
    addGradeBars(w, line, result.series);
    addAdhesionLines(w, result.series);
}

// Recomputes tab 9а: clears the force series' data sets and lines, every grade bar, both adhesion
// lines and tab 10's adhesion factor line, runs TractionTabSeries, posts rows, fills fields and
// charts, then commits.
AutomaticTractionResult TabSheet9Show(CheckingWindow& w, const TractionTabInputs& in)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultSeriesList lines = tractionForceSeries(w.kind());
    std::vector<ChartSeriesName> cleared = linesOf(lines);
    for (const ChartSeriesName& s : seriesOf(kGradeBarsChart, barSeriesNames()))
        cleared.push_back(s);
    cleared.push_back({kForceChart, kAdhesionForceLine});
    cleared.push_back({kForceChart, kLevelAdhesionSeries});
    cleared.push_back({kDynamicChart, kAdhesionFactorLine});  // tab 10's adhesion line
    ResultTabRecompute run(w, dataSetsOf(lines), cleared);

    // The plane starts empty and is filled only when an adhesion force exists, so an empty plane
    // leaves the caption as it was.
    AutomaticTractionResult result{TractionTabSeries(in), {}};
    const TractionTabResult& out = result.series;
    // Notes are shown as messages before the refusal check, so they appear whether or not the run
    // is refused.
    for (const QString& note : out.notes)
        ShowMessage(note);
    refuseIfRefused(out.end);

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        postSeriesRows(run, lines[std::size_t(s)], out.rows[std::size_t(s)]);
    // The net-torque query is left on the record the formulas chose.
    LeaveAt::record(out.netRecord).apply(w.query(kNetTorqueQuery));
    if (out.adhesionForce) {
        // The angle as its edit shows it once the tab's grades are shown.
        const TspSkinNumericEdit* angle = numericEdit(w, v.grade02DegreesEdit);
        // When degrees02 is absent its field leaves the edit untouched, so the caption takes the
        // edit's current text instead of a formatted number.
        result.plane = planeCaption(out.degrees02 ? angle->textFor(*out.degrees02) : angle->Text());
    }
    showTraction(w, in.line, result);
    // The recorded end is checked only after the rows and the show are done, and just before the
    // commit.
    raiseFailure(out.end);
    run.commit();
    return result;
}

// Another grade angle or adhesion coefficient: only the adhesion force and its line.
AdhesionForceResult recomputeAdhesionOnly(CheckingWindow& w, const AdhesionInputs& in)
{
    // Clears only the adhesion line; the level line, the grade bars and the posted rows keep what
    // the last full run drew.
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionForceLine);
    line->Clear();
    // The plane caption takes the angle edit's text as it stands, since this path computes no
    // grade.
    const AdhesionForceResult result{AdhesionForceLimit(in.phi, in.ma, in.angle),
                                     planeCaption(numericEdit(w, resultTabVariant(w).grade02DegreesEdit)->Text())};
    showFields(w, result, adhesionButtonFields());
    // F is read back from the edit after showFields, so the line stands at the value the edit
    // holds rather than the raw result; unlike the full run it starts at speed 0.
    const double F = editValue(w, kAdhesionForceEdit);
    line->AddXY(0, F);
    line->AddXY(30, F);
    return result;
}

void buildControls(CheckingWindow& w)
{
    using VT = TspSkinNumericEdit::ValueType;
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    QWidget* page = w.page(CheckingPage::Traction);

    Chart* traction = addChart(page, kForceChart, QStringLiteral("Тяговая характеристика."), v.tractionSpeedAxis,
                               QStringLiteral("F, (kN);"), QRect(4, 4, 640, 470));
    const std::vector<ChartSeries*> lines = bindSeriesLines(w, traction, tractionForceSeries(w.kind()));
    lines[kReverseSeriesIndex]->setColor(Qt::black);
    lines[kForwardSeriesIndex]->setColor(Qt::black);
    traction->addLineSeries(kAdhesionForceLine)->setColor(QColor(128, 0, 0));
    ChartSeries* level = traction->addLineSeries(kLevelAdhesionSeries);
    level->setColor(Qt::red);
    level->setMarksVisible(true);

    Chart* bars = addChart(page, kGradeBarsChart, QStringLiteral("Величины возможно преодолевыемых уклонов на каждой передаче"),
                           QStringLiteral("S, (%);"), QString(), QRect(652, 4, 440, 300));
    // Only the forward 0.2 bar gets the olive colour (128, 128, 0); the 095 bar keeps the chart's
    // default.
    for (const QString& name : {QStringLiteral("LineSeries_uklon_02"), QStringLiteral("LineSeries_uklon_095")}) {
        ChartSeries* s = bars->addBarSeries(name);
        if (name.endsWith(QLatin1String("02")))
            s->setColor(QColor(128, 128, 0));
    }
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        bars->addBarSeries(gearGradeBars(g));
    for (const QString& name : {QStringLiteral("LineSeries_uklon_02_R"), QStringLiteral("LineSeries_uklon_095_R")})
        bars->addBarSeries(name)->setPenStyle(Qt::DashLine);

    // The rows below the bar chart share column x = 652 and y grows by each row's height: heading
    // at 312, first grade row at 332, second at 356, reverse heading at 380.
    const int x = 652;
    int y = 312;
    // The same converter ratios stand under both headings.
    QString heading = QStringLiteral("Движение вперёд");
    // Captures heading by reference, so rows built after heading switches to the reverse text get
    // reverse-qualified captions.
    auto gradeRow = [&](const QString& caption, const QString& edit, const QString& tail) {
        addLabel(page, caption, QRect(x, y + 2, 90, 17));
        addNumericEdit(page, edit, VT::Float, 1, QRect(x + 94, y, 70, 21), qualifiedCaption(heading, caption + QStringLiteral(" (%)")));
        addLabel(page, tail, QRect(x + 168, y + 2, 40, 17));
    };
    // The forward heading shows only where the variant asks for it, though the rows under it are
    // always built.
    addLabel(page, QStringLiteral("Движение вперёд:"), QRect(x, y, 200, 17))->setVisible(v.forwardGradeHeading);
    y += 20;
    gradeRow(v.grade02Caption, v.grade02Edit, QStringLiteral("% это"));
    addNumericEdit(page, v.grade02DegreesEdit, VT::Float, 1, QRect(x + 212, y, 60, 21),
                   qualifiedCaption(heading, v.grade02Caption + QStringLiteral(" (град.)")));
    addLabel(page, QStringLiteral("град."), QRect(x + 276, y + 2, 40, 17));
    y += 24;
    gradeRow(v.grade09Caption, v.grade09Edit, QStringLiteral("%"));
    y += 24;
    addLabel(page, QStringLiteral("Движение назад:"), QRect(x, y, 200, 17));
    heading = QStringLiteral("Движение назад");
    y += 20;
    gradeRow(QStringLiteral("ГТ_i=0"), kReverseGrade02, QStringLiteral("% это"));
    addNumericEdit(page, kReverseGrade02Degrees, VT::Float, 1, QRect(x + 212, y, 60, 21),
                   qualifiedCaption(heading, QStringLiteral("ГТ_i=0 (град.)")));
    addLabel(page, QStringLiteral("град."), QRect(x + 276, y + 2, 40, 17));
    y += 24;
    gradeRow(QStringLiteral("ГТ_i=0,8"), kReverseGrade09, QStringLiteral("%"));
    y += 28;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        // Gears fill a grid three wide: gear g takes column (g-1)%3 and row (g-1)/3, so gear 5
        // lands at x + 146 and rowY = y + 24.
        const int col = (g - 1) % 3;
        const int rowY = y + ((g - 1) / 3) * 24;
        addLabel(page, QStringLiteral("%1 передача").arg(g), QRect(x + col * 146, rowY + 2, 70, 17));
        addNumericEdit(page, gearGradeEdit(g), VT::Float, 1, QRect(x + col * 146 + 72, rowY, 60, 21),
                       QStringLiteral("Уклон (%): %1 передача").arg(g));
    }
    // 54 is two grid rows of 24 plus a 6-pixel gap.
    y += 54;
    // The row ends inside the page: the tail's closing bracket is the row's last character.
    const LimitCaptions& adhesion = automaticAdhesionForceCaptions();
    addLabel(page, adhesion.lead, QRect(x, y + 2, 170, 17), kForceLimitLead);
    addNumericEdit(page, kAdhesionForceEdit, VT::Float, 1, QRect(x + 172, y, 64, 21), kAdhesionLabel + QStringLiteral(" (kN)"));
    addLabel(page, adhesion.tail, QRect(x + 240, y + 2, 190, 17), kForceLimitTail);
    y += 22;
    // This label carries the kForceLimitPlane name, the field both the tab's and the button's
    // results write the plane caption into.
    addLabel(page, v.angleLabelCaption, QRect(x, y + 2, 200, 17), kForceLimitPlane);
    addButton(page, kRecalculateAdhesionButton, QStringLiteral("Пересчитать при изменении"),
              QRect(x + 250, y, 180, 23));
    y += 28;
    addLabel(page, QStringLiteral("Окружная сила по сцеплению"), QRect(x, y + 2, 180, 17));
    addLabel(page, QStringLiteral("на гориз-й поверхн.ности:"), QRect(x, y + 18, 180, 17));
    addNumericEdit(page, kLevelAdhesionEdit, VT::Float, 1, QRect(x + 182, y + 8, 70, 21),
                   QStringLiteral("Окружная сила по сцеплению на гориз-й поверхн.ности (kN)"));
    addLabel(page, QStringLiteral("kN (красная горизонтальная линия)"), QRect(x + 254, y + 10, 190, 17));
    y += 42;
    // The run of spaces in the label's text leaves the gap into which placeInLabelGap sets the
    // Vmax edit.
    QLabel* vmax = addLabel(page, QStringLiteral("Максимальная скорость при max частоте двигателя:                       км/ч"),
                            QRect(x, y + 2, 440, 17));
    placeInLabelGap(addNumericEdit(page, kVmaxEdit, VT::Float, 1, QRect(x + 290, y, 70, 21),
                                   QStringLiteral("Максимальная скорость при max частоте двигателя (км/ч)")),
                    vmax);
    addLabel(page, kReverseNote, QRect(4, 480, 640, 17));
}

}  // namespace

// Built once and returned by reference, so the page and the report read the same captions; the
// lead is the adhesion label.
const LimitCaptions& automaticAdhesionForceCaptions()
{
    static const LimitCaptions captions{kAdhesionLabel, {}, QStringLiteral("kN (бордовая горизонтальная линия)")};
    return captions;
}

namespace {

// A value the tab may not reach: none leaves its edit as it shows.
QVariant grade(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

}  // namespace

// Builds the fields in show order: Vmax first or last by vmaxAfterConverterSeries, six converter
// grades, one per gear, the adhesion force, its plane and the level force, 10 +
// kAutomaticGearCount fields in all.
ResultFields<AutomaticTractionResult> tractionFields(const AutomaticResultTabsVariant& v)
{
    using R = AutomaticTractionResult;
    const NumberFormat f = NumberFormat::fixed(1);
    const ResultField<R> vmax{kVmaxEdit, f, [](const R& r) { return grade(r.series.vmax); }};
    ResultFields<R> fields;
    if (v.vmaxAfterConverterSeries)
        fields.push_back(vmax);
    // Pointer-to-member pairs let one loop build the six converter-grade fields, each lambda
    // capturing its member by value.
    const std::pair<QString, std::optional<double> TractionTabResult::*> grades[] = {
        {v.grade02Edit, &TractionTabResult::grade02},          {kReverseGrade02, &TractionTabResult::reverseGrade02},
        {v.grade02DegreesEdit, &TractionTabResult::degrees02}, {kReverseGrade02Degrees, &TractionTabResult::reverseDegrees02},
        {v.grade09Edit, &TractionTabResult::grade09},          {kReverseGrade09, &TractionTabResult::reverseGrade09},
    };
    for (const auto& [edit, member] : grades)
        fields.push_back({edit, f, [member](const R& r) { return grade(r.series.*member); }});
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        fields.push_back({gearGradeEdit(g), f, [g](const R& r) { return grade(r.series.gearGrade[std::size_t(g - 1)]); }});
    fields.push_back({kAdhesionForceEdit, f, [](const R& r) { return grade(r.series.adhesionForce); }});
    // The plane has no number format; an empty plane yields an empty QVariant, which leaves the
    // caption as it was.
    fields.push_back({kForceLimitPlane, {}, [](const R& r) { return r.plane.isEmpty() ? QVariant() : QVariant(r.plane); }});
    fields.push_back({kLevelAdhesionEdit, f, [](const R& r) { return grade(r.series.levelAdhesionForce); }});
    if (!v.vmaxAfterConverterSeries)
        fields.push_back(vmax);
    return fields;
}

// Unlike tractionFields, both fields here always carry a value, so the button writes the force
// even when it is 0 and the plane even when it is empty.
const ResultFields<AdhesionForceResult>& adhesionButtonFields()
{
    static const ResultFields<AdhesionForceResult> fields{
        {kAdhesionForceEdit, NumberFormat::fixed(1), [](const AdhesionForceResult& r) { return QVariant(r.force); }},
        {kForceLimitPlane, {}, [](const AdhesionForceResult& r) { return QVariant(r.plane); }},
    };
    return fields;
}

// The variant is read once here, so whether the button reruns the whole tab or recomputes only the
// adhesion force is fixed when the tab is installed.
void installTractionTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Traction, [&window] { return readInputs(window); },
        [&window](const TractionTabInputs& in) { return TabSheet9Show(window, in); }, tractionFields(v));
    if (v.adhesionButtonRerunsTab)
        connectButton(&window, kRecalculateAdhesionButton, &window, [&window] { window.runResultTab(CheckingPage::Traction); });
    else
        window.defineButtonCalculation(
            CheckingPage::Traction, kRecalculateAdhesionButton, [&window] { return readAdhesion(window, resultTabVariant(window).grade02DegreesEdit); },
            [&window](const AdhesionInputs& in) { return recomputeAdhesionOnly(window, in); }, adhesionButtonFields());
}

}  // namespace zvk
