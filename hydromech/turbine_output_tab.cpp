/*
 * Builds tab 8: a box of speed, torque and power edits per converter curve above a torque chart
 * and a power chart. When the window runs the tab it calls readInputs, which takes tab 7's joint
 * points and each curve's searched ratios, then TabSheet8Show, which passes them to TurbineOutput,
 * writes the outputs into the edits through turbineOutputFields and plots the points
 * TurbineOutputCharts derives from them. Every edit name comes from one helper joining a quantity
 * letter and a curve suffix, so the controls and the fields name the same edits.
 */
#include "hydromech/turbine_output_tab.h"

#include "hydromech/converter_tab.h"
#include "hydromech/joint_operation_tab.h"
#include "formulas/turbine_output.h"
#include "hydromech/automatic_names.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"

#include <QGroupBox>

namespace zvk {

namespace {

// One suffix per converter curve, indexed like the curves; editName appends the curve's entry to
// each edit name.
const char* const kEditSuffixes[kConverterCurveCount] = {"09", "80", "60", "40", "20"};

const QString kTorqueSeries = QStringLiteral("LineSeries_M_converter_turbina");
const QString kSpeedSeries = QStringLiteral("LineSeries_n_converter_turbina");
const QString kPowerSeries = QStringLiteral("LineSeries_P_converter_turbina");

// Joins the quantity letter and the curve's suffix: editName("M", 2) gives
// spSkinNumericEdit_M_turbina_60.
QString editName(const char* quantity, int curve)
{
    return QStringLiteral("spSkinNumericEdit_%1_turbina_").arg(QLatin1String(quantity)) +
           QLatin1String(kEditSuffixes[curve]);
}

// Looks up a numeric edit by name under root through requireControl.
TspSkinNumericEdit* edit(QWidget* root, const QString& name) { return requireControl<TspSkinNumericEdit>(root, name); }

// Both charts of the tab share the same n axis caption.
Chart* chart(QWidget* parent, const QString& name, const QString& title, const QString& leftAxis, const QRect& geometry)
{
    return addChart(parent, name, title, QStringLiteral("n, (min-1)"), leftAxis, geometry);
}

}  // namespace

QString turbineSpeedEditName(int curve) { return editName("n", curve); }
QString turbineTorqueEditName(int curve) { return editName("M", curve); }
QString turbinePowerEditName(int curve) { return editName("P", curve); }

// Parented to the window, which owns the tab from then on, so window_ outlives it; the controls
// are built before the result tab is defined.
TurbineOutputTab::TurbineOutputTab(CheckingWindow& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("turbineOutputTab"));
    buildControls();
    window_.defineResultTab(
        CheckingPage::TurbineOutput, [this] { return readInputs(); },
        [this](const TurbineOutputInputs& in) { return TabSheet8Show(in); }, turbineOutputFields());
}

void TurbineOutputTab::buildControls()
{
    QWidget* page = window_.page(CheckingPage::TurbineOutput);
    // One ratio caption per curve, read by index c, so the configured list needs at least
    // kConverterCurveCount entries.
    const QStringList& ratios = window_.config().converter.jointPointRatios;

    QGroupBox* box = addGroup(page, QString(), QStringLiteral("М, P и n  на турбинном колесе:"), QRect(8, 8, 1086, 124));
    for (int c = 0; c < kConverterCurveCount; ++c) {
        const QString& ratio = ratios[c];
        const struct {
            QString name;
            QString caption;
        } rows[] = {
            {turbineSpeedEditName(c), QStringLiteral("n_%1 (мин-1)").arg(ratio)},
            {turbineTorqueEditName(c), QStringLiteral("М_%1 (Нм)").arg(ratio)},
            {turbinePowerEditName(c), QStringLiteral("P_%1 (КВт)").arg(ratio)},
        };
        // Curves stand 214 apart and rows 32: curve 0 starts at x 8 and curve 4 at 864, with rows
        // at y 22, 54 and 86 inside the box.
        const int x = 8 + c * 214;
        for (int r = 0; r < 3; ++r) {
            const int y = 22 + r * 32;
            addLabel(box, rows[r].caption, QRect(x, y + 2, 90, 17));
            // The edit's caption is prefixed with the group title through qualifiedCaption.
            addNumericEdit(box, rows[r].name, TspSkinNumericEdit::ValueType::Float, 1, QRect(x + 94, y, 100, 21),
                           qualifiedCaption(box->title(), rows[r].caption));
        }
    }

    Chart* torque = chart(page, kOutputTorqueChart, QStringLiteral("Выходная характеристика гидротрансфориатора ГМП по моменту М."),
                          QStringLiteral("M, (N*m);"), QRect(8, 140, 539, 536));
    // The marks show as many decimals as the edits above them.
    ChartSeries* torqueSeries = torque->addLineSeries(kTorqueSeries);
    torqueSeries->setMarksVisible(true);
    torqueSeries->setMarkDecimals(1);
    torque->addLineSeries(kSpeedSeries);
    Chart* power = chart(page, kOutputPowerChart, QStringLiteral("Выходная характеристика гидротрансфориатора ГМП по мощности Р."),
                         QStringLiteral("Р, (КВт);"), QRect(555, 140, 539, 536));
    ChartSeries* powerSeries = power->addLineSeries(kPowerSeries);
    powerSeries->setMarksVisible(true);
    powerSeries->setMarkDecimals(1);
}

