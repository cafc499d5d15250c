// The design reports: the paragraphs as the window's edits show them, the two checks, the save
// dialog.
#include "design_window_fixture.h"

#include "design/design_edit_names.h"
#include "formulas/checked_math.h"
#include "platform/fields/filled_fields.h"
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
                                {32, "Uкп = 6,500"},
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
    explicit DesignReportWindow(DesignKind kind, bool connect = true) : DesignTestWindow(kind, connect)
    {
        setText(kModelEdit, QStringLiteral("М-1"));
    }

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
              QStringLiteral("error: Не удалось сохранить документ \"%1\": файлу не разрешено расти дальше (ограничение "
                             "размера файла)\nopened: ")
                  .arg(path));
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

// An angle typed over the one computed from the grade is what the forces read: the line gives the
// grade that angle stands for (2,8° / 0,56), never the typed grade beside an angle it does not give;
// as the grade field would show it, rounded to a whole per cent (3,1° / 0,56 = 5,54: 6).
TEST_P(DesignReport, TheGradeLineStatesNoConversionThatDoesNotHold)
{
    for (const auto& [angle, line] : {std::pair{"2,8", "Уклон для макс скорости = 5 %. это 2,8 град."},
                                      std::pair{"3,1", "Уклон для макс скорости = 6 %. это 3,1 град."},
                                      std::pair{"0,2", "Уклон для макс скорости = 0 %. это 0,2 град."}}) {
        SCOPED_TRACE(angle);
        DesignReportWindow w(GetParam());
        w.edit(kGrade)->setText(QStringLiteral("10"));
        w.computeMassesAndForces();
        w.edit(kGradeDegrees)->setText(QString::fromUtf8(angle));
        w.click(QStringLiteral("SpeedButton6"));
        w.chooseTyre(kSampleTyre);
        const QStringList texts = w.report(w.session.target()).paragraphTexts();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(line)))
            << texts.filter(QStringLiteral("Уклон")).join(QLatin1Char(10)).toStdString();
    }
}

