#include "manual_gearbox/manual_report_fixture.h"
#include "platform/fields/filled_fields.h"
#include "reports/report_contents.h"
#include "support/older_results_check.h"
#include "traction_common/control_names.h"
#include "formulas/number_format.h"

#include "traction_common/engine_tab.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>

using namespace zvk;
using namespace zvk::test;

namespace {

class ManualReport : public ::testing::TestWithParam<CheckingKind> {
protected:
    bool truck() const { return GetParam() == CheckingKind::TruckMeh; }
};

}  // namespace

TEST_P(ManualReport, ChecksRunInOrderAndTheFirstFailureEndsTheReport)
{
    struct Case {
        const char* name;
        std::function<void(ManualReportWindow&)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"model", [](ManualReportWindow& w) { w.type(kModelEdit, {}); }, kModelMissing},
        {"gearbox", [](ManualReportWindow& w) { w.markChosen("ComboBox_name_transmiss", -1); },
         "Вы не выбрали наименование трансмиссии в закладке 1."},
        {"engine", [](ManualReportWindow& w) { w.markChosen(kEngineList, -1); }, "Вы не выбрали двигатель на закладке 2."},
        {"tyre", [](ManualReportWindow& w) { w.markChosen("ComboBox_Shiny", -1); },
         "Вы не выбрали динамический радиум колёс."},
        {"vehicle", [](ManualReportWindow& w) { w.markChosen(w.window->config().vehicleCombo, -1); },
         "Вы не выбрали модель автобуса."},
        {"tab 10 not opened and no area",
         [](ManualReportWindow& w) { w.control<TspSkinNumericEdit>("spSkinNumericEdit_Area_BUS")->setValue(0); },
         "Вы не открывали закладку №10."},
        {"gross mass", [](ManualReportWindow& w) { w.control<TspSkinNumericEdit>("spSkinNumericEdit_masa_polnaya")->setValue(0); },
         "Полная масска не может быть =0."},
        {"gross mass emptied: named as the tabs name it",
         [](ManualReportWindow& w) { w.control<TspSkinNumericEdit>("spSkinNumericEdit_masa_polnaya")->setText({}); },
         "Не заполнено поле «Масса полная (kg)»."},
        {"name", [](ManualReportWindow& w) { w.type(kAuthorEdit, {}); }, kAuthorMissing},
        {"a model of blanks passes", [](ManualReportWindow& w) { w.type(kModelEdit, "   "); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        ManualReportWindow w(GetParam());
        w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        c.arrange(w);
        w.ui->clear();
        w.click("SpeedButton_Word");  // no answer queued: the dialog is cancelled
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            EXPECT_EQ(w.ui->saveRequests.size(), 1);
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{c.message});
            EXPECT_TRUE(w.ui->saveRequests.isEmpty());
        }
        EXPECT_TRUE(session.folderEntries().isEmpty());
    }
}

