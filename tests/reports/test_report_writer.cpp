/*
 * Tests the report writer through a window built only for them, driving it the way a user does:
 * arrange the controls or the results, queue an answer for the save dialog, press
 * SpeedButton_Word, then read the written .docx back or inspect the messages the recording UI
 * kept. ReportWindow owns a test database, data sets over its tables, a report tab and one control
 * of each kind a report prints. The report's contents write whatever a test has put into `items`
 * at the moment the button is pressed. passChecks has to run before the press in every test that
 * expects a document, since the definition's two checks fail on a fresh window. The failure tests
 * also check that the file an earlier report left stays unchanged and that the button writes again
 * afterwards.
 */
#include "support/report_fixture.h"

#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/fields/numeric_edit.h"
#include "platform/record/result_record.h"
#include "reports/printed_values.h"
#include "reports/report_contents.h"
#include "reports/report_tab.h"
#include "traction_common/window_report_source.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include <csignal>
#include <map>
#include <optional>
#include <sys/resource.h>

using namespace zvk;
using namespace zvk::test;

namespace {

// English Metric Units per typographic point in Office Open XML (914400 per inch divided by 72). A
// 200-pixel chart at 0.75 pt per pixel is expected as 200 × 0.75 × 12700 = 1,905,000 EMU.
constexpr double kEmuPerPoint = 12700;

// A window whose report reads the results its record keeps. No window family is behind it: a test
// defines and runs the calculations itself.
class RecordWindow : public QWidget, public WindowReportSource {
public:
    // The report source is given this widget, and the report controls and data sets the tests
    // create are children of it.
    RecordWindow() : WindowReportSource(this) {}

    QString olderResultsText() const override { return {}; }
    // The record the tests fill through record.define and record.run. Items built with kept,
    // derived and asRead read their values from here.
    const ResultRecord* reportedResults() const override { return &record; }
    QString typedOverText(const QString& key, const QObject* output) const override
    {
        // Builds the refusal for a field typed over after its calculation. For output E1 and key
        // TabSheet10 it gives "Поле E1 изменено после расчёта TabSheet10.", which
        // AResultLinePrintsTheResultItsCalculationKept expects word for word.
        return QStringLiteral("Поле %1 изменено после расчёта %2.").arg(output->objectName(), key);
    }

    // Public so that a test can define results and run them directly, without any calculation
    // window.
    ResultRecord record;
};

// A window with one control of every kind a report prints, and result data sets over tables of
// a test database: T_A (3 rows), T_B (5 rows), T_Empty, and the torque curve Dvig (2 rows).
class ReportWindow {
public:
    // Creates and fills the four tables before each data set is opened. Each set is parented to
    // the window, so findChild locates it by its table name; the series tables and the failure
    // test depend on that lookup.
    ReportWindow()
    {
        connection.open(QStringLiteral("report-test"), db.databasePath());
        connection.exec(QStringLiteral("CREATE TABLE T_A (V REAL, nt TEXT)"));
        connection.exec(QStringLiteral("CREATE TABLE T_B (V TEXT, nt REAL)"));
        connection.exec(QStringLiteral("CREATE TABLE T_Empty (V REAL, nt REAL)"));
        connection.exec(QStringLiteral("CREATE TABLE Dvig (n REAL, M REAL)"));
        // nt goes into a TEXT column as "1200", "1400" and "1600". A series table prints V at two
        // decimals: 1.5 → "1,50", 0.125 → "0,13", -2.0 → "-2,00".
        for (const auto& [v, nt] : {std::pair{1.5, "1200"}, {0.125, "1400"}, {-2.0, "1600"}})
            connection.exec(QStringLiteral("INSERT INTO T_A VALUES (?, ?)"), {v, QString::fromLatin1(nt)});
        // Here V is text with a decimal comma ("1,5" … "5,5") and nt is REAL (1.3 … 5.3). The
        // series test expects them printed as "1,50" … "5,50" and "1,3" … "5,3".
        for (int i = 1; i <= 5; ++i)
            connection.exec(QStringLiteral("INSERT INTO T_B VALUES (?, ?)"), {QStringLiteral("%1,5").arg(i), i + 0.3});
        // The torque curve has two rows, at 1000 and 2000 with torque 400. A series table built on
        // Dvig keeps these two rows even when every series in it is empty.
        for (int i = 1; i <= 2; ++i)
            connection.exec(QStringLiteral("INSERT INTO Dvig VALUES (?, ?)"), {1000.0 * i, 400.0});
        for (const char* name : {"T_A", "T_B", "T_Empty", "Dvig"}) {
            auto* set = new DataSet(QString::fromLatin1(name), &connection, &window);
            set->setSql(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(name)));
            set->Open();
        }

