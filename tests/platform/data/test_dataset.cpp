// The data layer as the windows rely on it: static cursors in stored order, the component
// locate rule, NULL reads, designations with quotes or in another letter case, errors that
// leave earlier rows in place, and batching.
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

#include "formulas/checked_math.h"
#include "platform/data/dataset.h"
#include "platform/data/sql_access.h"
#include "platform/ui/ui_service.h"
#include "support/held_lock.h"
#include "support/test_database.h"

using namespace zvk;

namespace {

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isValid());
        window.open(QStringLiteral("window"), db.databasePath());
        other.open(QStringLiteral("other"), db.databasePath());
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::C)); }

    // Rows of a table counted through a connection of its own, so nothing is cached.
    int countRows(const QString& sql, const QVariant& id = {})
    {
        DataSet ds(QStringLiteral("count"), &other);
        ds.setSql(sql);
        if (id.isValid())
            ds.bindValue(QStringLiteral(":id"), id);
        ds.Open();
        return ds.RecordCount();
    }

    void addTyres(const QStringList& names)
    {
        DataSet ds(QStringLiteral("writer"), &window);
        ds.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
        ds.Open();
        for (const QString& n : names) {
            ds.Insert();
            ds.setField(QStringLiteral("Obozn_hiny"), n);
            ds.Post();
        }
    }

    test::TestDatabase db;
    DbConnection window;
    DbConnection other;
};

TEST_F(DataSetTest, RowsComeInStoredOrderAndKeepTheirWriteOrderAfterDeletes)
{
    DataSet curve(QStringLiteral("ADOQuery_dvig_M"), &window);
    curve.setSql(QStringLiteral("SELECT * FROM Tab_Dvig_M WHERE IDD = :id"));
    curve.bindValue(QStringLiteral(":id"), 77);
    curve.Open();
    ASSERT_EQ(curve.RecordCount(), 0);
    for (int n : {2600, 1000, 1800, 1400}) {  // entered out of order on purpose
        curve.Insert();
        curve.setField(QStringLiteral("n"), n);
        curve.setField(QStringLiteral("M"), n / 2.0);
        curve.setField(QStringLiteral("IDD"), 77);
        curve.Post();
    }
    curve.setRecNo(2);
    curve.Delete();  // 1000 goes; a new point must still come last
    curve.Insert();
    curve.setField(QStringLiteral("n"), 1200);
    curve.setField(QStringLiteral("IDD"), 77);
    curve.Post();

    const QList<int> expected{2600, 1800, 1400, 1200};
    DataSet reread(QStringLiteral("reread"), &other);
    reread.setSql(QStringLiteral("SELECT * FROM Tab_Dvig_M WHERE IDD = :id"));
    reread.bindValue(QStringLiteral(":id"), 77);
    reread.Open();
    for (DataSet* ds : {&curve, &reread}) {
        QList<int> seen;
        for (ds->First(); !ds->Eof(); ds->Next())
            seen << ds->asInteger(QStringLiteral("n"));
        EXPECT_EQ(seen, expected) << ds->objectName().toStdString();
    }
}

TEST_F(DataSetTest, EachDataSetSeesItsOwnRowsUntilRefreshed)
{
    DataSet a(QStringLiteral("a"), &window);
    DataSet b(QStringLiteral("b"), &other);
    for (DataSet* ds : {&a, &b}) {
        ds->setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        ds->Open();
    }
    for (double v : {10.0, 20.0, 30.0}) {
        a.Insert();
        a.setField(QStringLiteral("V"), v);
        a.setField(QStringLiteral("F"), v * 2);
        a.Post();
        EXPECT_EQ(a.asFloat(QStringLiteral("V")), v) << "Post leaves the posted row current";
    }
    EXPECT_EQ(a.RecordCount(), 3);
    EXPECT_EQ(a.RecNo(), 3);
    EXPECT_EQ(b.RecordCount(), 0) << "b was opened before a wrote";

    b.Refresh();
    ASSERT_EQ(b.RecordCount(), 3);
    b.setRecNo(1);
    b.Delete();
    EXPECT_EQ(b.RecordCount(), 2);
    EXPECT_EQ(b.asFloat(QStringLiteral("V")), 20.0) << "the next row becomes current";
    EXPECT_EQ(a.RecordCount(), 3) << "a still holds the row b deleted";

    // a deletes the row b already removed: it only leaves a's rows.
    a.First();
    a.Delete();
    EXPECT_EQ(a.RecordCount(), 2);
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1")), 2);

    // Two sets on one connection behave alike: no sharing of rows.
    DataSet c(QStringLiteral("c"), &window);
    c.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
    c.Open();
    a.Insert();
    a.setField(QStringLiteral("V"), 40.0);
    a.Post();
    EXPECT_EQ(c.RecordCount(), 2);
    c.Refresh();
    EXPECT_EQ(c.RecordCount(), 3);
}

