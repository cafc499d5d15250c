// The four checking windows as data. Everything that differs between them is here; the frame in
// checking_window.cpp has no branch on the window kind.
#include "traction_common/checking_window_config.h"

#include "traction_common/result_tables.h"

#include <functional>

namespace zvk {

namespace {

using P = CheckingPage;

QString n(int k) { return QString::number(k); }

// ---- pages --------------------------------------------------------------------------------

std::vector<PageEntry> gmpPages(bool bus)
{
    auto name = [bus](const char* busName, const char* truckName) {
        return QString::fromUtf8(bus ? busName : truckName);
    };
    return {
        {P::Start, QStringLiteral("Nachalo"), QStringLiteral("Начало->")},
        {P::Gearbox, name("ДанныеГМП", "TabSheet1"), QStringLiteral("1.Данные по ГМП->")},
        {P::Converter, name("ДанныеГТ", "TabSheet13"), QStringLiteral("1a. Гидротрансформатор (ГТ)->")},
        {P::Engine, name("ДанныеДвиг", "TabSheet2"), QStringLiteral("2.Данные по двигателю->")},
        {P::Tyre, name("ДанныеШины", "TabSheet3"), QStringLiteral("3.Данные по шинам->")},
        {P::Vehicle, name("ДанныеАвтоб", "TabSheet4"),
         bus ? QStringLiteral("4.Данные автобуса->") : QStringLiteral("4.Данные грузовика->")},
        {P::Axle, name("ДанныеМоста", "TabSheet5"), QStringLiteral("5.Данные моста")},
        {P::TakeOff, name("ДанныеОтбор", "TabSheet6"), QStringLiteral("6.Отборы мощностей->")},
        {P::JointOperation, name("ХаракСовмРаб", "TabSheet7"),
         QStringLiteral("7.Характеристика совместной работы ДВС+ГТ->")},
        {P::TurbineOutput, QStringLiteral("TabSheet8"), QStringLiteral("8.Характеристика выхода системы двигатель+ГТ->")},
        {P::Traction, QStringLiteral("TabSheet9"),
         bus ? QStringLiteral("9а.Тяговая характеристика по V->") : QStringLiteral("9а.Тяговая характеристика->")},
        {P::SpeedVsRpm, QStringLiteral("TabSheet22"),
         bus ? QStringLiteral("9б.Тяговая характеристика по n->") : QStringLiteral("9б.Зависимость V от  n->")},
        {P::Grade, name("TabSheet1", "TabSheet18"), QStringLiteral("9в.Тяговая характеристика по уклону")},
        {P::Dynamic, QStringLiteral("TabSheet10"), QStringLiteral("10.Динамическая характеристика->")},
        {P::Balance, QStringLiteral("TabSheet11"), QStringLiteral("11.Тяговый балланс->")},
        {P::Acceleration, QStringLiteral("TabSheet12"), QStringLiteral("12. Ускорения->")},
        {P::Time, QStringLiteral("TabSheet14"), QStringLiteral("13.Время разгона->")},
        {P::Distance, QStringLiteral("TabSheet15"), QStringLiteral("14.Путь разгона->")},
        {P::Fuel, QStringLiteral("TabSheet16"), QStringLiteral("15.Путевой расход топлива->")},
        {P::Report, QStringLiteral("TabSheet17"), QStringLiteral("16.Отчёт.")},
    };
}

std::vector<PageEntry> mehPages(bool bus)
{
    return {
        {P::Start, QStringLiteral("Nachalo"), QStringLiteral("Начало->")},
        {P::Gearbox, QStringLiteral("TabSheet1"), QStringLiteral("1.Данные по КПП->")},
        {P::Engine, QStringLiteral("TabSheet2"), QStringLiteral("2.Данные по двигателю->")},
        {P::Tyre, QStringLiteral("TabSheet3"), QStringLiteral("3.Данные по шинам->")},
        {P::Vehicle, QStringLiteral("TabSheet4"),
         bus ? QStringLiteral("4.Данные автобуса->") : QStringLiteral("4.Данные грузовика->")},
        {P::Axle, QStringLiteral("TabSheet5"), QStringLiteral("5.Данные моста")},
        {P::TakeOff, QStringLiteral("TabSheet6"), QStringLiteral("6.Отборы мощностей->")},
        {P::Traction, QStringLiteral("TabSheet9"),
         bus ? QStringLiteral("7а.Тяговая характеристика по V->") : QStringLiteral("7а.Тяговая характеристика->")},
        {P::SpeedVsRpm, QStringLiteral("TabSheet19"), QStringLiteral("7б.Зависимость V от  n->")},
        {P::Grade, QStringLiteral("TabSheet18"), QStringLiteral("7в.Тяговая характеристика по уклону")},
        {P::Dynamic, QStringLiteral("TabSheet10"), QStringLiteral("8.Динамическая характеристика->")},
        {P::Balance, QStringLiteral("TabSheet11"), QStringLiteral("9.Тяговый балланс->")},
        {P::Acceleration, QStringLiteral("TabSheet12"), QStringLiteral("10. Ускорения->")},
        {P::Time, QStringLiteral("TabSheet14"), QStringLiteral("11.Время разгона->")},
        {P::Distance, QStringLiteral("TabSheet15"), QStringLiteral("12.Путь разгона->")},
        {P::Fuel, QStringLiteral("TabSheet16"), QStringLiteral("13.Путевой расход топлива->")},
        {P::Report, QStringLiteral("TabSheet17"), QStringLiteral("14.Отчёт.")},
    };
}

QStringList startLines(int lastTab, bool truckMeh)
{
    QStringList lines{
        QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до %1-й . ").arg(lastTab),
        QStringLiteral("只需瀏覽每個選項卡，選擇所需內容，直到第%1個。").arg(lastTab),
        QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
        QStringLiteral("您可以返回，編輯所選內容，然後再次瀏覽選項卡。"),
        QStringLiteral("Приятной Вам работы. "),
        QStringLiteral("祝您工作愉快。"),
        QStringLiteral("ВНИМАНИЕ!"),
        QStringLiteral("注意！"),
        QStringLiteral("Ввод характеристик двигателя необходимо начинать с"),
        QStringLiteral("發動機特性的輸入必須從"),
        QStringLiteral("частоты вращения обеспечивающей устойчивую скорость."),
        QStringLiteral("確保穩定運轉的轉速開始。"),
        QStringLiteral("Например для дизельных двигателей это 1000 об/мин."),
        QStringLiteral("例如，柴油發動機為1000轉/分。"),
        QStringLiteral("Отрицательные значения для заднего хода."),
        QStringLiteral("倒車為負值。"),
    };
    if (truckMeh)
        lines << QStringLiteral("Пока расчёт до 10 передачи КПП.") << QStringLiteral("目前計算到變速箱第10檔。");
    return lines;
}

// ---- catalogue data sets and lists ---------------------------------------------------------

QString all(const char* table) { return QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)); }

