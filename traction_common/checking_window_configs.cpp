// The four checking windows as data. Everything that differs between them is here; the frame in
// checking_window.cpp has no branch on the window kind.
#include "traction_common/checking_window_config.h"

#include "traction_common/checking_window_pages.h"
#include "traction_common/control_names.h"
#include "traction_common/engine_tab.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tables.h"
#include "traction_common/tab_guard.h"

#include <functional>
#include <stdexcept>

namespace zvk {

namespace {

using P = CheckingPage;
using F = ResultFamily;

// Gives the decimal text of an integer. Gear keys are built with it: n(7) gives "7", which
// schemeDataSet and the wipe steps use as a series.
QString n(int k) { return QString::number(k); }

// True for BusGmp and TruckGmp only. Those two kinds get the converter data sets, the converter
// list, the converter tab, the automatic result tabs and the guarded close elsewhere in this file.
bool isGmp(CheckingKind kind) { return kind == CheckingKind::BusGmp || kind == CheckingKind::TruckGmp; }
// True for both truck kinds. inputsOf uses it to switch between truck and bus captions.
bool isTruck(CheckingKind kind) { return kind == CheckingKind::TruckGmp || kind == CheckingKind::TruckMeh; }

// ---- catalogue data sets and lists ---------------------------------------------------------

QString all(const char* table) { return QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)); }

// Each list query selects a single name column to fill a combo box. lists() and connectDataSets()
// pair each one with the same list data-set name, so the two must stay in step.
const QString kListTransmiss = QStringLiteral("SELECT Obozn_Transmiss FROM Tab_Transmiss ");
const QString kListConverter = QStringLiteral("SELECT Obosn_Converter FROM Tab_Converter ");
const QString kListDvig = QStringLiteral("SELECT Obozn_Dvig FROM Tab_Dvig ");
const QString kListShiny = QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny ");
const QString kListBus = QStringLiteral("SELECT Model_BUS FROM Tab_BUS ");
const QString kListTruckGmp = QStringLiteral("SELECT Model_Truck FROM Tab_Truck ");
const QString kListTruckMeh = QStringLiteral("SELECT Model_Truck FROM Tab_TRUCK ");
const QString kListMost = QStringLiteral("SELECT Name_Most FROM Tab_Most ");
const QString kListTrolley = QStringLiteral("SELECT Model_Trolley FROM Tab_Trolley ");
// Holds a data-set name rather than SQL. The trolleybus list data set is opened with
// `all("Tab_Trolley")` in makeTroll, while kListTrolley is the list SQL its ComponentList carries.
const QString kTrolleyListQuery = QStringLiteral("ADOQuery_combobox_Trolley");
const QString kListKondicioner = QStringLiteral("SELECT Model_compr_condicioner FROM Tab_otbor_kondicioner ");
const QString kListNasos = QStringLiteral("SELECT Model_kompr_ventil FROM Tab_Otbor_P_ventilyator ");

// Returns every name a window needs for its vehicle: combo box, list data set, list SQL, record
// data set, table, model, height, width and mass columns, and a last axle-mass column. It is empty
// only for the trolleybus.
VehicleNames vehicleOf(CheckingKind kind)
{
    // Every enumerator has a case. The two bus kinds break out of the switch so they reach the bus
    // names returned after it.
    switch (kind) {
    case CheckingKind::BusGmp:
    case CheckingKind::BusMeh:
        break;
    case CheckingKind::Troll:
        // Its own trolleybus tab fills the edits; the result tabs read the masses of its two driven
        // axles themselves, so no single one is named here.
        return {kTrolleyList, kTrolleyListQuery, kListTrolley, kTrolleyQuery,
                QStringLiteral("Tab_Trolley"), QStringLiteral("Model_Trolley"), QStringLiteral("Visota_Trolley"),
                QStringLiteral("Hirina_Trolley"), QStringLiteral("Massa_Trolley"), QString()};
    // The two truck kinds share the table and every column. Only the combo-box name and the list
    // SQL depend on the kind.
    case CheckingKind::TruckGmp:
    case CheckingKind::TruckMeh:
        return {kind == CheckingKind::TruckGmp ? QStringLiteral("ComboBox_Truck") : QStringLiteral("ComboBox_TRUCK"),
                QStringLiteral("ADOQuery_combobox_TRUCK"),
                kind == CheckingKind::TruckGmp ? kListTruckGmp : kListTruckMeh,
                QStringLiteral("ADOQuery_TRUCK"),
                QStringLiteral("Tab_TRUCK"),
                QStringLiteral("Model_Truck"),
                QStringLiteral("Visota_Truck"),
                QStringLiteral("Hirina_Truck"),
                QStringLiteral("Massa_Truck"),
                QStringLiteral("Massa_Truck_most")};
    }
    // Reached only by BusGmp and BusMeh, through the break above.
    return {kBusList, kBusListQuery, kListBus,
            kBusQuery, QStringLiteral("Tab_BUS"), QStringLiteral("Model_BUS"),
            QStringLiteral("Visota_BUS"),   QStringLiteral("Hirina_BUS"),  QStringLiteral("Massa_bus"),
            QStringLiteral("Massa_bus_most")};
}

// Builds the data-name/SQL pairs opened on connect, in a fixed order that starts with the gearbox.
// An automatic window gets 23 entries: gearbox, converter, five converter curves, four engine
// tables, tyres, vehicle list and record, axle list and record, gearbox list, converter list, tyre
// list, and two pairs for the take-offs. A manual window drops the seven converter entries and
// gets 16.
std::vector<DataSetEntry> connectDataSets(CheckingKind kind)
{
    const bool gmp = isGmp(kind);
    const VehicleNames v = vehicleOf(kind);
    std::vector<DataSetEntry> out{{kGearboxQuery, all("Tab_Transmiss")}};
    if (gmp) {
        out.push_back({kConverterQuery, all("Tab_Converter")});
        // For the curve "80" this adds ADOQuery_Converter_M_80 reading Tab_Converter_M_80. The
        // five curves match the five entries of kConverterSeries further down.
        for (const char* curve : {"100", "80", "60", "40", "20"})
            out.push_back({QStringLiteral("ADOQuery_Converter_M_%1").arg(QLatin1String(curve)),
                           QStringLiteral("SELECT * FROM Tab_Converter_M_%1").arg(QLatin1String(curve))});
    }
    // The engine record and its power, torque and fuel point tables are opened in every kind that
    // reaches here. The trolleybus builds its own list without the fuel table.
    out.push_back({kEngineQuery, all("Tab_Dvig")});
    out.push_back({kEnginePowerQuery, all("Tab_Dvig_P")});
    out.push_back({kEngineTorqueQuery, all("Tab_Dvig_M")});
    out.push_back({kEngineFuelQuery, all("Tab_Dvig_Fuel")});
    out.push_back({kTyreQuery, all("Tab_Shiny")});
    out.push_back({v.listQuery, v.listSql});
    // The record data set reads the whole vehicle table, for example "SELECT * FROM Tab_BUS" in
    // both bus windows.
    out.push_back({v.query, QStringLiteral("SELECT * FROM ") + v.table});
    out.push_back({QStringLiteral("ADOQuery_combobox_Most"), kListMost});
    out.push_back({kAxleQuery, all("Tab_Most")});
    out.push_back({QStringLiteral("ADOQuery_ComboBox_Transmiss"), kListTransmiss});
    // The converter list is added only with the converter record above. Without this guard a
    // manual window would open a list whose combo box lists() never registers.
    if (gmp)
        out.push_back({QStringLiteral("ADOQuery_ComboBox_Converter"), kListConverter});
    out.push_back({kTyreListQuery, kListShiny});
    out.push_back({kCompressorQuery, all("Tab_otbor_kondicioner")});
    out.push_back({QStringLiteral("ADOQuery_combobox_kondicioner"), kListKondicioner});
    out.push_back({kFanPumpQuery, all("Tab_Otbor_P_ventilyator")});
    out.push_back({QStringLiteral("ADOQuery_combobox_nasos_ventilyatora"), kListNasos});
    return out;
}

