/*
 * Builds tab 7 of the automatic-transmission window and registers it as a result tab whose reader
 * is readInputs() and whose showing is TabSheet7Show(). readInputs() refuses while no converter or
 * engine is chosen. Otherwise it copies the engine torque curve, the take-off powers, gear 1's
 * speed limit and the five converter load curves out of the window's queries and edits.
 * TabSheet7Show() turns these into the net torque curve and posts it into the net-torque series.
 * It then intersects that curve with the load curves, shows the points on ten edits and keeps them
 * in points_. Chart series, point edits and swatches are all indexed by the same curve number 0 …
 * kConverterCurveCount-1.
 */
#include "hydromech/joint_operation_tab.h"

#include "hydromech/automatic_names.h"
#include "hydromech/automatic_series.h"
#include "hydromech/converter_tab.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"
#include "traction_common/takeoff_tab.h"

#include <QScopeGuard>
#include <QStringList>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace zvk {

namespace {

// Object name of the tab's main group; TabSheet7Show() also passes it as the entry group of the
// panel it opens.
const QString kGroup = QStringLiteral("GroupBox_intersection_converterEngin");
// The speed limit of the net-torque curve is read from gear 1's limit edit.
const QString kRpmLimitEdit = gearLimitEdit(1);

// Edit-name suffix per curve index; for example, index 0 gives kJointSpeedEditPrefix followed by
// "09".
const char* const kEditSuffixes[kConverterCurveCount] = {"09", "08", "06", "04", "02"};

// Swatches beside the point edits, in curve order.
const QColor kSwatches[kConverterCurveCount] = {Qt::black, QColor(0, 255, 255), QColor(0, 0, 128),
                                                QColor(0, 255, 0), Qt::red};


// Reads the current record only; readCurve calls this once per record. Both readers take the same
// two columns into different point types.
ConverterLoadPoint loadPoint(const DataSet& ds)
{
    return {ds.asInteger(kRpmColumn), ds.asFloat(kCurveTorqueColumn)};
}

TorquePoint enginePoint(const DataSet& ds)
{
    return {ds.asInteger(kRpmColumn), ds.asFloat(kCurveTorqueColumn)};
}

}  // namespace

// curve must lie in 0 … kConverterCurveCount-1, because it indexes kEditSuffixes directly.
QString jointSpeedEditName(int curve)
{
    return kJointSpeedEditPrefix + QLatin1String(kEditSuffixes[curve]);
}

QString jointTorqueEditName(int curve)
{
    return kJointTorqueEditPrefix + QLatin1String(kEditSuffixes[curve]);
}

// The window is the QObject parent, so it owns and deletes the tab; the controls exist before the
// tab is registered with the window.
JointOperationTab::JointOperationTab(CheckingWindow& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("jointOperationTab"));
    buildControls();
    window_.defineResultTab(
        CheckingPage::JointOperation, [this] { return readInputs(); },
        [this](const JointOperationInputs& in) { return TabSheet7Show(in); }, jointPointFields());
}

