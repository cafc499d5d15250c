// The Word reports of the kingpin-assembly, axle-beam and axle-housing windows, read back.
#include "support/report_fixture.h"
#include "suspension_fixture.h"

#include <QLineEdit>

using namespace zvk;
using namespace zvk::test;

namespace {

// Every report's expected paragraph list uses this as its second paragraph, right after the title.
const QString kUnits = QStringLiteral("Размерности сил и реакций в Н, напряжений в МПа, размеров в м.");
const QString kApplication = QStringLiteral("Расчёт производится в приложении для OS Win \"ЛУМЕРКА\"");
// The signature line and kFooterDate are joined into one paragraph, and each expected list ends
// with it.
const QString kFooter = QStringLiteral("Расчёт произвёл: Ф.И.О.") + kFooterDate;

// Clears the recorded messages, queues the session's target as the answer to the save dialog and
// presses the Word button, then reads the written file back. The answer must be queued before the
// click because the click is what asks where to save.
template <class Window>
docxtest::Document writeReport(SuspensionTestWindow<Window>& t, const ReportSession& session)
{
    // Any message from earlier steps would otherwise fail the empty check below.
    t.ui->clear();
    t.ui->saveAnswers << session.target();
    t.click(QStringLiteral("SpeedButton_Word"));
    // This is EXPECT rather than ASSERT, so the file is still read back and compared even when a
    // message was shown; the message text is printed to make that failure readable.
    EXPECT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
    return readReport(session.target());
}

// The input lines the axle-beam and axle-housing reports share, up to the first section's distance.
QStringList axleInputLines(const QString& tyre, const QString& sectionI)
{
    // A heading shares its sketch's paragraph, the sketch on a line of its own.
    return {"ИСХОДНЫЕ ДАННЫЕ:\n",
            "",
            "Шина: " + tyre,
            "Нагрузка на ось= 0",
            "К-т перераспределения= 0",
            "К-т сцепления с дорогой= 0",
            "К-т бокового сцепления= 0",
            "Высота центра масс= 0",
            "Колея= 0",
            "К-т динамичности= 0",
            "Допускаемое напряжение на изгиб [sigma_i]= 0",
            "Допускаемое напряжение на срез [tau]= 0",
            "Расстояние до сечения I= " + sectionI};
}

}  // namespace

