// Tab 9а: wheel force against road speed per series, climbable grades, adhesion force and the
// top speed.
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/page_controls.h"
#include "traction_common/tab_guard.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zvk {

namespace {

const QString kFamily = QStringLiteral("F_ot_V");
const QString kAdhesionSeries = QStringLiteral("LineSeries_F_scepl");
const QString kLevelAdhesionSeries = QStringLiteral("LineSeries_F_scepl_0");
const QString kLevelAdhesionEdit = QStringLiteral("NE_F_scepl_0");
const QString kAngleLabel = QStringLiteral("Label70");
const QString kVmaxEdit = QStringLiteral("Vmax");
const QString kAdhesionLabel = QStringLiteral("Окружная сила по сцеплению");
const QString kReverseGrade02 = QStringLiteral("NE_uklon_02_R");
const QString kReverseGrade02Degrees = QStringLiteral("NE_uklon_02_grad_R");
const QString kReverseGrade09 = QStringLiteral("NE_uklon_09_R");

QString forceSeries(const QString& suffix) { return QStringLiteral("LineSeries_F_ot_V_") + suffix; }
QString gearGradeBars(int gear) { return QStringLiteral("LineSeries_uklon_%1").arg(gear); }

QStringList forceSeriesNames()
{
    QStringList out{forceSeries(kForwardSeries), forceSeries(kReverseSeries)};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << forceSeries(gearRatioColumn(g));
    return out;
}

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

// In the highest gear present.
double vmax(const ResultInputs& in)
{
    const int top = in.topGear();
    return top == 0 ? 0.0
                    : VehicleSpeed(in.value(kMaxSpeedForVmaxEdit), in.radius(), in.ratio(gearRatioColumn(top)), in.axleRatio());
}

void writeConverterSeries(CheckingWindow& w, const ResultInputs& in, bool reverse)
{
    const QString ratioColumn = reverse ? kReverseRatio : gearRatioColumn(1);
    if (!in.present(ratioColumn))
        return;
    DataSet& table = w.query(resultDataSet(kFamily, reverse ? kReverseSeries : kForwardSeries));
    for (const ConverterPoint& p : ConverterSeries(in.turbinePoints())) {
        ResultRow row(table, w.kind(), p.place);
        row.set(QStringLiteral("V"), ConverterSpeed(p.n_t, in.radius(), in.ratio(ratioColumn), in.axleRatio(), reverse));
        row.set(QStringLiteral("F"), TractionForce(p.M_t, in.ratio(ratioColumn), in.axleRatio(), in.radius()));
        row.post();
    }
}

void writeGearSeries(CheckingWindow& w, const ResultInputs& in, int gear)
{
    if (!in.present(gearRatioColumn(gear)))
        return;
    DataSet& net = w.query(kNetTorqueQuery);
    DataSet& table = w.query(resultDataSet(kFamily, gearRatioColumn(gear)));
    const WalkExtent walk = LimitedGearWalk(in.netTorqueSpeeds(), in.gearLimit(gear));
    for (int p = 1; p <= walk.visited; ++p) {
        net.setRecNo(p);
        const double i_k = in.ratio(gearRatioColumn(gear));
        ResultRow row(table, w.kind());
        row.set(QStringLiteral("V"), VehicleSpeed(net.asFloat(QStringLiteral("n_otbor")), in.radius(), i_k, in.axleRatio()));
        row.set(QStringLiteral("F"), TractionForce(net.asFloat(QStringLiteral("M_otbor")), i_k, in.axleRatio(), in.radius()));
        row.post();
    }
    leaveAt(net, walk.endRecord);
}

double grade(const ResultInputs& in, double M, const QString& ratioColumn)
{
    return ClimbableGrade(M, in.ratio(ratioColumn), in.axleRatio(), in.radius(), in.grossMass(), in.rolling());
}

void fillGrades(CheckingWindow& w, const ResultInputs& in, const AutomaticResultTabsVariant& v)
{
    const TurbinePoints points = in.turbinePoints();
    const double M02 = points[0].M_t;
    const double M09 = points[kConverterPointCount - 1].M_t;
    auto edit = [&w](const QString& name) { return numericEdit(w, name); };

    const bool forward = in.present(gearRatioColumn(1));
    const bool reverse = in.present(kReverseRatio);
    // An absent series' grades show 0 and draw no bar.
    auto bar = [&](bool present, const QString& series, const QString& gradeEdit) {
        if (present)
            addBar(w, series, edit(gradeEdit)->Value());
    };
    edit(v.grade02Edit)->setValue(forward ? grade(in, M02, gearRatioColumn(1)) : 0.0);
    edit(kReverseGrade02)->setValue(reverse ? -grade(in, M02, kReverseRatio) : 0.0);
    edit(v.grade02DegreesEdit)->setValue(GradeDegrees(edit(v.grade02Edit)->Value(), kGradeAngleFactor));
    bar(forward, QStringLiteral("LineSeries_uklon_02"), v.grade02Edit);
    edit(kReverseGrade02Degrees)->setValue(GradeDegrees(edit(kReverseGrade02)->Value(), kGradeAngleFactor));
    bar(reverse, QStringLiteral("LineSeries_uklon_02_R"), kReverseGrade02);
    edit(v.grade09Edit)->setValue(forward ? grade(in, M09, gearRatioColumn(1)) : 0.0);
    bar(forward, QStringLiteral("LineSeries_uklon_095"), v.grade09Edit);
    edit(kReverseGrade09)->setValue(reverse ? -grade(in, M09, kReverseRatio) : 0.0);
    bar(reverse, QStringLiteral("LineSeries_uklon_095_R"), kReverseGrade09);

    // Every gear takes the torque of the record the walk of the highest gear present stopped at.
    const double M = w.query(kNetTorqueQuery).asFloat(QStringLiteral("M_otbor"));
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const bool present = in.present(gearRatioColumn(g));
        edit(gearGradeEdit(g))->setValue(present ? grade(in, M, gearRatioColumn(g)) : 0.0);
        bar(present, gearGradeBars(g), gearGradeEdit(g));
    }
}