void JointOperationTab::buildControls()
{
    QWidget* page = window_.page(CheckingPage::JointOperation);
    // jointPointRatios needs at least kConverterCurveCount entries, because the point rows index
    // it by curve.
    const QStringList& ratios = window_.config().converter.jointPointRatios;

    QGroupBox* box = addGroup(page, kGroup, QStringLiteral("Нахождение точки пересечения"), QRect(4, 4, 1090, 676), false);

    Chart* joint = addChart(box, kTorqueChart,
                         QStringLiteral("Характеристика совместной работы двигателя и гидротрансфориатора ГМП."),
                         QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m);"), QRect(8, 18, 640, 440));
    // The two engine curves take colours none of the converter curves use.
    ChartSeries* engine = joint->addLineSeries(kEngineTorqueLine);
    engine->setColor(QColor(255, 0, 255));
    engine->setDataSource(&window_.query(kEngineTorqueQuery), kRpmColumn, kCurveTorqueColumn);
    // bindSeriesLines returns one line per series given; front() is the single net-torque line,
    // coloured orange.
    bindSeriesLines(window_, joint, {netTorqueSeries(window_.kind())}).front()->setColor(QColor(255, 128, 0));
    // Chart suffixes run 100 … 20 in the same curve order as the edit suffixes 09 … 02, so index c
    // names one curve on both chart and edits.
    static const char* const seriesSuffixes[kConverterCurveCount] = {"100", "80", "60", "40", "20"};
    for (int c = 0; c < kConverterCurveCount; ++c) {
        ChartSeries* s = joint->addLineSeries(QStringLiteral("LineSeries_M_converter_") + QLatin1String(seriesSuffixes[c]));
        s->setColor(converterCurveColour(c));
        s->setDataSource(&window_.query(converterCurves()[c].query), kRpmColumn, kCurveTorqueColumn);
    }

    Chart* power = addChart(box, kJointPowerChart, QStringLiteral("График характеристики мощности двигателя"),
                         QString(), QStringLiteral("P,(kWt);"), QRect(656, 18, 426, 300));
    ChartSeries* p = power->addLineSeries(QStringLiteral("LineSeries_P_dvig"));
    p->setMarksVisible(true);
    p->setMarkDecimals(1);  // as the result edits of this tab
    p->setDataSource(&window_.query(kEnginePowerQuery), kRpmColumn, kCurvePowerColumn);

    QGroupBox* points = addGroup(box, QString(), QStringLiteral("Координаты (..) пересечения:"), QRect(8, 466, 640, 200));
    for (int c = 0; c < kConverterCurveCount; ++c) {
        // Rows are 34 px apart: curve 0 sits at y = 24 and curve 4 at 24 + 4·34 = 160, inside the
        // group's 200 px height.
        const int y = 24 + c * 34;
        const QString& ratio = ratios[c];
        addLabel(points, QStringLiteral("n_%1 (мин-1)").arg(ratio), QRect(8, y + 2, 100, 17));
        addNumericEdit(points, jointSpeedEditName(c), TspSkinNumericEdit::ValueType::Float, 1, QRect(112, y, 110, 21),
                       qualifiedCaption(points->title(), QStringLiteral("n_%1 (мин-1)").arg(ratio)));
        addLabel(points, QStringLiteral("М_%1 (Нм)").arg(ratio), QRect(240, y + 2, 100, 17));
        addNumericEdit(points, jointTorqueEditName(c), TspSkinNumericEdit::ValueType::Float, 1, QRect(344, y, 110, 21),
                       qualifiedCaption(points->title(), QStringLiteral("М_%1 (Нм)").arg(ratio)));
        auto* swatch = new QFrame(points);
        swatch->setGeometry(470, y + 2, 40, 17);
        // A QFrame paints its palette's Window colour only when it fills its background, so both
        // settings are needed for the swatch to show.
        swatch->setAutoFillBackground(true);
        QPalette pal = swatch->palette();
        pal.setColor(QPalette::Window, kSwatches[c]);
        swatch->setPalette(pal);
    }

    addMemo(box, kJointMemo, jointMemoLines(), QRect(656, 326, 426, 200));

    QLabel* note = addLabel(box, jointNoteText(), QRect(656, 534, 426, 34), kJointNoteLabel);
    note->setWordWrap(true);
    // The note starts hidden.
    note->setVisible(false);
}

JointOperationInputs JointOperationTab::readInputs() const
{
    CheckingWindow& w = window_;
    // The rejection is checked before any query is read, so a refused showing reads no curve.
    if (const auto message = JointOperationRejection(componentChosen(w, kConverterList), componentChosen(w, kEngineList)))
        RejectInput(*message);
    JointOperationInputs in;
    DataSet& engineTorque = w.query(kEngineTorqueQuery);
    // Every record of the engine torque query becomes one point, in the query's record order.
    in.engineTorque = readCurve<TorquePoint>(engineTorque, kRpmColumn, enginePoint, engineTorque.RecordCount());
    in.powers = takeOffPowers(&w);
    in.rpmLimit = editValue(w, kRpmLimitEdit);
    for (int c = 0; c < kConverterCurveCount; ++c) {
        DataSet& loads = w.query(converterCurves()[c].query);
        // Curve c's query is the one the chart's converter series c draws, so input and chart
        // index the same curve.
        in.loadCurves[std::size_t(c)] = readCurve<ConverterLoadPoint>(loads, kRpmColumn, loadPoint, loads.RecordCount());
    }
    return in;
}

