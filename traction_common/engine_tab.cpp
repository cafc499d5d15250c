/*
 * Builds and runs a checking window's engine tab, which has inner pages for choosing an engine,
 * entering a new engine with its curve points, and editing the points of its power, torque and
 * fuel curves. Choosing an engine goes through the component-tab machinery: the curve series are
 * cleared, then loadCurrentEngine opens the three curve queries for the engine's ID, shows its
 * highest power-curve speed and copies that speed into the limit edits. A per-window
 * EngineTabState records whether the user really picked an engine, and enterEngineCurvePoint
 * refuses a point until that flag is set. installEngineTab runs once per window, and every later
 * handler finds its controls again by name.
 */
#include "traction_common/engine_tab.h"

#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "formulas/number_format.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_tab_host.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/tab_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zvk {

namespace {

// These curve tables are spliced into the SQL text by engineCurveSql and engineMaxRpmSql, and
// listed as IDD owners by engineCurveOwners.
const QString kPowerTable = QStringLiteral("Tab_Dvig_P");
const QString kTorqueTable = QStringLiteral("Tab_Dvig_M");
const QString kFuelTable = QStringLiteral("Tab_Dvig_Fuel");
// This is the bottom-axis title shared by all three curve charts.
const QString kSpeedAxis = QStringLiteral("n, (min-1)");
const QString kInnerPages = QStringLiteral("PageControl_dvig");

// What the tab remembers between handlers.
class EngineTabState : public QObject {
public:
    // The object name set here is the one stateOf looks for, so the two strings must stay equal or
    // a second state object would be created.
    explicit EngineTabState(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("EngineTabState")); }
    // Some engine was chosen or entered since the window was made; until then the current record
    // of the engine query is merely the first row, which the user never picked.
    bool engineChosen = false;
};

// The state is created lazily as a direct child of the window, so it lives and dies with the
// window. installEngineTab calls this early so that every later handler finds the same object.
EngineTabState& stateOf(CheckingWindow& window)
{
    auto* state = window.findChild<EngineTabState*>(QStringLiteral("EngineTabState"), Qt::FindDirectChildrenOnly);
    if (!state)
        state = new EngineTabState(&window);
    return *state;
}

void openCurve(DataSet& curve, const QString& table, int engineId)
{
    // Only the engine ID is bound as a parameter; the table name comes from the constants above.
    curve.setSql(engineCurveSql(table));
    curve.bindValue(QStringLiteral(":id"), engineId);
    curve.Open();
    // The first point is the one of the lowest speed, where the calculations begin the curve (the
    // fuel tab reads the current fuel point), whatever the order the points were entered in.
    leaveOnCurvePoint(curve, kRpmColumn, 1).apply(curve);
}

// All three curves are always opened for the same engine ID, in the order power, torque, fuel.
void openCurves(CheckingWindow& window, int engineId)
{
    openCurve(window.query(kEnginePowerQuery), kPowerTable, engineId);
    openCurve(window.query(kEngineTorqueQuery), kTorqueTable, engineId);
    openCurve(window.query(kEngineFuelQuery), kFuelTable, engineId);
}

// The order is torque, power, fuel. Callers that only clear series or toggle markers do not depend
// on it.
QList<EngineCurveView> curveViews(const EngineTabVariant& variant) { return {variant.torque, variant.power, variant.fuel}; }

// A chart without the named series throws std::logic_error. This is a build error of the window,
// not something the user can cause.
ChartSeries* seriesOf(CheckingWindow& window, const EngineCurveView& view)
{
    Chart* chart = requireControl<Chart>(&window, view.chart);
    ChartSeries* series = chart->series(view.series);
    if (!series)
        throw std::logic_error("missing series " + view.series.toStdString());
    return series;
}

// The name entry's afterChecks disables this button after each entry. Re-enabling it each time the
// choosing page is shown allows one name per visit.
void enableNameEntry(CheckingWindow& window)
{
    requireControl<QPushButton>(&window, kNameEntryButton)->setEnabled(true);
}