const QString kListTransmiss = QStringLiteral("SELECT Obozn_Transmiss FROM Tab_Transmiss ");
const QString kListConverter = QStringLiteral("SELECT Obosn_Converter FROM Tab_Converter ");
const QString kListDvig = QStringLiteral("SELECT Obozn_Dvig FROM Tab_Dvig ");
const QString kListShiny = QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny ");
const QString kListBus = QStringLiteral("SELECT Model_BUS FROM Tab_BUS ");
const QString kListTruckGmp = QStringLiteral("SELECT Model_Truck FROM Tab_Truck ");
const QString kListTruckMeh = QStringLiteral("SELECT Model_Truck FROM Tab_TRUCK ");
const QString kListMost = QStringLiteral("SELECT Name_Most FROM Tab_Most ");
const QString kListKondicioner = QStringLiteral("SELECT Model_compr_condicioner FROM Tab_otbor_kondicioner ");
const QString kListNasos = QStringLiteral("SELECT Model_kompr_ventil FROM Tab_Otbor_P_ventilyator ");

struct Vehicle {
    QString combo;
    QString listQuery;
    QString listSql;
    QString query;
    QString table;
};

Vehicle vehicleOf(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp:
    case CheckingKind::BusMeh:
        return {QStringLiteral("ComboBox_BUS"), QStringLiteral("ADOQuery_combobox_BUS"), kListBus,
                QStringLiteral("ADOQuery_BUS"), QStringLiteral("Tab_BUS")};
    case CheckingKind::TruckGmp:
        return {QStringLiteral("ComboBox_Truck"), QStringLiteral("ADOQuery_combobox_TRUCK"), kListTruckGmp,
                QStringLiteral("ADOQuery_TRUCK"), QStringLiteral("Tab_TRUCK")};
    case CheckingKind::TruckMeh:
        break;
    }
    return {QStringLiteral("ComboBox_TRUCK"), QStringLiteral("ADOQuery_combobox_TRUCK"), kListTruckMeh,
            QStringLiteral("ADOQuery_TRUCK"), QStringLiteral("Tab_TRUCK")};
}

