/*
 * Tests of the report written from the hydromechanical-transmission checking window, run once for
 * the bus window and once for the truck window. Each test builds a `HydroReportWindow`, calls
 * `chooseInputs()`, changes inputs, stored rows or database records, and then writes the report
 * through a `ReportSession` or clicks the Word button. It then checks the document's paragraphs,
 * tables and pictures, or the messages shown, the save requests and the files left in the folder.
 * The helpers `paragraphsFrom` and `pairRows` cut the parts to compare out of a
 * `docxtest::Document`. The last test converts a complete bus report to PDF when LibreOffice is
 * installed.
 */
#include "hydromech/hydromech_report_fixture.h"
#include "formulas/number_format.h"
#include "support/libreoffice.h"

#include <QComboBox>
#include <QLabel>

#include <csignal>
#include <sys/resource.h>

using namespace zvk;
using namespace zvk::test;

namespace {

// Parameterised over `CheckingKind`, so every `TEST_P` below runs for both windows; `truck()`
// picks the expectations that differ between the truck and the bus.
class HydroReport : public ::testing::TestWithParam<CheckingKind> {
protected:
    bool truck() const { return GetParam() == CheckingKind::TruckGmp; }
};

// Builds the expected title up to the model name, which the caller appends. The truck word has one
// character more than the bus word, which is why test 2 expects lengths 77 and 76.
QString titleConstant(CheckingKind kind)
{
    return QStringLiteral("РАСЧЁТ тяговой динамики: \"%1 с гидромеханической трансмиссией\" модели: ")
        .arg(kind == CheckingKind::TruckGmp ? QStringLiteral("Грузовик") : QStringLiteral("Автобус"));
}

// The paragraphs from the first whose text is `from`, `count` of them.
QStringList paragraphsFrom(const docxtest::Document& doc, const QString& from, int count)
{
    // Matching is on whole paragraph text, and `indexOf` returns the first match.
    const QStringList all = doc.paragraphTexts();
    const qsizetype start = all.indexOf(from);
    // A missing start paragraph fails here and prints the whole document, so the caller sees what
    // was written instead.
    EXPECT_GE(start, 0) << from.toStdString() << "\n" << all.join("\n").toStdString();
    // Returns an empty list rather than slicing from -1, so the caller's comparison also fails.
    // `mid` clamps `count` at the end of the document.
    return start < 0 ? QStringList() : all.mid(start, count);
}

// Column pair `pair` (from 1) of a table's data rows, down to its last filled row.
QList<QStringList> pairRows(const docxtest::Table& t, int pair)
{
    QList<QStringList> out;
    // Row 0 holds the headers, so the loop starts at 1.
    const QList<QStringList> rows = cellTexts(t);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        // Pair p covers columns 2p-2 and 2p-1; for example, pair 2 reads columns 2 and 3.
        // `value()` gives an empty string for a missing column.
        const QStringList cells = {rows[r].value(2 * pair - 2), rows[r].value(2 * pair - 1)};
        // A row whose two cells are both empty is skipped wherever it stands, so shorter series in
        // wide tables compare without padding.
        if (cells != QStringList{QString(), QString()})
            out << cells;
    }
    return out;
}

}  // namespace