// ---- controls ---------------------------------------------------------------------------------

void buildCurveChart(QWidget* parent, CheckingWindow& window, const EngineTabVariant& variant, const EngineCurveView& view,
                     const QRect& geometry)
{
    Chart* chart = addChart(parent, view.chart, view.title, kSpeedAxis, view.valueAxisTitle, geometry);
    if (geometry.width() < 500)  // four-digit speeds side by side do not fit a narrow chart
        chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    ChartSeries* series = chart->addLineSeries(view.series);
    series->setSmooth(variant.smoothCurves);
    series->setPointerVisible(variant.markersAtStart);
    series->setMarksVisible(variant.markersAtStart);
    // The series takes x from kRpmColumn and y from the view's value column of its query, so it
    // follows that query whenever the query is reopened.
    series->setDataSource(&window.query(view.query), kRpmColumn, view.valueColumn);
}

void buildSelectPage(QWidget* page, CheckingWindow& window, const EngineTabVariant& variant)
{
    using VT = TspSkinNumericEdit::ValueType;

    QGroupBox* left = addGroup(page, kEngineSelectGroup, QString(), QRect(4, 4, 330, 640));
    addLabel(left, QStringLiteral("Выберите двигатель:"), QRect(8, 12, 240, 17));
    placeComponentList(window, kEngineList, left, QRect(8, 32, 310, 21));

    addLabel(left, QStringLiteral("Max частота вращения"), QRect(8, 66, 240, 17));
    addLabel(left, QStringLiteral("этого двигателя = "), QRect(8, 86, 310, 17), kEngineMaxRpmLabel);

    int y = 116;
    // A variant with one limit edit gets a two-line caption with the edit set into the gap of the
    // second label. Several edits get one row per gear, numbered from 1. gearLimitsAtStart is
    // indexed alongside gearLimitEdits, so it needs at least as many entries.
    if (variant.gearLimitEdits.size() == 1) {
        addLabel(left, QStringLiteral("Ограничьте эту частоту при"), QRect(8, y, 310, 17));
        y += 22;
        QLabel* rpm = addLabel(left, QStringLiteral("разгоне =                      об/мин"), QRect(8, y + 2, 310, 17));
        TspSkinNumericEdit* limit = addNumericEdit(left, variant.gearLimitEdits.front(), VT::Integer, 0,
                                                   QRect(76, y, 64, 21), QStringLiteral("Ограничьте эту частоту при разгоне"));
        limit->setValue(variant.gearLimitsAtStart.front());
        placeInLabelGap(limit, rpm);
        // The one-edit layout advances by 30 px. The per-gear layout advances 26 px per row plus 4
        // px at the end, so three gears take 82 px.
        y += 30;
    } else {
        addLabel(left, QStringLiteral("Ограничьте эту частоту при разгоне ( об/мин):"), QRect(8, y, 310, 17));
        y += 22;
        for (int i = 0; i < variant.gearLimitEdits.size(); ++i) {
            addLabel(left, QStringLiteral("- на %1-й передаче:").arg(i + 1), QRect(16, y + 2, 150, 17));
            // The row's own label says only which gear; the heading above says what is limited.
            TspSkinNumericEdit* limit =
                addNumericEdit(left, variant.gearLimitEdits[i], VT::Integer, 0, QRect(170, y, 80, 21),
                               QStringLiteral("Ограничьте эту частоту при разгоне на %1-й передаче").arg(i + 1));
            limit->setValue(variant.gearLimitsAtStart[i]);
            y += 26;
        }
        y += 4;
    }
    addLabel(left, QStringLiteral("Частота для расчёта Vmax:"), QRect(8, y + 2, 160, 17));
    addNumericEdit(left, kMaxSpeedForVmaxEdit, VT::Integer, 0, QRect(170, y, 80, 21),
                   QStringLiteral("Частота для расчёта Vmax"))->setValue(variant.vmaxSpeedAtStart);
    y += 34;

    QGroupBox* limits = addGroup(left, QStringLiteral("GroupBox_ogranichenie"), QStringLiteral("Ограничение расчёта:"),
                                 QRect(8, y, 314, variant.hasAccelerationLimit ? 104 : 76));
    addLabel(limits, variant.limitedTabsText, QRect(8, 22, 298, 17));
    addLabel(limits, QStringLiteral("Скорости:"), QRect(16, 48, 80, 17));
    // The speed limit starts at 62 km/h, and the acceleration limit below starts at 0.
    addNumericEdit(limits, kSpeedLimitEdit, VT::Float, 2, QRect(100, 46, 80, 21),
                   qualifiedCaption(limits->title(), QStringLiteral("Скорости (км/ч)")))->setValue(62);
    addLabel(limits, QStringLiteral("км/ч"), QRect(186, 48, 60, 17));
    if (variant.hasAccelerationLimit) {
        addLabel(limits, QStringLiteral("Ускорения:"), QRect(16, 76, 80, 17));
        addNumericEdit(limits, kAccelerationLimitEdit, VT::Float, 2, QRect(100, 74, 80, 21),
                       qualifiedCaption(limits->title(), QStringLiteral("Ускорения (м/с2)")))->setValue(0);
        addLabel(limits, QStringLiteral("м/с2"), QRect(186, 76, 60, 17));
    }
    // Here y moves below the group by its actual height, which depends on hasAccelerationLimit, so
    // the check box never overlaps it.
    y += limits->height() + 12;

    auto* markers = new QCheckBox(QStringLiteral("- вкл/откл точки графиков"), left);
    markers->setObjectName(kMarkersCheckBox);
    markers->setGeometry(8, y, 310, 21);
    markers->setChecked(false);

    // The torque chart sits top left and the power chart top right, each 370 px wide. The fuel
    // chart spans both below them; only charts narrower than 500 px get vertical axis labels.
    buildCurveChart(page, window, variant, variant.torque, QRect(340, 4, 370, 320));
    buildCurveChart(page, window, variant, variant.power, QRect(714, 4, 370, 320));
    buildCurveChart(page, window, variant, variant.fuel, QRect(340, 328, 744, 316));
}

