// The checking-window frame without a database: windows, menus, pages, lists, page handlers.
#include "traction_common/checking_window.h"

#include "platform/data/dataset.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace zvk;

namespace {

// The four window classes only pass their configuration to the frame.
std::unique_ptr<CheckingWindow> makeWindow(CheckingKind kind)
{
    // Each window kind is built from its configuration alone, so these tests exercise the shared
    // frame; the caller owns the window through the returned pointer.
    return std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
}

// One row of expected state per window kind: object name, title, minimum client size, connect
// caption, tab object names and captions in tab order, component combo names, and how many result
// data sets the window declares.
struct WindowCase {
    const char* name;
    CheckingKind kind;
    const char* objectName;
    const char* caption;
    QSize client;
    const char* connectCaption;
    QStringList pageNames;
    QStringList pageCaptions;
    QStringList combos;  // in page order
    int resultDataSets;
};

// Twenty tab captions for the bus window with a converter; the truck list is derived from it by
// replacing entries, so the two stay index-aligned.
const QStringList kGmpCaptionsBus{
    "Начало->", "1.Данные по ГМП->", "1a. Гидротрансформатор (ГТ)->", "2.Данные по двигателю->",
    "3.Данные по шинам->", "4.Данные автобуса->", "5.Данные моста", "6.Отборы мощностей->",
    "7.Характеристика совместной работы ДВС+ГТ->", "8.Характеристика выхода системы двигатель+ГТ->",
    "9а.Тяговая характеристика по V->", "9б.Тяговая характеристика по n->", "9в.Тяговая характеристика по уклону",
    "10.Динамическая характеристика->", "11.Тяговый балланс->", "12. Ускорения->", "13.Время разгона->",
    "14.Путь разгона->", "15.Путевой расход топлива->", "16.Отчёт."};

// Copies the bus list and replaces indices 5, 10 and 11, so the truck window keeps twenty tabs in
// the same order.
QStringList truckGmpCaptions()
{
    QStringList c = kGmpCaptionsBus;
    c[5] = "4.Данные грузовика->";
    c[10] = "9а.Тяговая характеристика->";
    c[11] = "9б.Зависимость V от  n->";
    return c;
}

const QStringList kMehCaptionsBus{
    "Начало->", "1.Данные по КПП->", "2.Данные по двигателю->", "3.Данные по шинам->", "4.Данные автобуса->",
    "5.Данные моста", "6.Отборы мощностей->", "7а.Тяговая характеристика по V->", "7б.Зависимость V от  n->",
    "7в.Тяговая характеристика по уклону", "8.Динамическая характеристика->", "9.Тяговый балланс->",
    "10. Ускорения->", "11.Время разгона->", "12.Путь разгона->", "13.Путевой расход топлива->", "14.Отчёт."};

// Only indices 4 and 7 differ from the bus list; both lists keep seventeen entries.
QStringList truckMehCaptions()
{
    QStringList c = kMehCaptionsBus;
    c[4] = "4.Данные грузовика->";
    c[7] = "7а.Тяговая характеристика->";
    return c;
}

// Both manual-transmission windows share these seventeen tab object names, one for each caption in
// kMehCaptionsBus.
const QStringList kMehNames{"Nachalo",    "TabSheet1",  "TabSheet2",  "TabSheet3",  "TabSheet4",  "TabSheet5",
                            "TabSheet6",  "TabSheet9",  "TabSheet19", "TabSheet18", "TabSheet10", "TabSheet11",
                            "TabSheet12", "TabSheet14", "TabSheet15", "TabSheet16", "TabSheet17"};

// Builds the expected combo names in page order, with the converter combo second only when there
// is a converter. For example, combosWith("ComboBox_BUS", true) gives eight names with
// ComboBox_BUS fifth, and with false it gives seven.
QStringList combosWith(const QString& vehicle, bool converter)
{
    QStringList c{"ComboBox_name_transmiss"};
    if (converter)
        c << "ComboBox_name_converter";
    c << "ComboBox_name_dvigatel" << "ComboBox_Shiny" << vehicle << "ComboBox_Most" << "ComboBox_kompr_condicionera"
      << "ComboBox_nasos_ventilyatora";
    return c;
}

// The vehicle combo is spelled differently per window (ComboBox_Truck for the truck window with a
// converter, ComboBox_TRUCK for the manual one). The expected result data set counts also differ:
// 83, 83, 67 and 103.
const WindowCase kWindows[] = {
    {"BusGmp", CheckingKind::BusGmp, "Form_Bus_GMP", "Окно расчёта Автобуса с гидромеханической трансмиссией",
     {1102, 753}, "Соединить(資料庫)",
     {"Nachalo", "ДанныеГМП", "ДанныеГТ", "ДанныеДвиг", "ДанныеШины", "ДанныеАвтоб", "ДанныеМоста", "ДанныеОтбор",
      "ХаракСовмРаб", "TabSheet8", "TabSheet9", "TabSheet22", "TabSheet1", "TabSheet10", "TabSheet11", "TabSheet12",
      "TabSheet14", "TabSheet15", "TabSheet16", "TabSheet17"},
     kGmpCaptionsBus, combosWith("ComboBox_BUS", true), 83},
    {"TruckGmp", CheckingKind::TruckGmp, "Form_Truck_GMP", "Окно расчёта Грузовика с гидромеханической трансмиссией",
     {1102, 748}, "Соединить(連接)",
     {"Nachalo", "TabSheet1", "TabSheet13", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6",
      "TabSheet7", "TabSheet8", "TabSheet9", "TabSheet22", "TabSheet18", "TabSheet10", "TabSheet11", "TabSheet12",
      "TabSheet14", "TabSheet15", "TabSheet16", "TabSheet17"},
     truckGmpCaptions(), combosWith("ComboBox_Truck", true), 83},
    {"BusMeh", CheckingKind::BusMeh, "Form_Bus_MEH", "Окно расчёта Автобуса с механической трансмиссией",
     {1102, 736}, "Соединить(連接)", kMehNames, kMehCaptionsBus, combosWith("ComboBox_BUS", false), 67},
    {"TruckMeh", CheckingKind::TruckMeh, "Form_Truck_MEH", "Окно расчёта Грузовика с механической трансмиссией",
     {1102, 740}, "Соединить(連接)", kMehNames, truckMehCaptions(), combosWith("ComboBox_TRUCK", false), 103},
};

// Parameterised over kWindows; the instantiation below names each case after its name field.
class EachWindow : public ::testing::TestWithParam<WindowCase> {};

}  // namespace