TurbineOutputInputs TurbineOutputTab::readInputs() const
{
    CheckingWindow& w = window_;
    TurbineOutputInputs in;
    for (int c = 0; c < kConverterCurveCount; ++c) {
        // For curve c the joint point pairs the joint speed and torque edits' values, and the
        // ratios come from that curve's query through searchedCurveRatios.
        in.joint[std::size_t(c)] = {edit(&w, jointSpeedEditName(c))->Value(), edit(&w, jointTorqueEditName(c))->Value()};
        in.ratios[std::size_t(c)] = searchedCurveRatios(w.query(converterCurves()[c].query));
    }
    return in;
}

TurbineOutputs TurbineOutputTab::TabSheet8Show(const TurbineOutputInputs& in)
{
    CheckingWindow& w = window_;
    // Nothing of this tab is stored: it clears its series and fills edits and series again.
    ResultTabRecompute run(w, {}, {{kOutputTorqueChart, kTorqueSeries}, {kOutputTorqueChart, kSpeedSeries}, {kOutputPowerChart, kPowerSeries}});
    // The series are fetched after the recompute object has cleared them, so the points added
    // below are their only ones.
    ChartSeries* torqueSeries = requireControl<Chart>(&w, kOutputTorqueChart)->series(kTorqueSeries);
    ChartSeries* powerSeries = requireControl<Chart>(&w, kOutputPowerChart)->series(kPowerSeries);

    // The edits are filled from the outputs first, then the chart points are derived from the same
    // outputs; the commit follows only once both charts hold their points.
    const TurbineOutputs out = TurbineOutput(in.joint, in.ratios);
    showFields(w, out, turbineOutputFields());
    const TurbineCharts charts = TurbineOutputCharts(out);
    for (const ChartPoint& p : charts.torque)
        torqueSeries->AddXY(p.x, p.y);
    for (const ChartPoint& p : charts.power)
        powerSeries->AddXY(p.x, p.y);
    run.commit();
    return out;
}

const ResultFields<TurbineOutputs>& turbineOutputFields()
{
    // Built once on first call by an immediately invoked lambda: three fields per curve in speed,
    // torque, power order, so curve 1 owns fields 3 to 5, with k captured by value.
    static const ResultFields<TurbineOutputs> fields = [] {
        ResultFields<TurbineOutputs> out;
        for (int c = 0; c < kConverterCurveCount; ++c) {
            const std::size_t k = std::size_t(c);
            out.push_back({turbineSpeedEditName(c), NumberFormat::fixed(1), [k](const TurbineOutputs& t) { return QVariant(t[k].n_t); }});
            out.push_back({turbineTorqueEditName(c), NumberFormat::fixed(1), [k](const TurbineOutputs& t) { return QVariant(t[k].M_t); }});
            out.push_back({turbinePowerEditName(c), NumberFormat::fixed(1), [k](const TurbineOutputs& t) { return QVariant(t[k].P_t); }});
        }
        return out;
    }();
    return fields;
}

void installTurbineOutputTab(CheckingWindow& window)
{
    // The new object is owned through its QObject parent, the window, so no pointer is kept here.
    new TurbineOutputTab(window);
}

}  // namespace zvk