void buildEntryPage(QWidget* page, CheckingWindow& window, const EngineTabVariant& variant)
{
    QGroupBox* entry = addGroup(page, QStringLiteral("GroupBox_vvod_name_dvig"),
                                QStringLiteral("Заполнение наименования двигателя и точек характеристики(ВХД)"),
                                QRect(4, 4, 520, 400));
    addLabel(entry, QStringLiteral("введите обозначение двигателя:"), QRect(8, 24, 300, 17));
    addTextEdit(entry, kEngineNameEdit, QRect(8, 44, 320, 21));
    addButton(entry, kNameEntryButton, QStringLiteral("Ввести"), QRect(340, 42, 100, 25));

    QGroupBox* points =
        addGroup(entry, kPointEntryGroup, QStringLiteral("Ввод точек мощности:"), QRect(8, 80, 504, 300));
    int y = 26;
    // There is one labelled edit per entry of kCurvePointEdits, 32 px apart, each starting at "0".
    // The entry button sits under the last row.
    for (const CurvePointEdit& e : kCurvePointEdits) {
        const QString caption = QString::fromUtf8(e.caption);
        addLabel(points, caption, QRect(8, y + 2, 170, 17));
        addNumericEdit(points, QString::fromLatin1(e.name), e.type, e.decimals, QRect(180, y, 100, 21),
                       qualifiedCaption(points->title(), caption))
            ->setText(QStringLiteral("0"));
        y += 32;
    }
    addButton(points, kPointEntryButton, QStringLiteral("Ввести"), QRect(180, y + 6, 100, 25));
    // The reload button is added only where the variant names one. The same name is turned into a
    // reload action in engineComponentTab.
    if (!variant.reloadInPointEntry.isEmpty())
        addReloadButton(points, variant.reloadInPointEntry, 300, y + 7);
    // Whatever its starting visibility, the group is shown by the name entry's afterAll once a new
    // engine name has been entered.
    points->setVisible(variant.pointEntryShownAtStart);

    // The name grid exists only in variants with hasEngineNameGrid. installEngineTab attaches
    // watchEngineNameGrid under the same condition, because the watcher needs the grid.
    if (variant.hasEngineNameGrid) {
        QGroupBox* edit = addGroup(page, QStringLiteral("GroupBox_Edit_data_engin"),
                                   QStringLiteral("Редактирование данных"), QRect(532, 4, 552, 640));
        addLabel(edit, QStringLiteral("Выберите двигатель для редактирования:"), QRect(8, 24, 300, 17));
        addReloadButton(edit, variant.reloadBesideNameGrid, 312, 21);
        addDataGrid(edit, kEngineNameGrid, window.query(kEngineQuery), QRect(8, 50, 536, 582));
    }
}