// With Check_tormoz unticked, the results part goes from "Максимальные напряжения:" straight to
// the bearing heading, with no lines for any load case. The inputs show the window's own defaults
// (1,40, 0,700, 2,500, 235700,00 and so on), the same ones InputModelDefaults checks.
TEST(SuspensionReports, KingpinAssemblyWithNoLoadCase)
{
    ReportSession session;
    SuspensionTestWindow<TForm_Hkvoren> t;
    t.box(QStringLiteral("Check_tormoz"))->click();  // clears the only ticked box
    const docxtest::Document doc = writeReport(t, session);
    EXPECT_LT(doc.pageWidth, doc.pageHeight);  // portrait
    EXPECT_EQ(doc.paragraphTexts(),
              (QStringList{
                  "РАСЧЁТ на прочность кулака и шкворня а также подшипников ступиц на долговечность модели: Модель автобуса",
                  kUnits,
                  kApplication,
                  "ИСХОДНЫЕ ДАННЫЕ:\nПО КУЛАКУ:\n",
                  "Шина: ",
                  "Нагрузка на ось= 0",
                  "Допускаемое напряжение на изгиб [sigma]= 0",
                  "К-т перераспределения= 1,40",
                  "К-т сцепления с дорогой= 0,700",
                  "К-т бокового сцепления= 0,700",
                  "Высота центра масс= 0",
                  "Колея= 0",
                  "К-т динамичности= 2,500",
                  "Диаметр опасного сечения d= 0,0000",
                  "Расстояние с= 0,0000",
                  "Радиус колеса динамический= 0",
                  "ПО ШКВОРНЮ:\n",
                  "",
                  "Допускаемое напряжение на изгиб [sigma_i]= 0,0",
                  "Допускаемое напряжение на срез [tau]= 0,0",
                  "Допускаемое напряжение на смятие [sigma_s]= 0,0",
                  "Диаметр шкворня= 0,0000",
                  "Расстояние l= 0,0000",
                  "Расстояние m= 0,0000",
                  "Расстояние n= 0,0000",
                  "Расстояние a= 0,0000",
                  "Расстояние b= 0,0000",
                  "Расстояние C1= 0,0000",
                  "ПО ПОДШИПНИКАМ СТУПИЦ:",
                  "Расстояние l= 0",
                  "Расстояние a1= 0",
                  "Неподрессоренная масса на ось/мост mk= 0",
                  "К-т боковой нагрузки = 0",
                  "К-т вращения = 1,00",
                  "Из каталога подшипников значение Сor= 235700,00",
                  "К-т  радиальной нагрузки X= 0,40",
                  "К-т  осевой нагрузки Y= 0,86",
                  "К-т внутренних динамич-х нагрузок = 1,00",
                  "К-т внешних динамич-х нагрузок = 1,75",
                  "Температурный к-т = 1,00",
                  "К-т материала = 1,00",
                  "РЕЗУЛЬТАТЫ РАСЧЁТОВ:",
                  "По кулаку и шкворню:",
                  "Напряжение при торможении = 0 МПа против допускаемого [0 ]",
                  "Напряжение при заносе наружного колеса = 0 МПа против допускаемого [0 ]",
                  "Напряжение при заносе внутреннего колеса = 0 МПа против допускаемого [0 ]",
                  "Напряжение при преодол. препятствий = 0 МПа против допускаемого [0 ]",
                  "Максимальные напряжения:",
                  "По подшипникам ступиц:",
                  "Максимальная величина Fr=0",
                  "Максимальная величина Fa=0",
                  "Приведённая нагрузка Ppr=0",
                  "Эквивалентная динамическая нагрузка Pr=0",
                  "Ресурс подшипника Li=0 мл. оборотов.",
                  "или 0 тысяч км.",
                  kFooter,
              }));
    // Three pictures are expected here, just as for the beam and housing reports.
    EXPECT_EQ(doc.pictureCount(), 3);
}

