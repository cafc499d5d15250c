// The design reports: the paragraphs as the window's edits show them, the two checks, the save
// dialog.
#include "design_window_fixture.h"

#include "design/design_edit_names.h"
#include "reports/report_contents.h"
#include "support/child_process.h"
#include "support/report_fixture.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <map>
#include <tuple>

using namespace zvk;
using namespace zvk::test;
using namespace zvk::design;

namespace {

// The hydromechanical window's report before any computation, model "М-1", the default name.
QStringList hydromechanicalParagraphs()
{
    return {
        "ПРОЕКТНЫЙ РАСЧЁТ тяги: \"Автобус с гидромеханической трансмиссией\" модели: М-1",
        "Расчёт производится в приложении для OS Win \"ЛУМЕРКА\"",
        "ИСХОДНЫЕ ДАННЫЕ:",
        "Снаряжённая масса на 1 человека = 140,0 кг",
        "Номинальная вместимость = 110 чел.",
        "Масса водителя и пассажира = 75,0 кг.",
        "Число мест для сидения = 25",
        "Масса багажа 1 пассажира = 5,0 кг.",
        "Число мест стоя стоя на 1м2 = 6",
        "Максимальная скорость для расчёта = 5,0 км/ч.",
        "Уклон для макс скорости = 0 %. это 0,0 град.",
        "Желаемое ускорение = 1,5 м/с2.",
        "К-т сцепления с дорогой = 0,750",
        "К-т сопротивл. воздуха = 0,000",
        "К-т сопротивл. качению = 0,000",
        "Лобовая площадь = 0,00 м2.",
        "Радиус динамический = 0,465 m.",  // the record the tyre query stands on after connect
        "Мин частота вращ. двиг для расчёта = 650,0 об/мин.",
        QString(37, '_'),
        "РЕЗУЛЬТАТЫ РАСЧЁТА:",
        QString(36, '_'),
        "Массы:",
        "Снаряжённая масса = 0,0 кг.",
        "Полная масса общая = 0,0 кг.",
        "Полная масса на ведущих колёсах = 0,0 кг.",
        "Силы:",
        "Сила сопротивления воздуха при V макс = 0,0 кN.",
        "Сила сопротивления подъёму при V макс = 0,0 кN.",
        "Сила сопротивления качению = 0,0 кN.",
        "Сила сопротивления разгону = 0,0 кN.",
        "Сила общая сопротивления = 0,0 кN.",
        "Передаточные числа:",
        "U ГМП+мост при n min = 0,000",
        "Uгт = 1,800",
        "Uгмп min = 3,400",
        "U мост при n max = 0,000",
        "Момент на двигателе max = 0,0 Nm",
        "Мощность на двигателе max = 0,0 КВт",
        "Расчёт произвёл: Ф.И.О." + kFooterDate,
    };
}

// The other two reports as differences from it, by body line number (title lines come first);
// an empty text drops the line.
QStringList withDifferences(const QString& vehicle, const std::map<int, QString>& lines)
{
    QStringList paragraphs = hydromechanicalParagraphs();
    paragraphs[0] = "ПРОЕКТНЫЙ РАСЧЁТ тяги: \"" + vehicle + "\" модели: М-1";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const int index = it->first + 1;  // two title paragraphs, lines counted from 1
        if (it->second.isEmpty())
            paragraphs.removeAt(index);
        else
            paragraphs[index] = it->second;
    }
    return paragraphs;
}

