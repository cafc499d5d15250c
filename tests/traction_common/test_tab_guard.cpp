// The guards of the input tabs: a tab shown while the tab before it has nothing chosen says so
// and sends the user back; the tyre tab's engine-speed check.
#include "checking_window_fixture.h"

#include "platform/chart/chart.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/tab_guard.h"

#include <QTabWidget>

using namespace zvk;
using namespace zvk::test;

namespace {

// One guard check: in the window of kind, showing tab shownPage while the list emptyList has
// nothing chosen must show exactly message and leave the window on backPage.
struct GuardCase {
    CheckingKind kind;
    int shownPage;
    QString emptyList;
    QString message;
    int backPage;
};

// The automatic windows (Gmp) have the converter tab 1a, so each of their guards sits one tab
// later than the same guard in the manual windows (Meh). Every guard checks the list of the tab
// just before it and sends the user back there: BusGmp page 3 needs the converter and returns to
// 2, while BusMeh page 3 needs the engine and returns to 2.
std::vector<GuardCase> guardCases()
{
    const QString noGearboxAuto = QStringLiteral("Вы не выбрали АКПП в закладке 1.");
    const QString noConverter = QStringLiteral("Вы не выбрали гидротрансформатор в закладке 1а.");
    const QString noEngine = QStringLiteral("Вы не выбрали двигатель в закладке 2.");
    const QString noTyre = QStringLiteral("Вы не выбрали шины в закладке 3.");
    const QString noGearboxManual = QStringLiteral("Вы не выбрали КПП в закладке 1.");
    const QString gearbox = QStringLiteral("ComboBox_name_transmiss");
    const QString converter = QStringLiteral("ComboBox_name_converter");
    const QString engine = QStringLiteral("ComboBox_name_dvigatel");
    const QString tyre = QStringLiteral("ComboBox_Shiny");
    using K = CheckingKind;
    std::vector<GuardCase> out;
    for (K kind : {K::BusGmp, K::TruckGmp}) {
        out.push_back({kind, 2, gearbox, noGearboxAuto, 1});
        out.push_back({kind, 3, converter, noConverter, 2});
        out.push_back({kind, 4, engine, noEngine, 3});
        out.push_back({kind, 5, tyre, noTyre, 4});
    }
    // The model list of tab 4 and its message are given per window, so each of these cases names
    // its own list and text.
    out.push_back({K::BusGmp, 6, QStringLiteral("ComboBox_BUS"), QStringLiteral("Вы не выбрали модель патобуса в закладке 4."), 5});
    out.push_back({K::TruckGmp, 6, QStringLiteral("ComboBox_Truck"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4."), 5});
    for (K kind : {K::BusMeh, K::TruckMeh}) {
        out.push_back({kind, 2, gearbox, noGearboxManual, 1});
        out.push_back({kind, 3, engine, noEngine, 2});
        out.push_back({kind, 4, tyre, noTyre, 3});
    }
    out.push_back({K::BusMeh, 5, QStringLiteral("ComboBox_BUS"), QStringLiteral("Вы не выбрали модель автобуса в закладке 4."), 4});
    out.push_back({K::TruckMeh, 5, QStringLiteral("ComboBox_TRUCK"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4."), 4});
    return out;
}

// Every list of the window chosen except one, without running any choice.
void chooseAllBut(const ConnectedWindow& w, const QString& emptyList)
{
    // The signal blocker keeps each index change from running the list's own choice handlers, so
    // only the later tab switch runs any guard. A list with no items also gets -1, since it has no
    // index 0 to choose.
    for (const ComponentList& item : w.window->config().lists) {
        QComboBox* list = w.list(item.combo);
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(item.combo == emptyList || list->count() == 0 ? -1 : 0);
    }
}

// A speed edit where the engine tab would have it, when no engine tab made one.
TspSkinNumericEdit* maxSpeedEdit(const ConnectedWindow& w)
{
    // An edit the window already has is reused. Otherwise a new one is parented to the engine
    // page, so the page owns it. It gets the name the guards look up and the value 2000, so a
    // zero-speed check has nothing to say.
    if (auto* edit = w.window->findChild<TspSkinNumericEdit*>(kMaxSpeedForVmaxEdit))
        return edit;
    auto* edit = new TspSkinNumericEdit(TspSkinNumericEdit::ValueType::Integer, 0, w.window->page(CheckingPage::Engine));
    edit->setObjectName(kMaxSpeedForVmaxEdit);
    edit->setValue(2000);
    return edit;
}

// Runs once for each case that guardCases builds.
class TabGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(TabGuards, ReturnToTheTabWithoutSelection)
{
    const GuardCase& c = GetParam();
    ConnectedWindow w(c.kind);
    maxSpeedEdit(w);  // not 0: only the list test can speak
    QTabWidget* pages = w.window->Zakladki();

    // Switching the tab runs the guard. It must record exactly one message and move the current
    // tab back to the earlier page.
    chooseAllBut(w, c.emptyList);
    pages->setCurrentIndex(c.shownPage);
    EXPECT_EQ(w.ui->texts(), QStringList{c.message});
    EXPECT_EQ(pages->currentIndex(), c.backPage);

    // With the list chosen the tab opens silently.
    chooseAllBut(w, QString());
    // Recorded messages are cleared so the second switch is judged only by what it shows itself.
    // The tab is now on backPage, so setting shownPage is a real change and runs the guard again.
    w.ui->clear();
    pages->setCurrentIndex(c.shownPage);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(pages->currentIndex(), c.shownPage);
}

// Test names join the kind's name with the shown page. Each kind and page pair occurs once in
// guardCases, so every name is distinct.
INSTANTIATE_TEST_SUITE_P(Windows, TabGuards, ::testing::ValuesIn(guardCases()), [](const auto& info) {
    return std::string(kindName(info.param.kind)) + "_page" + std::to_string(info.param.shownPage);
});

// For every kind, opening the take-off tab with ComboBox_Most left unchosen shows nothing and
// keeps the take-off tab current.
TEST(TabGuardsMore, TakeOffTabHasNoGuard)
{
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        ConnectedWindow w(kind);
        chooseAllBut(w, QStringLiteral("ComboBox_Most"));
        const int takeOff = w.window->pageIndex(CheckingPage::TakeOff);
        w.window->Zakladki()->setCurrentIndex(takeOff);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        EXPECT_EQ(w.window->Zakladki()->currentIndex(), takeOff);
    }
}

// Where no converter chart was built, one is made on the converter page with five named series, so
// the guard has curves to empty.
TEST(TabGuardsMore, ConverterGuardEmptiesTheConverterCurves)
{
    ConnectedWindow w(CheckingKind::TruckGmp);
    auto* chart = w.window->findChild<Chart*>(QStringLiteral("DBChart_Transmiss"));
    if (!chart) {  // the converter tab is not built here: a chart of its own
        chart = new Chart(w.window->page(CheckingPage::Converter));
        chart->setObjectName(QStringLiteral("DBChart_Transmiss"));
        for (const char* name : {"Series_converter_M_100", "Series_converter_M_80", "Series_converter_M_60",
                                 "Series_converter_M_40", "Series_converter_M_20"})
            chart->addLineSeries(QString::fromUtf8(name));
    }
    // Each series is detached from any data source and given one point. A count of 0 afterwards
    // can then come only from the guard.
    for (ChartSeries* s : chart->seriesList()) {
        s->setDataSource(nullptr, {}, {});
        s->AddXY(1000, 500);
    }
    // With the gearbox list empty, opening the converter tab must show the gearbox message and
    // leave every converter series with no points.
    chooseAllBut(w, QStringLiteral("ComboBox_name_transmiss"));
    w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(CheckingPage::Converter));
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали АКПП в закладке 1.")});
    for (ChartSeries* s : chart->seriesList())
        EXPECT_EQ(s->Count(), 0) << s->objectName().toStdString();
}

// The engine speed for the maximum speed of 0: the window's message, then the highest speed of
// the chosen engine's power curve; the bus window with an automatic transmission has no check.
TEST(TabGuardsMore, EngineSpeedZeroOnTheTyreTab)
{
    // An empty message means the window has no speed check: the speed must stay 0. Otherwise that
    // message is shown and the speed becomes the engine's highest.
    const struct {
        CheckingKind kind;
        QString message;
    } cases[] = {
        {CheckingKind::BusGmp, {}},
        {CheckingKind::TruckGmp, QStringLiteral("Частота для расчёта Vmax (закладка 2) не может быть =0.")},
        {CheckingKind::BusMeh, QStringLiteral("Частота для расчёта Vmax (закладка 2) не может быть =0.\r"
                                              "Приложение само заполнило до максимального.")},
        {CheckingKind::TruckMeh, QStringLiteral("Частота для расчёта Vmax (закладка 2) не может быть =0.\r"
                                                "Тогда присвоена частота максимальная на внешней характеристике.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        ConnectedWindow w(c.kind);
        TspSkinNumericEdit* speed = maxSpeedEdit(w);
        // The expected speed is read straight from Tab_Dvig_P for record 1 of the engine data set,
        // through the window's own speed query with its SQL replaced. It must be above 0, or
        // filling it in could not be told apart from leaving it.
        DataSet& maxN = w.query(kMaxSpeedQuery);
        DataSet& engines = w.query(QStringLiteral("ADOQuery_name_dvig"));
        engines.setRecNo(1);
        maxN.setSql(QStringLiteral("SELECT MAX(n) FROM Tab_Dvig_P WHERE IDD = :id"));
        maxN.bindValue(QStringLiteral(":id"), engines.asInteger(QStringLiteral("ID")));
        maxN.Open();
        const double highest = maxN.asFloatAt(0);
        ASSERT_GT(highest, 0.0);

        chooseAllBut(w, QString());
        // The zero goes in after the lists are chosen, so it is the value the tyre tab's check
        // reads.
        speed->setText(QStringLiteral("0"));
        w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(CheckingPage::Tyre));
        // In every window the tyre tab stays current: the speed check fills the value in and does
        // not send the user back.
        EXPECT_EQ(w.window->Zakladki()->currentIndex(), w.window->pageIndex(CheckingPage::Tyre));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty());
            EXPECT_EQ(speed->Value(), 0.0);
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{c.message});
            EXPECT_EQ(speed->Value(), highest);
        }
    }
}

// No engine chosen since connecting: only the list message; the speed check, which would read
// the highest speed of no engine, waits for a chosen engine, and the speed stays 0.
TEST(TabGuardsMore, EngineSpeedZeroBeforeAnyEngine)
{
    // With the engine list empty, the list guard speaks alone. The window returns to the engine
    // tab and the speed keeps its 0.
    ConnectedWindow w(CheckingKind::BusMeh);
    TspSkinNumericEdit* speed = maxSpeedEdit(w);
    speed->setText(QStringLiteral("0"));
    chooseAllBut(w, QStringLiteral("ComboBox_name_dvigatel"));
    w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(CheckingPage::Tyre));
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали двигатель в закладке 2.")});
    EXPECT_EQ(speed->Value(), 0.0);
    EXPECT_EQ(w.window->Zakladki()->currentIndex(), w.window->pageIndex(CheckingPage::Engine));
}

}  // namespace