// The whole report with the tabs never shown: every paragraph in order, the design captions, the
// paragraph ends around the tables, the six tables in order with their size, headers and widths.
TEST_P(ManualReport, WholeReportBeforeTheTabsRun)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(truck() ? QStringLiteral("МКП-6 (механ., 6 ступ.)") : QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    const docxtest::Document doc = w.writeReport(session);

    const QString word = truck() ? "передачи" : "передаче";
    QStringList expected;
    if (truck()) {
        expected << "РАСЧЁТ тяговой динамики: \"Грузовик с механической трансмиссией\" модели: Модель грузовика";
    } else {
        expected << "РАСЧЁТ тяговой динамики: \"Автобус с механической трансмиссией\" модели: Модель автобуса"
                 << "Расчёт производится в приложении для OS Windows \"ЛУМЕРКА\"";
    }
    expected << "ИСХОДНЫЕ ДАННЫЕ:"
             << "Коэф-т сопротивления воздуха: " + w.text("spSkinNumericEdit_koef_soprot_vozduha_edit")
             << "Коэф-т сопротивления качению: " + w.text("spSkinNumericEdit_koef_soprot_kachenie_edit")
             << "Коэф-т сцепления с дорогой: " + w.text("spSkinNumericEdit_k_scepl")
             << "Лобовая площадь (м2) = " + w.text("spSkinNumericEdit_Area_BUS")
             << "Масса полная (kg) = " + w.text("spSkinNumericEdit_masa_polnaya")
             << "Масса на ведущем мосту (kg) = " + w.text("Massa_veduh_most");
    if (truck()) {
        expected << "Коробка передач: МКП-6 (механ., 6 ступ.)"
                 << "Передаточные числа коробки передач: 6,75; 3,6; 2,13; 1,39; 1; 0,78; R1=6,3."
                 << "Время на переключение передач: " + w.text("spSkinNumericEdit_t_perecluchenia")
                 << "Двигатель: " + kEngine
                 << "Ограничение частоты вращение двиг. в расчёте: " + w.text("max_n") + "об/мин.\n";
    } else {
        expected << "Коробка передач: МКП-4 (механ., 4 ступ.)"
                 << "Передаточные числа коробки передач: 6,2; 3,4; 1,8; 1; R=5,8."
                 << "Время на переключение передач: " + w.text("spSkinNumericEdit_t_perecluchenia") + " сек."
                 << "Двигатель: " + kEngine + "\n";
    }
    // The line above the engine charts holds the first on a line of its own; the others follow a
    // paragraph each.
    expected << "" << ""
             << "Шины: 275/70 R22.5 Rdin= 0,465 m."
             << "Мост ведущий: " + kAxle << QString(84, QLatin1Char('_'))
             << "РЕЗУЛЬТАТЫ РАСЧЁТА:\nТяговая характеристика:\nМаксимальная скорость при выбранной частоте двигателя: 0 км/ч\n"
             << "Окружная сила по сцеплению: при        градусах = 0kN (бордовая горизонтальная линия)\n"
             << ""
             << "На 1 " + word + " преодолеваемый уклон = 0% это 0 град.";
    // Only the gearbox's own gears have grade lines (4 in the bus's gearbox, 6 in the truck's).
    for (int gear = 2; gear <= (truck() ? 6 : 4); ++gear)
        expected << QStringLiteral("На %1 %2 преодолеваемый уклон = 0%").arg(gear).arg(word);
    expected << "";
    const QStringList gradeCharts = {"", "", ""};
    const QStringList speed = {"", "Таблица V от n:"};
    const QStringList dynamic = {"Динамическая характеристика:\n",
                                 "Динамический фактор по сцеплению= 0 (бордовая горизонтальная линия)"};
    const QStringList balance = {"Тяговый баланс:\n", w.text("Label72"), w.text("Label73") + w.text("Label74")};
    if (truck()) {
        expected << gradeCharts << dynamic << "Таблица D от V:" << balance << "" << speed;
    } else {
        expected << speed << "" << "" << gradeCharts << dynamic << "" << "Таблица D от V:" << "" << balance;
    }
    expected << "Ускорение:\n" << "" << "" << "Таблица a от V:";
    const QString limit = w.text("Limit_V");
    const QString time = "Разгон до V=" + limit + " км/ч:\n";
    if (truck())
        expected << "Частота вращение коленвала двигателя при переключении = " + w.text("max_n") + " об/мин и тогда:\n" + time;
    else
        expected << "" << "Время разгона:\n" + time;
    expected << "До скорости...км/ч разгон за ...с." << "" << "Таблица t от V:"
             << ""
             << "Путь разгона до V=" + limit + " км/ч:\n" << "До скорости...км/ч разгон за ...с." << ""
             << "Таблица s от V:" << ""
             << "Путевой расход топлива:\n" << "" << "Таблица G от V:" << ""
             << "Расчёт произвёл: Ф.И.О." + kFooterDate;
    EXPECT_EQ(doc.paragraphTexts(), expected);

    // The three engine charts a paragraph each, so that page 1 takes what fits of them.
    const QList<docxtest::Paragraph> paragraphs = doc.paragraphs();
    const qsizetype engineLine = doc.paragraphTexts().indexOf("Двигатель: " + kEngine + (truck() ? "" : "\n"));
    for (int k = truck() ? 1 : 0; k <= (truck() ? 3 : 2); ++k)
        EXPECT_EQ(paragraphs.value(engineLine + k).pictureCount(), 1) << k;

    // Six tables in order, sized from the torque curve, with the window's headers and widths.
    const QString order = truck() ? "DVatsG" : "VDatsG";
    const QList<docxtest::Table> tables = doc.tables();
    ASSERT_EQ(tables.size(), 6);
    const int curve = w.query(kEngineTorqueQuery).RecordCount();
    for (int k = 0; k < 6; ++k) {
        const QChar q = order[k];
        SCOPED_TRACE(std::string(1, char(q.unicode())));
        const docxtest::Table& t = tables[k];
        EXPECT_EQ(t.rows.size(), 1 + curve);
        QStringList headers;
        for (int gear = 1; gear <= w.gears() + 1; ++gear) {
            const QString s = gear > w.gears() ? QStringLiteral("R") : QString::number(gear);
            if (q == 'V')
                headers << "V" + s << "n" + s;
            else
                headers << q + s << "V" + s + (truck() ? "" : "(км/ч)");
        }
        if (truck() && q == 'D')
            headers[3] = "V2)";
        EXPECT_EQ(cellTexts(t).value(0), headers);
        QList<int> widths = truck() ? QList<int>(22, 700) : QList<int>(13, 1000);
        if (!truck())
            widths << 1200;
        EXPECT_EQ(t.grid, widths);
    }
}