// The same three entries for all four fuel-engine windows. The engine-name list carries its SQL,
// and the two speed data sets carry empty SQL text.
std::vector<DataSetEntry> idleDataSets()
{
    return {
        {QStringLiteral("ADOQuery_combobox_name_dvig"), kListDvig},
        {kMaxSpeedQuery, {}},
        {kCriticalSpeedQuery, {}},
    };
}

// Each ComponentList ties a combo box to its own page, its list data set and SQL, and the page
// that reads the selection. An optional message follows. The converter entry exists only in the
// automatic windows, so a manual window gets seven entries and an automatic one eight.
std::vector<ComponentList> lists(CheckingKind kind)
{
    const VehicleNames v = vehicleOf(kind);
    // The joint operation of the automatic windows reads the engine, the converter and the take-offs;
    // the traction tab all the rest (in the manual windows everything).
    const P engineTab = isGmp(kind) ? P::JointOperation : P::Traction;
    std::vector<ComponentList> out{
        {kGearboxList, P::Gearbox, QStringLiteral("ADOQuery_ComboBox_Transmiss"), kListTransmiss, P::Traction}};
    if (isGmp(kind))
        out.push_back({kConverterList, P::Converter,
                       QStringLiteral("ADOQuery_ComboBox_Converter"), kListConverter, engineTab});
    out.push_back({kEngineList, P::Engine, QStringLiteral("ADOQuery_combobox_name_dvig"), kListDvig, engineTab});
    out.push_back({kTyreList, P::Tyre, kTyreListQuery, kListShiny, P::Traction});
    out.push_back({v.list, P::Vehicle, v.listQuery, v.listSql, P::Traction});
    // Only the axle entry carries a message in these windows. The trolleybus list in makeTroll
    // gives one to four of its five entries.
    out.push_back({kAxleList, P::Axle, QStringLiteral("ADOQuery_combobox_Most"), kListMost, P::Traction,
                   QStringLiteral("Вы не выбрали мост в закладке 5.")});
    out.push_back({kCompressorList, P::TakeOff,
                   QStringLiteral("ADOQuery_combobox_kondicioner"), kListKondicioner, engineTab});
    out.push_back({kFanPumpList, P::TakeOff,
                   QStringLiteral("ADOQuery_combobox_nasos_ventilyatora"), kListNasos, engineTab});
    return out;
}

// ---- grids and charts -------------------------------------------------------------------

GridColumnSetting width(const QString& grid, int column, int pixels, const QString& title = {})
{
    // Builds a visible column setting with a pixel width. The title defaults to empty text.
    return {grid, column, pixels, true, title};
}

// A hidden column is marked by width -1 and the visibility flag false.
GridColumnSetting hidden(const QString& grid, int column) { return {grid, column, -1, false, {}}; }

// Returns two 50-pixel columns for each engine point grid, then the tyre grid's three columns.
// With the fuel curve that is 3 grids × 2 + 3 = 9 settings; without it, 2 × 2 + 3 = 7.
std::vector<GridColumnSetting> engineAndTyreGrids(bool fuelCurve)
{
    std::vector<const char*> grids{"DBGrid_point_dvig_p", "DBGrid_point_dvig_M"};
    if (fuelCurve)
        grids.push_back("DBGrid_point_dvig_Fuel");
    std::vector<GridColumnSetting> out;
    for (const char* grid : grids)
        for (int column : {0, 1})
            out.push_back(width(QLatin1String(grid), column, 50));
    out.push_back(width(kTyreGrid, 0, 200));
    out.push_back(width(kTyreGrid, 1, 150));
    out.push_back(width(kTyreGrid, 2, 60));
    return out;
}

// Column settings applied after a connect. BusGmp gets 2 converter-grid settings plus 9, that is
// 11. TruckGmp gets none. Both manual windows get 9 and the trolleybus 7.
std::vector<GridColumnSetting> gridsAfterConnect(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp: {
        std::vector<GridColumnSetting> out{hidden(kConverterNameGrid, 0),
                                           width(kConverterNameGrid, 1, 150)};
        for (const auto& s : engineAndTyreGrids(true))
            out.push_back(s);
        return out;
    }
    // The truck window with the automatic gearbox keeps the grids' own column layout.
    case CheckingKind::TruckGmp:
        return {};
    case CheckingKind::BusMeh:
    case CheckingKind::TruckMeh:
        break;
    case CheckingKind::Troll:
        return engineAndTyreGrids(false);  // an electric motor has no fuel curve
    }
    return engineAndTyreGrids(true);
}

// ---- result data sets -------------------------------------------------------------------

std::vector<DataSetEntry> resultDataSets(CheckingKind kind)
{
    // One entry per result binding of the kind, in resultBindings' order. The SQL comes from
    // resultSelectSql of the binding's table.
    std::vector<DataSetEntry> out;
    for (const ResultBinding& b : resultBindings(kind))
        out.push_back({b.dataSet, resultSelectSql(b.table)});
    return out;
}

// Both bounds are included. gearSeries(1, 6) gives "1" … "6", and a first greater than last gives
// an empty list.
QStringList gearSeries(int first, int last)
{
    QStringList out;
    for (int k = first; k <= last; ++k)
        out << n(k);
    return out;
}

// Opened but not tested: every grade data set, every reverse one, and a few more per window.
QStringList untested(CheckingKind kind)
{
    using F = ResultFamily;
    // Scans the result scheme and keeps, once each, the data set of every Grade or GradePerSeries
    // row and of every row whose series ends in 'R'.
    QStringList out;
    for (const SchemeRow& row : resultScheme(kind)) {
        const bool grade = row.family == F::Grade || row.family == F::GradePerSeries;
        if ((grade || row.series.endsWith(QLatin1Char('R'))) && !out.contains(row.dataSet))
            out << row.dataSet;
    }
    // Both automatic windows add the forward 1_100 data sets of the engine-speed families.
    if (isGmp(kind)) {
        out << schemeDataSet(kind, F::ForceVsEngineSpeed, QStringLiteral("1_100"))
            << schemeDataSet(kind, F::SpeedVsEngineSpeed, QStringLiteral("1_100"));
    }
    // Only TruckGmp adds the six gear data sets of ForceVsEngineSpeed.
    if (kind == CheckingKind::TruckGmp)
        for (const QString& gear : gearSeries(1, 6))
            out << schemeDataSet(kind, F::ForceVsEngineSpeed, gear);
    return out;
}

// ---- wipes --------------------------------------------------------------------------------

std::vector<WipeStep> steps(const QStringList& names)
{
    // Each name becomes a step with an empty second field. wipeOnClose uses that empty field for
    // steps that run unconditionally.
    std::vector<WipeStep> out;
    for (const QString& name : names)
        out.push_back({name, {}});
    return out;
}

