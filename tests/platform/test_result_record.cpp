// What each result was computed from: the values its calculation read, compared with the values
// now; failed calculations; outputs that later results read; data sets read by record or walked.
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/result_record.h"
#include "platform/ui_service.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zvk;

namespace {

// Edits a and b, a list, an output edit, and three results in this order.
struct Page {
    Page()
    {
        for (TspSkinNumericEdit** e : {&a, &b, &out})
            *e = new TspSkinNumericEdit(&root);
        list = new QComboBox(&root);
        list->addItems({"x", "y"});
        a->setValue(2);
        b->setValue(5);
        for (const char* key : {"first", "second", "third"})
            record.addKey(QString::fromLatin1(key));
    }
    // A calculation of `key`: true when it ended well.
    bool compute(const QString& key, const std::function<void()>& body)
    {
        return runHandler([&] {
            ResultRecord::Recording recording(record, key);
            body();
            recording.succeed();
        });
    }
    // "first" shows |a| in `out` and reads the list; "second" reads what "first" produced.
    void computeBoth()
    {
        ASSERT_TRUE(compute("first", [this] {
            ResultRecord::noteRead(list);
            out->setValue(std::abs(a->Value()));
            (void)out->Value();  // reading back its own output makes it no input
        }));
        ASSERT_TRUE(compute("second", [this] { (void)(out->Value() + b->Value()); }));
    }
    ScopedRecordingUi ui;
    QWidget root;
    TspSkinNumericEdit* a = nullptr;
    TspSkinNumericEdit* b = nullptr;
    TspSkinNumericEdit* out = nullptr;
    QComboBox* list = nullptr;
    ResultRecord record;
};

struct InputChange {
    const char* name;
    std::function<void(Page&)> change;
    bool firstOlder;
};

void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class ResultRecordInputs : public ::testing::TestWithParam<InputChange> {};

const InputChange kInputChanges[] = {
    {"SameValueAgain", [](Page& p) { p.a->setValue(2); }, false},
    {"SameValueAsOtherText", [](Page& p) { p.a->setText(QStringLiteral("2,000")); }, false},
    {"ChangeAndBack", [](Page& p) { p.a->setValue(7); p.a->setValue(2); }, false},
    {"ListChangeAndBack", [](Page& p) { p.list->setCurrentIndex(1); p.list->setCurrentIndex(0); }, false},
    {"InputNotRead", [](Page& p) { p.b->setValue(9); }, false},
    {"OtherValue", [](Page& p) { p.a->setValue(3); }, true},
    {"Emptied", [](Page& p) { p.a->setText(QString()); }, true},
    {"SetWithSignalsBlocked", [](Page& p) { const QSignalBlocker quiet(p.a); p.a->setValue(4); }, true},
    {"OtherListItem", [](Page& p) { p.list->setCurrentIndex(1); }, true},
};

}  // namespace

TEST_P(ResultRecordInputs, AResultIsOlderOnlyWhenAValueItReadDiffers)
{
    Page p;
    ASSERT_TRUE(p.compute("first", [&p] {
        ResultRecord::noteRead(p.list);
        (void)p.a->Value();
    }));
    GetParam().change(p);
    EXPECT_EQ(p.record.isOlder("first"), GetParam().firstOlder);
    EXPECT_EQ(p.record.firstOlder(), GetParam().firstOlder ? QStringLiteral("first") : QString());
}

INSTANTIATE_TEST_SUITE_P(Changes, ResultRecordInputs, ::testing::ValuesIn(kInputChanges),
                         [](const ::testing::TestParamInfo<InputChange>& info) { return std::string(info.param.name); });