TEST_P(ManualReport, TakeOffLinesStandOnLinesOfTheirOwnBelowTheAxle)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.choose("ComboBox_nasos_ventilyatora", "Насос вентилятора НВ-16");
    const QStringList texts = w.writeReport(session).paragraphTexts();
    const qsizetype axle = texts.indexOf("Мост ведущий: " + kAxle);
    ASSERT_GE(axle, 0) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.value(axle + 1), "Отбор мощности на вентилятор: Насос вентилятора НВ-16 на 9,0 КВт");
    EXPECT_EQ(texts.value(axle + 2), QString(84, QLatin1Char('_')));
}

// Cells: values through "0.00", arguments as stored; rows in stored order; a series longer than
// the torque curve gets its rows; the reverse pair is the last.
TEST_P(ManualReport, TableCellsFromStoredRows)
{
    ReportSession session;
    ManualReportWindow w(GetParam(), [](DbConnection& c) {
        c.exec("INSERT INTO Tab_Dvig (ID, Obozn_Dvig) VALUES (90, 'Д-3 точки')");
        for (int n : {1000, 1600, 2200}) {
            c.exec("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, 800, 90)", {n});
            c.exec("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, 150, 90)", {n});
            c.exec("INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (?, 210, 90)", {n});
        }
    });
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.choose(kEngineList, "Д-3 точки");
    w.storeRow("Query_Temp_V1_ot_nt1", {{"nt", 1200}, {"V", 40.0}});
    w.storeRow("Query_Temp_D_ot_V2", {{"V", 12.3}, {"D", 0.347}});
    w.storeRow("Query_Temp_a_ot_V1", {{"V", 40.0}, {"a", 0.457}});
    for (double t : {1234.56, 5.0, 1.0, 2.0})  // longer than the 3-point curve, not sorted
        w.storeRow("Query_Temp_t_ot_V1", {{"V", t}, {"t", t}});
    w.storeRow("Query_Temp_s_ot_V_R", {{"V", -10.0}, {"s", 1234.5678}});
    w.storeRow("Query_Temp_G_ot_V3", {{"V", 30.0}, {"G", 9.6}});

    const QList<docxtest::Table> tables = w.writeReport(session).tables();
    ASSERT_EQ(tables.size(), 6);
    const int v = truck() ? 1 : 0;  // the truck's V table is its second
    const int d = truck() ? 0 : 1;
    const int last = 2 * (w.gears() + 1);
    struct Cell {
        const char* name;
        int table, row, column;
        QString text;
    };
    const Cell cells[] = {
        {"speed value", v, 1, 1, "40,00"},       {"engine speed argument", v, 1, 2, "1200"},
        {"dynamic factor", d, 1, 3, "0,35"},     {"speed argument", d, 1, 4, "12,3"},
        {"acceleration", 2, 1, 1, "0,46"},       {"time", 3, 1, 1, "1234,56"},
        {"time row 4", 3, 4, 1, "2,00"},         {"distance in the reverse pair", 4, 1, last - 1, "1234,57"},
        {"reverse speed", 4, 1, last, "-10"},    {"fuel", 5, 1, 5, "9,60"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(cellTexts(tables[c.table]).value(c.row).value(c.column - 1), c.text) << c.name;
    EXPECT_EQ(tables[3].rows.size(), 5);  // four time rows need more than 1 + 3
    EXPECT_EQ(tables[0].rows.size(), 4);
}

// Every starter gearbox the window takes, every tab shown: no message, and no time table whose
// time runs backwards where the vehicle cannot accelerate further.
TEST_P(ManualReport, TimeNeverRunsBackwardsOnTheStarterGearboxes)
{
    QStringList gearboxes{QStringLiteral("МКП-4 (механ., 4 ступ.)"), QStringLiteral("МКП-6 (механ., 6 ступ.)")};
    if (truck())
        gearboxes << QStringLiteral("МКП-10 (механ., 10 ступ.)");
    for (const QString& gearbox : gearboxes) {
        SCOPED_TRACE(gearbox.toStdString());
        ManualReportWindow w(GetParam());
        w.chooseInputs(gearbox);
        w.showEveryPage();
        w.expectTimeNeverRunsBackwards();
    }
}

// The complete report after every tab has been shown on the starter database: the headings in
// order, the six tables, every chart, the footer last, the document opened.
TEST_P(ManualReport, CompleteReportAfterEveryTab)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.showEveryPage();
    const docxtest::Document doc = w.writeReport(session);

    const QStringList headings = {"ИСХОДНЫЕ ДАННЫЕ:", "РЕЗУЛЬТАТЫ РАСЧЁТА:", "Тяговая характеристика:",
                                  "Динамическая характеристика:", "Таблица D от V:", "Тяговый баланс:", "Ускорение:",
                                  "Таблица a от V:", "Таблица t от V:", "Таблица s от V:", "Путевой расход топлива:",
                                  "Таблица G от V:"};
    // Line by line: a heading may share a paragraph with what it introduces.
    const QStringList texts = doc.paragraphTexts().join(u'\n').split(u'\n');
    qsizetype last = -1;
    for (const QString& heading : headings) {
        const qsizetype at = texts.indexOf(heading, last + 1);
        EXPECT_GT(at, last) << heading.toStdString();
        last = std::max(last, at);
    }
    EXPECT_GE(texts.indexOf("Таблица V от n:"), texts.indexOf("РЕЗУЛЬТАТЫ РАСЧЁТА:"));
    int pictures = 0;
    for (const docxtest::Paragraph& p : doc.paragraphs())
        pictures += p.pictureCount();
    EXPECT_EQ(pictures, 3 + 12);  // the engine curves, then the twelve result charts
    EXPECT_EQ(doc.tables().size(), 6);
    ASSERT_FALSE(doc.blocks.isEmpty());
    EXPECT_FALSE(doc.blocks.last().isTable);
    EXPECT_EQ(texts.last(), "Расчёт произвёл: Ф.И.О." + kFooterDate);
    EXPECT_EQ(w.ui->openedDocuments, QStringList{session.target()});
}

// A speed limit of 20 km/h, reached in gear 2, and a gear 4 that does not accelerate from its first
// speed: the gears left empty say why, one sentence for each cause, beside the time table and
// beside the distance table alike.
TEST_P(ManualReport, ColumnsLeftEmptySayWhyBesideTheTimeAndTheDistanceTables)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.control<TspSkinNumericEdit>(kSpeedLimitEdit)->setValue(20);
    w.showEveryPage();
    auto rows = [&w](const QString& table) {
        return readStored(w.db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM ") + table).at(0).at(0).toInt();
    };
    ASSERT_GT(rows(QStringLiteral("Tab_Temp_t_ot_V2")), 0);
    ASSERT_EQ(rows(QStringLiteral("Tab_Temp_t_ot_V3")), 0);
    ASSERT_EQ(rows(QStringLiteral("Tab_Temp_t_ot_V4")), 0);
    const double gear4Start =
        readStored(w.db.databasePath(), QStringLiteral("SELECT V FROM Tab_Temp_D_ot_V4")).at(0).at(0).toDouble();
    const QString why =
        QStringLiteral("Разгон на 4-й передаче не рассчитан: при скорости %1 км/ч динамический фактор не больше "
                       "коэффициента сопротивления качению (D ≤ f), машина не разгоняется. Разгон на 3-й передаче не "
                       "рассчитан: ограничение в закладке 2 до V= 20,00 км/ч достигнуто на 2-й передаче.")
            .arg(FormatFloat("0.0", gear4Start));
    const QStringList texts = w.writeReport(session).paragraphTexts();
    // What stands between a section's heading and its table.
    auto section = [&texts](const QString& heading, const QString& table) {
        const qsizetype from = texts.indexOf(texts.filter(heading).value(0));
        return texts.mid(from, texts.indexOf(table) - from);
    };
    EXPECT_EQ(section(QStringLiteral("Разгон до V="), QStringLiteral("Таблица t от V:")).filter(QStringLiteral("не рассчитан")),
              QStringList{why});
    EXPECT_EQ(section(QStringLiteral("Путь разгона до V="), QStringLiteral("Таблица s от V:")).filter(QStringLiteral("не рассчитан")),
              QStringList{why});
}

// An angle typed over the one the traction tab computed (the adhesion force reads it) is the
// user's, no conversion of the grade beside it: the report refuses, naming it and its tab, and
// prints the grade and its angle once the tab computed them again.
TEST_P(ManualReport, AnAngleTypedOverTheComputedOneStopsTheReport)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.showEveryPage();
    const QString grade = w.text("spSkinNumericEdit_uklon_1");
    const QString angle = w.text("spSkinNumericEdit_uklon_1_grad");
    ASSERT_NE(angle, QStringLiteral("0"));
    w.type("spSkinNumericEdit_uklon_1_grad", "10");
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    w.click(QStringLiteral("SpeedButton_Word"));
    const QString tab = truck() ? QStringLiteral("7а.Тяговая характеристика->") : QStringLiteral("7а.Тяговая характеристика по V->");
    EXPECT_EQ(w.ui->texts(),
              QStringList{QStringLiteral("Поле «%1» изменено вручную после расчёта закладки «%2». Пройдите закладки заново, "
                                         "начиная с неё.")
                              .arg(fieldCaption(w.control<QWidget>(QStringLiteral("spSkinNumericEdit_uklon_1_grad"))), tab)});
    EXPECT_FALSE(QFileInfo::exists(session.target()));

    w.ui->clear();
    w.window->showPage(CheckingPage::Traction);
    const QString word = truck() ? "передачи" : "передаче";
    const QStringList paragraphs = w.writeReport(session).paragraphTexts();
    EXPECT_TRUE(paragraphs.contains("На 1 " + word + " преодолеваемый уклон = " + grade + "% это " + angle + " град."))
        << paragraphs.filter("преодолеваемый").join('\n').toStdString();
}