std::vector<DataSetEntry> connectDataSets(CheckingKind kind)
{
    const bool gmp = hasConverter(kind);
    const Vehicle v = vehicleOf(kind);
    std::vector<DataSetEntry> out{{QStringLiteral("ADOQuery_Transmiss"), all("Tab_Transmiss")}};
    if (gmp) {
        out.push_back({QStringLiteral("ADOQuery_Converter"), all("Tab_Converter")});
        for (const char* curve : {"100", "80", "60", "40", "20"})
            out.push_back({QStringLiteral("ADOQuery_Converter_M_%1").arg(QLatin1String(curve)),
                           QStringLiteral("SELECT * FROM Tab_Converter_M_%1").arg(QLatin1String(curve))});
    }
    out.push_back({QStringLiteral("ADOQuery_name_dvig"), all("Tab_Dvig")});
    out.push_back({QStringLiteral("ADOQuery_dvig_P"), all("Tab_Dvig_P")});
    out.push_back({QStringLiteral("ADOQuery_dvig_M"), all("Tab_Dvig_M")});
    out.push_back({QStringLiteral("ADOQuery_dvig_Fuel"), all("Tab_Dvig_Fuel")});
    out.push_back({QStringLiteral("ADOQuery_Shiny"), all("Tab_Shiny")});
    out.push_back({v.listQuery, v.listSql});
    out.push_back({v.query, QStringLiteral("SELECT * FROM ") + v.table});
    out.push_back({QStringLiteral("ADOQuery_combobox_Most"), kListMost});
    out.push_back({QStringLiteral("ADOQuery_Most"), all("Tab_Most")});
    out.push_back({QStringLiteral("ADOQuery_ComboBox_Transmiss"), kListTransmiss});
    if (gmp)
        out.push_back({QStringLiteral("ADOQuery_ComboBox_Converter"), kListConverter});
    out.push_back({QStringLiteral("ADOQuery_combobox_shiny"), kListShiny});
    out.push_back({QStringLiteral("ADOQuery_otbor_kondicioner"), all("Tab_otbor_kondicioner")});
    out.push_back({QStringLiteral("ADOQuery_combobox_kondicioner"), kListKondicioner});
    out.push_back({QStringLiteral("ADOQuery_nasos_ventilyatora"), all("Tab_Otbor_P_ventilyator")});
    out.push_back({QStringLiteral("ADOQuery_combobox_nasos_ventilyatora"), kListNasos});
    return out;
}

std::vector<DataSetEntry> idleDataSets()
{
    return {
        {QStringLiteral("ADOQuery_combobox_name_dvig"), kListDvig},
        {QStringLiteral("Query_MAX_n"), {}},
        {QStringLiteral("Query_V_krit"), {}},
    };
}