void buildEditPage(QWidget* page, CheckingWindow& window, const EngineTabVariant& variant)
{
    QGroupBox* box = addGroup(page, kPointEditGroup, QStringLiteral("Редактирование точек Р, M, Fuel:"),
                              QRect(4, 4, 1080, 640));
    int x = 8;
    // Power, torque, fuel from left to right.
    for (const EngineCurveView& view : {variant.power, variant.torque, variant.fuel}) {
        DataSet& points = window.query(view.query);
        addDataGrid(box, view.grid, points, QRect(x, 24, 270, 600), {kIdColumn, kOwnerIdColumn});
        // The navigator name replaces the grid's DBGrid_ prefix with DBNavigator_. For example,
        // "DBGrid_point_dvig_p" becomes "DBNavigator_point_dvig_p".
        addVerticalNavigator(box, QStringLiteral("DBNavigator_") + view.grid.mid(QStringLiteral("DBGrid_").size()),
                             points, QRect(x + 274, 24, 28, 260));
        // Each column is 356 px wide: a 270 px grid, a 4 px gap, a 28 px navigator, and the space
        // before the next grid.
        x += 356;
    }
}

// The user picking a row of the engine-name grid makes that engine the current one.
void watchEngineNameGrid(CheckingWindow& window)
{
    auto* grid = requireControl<DataGrid>(&window, kEngineNameGrid);
    EngineTabState* state = &stateOf(window);
    // A press on a row always counts as a choice.
    QObject::connect(grid, &QAbstractItemView::pressed, state, [state] { state->engineChosen = true; });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, state, [state, grid] {
        // A row change counts only while the grid has focus, so rows moved by the program, such as
        // a locate from the list, do not mark an engine as chosen.
        if (grid->hasFocus())
            state->engineChosen = true;
    });
}

}  // namespace

QString engineMaxRpmCaption(const QString& maxRpmText)
{
    // With "2600" the caption reads "этого двигателя = 2600 об/мин". With empty text, as for an
    // engine without power points, the number is simply missing.
    return QStringLiteral("этого двигателя = ") + maxRpmText + QStringLiteral(" об/мин");
}

QString engineCurveSql(const QString& curveTable)
{
    // For example, engineCurveSql("Tab_Dvig_P") gives "SELECT * FROM Tab_Dvig_P WHERE IDD = :id",
    // with :id bound later by the caller.
    return QStringLiteral("SELECT * FROM %1 WHERE IDD = :id").arg(curveTable);
}

QList<QPair<QString, QString>> engineCurveOwners()
{
    // Each curve table is paired with its owner column. The name entry receives this list as its
    // ownedRows.
    return {{kPowerTable, kOwnerIdColumn}, {kTorqueTable, kOwnerIdColumn}, {kFuelTable, kOwnerIdColumn}};
}

// The highest speed comes from the power table only. Torque or fuel points at a higher speed do
// not raise it.
QString engineMaxRpmSql() { return QStringLiteral("SELECT MAX(n) FROM %1 WHERE IDD = :id").arg(kPowerTable); }