void setAngleLabel(CheckingWindow& w, const QString& angleEdit)
{
    label(w, kAngleLabel)
        ->setText(QStringLiteral("при ") + numericEdit(w, angleEdit)->Text() + QStringLiteral(" градусах"));
}

void fillAdhesion(CheckingWindow& w, const ResultInputs& in, const AutomaticResultTabsVariant& v)
{
    const double force = AdhesionForceLimit(in.adhesion(), in.drivenAxleMass(), numericEdit(w, v.grade02DegreesEdit)->Value());
    numericEdit(w, kAdhesionForceEdit)->setValue(force);
    setAngleLabel(w, v.grade02DegreesEdit);
    numericEdit(w, kLevelAdhesionEdit)->setValue(AdhesionForceLimit(in.adhesion(), in.drivenAxleMass(), 0.0));

    const double V0 = double(RoundHalfEven(w.query(resultDataSet(kFamily, kReverseSeries)).asFloat(QStringLiteral("V"))));
    const double F = numericEdit(w, kAdhesionForceEdit)->Value();
    const double F0 = numericEdit(w, kLevelAdhesionEdit)->Value();
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionSeries);
    line->AddXY(V0, F);
    line->AddXY(30, F, kAdhesionLabel);
    ChartSeries* level = chartSeries(w, kForceChart, kLevelAdhesionSeries);
    level->AddXY(V0, F0);
    level->AddXY(30, F0, kAdhesionLabel);
}

bool chosen(const CheckingWindow& w, const QString& list)
{
    const QComboBox* combo = w.componentCombo(list);
    return combo && combo->currentIndex() != -1;
}