std::vector<ComponentList> lists(CheckingKind kind)
{
    const Vehicle v = vehicleOf(kind);
    std::vector<ComponentList> out{
        {QStringLiteral("ComboBox_name_transmiss"), P::Gearbox, QStringLiteral("ADOQuery_ComboBox_Transmiss"), kListTransmiss}};
    if (hasConverter(kind))
        out.push_back({QStringLiteral("ComboBox_name_converter"), P::Converter,
                       QStringLiteral("ADOQuery_ComboBox_Converter"), kListConverter});
    out.push_back({QStringLiteral("ComboBox_name_dvigatel"), P::Engine, QStringLiteral("ADOQuery_combobox_name_dvig"), kListDvig});
    out.push_back({QStringLiteral("ComboBox_Shiny"), P::Tyre, QStringLiteral("ADOQuery_combobox_shiny"), kListShiny});
    out.push_back({v.combo, P::Vehicle, v.listQuery, v.listSql});
    out.push_back({QStringLiteral("ComboBox_Most"), P::Axle, QStringLiteral("ADOQuery_combobox_Most"), kListMost});
    out.push_back({QStringLiteral("ComboBox_kompr_condicionera"), P::TakeOff,
                   QStringLiteral("ADOQuery_combobox_kondicioner"), kListKondicioner});
    out.push_back({QStringLiteral("ComboBox_nasos_ventilyatora"), P::TakeOff,
                   QStringLiteral("ADOQuery_combobox_nasos_ventilyatora"), kListNasos});
    return out;
}

// ---- grids and charts -------------------------------------------------------------------

GridColumnSetting width(const QString& grid, int column, int pixels, const QString& title = {})
{
    return {grid, column, pixels, true, title};
}

GridColumnSetting hidden(const QString& grid, int column) { return {grid, column, -1, false, {}}; }

std::vector<GridColumnSetting> engineAndTyreGrids()
{
    std::vector<GridColumnSetting> out;
    for (const char* grid : {"DBGrid_point_dvig_p", "DBGrid_point_dvig_M", "DBGrid_point_dvig_Fuel"})
        for (int column : {0, 1})
            out.push_back(width(QLatin1String(grid), column, 50));
    out.push_back(width(QStringLiteral("DBGrid_Shiny"), 0, 200));
    out.push_back(width(QStringLiteral("DBGrid_Shiny"), 1, 150));
    out.push_back(width(QStringLiteral("DBGrid_Shiny"), 2, 60));
    return out;
}

std::vector<GridColumnSetting> gridsAfterConnect(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp: {
        std::vector<GridColumnSetting> out{hidden(QStringLiteral("DBGrid_name_convector"), 0),
                                           width(QStringLiteral("DBGrid_name_convector"), 1, 150)};
        for (const auto& s : engineAndTyreGrids())
            out.push_back(s);
        return out;
    }
    case CheckingKind::TruckGmp:
        return {};
    case CheckingKind::BusMeh:
    case CheckingKind::TruckMeh:
        break;
    }
    return engineAndTyreGrids();
}

QStringList engineSeries(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp:
        return {QStringLiteral("Series_Dvigatel_P"), QStringLiteral("Series_dvig_M"), QStringLiteral("Series_Dvigatel_Fuel")};
    case CheckingKind::BusMeh:
        return {QStringLiteral("Series_dvid_P"), QStringLiteral("Series_dvig_M"), QStringLiteral("Series_dvig_Fuel")};
    case CheckingKind::TruckGmp:
    case CheckingKind::TruckMeh:
        break;
    }
    return {QStringLiteral("Series_Dvig_P"), QStringLiteral("Series_dvig_M"), QStringLiteral("Series_Dvig_Fuel")};
}

// ---- result data sets -------------------------------------------------------------------

QString ds(const QString& suffix) { return QStringLiteral("Query_Temp_") + suffix; }
const QString kNetTorque = QStringLiteral("ADOQuery_Temp_M_Otbor");

ResultWindow resultWindow(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp:
        return ResultWindow::BusGmp;
    case CheckingKind::TruckGmp:
        return ResultWindow::TruckGmp;
    case CheckingKind::BusMeh:
        return ResultWindow::BusMeh;
    case CheckingKind::TruckMeh:
        break;
    }
    return ResultWindow::TruckMeh;
}

std::vector<DataSetEntry> resultDataSets(CheckingKind kind)
{
    std::vector<DataSetEntry> out;
    for (const ResultBinding& b : resultBindings(resultWindow(kind)))
        out.push_back({b.dataSet, resultSelectSql(b.table)});
    return out;
}