// The knuckle is computed with SpeedButton8 before the report. The report then prints the four
// knuckle stresses against the allowed 700,0 taken from sigma_kulak, followed by the three lines
// for the ticked outer-wheel skid case.
TEST(SuspensionReports, KingpinAssemblyPrintsTheTickedLoadCase)
{
    ReportSession session;
    SuspensionTestWindow<TForm_Hkvoren> t;
    // Rz is set by hand here rather than taken from a bus, so these inputs alone decide the
    // printed stresses.
    t.set({{"G_1", 10000}, {"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5},
           {"sigma_kulak", 700}});
    t.click(QStringLiteral("SpeedButton8"));
    t.box(QStringLiteral("Check_zanos_n"))->click();  // zeroes the kingpin stresses
    const QStringList texts = writeReport(t, session).paragraphTexts();
    // The block is found by its heading instead of a fixed index. The ASSERT stops the test before
    // mid() can run with a negative position.
    const qsizetype at = texts.indexOf(QStringLiteral("Максимальные напряжения:"));
    ASSERT_GE(at, 0);
    // Nine paragraphs from at - 4 cover the four knuckle lines, the heading, the three kingpin
    // lines and the bearing heading. The kingpin lines read 0,000 against 0,0 because none of the
    // kingpin inputs were filled.
    EXPECT_EQ(texts.mid(at - 4, 9),
              (QStringList{"Напряжение при торможении = 670,579 МПа против допускаемого [700,0 ]",
                           "Напряжение при заносе наружного колеса = 1667,700 МПа против допускаемого [700,0 ]",
                           "Напряжение при заносе внутреннего колеса = 3001,860 МПа против допускаемого [700,0 ]",
                           "Напряжение при преодол. препятствий = 981,000 МПа против допускаемого [700,0 ]",
                           "Максимальные напряжения:",
                           "Напряжение изгиба при заносе наруж. колесо = 0,000 МПа против допускаемого [0,0 ]",
                           "Напряжение среза при заносе наруж. колесо = 0,000 МПа против допускаемого [0,0 ]",
                           "Напряжение смятия при заносе наруж. колесо = 0,000 МПа против допускаемого [0,0 ]",
                           "По подшипникам ступиц:"}));
}

// The redistribution coefficient emptied after the bus filled Rz from it: the report prints the
// 1,40 Rz was computed from; the bus chosen again, nothing read it, and the report refuses, naming
// the emptied field, instead of printing a line with nothing after it.
TEST(SuspensionReports, KingpinAssemblyPrintsNoEmptiedValue)
{
    // In both cases the report is written after mp_1 is emptied. They differ only in whether the
    // bus is chosen again before the Word button is pressed.
    const struct {
        const char* name;
        bool busAgain;
    } cases[] = {{"emptied", false}, {"emptied, the same bus again", true}};
    // Each case gets a fresh session and window, so the folder check and the message list see only
    // that case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        SuspensionTestWindow<TForm_Hkvoren> t;
        // Choosing the bus fills Rz from mp_1 and G_1, as BusAndTyreChoiceFillTheirEdits shows.
        const QString bus = QStringLiteral("Автобус А-12 городской");
        t.choose(QStringLiteral("ComboBox_BUS"), bus);
        t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        t.set({{"d", 0.05}, {"c", 0.1}, {"h_g", 1}, {"sigma_kulak", 700}});
        t.edit(QStringLiteral("mp_1"))->setText(QString());
        if (c.busAgain)
            t.choose(QStringLiteral("ComboBox_BUS"), bus);
        // This is done inline instead of through writeReport because the refusing case must not
        // fail on a shown message.
        t.ui->clear();
        t.ui->saveAnswers << session.target();
        t.click(QStringLiteral("SpeedButton_Word"));
        // Without a second choice, nothing reads the emptied field. No message is expected, and
        // the report prints the 1,40 that Rz was computed from.
        if (!c.busAgain) {
            EXPECT_EQ(t.ui->texts(), QStringList{});
            const QStringList texts = readReport(session.target()).paragraphTexts();
            EXPECT_TRUE(texts.contains(QStringLiteral("К-т перераспределения= 1,40")));
            continue;
        }
        // The expected message is built from the edit's own caption, so it stays correct if the
        // caption text changes.
        const QString field = fieldCaption(t.edit(QStringLiteral("mp_1")));
        EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Не заполнено поле «%1».").arg(field)});
        // The refusal comes before anything is written into the session's folder.
        EXPECT_TRUE(session.folderEntries().isEmpty());
    }
}