QStringList expectedParagraphs(DesignKind kind)
{
    switch (kind) {
    case DesignKind::Hydromechanical:
        return hydromechanicalParagraphs();
    case DesignKind::Gearbox:
        return withDifferences("Автобус с механической трансмиссией",
                               {{17, QString(34, '_')},
                                {19, QString(35, '_')},
                                {25, "Сила сопротивления воздуха при V мин = 0,0 кN."},
                                {26, "Сила сопротивления подъёму при V мин = 0,0 кN."},
                                {31, "U КПП+мост при n min = 0,000"},
                                {32, {}},
                                {33, {}}});
    case DesignKind::Trolleybus:
        break;
    }
    return withDifferences("Троллейбуса или Электробуса",
                           {{7, "Число мест стоя на 1м2 = 6"},
                            {8, "Минимальная скорость для расчёта = 60,0 км/ч."},
                            {16, "Частота вращ. двиг для расчёта = 3300,0 об/мин."},
                            {17, QString(36, '_')},
                            {19, QString(36, '_')},
                            {25, "Сила сопротивления воздуха при V мин = 0,0 кN."},
                            {26, "Сила сопротивления подъёму при V мин = 0,0 кN."},
                            {31, "Uмоста = 0,000"},
                            {32, {}},
                            {33, {}},
                            {34, {}},
                            {35, "Момент на двигателе = 0,0 Nm."},
                            {36, "Мощность на двигателе = 0,0 КВт."}});
}

class DesignReportWindow : public DesignTestWindow {
public:
    explicit DesignReportWindow(DesignKind kind) : DesignTestWindow(kind) { setText(kModelEdit, QStringLiteral("М-1")); }

    void setText(const QString& edit, const QString& text) const { findControl<QLineEdit>(window.get(), edit)->setText(text); }
    // The report button with the save dialog answered (an empty answer cancels).
    docxtest::Document report(const QString& answer)
    {
        ui->saveAnswers << answer;
        click(QStringLiteral("SpeedButton_Word"));
        return answer.isEmpty() ? docxtest::Document{} : readReport(answer);
    }
    // The report button with the dialog ready to save in the session's folder; the file is not read.
    void clickReport()
    {
        ui->saveAnswers = QStringList{session.target()};
        click(QStringLiteral("SpeedButton_Word"));
    }

    ReportSession session;  // after the window's own locale: ru_RU and a fixed date
};

class DesignReport : public ::testing::TestWithParam<DesignKind> {};

// Child: the report saved over the given file while no file may grow past 100 bytes.
const bool reportJob = registerChildJob("design-report-under-limit", [](const QStringList& args) {
    DesignReportWindow w(DesignKind::Hydromechanical);
    w.ui->saveAnswers << args.at(0);
    limitFileSize(100);
    w.click(QStringLiteral("SpeedButton_Word"));
    QTextStream(stdout) << shownMessages(w.ui.service) << "opened: " << w.ui->openedDocuments.join(' ');
    return 0;
});