// The connect wipe takes connectWipeList's order as it is, with no conditions.
std::vector<WipeStep> wipeOnConnect(CheckingKind kind) { return steps(connectWipeList(kind)); }

// Each family's data sets in the order given by their series, then its gears; the order is the
// close command's own.
std::vector<WipeStep> wipeOnClose(CheckingKind kind)
{
    using F = ResultFamily;
    // The forward and reverse series keys used as heads below. Resistance, Fuel and, in the manual
    // windows, DynamicFactor use their own heads.
    const QString forward = QStringLiteral("1_100");
    const QString reverse = QStringLiteral("1_100_R");
    // NetTorque comes first with an empty series in every window that reaches this function.
    std::vector<WipeStep> out{{schemeDataSet(kind, F::NetTorque, {}), {}}};
    if (isGmp(kind)) {
        // Adds the family's heads in the order given, then gears "1" to "6". TractionForce thus
        // adds 1_100_R, 1_100, 1 … 6, which is eight steps.
        auto family = [&](F f, const QStringList& heads) {
            for (const QString& s : heads + gearSeries(1, 6))
                out.push_back({schemeDataSet(kind, f, s), {}});
        };
        family(F::TractionForce, {reverse, forward});
        family(F::ForceVsEngineSpeed, {reverse, forward});
        // This family alone lists the forward head before the reverse one.
        family(F::SpeedVsEngineSpeed, {forward, reverse});
        // Grade is followed by the single GradePerSeries data set. The automatic total is 1 + 10
        // families × 8 + 1 = 82 steps.
        family(F::Grade, {reverse, forward});
        out.push_back({schemeDataSet(kind, F::GradePerSeries, {}), {}});
        family(F::DynamicFactor, {reverse, forward});
        family(F::Resistance, {QStringLiteral("0_R"), QStringLiteral("0")});
        family(F::Acceleration, {reverse, forward});
        family(F::AccelerationTime, {reverse, forward});
        family(F::AccelerationDistance, {reverse, forward});
        family(F::Fuel, {QStringLiteral("0_R"), QStringLiteral("0")});
        return out;
    }

    // Only TruckMeh and BusMeh reach here. TruckMeh walks gears 1 to 10 and BusMeh gears 1 to 6.
    const bool truck = kind == CheckingKind::TruckMeh;
    const int gears = truck ? 10 : 6;
    // In the truck window the speed and grade data sets of gears 7 to 10 are wiped only when the
    // current gearbox has such gears.
    auto gearCondition = [truck](int k) -> QString {
        if (!truck || k < 7)
            return {};
        return k == 10 ? QStringLiteral("10") : QStringLiteral("7");
    };
    // Adds the heads unconditionally, then each gear. The gear's condition is used only when
    // `conditional` is set. GradePerSeries is appended when tailTopGrade is set.
    auto family = [&](F f, const QStringList& heads, bool conditional, bool tailTopGrade = false) {
        for (const QString& h : heads)
            out.push_back({schemeDataSet(kind, f, h), {}});
        for (int k = 1; k <= gears; ++k)
            out.push_back({schemeDataSet(kind, f, n(k)), conditional ? gearCondition(k) : QString()});
        if (tailTopGrade)
            out.push_back({schemeDataSet(kind, F::GradePerSeries, {}), {}});
    };
    family(F::TractionForce, {reverse}, false);
    family(F::SpeedVsEngineSpeed, {reverse}, true);
    // In the truck window this gives 1_100_R, 1_100, gears 1 to 10 with the conditions above, then
    // GradePerSeries, which is 13 steps.
    family(F::Grade, {reverse, forward}, true, true);
    family(F::DynamicFactor, {QStringLiteral("R")}, false);
    family(F::Resistance, {QStringLiteral("0_R")}, false);
    family(F::Acceleration, {reverse}, false);
    family(F::AccelerationTime, {reverse}, false);
    // Only the truck window has no reverse head for distance. The totals come to 66 steps for
    // BusMeh and 101 for TruckMeh, NetTorque included.
    family(F::AccelerationDistance, truck ? QStringList{} : QStringList{reverse}, false);
    family(F::Fuel, {QStringLiteral("0_R")}, false);
    return out;
}

// ---- the tabs ----------------------------------------------------------------------------------

InputTabsVariant inputsOf(CheckingKind kind)
{
    // The first switch sets the panel heights. BusMeh keeps the struct's defaults, and TruckGmp
    // leaves the second height empty.
    InputTabsVariant v;
    switch (kind) {
    case CheckingKind::BusGmp:
        v.panelHeights = {800, 460};
        break;
    case CheckingKind::TruckGmp:
        v.panelHeights = {796, std::nullopt};
        break;
    case CheckingKind::BusMeh:
        break;
    case CheckingKind::TruckMeh:
        v.panelHeights = {788, 460};
        // Only this window sets a tyre open height of its own.
        v.tyreOpenHeight = 755;  // this window's tyre panel is lower than its others
        break;
    case CheckingKind::Troll:
        v.panelHeights = {755, 460};
        break;
    }
    // Only BusGmp and TruckMeh refill their list on reload.
    v.reloadRefillsList = kind == CheckingKind::BusGmp || kind == CheckingKind::TruckMeh;
    v.vehicle = vehicleOf(kind);

    const bool truck = isTruck(kind);
    // The vehicle-list label has three spellings. TruckGmp shares the first with BusGmp rather
    // than using the truck wording of TruckMeh.
    switch (kind) {
    case CheckingKind::BusGmp:
    case CheckingKind::TruckGmp:
        v.vehicleListLabel = QStringLiteral("Выберите модель автобусаза основу:");
        break;
    case CheckingKind::BusMeh:
    case CheckingKind::Troll:
        v.vehicleListLabel = QStringLiteral("Выберите модель автобуса за основу:");
        break;
    case CheckingKind::TruckMeh:
        v.vehicleListLabel = QStringLiteral("Выберите модель грузовика за основу:");
        break;
    }
    // Both truck kinds use truck wording for entry, but only TruckGmp uses it in the edit caption
    // and only TruckMeh in the tyre label.
    v.vehicleEntryCaption = truck ? QStringLiteral("Заполнение таблицы грузовика") : QStringLiteral("Заполнение таблицы автобуса");
    v.vehicleEntryModelLabel = truck ? QStringLiteral("введите модель грузовика:") : QStringLiteral("введите модель автобуса:");
    v.vehicleEditCaption = kind == CheckingKind::TruckGmp ? QStringLiteral("Редактирование данных грузовика:")
                                                          : QStringLiteral("Редактирование данных автобуса:");
    v.tyreModelsLabel = kind == CheckingKind::TruckMeh ? QStringLiteral("на какие модели грузовиков:")
                                                       : QStringLiteral("на какие модели автобуса:");
    // BusMeh alone gets the 0,055…0,095 range. Every other kind, the trolleybus included, shows
    // 0,55…0,95.
    v.roadTrainLine = kind == CheckingKind::BusMeh ? QStringLiteral("Автопоезд:               fв=0,055...0,095")
                                                   : QStringLiteral("Автопоезд:               fв=0,55...0,95");
    v.axleRatioLead = kind == CheckingKind::TruckMeh ? QStringLiteral("c передаточным числом Um= ")
                                                     : QStringLiteral("С передаточным числом: ");
    return v;
}