TEST_P(HydroReport, ChecksRunInOrderAndTheFirstFailureEndsTheReport)
{
    struct Case {
        const char* name;
        std::function<void(HydroReportWindow&)> arrange;
        QString message;  // empty: every check passes
    };
    // Each case breaks one input and names the message that the first failing check must give.
    // Together they pin the order of the checks: model, gearbox, converter, engine, tyre, vehicle,
    // tab 10, gross mass, author name.
    const Case cases[] = {
        {"model", [](HydroReportWindow& w) { w.type(kModelEdit, {}); }, kModelMissing},
        {"gearbox", [](HydroReportWindow& w) { w.markChosen("ComboBox_name_transmiss", -1); },
         "Вы не выбрали наименование трансмиссии в закладке 1."},
        {"converter", [](HydroReportWindow& w) { w.markChosen(kConverterList, -1); },
         "Вы не выбрали конвертер на закладке 1a."},
        {"engine", [](HydroReportWindow& w) { w.markChosen(kEngineList, -1); }, "Вы не выбрали двигатель на закладке 2."},
        {"tyre", [](HydroReportWindow& w) { w.markChosen("ComboBox_Shiny", -1); },
         "Вы не выбрали динамический радиум колёс."},
        {"vehicle", [](HydroReportWindow& w) { w.markChosen(w.window->config().vehicleCombo, -1); },
         "Вы не выбрали модель автобуса."},
        {"tab 10 not opened and no area",
         [](HydroReportWindow& w) {
             // Both the area and the author name are cleared, but only the tab 10 message is
             // expected, so that check must come before the name check and end the report.
             w.numeric("spSkinNumericEdit_Area_BUS")->setValue(0);
             w.type(kAuthorEdit, {});
         },
         "Вы не открывали закладку №10."},
        {"gross mass", [](HydroReportWindow& w) { w.numeric("spSkinNumericEdit_masa_polnaya")->setValue(0); },
         "Полная масска не может быть =0."},
        {"gross mass emptied: named as the tabs name it",
         [](HydroReportWindow& w) { w.numeric("spSkinNumericEdit_masa_polnaya")->setText({}); },
         "Не заполнено поле «Масса полная (kg)»."},
        {"name", [](HydroReportWindow& w) { w.type(kAuthorEdit, {}); }, kAuthorMissing},
        {"D 0 with an area passes", [](HydroReportWindow&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case keeps one case's arrangement from leaking into the next.
        HydroReportWindow w(GetParam());
        w.chooseInputs();
        // Precondition for the last case: the grip factor D stays 0, and with an area set the
        // report must still pass.
        ASSERT_EQ(w.numeric("spSkinNumericEdit_D_scepl")->Value(), 0.0);
        c.arrange(w);
        // Drops the messages recorded so far, so only those produced by the click are compared.
        w.ui->clear();
        w.click("SpeedButton_Word");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            // On success nothing is shown and exactly one save dialog is requested, with a
            // proposed file name that depends on the kind.
            ASSERT_EQ(w.ui->saveRequests.size(), 1);
            EXPECT_EQ(w.ui->saveRequests.first().proposedName,
                      truck() ? QStringLiteral("Модель грузовика.docx") : QStringLiteral("Модель автобуса.docx"));
        } else {
            // Exactly one message is expected: the first failure stops the later checks, and no
            // file is requested.
            EXPECT_EQ(w.ui->texts(), QStringList{c.message});
            EXPECT_TRUE(w.ui->saveRequests.isEmpty());
        }
    }
}

TEST_P(HydroReport, TitleAndInputDataOnTheStarterDatabase)
{
    struct Case {
        const char* name;
        std::function<void(HydroReportWindow&)> takeOffs;
        QStringList lines;  // between the axle line and the separator
    };
    // Each case adds take-off lines between the axle line and the separator; with no take-off
    // chosen, no line is printed.
    const Case cases[] = {
        {"no take-off", [](HydroReportWindow&) {}, {}},
        {"fan pump only",
         [](HydroReportWindow& w) { w.choose("ComboBox_nasos_ventilyatora", "Насос вентилятора НВ-16"); },
         {"Отбор мощности на вентилятор: Насос вентилятора НВ-16 на 9,0 КВт"}},
        {"both, the compressor with power 0",
         [](HydroReportWindow& w) {
             // The compressor power is set to 0 after the compressor is chosen. Its line is still
             // printed, with "0,0", so a chosen take-off prints whatever its power is.
             w.choose("ComboBox_kompr_condicionera", "Компрессор кондиционера КК-25");
             w.numeric("spSkinNumericEdit_otbor_compressor")->setValue(0);
             w.choose("ComboBox_nasos_ventilyatora", "Насос вентилятора НВ-28");
         },
         {"Отбор мощности на компрессор кондиционера: Компрессор кондиционера КК-25 на 0,0 КВт",
          "Отбор мощности на вентилятор: Насос вентилятора НВ-28 на 15,0 КВт"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so each report goes to its own target.
        ReportSession session;
        HydroReportWindow w(GetParam());
        w.chooseInputs();
        c.takeOffs(w);
        w.type(kModelEdit, QStringLiteral("Модель А-12"));
        // The report is written after the model is typed, so the title ends with that model name.
        const docxtest::Document doc = w.writeReport(session);

        const QString title = titleConstant(GetParam());
        EXPECT_EQ(title.size(), truck() ? 77 : 76);
        QStringList expected = {
            title + "Модель А-12",
            "ИСХОДНЫЕ ДАННЫЕ:",
            "Коэф-т сопротивления воздуха: " + w.text("spSkinNumericEdit_koef_soprot_vozduha_edit"),
            "Коэф-т сопротивления качению: " + w.text("spSkinNumericEdit_koef_soprot_kachenie_edit"),
            "Коэф-т сцепления с дорогой: 0,750",
            "Лобовая площадь (м2) = " + w.text("spSkinNumericEdit_Area_BUS"),
            "Масса полная (kg) = " + w.text("spSkinNumericEdit_masa_polnaya"),
            "Масса на ведущем мосту (kg) = " + w.text("Massa_veduh_most"),
        };
        // The truck has an extra gearbox line, which moves every later paragraph down by one.
        if (truck())
            expected << "Коробка передач: " + kGearbox;
        expected << "Автоматическая коробка передач: " + kGearbox + " с гидротрансформатором: " + kConverter
                 << "Передаточные числа коробки передач: 3,43; 2,01; 1,42; 1; R=4,8."
                 << "Двигатель: " + kEngine + "\n" << "" << ""
                 << "Шины: 275/70 R22.5 Rdin= 0,465 m."
                 << "Мост ведущий: " + kAxle << c.lines << QString(84, QLatin1Char('_'))
                 << "РЕЗУЛЬТАТЫ РАСЧЁТА:";
        // Only the start of the document, up to the results heading, is compared.
        EXPECT_EQ(doc.paragraphTexts().mid(0, expected.size()), expected);

        const QList<docxtest::Paragraph> paragraphs = doc.paragraphs();
        // Index of the automatic-gearbox line. Counting the expected list, it is 8 for the bus and
        // 9 for the truck because of the extra line at 146.
        const int gearboxLine = truck() ? 9 : 8;
        EXPECT_EQ(paragraphs[0].alignment, QStringLiteral("center"));
        EXPECT_EQ(paragraphs[gearboxLine].pictureCount(), 1);
        // The engine line over its torque chart, then the power and fuel charts, a paragraph each.
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(paragraphs[gearboxLine + k].pictureCount(), 1) << k;
        // The input-data heading and the gear-ratio line after the gearbox line carry no picture.
        EXPECT_EQ(paragraphs[1].pictureCount() + paragraphs[gearboxLine + 1].pictureCount(), 0);
    }
}

// Tabs 7 to 15 never shown: every edit prints its form text "0", the labels their form captions.
TEST_P(HydroReport, ResultLinesBeforeTheTabsRun)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // The tabs are never shown; only the acceleration limit field is set, so every computed value
    // prints as 0.
    w.type("Limit_a", "0");
    const docxtest::Document doc = w.writeReport(session);

    QStringList joint = {" Координаты точек пересечения кривых гидротрансформатора и момента двигателя:"};
    QStringList turbine = {"М, P и n  на турбинном колесе:"};
    // The five converter ratios, from 0.9 down to 0.2, each give one line in the joint section and
    // one in the turbine section.
    for (const char* ratio : {"0,9", "0,8", "0,6", "0,4", "0,2"}) {
        joint << QStringLiteral(" Частота n при i=%1 (мин-1)= 0 Момент М при i=%1 (Nm)= 0").arg(ratio);
        turbine << QStringLiteral(" Частота n при i=%1 (мин-1)= 0 Момент М при i=%1 (Nm)= 0 Мощность Р при i=%1 (КВт)= 0")
                       .arg(ratio);
    }
    turbine[1].remove(0, 1);  // the first turbine line starts without a blank
    // Six paragraphs: the heading plus one line for each ratio.
    EXPECT_EQ(paragraphsFrom(doc, joint.first(), 6), joint);
    EXPECT_EQ(paragraphsFrom(doc, turbine.first(), 6), turbine);
    // Only checks that this heading is present, with no content after it.
    EXPECT_EQ(paragraphsFrom(doc, "Характеристика выхода системы двигатель+гидротрансформатор по Моменту:", 1).size(), 1);

    // Expected slope line endings differ: the truck lines end in "  %", the bus lines in ".".
    const QString end = truck() ? "  %" : ".";
    QStringList traction = {
        // A heading shares its picture's paragraph, the picture on a line of its own.
        "Тяговая характеристика:\nМаксимальная скорость при выбранной частоте двигателя: 0 км/ч\n",
        "",
        truck() ? "Окружная сила по сцеплению при       уклоне: = 0kN (бордовая горизонтальная линия)"
                : "Окружная сила по сцеплению при        уклоне: = 0kN (бордовая горизонтальная линия)",
        "",
        "На 1 передаче c гидротрансформатором с i=0,2 преодолеваемый уклон = 0  % это 0 градусов.",
        "На 1 передаче c гидротрансформатором с i=0,9 преодолеваемый уклон = 0" + end,
    };
    for (int gear = 1; gear <= 4; ++gear)  // the four gears of the chosen gearbox, no line for 5 and 6
        traction << QStringLiteral("На %1 передаче без гидротрансформатора преодолеваемый уклон = 0").arg(gear) + end;
    // A trailing empty paragraph closes the traction section.
    traction << "";
    EXPECT_EQ(paragraphsFrom(doc, traction.first(), traction.size()), traction);

    const QStringList dynamic = {"Динамическая характеристика:\n",
                                 "Динамический фактор по сцеплению= 0 (бордовая горизонтальная линия)", "",
                                 "Таблица D от V:"};
    EXPECT_EQ(paragraphsFrom(doc, dynamic.first(), dynamic.size()), dynamic);

    // The balance lines print form captions: Label72 alone, then Label73 and Label74 joined in one
    // paragraph.
    const QString label73 = w.text("Label73");
    const QStringList balance = {"Тяговый баланс:\n",
                                 w.text("Label72"),
                                 label73 + w.text("Label74"),
                                 "Ускорение:\n",
                                 "Прозрачность ГТ= 0 значит ГТ - ",
                                 "В этом случае поправочный коэффициент ГТ = 0",
                                 "",
                                 "",
                                 "Таблица a от V:"};
    EXPECT_EQ(paragraphsFrom(doc, balance.first(), balance.size()), balance);
    // Only the bus caption ends with a blank, which separates it from Label74 when they are
    // joined.
    EXPECT_EQ(label73.endsWith(' '), !truck());
    EXPECT_EQ(w.text("Label72").endsWith(')'), !truck());

    QStringList time = {"Время разгона до а=:0 м/с2 и V=62,00 км/ч:\n", "До скорости...км/ч разгон за ...с."};
    // The warning lines differ by kind and come from `vnimanieLines`.
    time << vnimanieLines(GetParam()) << "" << "" << "Таблица t от V:";
    EXPECT_EQ(paragraphsFrom(doc, time.first(), time.size()), time);
    // The bus text ends in "m." and the truck text reuses the time wording with "с.".
    const QStringList distance = {"Путь разгона до а=:0 м/с2 и V=62,00 км/ч:\n",
                                  truck() ? "До скорости...км/ч разгон за ...с." : "До скорости...км/ч разгон за ...m.",
                                  "", "Таблица s от V:"};
    EXPECT_EQ(paragraphsFrom(doc, distance.first(), distance.size()), distance);
    const QStringList fuel = {"Путевой расход топлива:\n", "", "Таблица G от V:"};
    EXPECT_EQ(paragraphsFrom(doc, fuel.first(), fuel.size()), fuel);
    // The footer with the author placeholder and the date is the last paragraph.
    EXPECT_EQ(doc.paragraphTexts().last(), "Расчёт произвёл: Ф.И.О." + kFooterDate);
}

// The six tables from rows their tabs stored: headers, pair order, value and argument texts, rows
// in stored order, and a converter series longer than the engine's torque curve.
TEST_P(HydroReport, SeriesTablesFromStoredRows)
{
    ReportSession session;
    // The setup callback seeds engine 90 with four points on each of its torque, power and fuel
    // curves, so the torque curve is shorter than the five-row converter series.
    HydroReportWindow w(GetParam(), [](DbConnection& c) {
        c.exec("INSERT INTO Tab_Dvig (ID, Obozn_Dvig) VALUES (90, 'Д-4 точки')");
        for (int n : {1000, 1400, 1800, 2200}) {
            c.exec("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, 800, 90)", {n});
            c.exec("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, 150, 90)", {n});
            c.exec("INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (?, 210, 90)", {n});
        }
    });
    w.chooseInputs();
    w.choose(kEngineList, "Д-4 точки");
    // Confirms the chosen engine's torque query sees exactly those four points.
    ASSERT_EQ(w.query(kEngineTorqueQuery).RecordCount(), 4);

    // Speeds against engine speed: gear 2 with three rows out of order, converter in reverse.
    for (double nt : {1800.0, 1000.0, 1400.0})
        w.storeRow("Query_Temp_V2_ot_nt2", {{"nt", nt}, {"V", nt / 100}});
    for (int i = 1; i <= 5; ++i) {
        w.storeRow("Query_Temp_D_ot_V1_100", {{"V", 2.0 * i}, {"D", 0.347 / i}});
        w.storeRow("Query_Temp_D_ot_V1_100_R", {{"V", -2.0 * i}, {"D", 0.2}});
    }
    w.storeRow("Query_Temp_V1_ot_nt1_100_R", {{"nt", 1250.5}, {"V", -3.456}});
    w.storeRow("Query_Temp_a_ot_V6", {{"V", 40.0}, {"a", 0.457}});
    w.storeRow("Query_Temp_t_ot_V1", {{"V", 12.3}, {"t", 7.5}});
    w.storeRow("Query_Temp_s_ot_V1_100", {{"V", 20.0}, {"s", 1234.5678}});
    w.storeRow("Query_Temp_G_ot_V0_R", {{"V", -5.0}, {"G", "9,6"}});

    const docxtest::Document doc = w.writeReport(session);
    const QList<docxtest::Table> tables = doc.tables();
    ASSERT_EQ(tables.size(), 6);
    const QStringList captions = {"Таблица V от n:", "Таблица D от V:", "Таблица a от V:",
                                  "Таблица t от V:", "Таблица s от V:", "Таблица G от V:"};
    const char* letters[] = {"V", "D", "a", "t", "s", "G"};
    int table = 0;
    // Starts at block 1 so the caption can be read from the block before each table.
    for (qsizetype b = 1; b < doc.blocks.size(); ++b) {
        if (!doc.blocks[b].isTable)
            continue;
        SCOPED_TRACE(captions[table].toStdString());
        EXPECT_EQ(doc.blocks[b - 1].paragraph.text(), captions[table]);
        const docxtest::Table& t = doc.blocks[b].table;
        // Sixteen columns of width 1000: eight value/argument pairs.
        EXPECT_EQ(t.grid, QList<int>(16, 1000));
        const QString q = QString::fromUtf8(letters[table]);
        QStringList headers;
        // Eight series: gears 1 to 6, then the two converter series. Table 0 puts speed before
        // engine speed; the others put the value letter before speed.
        for (const QString s : {"1", "2", "3", "4", "5", "6", "1_ГТ", "ЗХ_ГТ"}) {
            if (table == 0)
                headers << "V" + s + "(км/ч)" << "n" + s;
            else
                headers << q + s << "V" + s + "(км/ч)";
        }
        EXPECT_EQ(cellTexts(t).value(0), headers);
        // The torque curve has 4 points; the converter pairs of table 2 need 5 rows.
        EXPECT_EQ(t.rows.size(), table == 1 ? 6 : 5);
        ++table;
    }
    ASSERT_EQ(table, 6);

    // Values print with two decimals (10 gives "10,00") and engine speeds as stored. Rows keep
    // stored order, not sorted order.
    EXPECT_EQ(pairRows(tables[0], 2), (QList<QStringList>{{"18,00", "1800"}, {"10,00", "1000"}, {"14,00", "1400"}}));
    // -3.456 rounds to "-3,46"; 1250.5 keeps its one decimal.
    EXPECT_EQ(pairRows(tables[0], 8), (QList<QStringList>{{"-3,46", "1250,5"}}));
    // The series ending in _100 fills pair 7 and its _R twin fills pair 8. D = 0.347/i gives
    // 0.347, 0.1735, 0.1157, 0.0868 and 0.0694, printed "0,35", "0,17", "0,12", "0,09" and "0,07".
    EXPECT_EQ(pairRows(tables[1], 7), (QList<QStringList>{{"0,35", "2"}, {"0,17", "4"}, {"0,12", "6"}, {"0,09", "8"},
                                                          {"0,07", "10"}}));
    EXPECT_EQ(pairRows(tables[1], 8), (QList<QStringList>{{"0,20", "-2"}, {"0,20", "-4"}, {"0,20", "-6"}, {"0,20", "-8"},
                                                          {"0,20", "-10"}}));
    // The a series for gear 6 lands in pair 6, and 0.457 prints "0,46".
    EXPECT_EQ(pairRows(tables[2], 6), (QList<QStringList>{{"0,46", "40"}}));
    EXPECT_EQ(pairRows(tables[3], 1), (QList<QStringList>{{"7,50", "12,3"}}));
    // 1234.5678 rounds to "1234,57".
    EXPECT_EQ(pairRows(tables[4], 7), (QList<QStringList>{{"1234,57", "20"}}));
    // G was stored as the text "9,6" with a decimal comma and still prints as "9,60".
    EXPECT_EQ(pairRows(tables[5], 8), (QList<QStringList>{{"9,60", "-5"}}));
    // Gear 1 of the fuel table has no stored row, so its pair stays empty.
    EXPECT_TRUE(pairRows(tables[5], 1).isEmpty());
    // Table 1 is followed by two paragraph ends, the others by one.
    EXPECT_EQ(paragraphsFrom(doc, "Таблица D от V:", 2), (QStringList{"Таблица D от V:", ""}));
}

TEST_P(HydroReport, AFuelValueThatIsNotANumberEndsTheReportWithoutAFile)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // A G value that is text, not a number, is written straight to the table, and the query is
    // refreshed so the report reads it.
    w.window->connection().exec("INSERT INTO Tab_Temp_G_ot_V3 (V, G) VALUES (30, 'много')");
    w.query("Query_Temp_G_ot_V3").Refresh();
    // Answers the save dialog with the session's target path.
    w.ui->saveAnswers << session.target();
    w.click("SpeedButton_Word");
    // Exactly one error message is shown, and it names the target. No file is left in the folder
    // and no document is opened.
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown.first().kind, MessageKind::Error);
    EXPECT_TRUE(w.ui->lastText().contains(session.target())) << w.ui->lastText().toStdString();
    EXPECT_TRUE(session.folderEntries().isEmpty());
    EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
}