TEST_F(DataSetTest, WalkAndRecordNumbers)
{
    DataSet ds(QStringLiteral("ds"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_D_ot_V2"));
    ds.Open();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 0);
    int visits = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        ++visits;
    EXPECT_EQ(visits, 0);
    EXPECT_THROW(ds.setRecNo(1), HandlerError);
    EXPECT_THROW(ds.Delete(), HandlerError);

    for (int i = 1; i <= 3; ++i) {
        ds.Insert();
        ds.setField(QStringLiteral("V"), i);
        ds.Post();
    }
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    ds.Next();
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Eof());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 3) << "Next on the last row stays there";
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    ds.Delete();
    EXPECT_EQ(ds.RecNo(), 2) << "deleting the last row makes the previous one current";
    EXPECT_THROW(ds.setRecNo(3), HandlerError);
    EXPECT_THROW(ds.setRecNo(0), HandlerError);
}

// Reading every record through the current one reads them in order and leaves the set where
// it stood, telling the grids only of where it ends: a pending row is posted first, and read
// when the count is taken after it; a fault in the reading leaves the set on that record.
TEST_F(DataSetTest, ReadingRecordsInTurn)
{
    DataSet ds(QStringLiteral("ds"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_D_ot_V2"));
    ds.Open();
    auto speeds = [&](int count) {
        std::vector<double> read;
        ds.readRecords([&](const DataSet& record) { read.push_back(record.asFloat(QStringLiteral("V"))); }, count);
        return read;
    };
    EXPECT_TRUE(speeds(-1).empty());
    for (int i = 1; i <= 4; ++i) {
        ds.Insert();
        ds.setField(QStringLiteral("V"), i);
        ds.Post();
    }
    ds.setRecNo(2);
    QSignalSpy moves(&ds, &DataSet::currentChanged);
    EXPECT_EQ(speeds(-1), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(speeds(3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ds.RecNo(), 2);

    ds.Insert();
    ds.setField(QStringLiteral("V"), 5);
    moves.clear();
    EXPECT_EQ(speeds(4), (std::vector<double>{1, 2, 3, 4})) << "posted, but beyond the count taken before";
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last().first().toInt(), ds.RecNo()) << "the grids last heard where the set stands";
    ds.Insert();
    ds.setField(QStringLiteral("V"), 6);
    EXPECT_EQ(speeds(-1), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    ds.setRecNo(1);
    moves.clear();
    EXPECT_THROW(ds.readRecords([](const DataSet& record) {
        if (record.asFloat(QStringLiteral("V")) == 3)
            throw HandlerError(QStringLiteral("bad point"));
    }),
                 HandlerError);
    EXPECT_EQ(ds.RecNo(), 3);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.first().first().toInt(), 3);
}

struct LocateCase {
    const char* name;
    QStringList stored;
    QString item;
    int expectedRecNo;  // 0: nothing found, the current row stays on row 1
    DataSet::Match match = DataSet::Match::ExactThenPrefix;
};

void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.name; }

class LocateTest : public DataSetTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateTest, ExactKeyFirstThenPrefix)
{
    const LocateCase& c = GetParam();
    DataSet clear(QStringLiteral("clear"), &window);
    clear.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    clear.Open();
    while (clear.RecordCount() > 0)
        clear.Delete();
    addTyres(c.stored);

    DataSet ds(QStringLiteral("ADOQuery_Shiny"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    ds.Open();
    const bool found = ds.Locate(QStringLiteral("Obozn_hiny"), c.item, c.match);
    EXPECT_EQ(found, c.expectedRecNo != 0);
    EXPECT_EQ(ds.RecNo(), c.expectedRecNo == 0 ? 1 : c.expectedRecNo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocateTest,
    ::testing::Values(
        LocateCase{"ExactBeforeLongerStoredAfter", {"A-1", "A-10"}, "A-1", 1},
        LocateCase{"ExactWhenLongerStoredFirst", {"A-10", "A-1"}, "A-1", 2},
        LocateCase{"ExactIgnoringLatinCase", {"A-10", "A-1"}, "a-1", 2},
        LocateCase{"PrefixWhenNoExact", {"B-2", "A-10", "A-11"}, "a-1", 2},
        LocateCase{"ExactIgnoringCyrillicCase", {"ШИНА-10", "Шина-1"}, "шина-1", 2},
        LocateCase{"CyrillicPrefix", {"Б-1", "Шина 275/70"}, "шина", 2},
        LocateCase{"NothingMatches", {"A-1", "B-1"}, "C", 0},
        LocateCase{"EmptyTextMatchesNoNamedRow", {"A-1", "B-1"}, "", 0},
        LocateCase{"EmptyTextFindsAnEmptyKey", {"A-1", "", "B-1"}, "", 2},
        LocateCase{"ExactOnlySkipsPrefix", {"A-10", "A-11"}, "a-1", 0, DataSet::Match::Exact},
        LocateCase{"ExactOnlyIgnoringCyrillicCase", {"ШИНА-10", "ШИНА-1"}, "шина-1", 2,
                   DataSet::Match::Exact}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSetTest, EmptyAndNullFieldsReadAsEmptyTextAndZero)
{
    DataSet gearbox(QStringLiteral("ADOQuery_Transmiss"), &window);
    gearbox.setSql(QStringLiteral("SELECT * FROM Tab_Transmiss"));
    gearbox.Open();
    gearbox.Insert();
    gearbox.setField(QStringLiteral("Obozn_Transmiss"), QStringLiteral("T4"));
    gearbox.setField(QStringLiteral("1"), 3.5);
    gearbox.setField(QStringLiteral("5"), QString());  // an emptied cell
    gearbox.Post();
    EXPECT_EQ(gearbox.asString(QStringLiteral("1")), QStringLiteral("3.5"));
    for (const char* column : {"5", "6", "R2"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(gearbox.asString(QString::fromLatin1(column)), QString());
        EXPECT_EQ(gearbox.asFloat(QString::fromLatin1(column)), 0.0);
        EXPECT_EQ(gearbox.asInteger(QString::fromLatin1(column)), 0);
        EXPECT_TRUE(gearbox.isNull(QString::fromLatin1(column)));
    }
    EXPECT_GT(gearbox.asInteger(QStringLiteral("ID")), 0) << "the key is assigned on insert";

    DataSet empty(QStringLiteral("Query_Temp_a_ot_V3"), &window);
    empty.setSql(QStringLiteral("SELECT * FROM Tab_Temp_a_ot_V3"));
    empty.Open();
    EXPECT_EQ(empty.asFloat(QStringLiteral("a")), 0.0);
    EXPECT_EQ(empty.asString(QStringLiteral("V")), QString());
    EXPECT_EQ(empty.asStringAt(0), QString());
    // Field names are matched without regard to case; an unknown one is an error naming it.
    EXPECT_EQ(empty.asFloat(QStringLiteral("v")), 0.0);
    try {
        empty.asFloat(QStringLiteral("Vmax"));
        FAIL() << "no error for a missing field";
    } catch (const HandlerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Vmax"))) << e.what();
    }
}

TEST_F(DataSetTest, NumbersGoThroughTheLocaleBothWays)
{
    struct Case {
        const char* locale;
        const char* written;
        double stored;
        const char* readBack;
    };
    const Case cases[] = {
        {"ru_RU", "12,3", 12.3, "12,3"},
        {"ru_RU", "-4,50", -4.5, "-4,5"},
        {"C", "12.3", 12.3, "12.3"},
        {"C", "1234567.125", 1234567.125, "1234567.125"},
    };
    DataSet ds(QStringLiteral("Query_Temp_F_ot_V4"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V4"));
    ds.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.written);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        ds.Insert();
        ds.setField(QStringLiteral("V"), QString::fromUtf8(c.written));
        ds.Post();
        EXPECT_DOUBLE_EQ(ds.asFloat(QStringLiteral("V")), c.stored);
        EXPECT_EQ(ds.asString(QStringLiteral("V")), QString::fromUtf8(c.readBack));
    }
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    ds.Insert();
    EXPECT_THROW(ds.setField(QStringLiteral("V"), QStringLiteral("12.3.4")), HandlerError);
    ds.Cancel();

    // Integer columns round halves to even.
    DataSet torque(QStringLiteral("ADOQuery_Temp_M_Otbor"), &window);
    torque.setSql(QStringLiteral("SELECT * FROM Tab_Temp_M_Otbor"));
    torque.Open();
    const std::pair<double, int> rounding[] = {{1234.5, 1234}, {1235.5, 1236}, {1999.7, 2000}};
    for (const auto& [value, expected] : rounding) {
        torque.Insert();
        torque.setField(QStringLiteral("n_otbor"), value);
        torque.Post();
        EXPECT_EQ(torque.asInteger(QStringLiteral("n_otbor")), expected) << value;
    }
}

TEST_F(DataSetTest, DesignationsWithApostrophesAndOtherLetterCase)
{
    const QString name = QStringLiteral("Д'Артаньян-1");
    addTyres({name});
    struct Case {
        QString asked;
        bool present;
    };
    const Case cases[] = {
        {name, true},
        {QStringLiteral("д'артаньян-1"), true},
        {QStringLiteral("Д'АРТАНЬЯН-1"), true},
        {QStringLiteral("275/70 r22.5"), true},  // starter tyre in another Latin case
        {QStringLiteral("Д'Артаньян"), false},   // a prefix is no duplicate
        {QStringLiteral("x' OR '1'='1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsDesignation(other, QStringLiteral("Tab_Shiny"), QStringLiteral("Obozn_hiny"), c.asked), c.present)
            << c.asked.toStdString();

    DataSet ds(QStringLiteral("ADOQuery_Shiny"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Shiny WHERE Obozn_hiny = :name"));
    ds.bindValue(QStringLiteral(":name"), name);
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.asString(QStringLiteral("Obozn_hiny")), name);
    EXPECT_THROW(containsDesignation(other, QStringLiteral("Tab_Shiny"), QStringLiteral("Obozn_nope"), name), HandlerError);
}

TEST_F(DataSetTest, ReadOnlyStatementsReadButDoNotWrite)
{
    DataSet max(QStringLiteral("Query_MAX_n"), &window);
    max.setSql(QStringLiteral("SELECT MAX(n) FROM Tab_Dvig_P WHERE IDD = :id"));
    max.bindValue(QStringLiteral(":id"), 1);
    max.Open();
    EXPECT_TRUE(max.isReadOnly());
    ASSERT_EQ(max.RecordCount(), 1);
    EXPECT_EQ(max.asIntegerAt(0), 2600);
    EXPECT_THROW(max.Insert(), HandlerError);

    // The critical-speed statement: a subquery in the filter.
    DataSet factor(QStringLiteral("Query_Temp_D_ot_V1"), &window);
    factor.setSql(QStringLiteral("SELECT * FROM Tab_Temp_D_ot_V1"));
    factor.Open();
    for (const auto& [v, d] : {std::pair{10.0, 0.20}, {20.0, 0.31}, {30.0, 0.25}}) {
        factor.Insert();
        factor.setField(QStringLiteral("V"), v);
        factor.setField(QStringLiteral("D"), d);
        factor.Post();
    }
    DataSet critical(QStringLiteral("Query_V_krit"), &window);
    critical.setSql(QStringLiteral("SELECT V FROM Tab_Temp_D_ot_V1 where D=(SELECT MAX(D) FROM Tab_Temp_D_ot_V1)"));
    critical.Open();
    ASSERT_EQ(critical.RecordCount(), 1);
    EXPECT_EQ(critical.asFloat(QStringLiteral("V")), 20.0);

    DataSet names(QStringLiteral("ADOQuery_combobox_shiny"), &window);
    names.setSql(QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny "));
    names.Open();
    EXPECT_EQ(names.fieldNames(), QStringList{QStringLiteral("Obozn_hiny")});
    EXPECT_EQ(names.baseTable(), QStringLiteral("Tab_Shiny"));
    EXPECT_EQ(names.asStringAt(0), QStringLiteral("275/70 R22.5"));
}

TEST_F(DataSetTest, SignalsForGridsAndCharts)
{
    DataSet ds(QStringLiteral("Query_Temp_G_ot_V1"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_G_ot_V1"));
    QSignalSpy reset(&ds, &DataSet::dataReset);
    QSignalSpy inserted(&ds, &DataSet::rowInserted);
    QSignalSpy removed(&ds, &DataSet::rowRemoved);
    QSignalSpy changed(&ds, &DataSet::rowChanged);
    QSignalSpy moved(&ds, &DataSet::currentChanged);
    ds.Open();
    EXPECT_EQ(reset.count(), 1);
    for (double v : {1.0, 2.0}) {
        ds.Insert();
        ds.setField(QStringLiteral("V"), v);
        ds.Post();
    }
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(0).toInt(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 2);
    ds.setRecNo(1);
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
    ds.Edit();
    ds.setField(QStringLiteral("G"), 5.5);
    ds.Post();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(QStringLiteral("G"))).toDouble(), 5.5);
    ds.Delete();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 0);
}

TEST_F(DataSetTest, MissingTableFailsTheOpenAndLeavesTheSetClosed)
{
    DataSet ds(QStringLiteral("Query_Temp_X"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_Missing"));
    try {
        ds.Open();
        FAIL() << "opened a missing table";
    } catch (const HandlerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Tab_Temp_Missing"))) << e.what();
    }
    EXPECT_FALSE(ds.Active());
}

TEST(DbConnectionTest, MissingOrForeignFileIsAnErrorAndNoFileIsCreated)
{
    test::TestDatabase folder(false);
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.databasePath();
    DbConnection connection;
    EXPECT_THROW(connection.open(QStringLiteral("missing"), path), HandlerError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(connection.isOpen());

    QFile foreign(path);  // say, a file of another format under the database's name
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(4096, '\x01'));
    foreign.close();
    EXPECT_THROW(connection.open(QStringLiteral("foreign"), path), HandlerError);
    EXPECT_FALSE(connection.isOpen());
}

TEST(DbConnectionTest, SecondOpenAndSharedNamesAreErrors)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    DbConnection first;
    first.open(QStringLiteral("Form_Bus_GMP"), databasePath());
    EXPECT_THROW(first.open(QStringLiteral("Form_Bus_GMP"), databasePath()), HandlerError);
    DbConnection second;
    EXPECT_THROW(second.open(QStringLiteral("Form_Bus_GMP"), databasePath()), HandlerError);
    EXPECT_TRUE(first.isOpen());
    first.close();
    second.open(QStringLiteral("Form_Bus_GMP"), databasePath());
    EXPECT_TRUE(second.isOpen());
}

TEST_F(DataSetTest, RowsPostedBeforeAnErrorStay)
{
    ScopedRecordingUi ui;
    const bool completed = runHandler([&] {
        WriteBatch batch(window);
        DataSet ds(QStringLiteral("Query_Temp_t_ot_V1"), &window);
        ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_t_ot_V1"));
        ds.Open();
        for (double v : {0.0, 1.0, 2.0}) {
            ds.Insert();
            ds.setField(QStringLiteral("V"), v);
            ds.setField(QStringLiteral("t"), cdiv(1.0, v == 0.0 ? 1.0 : v));
            ds.Post();
        }
        ds.Insert();
        ds.setField(QStringLiteral("t"), cdiv(1.0, 0.0));  // ends the handler
        ds.Post();
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(ui->lastText(), QString::fromLatin1(kDivisionByZero));
    EXPECT_EQ(window.batchDepth(), 0);
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_t_ot_V1")), 3);
}

// Their speed is measured by bench_result_rows.
TEST_F(DataSetTest, ManyRowsGoInOneBatch)
{
    DataSet ds(QStringLiteral("Query_Temp_s_ot_V1"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_s_ot_V1"));
    ds.Open();
    {
        WriteBatch batch(window);
        for (int i = 0; i < 10000; ++i) {
            ds.Insert();
            ds.setField(QStringLiteral("V"), i * 0.1);
            ds.setField(QStringLiteral("s"), i * 2.0);
            ds.Post();
        }
        // the other connection sees nothing before the batch ends
        EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_s_ot_V1")), 0);
    }
    {
        WriteBatch batch(window);
        for (int i = 0; i < 10000; ++i) {
            ds.First();
            ds.Delete();
        }
    }
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_s_ot_V1")), 0);
}

TEST_F(DataSetTest, NestedBatchesCommitOnceAtTheOutermost)
{
    DataSet ds(QStringLiteral("ds"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_Uk_ot_V1"));
    ds.Open();
    {
        WriteBatch outer(window);
        {
            WriteBatch inner(window);
            ds.Insert();
            ds.setField(QStringLiteral("V"), 1.0);
            ds.Post();
        }
        EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_Uk_ot_V1")), 0);
    }
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_Uk_ot_V1")), 1);
}

// ---- what a failed write leaves behind ----------------------------------------------------------

// A handler that ends by an error, a refused check included, between Insert and Post leaves no
// pending row: the next move and the next entry post only what they are given.
TEST_F(DataSetTest, RowBegunByAFailedHandlerIsNeverPosted)
{
    QLocale::setDefault(QLocale(QLocale::C));
    const struct {
        const char* name;
        std::function<void(DataSet&)> fail;
    } cases[] = {
        {"conversion", [](DataSet& ds) { ds.setField(QStringLiteral("a"), QStringLiteral("1,5")); }},
        {"arithmetic", [](DataSet& ds) { ds.setField(QStringLiteral("a"), cdiv(1.0, 0.0)); }},
        {"input check", [](DataSet&) { RejectInput(QStringLiteral("Введите значение.")); }},
    };
    ScopedRecordingUi ui;
    DataSet ds(QStringLiteral("Query_Temp_a_ot_V2"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Temp_a_ot_V2"));
    ds.Open();
    double next = 1.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(runHandler([&] {
            WriteBatch batch(window);
            ds.Insert();
            ds.setField(QStringLiteral("V"), -1.0);  // the half row
            c.fail(ds);
            ds.Post();
        }));
        EXPECT_EQ(ds.state(), DataSet::State::Browse);
        ds.First();  // a move posts a pending row: there is none
        EXPECT_TRUE(runHandler([&] {
            WriteBatch batch(window);
            ds.Insert();
            ds.setField(QStringLiteral("V"), next++);
            ds.Post();
        }));
    }
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_a_ot_V2 WHERE V < 0")), 0);
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_a_ot_V2")), 3);
    EXPECT_EQ(ds.RecordCount(), 3);

    // A row the user began before the handler is the user's: the failed handler leaves it pending.
    ds.Insert();
    ds.setField(QStringLiteral("V"), 10.0);
    EXPECT_FALSE(runHandler([&] {
        WriteBatch batch(window);
        cdiv(1.0, 0.0);
    }));
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    ds.First();
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_a_ot_V2")), 4);
}

// Another program holds a write lock: the entry fails with the driver's message, nothing stays
// pending, and the next entry stores its own row only.
TEST_F(DataSetTest, LockedWriteLeavesNothingForTheNextEntry)
{
    ScopedRecordingUi ui;
    window.setBusyTimeout(test::kShortBusyTimeout);
    DataSet tyres(QStringLiteral("ADOQuery_Shiny"), &window);
    tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    tyres.Open();
    const int before = tyres.RecordCount();
    auto enter = [&](const QString& name) {
        return runHandler([&] {
            WriteBatch batch(window);
            tyres.Insert();
            tyres.setField(QStringLiteral("Obozn_hiny"), name);
            tyres.Post();
            batch.commit();
        });
    };
    {
        test::HeldLock lock(db.databasePath(), test::HeldLock::Kind::Write);
        EXPECT_FALSE(enter(QStringLiteral("L-1")));
        EXPECT_EQ(ui->lastText(), kDatabaseLockedText.arg(db.databasePath()));
        EXPECT_EQ(tyres.state(), DataSet::State::Browse);
    }
    EXPECT_TRUE(enter(QStringLiteral("L-2")));
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Shiny")), before + 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Shiny WHERE Obozn_hiny = 'L-1'")), 0);
    EXPECT_EQ(tyres.RecordCount(), before + 1);
    EXPECT_EQ(tyres.asString(QStringLiteral("Obozn_hiny")), QStringLiteral("L-2"));
}

// A batch whose commit fails: the file is rolled back, and every data set the batch wrote through
// holds what the file holds, on a row that exists. However the batch ends, the error box names the
// failed commit.
TEST_F(DataSetTest, FailedCommitBringsTheDataSetsBackToTheFile)
{
    enum class End { Commit, ScopeEnd, ErrorAfterPosts };
    const struct {
        const char* name;
        End end;
    } cases[] = {{"commit", End::Commit}, {"scope end", End::ScopeEnd}, {"error after the posts", End::ErrorAfterPosts}};
    DataSet tyres(QStringLiteral("ADOQuery_Shiny"), &window);
    tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    tyres.Open();
    DataSet results(QStringLiteral("Query_Temp_F_ot_V3"), &window);
    results.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V3"));
    results.Open();
    for (double v : {1.0, 2.0, 3.0}) {
        results.Insert();
        results.setField(QStringLiteral("V"), v);
        results.Post();
    }
    const int tyresStored = tyres.RecordCount();
    ASSERT_GE(tyresStored, 2);
    tyres.setRecNo(2);
    const QString secondTyre = tyres.asString(QStringLiteral("Obozn_hiny"));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRecordingUi ui;
        {
            test::RefusedCommits refused(window);
            EXPECT_FALSE(runHandler([&] {
                WriteBatch batch(window);
                tyres.Insert();
                tyres.setField(QStringLiteral("Obozn_hiny"), QStringLiteral("Несуществующая"));
                tyres.Post();
                results.First();
                results.Delete();  // the wipe of a tab, then its new rows
                results.Insert();
                results.setField(QStringLiteral("V"), 9.0);
                results.Post();
                if (c.end == End::Commit)
                    batch.commit();
                if (c.end == End::ErrorAfterPosts)
                    cdiv(1.0, 0.0);
            }));
        }
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.front().text.contains(QStringLiteral("Unable to commit"))) << ui->shown.front().text.toStdString();
        if (c.end == End::ErrorAfterPosts) {
            EXPECT_EQ(ui->texts().value(1), QString::fromLatin1(kDivisionByZero));
        }

        EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Shiny")), tyresStored);
        EXPECT_EQ(tyres.RecordCount(), tyresStored);
        EXPECT_EQ(tyres.RecNo(), 2) << "the record current before the batch";
        EXPECT_EQ(tyres.asString(QStringLiteral("Obozn_hiny")), secondTyre);
        QList<double> held;
        for (results.First(); !results.Eof(); results.Next())
            held << results.asFloat(QStringLiteral("V"));
        EXPECT_EQ(held, (QList<double>{1.0, 2.0, 3.0}));
        EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V3")), 3);
    }

    // The current record is a stored row: editing it works.
    ScopedRecordingUi ui;
    EXPECT_TRUE(runHandler([&] {
        WriteBatch batch(window);
        tyres.Edit();
        tyres.setField(QStringLiteral("R_din_shiny"), 0.5);
        tyres.Post();
        batch.commit();
    })) << ui->lastText().toStdString();
}

// Text columns take what their type declares (255 where it declares no width); a longer text
// stores nothing and its message quotes it cut.
TEST_F(DataSetTest, TextLongerThanItsColumnIsRefused)
{
    const struct {
        const char* table;
        const char* column;
        int width;
    } cases[] = {
        {"Tab_Most", "Name_Most", 100},
        {"Tab_Most", "Opisanie_most", 255},
        {"Tab_Dvig", "Obozn_Dvig", 255},
        {"Tab_Shiny", "Obozn_hiny", 255},
        {"Tab_Most", "I_most", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        DataSet ds(QStringLiteral("ds"), &window);
        ds.setSql(QStringLiteral("SELECT * FROM ") + table);
        ds.Open();
        EXPECT_EQ(ds.fieldMaxLength(column), c.width);
        if (c.width == 0)
            continue;
        const int before = countRows(QStringLiteral("SELECT * FROM ") + table);
        ds.Insert();
        EXPECT_NO_THROW(ds.setField(column, QString(c.width, QChar(0x0416))));
        try {
            ds.setField(column, QString(10000, QLatin1Char('x')));
            ADD_FAILURE() << "a long text was taken";
        } catch (const HandlerError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("'") + QString(40, QLatin1Char('x')) + QStringLiteral("…'")))
                << e.what();
            EXPECT_LT(e.message().size(), 200);
        }
        ds.Post();
        EXPECT_EQ(ds.asString(column), QString(c.width, QChar(0x0416)));
        EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM ") + table), before + 1);
    }
}

// A value SQLite cannot take (here a text beyond the connection's length limit) ends the post
// with the error: the reused insert statement must not write a row without it (an empty
// designation, or a value bound for the row before).
TEST_F(DataSetTest, AValueThatCannotBeBoundEndsTheWriteAndStoresNothing)
{
    DataSet ds(QStringLiteral("ADOQuery_Shiny"), &window);
    ds.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    ds.Open();
    const int rows = countRows(QStringLiteral("SELECT * FROM Tab_Shiny"));
    const QString stored = QStringLiteral("Шина-1");
    const QString designation = QStringLiteral("SELECT * FROM Tab_Shiny WHERE Obozn_hiny = :id");
    sqlite3* handle = sqliteHandle(zvk::sqlDatabase(window));
    ASSERT_NE(handle, nullptr);
    const int limit = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 64);
    ds.Insert();
    ds.setField(QStringLiteral("Obozn_hiny"), stored);
    ds.Post();
    ds.Insert();
    ds.setField(QStringLiteral("Obozn_hiny"), QString(100, QLatin1Char('x')));
    try {
        ds.Post();
        ADD_FAILURE() << "the post went through";
    } catch (const HandlerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("too big"))) << e.what();
    }
    ds.Cancel();
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, limit);
    EXPECT_EQ(countRows(designation, stored), 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT * FROM Tab_Shiny")), rows + 1);

    // The statement takes the next row whole.
    ds.Insert();
    ds.setField(QStringLiteral("Obozn_hiny"), QStringLiteral("Шина-2"));
    ds.Post();
    EXPECT_EQ(countRows(designation, QStringLiteral("Шина-2")), 1);
    EXPECT_EQ(countRows(designation, stored), 1);
}

}  // namespace

// A result table has no key of its own: a wipe and the rows after it never take the id of a row
// another connection holds, also when the rows a connection held were deleted by another one
// and the table was empty in between. A file of an earlier version, without the table of
// deleted ids, gets it at the open and keeps its rows.
TEST(ResultRowIds, AWipeDeletesOnlyTheRowsItsSetHolds)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    {
        DbConnection earlier;
        earlier.open(QStringLiteral("earlier"), db.databasePath());
        earlier.exec(QStringLiteral("DROP TABLE %1").arg(kRowIdsTable));
        earlier.exec(QStringLiteral("INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (1, 1), (2, 2)"));
    }
    DbConnection first;
    DbConnection second;
    first.open(QStringLiteral("first"), db.databasePath());
    second.open(QStringLiteral("second"), db.databasePath());
    EXPECT_TRUE(first.keepsRowIds());
    auto open = [](DbConnection& c) {
        auto ds = std::make_unique<DataSet>(QStringLiteral("Query_Temp_F_ot_V1"), &c);
        ds->setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        ds->Open();
        return ds;
    };
    auto write = [](DataSet& ds, double V, int rows) {
        WriteBatch batch(*ds.connection());
        ds.deleteAllRows();
        for (int i = 0; i < rows; ++i) {
            ds.Insert();
            ds.setField(QStringLiteral("V"), V);
            ds.setField(QStringLiteral("F"), i);
            ds.Post();
        }
    };
    auto stored = [&](double V) {
        DataSet count(QStringLiteral("count"), &second);
        count.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1 WHERE V = :v"));
        count.bindValue(QStringLiteral(":v"), V);
        count.Open();
        return count.RecordCount();
    };
    const auto a = open(first);
    EXPECT_EQ(a->RecordCount(), 2) << "the earlier version's rows are kept";
    write(*a, 10, 3);
    const auto b = open(second);  // holds a's rows and wipes them, as a connect does
    write(*b, 20, 3);
    EXPECT_EQ(stored(10), 0);
    for (int turn = 0; turn < 3; ++turn) {
        write(*a, 10, 3);
        EXPECT_EQ(stored(20), 3) << "turn " << turn << ": the other set's rows stay";
        write(*b, 20, 3);
        EXPECT_EQ(stored(10), 3) << "turn " << turn;
    }
}

// Inside a transaction the rows after a table's first insert take the ids the connection knows
// instead of asking the file. Neither a delete of the highest rows in the same transaction, nor
// another data set on the same table, nor another connection's transaction in between, nor rows
// written outside a transaction make a new row take an id the table ever gave before, also one
// that lived only between two checks (a trigger logs every id given).
TEST(ResultRowIds, IdsKnownInsideATransactionAreNeverGivenTwice)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    DbConnection first;
    DbConnection second;
    DbConnection reader;
    reader.open(QStringLiteral("reader"), db.databasePath());
    reader.exec(QStringLiteral("CREATE TABLE Given_Ids (Id INTEGER)"));
    reader.exec(QStringLiteral("CREATE TRIGGER Log_Given_Id AFTER INSERT ON Tab_Temp_F_ot_V1 "
                               "BEGIN INSERT INTO Given_Ids VALUES (new.rowid); END"));
    first.open(QStringLiteral("first"), db.databasePath());
    second.open(QStringLiteral("second"), db.databasePath());
    auto open = [](DbConnection& c) {
        auto ds = std::make_unique<DataSet>(QStringLiteral("Query_Temp_F_ot_V1"), &c);
        ds->setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        ds->Open();
        return ds;
    };
    auto insert = [](DataSet& ds, int rows) {
        for (int i = 0; i < rows; ++i) {
            ds.Insert();
            ds.setField(QStringLiteral("V"), i);
            ds.Post();
        }
    };
    auto deleteLast = [](DataSet& ds, int rows) {
        for (int i = 0; i < rows && ds.RecordCount() > 0; ++i) {
            ds.Last();
            ds.Delete();
        }
    };
    auto check = [&](const QString& step) {
        QSqlQuery q(zvk::sqlDatabase(reader));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Id FROM Given_Ids GROUP BY Id HAVING count(*) > 1")));
        while (q.next())
            ADD_FAILURE() << qPrintable(step) << ": id " << q.value(0).toLongLong() << " given again";
    };

    const auto a = open(first);
    const auto b = open(second);
    const auto alsoA = open(first);  // a second set on the same table and connection
    struct Step {
        const char* name;
        DataSet* ds;
        std::function<void()> write;
    };
    const std::vector<Step> steps = {
        {"insert, delete the highest, insert", a.get(), [&] { insert(*a, 3); deleteLast(*a, 2); insert(*a, 2); }},
        {"delete the highest first, then insert", a.get(), [&] { deleteLast(*a, 1); insert(*a, 3); }},
        {"two sets of one connection in turn", a.get(), [&] { insert(*a, 2); insert(*alsoA, 2); deleteLast(*alsoA, 2); insert(*a, 1); }},
        {"the other connection, after the first", b.get(), [&] { insert(*b, 3); deleteLast(*b, 3); insert(*b, 2); }},
        {"the other connection wipes, then writes", b.get(), [&] { b->deleteAllRows(); insert(*b, 4); }},
        {"back on the first connection", a.get(), [&] { a->Refresh(); deleteLast(*a, 3); insert(*a, 2); }},
    };
    for (int turn = 0; turn < 2; ++turn) {
        for (const Step& s : steps) {
            {
                WriteBatch batch(*s.ds->connection());
                s.write();
            }
            check(QStringLiteral("turn %1, %2").arg(turn).arg(QLatin1String(s.name)));
            // Outside a transaction every row asks the file.
            insert(*s.ds, 2);
            deleteLast(*s.ds, 1);
            insert(*s.ds, 1);
            check(QStringLiteral("turn %1, %2, then without a batch").arg(turn).arg(QLatin1String(s.name)));
        }
    }
}

// The ids a wipe frees are recorded as its batch commits, and only where the table's rows no
// longer reach them: a wipe followed by rows above it writes no record (a record table that
// refuses every write does not stop it), a wipe that leaves the table below them does not commit
// without its record (the rows stay, in the file and in the set), and once it has committed, a
// row written later through another connection, as after a restart, goes above them.
TEST(ResultRowIds, AWipeCommitsWithTheRecordOfTheIdsItFrees)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    DbConnection window;
    window.open(QStringLiteral("window"), db.databasePath());
    DataSet results(QStringLiteral("Query_Temp_F_ot_V1"), &window);
    results.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
    results.Open();
    auto show = [&](int rows) {
        WriteBatch batch(window);
        results.deleteAllRows();
        for (int i = 0; i < rows; ++i) {
            results.Insert();
            results.setField(QStringLiteral("V"), i);
            results.Post();
        }
    };
    auto stored = [&](const char* what) {
        return window.firstValue(QStringLiteral("SELECT %1 FROM Tab_Temp_F_ot_V1").arg(QLatin1String(what))).toLongLong();
    };
    show(3);
    for (const char* event : {"INSERT", "UPDATE"})
        window.exec(QStringLiteral("CREATE TRIGGER Refuse_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'record refused'); END")
                        .arg(QLatin1String(event), kRowIdsTable));
    EXPECT_NO_THROW(show(3));
    const qint64 highest = stored("max(rowid)");
    try {
        show(0);
        ADD_FAILURE() << "the wipe committed without its record";
    } catch (const HandlerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("record refused"))) << e.what();
    }
    EXPECT_EQ(stored("count(*)"), 3);
    EXPECT_EQ(results.RecordCount(), 3);

    for (const char* event : {"INSERT", "UPDATE"})
        window.exec(QStringLiteral("DROP TRIGGER Refuse_%1").arg(QLatin1String(event)));
    show(0);
    EXPECT_EQ(stored("count(*)"), 0);
    window.close();
    DbConnection later;
    later.open(QStringLiteral("later"), db.databasePath());
    DataSet next(QStringLiteral("Query_Temp_F_ot_V1"), &later);
    next.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
    next.Open();
    next.Insert();
    next.setField(QStringLiteral("V"), 1);
    next.Post();
    EXPECT_GT(later.firstValue(QStringLiteral("SELECT max(rowid) FROM Tab_Temp_F_ot_V1")).toLongLong(), highest);
}

// No id is left above the largest one: a new result row is refused in the program's words, the
// table keeps what it held, and a table whose record is below that still takes rows.
TEST(ResultRowIds, NoIdLeftAboveTheLargestIsNamedAsSuch)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    DbConnection c;
    c.open(QStringLiteral("c"), db.databasePath());
    ASSERT_TRUE(c.keepsRowIds());
    c.exec(QStringLiteral("INSERT INTO %1 (Table_Name, Last_Id) VALUES ('tab_temp_f_ot_v1', 9223372036854775807)")
               .arg(kRowIdsTable));
    c.exec(QStringLiteral("INSERT INTO Tab_Temp_F_ot_V2 (rowid, V, F) VALUES (9223372036854775807, 1, 1)"));
    for (const QString& table : {QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("Tab_Temp_F_ot_V2")}) {
        SCOPED_TRACE(table.toStdString());
        DataSet rows(QStringLiteral("Query_Temp"), &c);
        rows.setSql(QStringLiteral("SELECT * FROM %1").arg(table));
        rows.Open();
        const int before = rows.RecordCount();
        try {
            WriteBatch batch(c);
            rows.Insert();
            rows.setField(QStringLiteral("V"), 2.0);
            rows.Post();
            ADD_FAILURE() << "a row was stored";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), kRowIdsExhaustedText.arg(table));
        }
        rows.Cancel();
        EXPECT_EQ(rows.RecordCount(), before);
    }
    DataSet other(QStringLiteral("Query_Temp_F_ot_V3"), &c);
    other.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V3"));
    other.Open();
    const int held = other.RecordCount();
    WriteBatch batch(c);
    other.Insert();
    other.setField(QStringLiteral("V"), 3.0);
    other.Post();
    EXPECT_EQ(other.RecordCount(), held + 1);
}