// A result typed over that later tabs read: those tabs are older too, and so is its own tab once
// a component changes, yet the first click names what the user typed.
TEST_P(ManualReport, TheFirstRefusalNamesTheResultTypedOver)
{
    const struct {
        const char* name;
        QString edit;
        QString typed;
        std::function<void(ManualReportWindow&)> then;
    } cases[] = {
        {"the adhesion dynamic factor", kAdhesionFactorEdit, QStringLiteral("0,5"), [](ManualReportWindow&) {}},
        // No later tab reads it and one line prints it: that line refuses by itself.
        {"the maximum speed", kVmaxEdit, QStringLiteral("99"), [](ManualReportWindow&) {}},
        {"the grade of gear 1, then another gearbox and tyre", QStringLiteral("spSkinNumericEdit_uklon_1"),
         QStringLiteral("30"),
         [](ManualReportWindow& w) {
             w.choose(QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("МКП-6 (механ., 6 ступ.)"));
             w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("295/80 R22.5"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        ManualReportWindow w(GetParam());
        w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        w.showEveryPage();
        const QWidget* field = w.control<QWidget>(c.edit);
        QString tab;
        for (const QTabWidget* tabs : w.window->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(field))
                    tab = tabs->tabText(i);
        ASSERT_FALSE(tab.isEmpty());
        ASSERT_NE(w.text(c.edit), c.typed);
        w.type(c.edit, c.typed);
        c.then(w);
        w.ui->clear();
        w.ui->saveAnswers << session.target();
        w.click(QStringLiteral("SpeedButton_Word"));
        EXPECT_EQ(w.ui->texts(),
                  QStringList{QStringLiteral("Поле «%1» изменено вручную после расчёта закладки «%2». Пройдите закладки "
                                             "заново, начиная с неё.")
                                  .arg(fieldCaption(field), tab)});
        EXPECT_FALSE(QFileInfo::exists(session.target()));
    }
}

// The driven-axle mass field only shows the vehicle record's mass, which every calculation reads:
// a number typed there after the walk is no input of the results, and the input line prints the
// mass they computed from.
TEST_P(ManualReport, TheInputLinesPrintWhatTheResultsRead)
{
    ReportSession session;
    ManualReportWindow w(GetParam());
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.showEveryPage();
    const QString mass = w.text("Massa_veduh_most");
    ASSERT_NE(mass, QStringLiteral("1"));
    w.type("Massa_veduh_most", "1");
    const QStringList paragraphs = w.writeReport(session).paragraphTexts();
    EXPECT_TRUE(paragraphs.contains("Масса на ведущем мосту (kg) = " + mass))
        << paragraphs.filter("Масса").join('\n').toStdString();
}

// Two tyres of one radius: the results computed with one never print under the other's name.
// Choosing the other after the walk makes them older than the choice, as a changed value does.
TEST_P(ManualReport, ResultsNeverPrintUnderAnotherTyresName)
{
    ReportSession session;
    const QString twin = QStringLiteral("275/70 R22.5 (вторая партия)");
    ManualReportWindow w(GetParam(), [&twin](DbConnection& c) {
        c.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES (?, 'А', 0.465, 14.5)"),
               {twin});
    });
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.showEveryPage();
    w.choose(kTyreList, twin);
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    w.click(QStringLiteral("SpeedButton_Word"));
    const QString tab = truck() ? QStringLiteral("7а.Тяговая характеристика->") : QStringLiteral("7а.Тяговая характеристика по V->");
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки «%1». Пройдите "
                                                        "закладки заново, начиная с неё.")
                                             .arg(tab)});
    EXPECT_FALSE(QFileInfo::exists(session.target()));
}