// The complete report after every tab has been shown on the starter database: the headings in
// order, the six tables of 16 columns, every chart, the footer last.
TEST_P(HydroReport, CompleteReportAfterEveryTab)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // Shows every tab, so all results and tables are computed before the report is written.
    w.showEveryPage();
    const docxtest::Document doc = w.writeReport(session);
    // The four-speed gearbox takes its maximum speed from gear 4.
    const QString vmaxLine = doc.paragraphTexts().filter(QStringLiteral("Максимальная скорость")).value(0);
    EXPECT_FALSE(vmaxLine.isEmpty());
    // The maximum-speed line must carry a computed speed, not the 0 printed before the tabs run.
    EXPECT_FALSE(vmaxLine.endsWith(QStringLiteral(": 0 км/ч"))) << vmaxLine.toStdString();
    EXPECT_NE(w.numeric("Vmax")->Value(), 0.0);
    w.expectTimeNeverRunsBackwards();

    const QStringList headings = {"ИСХОДНЫЕ ДАННЫЕ:", "РЕЗУЛЬТАТЫ РАСЧЁТА:", "Тяговая характеристика:",
                                  "Таблица V от n:", "Динамическая характеристика:", "Таблица D от V:",
                                  "Тяговый баланс:", "Ускорение:", "Таблица a от V:", "Таблица t от V:",
                                  "Таблица s от V:", "Путевой расход топлива:", "Таблица G от V:"};
    const QStringList texts = doc.paragraphTexts();
    qsizetype last = -1;
    // Only each paragraph's first line is compared with the headings, because a heading can share
    // its paragraph with a picture.
    QStringList firstLines;  // a heading may share a paragraph with what it introduces
    for (const QString& text : texts)
        firstLines << text.section(u'\n', 0, 0);
    for (const QString& heading : headings) {
        const qsizetype at = firstLines.indexOf(heading);
        // Each heading must come after the previous one. A missing heading gives -1, which fails
        // this check.
        EXPECT_GT(at, last) << heading.toStdString();
        last = at;
    }
    int pictures = 0;
    for (const docxtest::Paragraph& p : doc.paragraphs())
        pictures += p.pictureCount();
    // Picture totals differ by kind: 19 for the truck and 20 for the bus.
    EXPECT_EQ(pictures, truck() ? 19 : 20);
    const QList<docxtest::Table> tables = doc.tables();
    ASSERT_EQ(tables.size(), 6);
    for (const docxtest::Table& t : tables)
        EXPECT_EQ(t.grid.size(), 16);
    ASSERT_FALSE(doc.blocks.isEmpty());
    // The document ends with a paragraph (the footer), not a table.
    EXPECT_FALSE(doc.blocks.last().isTable);
    EXPECT_EQ(texts.last(), "Расчёт произвёл: Ф.И.О." + kFooterDate);
    // The written file is opened once, at the session target.
    EXPECT_EQ(w.ui->openedDocuments, QStringList{session.target()});
}