TEST_P(EachWindow, IsBuiltHiddenWithItsCaptionsPagesAndMenu)
{
    const WindowCase& c = GetParam();
    auto w = makeWindow(c.kind);

    EXPECT_EQ(w->objectName(), c.objectName);
    EXPECT_EQ(w->windowTitle(), c.caption);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(w->maximumSize(), w->minimumSize()) << "fixed size";
    // Only a lower bound is checked, so the minimum may exceed the client size.
    EXPECT_GE(w->minimumWidth(), c.client.width());
    EXPECT_GE(w->minimumHeight(), c.client.height());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Compared against a default QWidget's palette, so only the BusGmp window may set a window
    // colour of its own.
    EXPECT_EQ(w->palette().color(QPalette::Window) != QWidget().palette().color(QPalette::Window),
              c.kind == CheckingKind::BusGmp)
        << "only the bus window with an automatic transmission has a colour of its own";

    // Menu: two submenus with one command each.
    auto* n1 = w->findChild<QMenu*>("N1");
    auto* c1 = w->findChild<QMenu*>("C1");
    ASSERT_TRUE(n1 && c1);
    EXPECT_EQ(n1->title(), "База данных(數據庫)");
    // The expected title is assembled partly from UTF-8 escapes; the next check confirms its first
    // character is a Latin C, so a look-alike letter would fail.
    EXPECT_EQ(c1->title(), QString::fromUtf8("C\xD0\xBE\xD1\x85ранения(節省)")) << "first letter a Latin C";
    EXPECT_EQ(c1->title().at(0), QLatin1Char('C'));
    ASSERT_EQ(n1->actions().size(), 1);
    ASSERT_EQ(c1->actions().size(), 1);
    EXPECT_EQ(n1->actions()[0]->objectName(), "N2");
    EXPECT_EQ(n1->actions()[0]->text(), c.connectCaption);
    EXPECT_EQ(c1->actions()[0]->objectName(), "N4");
    EXPECT_EQ(c1->actions()[0]->text(), "Сохранить копию БД(保存數據庫的副本)");

    // Page control: hidden, every page in order, start page active, captions bold blue.
    QTabWidget* tabs = w->Zakladki();
    // The accessor must return the same child that a lookup by object name finds.
    ASSERT_EQ(tabs, w->findChild<QTabWidget*>("Zakladki"));
    // The page control starts hidden; in the database tests it becomes visible only after a
    // successful connect.
    EXPECT_TRUE(tabs->isHidden());
    QStringList names, captions;
    // Walks the tabs in index order, collecting object names and captions and checking each tab's
    // text colour.
    for (int i = 0; i < tabs->count(); ++i) {
        names << tabs->widget(i)->objectName();
        captions << tabs->tabText(i);
        EXPECT_EQ(tabs->tabBar()->tabTextColor(i), QColor(Qt::blue)) << i;
    }
    EXPECT_EQ(names, c.pageNames);
    EXPECT_EQ(captions, c.pageCaptions);
    EXPECT_TRUE(tabs->tabBar()->font().bold());
    EXPECT_EQ(tabs->currentWidget(), w->findChild<QWidget*>("Nachalo"));
    // Start maps to the first tab and Report to the last, whatever the number of tabs in between.
    EXPECT_EQ(w->page(CheckingPage::Start), tabs->widget(0));
    EXPECT_EQ(w->page(CheckingPage::Report), tabs->widget(tabs->count() - 1));
    // The Converter page exists exactly for the kinds where hasConverter is true.
    EXPECT_EQ(w->page(CheckingPage::Converter) != nullptr, hasConverter(c.kind));

    // Component lists: editable, empty, nothing selected, each on its own input page.
    QStringList comboNames;
    // Collects every combo among the window's children, so each combo that componentCombo returns
    // is shown to be a real child with that name.
    for (QComboBox* combo : w->findChildren<QComboBox*>())
        comboNames << combo->objectName();
    for (const QString& name : c.combos) {
        SCOPED_TRACE(name.toStdString());
        QComboBox* combo = w->componentCombo(name);
        ASSERT_TRUE(combo);
        EXPECT_TRUE(comboNames.contains(name));
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->count(), 0);
        // An index of -1 means nothing is selected before any list is filled.
        EXPECT_EQ(combo->currentIndex(), -1);
    }
    // parentWidget checks that each combo sits directly on its page, not in a nested container.
    EXPECT_EQ(w->componentCombo("ComboBox_name_transmiss")->parentWidget(), w->page(CheckingPage::Gearbox));
    EXPECT_EQ(w->componentCombo("ComboBox_Shiny")->parentWidget(), w->page(CheckingPage::Tyre));
    EXPECT_EQ(w->componentCombo("ComboBox_nasos_ventilyatora")->parentWidget(), w->page(CheckingPage::TakeOff));

    // Data sets exist with their default text and nothing is open before the connect.
    EXPECT_EQ(w->resultDataSetNames().size(), c.resultDataSets);
    // The first declared result data set is the same in all four windows.
    EXPECT_EQ(w->resultDataSetNames().value(0), "ADOQuery_Temp_M_Otbor");
    // Trimmed, because the stored SQL may carry surrounding whitespace; the next line compares an
    // exact text that includes its trailing space.
    EXPECT_EQ(w->query("ADOQuery_Shiny").sql().trimmed(), "SELECT * FROM Tab_Shiny");
    EXPECT_EQ(w->query("ADOQuery_combobox_name_dvig").sql(), "SELECT Obozn_Dvig FROM Tab_Dvig ");
    EXPECT_TRUE(w->query("Query_MAX_n").sql().isEmpty());
    // findQuery yields nullptr for an unknown name, while query throws HandlerError (checked at
    // the end of this test).
    EXPECT_EQ(w->findQuery("ADOQuery_Converter") != nullptr, hasConverter(c.kind));
    for (DataSet* ds : w->findChildren<DataSet*>())
        EXPECT_FALSE(ds->Active()) << ds->objectName().toStdString();
    EXPECT_THROW(w->query("ADOQuery_nonexistent"), HandlerError);
}