EngineCurvePoint parseEngineCurvePoint(const QString& n, const QString& power, const QString& torque, const QString& fuel)
{
    EngineCurvePoint p;
    // The speed is converted as an integer and the three values as floats, matching the Integer
    // and Float edits of the entry page.
    p.n = StrToInt(n);
    p.power = TypedStrToFloat(power);
    p.torque = TypedStrToFloat(torque);
    p.fuel = TypedStrToFloat(fuel);
    return p;
}

void loadCurrentEngine(CheckingWindow& window)
{
    const EngineTabVariant& variant = window.config().engine;
    // The ID is taken from whatever record of the engine query is current. Callers position it
    // first, by a locate in the list or a row of the grid.
    const int engineId = window.query(kEngineQuery).asInteger(kIdColumn);
    openCurves(window, engineId);

    DataSet& maxRpm = window.query(kMaxSpeedQuery);
    maxRpm.setSql(engineMaxRpmSql());
    maxRpm.bindValue(QStringLiteral(":id"), engineId);
    // The query is rebuilt and reopened for each engine, so its single row belongs to the engine
    // loaded now.
    maxRpm.Open();

    // An engine without power points has no highest speed: the text is empty, the value 0.
    requireControl<QLabel>(&window, kEngineMaxRpmLabel)->setText(engineMaxRpmCaption(maxRpm.asStringAt(0)));
    for (const QString& edit : variant.gearLimitEdits) {
        auto* limit = requireControl<TspSkinNumericEdit>(&window, edit);
        // If gearLimitAsInteger is set, the limits receive the integer form of the highest speed;
        // otherwise they receive the float form.
        limit->setValue(variant.gearLimitAsInteger ? double(maxRpm.asIntegerAt(0)) : maxRpm.asFloatAt(0));
    }
    // The Vmax speed always gets the float form, whatever the limit edits get.
    requireControl<TspSkinNumericEdit>(&window, kMaxSpeedForVmaxEdit)->setValue(maxRpm.asFloatAt(0));

    // Columns 0 and 1 of each curve grid get the view's width again, because reopening the query
    // builds new columns.
    for (const EngineCurveView& view : {variant.power, variant.torque, variant.fuel})
        for (int column : {0, 1})
            setGridColumnWidth(&window, {view.grid, column, view.gridColumnWidth});
}

void enterEngineCurvePoint(CheckingWindow& window)
{
    auto text = [&window](const CurvePointEdit& edit) {
        return requireControl<QLineEdit>(&window, QString::fromLatin1(edit.name))->text();
    };
    // The order of kCurvePointEdits is taken as speed, power, torque, fuel, so that array must
    // keep this order.
    const EngineCurvePoint point = parseEngineCurvePoint(text(kCurvePointEdits[0]), text(kCurvePointEdits[1]),
                                                         text(kCurvePointEdits[2]), text(kCurvePointEdits[3]));

    // A point must belong to an engine the user picked; the first row merely being current, an
    // empty engine table or an engine record still being typed in the grid is no such engine.
    DataSet& engine = window.query(kEngineQuery);
    // Besides the user's choice, the engine query must be open, hold rows, not be in insert or
    // edit, and have an ID on its current record.
    const bool hasEngine = stateOf(window).engineChosen && engine.Active() && engine.RecordCount() > 0 &&
                           engine.state() == DataSet::State::Browse && !engine.isNull(kIdColumn);
    if (!hasEngine)
        RejectInput(kNoEngineForPointText);
    const int engineId = engine.asInteger(kIdColumn);
    // The row is remembered so that it can be looked up again under the write lock below.
    const qint64 engineRow = engine.rowId();

    bool stored = false;
    {
        // The engine is looked for under the write lock: another copy or window cannot delete it
        // before its points are in.
        WriteBatch batch(window.connection(), WriteBatch::Lock::Immediate);
        // If the engine's row is gone from the file, no curve row is inserted. The batch still
        // commits, with nothing written.
        stored = engine.fileHoldsRow(engineRow);
        const struct {
            const QString& query;
            QString column;
            double value;
        } rows[] = {{kEnginePowerQuery, kCurvePowerColumn, point.power},
                    {kEngineTorqueQuery, kCurveTorqueColumn, point.torque},
                    {kEngineFuelQuery, kCurveFuelColumn, point.fuel}};
        for (const auto& row : rows) {
            if (!stored)
                continue;
            DataSet& curve = window.query(row.query);
            // One row is posted into each of the three curve queries, all carrying the same speed
            // and the engine's ID in IDD, so the curves stay aligned point for point.
            curve.Insert();
            curve.setField(kRpmColumn, point.n);
            curve.setField(row.column, row.value);
            curve.setField(kOwnerIdColumn, engineId);
            curve.Post();
        }
        batch.commit();
    }
    if (!stored) {
        // A gone engine clears the flag, so the next point is refused until another engine is
        // chosen.
        stateOf(window).engineChosen = false;  // also where the grid, not the list, picked it
        refuseGoneOwner(componentTabHost(window), kEngineQuery, engineRow, engine.asString(kEngineNameColumn));
    }
    // The new point may be the engine's highest speed: the label and the limits follow it now,
    // so a later check never claims to fill a limit from a speed it did not read.
    loadCurrentEngine(window);
    // The message is shown on both paths.
    ShowMessage(QStringLiteral("Занесено."));
}