        // installReportTab fills this tab with the model prompt and edit, the author prompt and
        // edit, and the report button, all in the given order. The model edit starts with "Модель
        // автобуса", which modelName() then prints in the title.
        tab = new QWidget(&window);
        installReportTab(window, tab, QStringLiteral("Укажите модель:"), QStringLiteral("Модель автобуса"),
                         definition());
        // No item is current, so the "Нет выбора." check fails until passChecks chooses index 0.
        auto* combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("ComboBox_X"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        combo->setCurrentIndex(-1);
        // Two float edits showing two decimals. zeroValuesCheck fails while both hold 0, which is
        // why passChecks sets E2 to 1; a report then prints E2 as "1,00".
        for (const char* name : {"E1", "E2"}) {
            auto* edit = new TspSkinNumericEdit(TspSkinNumericEdit::ValueType::Float, 2, &window);
            edit->setObjectName(QString::fromLatin1(name));
        }
        auto* label = new QLabel(QStringLiteral("подпись"), &window);
        label->setObjectName(QStringLiteral("Label1"));
        // Two lines of text, which a report prints as two paragraphs followed by an empty one.
        auto* memo = new QPlainTextEdit(&window);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setPlainText(QStringLiteral("строка 1\nстрока 2"));
        // One series of one point, sized 200 × 100 pixels. The document test expects it as a 150 ×
        // 75 pt picture.
        auto* chart = new Chart(&window);
        chart->setObjectName(QStringLiteral("DBChart_A"));
        chart->addLineSeries(QStringLiteral("s"))->AddXY(1, 2);
        chart->resize(200, 100);
        // A plain red pixmap, 40 pixels wide, which the report should size to 30 pt.
        QPixmap sketch(40, 20);
        sketch.fill(Qt::red);
        auto* image = new QLabel(&window);
        image->setObjectName(QStringLiteral("Image1"));
        image->setPixmap(sketch);
    }

    // Each of these helpers looks its control up by object name when it is called. They work for
    // any control with that name that the window holds, the report tab's edits included.
    void choose(int index) const { window.findChild<QComboBox*>(QStringLiteral("ComboBox_X"))->setCurrentIndex(index); }
    void setValue(const QString& edit, double value) const
    {
        window.findChild<TspSkinNumericEdit*>(edit)->setValue(value);
    }
    void type(const QString& edit, const QString& text) const { window.findChild<QLineEdit*>(edit)->setText(text); }
    // Presses the report button. Checks, the save dialog, writing and opening the document all run
    // synchronously inside this click.
    void press() const { window.findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"))->click(); }

    // Replaced by a test before it presses the button.
    std::vector<ReportItem> items;

    // Declared before connection, so the database exists when the constructor body opens it. As
    // members are destroyed in reverse order, the window and the data sets that are its children
    // go before the connection, and the connection goes before the database.
    TestDatabase db;
    DbConnection connection;
    RecordWindow window;
    QWidget* tab = nullptr;
    // Records each message shown, each save-dialog request and each document opened. It answers
    // the save dialog from saveAnswers; when that queue is empty, the dialog is treated as
    // cancelled.
    ScopedRecordingUi ui;

private:
    // Checks run in the listed order: the combo box first, then the zero values. The contents
    // lambda captures this and reads items only when the report is written, so items assigned
    // after construction are the ones used.
    ReportDefinition definition()
    {
        ReportDefinition report;
        report.checks = {notChosenCheck(QStringLiteral("ComboBox_X"), QStringLiteral("Нет выбора.")),
                         zeroValuesCheck({QStringLiteral("E1"), QStringLiteral("E2")}, QStringLiteral("Нули."))};
        report.title = {{lit(QStringLiteral("РАСЧЁТ: ")), modelName()}};
        report.contents = [this](ReportWriter& writer) { writeReportItems(writer, items); };
        return report;
    }
};

// A window whose checks all pass.
void passChecks(const ReportWindow& w)
{
    // Choosing item 0 and giving E2 a non-zero value makes both of the definition's checks pass.
    w.choose(0);
    w.setValue(QStringLiteral("E2"), 1);
}

QString fileText(const QString& path)
{
    QFile f(path);
    // Returns an empty string when the file cannot be opened, so a missing file never compares
    // equal to "earlier report".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(ReportChecks, RunInOrderAndTheFirstFailureEndsTheReport)
{
    struct Case {
        const char* name;
        std::function<void(ReportWindow&)> arrange;
        QString message;  // empty: every check passes and the dialog is asked
    };
    const Case cases[] = {
        {"model empty, later checks failing too",
         [](ReportWindow& w) {
             w.type(kModelEdit, {});
             w.type(kAuthorEdit, {});
         },
         kModelMissing},
        {"nothing chosen", [](ReportWindow& w) { w.choose(-1); }, QStringLiteral("Нет выбора.")},
        {"every value 0", [](ReportWindow& w) { w.setValue(QStringLiteral("E2"), 0); }, QStringLiteral("Нули.")},
        {"one value not 0", [](ReportWindow& w) { w.setValue(QStringLiteral("E1"), -0.0); }, {}},
        {"name empty", [](ReportWindow& w) { w.type(kAuthorEdit, {}); }, kAuthorMissing},
        {"blanks are text",
         [](ReportWindow& w) {
             w.type(kModelEdit, QStringLiteral("  "));
             w.type(kAuthorEdit, QStringLiteral(" "));
         },
         {}},
        {"defaults", [](ReportWindow&) {}, {}},
    };
    // A case that expects no message still queues no save answer. The dialog is asked once and
    // counts as cancelled, so no case opens a document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportWindow w;
        passChecks(w);
        c.arrange(w);
        w.press();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
            EXPECT_EQ(w.ui->saveRequests.size(), 1);
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{c.message});
            EXPECT_EQ(w.ui->shown.first().kind, MessageKind::Information);
            EXPECT_TRUE(w.ui->saveRequests.isEmpty());
        }
        EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
    }
}