// Opened but not tested: every grade data set, every reverse one, and a few more per window.
QStringList untested(CheckingKind kind, const std::vector<DataSetEntry>& results)
{
    QStringList out;
    for (const auto& r : results)
        if (r.name.startsWith(ds(QStringLiteral("Uk_ot_V"))) || r.name.endsWith(QLatin1String("_R")))
            out << r.name;
    if (hasConverter(kind))
        out << ds(QStringLiteral("F_ot_nt1_100")) << ds(QStringLiteral("V1_ot_nt1_100"));
    if (kind == CheckingKind::TruckGmp)
        for (int k = 1; k <= 6; ++k)
            out << ds(QStringLiteral("F_ot_nt") + n(k));
    return out;
}

// ---- wipes --------------------------------------------------------------------------------

std::vector<WipeStep> steps(const QStringList& names)
{
    std::vector<WipeStep> out;
    for (const QString& name : names)
        out.push_back({name, {}});
    return out;
}

std::vector<WipeStep> wipeOnConnect(CheckingKind kind) { return steps(connectWipeList(resultWindow(kind))); }

std::vector<WipeStep> wipeOnClose(CheckingKind kind)
{
    if (hasConverter(kind)) {
        QStringList names{kNetTorque};
        auto family = [&names](const QStringList& heads, const QString& gear) {
            for (const QString& h : heads)
                names << ds(h);
            for (int k = 1; k <= 6; ++k)
                names << ds(QString(gear).replace(QLatin1Char('#'), n(k)));
        };
        family({"F_ot_V1_100_R", "F_ot_V1_100"}, QStringLiteral("F_ot_V#"));
        family({"F_ot_nt1_100_R", "F_ot_nt1_100"}, QStringLiteral("F_ot_nt#"));
        family({"V1_ot_nt1_100", "V1_ot_nt1_100_R"}, QStringLiteral("V#_ot_nt#"));
        family({"Uk_ot_V1_100_R", "Uk_ot_V1_100"}, QStringLiteral("Uk_ot_V#"));
        names << ds(QStringLiteral("Uk_ot_V"));
        family({"D_ot_V1_100_R", "D_ot_V1_100"}, QStringLiteral("D_ot_V#"));
        family({"F_soprotiv_100_R", "F_soprotiv_0"}, QStringLiteral("F_soprotiv_#"));
        family({"a_ot_V1_100_R", "a_ot_V1_100"}, QStringLiteral("a_ot_V#"));
        family({"t_ot_V1_100_R", "t_ot_V1_100"}, QStringLiteral("t_ot_V#"));
        family({"s_ot_V1_100_R", "s_ot_V1_100"}, QStringLiteral("s_ot_V#"));
        family({"G_ot_V0_R", "G_ot_V0"}, QStringLiteral("G_ot_V#"));
        return steps(names);
    }

    const bool truck = kind == CheckingKind::TruckMeh;
    const int gears = truck ? 10 : 6;
    std::vector<WipeStep> out{{kNetTorque, {}}};
    // In the truck window the speed and grade data sets of gears 7 to 10 are wiped only when the
    // current gearbox has such gears.
    auto gearCondition = [truck](int k) -> QString {
        if (!truck || k < 7)
            return {};
        return k == 10 ? QStringLiteral("10") : QStringLiteral("7");
    };
    auto family = [&](const QStringList& heads, const QString& gear, bool conditional, bool tailUkOtV = false) {
        for (const QString& h : heads)
            out.push_back({ds(h), {}});
        for (int k = 1; k <= gears; ++k)
            out.push_back({ds(QString(gear).replace(QLatin1Char('#'), n(k))), conditional ? gearCondition(k) : QString()});
        if (tailUkOtV)
            out.push_back({ds(QStringLiteral("Uk_ot_V")), {}});
    };
    family({"F_ot_V_R"}, QStringLiteral("F_ot_V#"), false);
    family({"V_ot_nt_R"}, QStringLiteral("V#_ot_nt#"), true);
    family({"Uk_ot_V1_100_R", "Uk_ot_V1_100"}, QStringLiteral("Uk_ot_V#"), true, true);
    family({"D_ot_V_R"}, QStringLiteral("D_ot_V#"), false);
    family({"F_soprotiv_R"}, QStringLiteral("F_soprotiv_#"), false);
    family({"a_ot_V_R"}, QStringLiteral("a_ot_V#"), false);
    family({"t_ot_V_R"}, QStringLiteral("t_ot_V#"), false);
    family(truck ? QStringList{} : QStringList{"s_ot_V_R"}, QStringLiteral("s_ot_V#"), false);
    family({"G_ot_V_R"}, QStringLiteral("G_ot_V#"), false);
    return out;
}