void showEngineCurveMarkers(CheckingWindow& window, bool visible)
{
    const EngineTabVariant& variant = window.config().engine;
    for (const EngineCurveView& view : curveViews(variant)) {
        // A missing series throws here before any series is changed, so a broken window changes
        // nothing.
        ChartSeries* series = seriesOf(window, view);
        series->setPointerVisible(visible);
        series->setMarksVisible(visible);
    }
}

ComponentTab engineComponentTab(CheckingWindow& window)
{
    const EngineTabVariant& variant = window.config().engine;
    CheckingWindow* w = &window;
    ComponentTab tab;

    ComponentSelection select;
    select.list = kEngineList;
    select.componentQuery = kEngineQuery;
    select.keyColumn = kEngineNameColumn;
    // The series are cleared before the list locates the new engine, so points of the previous
    // engine never appear beside the new engine's data.
    select.beforeLocate = [w](ComponentTabHost&) {
        for (const EngineCurveView& view : curveViews(w->config().engine))
            seriesOf(*w, view)->Clear();
    };
    select.afterCopy = [w](ComponentTabHost&) {
        // Typed text that is no item keeps whatever engine was current; only a picked item is a choice.
        if (QComboBox* list = w->componentCombo(kEngineList); list && list->currentIndex() >= 0)
            stateOf(*w).engineChosen = true;
        loadCurrentEngine(*w);
    };
    // The engine's curves go with it: the grids and charts hold no points, and no point is entered
    // until another engine is chosen or entered.
    select.whenGone = [w](ComponentTabHost&) {
        for (const EngineCurveView& view : curveViews(w->config().engine)) {
            seriesOf(*w, view)->Clear();
            w->query(view.query).Close();
        }
        // Cleared together with the closed queries, so the point entry refuses until an engine is
        // chosen again.
        stateOf(*w).engineChosen = false;
    };
    tab.selections.push_back(select);

    ComponentEntry entry;
    entry.button = kNameEntryButton;
    entry.componentQuery = kEngineQuery;
    // An empty name is rejected with this message before anything is written.
    entry.checks = {{kEngineNameEdit, InputCheck::Kind::EmptyText, QStringLiteral("Введите обозначение двигателя.")}};
    entry.columns = {{kEngineNameColumn, kEngineNameEdit, ColumnSource::Kind::Text}};
    // The new engine's ID is the owner key that the IDD columns of the three curve tables refer
    // to.
    entry.ownerKeyColumn = kIdColumn;
    entry.ownedRows = engineCurveOwners();
    entry.successMessage = QStringLiteral("Занесено.");
    // One name per visit of the choosing page.
    entry.afterChecks = [w](ComponentTabHost&) { requireControl<QPushButton>(w, kNameEntryButton)->setEnabled(false); };
    // An entered engine becomes the chosen one, so points can follow at once.
    entry.afterPost = [w](ComponentTabHost&) { stateOf(*w).engineChosen = true; };
    entry.refillLists = {kEngineList};  // the list shows the new engine, which the tabs now use
    // After a name is entered, the point group is shown even where the variant starts it hidden.
    entry.afterAll = [w](ComponentTabHost&) { requireControl<QWidget>(w, kPointEntryGroup)->setVisible(true); };
    tab.entries.push_back(entry);

    // Up to two reload buttons are turned into reload actions; a name the variant leaves empty is
    // skipped. Each action refreshes the variant's data sets and refills the engine list.
    for (const QString& button : {variant.reloadInPointEntry, variant.reloadBesideNameGrid})
        if (!button.isEmpty())
            tab.reloads.push_back({button, {variant.reloadRefreshes}, {kEngineList}});
    return tab;
}