// With nothing queued for the dialog, the report is cancelled at the dialog, and the folder has to
// stay empty.
TEST(ReportFile, TheDialogProposesTheModelInDocumentsAndCancelWritesNothing)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    // The slash in the model is replaced with an underscore while the quotes are kept, so the
    // dialog should propose "А-12_65 \"Н\".docx".
    w.type(kModelEdit, QStringLiteral("А-12/65 \"Н\""));
    w.press();
    ASSERT_EQ(w.ui->saveRequests.size(), 1);
    const FileDialogRequest& r = w.ui->saveRequests.first();
    EXPECT_EQ(r.title, QStringLiteral("Сохранение файла отчёта."));
    EXPECT_EQ(r.proposedName, QStringLiteral("А-12_65 \"Н\".docx"));
    EXPECT_EQ(r.filter, QStringLiteral("Документ Word (*.docx)"));
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("docx"));
    EXPECT_TRUE(QDir(r.directory).exists()) << r.directory.toStdString();
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());
}

// Without a program of the desktop for .docx files the report is still saved, and the user is told where.
TEST(ReportFile, WhenNoProgramOpensTheReportAMessageSaysWhereItWasSaved)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    // The recording UI reports that no program opened the document. The open attempt is still
    // recorded, and a single information message gives the saved path.
    w.ui->documentsOpen = false;
    w.ui->saveAnswers << session.target();
    w.press();
    EXPECT_EQ(w.ui->openedDocuments, QStringList{session.target()});
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Information);
    EXPECT_EQ(w.ui->lastText(), QStringLiteral("Отчёт сохранён: ") + session.target());
    EXPECT_FALSE(readReport(session.target()).paragraphTexts().isEmpty());
}

// A model of 10,000 characters makes a file name no file system takes: the error box names it cut.
TEST(ReportFile, ANameTheFileSystemRefusesIsShownCut)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    // A 10,000-character model becomes a file name that cannot be created. The error message cuts
    // the name to its first 40 characters, adds an ellipsis and keeps the folder's path.
    const QString model(10000, QLatin1Char('x'));
    w.type(kModelEdit, model);
    w.ui->saveAnswers << session.target(model + QStringLiteral(".docx"));
    w.press();
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Не удалось сохранить документ \"%1/%2…\": имя файла или путь к нему "
                                                        "длиннее, чем принимает файловая система")
                                             .arg(QFileInfo(session.target()).path(), QString(40, QLatin1Char('x')))});
    EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());
}