TEST(ResultRecordStates, FailedCalculationsAreOlderUntilComputedAgainAndAResetForgetsAll)
{
    Page p;
    EXPECT_EQ(p.record.state("first"), ResultRecord::State::NotComputed);
    EXPECT_FALSE(p.record.isOlder("first"));

    p.computeBoth();
    // A fault, and a guard that returns without finishing: the earlier record does not stand.
    EXPECT_FALSE(p.compute("first", [&p] {
        (void)p.a->Value();
        throw HandlerError(QStringLiteral("Floating point overflow"));
    }));
    EXPECT_EQ(p.record.state("first"), ResultRecord::State::Failed);
    { ResultRecord::Recording guarded(p.record, "second"); }
    EXPECT_EQ(p.record.olderKeys(), (QStringList{"first", "second"}));
    EXPECT_EQ(p.record.firstOlder(), QStringLiteral("first"));
    EXPECT_EQ(p.record.firstOlder("first"), QString()) << "nothing before it";

    p.computeBoth();
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
    EXPECT_EQ(p.record.state("second"), ResultRecord::State::Current);

    p.a->setValue(3);
    p.record.reset();
    EXPECT_EQ(p.record.state("first"), ResultRecord::State::NotComputed);
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
}

TEST(ResultRecordOutputs, ALaterResultComparesWhatTheEarlierProduced)
{
    Page p;
    p.computeBoth();
    EXPECT_EQ(p.record.written("first"), QList<const QObject*>{p.out});

    auto computeFirst = [&p] {
        ASSERT_TRUE(p.compute("first", [&p] {
            ResultRecord::noteRead(p.list);
            p.out->setValue(std::abs(p.a->Value()));
        }));
    };
    // |a| stays 2: "second" read what an older result holds until "first", recomputed, produced
    // the same, and then stands.
    p.a->setValue(-2);
    EXPECT_EQ(p.record.olderKeys(), (QStringList{"first", "second"}));
    EXPECT_EQ(p.record.olderThrough("second"), QStringLiteral("first"));
    computeFirst();
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
    p.a->setValue(3);
    computeFirst();
    EXPECT_EQ(p.record.olderKeys(), QStringList{"second"});
    p.computeBoth();

    // Typed over, the output is an input of the result that reads it, not of the one that made it.
    p.out->setValue(6);
    EXPECT_EQ(p.record.olderKeys(), QStringList{"second"});
    EXPECT_EQ(p.record.firstOlder("second"), QString());
    p.record.forget("second");
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
}

namespace {

// A calculation reading the current tyre, one walking every tyre, and one that moves the cursor.
class ResultRecordDataSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isValid());
        connection.open(QStringLiteral("record"), db.databasePath());
        tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
        tyres.Open();
        for (const char* name : {"a", "b", "c"})
            add(QString::fromLatin1(name));
        tyres.setRecNo(2);
        for (const char* key : {"current", "walk", "mover"})
            record.addKey(QString::fromLatin1(key));
        compute("current", [this] { (void)tyres.asString(kName); });
        compute("walk", [this] { tyres.readRecords([this](const DataSet& d) { (void)d.asString(kName); }); });
    }
    void add(const QString& name)
    {
        tyres.Insert();
        tyres.setField(kName, name);
        tyres.Post();
    }
    void compute(const QString& key, const std::function<void()>& body)
    {
        ResultRecord::Recording recording(record, key);
        body();
        recording.succeed();
    }
    const QString kName = QStringLiteral("Obozn_hiny");
    test::TestDatabase db;
    DbConnection connection;
    DataSet tyres{QStringLiteral("tyres"), &connection};
    ResultRecord record;
};

}  // namespace

TEST_F(ResultRecordDataSets, TheCurrentRecordCountsForWhoReadItTheRowsForEveryReader)
{
    tyres.setRecNo(3);  // the user picks another tyre
    EXPECT_EQ(record.olderKeys(), QStringList{"current"});
    tyres.setRecNo(2);  // and back
    EXPECT_EQ(record.olderKeys(), QStringList{});

    // A calculation leaving the cursor elsewhere changes nobody's inputs, its own included.
    compute("mover", [this] {
        (void)tyres.asString(kName);
        tyres.setRecNo(1);
    });
    EXPECT_EQ(record.olderKeys(), QStringList{});

    tyres.Refresh();  // the same rows read again
    EXPECT_EQ(record.olderKeys(), QStringList{});
    add(QStringLiteral("d"));
    EXPECT_EQ(record.olderKeys(), (QStringList{"current", "walk", "mover"}));
}