TMasPointInterseption JointOperationTab::TabSheet7Show(const JointOperationInputs& in)
{
    CheckingWindow& w = window_;
    const ResultSeries net = netTorqueSeries(window_.kind());
    // The recomputation covers only the net-torque series' data set and line; the rows posted
    // below take effect at commit().
    ResultTabRecompute run(w, dataSetsOf({net}), linesOf({net}));
    // The points' edits show 0 until the points are found. Nobody can see them before a message
    // or the end of the showing, so they are emptied only then, and not set twice when the points
    // are found.
    auto showPoints = [&w](const TMasPointInterseption& points) { showFields(w, points, jointPointFields()); };
    auto emptyPointsOnExit = qScopeGuard([&showPoints] { showPoints(TMasPointInterseption{}); });

    EntryPanel panel;
    panel.entryGroup = kGroup;
    panel.openHeight = w.config().inputs.panelHeights.open;
    // The entry panel opens to the height the window's config gives, before any computation.
    openEntryPanel(componentTabHost(w), panel);

    const NetTorqueCurveResult curve = NetTorqueCurve(in.engineTorque, in.powers, in.rpmLimit);

    SeriesPoints rows;
    for (const NetTorqueRow& row : curve.rows)
        rows.push_back({double(row.n_otbor), row.M_otbor});
    postSeriesRows(run, net, rows);
    // The walk of the engine curve ends on the point after the last one written.
    DataSet& engineTorque = w.query(kEngineTorqueQuery);
    // Example: with 10 engine points and 6 rows written, the query is left on point 7; with 10
    // rows it is left on min(11, 10) = 10, the last point.
    leaveOnCurvePoint(engineTorque, kRpmColumn, std::min(int(curve.rows.size()) + 1, int(in.engineTorque.size())))
        .apply(engineTorque);
    run.commit();
    // A failure of the net curve is raised only after its rows are committed and the engine query
    // is placed.
    raiseFailure(curve.failure);

    const InterseptionResult found = CalcInterseptions(curve.rows, in.loadCurves);
    // The search leaves each walked curve on its last point, the one of the highest speed; tab 8
    // reads K and i there.
    for (int c = 0; c < kConverterCurveCount; ++c)
        if (found.curveWalked[std::size_t(c)]) {
            DataSet& loads = w.query(converterCurves()[c].query);
            leaveOnLastCurvePoint(loads, kRpmColumn).apply(loads);
        }
    if (found.netTorqueWalked)
        LeaveAt::last().apply(w.query(net.dataSet));
    if (found.noIntersections) {
        // With no intersections the edits are emptied before the message is shown.
        showPoints(TMasPointInterseption{});
        ShowMessage(kNoIntersectionsMessage);
    }

    points_ = found.points;
    // Dismissing the guard keeps it from emptying the edits again once the found points are shown.
    emptyPointsOnExit.dismiss();
    showPoints(points_);
    // The warning names the top curve's ratio from the config.
    if (NeedsTopCurveWarning(points_))
        ShowMessage(TopCurveWarning(w.config().converter.topCurveRatio));
    return points_;
}

const ResultFields<TMasPointInterseption>& jointPointFields()
{
    // Built once on first use; each curve adds two fields, speed and then torque, so the list
    // holds 2·kConverterCurveCount fields in curve order.
    static const ResultFields<TMasPointInterseption> fields = [] {
        ResultFields<TMasPointInterseption> out;
        for (int c = 0; c < kConverterCurveCount; ++c) {
            const std::size_t k = std::size_t(c);
            out.push_back({jointSpeedEditName(c), NumberFormat::fixed(1),
                           [k](const TMasPointInterseption& p) { return QVariant(double(p[k].X)); }});
            out.push_back({jointTorqueEditName(c), NumberFormat::fixed(1),
                           [k](const TMasPointInterseption& p) { return QVariant(p[k].Y); }});
        }
        return out;
    }();
    return fields;
}

const QStringList& jointMemoLines()
{
    // One static list is shared by the tab's memo and the report, so both print the same split
    // lines.
    static const QStringList lines{QStringLiteral("Крайняя правая точка "), QStringLiteral("совместной "),
                                   QStringLiteral("работы двигателя и "), QStringLiteral("гидротрансформатора должна "),
                                   QStringLiteral("либо "), QStringLiteral("совпадать с точкой кривой "),
                                   QStringLiteral("крутящего момента двигателя, "),
                                   QStringLiteral("соответствующая максимальной "),
                                   QStringLiteral("мощности двигателя, либо быть "), QStringLiteral("несколько правее её.")};
    return lines;
}

const QString& jointNoteText()
{
    static const QString text = QStringLiteral("Верхняя кривая это момент двигателя без отбора мощности.  Нижняя с отбором.");
    return text;
}

void installJointOperationTab(CheckingWindow& window)
{
    // The window, as parent, owns the tab, so the pointer is not kept here.
    new JointOperationTab(window);
}

}  // namespace zvk