// A speed limit of 20 km/h, reached through the converter, and a gear 4 that does not accelerate
// from its first speed: the gears left empty say why, one sentence for each cause, beside the time
// table and beside the distance table alike.
TEST_P(HydroReport, ColumnsLeftEmptySayWhyBesideTheTimeAndTheDistanceTables)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // A 20 km/h limit is set before the tabs run, so the converter time table fills and the gear 1
    // to 4 tables stay empty, as the asserts below require.
    w.numeric(kSpeedLimitEdit)->setValue(20);
    w.showEveryPage();
    ASSERT_GT(w.stored(QStringLiteral("SELECT COUNT(*) FROM Tab_Temp_t_ot_V1_100")).at(0).at(0).toInt(), 0);
    for (const char* gear : {"1", "2", "3", "4"})
        ASSERT_EQ(w.stored(QStringLiteral("SELECT COUNT(*) FROM Tab_Temp_t_ot_V%1").arg(QLatin1String(gear))).at(0).at(0).toInt(), 0);
    // Gear 4's first speed is the first row of its D table, printed with one decimal inside the
    // expected sentence.
    const double gear4Start = w.stored(QStringLiteral("SELECT V FROM Tab_Temp_D_ot_V4")).at(0).at(0).toDouble();
    // One sentence per cause: gear 4 cannot accelerate (D ≤ f), and gears 1 to 3 are cut off by
    // the limit reached through the converter.
    const QString why =
        QStringLiteral("Разгон на 4-й передаче не рассчитан: при скорости %1 км/ч динамический фактор не больше "
                       "коэффициента сопротивления качению (D ≤ f), машина не разгоняется. Разгон на 1-й передаче, на "
                       "2-й передаче, на 3-й передаче не рассчитан: ограничение в закладке 2 до V= 20,00 км/ч "
                       "достигнуто на 1-й передаче через ГТ.")
            .arg(FormatFloat("0.0", gear4Start));
    const QStringList texts = w.writeReport(session).paragraphTexts();
    // What stands between a section's heading and its table.
    auto section = [&texts](const QString& heading, const QString& table) {
        const qsizetype from = texts.indexOf(texts.filter(heading).value(0));
        return texts.mid(from, texts.indexOf(table) - from);
    };
    // Exactly one "Разгон" paragraph in each section, and the same sentence in both.
    EXPECT_EQ(section(QStringLiteral("Время разгона до"), QStringLiteral("Таблица t от V:")).filter(QStringLiteral("Разгон")),
              QStringList{why});
    EXPECT_EQ(section(QStringLiteral("Путь разгона до"), QStringLiteral("Таблица s от V:")).filter(QStringLiteral("Разгон")),
              QStringList{why});
}