// Check_I starts ticked, as InputModelDefaults checks. After this click the report shows section
// II's block alone, and clicking again below leaves no box ticked at all.
TEST(SuspensionReports, AxleBeamWithSectionTwoAlone)
{
    ReportSession session;
    SuspensionTestWindow<TForm_Balka_Osi> t;
    t.box(QStringLiteral("Check_II"))->click();  // results zeroed; the calculation stops at l1
    const docxtest::Document doc = writeReport(t, session);
    const QStringList expected =
        QStringList{"РАСЧЁТ на прочность балки оси не управляемой модели: Модель автобуса", kUnits, kApplication} +
        axleInputLines({}, QStringLiteral("0")) +
        QStringList{"Расстояние до сечения II= 0",
                    "Расстояние до сечения III= 0",
                    "Опасные сечения:\nСечение II:\n",
                    "РЕЗУЛЬТАТЫ РАСЧЁТА:",
                    "Напряжение при реализации макс тормозной силы (изгиб)= 0,000 МПа против допускаемого [0 ]",
                    "Напряжение при реализации макс тормозной силы (кручение)= 0,000 МПа против допускаемого [0 ]",
                    "Напряжение при боковом заносе (наружное колесо) = 0,000 МПа против допускаемого [0 ]",
                    "Напряжение при боковом заносе (внутреннее колесо) = 0,000 МПа против допускаемого [0 ]",
                    "Напряжение при преодолении препятствий = 0,000 МПа против допускаемого [0 ]",
                    kFooter};
    EXPECT_EQ(doc.paragraphTexts(), expected);
    // The sketch count stays at three even though the section block changes.
    EXPECT_EQ(doc.pictureCount(), 3);

    // No box ticked: no section block at all.
    t.box(QStringLiteral("Check_II"))->click();
    const QStringList texts = writeReport(t, session).paragraphTexts();
    const qsizetype at = texts.indexOf(QStringLiteral("Опасные сечения:"));
    ASSERT_GE(at, 0);
    // With no box ticked, the results heading follows directly, and no section lines come between.
    EXPECT_EQ(texts[at + 1], QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:"));
}

TEST(SuspensionReports, AxleHousingAlwaysPrintsItsSection)
{
    ReportSession session;
    SuspensionTestWindow<TForm_karter_most> t;
    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
    const docxtest::Document doc = writeReport(t, session);
    const QStringList expected =
        QStringList{"РАСЧЁТ на прочность балки картера моста модели: Модель автобуса", kUnits, kApplication} +
        axleInputLines(QStringLiteral("275/70 R22.5"), QStringLiteral("0,4490")) +
        QStringList{"Опасное сечение:\nСечение I:\n",
                    "РЕЗУЛЬТАТЫ РАСЧЁТА:",
                    "Напряжение при реализации макс силы тяги (изгиб)= 0 МПа против допускаемого [0 ]",
                    "Напряжение при реализации макс силы тяги (кручение)= 0 МПа против допускаемого [0 ]",
                    "Напряжение при боковом заносе (наружное колесо) = 0 МПа против допускаемого [0 ]",
                    "Напряжение при боковом заносе (внутреннее колесо) = 0 МПа против допускаемого [0 ]",
                    "Напряжение при преодолении препятствий = 0 МПа против допускаемого [0 ]",
                    kFooter};
    EXPECT_EQ(doc.paragraphTexts(), expected);
    EXPECT_EQ(doc.pictureCount(), 3);
    // The results stand together with the signature.
    const QList<docxtest::Paragraph> paragraphs = doc.paragraphs();
    // Paragraphs are checked from the results heading up to the one before the last, and each must
    // keep with the next, so the chain reaches the footer. The index is taken from expected, which
    // matches the document only when the comparison above passed.
    for (qsizetype i = expected.indexOf("РЕЗУЛЬТАТЫ РАСЧЁТА:"); i + 1 < paragraphs.size(); ++i)
        EXPECT_TRUE(paragraphs[i].keepNext) << paragraphs[i].text().toStdString();
}

// The model and author fields are emptied and the Word button is pressed twice. The model is
// checked first. Once the model holds only spaces, it passes, and the author message follows.
TEST(SuspensionReports, ChecksComeBeforeTheDialog)
{
    ReportSession session;
    SuspensionTestWindow<TForm_Balka_Osi> t;
    auto* model = findControl<QLineEdit>(t.window.get(), QStringLiteral("Edit_model_BUS_tochnoe"));
    auto* author = findControl<QLineEdit>(t.window.get(), QStringLiteral("Edit_FIO"));
    model->clear();
    author->clear();
    t.click(QStringLiteral("SpeedButton_Word"));
    EXPECT_EQ(t.ui->texts(), QStringList{"Вы не указали более точную модель автобуса."});
    model->setText(QStringLiteral("  "));
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton_Word"));
    EXPECT_EQ(t.ui->texts(), QStringList{"Вы не вели имя производившего расчёт."});
    // No save dialog was requested and the folder holds nothing, so both checks come before the
    // dialog.
    EXPECT_TRUE(t.ui->saveRequests.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());
}