namespace {

// How a calculation ends without a result, and the clause the record keeps for it.
struct FailureCase {
    const char* name;
    std::function<void(Page&)> fail;
    QString why;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ResultRecordFailures : public ::testing::TestWithParam<FailureCase> {};

const FailureCase kFailures[] = {
    {"Fault",
     [](Page& p) {
         EXPECT_FALSE(runHandler([&p] {
             p.record.compute("first", [&p] { throw HandlerError(QString::number(p.a->Value()) + " Floating point overflow"); });
         }));
     },
     QStringLiteral("расчёт прерван ошибкой «2 Floating point overflow»")},
    {"FaultShownInsideTheRecording",
     [](Page& p) {
         ResultRecord::Recording recording(p.record, "first");
         runHandler([] { throw HandlerError(QStringLiteral("Division by zero")); });
     },
     QStringLiteral("расчёт прерван ошибкой «Division by zero»")},
    {"Refusal",
     [](Page& p) {
         EXPECT_FALSE(runHandler([&p] {
             p.record.compute("first", [] { RejectInput(QStringLiteral("Выберите ГТ\rв закладке 3.")); });
         }));
     },
     QStringLiteral("расчёт остановлен сообщением «Выберите ГТ в закладке 3.»")},
    {"GuardWithoutAWord", [](Page& p) { ResultRecord::Recording guarded(p.record, "first"); },
     QStringLiteral("расчёт не завершён")},
    {"ClearedForAnEarlierResult", [](Page& p) { p.record.clear("first", "second"); },
     QStringLiteral("результаты стёрты, так как результаты «second» не соответствовали исходным данным")},
};

}  // namespace

// A failed or cleared result holds none whatever the inputs do afterwards, says why, and makes
// what was read from it older, naming it; only computing it again, or a reset, ends that.
TEST_P(ResultRecordFailures, AFailedResultStaysFailedAndSaysWhy)
{
    Page p;
    p.computeBoth();
    GetParam().fail(p);
    p.a->setValue(7);
    p.a->setValue(2);  // the inputs back as they were
    EXPECT_EQ(p.record.state("first"), ResultRecord::State::Failed);
    EXPECT_EQ(p.record.why("first"), GetParam().why);
    EXPECT_EQ(p.record.describe("first"), QStringLiteral("не рассчитано: ") + GetParam().why);
    EXPECT_EQ(p.record.firstOlder("second"), QStringLiteral("first"));
    EXPECT_EQ(p.record.olderHolderOf(p.out), QStringLiteral("first"));
    EXPECT_EQ(p.record.state("second"), ResultRecord::State::Older);
    EXPECT_EQ(p.record.olderThrough("second"), QStringLiteral("first"));
    EXPECT_EQ(p.record.describe("second"), QStringLiteral("рассчитано из «first», которое нужно рассчитать заново"));

    p.computeBoth();
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
    EXPECT_EQ(p.record.why("first"), QString());
}

INSTANTIATE_TEST_SUITE_P(Endings, ResultRecordFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(ResultRecordOutputs, AnInputTheCalculationAlsoWritesStaysItsInput)
{
    Page p;
    // Reads b, then writes it over (as a correction is read and shown again); reads back `out`
    // only after writing it.
    auto correct = [&p] {
        ASSERT_TRUE(p.compute("first", [&p] {
            p.b->setValue(p.b->Value() * 1);
            p.out->setValue(1);
            (void)p.out->Value();
        }));
    };
    correct();
    EXPECT_EQ(p.record.holderOf(p.b), QStringLiteral("first"));
    p.b->setValue(5);  // the value the calculation left
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
    p.b->setValue(0.8);
    EXPECT_EQ(p.record.olderKeys(), QStringList{"first"});
    EXPECT_EQ(p.record.describe("first"), QStringLiteral("исходные данные изменились после расчёта"));
    EXPECT_EQ(p.record.holderOf(p.b), QString()) << "typed over, it is nobody's result";
    correct();
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
    p.out->setValue(3);  // only its output: typed over, no input of its own
    EXPECT_EQ(p.record.olderKeys(), QStringList{});
}

TEST(ResultRecordOutputs, ADeclaredOutputBelongsToItsKeyBeforeItIsFirstWritten)
{
    Page p;
    p.record.declareOutput("first", p.out);
    EXPECT_EQ(p.record.holderOf(p.out), QStringLiteral("first"));
    EXPECT_EQ(p.record.olderHolderOf(p.out), QString()) << "never computed: the window's own guards apply";

    // The first computation fails before it writes: a reader stops all the same.
    EXPECT_FALSE(runHandler([&p] { p.record.compute("first", [] { throw HandlerError(QStringLiteral("Floating point overflow")); }); }));
    EXPECT_EQ(p.record.olderHolderOf(p.out), QStringLiteral("first"));
    EXPECT_EQ(p.record.outputs("first"), QList<const QObject*>{p.out});

    p.out->setValue(9);  // typed over: an input from then on
    EXPECT_EQ(p.record.holderOf(p.out), QString());
    p.record.compute("first", [&p] { p.out->setValue(4); });
    EXPECT_EQ(p.record.holderOf(p.out), QStringLiteral("first"));
    EXPECT_EQ(p.record.state("first"), ResultRecord::State::Current);
}

TEST(ResultRecordStates, AnAbandonedCalculationLeavesItsKeyAsItWasAndAFailureKeepsWhatWasRead)
{
    Page p;
    p.computeBoth();
    {
        ResultRecord::Recording stopped(p.record, "second");
        (void)p.b->Value();
        stopped.abandon();
    }
    EXPECT_EQ(p.record.state("second"), ResultRecord::State::Current);
    EXPECT_EQ(p.record.readFrom("second"), QSet<QString>{"first"});
    { ResultRecord::Recording guarded(p.record, "second"); }
    EXPECT_EQ(p.record.state("second"), ResultRecord::State::Failed);
    EXPECT_EQ(p.record.readFrom("second"), QSet<QString>{"first"}) << "what the one before it read";
}

// ---- calculations the record runs ----------------------------------------------------------------

namespace {

// "first" writes |a| into out1; "second" reads out1 and b and writes their sum into out2. The
// policy notes how runs ended and names the older results in its stop message.
struct Runs {
    Runs()
    {
        for (TspSkinNumericEdit** e : {&a, &b, &out1, &out2})
            *e = new TspSkinNumericEdit(&root);
        a->setValue(-2);
        b->setValue(5);
        record.define("first", "Первый", {[this] { return ResultInputs(a->Value()); },
                                          [this](const ResultInputs& in) {
                                              if (failFirst)
                                                  throw HandlerError(QStringLiteral("Floating point overflow"));
                                              out1->setValue(std::abs(in.as<double>()));
                                          },
                                          {},
                                          {out1}});
        record.define("second", "Второй",
                      {[this] {
                           if (b->text().isEmpty())
                               RejectInput(QStringLiteral("Введите b."));
                           return ResultInputs(std::pair(out1->Value(), b->Value())).from(record.holderOf(out1));
                       },
                       [this](const ResultInputs& in) {
                           out2->setValue(in.as<std::pair<double, double>>().first + in.as<std::pair<double, double>>().second);
                           if (failSecondAfterWriting)
                               throw HandlerError(QStringLiteral("Division by zero"));
                       },
                       {},
                       {out2}});
        record.setPolicy({[this](const QStringList& older) {
                              QStringList names;
                              for (const QString& key : older)
                                  names << record.caption(key);
                              return QStringLiteral("Рассчитайте заново: %1.").arg(names.join(", "));
                          },
                          [this](const QString& key, Ending ending, const QSet<const QObject*>& changed) {
                              endings << std::tuple(key, ending, changed);
                          }});
    }
    Ending run(const QString& key)
    {
        Ending ending = Ending::Failed;
        runHandler([&] { ending = record.run(key); });
        return ending;
    }
    ScopedRecordingUi ui;
    QWidget root;
    TspSkinNumericEdit* a = nullptr;
    TspSkinNumericEdit* b = nullptr;
    TspSkinNumericEdit* out1 = nullptr;
    TspSkinNumericEdit* out2 = nullptr;
    bool failFirst = false;
    bool failSecondAfterWriting = false;
    ResultRecord record;
    QList<std::tuple<QString, Ending, QSet<const QObject*>>> endings;
};

struct RunChange {
    const char* name;
    std::function<void(Runs&)> change;
    ResultRecord::State first;
    ResultRecord::State second;
    QString secondSays;  // describe("second")
};

void PrintTo(const RunChange& c, std::ostream* os) { *os << c.name; }

class ResultRecordRuns : public ::testing::TestWithParam<RunChange> {};

using S = ResultRecord::State;
const QString kThroughFirst = QStringLiteral("рассчитано из «Первый», которое нужно рассчитать заново");
const QString kInputsChanged = QStringLiteral("исходные данные изменились после расчёта");
const RunChange kRunChanges[] = {
    {"Nothing", [](Runs&) {}, S::Current, S::Current, {}},
    {"ChangeAndBack", [](Runs& r) { r.a->setValue(7); r.a->setValue(-2); }, S::Current, S::Current, {}},
    {"EarlierInputChanged", [](Runs& r) { r.a->setValue(-3); }, S::Older, S::Older, kThroughFirst},
    {"OwnInputChanged", [](Runs& r) { r.b->setValue(6); }, S::Current, S::Older, kInputsChanged},
    // The earlier result computed again to the same value: what the later one read still holds.
    {"EarlierSameValueAgain", [](Runs& r) { r.a->setValue(2); r.run("first"); }, S::Current, S::Current, {}},
    // The user's own value over the result: the later result read a result, now it reads a value.
    {"TypedOverResult", [](Runs& r) { r.out1->setValue(9); }, S::Current, S::Older, kInputsChanged},
    {"TypedOverWithTheSameValue", [](Runs& r) { r.out1->setText("2,00"); }, S::Current, S::Current, {}},
};

}  // namespace

TEST_P(ResultRecordRuns, AResultStandsWhileTheInputsReadNowEqualThoseItKept)
{
    Runs r;
    ASSERT_EQ(r.run("first"), Ending::Computed);
    ASSERT_EQ(r.run("second"), Ending::Computed);
    EXPECT_EQ(r.out2->Value(), 7);
    GetParam().change(r);
    EXPECT_EQ(r.record.state("first"), GetParam().first);
    EXPECT_EQ(r.record.state("second"), GetParam().second);
    EXPECT_EQ(r.record.describe("second"), GetParam().secondSays);
    EXPECT_TRUE(r.ui->shown.isEmpty()) << "judging reads quietly";
}

INSTANTIATE_TEST_SUITE_P(Changes, ResultRecordRuns, ::testing::ValuesIn(kRunChanges),
                         [](const ::testing::TestParamInfo<RunChange>& info) { return std::string(info.param.name); });

TEST(ResultRecordRunner, AReadOfAnOlderResultStopsWithOneMessageAndWritesNothing)
{
    Runs r;
    r.run("first");
    r.run("second");
    r.a->setValue(-3);
    const quint64 written = r.out2->revision();
    EXPECT_EQ(r.run("second"), Ending::Stopped);
    EXPECT_EQ(r.ui->texts(), QStringList{"Рассчитайте заново: Первый."});
    EXPECT_EQ(r.out2->revision(), written);
    EXPECT_EQ(r.record.state("second"), S::Failed);
    EXPECT_EQ(r.record.why("second"),
              "результаты стёрты, так как результаты «Первый» не соответствовали исходным данным");
    ASSERT_EQ(r.endings.size(), 1);
    EXPECT_EQ(std::get<1>(r.endings.front()), Ending::Stopped);

    // A value typed over the older result is the user's: the later result computes from it.
    r.ui->clear();
    r.out1->setValue(10);
    EXPECT_EQ(r.run("second"), Ending::Computed);
    EXPECT_EQ(r.out2->Value(), 15);
    EXPECT_TRUE(r.ui->shown.isEmpty());
    EXPECT_EQ(r.record.state("second"), S::Current);
}

TEST(ResultRecordRunner, ARefusalOrAFaultLeavesTheResultFailedAndSaysWhatItWrote)
{
    Runs r;
    r.run("first");
    r.b->setText(QString());
    EXPECT_EQ(r.run("second"), Ending::Failed) << "the refusal ended the handler";
    EXPECT_EQ(r.record.why("second"), "расчёт остановлен сообщением «Введите b.»");
    ASSERT_EQ(r.endings.size(), 1);
    EXPECT_EQ(std::get<1>(r.endings.back()), Ending::Refused);

    r.b->setValue(1);
    r.failSecondAfterWriting = true;
    r.run("second");
    EXPECT_EQ(r.record.why("second"), "расчёт прерван ошибкой «Division by zero»");
    EXPECT_EQ(std::get<1>(r.endings.back()), Ending::Failed);
    EXPECT_EQ(std::get<2>(r.endings.back()), (QSet<const QObject*>{r.out2}));
    EXPECT_EQ(r.ui->lastText(), "Division by zero");

    // A failed earlier result stops the later one, whatever its own output still shows.
    r.failSecondAfterWriting = false;
    r.failFirst = true;
    r.run("first");
    r.ui->clear();
    EXPECT_EQ(r.run("second"), Ending::Stopped);
    EXPECT_EQ(r.ui->texts(), QStringList{"Рассчитайте заново: Первый."});
}

TEST(ResultRecordRunner, CalculationsRunTogetherStopTogetherAndNameEveryOlderResultOnce)
{
    Runs r;
    TspSkinNumericEdit* out3 = new TspSkinNumericEdit(&r.root);
    r.record.define("third", "Третий",
                    {[&r] { return ResultInputs(r.out2->Value()).from(r.record.holderOf(r.out2)); },
                     [out3](const ResultInputs& in) { out3->setValue(in.as<double>() * 2); },
                     {},
                     {out3}});
    r.run("first");
    r.run("second");
    r.run("third");
    // Both earlier results older: the two later ones, run together, stop naming only "first",
    // since "second" is computed with them.
    r.a->setValue(-4);
    const quint64 written = out3->revision();
    Ending ending = Ending::Computed;
    runHandler([&] { ending = r.record.run(QStringList{"second", "third"}); });
    EXPECT_EQ(ending, Ending::Stopped);
    EXPECT_EQ(r.ui->texts(), QStringList{"Рассчитайте заново: Первый."});
    EXPECT_EQ(out3->revision(), written);

    r.ui->clear();
    r.run("first");
    runHandler([&] { ending = r.record.run(QStringList{"second", "third"}); });
    EXPECT_EQ(ending, Ending::Computed);
    EXPECT_EQ(out3->Value(), 18) << "third read what second had just written";
    EXPECT_TRUE(r.record.olderKeys().isEmpty());

    // A fault of one leaves them all failed for its reason: the one computed before it and the
    // one after it alike.
    r.failSecondAfterWriting = true;
    runHandler([&] { ending = r.record.run(QStringList{"first", "second", "third"}); });
    const QString fault = QStringLiteral("расчёт прерван ошибкой «Division by zero»");
    for (const char* key : {"first", "second", "third"}) {
        EXPECT_EQ(r.record.state(key), S::Failed) << key;
        EXPECT_EQ(r.record.why(key), fault) << key;
    }
}

// A window that leaves its results shown: a stop clears nothing, a first run that ended before
// writing leaves its key as never computed, and a result the window wiped fails saying why.
TEST(ResultRecordRunner, AWindowWhoseResultsStayShownKeepsThemThroughAStop)
{
    Runs r;
    r.record.setPolicy({[](const QStringList&) { return QStringLiteral("Рассчитайте заново."); }, {}, true, true});
    r.run("first");
    r.b->setText(QString());
    r.run("second");
    EXPECT_EQ(r.record.state("second"), S::NotComputed) << "refused before writing anything";

    r.b->setValue(1);
    r.run("second");
    r.a->setValue(-3);
    r.ui->clear();
    EXPECT_EQ(r.run("second"), Ending::Stopped);
    EXPECT_EQ(r.ui->texts(), QStringList{"Рассчитайте заново."});
    EXPECT_EQ(r.record.state("second"), S::Older);
    EXPECT_EQ(r.record.describe("second"), kThroughFirst);

    r.failSecondAfterWriting = true;
    r.a->setValue(-2);
    r.run("second");
    EXPECT_EQ(r.record.state("second"), S::Failed) << "it wrote before the fault";

    r.failSecondAfterWriting = false;
    r.run("second");
    r.record.fail("second", ResultRecord::notEndedClause());
    EXPECT_EQ(r.record.describe("second"), "не рассчитано: расчёт не завершён");
}