// The mass on the driven axle is the vehicle record's, which every tab reads; the field beside it
// only shows it. Set over after the walk, the report prints the mass the results used.
TEST_P(HydroReport, InputLinesPrintWhatTheResultsRead)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    w.showEveryPage();
    // The record's mass is read after every tab has run, then the field is overwritten with 1.
    const QString recordMass = w.text("Massa_veduh_most");
    ASSERT_NE(recordMass, QStringLiteral("1"));
    w.type("Massa_veduh_most", QStringLiteral("1"));
    w.ui->clear();
    const QStringList paragraphs = w.writeReport(session).paragraphTexts();
    // The edited field causes no message when the report is written, and the report still prints
    // the record's mass.
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_TRUE(paragraphs.contains("Масса на ведущем мосту (kg) = " + recordMass)) << paragraphs.join('\n').toStdString();
}

// A five-ratio gearbox (the starter six-speed without its sixth ratio): every tab computes without
// a message, gear 6 stays empty and the maximum speed comes from gear 5.
TEST_P(HydroReport, FiveRatioGearboxLeavesGearSixOut)
{
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // The six-speed gearbox is chosen, and its sixth ratio is emptied through Edit/setField/Post
    // on the gearbox query.
    w.choose(QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("ГМП-6 (автомат., 6 ступ.)"));
    DataSet& gearbox = w.query(QStringLiteral("ADOQuery_Transmiss"));
    gearbox.Edit();
    gearbox.setField(QStringLiteral("6"), QVariant());
    gearbox.Post();
    w.showEveryPage();
    // Each gear 6 table is checked through its query, whose name differs only in the Tab_/Query_
    // prefix.
    for (const char* table : {"Tab_Temp_F_ot_V6", "Tab_Temp_D_ot_V6", "Tab_Temp_t_ot_V6", "Tab_Temp_G_ot_V6"})
        EXPECT_EQ(w.query(QString::fromLatin1(table).replace(QStringLiteral("Tab_"), QStringLiteral("Query_"))).RecordCount(), 0)
            << table;
    EXPECT_GT(w.query(QStringLiteral("Query_Temp_F_ot_V5")).RecordCount(), 0);
    // The gear 6 slope stays 0, while gear 5 has rows and gives a maximum speed.
    EXPECT_EQ(w.numeric("spSkinNumericEdit_uklon_6")->Value(), 0.0);
    EXPECT_GT(w.numeric("Vmax")->Value(), 0.0);
    w.expectTimeNeverRunsBackwards();
}