TEST(DesignReportSave, AWriteThatFailsSaysWhyOpensNothingAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.docx"));
    const QByteArray earlier(20000, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const ChildOutcome child = runChildJob(QStringLiteral("design-report-under-limit"), {path});
    ASSERT_TRUE(child.finished) << child.errors.toStdString();
    EXPECT_EQ(child.output,
              QStringLiteral("error: Не удалось сохранить документ \"%1\": File too large\nopened: ").arg(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.docx"});
}

// Before any computation every line shows its edit's initial text, and the report completes.
TEST_P(DesignReport, ParagraphsInOrderBeforeAnyComputation)
{
    DesignReportWindow w(GetParam());
    const docxtest::Document doc = w.report(w.session.target());
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(doc.paragraphTexts(), expectedParagraphs(GetParam()));
    EXPECT_LT(doc.pageWidth, doc.pageHeight);  // portrait
    EXPECT_EQ(w.ui->openedDocuments, QStringList{w.session.target()});
}

TEST_P(DesignReport, LinesShowTheComputedAndTypedValues)
{
    DesignReportWindow w(GetParam());
    w.edit(kGrade)->setText(QStringLiteral("10"));
    w.computeMassesAndForces();
    w.chooseTyre(kSampleTyre);
    const QStringList texts = w.report(w.session.target()).paragraphTexts();
    for (const QString& line : {QStringLiteral("Снаряжённая масса = 15400,0 кг."),
                                QStringLiteral("Полная масса общая = 17955,0 кг."),
                                QStringLiteral("Полная масса на ведущих колёсах = 12568,5 кг."),
                                QStringLiteral("Лобовая площадь = 7,50 м2."),
                                QStringLiteral("К-т сопротивл. воздуха = 0,600"),
                                QStringLiteral("Радиус динамический = 0,5 m."),
                                QStringLiteral("Уклон для макс скорости = 10 %. это 5,6 град.")})
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
    if (w.variant().designSpeedDefault == 5.0) {
        EXPECT_TRUE(texts.contains(QStringLiteral("Сила общая сопротивления = 46,9 кN."))) << texts.join('\n').toStdString();
    }
}

// The model is checked first, then the name; neither check opens the dialog. Blanks pass.
TEST_P(DesignReport, ModelAndNameChecksBeforeTheDialog)
{
    const struct {
        const char* model;
        const char* name;
        const char* message;
    } cases[] = {
        {"", "", "Вы не указали более точную модель автобуса."},
        {"", "Иванов", "Вы не указали более точную модель автобуса."},
        {"М-1", "", "Вы не вели имя производившего расчёт."},
    };
    for (const auto& c : cases) {
        DesignReportWindow w(GetParam());
        w.setText(kModelEdit, QString::fromUtf8(c.model));
        w.setText(kAuthorEdit, QString::fromUtf8(c.name));
        w.click(QStringLiteral("SpeedButton_Word"));
        EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)}) << c.model << "|" << c.name;
        EXPECT_TRUE(w.ui->saveRequests.isEmpty());
    }

    DesignReportWindow blanks(GetParam());
    blanks.setText(kModelEdit, QStringLiteral("  "));
    blanks.setText(kAuthorEdit, QStringLiteral(" "));
    blanks.report({});
    EXPECT_TRUE(blanks.ui->shown.isEmpty());
    EXPECT_EQ(blanks.ui->saveRequests.size(), 1);
}

TEST_P(DesignReport, DialogProposesTheModelAndCancelWritesNothing)
{
    DesignReportWindow w(GetParam());
    w.setText(kModelEdit, QStringLiteral("А/Б 12"));
    w.report({});
    ASSERT_EQ(w.ui->saveRequests.size(), 1);
    EXPECT_EQ(w.ui->saveRequests.front().proposedName, QStringLiteral("А_Б 12.docx"));
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
    EXPECT_TRUE(w.session.folderEntries().isEmpty());
}

// Every step of the window in order: masses, the sample bus and forces, the tyre, the ratio, its
// split and the torque.
void computeEverything(const DesignTestWindow& w)
{
    w.computeMassesAndForces();
    w.chooseTyre(kSampleTyre);
    w.click(QStringLiteral("SpeedButton1"));
    if (!w.variant().splitRatios.empty())
        w.click(QStringLiteral("SpeedButton2"));
    w.click(QStringLiteral("SpeedButton3"));
}

const QString kMassTab = QStringLiteral("«1.Массы->»");
const QString kForceTab = QStringLiteral("«2.Сила на колёсах->»");
const QString kTorqueTab = QStringLiteral("«3.Момент двигателя->»");