TEST_P(EachWindow, StartPageHasItsTextsInRussianAndChinese)
{
    const WindowCase& c = GetParam();
    auto w = makeWindow(c.kind);
    QStringList texts;
    for (QLabel* label : w->page(CheckingPage::Start)->findChildren<QLabel*>())
        texts << label->text();
    // Windows without a converter have their last tab numbered 14 ("14.Отчёт."), those with one 16
    // ("16.Отчёт."), and the first start-page line names that count.
    const bool meh = !hasConverter(c.kind);
    const QStringList russian{
        meh ? "Просто \"пройдитесь\" по каждой закладке выбирая нужное до 14-й . "
            : "Просто \"пройдитесь\" по каждой закладке выбирая нужное до 16-й . ",
        "Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее.",
        "Приятной Вам работы. ",
        "ВНИМАНИЕ!",
        "Ввод характеристик двигателя необходимо начинать с",
        "частоты вращения обеспечивающей устойчивую скорость.",
        "Например для дизельных двигателей это 1000 об/мин.",
        "Отрицательные значения для заднего хода."};
    for (const QString& line : russian) {
        // indexOf finds the first label with this text, so the check is against label order as the
        // page lists its children.
        const int at = texts.indexOf(line);
        ASSERT_GE(at, 0) << line.toStdString();
        // The Chinese translation follows each line.
        ASSERT_LT(at + 1, texts.size());
        // The range U+4E00 to U+9FFF is the CJK Unified Ideographs block, so any Chinese character
        // in the next label passes.
        EXPECT_TRUE(texts[at + 1].contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]"))) << line.toStdString();
    }
    // This label belongs only to the manual truck window.
    EXPECT_EQ(texts.contains("Пока расчёт до 10 передачи КПП."), c.kind == CheckingKind::TruckMeh);
}