// Another program emptied every ratio of the chosen gearbox (forward gears as empty or 0, the
// reverse empty): the calculation says that the gearbox holds no gear, and no report is written.
TEST_P(HydroReport, AGearboxWithoutAGearSaysSoAndWritesNoReport)
{
    const QString why = QStringLiteral("В трансмиссии «%1» нет ни одной передачи: все её передаточные числа пусты или "
                                       "равны 0. Выберите другую трансмиссию в закладке 1.")
                            .arg(kGearbox);
    ReportSession session;
    // The setup callback empties every ratio of the chosen gearbox, mixing 0, NULL and an empty
    // string, and clears the reverse R1.
    HydroReportWindow w(GetParam(), [](DbConnection& c) {
        c.exec(QStringLiteral("UPDATE Tab_Transmiss SET \"1\" = 0, \"2\" = NULL, \"3\" = '', \"4\" = 0, R1 = NULL "
                              "WHERE Obozn_Transmiss = ?"),
               {kGearbox});
    });
    w.chooseInputs();
    w.ui->clear();
    // Three tabs are shown, yet exactly one message is expected for all three.
    for (CheckingPage page : {CheckingPage::JointOperation, CheckingPage::TurbineOutput, CheckingPage::Traction})
        w.showPage(page);
    EXPECT_EQ(w.ui->texts(), QStringList{why});
    w.ui->clear();
    // The save answer is queued, but the report stops with the same message before asking for a
    // file, so no save request is made and the folder stays empty.
    w.ui->saveAnswers << session.target();
    w.click("SpeedButton_Word");
    EXPECT_EQ(w.ui->texts(), QStringList{why});
    EXPECT_TRUE(w.ui->saveRequests.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());
}