// The printed result fields in the window's order, each with its name in the message and where
// the message says to compute it.
std::vector<std::tuple<QString, QString, QString>> printedFields(const DesignVariant& v)
{
    const QString gross = QStringLiteral("кликните по полю «Итого - полная масса общая(кг)» на закладке ") + kMassTab;
    const QString forces = QStringLiteral("нажмите «Расчитать» на закладке ") + kForceTab;
    const QString torque = QStringLiteral("нажмите «Найти Mдв и Рдв» на закладке ") + kTorqueTab;
    std::vector<std::tuple<QString, QString, QString>> fields = {
        {kKerbMass, "Снаряжённая масса mс (кг)", "кликните по этому полю на закладке " + kMassTab},
        {kGrossMass, "Итого - полная масса общая(кг)", "кликните по этому полю на закладке " + kMassTab},
        {kAxleMass, "полная масса на ведущих колёсах(кг)", gross},
        {kArea, "Лобовая площадь (m2)", "кликните по этому полю на закладке " + kForceTab},
        {kGradeDegrees, "Уклон (град.)", "измените поле «" + v.gradeCaption.chopped(1) + "» на закладке " + kForceTab},
        {v.airForceEdit, "Сила сопротивления воздуха при V (kN)", forces},
        {v.gradeForceEdit, v.gradeForceCaption.chopped(2), forces},
        {kRollingForce, "Сила сопротивления качению (kN)", forces},
        {kAccelerationForce, "Сила сопротивления разгону (kN)", forces},
        {kWheelForce, "Итого необходимая сила на колёсах(kN)", forces},
        {v.ratioEdit, v.ratioCaption.chopped(2), "нажмите «" + v.ratioButtonCaption.trimmed() + "» на закладке " + kTorqueTab},
    };
    if (!v.splitRatios.empty())
        fields.emplace_back(v.axleRatioEdit, v.axleRatioCaption.chopped(2), "нажмите «Тогда Uм» на закладке " + kTorqueTab);
    fields.emplace_back(v.torqueEdit, "Итого - требуемый момент на двигателе (Nm)", torque);
    fields.emplace_back(kPower, "это мощность (KWt)", torque);
    return fields;
}

// The one message that lists the older fields given (object names), in the window's order.
QString olderFieldsMessage(const DesignVariant& v, const QStringList& older)
{
    QStringList lines{QStringLiteral("Исходные данные изменились после расчёта этих полей. Рассчитайте их заново:")};
    for (const auto& [edit, caption, where] : printedFields(v))
        if (older.contains(edit))
            lines << QStringLiteral("«%1»: %2").arg(caption, where);
    return lines.join('\r');
}

// The printed fields greyed as older than their inputs.
QStringList fieldsShownAsOlder(const DesignTestWindow& w)
{
    QStringList older;
    for (const auto& [edit, caption, where] : printedFields(w.variant()))
        if (shownAsOlder(w.edit(edit)))
            older << edit;
    return older;
}

// After a whole calculation, a change makes older every field computed from it, directly or
// through another field: each is greyed at once, and the report stops with one message listing
// all of them with where to compute each. The same value again, a change and back, an input no
// field read or a field computed again to the same value makes nothing older; a field the user
// types over is an input from then on.
TEST_P(DesignReport, OlderFieldsAreGreyedAndListedInOneMessage)
{
    const DesignVariant& v = designVariant(GetParam());
    const QStringList torque{v.torqueEdit, kPower};
    const QStringList wheel = QStringList{kWheelForce} + torque;
    const QStringList ratio = (v.splitRatios.empty() ? QStringList{v.ratioEdit} : QStringList{v.ratioEdit, v.axleRatioEdit}) + torque;
    const struct {
        const char* change;
        std::function<void(const DesignTestWindow&)> act;
        QStringList older;
    } cases[] = {
        {"nothing", [](const DesignTestWindow&) {}, {}},
        {"the same capacity typed again",
         [](const DesignTestWindow& w) {
             w.edit(kCapacity)->selectAll();
             QTest::keyClicks(w.edit(kCapacity), QStringLiteral("110"));
         },
         {}},
        {"capacity changed and back",
         [](const DesignTestWindow& w) {
             w.set(kCapacity, 100);
             w.set(kCapacity, 110);
         },
         {}},
        {"capacity", [](const DesignTestWindow& w) { w.set(kCapacity, 100); },
         QStringList{kKerbMass, kGrossMass, kAxleMass, v.gradeForceEdit, kRollingForce, kAccelerationForce} + wheel},
        {"acceleration", [](const DesignTestWindow& w) { w.set(kAcceleration, 1.2); }, QStringList{kAccelerationForce} + wheel},
        {"height", [](const DesignTestWindow& w) { w.set(kHeight, 3.2); }, QStringList{kArea, v.airForceEdit} + wheel},
        {"design rpm", [](const DesignTestWindow& w) { w.set(kDesignRpm, 700); }, ratio},
        {"efficiency", [](const DesignTestWindow& w) { w.set(kEfficiency, 0.9); }, torque},
        {"adhesion, read by no step", [](const DesignTestWindow& w) { w.set(kAdhesion, 0.5); }, {}},
        {"kerb mass computed again to the same value",
         [](const DesignTestWindow& w) {
             w.set(kCapacity, 100);
             w.set(kMassPerPerson, 154);
             w.clickEdit(kKerbMass);
         },
         {}},
        // The hints invite a hand correction of the axle ratio: the torque was computed from the old one.
        {"axle ratio typed", [&v](const DesignTestWindow& w) { w.set(v.axleRatioEdit, 4.0); }, torque},
        {"gross mass typed over", [](const DesignTestWindow& w) { w.set(kGrossMass, 18000); },
         QStringList{kAxleMass, v.gradeForceEdit, kRollingForce, kAccelerationForce} + wheel},
    };
    for (const auto& c : cases) {
        DesignReportWindow w(GetParam());
        computeEverything(w);
        c.act(w);
        EXPECT_EQ(fieldsShownAsOlder(w), c.older) << c.change;
        w.clickReport();
        if (c.older.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << c.change << ": " << w.ui->lastText().toStdString();
            EXPECT_EQ(w.session.folderEntries(), QStringList{QStringLiteral("report.docx")}) << c.change;
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{olderFieldsMessage(v, c.older)}) << c.change;
            EXPECT_TRUE(w.session.folderEntries().isEmpty()) << c.change;
        }
    }
}