// The ratio found, then the axle ratio typed as the hint invites (Uм 4): the report prints every
// ratio the torque multiplied, beside the ratio found, which it did not read. Worked by hand with
// F 29,687 kN (60 km/h in the trolleybus: 45,775 kN), r 0,5 m, η 0,96 (0,97):
// 14843,5 / (4 · 1,8 · 3,4 · 0,96) = 631,6; 14843,5 / (4 · 6,5 · 0,96) = 594,7; 22887,3 / (4 · 0,97) = 5898,8.
TEST_P(DesignReport, TheRatioLinesPrintWhatTheTorqueRead)
{
    const std::map<DesignKind, QStringList> expected = {
        {DesignKind::Hydromechanical,
         {"U ГМП+мост при n min = 24,505", "Uгт = 1,800", "Uгмп min = 3,400", "U мост при n max = 4,000",
          "Момент на двигателе max = 631,6 Nm"}},
        {DesignKind::Gearbox,
         {"U КПП+мост при n min = 24,505", "Uкп = 6,500", "U мост при n max = 4,000", "Момент на двигателе max = 594,7 Nm"}},
        {DesignKind::Trolleybus, {"Uмоста = 4,000", "Момент на двигателе = 5898,8 Nm."}},
    };
    DesignReportWindow w(GetParam());
    w.computeMassesAndForces();
    w.chooseTyre(kSampleTyre);
    w.click(QStringLiteral("SpeedButton1"));
    w.set(w.variant().axleRatioEdit, 4.0);  // typed over, the field left
    w.click(QStringLiteral("SpeedButton3"));
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const QStringList texts = w.report(w.session.target()).paragraphTexts();
    const qsizetype ratios = texts.indexOf(QStringLiteral("Передаточные числа:"));
    ASSERT_GE(ratios, 0);
    const QStringList& lines = expected.at(GetParam());
    EXPECT_EQ(texts.mid(ratios + 1, lines.size()), lines);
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

// A result field: its name in messages and where a message sends the user to compute it.
struct DesignField {
    QString edit;
    QString caption;
    QString where;
};

// Every result field in the window's order, the trolleybus's copy of the wheel force and its
// wheel torque included.
std::vector<DesignField> designFields(const DesignVariant& v)
{
    const QString forces = QStringLiteral("нажмите «Расчитать» на закладке ") + kForceTab;
    const QString torque = QStringLiteral("нажмите «Найти Mдв и Рдв» на закладке ") + kTorqueTab;
    std::vector<DesignField> fields = {
        {kKerbMass, "Снаряжённая масса mс (кг)", "кликните по этому полю на закладке " + kMassTab},
        {kGrossMass, "Итого - полная масса общая(кг)", "кликните по этому полю на закладке " + kMassTab},
        // Its own click keeps a gross mass the user typed.
        {kAxleMass, "полная масса на ведущих колёсах(кг)", "кликните по этому полю на закладке " + kMassTab},
        {kArea, "Лобовая площадь (m2)", "кликните по этому полю на закладке " + kForceTab},
        {kGradeDegrees, "Уклон (град.)", "измените поле «" + v.gradeCaption.chopped(1) + "» на закладке " + kForceTab},
        {v.airForceEdit, "Сила сопротивления воздуха при V (kN)", forces},
        {v.gradeForceEdit, v.gradeForceCaption.chopped(2), forces},
        {kRollingForce, "Сила сопротивления качению (kN)", forces},
        {kAccelerationForce, "Сила сопротивления разгону (kN)", forces},
        {kWheelForce, "Итого необходимая сила на колёсах(kN)", forces},
    };
    if (!v.wheelForceCopyEdit.isEmpty())
        fields.push_back({v.wheelForceCopyEdit, "Необходимая сила на колёсах(kN)", forces});
    fields.push_back({v.ratioEdit, v.ratioCaption.chopped(2),
                      "нажмите «" + v.ratioButtonCaption.trimmed() + "» на закладке " + kTorqueTab});
    if (!v.splitRatios.empty())
        fields.push_back({v.axleRatioEdit, v.axleRatioCaption.chopped(2), "нажмите «Тогда Uм» на закладке " + kTorqueTab});
    fields.push_back({v.torqueEdit, "Итого - требуемый момент на двигателе (Nm)", torque});
    fields.push_back({kPower, "это мощность (KWt)", torque});
    if (!v.wheelTorqueEdit.isEmpty())
        fields.push_back({v.wheelTorqueEdit, "соответствует моменту на колёсах (N*m)",
                          "выберите заново «Размерность шины» на закладке " + kTorqueTab});
    return fields;
}

// The fields the forces step computes.
QStringList forceFields(const DesignVariant& v)
{
    QStringList fields{v.airForceEdit, v.gradeForceEdit, kRollingForce, kAccelerationForce, kWheelForce};
    if (!v.wheelForceCopyEdit.isEmpty())
        fields << v.wheelForceCopyEdit;
    return fields;
}

QString captionOf(const DesignVariant& v, const QString& edit)
{
    for (const DesignField& f : designFields(v))
        if (f.edit == edit)
            return f.caption;
    ADD_FAILURE() << "no field " << edit.toStdString();
    return {};
}

// The result fields each field is computed from, as the formulas read them.
QStringList computedFrom(const DesignVariant& v, const QString& edit)
{
    const bool split = !v.splitRatios.empty();
    const std::map<QString, QStringList> reads = {
        {kGrossMass, {kKerbMass}},
        {kAxleMass, {kGrossMass}},
        {v.airForceEdit, {kArea}},
        {v.gradeForceEdit, {kGrossMass, kGradeDegrees}},
        {kRollingForce, {kGrossMass, kGradeDegrees}},
        {kAccelerationForce, {kGrossMass}},
        {kWheelForce, {v.airForceEdit, v.gradeForceEdit, kRollingForce, kAccelerationForce}},
        {v.wheelForceCopyEdit, {kWheelForce}},
        {v.axleRatioEdit, split ? QStringList{v.ratioEdit} : QStringList{}},
        {v.torqueEdit, {kWheelForce, v.axleRatioEdit}},
        {kPower, {v.torqueEdit}},
        {v.wheelTorqueEdit, {kWheelForce}},
    };
    const auto it = reads.find(edit);
    return it == reads.end() ? QStringList{} : it->second;
}

// What a message says of one field that is to be computed again.
struct Redo {
    QString edit;
    QString said;
};

Redo changed(const QString& edit) { return {edit, QStringLiteral("исходные данные изменились после расчёта")}; }
Redo notComputed(const QString& edit, const QString& why) { return {edit, QStringLiteral("не рассчитано: ") + why}; }
Redo computedFromRedone(const DesignVariant& v, const QString& edit, const QString& from)
{
    return {edit, QStringLiteral("рассчитано из «%1», которое нужно рассчитать заново").arg(captionOf(v, from))};
}
QString stoppedBy(const QString& message) { return QStringLiteral("расчёт остановлен сообщением «%1»").arg(message); }
QString faultOf(const QString& error) { return QStringLiteral("расчёт прерван ошибкой «%1»").arg(error); }
QString clearedFor(const DesignVariant& v, const QString& edit)
{
    return QStringLiteral("результаты стёрты, так как результаты «%1» не соответствовали исходным данным")
        .arg(captionOf(v, edit));
}

// The one message listing the fields to compute again, in the window's order whatever the order
// given.
QString redoMessage(const DesignVariant& v, const std::vector<Redo>& redo)
{
    QStringList lines{QStringLiteral("Рассчитайте заново:")};
    for (const DesignField& f : designFields(v))
        for (const Redo& r : redo)
            if (r.edit == f.edit)
                lines << QStringLiteral("«%1»: %2; %3").arg(f.caption, r.said, f.where);
    return lines.join('\r');
}

// What the report says: it names only the fields it prints and those they were computed from, so
// never the trolleybus's copy of the wheel force or its wheel torque; empty when that leaves none.
QString reportRedoMessage(const DesignVariant& v, const std::vector<Redo>& redo)
{
    std::vector<Redo> printed;
    for (const Redo& r : redo)
        if (r.edit != v.wheelForceCopyEdit && r.edit != v.wheelTorqueEdit)
            printed.push_back(r);
    return printed.empty() ? QString() : redoMessage(v, printed);
}

// The fields whose inputs changed after a whole calculation, and every field computed from one of
// them, directly or in turn, named after the first of its sources to compute again.
std::vector<Redo> afterChange(const DesignVariant& v, const QStringList& changedFields)
{
    std::vector<Redo> redo;
    QStringList redone;
    for (const DesignField& f : designFields(v)) {  // a field comes after those it is computed from
        if (changedFields.contains(f.edit)) {
            redo.push_back(changed(f.edit));
            redone << f.edit;
            continue;
        }
        for (const QString& source : computedFrom(v, f.edit))
            if (redone.contains(source)) {
                redo.push_back(computedFromRedone(v, f.edit, source));
                redone << f.edit;
                break;
            }
    }
    return redo;
}

QStringList editsOf(const DesignVariant& v, const std::vector<Redo>& redo)
{
    QStringList edits;
    for (const DesignField& f : designFields(v))
        for (const Redo& r : redo)
            if (r.edit == f.edit)
                edits << f.edit;
    return edits;
}

// Every field greyed, the unprinted ones included.
QStringList greyedFields(const DesignTestWindow& w)
{
    QStringList greyed;
    for (const DesignField& f : designFields(w.variant()))
        if (shownAsOlder(w.edit(f.edit)))
            greyed << f.edit;
    return greyed;
}

// After a whole calculation, a change makes older every field computed from it, directly or
// through another field: each is greyed at once, and the report stops with one message listing
// all of them with where to compute each. The same value again, a change and back, an input no
// field read or a field computed again to the same value makes nothing older; a field the user
// types over is an input from then on.
TEST_P(DesignReport, OlderFieldsAreGreyedAndListedInOneMessage)
{
    const DesignVariant& v = designVariant(GetParam());
    const struct {
        const char* change;
        std::function<void(const DesignTestWindow&)> act;
        QStringList changedFields;  // the fields that read the changed input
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
        {"capacity", [](const DesignTestWindow& w) { w.set(kCapacity, 100); }, {kKerbMass}},
        {"acceleration", [](const DesignTestWindow& w) { w.set(kAcceleration, 1.2); }, {kAccelerationForce}},
        {"height", [](const DesignTestWindow& w) { w.set(kHeight, 3.2); }, {kArea}},
        {"design rpm", [](const DesignTestWindow& w) { w.set(kDesignRpm, 700); }, {v.ratioEdit, kPower}},
        {"efficiency", [](const DesignTestWindow& w) { w.set(kEfficiency, 0.9); }, {v.torqueEdit}},
        {"adhesion, read by no step", [](const DesignTestWindow& w) { w.set(kAdhesion, 0.5); }, {}},
        {"kerb mass computed again to the same value",
         [](const DesignTestWindow& w) {
             w.set(kCapacity, 100);
             w.set(kMassPerPerson, 154);
             w.clickEdit(kKerbMass);
         },
         {}},
        // The hints invite a hand correction of the axle ratio: the torque was computed from the old one.
        {"axle ratio typed", [&v](const DesignTestWindow& w) { w.set(v.axleRatioEdit, 4.0); }, {v.torqueEdit}},
        {"gross mass typed over", [](const DesignTestWindow& w) { w.set(kGrossMass, 18000); },
         {kAxleMass, v.gradeForceEdit, kRollingForce, kAccelerationForce}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        DesignReportWindow w(GetParam());
        computeEverything(w);
        c.act(w);
        const std::vector<Redo> redo = afterChange(v, c.changedFields);
        EXPECT_EQ(greyedFields(w), editsOf(v, redo));
        w.clickReport();
        if (redo.empty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            EXPECT_EQ(w.session.folderEntries(), QStringList{QStringLiteral("report.docx")});
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{reportRedoMessage(v, redo)});
            EXPECT_TRUE(w.session.folderEntries().isEmpty());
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
    EXPECT_EQ(changed.ui->texts(), QStringList{reportRedoMessage(v, afterChange(v, {kGrossMass}))});
    EXPECT_TRUE(changed.ui->saveRequests.isEmpty());
    EXPECT_TRUE(changed.session.folderEntries().isEmpty());

    changed.ui->clear();
    changed.ui->saveRequests.clear();
    computeEverything(changed);
    EXPECT_EQ(greyedFields(changed), QStringList{});
    const docxtest::Document recomputed = changed.report(changed.session.target());
    EXPECT_TRUE(changed.ui->shown.isEmpty()) << changed.ui->lastText().toStdString();

    DesignReportWindow fresh(GetParam());
    fresh.set(kCapacity, 100);
    computeEverything(fresh);
    const QStringList expected = fresh.report(fresh.session.target()).paragraphTexts();
    EXPECT_TRUE(expected.contains(QStringLiteral("Номинальная вместимость = 100 чел.")));
    EXPECT_EQ(recomputed.paragraphTexts(), expected);
}

// A step that ends in a fault holds no current result in any field it computes: they are greyed,
// a later step that reads them stops naming them as not computed, the report stops, and closing
// and opening the window again changes none of that. Computed again from sound inputs, the
// report is the one of a fresh calculation.
TEST_P(DesignReport, FieldsOfAFailedStepStopTheLaterStepsAndTheReport)
{
    const DesignVariant& v = designVariant(GetParam());
    DesignReportWindow w(GetParam());
    computeEverything(w);
    const QString torqueBefore = w.text(v.torqueEdit);
    w.set(kGrossMass, 1e308);  // the gross mass typed over, too large for the grade force
    w.ui->clear();
    w.click(QStringLiteral("SpeedButton6"));
    EXPECT_EQ(w.ui->texts(), QStringList{kOverflow});
    std::vector<Redo> redo = {changed(kAxleMass), computedFromRedone(v, v.torqueEdit, kWheelForce),
                              computedFromRedone(v, kPower, v.torqueEdit)};
    for (const QString& force : forceFields(v))
        redo.push_back(notComputed(force, faultOf(kOverflow)));
    if (!v.wheelTorqueEdit.isEmpty())
        redo.push_back(computedFromRedone(v, v.wheelTorqueEdit, kWheelForce));
    EXPECT_EQ(greyedFields(w), editsOf(v, redo));

    // The torque step needs the wheel force and the forces it is the sum of; stopped, it holds no
    // current result either.
    w.ui->clear();
    w.click(QStringLiteral("SpeedButton3"));
    std::vector<Redo> needed;
    for (const Redo& r : redo)
        if (computedFrom(v, kWheelForce).contains(r.edit) || r.edit == kWheelForce)
            needed.push_back(r);
    EXPECT_EQ(w.ui->texts(), QStringList{redoMessage(v, needed)});
    EXPECT_EQ(w.text(v.torqueEdit), torqueBefore);
    for (Redo& r : redo)
        if (r.edit == v.torqueEdit || r.edit == kPower)
            r = notComputed(r.edit, clearedFor(v, kWheelForce));

    w.window->close();
    w.window->show();
    w.ui->clear();
    w.clickReport();
    EXPECT_EQ(w.ui->texts(), QStringList{reportRedoMessage(v, redo)});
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

const QString kTwinTyre = QStringLiteral("R 0.5 б");  // another tyre of the sample tyre's radius

// A step after a failure, a refusal or a change: what the step says, what it leaves as it was,
// and every field that then holds no current result, greyed and named by the report in one
// message; without any the report is saved.
struct NotCurrentCase {
    const char* name;
    std::function<void(DesignReportWindow&)> before;
    std::function<void(DesignReportWindow&)> step;
    QStringList stepTexts;
    QStringList kept;
    std::vector<Redo> report;
    bool failureAlone = false;  // no input changed
};

std::vector<NotCurrentCase> notCurrentCases(const DesignVariant& v)
{
    const bool split = !v.splitRatios.empty();
    const QString refusal = QStringLiteral("Введите КПД трансмиссии.");
    auto from = [&v](const QString& edit, const QString& source) { return computedFromRedone(v, edit, source); };
    auto cleared = [&v](const QString& edit, const QString& because) { return notComputed(edit, clearedFor(v, because)); };
    auto click = [](const char* button) {
        return [button](DesignReportWindow& w) { w.click(QString::fromLatin1(button)); };
    };
    const QString ratioReader = split ? v.axleRatioEdit : v.torqueEdit;

    std::vector<Redo> stoppedForces = {changed(kKerbMass), from(kGrossMass, kKerbMass), from(kAxleMass, kGrossMass)};
    std::vector<Redo> firstForcesFaulted;
    for (const QString& force : forceFields(v)) {
        stoppedForces.push_back(cleared(force, kGrossMass));
        firstForcesFaulted.push_back(notComputed(force, faultOf(kOverflow)));
    }

    // The forces of a first calculation, stopped by the gross mass (and the area) it reads.
    auto firstForcesStopped = [&](const std::vector<Redo>& older) {
        std::vector<Redo> redo = older;
        redo.push_back(from(kAxleMass, kGrossMass));
        for (const QString& force : forceFields(v))
            redo.push_back(cleared(force, older.front().edit));  // the first in the window's order
        return redo;
    };

    const QString emptyRolling = emptyFieldText(QStringLiteral("К-т сопротивления качению"));
    std::vector<Redo> firstForcesRefused;
    for (const QString& force : forceFields(v))
        firstForcesRefused.push_back(notComputed(force, stoppedBy(emptyRolling)));

    std::vector<Redo> afterFaultedRatio = {notComputed(v.ratioEdit, faultOf(kDivisionByZero))};
    std::vector<Redo> onlyNeeded = {changed(kArea), from(v.airForceEdit, kArea), from(kWheelForce, v.airForceEdit),
                                    changed(v.ratioEdit)};
    if (split) {
        afterFaultedRatio.push_back(cleared(v.axleRatioEdit, v.ratioEdit));
        onlyNeeded.push_back(cleared(v.axleRatioEdit, v.ratioEdit));
        onlyNeeded.push_back(from(v.torqueEdit, kWheelForce));
        onlyNeeded.push_back(changed(kPower));  // it reads the design rpm itself
    } else {
        for (const QString& edit : {v.torqueEdit, kPower}) {
            afterFaultedRatio.push_back(cleared(edit, v.ratioEdit));
            onlyNeeded.push_back(cleared(edit, kWheelForce));  // the first older one in the window's order
        }
        onlyNeeded.push_back(from(v.wheelForceCopyEdit, kWheelForce));
        onlyNeeded.push_back(from(v.wheelTorqueEdit, kWheelForce));
    }
    // The split reads only the overall ratio; the trolleybus's torque step reads its ratio and
    // the wheel force.
    const QString neededMessage =
        split ? redoMessage(v, {changed(v.ratioEdit)})
              : redoMessage(v, {changed(kArea), from(v.airForceEdit, kArea), from(kWheelForce, v.airForceEdit),
                                changed(v.ratioEdit)});

    return {
        {"kerb mass overflowed, then the gross mass",
         [](DesignReportWindow& w) {
             w.set(kMassPerPerson, 1e308);
             w.clickEdit(kKerbMass);
         },
         [](DesignReportWindow& w) { w.clickEdit(kGrossMass); },
         {redoMessage(v, {notComputed(kKerbMass, faultOf(kOverflow))})},
         {kGrossMass, kAxleMass},
         {notComputed(kKerbMass, faultOf(kOverflow)), cleared(kGrossMass, kKerbMass), cleared(kAxleMass, kKerbMass)},
         true},
        {"torque refused by its own check", [](DesignReportWindow& w) { w.set(kEfficiency, 0.0); }, click("SpeedButton3"),
         {refusal},
         {v.torqueEdit, kPower},
         {notComputed(v.torqueEdit, stoppedBy(refusal)), notComputed(kPower, stoppedBy(refusal))},
         true},
        {"torque overflowed, and with it the power",
         [&v](DesignReportWindow& w) {
             w.set(kWheelForce, 30.0);  // before the tyre, from which the trolleybus takes its wheel torque
             w.chooseTyre(kSampleTyre);
             w.set(v.axleRatioEdit, 4.0);
             w.set(kEfficiency, 1e-308);
         },
         click("SpeedButton3"),
         {kOverflow},
         {v.torqueEdit, kPower},
         {notComputed(v.torqueEdit, faultOf(kOverflow)), notComputed(kPower, faultOf(kOverflow))},
         true},
        {"forces overflowed on the first calculation",
         [](DesignReportWindow& w) {
             w.chooseBus(kSampleBus);
             w.set(kGrossMass, 1e308);
         },
         click("SpeedButton6"),
         {kOverflow},
         {},
         firstForcesFaulted,
         true},
        {"forces stopped by a kerb mass computed from another capacity",
         [](DesignReportWindow& w) {
             w.computeMassesAndForces();
             w.set(kCapacity, 100);
         },
         click("SpeedButton6"),
         {redoMessage(v, {changed(kKerbMass), from(kGrossMass, kKerbMass)})},
         {},
         stoppedForces},
        {"forces of a first calculation stopped by a gross mass computed from another kerb mass",
         [](DesignReportWindow& w) {
             w.chooseBus(kSampleBus);
             w.clickEdit(kGrossMass);
             w.clickEdit(kKerbMass);
         },
         click("SpeedButton6"),
         {redoMessage(v, {changed(kGrossMass)})},
         forceFields(v),
         firstForcesStopped({changed(kGrossMass)})},
        {"forces of a first calculation reading an older gross mass and an older area",
         [](DesignReportWindow& w) {
             w.chooseBus(kSampleBus);
             w.clickEdit(kGrossMass);
             w.clickEdit(kKerbMass);
             w.set(kHeight, 3.2);
         },
         click("SpeedButton6"),
         {redoMessage(v, {changed(kGrossMass), changed(kArea)})},
         forceFields(v),
         firstForcesStopped({changed(kGrossMass), changed(kArea)})},
        {"forces of a first calculation refused by an emptied rolling coefficient",
         [](DesignReportWindow& w) {
             w.chooseBus(kSampleBus);
             w.clickEdit(kKerbMass);
             w.clickEdit(kGrossMass);
             w.edit(kRollingCoefficient)->setText({});
         },
         click("SpeedButton6"),
         {emptyRolling},
         forceFields(v),
         firstForcesRefused,
         true},
        {"ratio faulted, then a step that reads it",
         [&v](DesignReportWindow& w) {
             w.set(kWheelForce, 30.0);
             w.chooseTyre(kSampleTyre);
             w.set(v.designSpeedEdit, 0.0);
             w.click(QStringLiteral("SpeedButton1"));
         },
         click(split ? "SpeedButton2" : "SpeedButton3"),
         {redoMessage(v, {notComputed(v.ratioEdit, faultOf(kDivisionByZero))})},
         split ? QStringList{v.axleRatioEdit} : QStringList{v.torqueEdit, kPower},
         afterFaultedRatio,
         true},
        {"a tyre of the same radius chosen", computeEverything,
         [](DesignReportWindow& w) { w.chooseTyre(kTwinTyre); }, {}, {}, {}},
        {"another tyre chosen and the first again", computeEverything,
         [](DesignReportWindow& w) {
             w.chooseTyre(QStringLiteral("275/70 R22.5"));
             w.chooseTyre(kSampleTyre);
         },
         {}, {}, {}},
        {"height and design rpm changed, then a step that reads the ratio",
         [](DesignReportWindow& w) {
             computeEverything(w);
             w.set(kHeight, 3.2);
             w.set(kDesignRpm, 700);
         },
         click(split ? "SpeedButton2" : "SpeedButton3"),
         {neededMessage},
         {ratioReader},
         onlyNeeded},
    };
}

// A field whose calculation failed, was refused or stopped holds no current result: it is greyed,
// a step that reads it stops naming it as not computed and why, and the report names it among
// every field to compute again. A step names only the fields it reads, and a failure alone never
// says that inputs changed.
TEST_P(DesignReport, FieldsWithoutCurrentResultsStopTheStepsThatReadThemAndTheReport)
{
    const DesignVariant& v = designVariant(GetParam());
    for (const NotCurrentCase& c : notCurrentCases(v)) {
        SCOPED_TRACE(c.name);
        DesignReportWindow w(GetParam(), false);
        storeElsewhere(w.db.databasePath(), QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, 0.5)"),
                       {kTwinTyre});
        w.connectWindow();
        c.before(w);
        QStringList kept;
        for (const QString& edit : c.kept)
            kept << w.text(edit);
        w.ui->clear();
        c.step(w);
        EXPECT_EQ(w.ui->texts(), c.stepTexts);
        for (qsizetype i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(w.text(c.kept[i]), kept[i]) << c.kept[i].toStdString();

        QStringList greyed;
        for (const DesignField& f : designFields(v))
            for (const Redo& r : c.report)
                if (r.edit == f.edit)
                    greyed << f.edit;
        EXPECT_EQ(greyedFields(w), greyed);

        const QStringList stepTexts = w.ui->texts();
        w.ui->clear();
        w.clickReport();
        if (const QString said = reportRedoMessage(v, c.report); said.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            EXPECT_EQ(w.session.folderEntries(), QStringList{QStringLiteral("report.docx")});
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{said});
            EXPECT_TRUE(w.session.folderEntries().isEmpty());
        }
        if (c.failureAlone) {
            for (const QString& text : stepTexts + w.ui->texts())
                EXPECT_FALSE(text.contains(QStringLiteral("изменились"))) << text.toStdString();
        }
    }
}

// A field whose inputs changed is greyed and the report asks for what computes it again; doing
// what the message says computes it, keeps what the user typed, and the report goes on.
TEST_P(DesignReport, FieldsAreComputedAgainAsTheMessageSaysKeepingWhatWasTyped)
{
    const struct {
        const char* name;
        std::function<void(DesignReportWindow&)> change;
        QString field;
        std::function<void(DesignReportWindow&)> asTheMessageSays;
        std::vector<std::pair<QString, QString>> shown;  // edit and its text afterwards
    } cases[] = {
        {"height and width of the chosen model changed",
         [](DesignReportWindow& w) {
             w.chooseBus(kSampleBus);
             ASSERT_EQ(w.text(kArea), QStringLiteral("7,50"));
             w.set(kHeight, 2.2);
             w.set(kWidth, 2.0);
         },
         kArea, [](DesignReportWindow& w) { w.clickEdit(kArea); }, {{kArea, QStringLiteral("4,40")}}},
        // The label under the masses invites typing the gross mass: the driven-axle mass follows it.
        {"gross mass typed over",
         [](DesignReportWindow& w) {
             w.clickEdit(kKerbMass);
             w.clickEdit(kGrossMass);
             w.set(kGrossMass, 19000);
         },
         kAxleMass, [](DesignReportWindow& w) { w.clickEdit(kAxleMass); },
         {{kGrossMass, QStringLiteral("19000,0")}, {kAxleMass, QStringLiteral("13300,0")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignReportWindow w(GetParam());
        c.change(w);
        EXPECT_EQ(greyedFields(w), QStringList{c.field});
        w.clickReport();
        EXPECT_EQ(w.ui->texts(), QStringList{redoMessage(w.variant(), {changed(c.field)})});

        w.ui->clear();
        c.asTheMessageSays(w);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        for (const auto& [edit, text] : c.shown)
            EXPECT_EQ(w.text(edit), text) << edit.toStdString();
        EXPECT_EQ(greyedFields(w), QStringList{});
        w.clickReport();
        EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        EXPECT_EQ(w.session.folderEntries(), QStringList{QStringLiteral("report.docx")});
    }
}

// A result the user typed over after its step is the user's value: where no later step read it,
// the report refuses, naming it and where it is computed, before any other result that does not
// stand; a typed value a later step then read prints as that step read it.
TEST_P(DesignReport, AResultTypedOverPrintsOnlyAsALaterStepReadIt)
{
    const DesignVariant& v = designVariant(GetParam());
    const struct {
        const char* name;
        std::function<void(DesignReportWindow&)> act;
        QString refusedFor;        // empty: the report is written
        QStringList printedLines;  // with the report written
    } cases[] = {
        {"power typed over", [](DesignReportWindow& w) { w.set(kPower, 999); }, kPower, {}},
        {"driven-axle mass typed over", [](DesignReportWindow& w) { w.set(kAxleMass, 13000); }, kAxleMass, {}},
        // What the user typed comes first: the kerb mass and all it led to are older as well.
        {"power typed over, then the capacity changed",
         [](DesignReportWindow& w) {
             w.set(kPower, 999);
             w.set(kCapacity, 100);
         },
         kPower, {}},
        // The label under the masses invites typing the gross mass: the steps after it read it.
        {"gross mass typed, then read by the later steps",
         [&v](DesignReportWindow& w) {
             w.set(kGrossMass, 18500);
             w.clickEdit(kAxleMass);
             w.click(QStringLiteral("SpeedButton6"));
             w.click(QStringLiteral("SpeedButton3"));
             if (!v.wheelTorqueEdit.isEmpty())
                 w.chooseTyre(kSampleTyre);
         },
         {},
         {QStringLiteral("Полная масса общая = 18500,0 кг."), QStringLiteral("Полная масса на ведущих колёсах = 12950,0 кг.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignReportWindow w(GetParam());
        computeEverything(w);
        c.act(w);
        w.ui->clear();
        if (c.refusedFor.isEmpty()) {
            const QStringList texts = w.report(w.session.target()).paragraphTexts();
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            for (const QString& line : c.printedLines)
                EXPECT_TRUE(texts.contains(line)) << line.toStdString();
            continue;
        }
        w.clickReport();
        const QString field = fieldCaption(w.edit(c.refusedFor));
        QString where;
        for (const DesignField& f : designFields(v))
            if (f.edit == c.refusedFor)
                where = QStringLiteral("«%1»: поле «%2» изменено вручную после расчёта; %3").arg(f.caption, field, f.where);
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Рассчитайте заново:\r") + where});
        EXPECT_TRUE(w.session.folderEntries().isEmpty());
    }
}

// A result the report does not print, and that no printed line read, stops nothing: the
// trolleybus's wheel torque, computed when the tyre is chosen, is older after the forces changed.
TEST(DesignReportTrolleybus, AResultNotPrintedStopsNothing)
{
    DesignReportWindow w(DesignKind::Trolleybus);
    computeEverything(w);
    w.set(kAcceleration, 1.2);
    w.click(QStringLiteral("SpeedButton6"));
    w.click(QStringLiteral("SpeedButton3"));
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const QStringList texts = w.report(w.session.target()).paragraphTexts();
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Сила сопротивления разгону = 21,5 кN."))) << texts.join('\n').toStdString();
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