// A tyre and a compressor entered after the choices: the tabs show the new records' values beside
// their lists, and the report prints them with the names.
TEST_P(HydroReport, EnteredRecordsPrintTheirOwnValues)
{
    ReportSession session;
    HydroReportWindow w(GetParam());
    w.chooseInputs();
    // The compressor is chosen first, and then new tyre and compressor records are entered.
    w.choose("ComboBox_kompr_condicionera", "Компрессор кондиционера КК-25");
    w.type("Edit_Name_hiny", QStringLiteral("TEST 500"));
    w.type("Edit_model_bus", QStringLiteral("Автобус Т-1"));
    w.type("spSkinNumericEdit_Rdin", QStringLiteral("0,5"));
    w.click("Button_vvod_name_hiny");
    w.type("Edit_obozn_kompressora_condic", QStringLiteral("KK-TEST"));
    w.type("spSkinNumericEdit_kompressora_condic", QStringLiteral("15"));
    w.click("Button17");
    // Both entries confirm in order, and the tabs show the new tyre radius and the new compressor
    // power.
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено."), QStringLiteral("Введено.")}));
    EXPECT_EQ(w.text("Label_Rdin"), QStringLiteral("Rdin= 0,5 m."));
    EXPECT_EQ(w.numeric("spSkinNumericEdit_otbor_compressor")->Value(), 15.0);

    w.type(kModelEdit, QStringLiteral("Модель А-12"));
    const QStringList paragraphs = w.writeReport(session).paragraphTexts();
    // The report prints the new records' names with their own values.
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Шины: TEST 500 Rdin= 0,5 m."))) << paragraphs.join('\n').toStdString();
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Отбор мощности на компрессор кондиционера: KK-TEST на 15,0 КВт")))
        << paragraphs.join('\n').toStdString();
}

// Runs the suite for the bus and truck kinds, with test names taken from `gmpName`.
INSTANTIATE_TEST_SUITE_P(Windows, HydroReport, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const auto& info) { return std::string(gmpName(info.param)); });

// What a user checks: the report opens in another word processor, pictures and tables included.
TEST(HydroReportLibreOffice, CompleteBusReportConvertsToPdfWithItsPictures)
{
    // Skipped, not failed, when no soffice is found.
    if (sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check does not run";
    ReportSession session;
    HydroReportWindow w(CheckingKind::BusGmp);
    w.chooseInputs();
    w.showEveryPage();
    w.writeReport(session);
    const PdfConversion conversion = convertToPdf(session.target());
    // A conversion timeout also skips the test rather than failing it.
    if (conversion.timedOut)
        GTEST_SKIP() << conversion.error.toStdString();
    const QByteArray& pdf = conversion.pdf;
    ASSERT_FALSE(pdf.isEmpty()) << conversion.error.toStdString();
    // The output must start with the PDF header and hold at least one image.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(pdfImageCount(pdf), 1);
}