// Recomputing an earlier field to another value makes the fields computed from it older in turn;
// once every step has run again the report is the one a calculation from scratch gives.
TEST_P(DesignReport, ChangedInputThenRecomputedGivesTheReportOfAFreshCalculation)
{
    const DesignVariant& v = designVariant(GetParam());
    DesignReportWindow changed(GetParam());
    computeEverything(changed);
    changed.set(kCapacity, 100);
    changed.clickEdit(kKerbMass);
    changed.clickReport();
    EXPECT_EQ(changed.ui->texts(),
              QStringList{olderFieldsMessage(v, {kGrossMass, kAxleMass, v.gradeForceEdit, kRollingForce, kAccelerationForce,
                                                 kWheelForce, v.torqueEdit, kPower})});
    EXPECT_TRUE(changed.ui->saveRequests.isEmpty());
    EXPECT_TRUE(changed.session.folderEntries().isEmpty());

    changed.ui->clear();
    changed.ui->saveRequests.clear();
    computeEverything(changed);
    EXPECT_EQ(fieldsShownAsOlder(changed), QStringList{});
    const docxtest::Document recomputed = changed.report(changed.session.target());
    EXPECT_TRUE(changed.ui->shown.isEmpty()) << changed.ui->lastText().toStdString();

    DesignReportWindow fresh(GetParam());
    fresh.set(kCapacity, 100);
    computeEverything(fresh);
    const QStringList expected = fresh.report(fresh.session.target()).paragraphTexts();
    EXPECT_TRUE(expected.contains(QStringLiteral("Номинальная вместимость = 100 чел.")));
    EXPECT_EQ(recomputed.paragraphTexts(), expected);
}