TEST(ReportDocument, PageFontTitleParagraphsPicturesAndFooter)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    // The items cover text with a continued line, pictures and conditions. A line ending in
    // ReportEnd::Continue shares its paragraph with the following chart, and mark() closes the
    // paragraph. The next two pictures end together, so one paragraph holds both of them. The
    // false condition prints nothing. nowStored reads T_A's nt at the data set's current record,
    // here the first row, "1200".
    w.items = {
        line({lit(QStringLiteral("Значение: ")), nowShown(QStringLiteral("E2"))}),
        line({lit(QStringLiteral("Текст и рисунок ")), nowShown(QStringLiteral("Label1"))}, ReportEnd::Continue),
        picture(QStringLiteral("DBChart_A")),
        mark(),
        picture(QStringLiteral("DBChart_A")),
        picture(QStringLiteral("Image1"), ReportEnd::Paragraph),
        line({nowShown(QStringLiteral("Memo1"))}),
        when(chosen(QStringLiteral("ComboBox_X")), line({lit(QStringLiteral("выбрано"))})),
        when([](const ReportSource&) { return false; }, line({lit(QStringLiteral("не выбрано"))})),
        line({lit(QStringLiteral("nt=")), nowStored(QStringLiteral("T_A"), QStringLiteral("nt")), lit(QStringLiteral("."))}),
    };
    w.ui->saveAnswers << session.target();
    w.press();
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.ui->openedDocuments, QStringList{session.target()});

    const docxtest::Document doc = readReport(session.target());
    EXPECT_EQ(doc.orientation, QStringLiteral("landscape"));
    EXPECT_GT(doc.pageWidth, doc.pageHeight);
    // The page margins are expected in twentieths of a point (twips): 900 at the top, 400 at the
    // bottom, 400 on the left and 200 on the right.
    EXPECT_EQ((QList<int>{doc.top, doc.bottom, doc.left, doc.right}), (QList<int>{900, 400, 400, 200}));
    EXPECT_EQ(doc.paragraphTexts(), (QStringList{
                                        "РАСЧЁТ: Модель автобуса",
                                        "Значение: 1,00",
                                        "Текст и рисунок подпись",
                                        "",
                                        "строка 1",
                                        "строка 2",
                                        "",
                                        "выбрано",
                                        "nt=1200.",
                                        "Расчёт произвёл: Ф.И.О." + kFooterDate,
                                    }));
    const QList<docxtest::Paragraph> paragraphs = doc.paragraphs();
    // Only the title is centred; every later paragraph, the footer included, must be aligned some
    // other way.
    EXPECT_EQ(paragraphs[0].alignment, QStringLiteral("center"));
    for (int i = 1; i < paragraphs.size(); ++i)
        EXPECT_NE(paragraphs[i].alignment, QStringLiteral("center")) << i;
    EXPECT_EQ(paragraphs[2].pictureCount(), 1);
    EXPECT_EQ(paragraphs[3].pictureCount(), 2);
    // A screen pixel is 0.75 pt.
    const docxtest::Run& chart = paragraphs[2].runs.last();
    EXPECT_EQ(chart.cx, qint64(200 * 0.75 * kEmuPerPoint));
    EXPECT_EQ(chart.cy, qint64(100 * 0.75 * kEmuPerPoint));
    EXPECT_EQ(paragraphs[3].runs.last().cx, qint64(40 * 0.75 * kEmuPerPoint));
    // The chart is stored without an alpha channel (PNG colour type 2, RGB), at 96 dpi.
    QFile saved(session.target());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const docxtest::Package package = docxtest::unzip(saved.readAll());
    // Byte 25 of a PNG is the colour type field of its IHDR chunk, reached after the signature and
    // the chunk's length, type, width, height and bit depth. 3780 dots per metre corresponds to 96
    // dpi.
    const QByteArray png = package.parts.value("word/" + doc.relTargets.value(chart.embed)).data;
    ASSERT_GT(png.size(), 26);
    EXPECT_EQ(int(uchar(png[25])), 2);
    EXPECT_EQ(QImage::fromData(png, "PNG").dotsPerMeterX(), 3780);
    // Every text run is expected in Arial at 10 pt, bold and not underlined, whether it comes from
    // the title, a line or the footer.
    for (const docxtest::Paragraph& p : paragraphs)
        for (const docxtest::Run& run : p.runs)
            if (!run.isPicture) {
                EXPECT_EQ(run.font, QStringLiteral("Arial")) << run.text.toStdString();
                EXPECT_EQ(run.size, 10);
                EXPECT_TRUE(run.bold);
                EXPECT_FALSE(run.underline);
            }
}