// ---- the four windows ---------------------------------------------------------------------

CheckingWindowConfig make(CheckingKind kind)
{
    CheckingWindowConfig c;
    c.kind = kind;
    const bool gmp = hasConverter(kind);
    switch (kind) {
    case CheckingKind::BusGmp:
        c.objectName = QStringLiteral("Form_Bus_GMP");
        c.caption = QStringLiteral("Окно расчёта Автобуса с гидромеханической трансмиссией");
        c.clientSize = {1102, 753};
        c.colour = QColor(0xB9, 0xD1, 0xEA);  // the active caption's gradient colour of the system
        c.menu.connect = QStringLiteral("Соединить(資料庫)");
        c.pages = gmpPages(true);
        break;
    case CheckingKind::TruckGmp:
        c.objectName = QStringLiteral("Form_Truck_GMP");
        c.caption = QStringLiteral("Окно расчёта Грузовика с гидромеханической трансмиссией");
        c.clientSize = {1102, 748};
        c.pages = gmpPages(false);
        break;
    case CheckingKind::BusMeh:
        c.objectName = QStringLiteral("Form_Bus_MEH");
        c.caption = QStringLiteral("Окно расчёта Автобуса с механической трансмиссией");
        c.clientSize = {1102, 736};
        c.pages = mehPages(true);
        break;
    case CheckingKind::TruckMeh:
        c.objectName = QStringLiteral("Form_Truck_MEH");
        c.caption = QStringLiteral("Окно расчёта Грузовика с механической трансмиссией");
        c.clientSize = {1102, 740};
        c.pages = mehPages(false);
        break;
    }
    c.menu.database = QStringLiteral("База данных(數據庫)");
    if (c.menu.connect == DatabaseMenuCaptions().connect)
        c.menu.connect = QStringLiteral("Соединить(連接)");
    c.menu.saves = QStringLiteral("Cохранения(節省)");
    c.menu.backup = QStringLiteral("Сохранить копию БД(保存數據庫的副本)");
    c.startLines = startLines(gmp ? 16 : 14, kind == CheckingKind::TruckMeh);

    c.connectDataSets = connectDataSets(kind);
    c.idleDataSets = idleDataSets();
    c.resultDataSets = resultDataSets(kind);
    c.untestedDataSets = untested(kind, c.resultDataSets);
    c.lists = lists(kind);
    const Vehicle v = vehicleOf(kind);
    c.vehicleCombo = v.combo;

    c.idHiddenDataSets = {QStringLiteral("ADOQuery_Transmiss"), QStringLiteral("ADOQuery_Shiny"), v.query,
                          QStringLiteral("ADOQuery_otbor_kondicioner"), QStringLiteral("ADOQuery_nasos_ventilyatora")};
    c.gridsOnSuccess = {width(QStringLiteral("DBGrid_I_Transmiss"), 0, 120, QStringLiteral("Обозначение"))};
    c.gridsAfterConnect = gridsAfterConnect(kind);
    c.engineSeries = engineSeries(kind);

    c.wipeOnConnect = wipeOnConnect(kind);
    c.wipeOnClose = wipeOnClose(kind);

    c.hasDbSessionFlag = kind != CheckingKind::TruckMeh;
    c.guardedClose = gmp;
    c.closeSkipsClosedDataSets = !gmp;
    if (gmp)
        c.combosClearedOnShow = {QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("ComboBox_name_converter")};
    return c;
}

}  // namespace

const CheckingWindowConfig& checkingWindowConfig(CheckingKind kind)
{
    static const CheckingWindowConfig configs[] = {
        make(CheckingKind::BusGmp),
        make(CheckingKind::TruckGmp),
        make(CheckingKind::BusMeh),
        make(CheckingKind::TruckMeh),
    };
    return configs[static_cast<int>(kind)];
}

}  // namespace zvk