GearboxTabVariant gearboxOf(CheckingKind kind)
{
    // `manual` is the negation of isGmp. In the automatic windows the defaults have no third
    // value.
    GearboxTabVariant v;
    v.manual = !isGmp(kind);
    if (isGmp(kind))
        v.defaults = {0.035, 0.045, std::nullopt};
    else if (kind == CheckingKind::BusMeh)
        v.defaults = {0.045, 0.055, 0.5};
    else
        v.defaults = {0.05, 0.06, 1.0};
    // BusMeh is the only window whose gearbox tab can delete a record.
    v.canDeleteRecord = kind == CheckingKind::BusMeh;
    if (isGmp(kind)) {
        v.listLabel = QStringLiteral("Выберите АКПП:");
        v.entryCaption = QStringLiteral("Заполнение передаточных чисел и наименования АКПП");
    } else {
        v.listLabel = QStringLiteral("Выберите КПП:");
        v.entryCaption = QStringLiteral("Заполнение передаточных чисел и наименования КПП");
    }
    return v;
}

TakeOffTabVariant takeOffOf(CheckingKind kind)
{
    // The reload button exists in every window but TruckMeh. Its list refill and the total label
    // are BusGmp's alone.
    TakeOffTabVariant v;
    v.hasReload = kind != CheckingKind::TruckMeh;
    v.reloadRefillsLists = kind == CheckingKind::BusGmp;
    v.showsTotalLabel = kind == CheckingKind::BusGmp;
    return v;
}

ConverterTabVariant converterOf(CheckingKind kind)
{
    // make() calls this only for the two automatic windows, so the else branch is BusGmp's.
    ConverterTabVariant v;
    // TruckGmp's joint-point ratios run from 0,9 down to 0,2, and its top curve is 0.9. BusGmp's
    // run from 0,8 down to 0, and its top curve is 0.8. The list uses comma decimals and
    // topCurveRatio a point, each kept as written.
    if (kind == CheckingKind::TruckGmp) {
        v.newConverterCaption = QStringLiteral("Новый конвектор");
        v.hasEditPointsButton = true;
        v.jointPointRatios = {QStringLiteral("0,9"), QStringLiteral("0,8"), QStringLiteral("0,6"), QStringLiteral("0,4"),
                              QStringLiteral("0,2")};
        v.topCurveRatio = QStringLiteral("0.9");
    } else {
        v.newConverterCaption = QStringLiteral("Ввести ещё новый конвектор");
        v.refreshRefillsList = true;
        v.jointPointRatios = {QStringLiteral("0,8"), QStringLiteral("0,6"), QStringLiteral("0,4"), QStringLiteral("0,2"),
                              QStringLiteral("0")};
        v.topCurveRatio = QStringLiteral("0.8");
    }
    return v;
}

AutomaticResultTabsVariant automaticResultsOf(CheckingKind kind)
{
    // Starts from captions the bus path keeps. TruckGmp overwrites them and returns early, so each
    // later field is set on one path or left at its default.
    AutomaticResultTabsVariant v;
    v.grade02Caption = QStringLiteral("ГТ_i=0");
    v.grade09Caption = QStringLiteral("ГТ_i=0,8");
    v.converterSeriesColour = 589825;
    // TruckGmp takes the truck grade edits and kGravityRounded for the forward direction. The bus
    // path leaves forwardGravity at its default.
    if (kind == CheckingKind::TruckGmp) {
        v.grade02Edit = kTruckGrade02Edit;
        v.grade02DegreesEdit = kTruckGrade02DegreesEdit;
        v.grade09Edit = kTruckGrade09Edit;
        v.grade02Caption = QStringLiteral("ГТ_i=0,2");
        v.grade09Caption = QStringLiteral("ГТ_i=0,9");
        v.angleLabelCaption = QStringLiteral("при       уклоне:");
        v.tractionSpeedAxis = QStringLiteral("V, (км/ч)");
        v.vmaxAfterConverterSeries = true;
        v.adhesionButtonRerunsTab = true;
        v.forwardGravity = kGravityRounded;
        v.timeWarning = {QStringLiteral("Внимание!"), QStringLiteral("Время разгона посчитано и зрасчёта того что на каждой передаче"),
                         QStringLiteral("двигатель раскручивается от минимальной до максимальной частоты из внешней его"),
                         QStringLiteral("характеристики. Производители ГМП, как правило, переключают передачи на как можно ранних"),
                         QStringLiteral("частотах. Знать это мы не можем.")};
        // The truck reuses the converter series colour for the reverse walk, while the bus sets a
        // separate colour value below.
        v.reverseWalkColour = v.converterSeriesColour;
        v.distanceLabelCaption = QStringLiteral("До скорости...км/ч разгон за ...с.");
        v.unreachedSpeedsNote = true;
        v.resistanceNote = QStringLiteral("Гипербола- это сила сопротивлений Fв+Ff. (雙曲線是阻力 Fв + Ff。");
        return v;
    }
    // The bus path sets the reverse critical speed, the forward fuel offset, the numbered fuel
    // labels and the forward grade heading. It also shows the distance label at start.
    v.grade02Edit = kBusGrade02Edit;
    v.grade02DegreesEdit = kBusGrade02DegreesEdit;
    v.grade09Edit = kBusGrade09Edit;
    v.forwardGradeHeading = true;
    v.angleLabelCaption = QStringLiteral("при        уклоне:");
    v.tractionSpeedAxis = QStringLiteral("V, (км/ч) ;");
    v.reverseCriticalSpeed = true;
    v.fuelPlusOneForward = true;
    v.numberedForwardFuelLabels = true;
    v.timeWarning = {QStringLiteral("Внимание!"), QStringLiteral("Время разгона посчитано из расчёта того что на каждой передаче"),
                     QStringLiteral("двигатель раскручивается от минимальной до максимальной частоты указанной в Вами"),
                     QStringLiteral("в соответствующем поле на закладке \"2.Данные по двигателю->\". "),
                     QStringLiteral("Производители ГМП, как правило, переключают передачи на как можно ранних"),
                     QStringLiteral("частотах. Знать это мы можем посмотрев их расчёт.")};
    v.reverseWalkColour = 8421440;
    v.distanceLabelCaption = QStringLiteral("До скорости...км/ч разгон за ...m.");
    v.distanceLabelShownAtStart = true;
    v.resistanceNote = QStringLiteral("Гипербола- это сила сопротивлений Fв+Ff. (雙曲線是阻力 Fв + Ff。)");
    v.crossingNoteEnd = QStringLiteral(" ");
    return v;
}

// The trolleybus's electric motor sits on one page with power and torque curves only, no fuel
// curve, sub-pages or gear limits; the trolleybus builds that tab itself, so there is nothing
// of this kind to describe for it.
[[noreturn]] void noEngineTabInTrolleybus()
{
    throw std::logic_error("the trolleybus window has no engine tab of the fuel-engine windows");
}