// A line directly above a picture is its caption and shares its paragraph; a heading over the
// caption joins them because it is declared a heading, not because of how its text ends.
TEST(ReportDocument, AHeadingKeepsWithItsPictureByDeclaration)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    // "Тяговая характеристика:" joins the caption and picture paragraph because it is a heading.
    // "Таблица:" ends with a colon too, yet as a plain line it stays a paragraph of its own
    // without a picture.
    w.items = {
        heading({lit(QStringLiteral("Тяговая характеристика:"))}),
        line({lit(QStringLiteral("Сила тяги"))}),
        picture(QStringLiteral("DBChart_A"), ReportEnd::Paragraph),
        line({lit(QStringLiteral("Таблица:"))}),
        line({lit(QStringLiteral("Подпись"))}),
        picture(QStringLiteral("DBChart_A"), ReportEnd::Paragraph),
    };
    w.ui->saveAnswers << session.target();
    w.press();
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const QList<docxtest::Paragraph> paragraphs = readReport(session.target()).paragraphs();
    ASSERT_GE(paragraphs.size(), 4);
    EXPECT_EQ(paragraphs[1].text(), QStringLiteral("Тяговая характеристика:\nСила тяги\n"));
    EXPECT_EQ(paragraphs[1].pictureCount(), 1);
    EXPECT_EQ(paragraphs[2].text(), QStringLiteral("Таблица:"));
    EXPECT_EQ(paragraphs[2].pictureCount(), 0);
    EXPECT_EQ(paragraphs[3].text(), QStringLiteral("Подпись\n"));
    EXPECT_EQ(paragraphs[3].pictureCount(), 1);
}

// An input line prints the value its result read, not what the field shows now: the first of the
// results named that holds a reading; while none does, the field as it stands.
TEST(ReportReadings, ALinePrintsTheValueItsResultReadNotTheField)
{
    // The inputs a result keeps: m is taken from E2 and kw from E1 at the moment of the
    // calculation.
    struct Read {
        double m = 0.0;
        double kw = 0.0;
        bool operator==(const Read&) const = default;
    };
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    auto* e1 = w.window.findChild<TspSkinNumericEdit*>(QStringLiteral("E1"));
    auto* e2 = w.window.findChild<TspSkinNumericEdit*>(QStringLiteral("E2"));
    w.window.record.define(QStringLiteral("TabSheet9"), QStringLiteral("9. Тяга"),
                           {[e1, e2] { return ResultInputs(Read{e2->Value(), e1->Value()}); }, [](const ResultInputs&) {}, {}, {}});
    // TabSheet9 computes with E2 = 12.5 and E1 = 3.25. The fields are then changed to 1 and 7, so
    // the report should show the values it read rather than the current ones.
    w.setValue(QStringLiteral("E2"), 12.5);
    w.setValue(QStringLiteral("E1"), 3.25);
    ASSERT_EQ(w.window.record.run(QStringLiteral("TabSheet9")), Ending::Computed);
    w.setValue(QStringLiteral("E2"), 1);
    w.setValue(QStringLiteral("E1"), 7);

    // Turns a member of Read at a result's key into a reading that asRead can try.
    auto of = [](const QString& key, double Read::*value) {
        return reading<Read>(key, [value](const Read& in) { return QVariant(in.*value); });
    };
    const QString tab9 = QStringLiteral("TabSheet9");
    const QString tab10 = QStringLiteral("TabSheet10");  // never computed
    // Expected results: m comes from TabSheet9 as "12,50". f comes from TabSheet10, which was
    // never computed, so it falls back to E2 as it stands, "1,00". kw tries TabSheet10 first,
    // finds nothing there, and takes 3.25 from TabSheet9.
    w.items = {
        line({lit(QStringLiteral("m = ")), asRead({of(tab9, &Read::m)}, NumberFormat::fixed(2), nowShown(QStringLiteral("E2")))}),
        line({lit(QStringLiteral("f = ")), asRead({of(tab10, &Read::m)}, NumberFormat::fixed(2), nowShown(QStringLiteral("E2")))}),
        line({lit(QStringLiteral("kw = ")),
              asRead({of(tab10, &Read::kw), of(tab9, &Read::kw)}, NumberFormat::fixed(2), nowShown(QStringLiteral("E1")))}),
    };
    w.ui->saveAnswers << session.target();
    w.press();
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const QStringList texts = readReport(session.target()).paragraphTexts();
    EXPECT_EQ(texts.mid(1, 3), (QStringList{"m = 12,50", "f = 1,00", "kw = 3,25"}));
}