TEST_P(EachWindow, CloseWithoutConnectOnlyHidesAndMovesMainWindowUp)
{
    auto w = makeWindow(GetParam().kind);
    // Records the messages the window would show instead of displaying them.
    ScopedRecordingUi rec;
    QWidget mainWindow;
    // The main window starts low on the screen so that moving it on close can be observed.
    mainWindow.setGeometry(100, 900, 989, 529);
    // Registering lets the checking window move this main window; the final call unregisters the
    // stack widget before it is destroyed.
    registerMainWindow(&mainWindow, {});
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(rec->shown.isEmpty());
    // The closed window places the main window's top at screen height minus its frame height minus
    // 272. For example, a 1080-pixel screen and a 560-pixel frame give a top of 248.
    EXPECT_EQ(mainWindow.frameGeometry().top(),
              QGuiApplication::primaryScreen()->geometry().height() - mainWindow.frameGeometry().height() - 272);
    // Only the vertical position changes; the left edge stays at 100.
    EXPECT_EQ(mainWindow.frameGeometry().left(), 100);
    registerMainWindow(nullptr, {});
}

INSTANTIATE_TEST_SUITE_P(Windows, EachWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckingWindowPages, ShowHandlersRunOnlyOnceTheTabsAreVisible)
{
    CheckingWindow w(checkingWindowConfig(CheckingKind::BusMeh));
    QStringList log;
    // TabSheet3 is the tyre tab in the BusMeh window, so a handler registered by object name and
    // one registered by page both fire, in registration order.
    w.onPageShow("TabSheet3", [&] { log << "tyre"; });
    w.onPageShow(CheckingPage::Tyre, [&] { log << "tyre 2"; });
    w.onPageShow(CheckingPage::Engine, [&] { log << "engine"; });

    // While the page control is hidden, a page change runs no show handler.
    w.showPage(CheckingPage::Tyre);  // page control still hidden: no OnShow
    EXPECT_TRUE(log.isEmpty());
    // Returning to Start makes the next showPage(Tyre) a real change.
    w.showPage(CheckingPage::Start);

    w.Zakladki()->setVisible(true);
    w.showPage(CheckingPage::Tyre);
    EXPECT_EQ(log, (QStringList{"tyre", "tyre 2"}));
    // Showing the page that is already current runs nothing, so the log stays at two entries.
    w.showPage(CheckingPage::Tyre);  // already active: nothing runs
    EXPECT_EQ(log.size(), 2);
}