void recompute(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultInputs in(w);
    std::vector<ChartSeriesName> series = seriesOf(kForceChart, forceSeriesNames());
    for (const ChartSeriesName& s : seriesOf(kGradeBarsChart, barSeriesNames()))
        series.push_back(s);
    series.push_back({kForceChart, kAdhesionSeries});
    series.push_back({kForceChart, kLevelAdhesionSeries});
    series.push_back({kDynamicChart, kAdhesionFactorLine});  // tab 10's adhesion line
    ResultTabRecompute run(w, seriesDataSets(kFamily), series);

    if (!chosen(w, QStringLiteral("ComboBox_Shiny")))
        RejectInput(QStringLiteral("Вы не выбрали динамический радиум колёс."));
    if (in.value(turbinePointTorqueEdit(3)) == 0)
        ShowMessage(QStringLiteral("Момент на турбинном колесе при i=0.8 равен 0."));
    if (in.value(turbinePointTorqueEdit(4)) == 0)
        ShowMessage(QStringLiteral("Момент на турбинном колесе при i=0.9 равен 0."));
    if (!chosen(w, QStringLiteral("ComboBox_Most")))
        RejectInput(QStringLiteral("Вы не выбрали модель моста."));
    if (!chosen(w, w.config().inputs.vehicle.list))
        RejectInput(QStringLiteral("Вы не выбрали модель автобуса."));
    if (in.grossMass() == 0)
        RejectInput(QStringLiteral("Полная масса не может быть =0."));

    writeConverterSeries(w, in, true);
    writeConverterSeries(w, in, false);
    if (v.vmaxAfterConverterSeries)
        numericEdit(w, kVmaxEdit)->setValue(vmax(in));
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        writeGearSeries(w, in, g);
    fillGrades(w, in, v);
    fillAdhesion(w, in, v);
    if (!v.vmaxAfterConverterSeries)
        numericEdit(w, kVmaxEdit)->setValue(vmax(in));
    run.commit();
}

// Another grade angle or adhesion coefficient: only the adhesion force and its line.
void recomputeAdhesionOnly(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultInputs in(w);
    ChartSeries* line = chartSeries(w, kForceChart, kAdhesionSeries);
    line->Clear();
    numericEdit(w, kAdhesionForceEdit)
        ->setValue(AdhesionForceLimit(in.adhesion(), in.drivenAxleMass(), numericEdit(w, v.grade02DegreesEdit)->Value()));
    setAngleLabel(w, v.grade02DegreesEdit);
    const double F = numericEdit(w, kAdhesionForceEdit)->Value();
    line->AddXY(0, F);
    line->AddXY(30, F);
}

