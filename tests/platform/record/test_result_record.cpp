// What each result was computed from: the inputs its calculation read, compared with those read
// now; failed, refused and stopped calculations; outputs that later results read or the user typed
// over; calculations run together.
#include "platform/fields/numeric_edit.h"
#include "platform/record/result_record.h"
#include "platform/ui/ui_service.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <tuple>

using namespace zvk;

// ---- calculations the record runs ----------------------------------------------------------------

namespace {

// "first" reads a and a list and writes |a| into out1; "second" reads out1 and b and writes their
// sum into out2. The policy notes how runs ended and names the older results in its stop message.
struct Runs {
    Runs()
    {
        for (TspSkinNumericEdit** e : {&a, &b, &out1, &out2})
            *e = new TspSkinNumericEdit(&root);
        list = new QComboBox(&root);
        list->addItems({"x", "y"});
        a->setValue(-2);
        b->setValue(5);
        record.define("first", "Первый", {[this] { return ResultInputs(std::pair(a->Value(), list->currentIndex())); },
                                          [this](const ResultInputs& in) {
                                              if (failFirst)
                                                  throw HandlerError(QStringLiteral("Floating point overflow"));
                                              out1->setValue(std::abs(in.as<std::pair<double, int>>().first));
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
        record.setPolicy({[this](const QStringList&, const QStringList& older) {
                              QStringList names;
                              for (const QString& key : older)
                                  names << record.caption(key);
                              return QStringLiteral("Рассчитайте заново: %1.").arg(names.join(", "));
                          },
                          [this](const QString& key, Ending ending, const QSet<const QObject*>& changed, bool) {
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
    QComboBox* list = nullptr;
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
    {"SameValueAsOtherText", [](Runs& r) { r.a->setText(QStringLiteral("-2,000")); }, S::Current, S::Current, {}},
    {"ListChangeAndBack", [](Runs& r) { r.list->setCurrentIndex(1); r.list->setCurrentIndex(0); }, S::Current, S::Current, {}},
    {"OtherListItem", [](Runs& r) { r.list->setCurrentIndex(1); }, S::Older, S::Older, kThroughFirst},
    {"SetWithSignalsBlocked", [](Runs& r) { const QSignalBlocker quiet(r.a); r.a->setValue(4); }, S::Older, S::Older, kThroughFirst},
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
    r.record.setPolicy(
        {[](const QStringList&, const QStringList&) { return QStringLiteral("Рассчитайте заново."); }, {}, true, true});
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

namespace {

// How a calculation ends without a result, and the clause the record keeps for it.
struct FailureCase {
    const char* name;
    std::function<void(Runs&)> fail;
    QString why;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ResultRecordFailures : public ::testing::TestWithParam<FailureCase> {};

const FailureCase kFailures[] = {
    {"Fault", [](Runs& r) { r.failFirst = true; r.run("first"); }, "расчёт прерван ошибкой «Floating point overflow»"},
    {"Refusal",
     [](Runs& r) {
         r.record.define("first", "Первый",
                         {[] () -> ResultInputs { RejectInput(QStringLiteral("Выберите ГТ\rв закладке 3.")); }, {}, {}, {r.out1}});
         r.run("first");
     },
     "расчёт остановлен сообщением «Выберите ГТ в закладке 3.»"},
    {"ShortOfMemory",
     [](Runs& r) {
         r.record.define("first", "Первый",
                         {[] { return ResultInputs(); }, [](const ResultInputs&) { throw std::bad_alloc(); }, {}, {r.out1}});
         r.run("first");
     },
     "расчёт прерван: не хватает памяти"},
    {"StoppedForAnEarlierResult",
     [](Runs& r) {
         r.record.define("zero", "Нулевой", {[] { return ResultInputs(); }, [](const ResultInputs&) { throw HandlerError("x"); }, {}, {}});
         r.run("zero");
         r.record.define("first", "Первый", {[] { return ResultInputs(); }, {}, {"zero"}, {r.out1}});
         r.run("first");
     },
     "результаты стёрты, так как результаты «Нулевой» не соответствовали исходным данным"},
};

}  // namespace

// A failed result holds none whatever the inputs do afterwards, says why, and makes what was read
// from it older, naming it; only computing it again, or a reset, ends that.
TEST_P(ResultRecordFailures, AFailedResultStaysFailedAndSaysWhy)
{
    Runs r;
    r.run("first");
    r.run("second");
    GetParam().fail(r);
    r.a->setValue(7);
    r.a->setValue(-2);  // the inputs back as they were
    EXPECT_EQ(r.record.state("first"), S::Failed);
    EXPECT_EQ(r.record.why("first"), GetParam().why);
    EXPECT_EQ(r.record.describe("first"), QStringLiteral("не рассчитано: ") + GetParam().why);
    EXPECT_EQ(r.record.firstOlder("second"), QStringLiteral("first"));
    EXPECT_EQ(r.record.olderHolderOf(r.out1), QStringLiteral("first")) << "what it still shows is nobody's current result";
    EXPECT_EQ(r.record.state("second"), S::Older);
    EXPECT_EQ(r.record.describe("second"), kThroughFirst);

    r.record.reset();
    EXPECT_EQ(r.record.state("first"), S::NotComputed);
    EXPECT_EQ(r.record.olderKeys(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Endings, ResultRecordFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A value a calculation both reads and writes (a correction factor read and shown again; the
// kingpin's stresses, read as results where they hold one): its result stands on the value it
// left, computed once or after the value was typed over, and keeps what it computed from.
class ResultRecordReadAndWritten : public ::testing::TestWithParam<bool> {};

TEST_P(ResultRecordReadAndWritten, AnInputTheCalculationAlsoWritesStaysItsInputWithTheValueItLeft)
{
    const bool namesItsResult = GetParam();
    Runs r;
    // Reads b and shows it again rounded.
    r.record.define("correct", "Поправка", {[&r, namesItsResult] {
                                                ResultInputs in(r.b->Value());
                                                if (namesItsResult)
                                                    in.from(r.record.holderOf(r.b));
                                                return in;
                                            },
                                            [&r](const ResultInputs& in) { r.b->setValue(std::round(in.as<double>())); },
                                            {},
                                            {r.b}});
    r.b->setValue(4.6);
    ASSERT_EQ(r.run("correct"), Ending::Computed);
    EXPECT_EQ(r.b->Value(), 5);
    EXPECT_EQ(r.record.state("correct"), S::Current) << "the value it left is what it read";
    EXPECT_EQ(r.record.holderOf(r.b), QStringLiteral("correct"));
    ASSERT_NE(r.record.keptAs<double>("correct"), nullptr);
    EXPECT_EQ(*r.record.keptAs<double>("correct"), 4.6) << "it keeps what it computed from";
    r.b->setValue(0.8);
    EXPECT_EQ(r.record.state("correct"), S::Older);
    EXPECT_EQ(r.record.holderOf(r.b), QString()) << "typed over, it is nobody's result";

    // Computed again from the value typed over it: it stands, with no press to spare.
    ASSERT_EQ(r.run("correct"), Ending::Computed);
    EXPECT_EQ(r.b->Value(), 1);
    EXPECT_EQ(r.record.state("correct"), S::Current);
    EXPECT_TRUE(r.ui->shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Readings, ResultRecordReadAndWritten, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "NamingTheResultItHolds" : "AsAValue");
                         });

// A value the user typed that a calculation reads and leaves as it is (a correction factor it sets
// only for some converters) is the user's, not its result: a run that fails takes back only what
// the calculation wrote. Typed over again, it is an input the calculation reads; an output the
// calculation does not read, typed over, is not.
TEST(ResultRecordOutputs, AValueTypedThatTheCalculationReadAndLeftStaysTheUsers)
{
    Runs r;
    auto* twice = new TspSkinNumericEdit(&r.root);
    bool fail = false;
    const QString fault = QStringLiteral("Floating point division by zero");
    r.record.define("correct", "Поправка", {[&r] { return ResultInputs(r.b->Value()); },
                                            [twice, &fail, fault](const ResultInputs& in) {
                                                twice->setValue(in.as<double>() * 2);
                                                if (fail)
                                                    throw HandlerError(fault);
                                            },
                                            {},
                                            {r.b, twice}});
    r.b->setText(QStringLiteral("0,7"));
    ASSERT_EQ(r.run("correct"), Ending::Computed);
    EXPECT_EQ(r.record.outputs("correct"), QList<const QObject*>{twice});
    EXPECT_FALSE(r.record.leftOutput(r.b).typedOver) << "what it computed from";

    fail = true;
    ASSERT_EQ(r.run("correct"), Ending::Failed);
    ASSERT_FALSE(r.endings.isEmpty());
    EXPECT_EQ(std::get<2>(r.endings.last()), QSet<const QObject*>{twice}) << "only what it wrote";
    EXPECT_EQ(r.record.outputs("correct"), QList<const QObject*>{twice});
    EXPECT_EQ(r.b->text(), QStringLiteral("0,7"));

    fail = false;
    ASSERT_EQ(r.run("correct"), Ending::Computed);
    r.b->setText(QStringLiteral("0,8"));
    const ResultRecord::LeftOutput read = r.record.leftOutput(r.b);
    EXPECT_TRUE(read.typedOver && read.read);
    twice->setText(QStringLiteral("3"));
    const ResultRecord::LeftOutput unread = r.record.leftOutput(twice);
    EXPECT_TRUE(unread.typedOver && !unread.read);
}

TEST(ResultRecordOutputs, ADeclaredOutputBelongsToItsKeyBeforeItIsFirstWritten)
{
    Runs r;
    EXPECT_EQ(r.record.holderOf(r.out1), QStringLiteral("first"));
    EXPECT_EQ(r.record.olderHolderOf(r.out1), QString()) << "never computed: not older";

    // The first computation fails before it writes: a reader stops all the same.
    r.failFirst = true;
    r.run("first");
    EXPECT_EQ(r.record.olderHolderOf(r.out1), QStringLiteral("first"));
    EXPECT_EQ(r.record.outputs("first"), QList<const QObject*>{r.out1});

    r.out1->setValue(9);  // typed over: an input from then on
    EXPECT_EQ(r.record.holderOf(r.out1), QString());
    r.failFirst = false;
    r.run("first");
    EXPECT_EQ(r.record.holderOf(r.out1), QStringLiteral("first"));
    EXPECT_EQ(r.record.state("first"), S::Current);
}

// What a calculation computed is kept as the typed value it returned, beside what it read: a
// sentence's speed and time as numbers, not as the text a label shows; held only while the result
// stands computed. An output is found by the name of the field that shows it.
TEST(ResultRecordOutputs, TheTypedResultACalculationReturnedIsKept)
{
    struct Acceleration {
        double speed = 0.0;
        double time = 0.0;
    };
    Runs r;
    r.out1->setObjectName(QStringLiteral("NE_t"));
    r.record.define("typed", "Разгон",
                    {[&r] { return ResultInputs(r.a->Value()); },
                     [&r](const ResultInputs& in) {
                         if (r.failFirst)
                             throw HandlerError(QStringLiteral("Floating point overflow"));
                         const Acceleration out{60.0, std::abs(in.as<double>()) * 10};
                         r.out1->setValue(out.time);
                         return out;
                     },
                     {},
                     {r.out1}});
    EXPECT_EQ(r.record.keptResult<Acceleration>("typed"), nullptr) << "never computed";

    ASSERT_EQ(r.run("typed"), Ending::Computed);
    const Acceleration* kept = r.record.keptResult<Acceleration>("typed");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->speed, 60.0);
    EXPECT_EQ(kept->time, 20.0);
    EXPECT_EQ(*r.record.keptAs<double>("typed"), -2.0) << "beside what it read";
    EXPECT_EQ(r.record.keptResult<double>("typed"), nullptr) << "a value of another kind";

    EXPECT_FALSE(r.record.leftOutput("typed", QStringLiteral("NE_t")).typedOver);
    r.out1->setValue(21);
    const ResultRecord::LeftOutput left = r.record.leftOutput("typed", QStringLiteral("NE_t"));
    EXPECT_TRUE(left.typedOver);
    EXPECT_EQ(left.output, r.out1);
    EXPECT_EQ(r.record.leftOutput("first", QStringLiteral("NE_t")).key, QString()) << "no output of that key";
    EXPECT_EQ(r.record.keptResult<Acceleration>("typed")->time, 20.0) << "kept as computed";

    r.failFirst = true;
    EXPECT_EQ(r.run("typed"), Ending::Failed);
    EXPECT_EQ(r.record.keptResult<Acceleration>("typed"), nullptr) << "a failed result holds none";
}

// Of a tab and its button that write one field, the one that wrote it last holds it (a report line
// prints that one's result); each keeps its own result, whatever the field shows later.
TEST(ResultRecordOutputs, AFieldTwoResultsWriteIsHeldByTheOneThatWroteItLast)
{
    Runs r;
    auto computeInto = [](TspSkinNumericEdit* out, double value) {
        return [out, value](const ResultInputs&) {
            out->setValue(value);
            return value;
        };
    };
    r.record.define("tab", "Закладка", {[&r] { return ResultInputs(r.a->Value()); }, computeInto(r.out1, 0.125), {}, {r.out1}});
    r.record.define("button", "Кнопка", {[&r] { return ResultInputs(r.b->Value()); }, computeInto(r.out1, 7.5), {}, {r.out1}});

    ASSERT_EQ(r.run("tab"), Ending::Computed);
    EXPECT_EQ(r.record.leftOutput(r.out1).key, QStringLiteral("tab"));
    r.out1->setValue(0.13);  // the user typed over it: the kept result stays
    EXPECT_TRUE(r.record.leftOutput(r.out1).typedOver);
    EXPECT_EQ(*r.record.keptResult<double>("tab"), 0.125);

    ASSERT_EQ(r.run("button"), Ending::Computed);
    EXPECT_EQ(r.record.leftOutput(r.out1).key, QStringLiteral("button")) << "the later calculation's";
    EXPECT_FALSE(r.record.leftOutput(r.out1).typedOver);
    EXPECT_EQ(*r.record.keptResult<double>("button"), 7.5);
    ASSERT_EQ(r.run("tab"), Ending::Computed);
    EXPECT_EQ(r.record.leftOutput(r.out1).key, QStringLiteral("tab")) << "computed again after the button";

    r.record.fail("tab", ResultRecord::notEndedClause());
    EXPECT_EQ(r.record.keptResult<double>("tab"), nullptr) << "a failed result holds none";
    EXPECT_EQ(*r.record.keptResult<double>("button"), 7.5) << "the button's still stands";
    r.record.forget("button");
    EXPECT_EQ(r.record.keptResult<double>("button"), nullptr);
}