// A step that ends in a fault holds no current result in the fields it did not reach: they are
// greyed, a later step that reads them stops with the message instead of computing, the report
// stops, and closing and opening the window again changes none of that. Computed again from
// sound inputs, the report is the one of a fresh calculation.
TEST_P(DesignReport, FieldsOfAFailedStepStopTheLaterStepsAndTheReport)
{
    const DesignVariant& v = designVariant(GetParam());
    DesignReportWindow w(GetParam());
    computeEverything(w);
    const QString torqueBefore = w.text(v.torqueEdit);
    w.set(kGrossMass, 1e308);  // the gross mass typed over, too large for the grade force
    w.ui->clear();
    w.click(QStringLiteral("SpeedButton6"));
    ASSERT_EQ(w.ui->texts().size(), 1);
    const QStringList older{kAxleMass, v.gradeForceEdit, kRollingForce, kAccelerationForce, kWheelForce, v.torqueEdit, kPower};
    EXPECT_EQ(fieldsShownAsOlder(w), older);

    w.ui->clear();
    w.click(QStringLiteral("SpeedButton3"));
    EXPECT_EQ(w.ui->texts(), QStringList{olderFieldsMessage(v, older)});
    EXPECT_EQ(w.text(v.torqueEdit), torqueBefore);

    w.window->close();
    w.window->show();
    w.ui->clear();
    w.clickReport();
    EXPECT_EQ(w.ui->texts(), QStringList{olderFieldsMessage(v, older)});
    EXPECT_TRUE(w.session.folderEntries().isEmpty());

    w.ui->clear();
    w.ui->saveRequests.clear();
    w.set(kGrossMass, 17955);
    w.click(QStringLiteral("SpeedButton6"));
    w.click(QStringLiteral("SpeedButton3"));
    const QStringList walked = w.report(w.session.target()).paragraphTexts();
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();

    DesignReportWindow fresh(GetParam());
    computeEverything(fresh);
    EXPECT_EQ(walked, fresh.report(fresh.session.target()).paragraphTexts());
}

// A step that fails on a window where nothing was computed yet leaves its fields failed, not
// "never computed": they are greyed and the report refuses them instead of printing zeros.
TEST_P(DesignReport, AFirstStepThatFailsStopsTheReport)
{
    const DesignVariant& v = designVariant(GetParam());
    DesignReportWindow w(GetParam());
    w.chooseBus(kSampleBus);
    w.set(kGrossMass, 1e308);
    w.click(QStringLiteral("SpeedButton6"));
    ASSERT_EQ(w.ui->texts().size(), 1);
    EXPECT_TRUE(fieldsShownAsOlder(w).contains(v.gradeForceEdit)) << w.ui->lastText().toStdString();

    w.ui->clear();
    w.clickReport();
    ASSERT_EQ(w.ui->texts().size(), 1);
    EXPECT_EQ(w.ui->texts().front(), olderFieldsMessage(v, fieldsShownAsOlder(w)));
    EXPECT_TRUE(w.session.folderEntries().isEmpty());
}

// The height and width of a chosen model changed: the area is greyed and the report asks for a
// click on it; the click computes it, and the report goes on.
TEST_P(DesignReport, AreaFromNewSizesIsComputedByAClickAsTheMessageSays)
{
    DesignReportWindow w(GetParam());
    w.chooseBus(kSampleBus);
    ASSERT_EQ(w.text(kArea), QStringLiteral("7,50"));
    w.set(kHeight, 2.2);
    w.set(kWidth, 2.0);
    EXPECT_EQ(fieldsShownAsOlder(w), QStringList{kArea});
    w.clickReport();
    EXPECT_EQ(w.ui->texts(), QStringList{olderFieldsMessage(w.variant(), {kArea})});

    w.clickEdit(kArea);
    EXPECT_EQ(w.text(kArea), QStringLiteral("4,40"));
    EXPECT_EQ(fieldsShownAsOlder(w), QStringList{});
    w.ui->clear();
    w.clickReport();
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.session.folderEntries(), QStringList{QStringLiteral("report.docx")});
}

TEST(DesignReportDefaults, ModelTextNamesTheVehicleKind)
{
    for (const auto& [kind, model] : {std::pair{DesignKind::Hydromechanical, "Модель автобуса"},
                                      std::pair{DesignKind::Gearbox, "Модель автобуса"},
                                      std::pair{DesignKind::Trolleybus, "Модель троллейбуса"}}) {
        DesignTestWindow w(kind);
        EXPECT_EQ(findControl<QLineEdit>(w.window.get(), kModelEdit)->text(), QString::fromUtf8(model));
        EXPECT_EQ(findControl<QLineEdit>(w.window.get(), kAuthorEdit)->text(), QStringLiteral("Ф.И.О."));
    }
}

INSTANTIATE_FOR_EVERY_DESIGN_WINDOW(DesignReport);

}  // namespace
