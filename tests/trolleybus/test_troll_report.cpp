// The trolleybus report read back from the saved file: its paragraphs in order, its five tables
// against the result rows, and its checks.
#include "troll_fixture.h"

#include "support/report_fixture.h"

#include "formulas/number_format.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace zvk;
using namespace zvk::test;

namespace {

// A 10-point motor of the round-number vehicle, every point with a positive net torque.
std::vector<std::pair<int, double>> tenPoints()
{
    std::vector<std::pair<int, double>> points;
    for (int k = 0; k < 10; ++k)
        points.push_back({600 + 200 * k, 1800.0 - 100 * k});
    return points;
}

const QLocale kRussian(QLocale::Russian, QLocale::Russia);

const QStringList kCalculationTabs{"TabSheet9", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"};

// The window after every calculation tab was shown, with a take-off chosen or not.
void runEveryTab(TrollWindow& w, bool takeOff)
{
    w.connectAndChooseTestVehicle(tenPoints());
    // Both branches leave the take-off power at 4.5. Choosing the brake compressor loads 4.5 from
    // its record; otherwise the value is typed in. The only difference is the «Отбор мощности»
    // line that expectedParagraphs adds when a take-off is chosen.
    if (takeOff)
        w.choose(QStringLiteral("ComboBox_otbor_trolley"), QStringLiteral("Компрессор тормозной системы"));
    else
        w.setValue(QStringLiteral("NE_отбор"), 4.5);
    // Every walk in this file shows the six calculation pages in this same order.
    for (const QString& page : kCalculationTabs)
        w.show(page);
    // A message from any tab means a refused calculation, so the report tests that follow need the
    // walk to pass silently.
    EXPECT_EQ(w.ui->texts(), QStringList{});
}

void pressReport(TrollWindow& w, const ReportSession& session)
{
    // The file name is queued before the click, so the save dialog answers with the session's
    // target and the report lands where readReport looks for it.
    w.ui->saveAnswers << session.target();
    w.control<QToolButton>(QStringLiteral("SpeedButton_Word"))->click();
}

// How many data rows of a table are filled.
int filledRows(const docxtest::Table& table)
{
    // Row 0 of each table is its heading (the value's letter and «V»), so mid(1) skips it. A row
    // counts as filled when any one of its cells has text.
    int filled = 0;
    for (const QStringList& row : table.cellTexts().mid(1))
        filled += !row.join(QString()).isEmpty();
    return filled;
}

QStringList expectedParagraphs(bool takeOff)
{
    // The paragraphs print as the Russian locale gives them, with decimal commas. Index 10 is the
    // empty paragraph that closes the vehicle's inputs, and index 11 is the motor's line, which
    // the report test expects to hold the motor chart.
    QStringList p{
        "РАСЧЁТ тяговой динамики: \"Троллейбуса или Электробуса\" модели: Модель троллейбуса",
        "ИСХОДНЫЕ ДАННЫЕ:",
        "За основу взята модель троллейбуса: Троллейбус-тест",
        "Высота троллейбуса без колёсного просвета: 3,2m.",
        "Ширина троллейбуса: 2,55m.",
        "Коэф. сопротивл. качению: 0,01",
        "Коэф. сопротивл. воздуха: 0,5",
        "Масса полная: 18000 кг.",
        "Масса полная на ведущем мосту 1-м: 11000 кг.",
        "Масса полная на ведущем мосту 2-м: 0 кг.",
        "",
        "Двигатель: ТМ-тест",
        "Количество двигателей: 1",
        "Шины: Шина-тест Rdin = 0,5 m.",
        "Мост: Вы выбрали модель моста: Мост-тест; М",
        "С передаточным числом: 10.",
    };
    // One formatted power serves both the take-off line and the line after the force table. With
    // no take-off chosen, that later line still reads 4,500, because the typed 4.5 is used.
    const QString takeOffPower = QStringLiteral("4,500");
    // Only the take-off case gets this line, and it stands after the gear ratio and before the
    // rule of underscores.
    if (takeOff)
        p << "Отбор мощности: Компрессор тормозной системы на " + takeOffPower + " КВт";
    // After each table caption come the empty paragraphs the reader returns there: five after the
    // force table and one after each of the others. All of them count in the exact comparison.
    p << QString(84, QLatin1Char('_'))
      // A heading shares its chart's paragraph, the chart on a line of its own.
      << "РЕЗУЛЬТАТЫ РАСЧЁТА:\nТяговая характеристика:\n"
      << "Окружная сила по сцеплению: на горизонтальной плоскости = 80,9kN (жёлтая горизонтальная линия)"
      << "Таблица F от V:" << "" << "" << "" << "" << ""
      << "Это при отборе мощности = " + takeOffPower + " КВт."
      << "Динамическая характеристика:\n"
      << "Динамический фактор по сцеплению= 0,458 (бордовая горизонтальная линия)"
      << "Таблица D от V:" << ""
      << "Тяговый баланс:\n"
      << "Гипербола (зелёная)- это сила сопротивлений Fв+Ff."
      << "Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует максимально "
         "возможной для данных условий скорости движения.Кривая тяговой характеристики которой принадлежит эта "
         "точка пересечения, указывает на номер возможной для движения передачи."
      << "Ускорение:\n" << "Таблица a от V:" << ""
      << "Время разгона:\n" << "Таблица t от V:" << ""
      << "Путь разгона:\n" << "Таблица s от V:" << ""
      << "Расчёт произвёл: Ф.И.О." + kFooterDate;
    return p;
}

// Values typed over the vehicle's: the input lines print those the results read, not the
// catalogue record's; with no result computed since the connect, they print as shown.
TEST(TrollReportInputs, LinesPrintTheValuesTheResultsRead)
{
    // These are the values typed over the trolleybus record's own. The shown list holds what the
    // record gives for the same three lines.
    const QStringList typed{"Коэф. сопротивл. качению: 0,02", "Коэф. сопротивл. воздуха: 0,6", "Масса полная: 20000 кг."};
    const QStringList shown{"Коэф. сопротивл. качению: 0,01", "Коэф. сопротивл. воздуха: 0,5", "Масса полная: 18000 кг."};
    const struct {
        const char* name;
        QStringList pages;
        QStringList lines;
    } cases[] = {
        {"walked", kCalculationTabs, typed},
        {"nothing computed", {}, shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrollWindow w(kRussian);
        ReportSession session;
        w.connectAndChooseTestVehicle(tenPoints());
        w.setValue(QStringLiteral("NE_отбор"), 4.5);
        w.setText(QStringLiteral("spSkinNumericEdit_masa_polnaya"), QStringLiteral("20000"));
        w.setText(QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit"), QStringLiteral("0,02"));
        w.setText(QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit"), QStringLiteral("0,6"));
        // "walked" shows every tab, so the results read the typed values. "nothing computed" shows
        // none, so the lines must fall back to what the window shows.
        for (const QString& page : c.pages)
            w.show(page);
        ASSERT_EQ(w.ui->texts(), QStringList{});
        pressReport(w, session);
        ASSERT_EQ(w.ui->texts(), QStringList{});
        const QStringList paragraphs = readReport(session.target()).paragraphTexts();
        // This takes ten paragraphs from the heading on: the heading, the model, the height, the
        // width, the three lines under test, the two axle masses and the empty closing paragraph,
        // which is 4 + 3 + 2 + 1.
        const QStringList inputs = paragraphs.mid(paragraphs.indexOf(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), 10);
        const QStringList expected = QStringList{"ИСХОДНЫЕ ДАННЫЕ:", "За основу взята модель троллейбуса: Троллейбус-тест",
                                                 "Высота троллейбуса без колёсного просвета: 3,2m.",
                                                 "Ширина троллейбуса: 2,55m."}
                                     + c.lines
                                     + QStringList{"Масса полная на ведущем мосту 1-м: 11000 кг.",
                                                   "Масса полная на ведущем мосту 2-м: 0 кг.", ""};
        EXPECT_EQ(inputs, expected);
    }
}

// A frontal area typed over the one the record's height and width give: the results read the
// area, so the report prints it in place of the height and width it no longer comes from.
TEST(TrollReportInputs, ATypedAreaPrintsInPlaceOfTheHeightAndWidth)
{
    TrollWindow w(kRussian);
    ReportSession session;
    w.connectAndChooseTestVehicle(tenPoints());
    w.setValue(QStringLiteral("NE_отбор"), 4.5);
    w.setText(QStringLiteral("spSkinNumericEdit_Area_BUS"), QStringLiteral("7"));
    for (const QString& page : kCalculationTabs)
        w.show(page);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    pressReport(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const QStringList paragraphs = readReport(session.target()).paragraphTexts();
    // The area line replaces both the height and the width lines, so the rolling coefficient
    // follows it at once.
    EXPECT_EQ(paragraphs.mid(paragraphs.indexOf(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")), 4),
              (QStringList{"ИСХОДНЫЕ ДАННЫЕ:", "За основу взята модель троллейбуса: Троллейбус-тест",
                           "Лобовая площадь (m2) = 7", "Коэф. сопротивл. качению: 0,01"}));
}

// The parameter says whether the brake compressor is chosen as a take-off.
class TrollReport : public ::testing::TestWithParam<bool> {};

TEST_P(TrollReport, ParagraphsInOrderWithNinePicturesAndFiveTables)
{
    const bool takeOff = GetParam();
    TrollWindow w(kRussian);
    ReportSession session;
    runEveryTab(w, takeOff);
    // The time never runs backwards in the stored series.
    double previous = 0;
    // Starting from 0, this also requires the first stored time to be non-negative; each later
    // time must be at least the one before it.
    for (const QVariant& t : w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("t"))) {
        EXPECT_GE(t.toDouble(), previous);
        previous = t.toDouble();
    }
    pressReport(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const docxtest::Document doc = readReport(session.target());
    EXPECT_EQ(doc.orientation, QStringLiteral("landscape"));
    // The whole list is compared, so any added, missing or reordered paragraph fails the test,
    // headings with their trailing "\n" included.
    EXPECT_EQ(doc.paragraphTexts(), expectedParagraphs(takeOff));

    EXPECT_EQ(doc.pictureCount(), 9);
    // The motor chart stands in the motor's paragraph.
    EXPECT_EQ(doc.paragraphs().value(11).pictureCount(), 1);

    // 1 + the motor's 10 points; the time table leaves its last row empty, the distance table two.
    const QList<docxtest::Table> tables = doc.tables();
    // The tables come in print order F, D, a, t, s, which is the order the expected array below
    // follows.
    ASSERT_EQ(tables.size(), 5);
    const struct {
        const char* value;
        int filled;
    } expected[] = {{"F", 10}, {"D", 10}, {"a", 10}, {"t", 9}, {"s", 8}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].value);
        EXPECT_EQ(tables[i].rows.size(), 11);
        EXPECT_EQ(tables[i].cellTexts().value(0), (QStringList{QString::fromLatin1(expected[i].value), "V"}));
        EXPECT_EQ(filledRows(tables[i]), expected[i].filled);
        // The two columns are checked for the same grid width, 1000 each.
        EXPECT_EQ(tables[i].grid, (QList<int>{1000, 1000}));
    }
}

// The suite runs once with the take-off chosen and once without. The bool gives each instance its
// name.
INSTANTIATE_TEST_SUITE_P(Troll, TrollReport, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithTakeOff" : "WithoutTakeOff"; });

// A take-off that eats the motor's torque at the first speed: the time and distance series store
// nothing, and the report says why where their tables stand.
TEST(TrollReport, EmptyTimeAndDistanceSayWhy)
{
    TrollWindow w(kRussian);
    ReportSession session;
    w.connectAndChooseTestVehicle(tenPoints());
    // A power of 150 leaves too little net torque at the first speed for the dynamic factor to
    // exceed rolling resistance.
    w.setValue(QStringLiteral("NE_отбор"), 150);
    for (const QString& page : kCalculationTabs)
        w.show(page);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    // No time rows were stored, yet the walk raised no message. An empty series is not a refusal
    // of the tab.
    ASSERT_EQ(w.storedRows(QStringLiteral("Tab_Temp_t_ot_V1")), 0);
    const QVariantList speeds = w.stored(QStringLiteral("Tab_Temp_D_ot_V1"), QStringLiteral("V"));
    // The dynamic-factor series was still computed, so its first speed exists to appear in the
    // message.
    ASSERT_GE(speeds.size(), 2);
    // The message names the first stored speed, formatted by FormatFloat with the pattern "0.0",
    // which gives one decimal place.
    const QString why = QStringLiteral("Разгон не рассчитан: при скорости %1 км/ч динамический фактор не больше "
                                       "коэффициента сопротивления качению (D ≤ f), машина не разгоняется.")
                            .arg(FormatFloat("0.0", speeds.front().toDouble()));
    pressReport(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const QStringList paragraphs = readReport(session.target()).paragraphTexts();
    const qsizetype time = paragraphs.indexOf(QStringLiteral("Время разгона:\n"));
    const qsizetype distance = paragraphs.indexOf(QStringLiteral("Путь разгона:\n"));
    ASSERT_GE(time, 0);
    ASSERT_GE(distance, 0);
    // In each place the reason stands directly after the heading and before the table's caption.
    EXPECT_EQ(paragraphs.mid(time + 1, 2), (QStringList{why, "Таблица t от V:"}));
    EXPECT_EQ(paragraphs.mid(distance + 1, 2), (QStringList{why, "Таблица s от V:"}));
}

TEST(TrollReportCells, ValueWithTwoDecimalsSpeedAsStored)
{
    TrollWindow w(kRussian);
    ReportSession session;
    runEveryTab(w, true);
    // The last acceleration row replaced by one of round numbers.
    DataSet& acceleration = w.query(QStringLiteral("Query_Temp_a_ot_V1"));
    ASSERT_EQ(acceleration.RecordCount(), 10);
    acceleration.Last();
    acceleration.Delete();
    acceleration.Insert();
    acceleration.setField(QStringLiteral("V"), 30.0);
    acceleration.setField(QStringLiteral("a"), 0.8);
    acceleration.Post();
    pressReport(w, session);
    const QList<docxtest::Table> tables = readReport(session.target()).tables();
    ASSERT_EQ(tables.size(), 5);
    // Row 10 is the last data row: a prints with two decimals as «0,80», and the speed prints as
    // stored, «30».
    EXPECT_EQ(tables[2].cellTexts().value(10), (QStringList{"0,80", "30"}));
}

TEST(TrollReportTables, EmptyDynamicTableAndAMotorChangedAfterTheTabs)
{
    TrollWindow w(kRussian);
    ReportSession session;
    w.connectAndChooseTestVehicle(tenPoints());
    w.setValue(QStringLiteral("NE_отбор"), 4.5);
    // Only the force tab is computed here, so the dynamic table below stays empty.
    w.show(QStringLiteral("TabSheet9"));
    // Tab 7 never shown, the area of the chosen trolleybus lets the report through; a motor
    // changed after the tabs stops it, as the force table holds the former motor's rows.
    w.choose(QStringLiteral("ComboBox_name_dvigatel"), QStringLiteral("ТЭД-180 (асинхронный 180 кВт)"));
    w.ui->clear();
    pressReport(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки "
                                                        "«6а.Тяговая характеристика->». Пройдите закладки заново, "
                                                        "начиная с неё.")});
    // The refusal comes before the save dialog, so no file is written.
    EXPECT_FALSE(QFileInfo::exists(session.target()));
    // Walked again: the force table prints the 9 rows of the motor of 9 points.
    w.show(QStringLiteral("TabSheet9"));
    w.ui->clear();
    pressReport(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const QList<docxtest::Table> tables = readReport(session.target()).tables();
    ASSERT_EQ(tables.size(), 5);
    // The table has 10 rows, the heading plus 9 points. The dynamic table keeps the same 10 rows,
    // but none is filled because its tab was never shown.
    EXPECT_EQ(tables[0].rows.size(), 10);
    EXPECT_EQ(filledRows(tables[0]), 9);
    EXPECT_EQ(tables[1].rows.size(), 10);
    EXPECT_EQ(filledRows(tables[1]), 0);
}

// Each case starts from a fresh window with a one-point motor and breaks one input. Exactly one
// message is expected, the first check that fails, and no save request is made.
TEST(TrollReportChecks, InTheirOrderBeforeTheSaveDialog)
{
    const struct {
        const char* name;
        std::function<void(TrollWindow&)> prepare;
        QString message;
    } cases[] = {
        {"both texts empty",
         [](TrollWindow& w) {
             w.control<QLineEdit>(QStringLiteral("Edit_model_BUS_tochnoe"))->clear();
             w.control<QLineEdit>(QStringLiteral("Edit_FIO"))->clear();
         },
         "Вы не указали более точную модель автобуса."},
        {"no motor", [](TrollWindow& w) { w.list(QStringLiteral("ComboBox_name_dvigatel"))->setCurrentIndex(-1); },
         "Вы не выбрали двигатель на закладке 1."},
        {"no tyre", [](TrollWindow& w) { w.list(QStringLiteral("ComboBox_Shiny"))->setCurrentIndex(-1); },
         "Вы не выбрали динамический радиум колёс."},
        {"no trolleybus", [](TrollWindow& w) { w.list(QStringLiteral("ComboBox_Trolley"))->setCurrentIndex(-1); },
         "Вы не выбрали модель автобуса."},
        {"tab 7 not opened", [](TrollWindow& w) { w.setValue(QStringLiteral("spSkinNumericEdit_Area_BUS"), 0); },
         "Вы не открывали закладку №7."},
        {"no mass", [](TrollWindow& w) { w.setValue(QStringLiteral("spSkinNumericEdit_masa_polnaya"), 0); },
         "Полная масска не может быть =0."},
        {"mass emptied: named as the tabs name it",
         [](TrollWindow& w) { w.control<TspSkinNumericEdit>(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setText({}); },
         "Не заполнено поле «Масса полная (kg)»."},
        {"no name", [](TrollWindow& w) { w.control<QLineEdit>(QStringLiteral("Edit_FIO"))->clear(); },
         "Вы не вели имя производившего расчёт."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrollWindow w;
        w.connectAndChooseTestVehicle({{1000, 1000}});
        c.prepare(w);
        w.control<QToolButton>(QStringLiteral("SpeedButton_Word"))->click();
        EXPECT_EQ(w.ui->texts(), QStringList{c.message});
        // A failed check stops the report before the save dialog is asked for.
        EXPECT_TRUE(w.ui->saveRequests.isEmpty());
    }
}

}  // namespace