// A result's lines print what its calculation returned, not what the fields show: a number in its
// field's format (as the field's own text while it holds that number), a memo's lines, a sentence,
// a value no field shows. A line of a member the user typed over refuses the report by itself,
// naming the field, as does a line derived from it.
TEST(ReportReadings, AResultLinePrintsTheResultItsCalculationKept)
{
    struct Dynamic {
        double d = 0.0;
        QStringList speeds;
        QString sentence;
        double vkr = 0.0;
    };
    // Maps each member of the result to a control and a format. Vkr names no control in the
    // window; that line prints a value no field shows.
    const ResultFields<Dynamic> fields{
        {QStringLiteral("E1"), NumberFormat::fixed(2), [](const Dynamic& r) { return QVariant(r.d); }},
        {QStringLiteral("Memo1"), {}, [](const Dynamic& r) { return QVariant(r.speeds); }},
        {QStringLiteral("Label1"), {}, [](const Dynamic& r) { return QVariant(r.sentence); }},
        {QStringLiteral("Vkr"), NumberFormat::fixed(2), [](const Dynamic& r) { return QVariant(r.vkr); }},
    };
    const QString key = QStringLiteral("TabSheet10");
    struct Case {
        const char* name;
        std::vector<ReportItem> items;
        const char* typed;  // into E1 after the calculation; none: left as computed
        QStringList texts;  // after the title
        QString refusal;
    };
    // Worked values: 0.3456 at two decimals prints "0,35", while twice that, 0.6912, at three
    // decimals prints "0,691". Typing "0,3456" back into E1 leaves the computed number in place,
    // so the field's own text is printed. Typing "0,5" makes the report refuse, even when only a
    // derived line uses the field.
    const Case cases[] = {
        {"every member as computed",
         {line({lit(QStringLiteral("D = ")), kept(key, fields[0])}), line({kept(key, fields[1])}),
          line({kept(key, fields[2])}), line({lit(QStringLiteral("Vкр = ")), kept(key, fields[3])})},
         nullptr,
         // A memo's last line ends its paragraph and the line's own end leaves an empty one.
         {"D = 0,35", "V = 40", "V = 55", "", "разгон за 12 с.", "Vкр = 61,25"},
         {}},
        {"a value derived from a member",
         {line({lit(QStringLiteral("2D = ")), derived(key, fields[0], [](double d) { return 2 * d; }, NumberFormat::fixed(3))})},
         nullptr,
         {"2D = 0,691"},
         {}},
        {"the number computed, typed again in full", {line({kept(key, fields[0])})}, "0,3456", {"0,3456"}, {}},
        {"a member typed over", {line({kept(key, fields[0])})}, "0,5", {}, QStringLiteral("Поле E1 изменено после расчёта TabSheet10.")},
        {"a derived value, no other line printing the field",
         {line({derived(key, fields[0], [](double d) { return 2 * d; }, NumberFormat::fixed(3))})},
         "0,5",
         {},
         QStringLiteral("Поле E1 изменено после расчёта TabSheet10.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        ReportWindow w;
        passChecks(w);
        auto* e1 = w.window.findChild<TspSkinNumericEdit*>(QStringLiteral("E1"));
        w.window.record.define(key, QStringLiteral("10. Динамика"),
                               {[] { return ResultInputs(); },
                                [e1](const ResultInputs&) {
                                    // The calculation also writes d into E1, so the field shows
                                    // the computed number, the state a result line compares
                                    // against.
                                    const Dynamic out{0.3456, {QStringLiteral("V = 40"), QStringLiteral("V = 55")},
                                                      QStringLiteral("разгон за 12 с."), 61.25};
                                    e1->setValue(out.d);
                                    return out;
                                },
                                {},
                                {e1}});
        ASSERT_EQ(w.window.record.run(key), Ending::Computed);
        if (c.typed)
            w.type(QStringLiteral("E1"), QString::fromUtf8(c.typed));
        w.items = c.items;
        w.ui->saveAnswers << session.target();
        w.press();
        // A refusal is shown as the only message and writes no file into the folder.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(w.ui->texts(), QStringList{c.refusal});
            EXPECT_TRUE(session.folderEntries().isEmpty());
            continue;
        }
        ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        const QStringList texts = readReport(session.target()).paragraphTexts();
        EXPECT_EQ(texts.mid(1, c.texts.size()), c.texts);
    }
}

TEST(ReportSeriesTables, PairsFillColumnByColumnAndTheTableFitsTheLongestSeries)
{
    struct Case {
        const char* name;
        std::vector<SeriesPair> pairs;
        QList<QStringList> rows;  // the data rows expected
    };
    // Pairs fill the columns two by two. The row count is the longest series or Dvig's two rows,
    // whichever is larger, and a shorter series leaves blank cells. T_A's three rows give three
    // rows; T_B's five give five; empty series still give Dvig's two.
    const Case cases[] = {
        {"pairs of different lengths and an empty pair",
         {{"T_A", "V", "nt"}, {"T_Empty", "V", "nt"}},
         {{"1,50", "1200", "", ""}, {"0,13", "1400", "", ""}, {"-2,00", "1600", "", ""}}},
        {"a pair longer than the torque curve, values stored as text",
         {{"T_B", "V", "nt"}, {"T_A", "V", "nt"}},
         {{"1,50", "1,3", "1,50", "1200"},
          {"2,50", "2,3", "0,13", "1400"},
          {"3,50", "3,3", "-2,00", "1600"},
          {"4,50", "4,3", "", ""},
          {"5,50", "5,3", "", ""}}},
        {"empty series keep the torque curve's rows", {{"T_Empty", "V", "nt"}, {"T_Empty", "V", "nt"}},
         {{"", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        ReportWindow w;
        passChecks(w);
        w.items = {table({QStringLiteral("Таблица V от n:"),
                          {QStringLiteral("V1"), QStringLiteral("n1"), QStringLiteral("V2"), QStringLiteral("n2")},
                          c.pairs,
                          {50, 50, 50, 60},
                          QStringLiteral("Dvig")}),
                   mark()};
        w.ui->saveAnswers << session.target();
        w.press();
        ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();

        const docxtest::Document doc = readReport(session.target());
        ASSERT_EQ(doc.tables().size(), 1);
        const docxtest::Table t = doc.tables().first();
        // Column widths are given in points and stored in twips: 50 → 1000 and 60 → 1200.
        EXPECT_EQ(t.grid, (QList<int>{1000, 1000, 1000, 1200}));
        QList<QStringList> cells = t.cellTexts();
        ASSERT_FALSE(cells.isEmpty());
        EXPECT_EQ(cells.takeFirst(), (QStringList{"V1", "n1", "V2", "n2"}));
        EXPECT_EQ(cells, c.rows);
        // The caption, the table, the paragraph end after it, the footer.
        ASSERT_EQ(doc.blocks.size(), 5);
        EXPECT_EQ(doc.blocks[1].paragraph.text(), QStringLiteral("Таблица V от n:"));
        EXPECT_TRUE(doc.blocks[2].isTable);
        EXPECT_EQ(doc.blocks[3].paragraph.text(), QString());
        // Each series is left on its last record.
        for (const SeriesPair& pair : c.pairs) {
            const DataSet& set = *w.window.findChild<DataSet*>(pair.dataSet);
            EXPECT_EQ(set.RecNo(), set.RecordCount()) << pair.dataSet.toStdString();
        }
    }
}

// Whatever ends a report after the dialog, the user sees the file and the reason, no file and no
// temporary file is left, an earlier report keeps its content, nothing is opened, and the button
// works again.
TEST(ReportFailures, AnErrorShowsTheFileAndTheReasonAndWritesNothing)
{
    struct Case {
        const char* name;
        std::vector<ReportItem> items;
        QString reason;
        bool fileSizeLimit = false;
    };
    // Each case fails after the save answer: "abc" in a REAL-valued column fails as a number, an
    // unknown control is named in the error, and a picture too large for a 64 KiB file-size limit
    // makes the write fail.
    const Case cases[] = {
        {"value that is not a number",
         {table({QStringLiteral("Т"), {"V", "n"}, {{"T_Bad", "V", "nt"}}, {50, 50}, QStringLiteral("Dvig")})},
         QStringLiteral("abc")},
        {"missing control", {line({nowShown(QStringLiteral("Label_none"))})}, QStringLiteral("Label_none")},
        {"full disk", {picture(QStringLiteral("Noise"))}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSession session;
        ReportWindow w;
        passChecks(w);
        w.connection.exec(QStringLiteral("CREATE TABLE T_Bad (V TEXT, nt REAL)"));
        w.connection.exec(QStringLiteral("INSERT INTO T_Bad VALUES ('abc', 1)"));
        auto* bad = new DataSet(QStringLiteral("T_Bad"), &w.connection, &w.window);
        bad->setSql(QStringLiteral("SELECT * FROM T_Bad"));
        bad->Open();
        // Random pixels compress poorly, so the saved document grows past the 64 KiB limit set
        // below.
        QImage noise(500, 500, QImage::Format_RGB32);  // does not compress: the file is large
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, uint(std::rand()) * 2654435761u);
        auto* noiseLabel = new QLabel(&w.window);
        noiseLabel->setObjectName(QStringLiteral("Noise"));
        noiseLabel->setPixmap(QPixmap::fromImage(noise));

        // A file already at the target must keep its content when the new report fails.
        QFile earlier(session.target());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
        earlier.close();

        w.items = c.items;
        w.ui->saveAnswers << session.target();
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Under POSIX, going past RLIMIT_FSIZE raises SIGXFSZ, and by default that signal ends the
        // process. With the signal ignored, the write returns an error that the writer has to
        // report instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.fileSizeLimit) {
            rlimit small = old;
            small.rlim_cur = 64 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        w.press();
        // The limit and the signal handler are restored before any assertion, so a failing case
        // cannot leave the rest of the test run limited.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        ASSERT_EQ(w.ui->shown.size(), 1);
        EXPECT_EQ(w.ui->shown.first().kind, MessageKind::Error);
        EXPECT_TRUE(w.ui->lastText().contains(session.target())) << w.ui->lastText().toStdString();
        EXPECT_TRUE(w.ui->lastText().contains(c.reason)) << w.ui->lastText().toStdString();
        EXPECT_EQ(fileText(session.target()), QStringLiteral("earlier report"));
        // Only the earlier file is left in the folder, which shows that no temporary file survived
        // the failure.
        EXPECT_EQ(session.folderEntries(), QStringList{"report.docx"});
        EXPECT_TRUE(w.ui->openedDocuments.isEmpty());

        // Once the cause is gone, the same button writes the report.
        w.ui->clear();
        w.items = {line({lit(QStringLiteral("вторая попытка"))})};
        w.ui->saveAnswers << session.target();
        w.press();
        EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        EXPECT_EQ(readReport(session.target()).paragraphTexts().value(1), QStringLiteral("вторая попытка"));
    }
}

TEST(ReportFailures, ATargetThatCannotBeWritten)
{
    ReportSession session;
    ReportWindow w;
    passChecks(w);
    w.items = {line({lit(QStringLiteral("текст"))})};
    // The three targets: a directory named like a .docx file, a directory with read and execute
    // rights only, and a file made read-only after it was written.
    ASSERT_TRUE(QDir(session.folder.path()).mkdir(QStringLiteral("folder.docx")));
    ASSERT_TRUE(QDir(session.folder.path()).mkdir(QStringLiteral("locked")));
    QFile::setPermissions(session.target(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile readOnly(session.target(QStringLiteral("read-only.docx")));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("earlier report");
    readOnly.close();
    readOnly.setPermissions(QFileDevice::ReadOwner);
    struct Case {
        const char* name;
        QString path;
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"a folder of that name", session.target(QStringLiteral("folder.docx")), false},
        {"a read-only folder", session.target(QStringLiteral("locked/report.docx")), true},
        {"a read-only file", session.target(QStringLiteral("read-only.docx")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // root ignores permission bits, so the two permission cases would succeed; they are
        // skipped rather than reported as failures.
        if (c.needsNonRoot && geteuid() == 0) {
            std::cout << "skipped as root: " << c.name << "\n";
            continue;
        }
        w.ui->clear();
        w.ui->saveAnswers << c.path;
        w.press();
        ASSERT_EQ(w.ui->shown.size(), 1);
        EXPECT_EQ(w.ui->shown.first().kind, MessageKind::Error);
        EXPECT_TRUE(w.ui->lastText().contains(c.path)) << w.ui->lastText().toStdString();
        EXPECT_TRUE(w.ui->openedDocuments.isEmpty());
    }
    // The locked folder stays empty, and the read-only file keeps its content unless the test runs
    // as root.
    EXPECT_TRUE(QDir(session.target(QStringLiteral("locked"))).isEmpty());
    if (geteuid() != 0) {
        EXPECT_EQ(fileText(readOnly.fileName()), QStringLiteral("earlier report"));
    }
    // Gives the owner write access again so that the session's temporary folder can be removed.
    QFile::setPermissions(session.target(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ReportTab, ControlsTopToBottomWithTheirTexts)
{
    ReportWindow w;
    const QStringList names = {"Label96", "Edit_model_BUS_tochnoe", "Label_name_calcule", "Edit_FIO",
                               "SpeedButton_Word"};
    // Showing the tab at a fixed size lets its layout place the controls, so their y positions can
    // be compared.
    w.tab->resize(600, 400);
    w.tab->show();
    // Each control has to sit strictly lower than the one before it in the list, starting from any
    // y of 0 or more.
    int lastY = -1;
    for (const QString& name : names) {
        auto* control = w.tab->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_GT(control->y(), lastY) << name.toStdString();
        lastY = control->y();
    }
    EXPECT_EQ(w.window.shownNow("Label96"), QStringLiteral("Укажите модель:"));
    EXPECT_EQ(w.window.shownNow(kModelEdit), QStringLiteral("Модель автобуса"));
    EXPECT_EQ(w.window.shownNow("Label_name_calcule"), QStringLiteral("Укажите имя производящего расчёт:"));
    EXPECT_EQ(w.window.shownNow(kAuthorEdit), QStringLiteral("Ф.И.О."));
    EXPECT_EQ(w.window.shownNow("SpeedButton_Word"), QStringLiteral("Составить отчёт в Word"));
}