// Another program left gear 1 of the starter gearbox as 0 or empty (NULL, or a text of nothing or
// blanks, as a spreadsheet writes an empty cell): the gear is absent, so every
// tab computes the gears present without a message, and the report leaves gear 1 out. The reverse
// fuel series, which reads gear 1's resistance, is left out with it.
TEST_P(ManualReport, AbsentFirstGearTripsNoCheck)
{
    const QString gearbox = truck() ? QStringLiteral("МКП-10 (механ., 10 ступ.)") : QStringLiteral("МКП-6 (механ., 6 ступ.)");
    for (const char* absent : {"0", "NULL", "''", "'  '"}) {
        SCOPED_TRACE(absent);
        ReportSession session;
        ManualReportWindow w(GetParam(), [&](DbConnection& c) {
            c.exec(QStringLiteral("UPDATE Tab_Transmiss SET \"1\" = %1 WHERE Obozn_Transmiss = ?").arg(QLatin1String(absent)),
                   {gearbox});
        });
        w.chooseInputs(gearbox);
        w.showEveryPage();
        auto rows = [&w](const QString& table) {
            return readStored(w.db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM ") + table).at(0).at(0).toInt();
        };
        for (const char* table :
             {"Tab_Temp_F_ot_V1", "Tab_Temp_Uk_ot_V1", "Tab_Temp_D_ot_V1", "Tab_Temp_t_ot_V1", "Tab_Temp_G_ot_V1", "Tab_Temp_G_ot_V0_R"})
            EXPECT_EQ(rows(QLatin1String(table)), 0) << table;
        for (const char* table :
             {"Tab_Temp_F_ot_V2", "Tab_Temp_Uk_ot_V2", "Tab_Temp_D_ot_V2", "Tab_Temp_t_ot_V2", "Tab_Temp_G_ot_V2"})
            EXPECT_GT(rows(QLatin1String(table)), 0) << table;
        const QStringList texts = w.writeReport(session).paragraphTexts();
        EXPECT_TRUE(texts.filter(QStringLiteral("На 1 передач")).isEmpty()) << texts.join('\n').toStdString();
        EXPECT_FALSE(texts.filter(QStringLiteral("На 2 передач")).isEmpty()) << texts.join('\n').toStdString();
    }
}

// Another program emptied every ratio of the chosen gearbox, the reverse's too: each tab and the
// report say that the gearbox holds no gear, and no report is written.
TEST_P(ManualReport, AGearboxWithoutAGearSaysSoAndWritesNoReport)
{
    const QString gearbox = truck() ? QStringLiteral("МКП-10 (механ., 10 ступ.)") : QStringLiteral("МКП-6 (механ., 6 ступ.)");
    const QString why = QStringLiteral("В трансмиссии «%1» нет ни одной передачи: все её передаточные числа пусты или "
                                       "равны 0. Выберите другую трансмиссию в закладке 1.")
                            .arg(gearbox);
    ReportSession session;
    ManualReportWindow w(GetParam(), [&](DbConnection& c) {
        c.exec(QStringLiteral("UPDATE Tab_Transmiss SET \"1\" = 0, \"2\" = NULL, \"3\" = '', \"4\" = ' ', \"5\" = 0, "
                              "\"6\" = 0, \"7\" = NULL, \"8\" = NULL, \"9\" = NULL, \"10\" = NULL, R1 = NULL, R2 = 0 "
                              "WHERE Obozn_Transmiss = ?"),
               {gearbox});
    });
    w.chooseInputs(gearbox);
    w.ui->clear();
    showPageNamed(w, QStringLiteral("TabSheet9"));
    EXPECT_EQ(w.ui->texts(), QStringList{why});
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    w.click(QStringLiteral("SpeedButton_Word"));
    EXPECT_EQ(w.ui->texts(), QStringList{why});
    EXPECT_TRUE(w.ui->saveRequests.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());
}

// «Пересчитать при изменении» computes the adhesion force again, with g = 9,8 where the tab takes
// 9,81: the force line prints the force of whichever computed it last, the button or the tab shown
// again.
TEST(ManualReportAdhesion, TheForceLinePrintsWhatWasComputedLast)
{
    ReportSession session;
    ManualReportWindow w(CheckingKind::BusMeh);
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    // A force large enough that the two values of g part at its one decimal.
    w.control<TspSkinNumericEdit>(kAdhesionCoefficientEdit)->setValue(7.5);
    w.showEveryPage();
    ASSERT_EQ(w.text(QStringLiteral("spSkinNumericEdit_uklon_1_grad")), QStringLiteral("12,6"));
    ASSERT_EQ(w.text(kAdhesionForceEdit), QStringLiteral("825,6"));
    // The dynamic factor reads the force: the tabs from it on are walked again after each change.
    auto walkOnFromTheDynamicTab = [&w] {
        for (CheckingPage page : {CheckingPage::Dynamic, CheckingPage::Balance, CheckingPage::Acceleration, CheckingPage::Time,
                                  CheckingPage::Distance, CheckingPage::Fuel})
            w.window->showPage(page);
    };
    auto forceLine = [&] {
        QStringList lines = w.writeReport(session).paragraphTexts().filter(QStringLiteral("Окружная сила по сцеплению:"));
        for (QString& line : lines)
            line = line.trimmed();  // the caption shares the chart's paragraph below it
        return lines;
    };
    auto expected = [](const char* force) {
        return QStringList{QStringLiteral("Окружная сила по сцеплению: при 12,6 градусах = %1kN (бордовая горизонтальная линия)")
                               .arg(QLatin1String(force))};
    };
    w.click(kRecalculateAdhesionButton);
    ASSERT_EQ(w.text(kAdhesionForceEdit), QStringLiteral("824,8"));
    walkOnFromTheDynamicTab();
    EXPECT_EQ(forceLine(), expected("824,8"));
    w.window->showPage(CheckingPage::Traction);
    walkOnFromTheDynamicTab();
    EXPECT_EQ(forceLine(), expected("825,6"));
}

INSTANTIATE_TEST_SUITE_P(Windows, ManualReport, ::testing::Values(CheckingKind::BusMeh, CheckingKind::TruckMeh),
                         [](const auto& info) { return info.param == CheckingKind::TruckMeh ? "Truck" : "Bus"; });