EngineTabVariant engineOf(CheckingKind kind)
{
    // The flags drive the per-kind choices below. `truck` covers both truck kinds and `manual`
    // both manual ones.
    const bool busGmp = kind == CheckingKind::BusGmp;
    const bool busMeh = kind == CheckingKind::BusMeh;
    const bool truckMeh = kind == CheckingKind::TruckMeh;
    const bool truck = kind == CheckingKind::TruckGmp || truckMeh;
    const bool manual = kind == CheckingKind::BusMeh || truckMeh;

    EngineTabVariant s;
    // Picks the engine selection page and its caption per window. TruckGmp and BusGmp share
    // TabSheet19.
    switch (kind) {
    case CheckingKind::BusGmp:
        s.selectPage = QStringLiteral("TabSheet19");
        s.selectCaption = QStringLiteral("2a.Выбор двигателя");  // Latin a in this window
        break;
    case CheckingKind::TruckGmp:
        s.selectPage = QStringLiteral("TabSheet19");
        s.selectCaption = QStringLiteral("2а.Выбор двигателя");
        break;
    case CheckingKind::BusMeh:
        s.selectPage = QStringLiteral("TabSheet8");
        s.selectCaption = QStringLiteral("2а.Выбор двигателя");
        break;
    case CheckingKind::TruckMeh:
        s.selectPage = QStringLiteral("TabSheet7");
        s.selectCaption = QStringLiteral("2а.Выбор двигателя");
        break;
    case CheckingKind::Troll:
        noEngineTabInTrolleybus();
    }
    // BusMeh alone gets the longer entry and edit captions.
    s.entryCaption = busMeh ? QStringLiteral("2б.Ввод и редактирование новых данных") : QStringLiteral("2б.Ввод новых данных");
    s.editCaption = busMeh ? QStringLiteral("2в.Редактирование точек внешней характеристики двигателя")
                           : QStringLiteral("2в.Редактирование точек внешней характеристики");

    // Each curve gives its chart, series, title, axis label, data set, column, point grid and a
    // last number. Torque shares its chart and series names across all four windows.
    s.torque = {kEngineTorqueChart,
                kEngineTorqueSeries,
                truckMeh ? QStringLiteral("Кривая моментов двигателя") : QStringLiteral("Кривая момента двигателя"),
                QStringLiteral("M, (N*m);"),
                kEngineTorqueQuery,
                kCurveTorqueColumn,
                kTorquePointGrid,
                60};
    // TruckMeh has its own power and fuel charts. The series name differs in all three spellings:
    // BusGmp Series_Dvigatel_P, BusMeh Series_dvid_P, and both trucks Series_Dvig_P.
    s.power = {truckMeh ? kManualTruckEnginePowerChart : kEnginePowerChart,
               busGmp ? QStringLiteral("Series_Dvigatel_P") : busMeh ? QStringLiteral("Series_dvid_P") : QStringLiteral("Series_Dvig_P"),
               QStringLiteral("Кривая мощности двигателя"),
               QStringLiteral("P,(kWt);"),
               kEnginePowerQuery,
               kCurvePowerColumn,
               kPowerPointGrid,
               60};
    // The fuel axis reads g/kWt*h in the manual windows and g/kWh in the automatic ones.
    s.fuel = {truckMeh ? kManualTruckEngineFuelChart : kEngineFuelChart,
              busGmp ? QStringLiteral("Series_Dvigatel_Fuel") : busMeh ? QStringLiteral("Series_dvig_Fuel") : QStringLiteral("Series_Dvig_Fuel"),
              QStringLiteral("Кривая топливная двигателя"),
              manual ? QStringLiteral("Fuel,(g/kWt*h)") : QStringLiteral("Fuel,(g/kWh);"),
              kEngineFuelQuery,
              kCurveFuelColumn,
              QStringLiteral("DBGrid_point_dvig_Fuel"),
              50};

    // TruckMeh has one integer speed-limit edit starting at 0. The other three windows have one
    // edit per gear 1 to 6, starting at 2000, 1890, then 1500 for gears 3 to 6.
    if (truckMeh) {
        s.gearLimitEdits = {kEngineSpeedLimitEdit};
        s.gearLimitAsInteger = true;
        s.gearLimitsAtStart = {0};
    } else {
        for (int gear = 1; gear <= 6; ++gear)
            s.gearLimitEdits << gearLimitEdit(gear);
        s.gearLimitsAtStart = {2000, 1890, 1500, 1500, 1500, 1500};
    }
    // BusMeh starts the Vmax speed at 0 and the others at 2000. The guards below carry a message
    // for a zero speed.
    s.vmaxSpeedAtStart = busMeh ? 0 : 2000;
    s.hasAccelerationLimit = !manual;
    s.limitedTabsText = manual ? QStringLiteral("а) t и S на закладках 12 и 13:") : QStringLiteral("а) t и S на закладках 14 и 15:");
    s.markersAtStart = !truck;
    s.smoothCurves = !truckMeh;
    s.pointEntryShownAtStart = truckMeh;
    s.hasEngineNameGrid = manual;
    // The reload buttons differ per window. TruckGmp has none, BusMeh has one beside the name
    // grid, BusGmp has one in point entry, and TruckMeh has both. BusGmp refreshes the name list,
    // and the manual windows refresh the engine record.
    switch (kind) {
    case CheckingKind::BusGmp:
        s.reloadInPointEntry = kEngineReloadButton;
        s.reloadRefreshes = QStringLiteral("ADOQuery_combobox_name_dvig");
        break;
    case CheckingKind::TruckGmp:
        break;
    case CheckingKind::BusMeh:
        s.reloadBesideNameGrid = kSpeedButton1;
        s.reloadRefreshes = kEngineQuery;
        break;
    case CheckingKind::TruckMeh:
        s.reloadBesideNameGrid = kSpeedButton1;
        s.reloadInPointEntry = kEngineReloadButton;
        s.reloadRefreshes = kEngineQuery;
        break;
    case CheckingKind::Troll:
        noEngineTabInTrolleybus();
    }
    return s;
}

// Messages shared by the guard sets. The tab numbers in them follow the page captions of the
// manual and automatic windows.
const QString kNoGearboxAutomatic = QStringLiteral("Вы не выбрали АКПП в закладке 1.");
const QString kNoConverter = QStringLiteral("Вы не выбрали гидротрансформатор в закладке 1а.");
const QString kNoEngine = QStringLiteral("Вы не выбрали двигатель в закладке 2.");
const QString kNoTyre = QStringLiteral("Вы не выбрали шины в закладке 3.");
const QString kNoGearboxManual = QStringLiteral("Вы не выбрали КПП в закладке 1.");
const QString kEngineSpeedZero = QStringLiteral("Частота для расчёта Vmax (закладка 2) не может быть =0.");

// Five series, one per converter curve opened in connectDataSets (100, 80, 60, 40, 20). They are
// passed only with the converter page's guard.
const QStringList kConverterSeries = {
    QStringLiteral("Series_converter_M_100"), QStringLiteral("Series_converter_M_80"),
    QStringLiteral("Series_converter_M_60"),  QStringLiteral("Series_converter_M_40"),
    QStringLiteral("Series_converter_M_20"),
};


// Each guard names the page being entered, the combo box of the page before it and the message
// naming that earlier tab. Its fourth field is the earlier page. The chain runs gearbox →
// converter → engine → tyre → vehicle → axle, five guards in all.
std::vector<TabGuard> automaticGuards(const QString& vehicleList, const QString& noVehicle)
{
    return {
        {CheckingPage::Converter, kGearboxList, kNoGearboxAutomatic, CheckingPage::Gearbox, kConverterSeries},
        {CheckingPage::Engine, kConverterList, kNoConverter, CheckingPage::Converter, {}},
        {CheckingPage::Tyre, kEngineList, kNoEngine, CheckingPage::Engine, {}},
        {CheckingPage::Vehicle, kTyreList, kNoTyre, CheckingPage::Tyre, {}},
        {CheckingPage::Axle, vehicleList, noVehicle, CheckingPage::Vehicle, {}},
    };
}