void installEngineTab(CheckingWindow& window)
{
    const EngineTabVariant& variant = window.config().engine;
    QWidget* enginePage = window.page(CheckingPage::Engine);
    // Without an engine page the window is built wrongly, so this throws instead of skipping the
    // tab.
    if (!enginePage)
        throw std::logic_error("the window has no engine page");
    stateOf(window);

    auto* pages = new QTabWidget(enginePage);
    pages->setObjectName(kInnerPages);
    // The layout makes the inner tab widget fill the whole engine page with no margin.
    auto* layout = new QVBoxLayout(enginePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    auto* selectPage = new QWidget;
    selectPage->setObjectName(variant.selectPage);
    pages->addTab(selectPage, variant.selectCaption);
    auto* entryPage = new QWidget;
    entryPage->setObjectName(QStringLiteral("TabSheet_vvod_dvig"));
    pages->addTab(entryPage, variant.entryCaption);
    auto* editPage = new QWidget;
    editPage->setObjectName(QStringLiteral("TabSheet_edit_point_dvig"));
    pages->addTab(editPage, variant.editCaption);
    // The choosing page starts current, which is also what the page-show handler below checks.
    pages->setCurrentWidget(selectPage);

    // The pages are built before any lookup below, because requireControl finds the check box,
    // buttons and grid only once they exist.
    buildSelectPage(selectPage, window, variant);
    buildEntryPage(entryPage, window, variant);
    buildEditPage(editPage, window, variant);
    markNoInput(entryPage);
    markNoInput(editPage);
    markNoInput(requireControl<QCheckBox>(&window, kMarkersCheckBox));
    // The grid watcher is attached only where the grid was built.
    if (variant.hasEngineNameGrid)
        watchEngineNameGrid(window);

    // The component tab is installed after the controls exist, because its selections, entries and
    // reloads refer to them by name.
    installComponentTab(componentTabHost(window), engineComponentTab(window), &window);

    CheckingWindow* w = &window;
    // The point entry button reads the edits at click time, so the values entered last are used.
    connectButton(&window, kPointEntryButton, &window, [w] { enterEngineCurvePoint(*w); });
    QObject::connect(requireControl<QCheckBox>(&window, kMarkersCheckBox), &QCheckBox::clicked, &window,
                     [w](bool checked) { runHandler([w, checked] { showEngineCurveMarkers(*w, checked); }); });

    // The choosing page's OnShow: when it becomes the active page of the tab, and when the tab is
    // shown with it active.
    QObject::connect(pages, &QTabWidget::currentChanged, &window, [w, pages, selectPage](int index) {
        // Switching back to the choosing page re-enables the name entry that a previous entry
        // disabled.
        if (pages->widget(index) == selectPage)
            runHandler([w] { enableNameEntry(*w); });
    });
    window.onPageShow(CheckingPage::Engine, [w, pages, selectPage] {
        // This covers showing the engine tab while the choosing page is already current, when no
        // currentChanged signal fires.
        if (pages->currentWidget() == selectPage)
            enableNameEntry(*w);
    });
}

}  // namespace zvk