TEST(CheckingWindowPages, GuardReturningToAnEarlierPageWinsAndTheHandlerGoesOn)
{
    CheckingWindow w(checkingWindowConfig(CheckingKind::TruckMeh));
    ScopedRecordingUi rec;
    w.Zakladki()->setVisible(true);
    QStringList log;
    // A guard in the manner of the input tabs: message, back to the previous page, then the rest.
    w.onPageShow(CheckingPage::Tyre, [&] {
        ShowMessage("back to 2");
        w.showPage(w.pageIndex(CheckingPage::Engine));
        log << "after the page change";
    });
    w.onPageShow(CheckingPage::Engine, [&] { log << "engine shown"; });
    // An error in a handler is shown and ends only that handler.
    w.onPageShow(CheckingPage::Axle, [&] { throw HandlerError("boom"); });

    // Changing the index on the tab widget directly also triggers the handlers, not only showPage.
    w.Zakladki()->setCurrentIndex(w.pageIndex(CheckingPage::Tyre));
    EXPECT_EQ(w.Zakladki()->currentWidget(), w.page(CheckingPage::Engine));
    EXPECT_EQ(log, (QStringList{"engine shown", "after the page change"}));
    EXPECT_EQ(rec->texts(), QStringList{"back to 2"});

    w.showPage(CheckingPage::Axle);
    EXPECT_EQ(w.Zakladki()->currentWidget(), w.page(CheckingPage::Axle));
    EXPECT_EQ(rec->lastText(), "boom");
}

// A page is a calculation tab because its window's description says so, wherever it stands: one
// placed after the report, of a kind no calculation tab had, computes on its showing all the same.
TEST(CheckingWindowPages, ACalculationPageIsOneByDeclaration)
{
    CheckingWindowConfig config = checkingWindowConfig(CheckingKind::Troll);
    // Pages are listed in tab order, so push_back places this calculation page last.
    config.pages.push_back(calculation({CheckingPage::Gearbox, QStringLiteral("TabSheet_extra"), QStringLiteral("13.Ещё одна->")}));
    CheckingWindow w(config);
    ScopedRecordingUi rec;
    int computed = 0;
    // Takes a function that gathers the inputs and a function that computes from them; here the
    // inputs are empty and the computation only counts how often it runs.
    w.defineResultTab(
        CheckingPage::Gearbox, [] { return ResultInputs(); }, [&computed](const ResultInputs&) { ++computed; });
    w.Zakladki()->setVisible(true);
    w.showPage(CheckingPage::Gearbox);
    EXPECT_EQ(computed, 1);
    // The result record names the appended tab as current, showing that the computation ran for
    // that page.
    EXPECT_TRUE(w.resultRecord().isCurrent(QStringLiteral("TabSheet_extra")));
    // No message means the computation raised no error.
    EXPECT_EQ(rec->texts(), QStringList{});
}

TEST(CheckingWindowFrame, OuterHeightCountsTheFrame)
{
    CheckingWindow w(checkingWindowConfig(CheckingKind::BusGmp));
    w.show();
    // The given height includes the window frame, and the size stays fixed afterwards.
    w.setOuterHeight(460);
    EXPECT_EQ(w.frameGeometry().height(), 460);
    EXPECT_EQ(w.minimumHeight(), w.maximumHeight());
    EXPECT_EQ(w.width(), w.minimumWidth()) << "the width stays";
}

TEST(CheckingWindowConfig, EveryNamedDataSetExists)
{
    // Only the four vehicle kinds are checked; the Troll configuration is not.
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        const CheckingWindowConfig& c = checkingWindowConfig(kind);
        SCOPED_TRACE(c.objectName.toStdString());
        QStringList all;
        for (const auto& s : c.connectDataSets)
            all << s.name;
        for (const auto& s : c.idleDataSets)
            all << s.name;
        for (const auto& s : c.resultDataSets)
            all << s.name;
        // removeDuplicates returns how many entries it dropped, so zero means no data set name
        // repeats across the three groups.
        EXPECT_EQ(all.removeDuplicates(), 0);
        // Every wipe target, list query and named data set must refer to a declared data set;
        // otherwise the window would look up a name it never created.
        for (const auto& w : c.wipeOnConnect)
            EXPECT_TRUE(all.contains(w.dataSet)) << w.dataSet.toStdString();
        for (const auto& w : c.wipeOnClose)
            EXPECT_TRUE(all.contains(w.dataSet)) << w.dataSet.toStdString();
        for (const auto& l : c.lists)
            EXPECT_TRUE(all.contains(l.listQuery)) << l.listQuery.toStdString();
        for (const auto& n : c.idHiddenDataSets + c.untestedDataSets)
            EXPECT_TRUE(all.contains(n)) << n.toStdString();
    }
}