// Same as the automatic chain without the converter. Entering the engine page checks the gearbox
// combo box, which gives four guards.
std::vector<TabGuard> manualGuards(const QString& vehicleList, const QString& noVehicle)
{
    return {
        {CheckingPage::Engine, kGearboxList, kNoGearboxManual, CheckingPage::Gearbox, {}},
        {CheckingPage::Tyre, kEngineList, kNoEngine, CheckingPage::Engine, {}},
        {CheckingPage::Vehicle, kTyreList, kNoTyre, CheckingPage::Tyre, {}},
        {CheckingPage::Axle, vehicleList, noVehicle, CheckingPage::Vehicle, {}},
    };
}

// Builds all four sets and returns one. The second field is the zero engine-speed message, absent
// in BusGmp. Only the four fuel-engine kinds reach here from make(), and any kind other than the
// first three gets truckMeh's set.
TabGuardSet guardsOf(CheckingKind kind)
{
    // The bus window with an automatic transmission spells its vehicle message as it always has.
    const TabGuardSet busGmp{
        automaticGuards(kBusList, QStringLiteral("Вы не выбрали модель патобуса в закладке 4.")),
        {}};
    // The truck combo-box names here are spelled out and match vehicleOf's choices for the two
    // truck kinds.
    const TabGuardSet truckGmp{
        automaticGuards(QStringLiteral("ComboBox_Truck"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4.")),
        kEngineSpeedZero};
    // The manual windows add a second sentence after a carriage return.
    const TabGuardSet busMeh{
        manualGuards(kBusList, QStringLiteral("Вы не выбрали модель автобуса в закладке 4.")),
        kEngineSpeedZero + QLatin1Char('\r') + QStringLiteral("Приложение само заполнило до максимального.")};
    const TabGuardSet truckMeh{
        manualGuards(QStringLiteral("ComboBox_TRUCK"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4.")),
        kEngineSpeedZero + QLatin1Char('\r') +
            QStringLiteral("Тогда присвоена частота максимальная на внешней характеристике.")};
    if (kind == CheckingKind::BusGmp)
        return busGmp;
    if (kind == CheckingKind::TruckGmp)
        return truckGmp;
    return kind == CheckingKind::BusMeh ? busMeh : truckMeh;
}

// ---- result tabs of the manual-gearbox windows ------------------------------------------------

GearCondition countAtLeast(int n) { return {n, false, false, false}; }
// Fields are a gear-count bound, a column-text flag and two non-zero flags, the second tying the
// check to column 7. withText() leaves the count at 0.
GearCondition withText(int n = 0) { return {n, true, false, false}; }
GearCondition nonZeroUnderColumn7() { return {0, false, true, true}; }
// Differs from nonZeroUnderColumn7 only in the last flag, so the gear checks its own column.
GearCondition nonZero() { return {0, false, true, false}; }

// Reverse and gears 1 … 4 always, 5 and 6 by the gear count: the rule every tab starts from.
std::vector<GearCondition> countRule(int lastGear)
{
    // Index 0 is reverse and index g is gear g. All entries start default, and gears 5 and 6 then
    // require the gear count to reach them. lastGear must be at least 6 because indices 5 and 6
    // are written; the callers pass 6 and 10.
    std::vector<GearCondition> gears(std::size_t(lastGear + 1));
    gears[5] = countAtLeast(5);
    gears[6] = countAtLeast(6);
    return gears;
}

std::vector<MemoLayout> blanksAfter(int lastGear, int lastWithBlank)
{
    // Indices 0 to lastWithBlank get a blank after. For example, blanksAfter(6, 5) leaves only
    // gear 6 without one, and blanksAfter(6, 6) blanks after all seven.
    std::vector<MemoLayout> memo(std::size_t(lastGear + 1));
    for (int g = 0; g <= lastWithBlank; ++g)
        memo[std::size_t(g)].after = Blank::Always;
    return memo;
}

ManualResultTabsVariant busManualTabs()
{
    // The bus manual window: six gears, one limit edit per gear, and the adhesion recompute.
    ManualResultTabsVariant v;
    v.lastGear = 6;
    for (int g = 1; g <= 6; ++g)
        v.gearLimitEdits << gearLimitEdit(g);
    v.hasAdhesionRecompute = true;
    v.accelerationTitle = QStringLiteral("Ускорение");

    const std::vector<GearCondition> byCount = countRule(6);
    v.traction = {byCount, {}};
    // On the grade traction tab every gear from 2 up needs the count to reach it. The loop covers
    // 2 to 4, and countRule already set 5 and 6.
    v.tractionGrade.gears = byCount;
    for (int g = 2; g <= 4; ++g)
        v.tractionGrade.gears[std::size_t(g)] = countAtLeast(g);
    v.speedRpm = {byCount, blanksAfter(6, 5)};
    v.grade = {byCount, blanksAfter(6, 6)};
    v.dynamic = {byCount, {}};
    v.balance = {byCount, {}};
    v.acceleration = {byCount, {}};
    v.time = {byCount, {}};
    // Seven default conditions, so no distance gear is filtered by the count.
    v.distance = {std::vector<GearCondition>(7), {}};
    v.fuel = {byCount, blanksAfter(6, 5)};
    return v;
}

ManualResultTabsVariant truckManualTabs()
{
    // The truck manual window: ten gears and a single speed-limit edit, matching engineOf's
    // TruckMeh branch.
    ManualResultTabsVariant v;
    v.lastGear = 10;
    v.gearLimitEdits = {kEngineSpeedLimitEdit};
    v.gradeDecimals = 2;
    v.gradeAngleNotNegative = true;
    v.tractionOuterHeight = 788;
    v.tractionGearsLimited = false;
    v.gradeRowsLimited = false;
    v.vmaxFromFilledColumns = true;
    v.tractionClearsAdhesionFactorLine = false;
    v.accelerationTitle = QStringLiteral("Характеристика ускорения.");
    v.fuelBoundOneLessFromGear2 = true;
    v.fuelRowCheckAfterMemoHeader = true;
    v.distanceClosesAtLowerSpeedFromGear7 = true;

    // countRule(10) leaves gears 7 to 10 default until the overrides below.
    const std::vector<GearCondition> byCount = countRule(10);

    v.traction.gears = byCount;
    // Gears 7 to 10 of the traction tab need only their column text, with no count bound.
    for (int g = 7; g <= 10; ++g)
        v.traction.gears[std::size_t(g)] = withText();

    v.tractionGrade.gears = byCount;
    // Every gear from 2 to 10 is bounded by the count on the grade traction tab. Gear 8, for
    // example, needs a count of at least 8.
    for (int g = 2; g <= 10; ++g)
        v.tractionGrade.gears[std::size_t(g)] = countAtLeast(g);

    // Gears 7 to 9 only while column 7 holds a ratio, gear 10 by its own column.
    std::vector<GearCondition> underColumn7 = byCount;
    // Gears 7 to 9 use the non-zero check tied to column 7, and gear 10 checks its own column.
    // This matches the "7" and "10" wipe conditions in wipeOnClose.
    for (int g = 7; g <= 9; ++g)
        underColumn7[std::size_t(g)] = nonZeroUnderColumn7();
    underColumn7[10] = nonZero();
    // Blanks after reverse and gears 1 to 6. Gears 7 and 8 get theirs only while column 7 is
    // non-zero, gear 9 gets none after, and gear 10 gets one before when it was computed.
    std::vector<MemoLayout> speedMemo = blanksAfter(10, 6);
    speedMemo[7].after = Blank::WhenColumn7NonZero;
    speedMemo[8].after = Blank::WhenColumn7NonZero;
    speedMemo[10].before = Blank::WhenComputed;
    v.speedRpm = {underColumn7, speedMemo};
    v.grade = {underColumn7, blanksAfter(10, 10)};

    // Gear 6 also needs its column; gears 7 to 10 only their column.
    std::vector<GearCondition> byText = byCount;
    // Gear 6 needs both the count of 6 and its column text.
    byText[6] = withText(6);
    for (int g = 7; g <= 10; ++g)
        byText[std::size_t(g)] = withText();
    v.dynamic = {byText, {}};
    v.balance = {byText, {}};

    std::vector<GearCondition> acceleration = byCount;
    for (int g = 7; g <= 10; ++g)
        acceleration[std::size_t(g)] = withText();
    v.acceleration = {acceleration, {}};

    v.time = {byCount, {}};  // gears 7 to 10 always tried
    v.distance = {std::vector<GearCondition>(11), {}};

    // Every forward gear starts with a text check and reverse has no condition. Gears 5 and 6 also
    // need the count, and the memo blanks before gears 7 to 10 only when they were computed.
    std::vector<GearCondition> fuel(11, withText());
    fuel[0] = {};
    fuel[5] = withText(5);
    fuel[6] = withText(6);
    std::vector<MemoLayout> fuelMemo = blanksAfter(10, 5);
    for (int g = 7; g <= 10; ++g)
        fuelMemo[std::size_t(g)].before = Blank::WhenComputed;
    v.fuel = {fuel, fuelMemo};
    return v;
}

// ---- the trolleybus window -------------------------------------------------------------------

CheckingWindowConfig makeTroll()
{
    // The trolleybus window has no gearbox, converter or engine tab variant, and make() returns
    // this before any shared setup.
    CheckingWindowConfig c;
    c.kind = CheckingKind::Troll;
    c.objectName = QStringLiteral("Form_Troll");
    c.caption = QStringLiteral("Окно расчёта Троллейбуса");
    c.clientSize = {1102, 723};
    // Only the upper part of every tab is in view until an entry panel grows the window.
    c.shownOuterHeight = 460;
    // Entering any of these four pages brings the window back to shownOuterHeight.
    c.pagesRestoringShownHeight = {P::Engine, P::Tyre, P::Vehicle, P::Axle};
    // Each calculation entry gives its page, tab, caption and result families, then the pages it
    // depends on. Distance depends on both Dynamic and Time.
    c.pages = {
        {P::Start, QStringLiteral("TabSheet18"), QStringLiteral("Начало->")},
        {P::Engine, QStringLiteral("TabSheet2"), QStringLiteral("1.Данные по двигателю->")},
        {P::Tyre, QStringLiteral("TabSheet3"), QStringLiteral("2.Данные по шинам->")},
        {P::Vehicle, QStringLiteral("TabSheet4"), QStringLiteral("3.Данные троллейбуса->")},
        {P::Axle, QStringLiteral("TabSheet5"), QStringLiteral("4.Данные моста")},
        {P::TakeOff, QStringLiteral("TabSheet1"), QStringLiteral("5.Отборы мощностей->")},
        calculation({P::Traction, QStringLiteral("TabSheet9"), QStringLiteral("6а.Тяговая характеристика->"),
                     {F::NetTorque, F::TractionForce, F::Grade}}, {}),
        // It draws the net torque tab 6а stored.
        calculation({P::TractionByTorque, QStringLiteral("TabSheet6"), QStringLiteral("6.bТяговая характеристика по моменту->")},
                    {P::Traction}),
        calculation({P::Dynamic, QStringLiteral("TabSheet10"), QStringLiteral("7.Динамическая характеристика->"), {F::DynamicFactor}},
                    {P::Traction}),
        calculation({P::Balance, QStringLiteral("TabSheet11"), QStringLiteral("8.Тяговый балланс->"), {F::Resistance}},
                    {P::Traction}),
        calculation({P::Acceleration, QStringLiteral("TabSheet12"), QStringLiteral("9. Ускорения->"), {F::Acceleration}},
                    {P::Dynamic}),
        calculation({P::Time, QStringLiteral("TabSheet14"), QStringLiteral("10.Время разгона->"), {F::AccelerationTime}},
                    {P::Dynamic}),
        calculation({P::Distance, QStringLiteral("TabSheet15"), QStringLiteral("11.Путь разгона->"), {F::AccelerationDistance}},
                    {P::Dynamic, P::Time}),
        {P::Report, QStringLiteral("TabSheet17"), QStringLiteral("12.Отчёт.")},
    };
    // Three fixed lines, in one language only, as startLinesBilingual states.
    c.startLines = {
        QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до 12-й . "),
        QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
        QStringLiteral("Приятной Вам работы. "),
    };
    c.startLinesBilingual = false;

    // The take-off list data set reads every column of its table, unlike the single-column lists.
    const QString kListTakeOff = QStringLiteral("SELECT * FROM Tab_otbor_trolley ");
    // Ten data sets, without gearbox, fuel curve, compressor or fan pump. The trolleybus list and
    // record both read the whole table.
    c.connectDataSets = {
        {kEngineQuery, all("Tab_Dvig")},
        {kEnginePowerQuery, all("Tab_Dvig_P")},
        {kEngineTorqueQuery, all("Tab_Dvig_M")},
        {kTyreQuery, all("Tab_Shiny")},
        {kTrolleyListQuery, all("Tab_Trolley")},
        {kTrolleyQuery, all("Tab_Trolley")},
        {QStringLiteral("ADOQuery_combobox_Most"), all("Tab_Most")},
        {kAxleQuery, all("Tab_Most")},
        {kTyreListQuery, all("Tab_Shiny")},
        {kTakeOffQuery, all("Tab_otbor_trolley")},
    };
    // Unlike idleDataSets(), both entries here carry full SQL.
    c.idleDataSets = {
        {QStringLiteral("ADOQuery_combobox_name_dvig"), all("Tab_Dvig")},
        {QStringLiteral("Query_combobox_otbor_trolley"), all("Tab_otbor_trolley")},
    };
    // Results and untested data sets come from the same scheme helpers the other windows use.
    c.resultDataSets = resultDataSets(CheckingKind::Troll);
    c.untestedDataSets = untested(CheckingKind::Troll);
    // Tab 6а reads every component; the one whose record went is named with its tab.
    c.lists = {
        {kEngineList, P::Engine, QStringLiteral("ADOQuery_combobox_name_dvig"), kListDvig, P::Traction,
         kNoTrolleybusMotorText},
        {kTyreList, P::Tyre, kTyreListQuery, kListShiny, P::Traction, QStringLiteral("Вы не выбрали шины на закладке 2.")},
        {kTrolleyList, P::Vehicle, kTrolleyListQuery, kListTrolley, P::Traction,
         QStringLiteral("Вы не выбрали модель троллейбуса на закладке 3.")},
        {kAxleList, P::Axle, QStringLiteral("ADOQuery_combobox_Most"), kListMost, P::Traction,
         QStringLiteral("Вы не выбрали мост на закладке 4.")},
        {kTakeOffList, P::TakeOff, QStringLiteral("Query_combobox_otbor_trolley"), kListTakeOff, P::Traction},
    };
    // The vehicle combo box is the trolleybus list, the same name vehicleOf(Troll) returns as its
    // list.
    c.vehicleCombo = kTrolleyList;
    // Only the tyre and trolleybus records hide their id.
    c.idHiddenDataSets = {kTyreQuery, kTrolleyQuery};
    c.gridsAfterConnect = gridsAfterConnect(CheckingKind::Troll);
    c.engineSeries = {kEnginePowerSeries, kEngineTorqueSeries};
    c.wipeOnConnect = wipeOnConnect(CheckingKind::Troll);
    // The distance table keeps its rows on close; its tab empties it before writing.
    QStringList closed;
    // Every result data set is wiped on close except the distance one of gear 1, which is compared
    // by name through schemeDataSet.
    for (const ResultBinding& b : resultBindings(CheckingKind::Troll))
        if (b.dataSet != schemeDataSet(CheckingKind::Troll, ResultFamily::AccelerationDistance, n(1)))
            closed << b.dataSet;
    // steps() gives each name an empty condition, so all of them run.
    c.wipeOnClose = steps(closed);
    // A data set that a failed connect left closed holds nothing to wipe.
    c.closeSkipsClosedDataSets = true;

    // With hasGearbox false the trolleybus gets no gearbox variant.
    c.hasGearbox = false;
    c.inputs = inputsOf(CheckingKind::Troll);
    return c;
}

// ---- the bus and truck windows ----------------------------------------------------------------

CheckingWindowConfig make(CheckingKind kind)
{
    // The trolleybus is built separately, so everything below handles only the four fuel-engine
    // kinds.
    if (kind == CheckingKind::Troll)
        return makeTroll();
    // The first branch chain sets name, caption, size and pages. Only BusGmp sets a colour and a
    // connect caption of its own.
    CheckingWindowConfig c;
    c.kind = kind;
    const bool gmp = isGmp(kind);
    if (kind == CheckingKind::BusGmp) {
        c.objectName = QStringLiteral("Form_Bus_GMP");
        c.caption = QStringLiteral("Окно расчёта Автобуса с гидромеханической трансмиссией");
        c.clientSize = {1102, 753};
        c.colour = QColor(0xB9, 0xD1, 0xEA);  // the active caption's gradient colour of the system
        c.menu.connect = QStringLiteral("Соединить(資料庫)");
        c.pages = gmpPages(true);
    } else if (kind == CheckingKind::TruckGmp) {
        c.objectName = QStringLiteral("Form_Truck_GMP");
        c.caption = QStringLiteral("Окно расчёта Грузовика с гидромеханической трансмиссией");
        c.clientSize = {1102, 748};
        c.pages = gmpPages(false);
    } else if (kind == CheckingKind::BusMeh) {
        c.objectName = QStringLiteral("Form_Bus_MEH");
        c.caption = QStringLiteral("Окно расчёта Автобуса с механической трансмиссией");
        c.clientSize = {1102, 736};
        c.pages = mehPages(true);
    } else {
        c.objectName = QStringLiteral("Form_Truck_MEH");
        c.caption = QStringLiteral("Окно расчёта Грузовика с механической трансмиссией");
        c.clientSize = {1102, 740};
        c.pages = mehPages(false);
    }
    c.menu.database = QStringLiteral("База данных(數據庫)");
    // If the connect caption is still the struct's default, which holds for every window but
    // BusGmp, it gets the shared caption.
    if (c.menu.connect == DatabaseMenuCaptions().connect)
        c.menu.connect = QStringLiteral("Соединить(連接)");
    c.menu.saves = QStringLiteral("Cохранения(節省)");
    c.menu.backup = QStringLiteral("Сохранить копию БД(保存數據庫的副本)");
    // Automatic windows pass 16 and manual ones 14, with TruckMeh flagged.
    c.startLines = startLines(gmp ? 16 : 14, kind == CheckingKind::TruckMeh);

    // Each field comes from its helper above, called with the same kind.
    c.connectDataSets = connectDataSets(kind);
    c.idleDataSets = idleDataSets();
    c.resultDataSets = resultDataSets(kind);
    c.untestedDataSets = untested(kind);
    c.lists = lists(kind);
    const VehicleNames v = vehicleOf(kind);
    c.vehicleCombo = v.list;

    // Gearbox, tyre, vehicle and the two take-off records hide their id in every fuel-engine
    // window.
    c.idHiddenDataSets = {kGearboxQuery, kTyreQuery, v.query,
                          kCompressorQuery, kFanPumpQuery};
    c.gridsOnSuccess = {width(kGearboxGrid, 0, 120, QStringLiteral("Обозначение"))};
    c.gridsAfterConnect = gridsAfterConnect(kind);

    c.wipeOnConnect = wipeOnConnect(kind);
    c.wipeOnClose = wipeOnClose(kind);

    // TruckMeh alone has no session flag. The automatic windows close guarded, and the manual ones
    // skip data sets left closed.
    c.hasDbSessionFlag = kind != CheckingKind::TruckMeh;
    c.guardedClose = gmp;
    c.closeSkipsClosedDataSets = !gmp;
    // Only the automatic windows clear the gearbox and converter combo boxes on show.
    if (gmp)
        c.combosClearedOnShow = {kGearboxList, kConverterList};

    c.hasConverter = gmp;
    c.inputs = inputsOf(kind);
    c.gearbox = gearboxOf(kind);
    if (kind == CheckingKind::BusMeh)
        c.manualTabs = busManualTabs();
    else if (kind == CheckingKind::TruckMeh)
        c.manualTabs = truckManualTabs();
    c.engine = engineOf(kind);
    // Built from the engine tab just set, in the order power, torque, fuel, so the engine series
    // and the curve charts name the same series.
    c.engineSeries = {c.engine.power.series, c.engine.torque.series, c.engine.fuel.series};
    c.takeOff = takeOffOf(kind);
    c.guards = guardsOf(kind);
    // Only these two kinds get converter and automatic-result variants. The manual ones got
    // manualTabs above.
    if (gmp) {
        c.converter = converterOf(kind);
        c.automaticResults = automaticResultsOf(kind);
    }
    return c;
}

}  // namespace

const CheckingWindowConfig& checkingWindowConfig(CheckingKind kind)
{
    // Indexed by the kind's value: the order below is the enumeration's.
    static_assert(int(CheckingKind::BusGmp) == 0 && int(CheckingKind::TruckGmp) == 1 && int(CheckingKind::BusMeh) == 2
                  && int(CheckingKind::TruckMeh) == 3 && int(CheckingKind::Troll) == 4);
    // The array is a function-local static, built once on the first call by running make for all
    // five kinds. Callers get references that live until program exit.
    static const CheckingWindowConfig configs[] = {
        make(CheckingKind::BusGmp), make(CheckingKind::TruckGmp), make(CheckingKind::BusMeh),
        make(CheckingKind::TruckMeh), make(CheckingKind::Troll),
    };
    static_assert(std::size(configs) == 5);
    // kind must be one of the five enumerators, since its value indexes the array directly.
    return configs[static_cast<int>(kind)];
}

}  // namespace zvk