void buildControls(CheckingWindow& w)
{
    using VT = TspSkinNumericEdit::ValueType;
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    QWidget* page = w.page(CheckingPage::Traction);

    Chart* traction = addChart(page, kForceChart, QStringLiteral("Тяговая характеристика."), v.tractionSpeedAxis,
                               QStringLiteral("F, (kN);"), QRect(4, 4, 640, 470));
    for (const QString& s : {kReverseSeries, kForwardSeries}) {
        ChartSeries* series = traction->addLineSeries(forceSeries(s));
        series->setDataSource(&w.query(resultDataSet(kFamily, s)), QStringLiteral("V"), QStringLiteral("F"));
        series->setColor(Qt::black);
    }
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        traction->addLineSeries(forceSeries(gearRatioColumn(g)))
            ->setDataSource(&w.query(resultDataSet(kFamily, gearRatioColumn(g))), QStringLiteral("V"), QStringLiteral("F"));
    traction->addLineSeries(kAdhesionSeries)->setColor(QColor(128, 0, 0));
    ChartSeries* level = traction->addLineSeries(kLevelAdhesionSeries);
    level->setColor(Qt::red);
    level->setMarksVisible(true);

    Chart* bars = addChart(page, kGradeBarsChart, QStringLiteral("Величины возможно преодолевыемых уклонов на каждой передаче"),
                           QStringLiteral("S, (%);"), QString(), QRect(652, 4, 440, 300));
    for (const QString& name : {QStringLiteral("LineSeries_uklon_02"), QStringLiteral("LineSeries_uklon_095")}) {
        ChartSeries* s = bars->addBarSeries(name);
        if (name.endsWith(QLatin1String("02")))
            s->setColor(QColor(128, 128, 0));
    }
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        bars->addBarSeries(gearGradeBars(g));
    for (const QString& name : {QStringLiteral("LineSeries_uklon_02_R"), QStringLiteral("LineSeries_uklon_095_R")})
        bars->addBarSeries(name)->setPenStyle(Qt::DashLine);

    const int x = 652;
    int y = 312;
    auto gradeRow = [&](const QString& caption, const QString& edit, const QString& tail) {
        addLabel(page, caption, QRect(x, y + 2, 90, 17));
        addNumericEdit(page, edit, VT::Float, 1, QRect(x + 94, y, 70, 21));
        addLabel(page, tail, QRect(x + 168, y + 2, 40, 17));
    };
    addLabel(page, QStringLiteral("Движение вперёд:"), QRect(x, y, 200, 17))->setVisible(v.forwardGradeHeading);
    y += 20;
    gradeRow(v.grade02Caption, v.grade02Edit, QStringLiteral("% это"));
    addNumericEdit(page, v.grade02DegreesEdit, VT::Float, 1, QRect(x + 212, y, 60, 21));
    addLabel(page, QStringLiteral("град."), QRect(x + 276, y + 2, 40, 17));
    y += 24;
    gradeRow(v.grade09Caption, v.grade09Edit, QStringLiteral("%"));
    y += 24;
    addLabel(page, QStringLiteral("Движение назад:"), QRect(x, y, 200, 17));
    y += 20;
    gradeRow(QStringLiteral("ГТ_i=0"), kReverseGrade02, QStringLiteral("% это"));
    addNumericEdit(page, kReverseGrade02Degrees, VT::Float, 1, QRect(x + 212, y, 60, 21));
    addLabel(page, QStringLiteral("град."), QRect(x + 276, y + 2, 40, 17));
    y += 24;
    gradeRow(QStringLiteral("ГТ_i=0,8"), kReverseGrade09, QStringLiteral("%"));
    y += 28;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const int col = (g - 1) % 3;
        const int rowY = y + ((g - 1) / 3) * 24;
        addLabel(page, QStringLiteral("%1 передача").arg(g), QRect(x + col * 146, rowY + 2, 70, 17));
        addNumericEdit(page, gearGradeEdit(g), VT::Float, 1, QRect(x + col * 146 + 72, rowY, 60, 21));
    }
    y += 54;
    addLabel(page, kAdhesionLabel, QRect(x, y + 2, 180, 17), QStringLiteral("Label64"));
    addNumericEdit(page, kAdhesionForceEdit, VT::Float, 1, QRect(x + 184, y, 70, 21));
    addLabel(page, QStringLiteral("kN (бордовая горизонтальная линия)"), QRect(x + 258, y + 2, 190, 17), QStringLiteral("Label65"));
    y += 22;
    addLabel(page, v.angleLabelCaption, QRect(x, y + 2, 200, 17), kAngleLabel);
    addButton(page, QStringLiteral("Button_perecalcule_F_scepl"), QStringLiteral("Пересчитать при изменении"),
              QRect(x + 250, y, 180, 23));
    y += 28;
    addLabel(page, QStringLiteral("Окружная сила по сцеплению"), QRect(x, y + 2, 180, 17));
    addLabel(page, QStringLiteral("на гориз-й поверхн.ности:"), QRect(x, y + 18, 180, 17));
    addNumericEdit(page, kLevelAdhesionEdit, VT::Float, 1, QRect(x + 184, y + 8, 70, 21));
    addLabel(page, QStringLiteral("kN (красная горизонтальная линия)"), QRect(x + 258, y + 10, 190, 17));
    y += 42;
    QLabel* vmax = addLabel(page, QStringLiteral("Максимальная скорость при max частоте двигателя:                       км/ч"),
                            QRect(x, y + 2, 440, 17));
    placeInLabelGap(addNumericEdit(page, kVmaxEdit, VT::Float, 1, QRect(x + 290, y, 70, 21)), vmax);
    addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, 480, 640, 17));
}

}  // namespace

void showTractionTab(CheckingWindow& window)
{
    recompute(window);
}

void installTractionTab(CheckingWindow& window)
{
    buildControls(window);
    window.onPageShow(CheckingPage::Traction, [&window] { showTractionTab(window); });
    connectButton(&window, QStringLiteral("Button_perecalcule_F_scepl"), &window, [&window] {
        if (resultTabVariant(window).adhesionButtonRerunsTab)
            showTractionTab(window);
        else
            recomputeAdhesionOnly(window);
    });
}

}  // namespace zvk
