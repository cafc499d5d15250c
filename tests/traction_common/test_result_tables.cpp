// The result-table scheme against the starter database, the data sets of each window, the
// formats writers ask for, and the wipe.
#include <QLocale>
#include <cmath>
#include <map>
#include <memory>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "formulas/number_format.h"
#include "platform/data/sql_access.h"
#include "support/test_database.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tables.h"

using namespace zvk;

namespace {

// A window's result data sets on a connection, each with its table's statement, as the window
// creates them.
class ResultSets {
public:
    // Builds one data set per binding of the window, named after the binding and given its table's
    // select statement. The sets are left closed, so each test opens the ones it uses. Bindings
    // with the same data-set name would leave only the last one in the map.
    ResultSets(CheckingKind window, DbConnection* connection)
    {
        for (const ResultBinding& b : resultBindings(window)) {
            auto ds = std::make_unique<DataSet>(b.dataSet, connection);
            // The statement comes from the table name alone, so two data sets bound to one table
            // read the same rows.
            ds->setSql(resultSelectSql(b.table));
            // The map owns each set through a unique_ptr. References handed out by get keep
            // pointing at the same object while this ResultSets lives.
            byName_[b.dataSet] = std::move(ds);
        }
    }
    // map::at throws std::out_of_range for a name the window has no binding for, so a wrong name
    // fails the test instead of creating an empty entry. The method is const, but the set it
    // returns can still be changed.
    DataSet& get(const QString& name) const { return *byName_.at(name); }

private:
    // Keyed by data-set name and ordered by QString comparison, not by binding order.
    std::map<QString, std::unique_ptr<DataSet>> byName_;
};

// The five window kinds the per-window checks below loop over. A kind missing here goes unchecked
// by the scheme, open and writer tests.
const CheckingKind kWindows[] = {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh,
                                 CheckingKind::TruckMeh, CheckingKind::Troll};

// For every window, checks the binding count and that the first binding is the net-torque set. It
// also checks that no data-set name repeats and that every bound table is known to the scheme.
TEST(ResultScheme, EveryWindowHasItsDataSetsOnceEach)
{
    // Expected binding counts. The two automatic windows share a count, and the manual truck has
    // the most.
    const std::pair<CheckingKind, int> counts[] = {{CheckingKind::BusGmp, 83}, {CheckingKind::TruckGmp, 83},
                                                   {CheckingKind::BusMeh, 67}, {CheckingKind::TruckMeh, 103},
                                                   {CheckingKind::Troll, 8}};
    for (const auto& [window, count] : counts) {
        SCOPED_TRACE(windowClassName(window).toStdString());
        const auto& bindings = resultBindings(window);
        EXPECT_EQ(bindings.size(), count);
        // Every window's bindings start with the same net-torque data set.
        EXPECT_EQ(bindings.first().dataSet, QStringLiteral("ADOQuery_Temp_M_Otbor"));
        // Names seen so far. A second binding with an already seen name is reported with that
        // name.
        QSet<QString> names;
        for (const ResultBinding& b : bindings) {
            EXPECT_FALSE(names.contains(b.dataSet)) << "twice: " << b.dataSet.toStdString();
            names.insert(b.dataSet);
            // findResultTable gives an empty optional for a table the scheme does not list.
            EXPECT_TRUE(findResultTable(b.table).has_value()) << b.table.toStdString();
        }
    }
}

// Pins the pairs whose table cannot be read off the data-set name, and the data sets a window does
// not have. It then checks that within one window each table is bound at most once.
TEST(ResultScheme, DataSetsBoundToTablesOutsideTheNamingRule)
{
    // One expectation: the window, the data-set name, and the table boundResultTable must give for
    // it.
    struct Case {
        CheckingKind window;
        const char* dataSet;
        const char* table;  // "" = the window has no such data set
    };
    const Case cases[] = {
        {CheckingKind::BusGmp, "Query_Temp_F_soprotiv_100_R", "Tab_Temp_F_soprotiv_0_R"},
        {CheckingKind::TruckGmp, "Query_Temp_F_soprotiv_100_R", "Tab_Temp_F_soprotiv_0_R"},
        {CheckingKind::BusGmp, "Query_Temp_F_ot_nt1_100_R", "Tab_Temp_F_ot_nt1_100_R"},
        {CheckingKind::BusGmp, "Query_Temp_V1_ot_nt1_100", "Tab_Temp_V1_ot_nt1_100"},
        {CheckingKind::BusGmp, "Query_Temp_G_ot_V0_R", "Tab_Temp_G_ot_V0_R"},
        {CheckingKind::BusGmp, "Query_Temp_F_ot_V7", ""},
        {CheckingKind::BusMeh, "Query_Temp_F_ot_V_R", "Tab_Temp_F_ot_V1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_V_ot_nt_R", "Tab_Temp_V1_ot_nt1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_D_ot_V_R", "Tab_Temp_D_ot_V_R"},
        {CheckingKind::BusMeh, "Query_Temp_F_soprotiv_R", "Tab_Temp_F_soprotiv_0_R"},
        {CheckingKind::BusMeh, "Query_Temp_a_ot_V_R", "Tab_Temp_a_ot_V1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_t_ot_V_R", "Tab_Temp_t_ot_V1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_s_ot_V_R", "Tab_Temp_s_ot_V1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_G_ot_V_R", "Tab_Temp_G_ot_V0_R"},
        {CheckingKind::BusMeh, "Query_Temp_Uk_ot_V1_100_R", "Tab_Temp_Uk_ot_V1_100_R"},
        {CheckingKind::BusMeh, "Query_Temp_Uk_ot_V_R", "Tab_Temp_Uk_ot_V_R"},
        {CheckingKind::BusMeh, "Query_Temp_F_ot_nt1", ""},
        {CheckingKind::BusMeh, "Query_Temp_D_ot_V7", ""},
        {CheckingKind::TruckMeh, "Query_Temp_G_ot_V_R", "Tab_Temp_G_ot_V0_R"},
        // every gear of the truck with a manual gearbox keeps its own rows
        {CheckingKind::TruckMeh, "Query_Temp_a_ot_V7", "Tab_Temp_a_ot_V7"},
        {CheckingKind::TruckMeh, "Query_Temp_t_ot_V8", "Tab_Temp_t_ot_V8"},
        {CheckingKind::TruckMeh, "Query_Temp_s_ot_V9", "Tab_Temp_s_ot_V9"},
        {CheckingKind::TruckMeh, "Query_Temp_G_ot_V10", "Tab_Temp_G_ot_V10"},
        {CheckingKind::TruckMeh, "Query_Temp_F_soprotiv_7", "Tab_Temp_F_soprotiv_7"},
        {CheckingKind::TruckMeh, "Query_Temp_V8_ot_nt8", "Tab_Temp_V8_ot_nt8"},
        {CheckingKind::TruckMeh, "Query_Temp_D_ot_V10", "Tab_Temp_D_ot_V10"},
        {CheckingKind::Troll, "Query_Temp_s_ot_V1", "Tab_Temp_s_ot_V1"},
        {CheckingKind::Troll, "Query_Temp_G_ot_V1", ""},
    };
    // Each case is checked on its own. The message names the window and the data set, so one
    // failing pair does not hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(boundResultTable(c.window, QString::fromLatin1(c.dataSet)), QString::fromLatin1(c.table))
            << windowClassName(c.window).toStdString() << " " << c.dataSet;

    // No two data sets of one window share a table (the gear-6 sharing is gone).
    for (CheckingKind w : kWindows) {
        // Tables already bound in this window. The same table in two different windows is allowed.
        QSet<QString> tables;
        for (const ResultBinding& b : resultBindings(w)) {
            EXPECT_FALSE(tables.contains(b.table)) << windowClassName(w).toStdString() << " " << b.table.toStdString();
            tables.insert(b.table);
        }
    }
}

// Checks how many data sets each window wipes on connect, and that each of them has a table. Then
// it pins a few members for the automatic bus and the whole list for the trolleybus.
TEST(ResultScheme, ConnectWipesNamedDataSetsOfTheWindow)
{
    // These counts are below the binding counts above (for example 50 of 83 for the automatic
    // bus). Connecting wipes only part of a window's sets.
    const std::pair<CheckingKind, int> counts[] = {{CheckingKind::BusGmp, 50}, {CheckingKind::TruckGmp, 50},
                                                   {CheckingKind::BusMeh, 43}, {CheckingKind::TruckMeh, 71},
                                                   {CheckingKind::Troll, 6}};
    for (const auto& [window, count] : counts) {
        const QStringList list = connectWipeList(window);
        EXPECT_EQ(list.size(), count) << windowClassName(window).toStdString();
        // A wiped name with no bound table for that window would leave nothing to wipe.
        for (const QString& name : list)
            EXPECT_FALSE(boundResultTable(window, name).isEmpty()) << name.toStdString();
    }
    // The automatic bus list is checked by membership only, so its order is free, unlike the
    // trolleybus list, which is compared in order.
    const QStringList automatic = connectWipeList(CheckingKind::BusGmp);
    EXPECT_TRUE(automatic.contains(QStringLiteral("Query_Temp_F_soprotiv_0")));
    EXPECT_FALSE(automatic.contains(QStringLiteral("Query_Temp_V1_ot_nt1")));
    EXPECT_FALSE(automatic.contains(QStringLiteral("Query_Temp_F_ot_V1_100_R")));
    // The trolleybus leaves its grade and distance tables to the tabs that write them.
    EXPECT_EQ(connectWipeList(CheckingKind::Troll),
              (QStringList{"ADOQuery_Temp_M_Otbor", "Query_Temp_F_ot_V1", "Query_Temp_D_ot_V1",
                           "Query_Temp_F_soprotiv_1", "Query_Temp_a_ot_V1", "Query_Temp_t_ot_V1"}));
}

using test::StarterDatabase;

// The starter database must hold exactly the scheme's work tables. Each has two columns, argument
// first and value second. The argument is INTEGER when its family says so, otherwise REAL, and the
// value is always REAL.
TEST_F(StarterDatabase, HoldsExactlyTheSchemeTablesWithTheirColumns)
{
    QSet<QString> inDatabase;
    QSqlQuery q(zvk::sqlDatabase(connection));
    // Takes the work-table names straight from SQLite's catalogue, not from the scheme.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tab_Temp_%'")));
    while (q.next())
        inDatabase.insert(q.value(0).toString());
    QSet<QString> inScheme;
    for (const ResultTable& t : resultTables()) {
        inScheme.insert(t.name);
        SCOPED_TRACE(t.name.toStdString());
        // tableColumns gives the columns in declared order, so index 0 must be the family's
        // argument.
        const auto& columns = connection.tableColumns(t.name);
        const ResultFamilyColumns& family = resultFamilyColumns(t.family);
        ASSERT_EQ(columns.size(), 2);
        EXPECT_EQ(columns[0].name, family.argument);
        EXPECT_EQ(columns[1].name, family.value);
        EXPECT_EQ(columns[0].kind, family.integerArgument ? ColumnKind::Integer : ColumnKind::Real);
        EXPECT_EQ(columns[1].kind, ColumnKind::Real);
    }
    // Comparing whole sets reports both a table the file has and the scheme lacks, and the
    // reverse.
    EXPECT_EQ(inDatabase, inScheme);
}

// Builds every window's data sets on the fixture connection and opens each one. Then it checks
// that the columns its chart draws are present in the opened set.
TEST_F(StarterDatabase, EveryWindowOpensAllItsResultDataSets)
{
    for (CheckingKind w : kWindows) {
        SCOPED_TRACE(windowClassName(w).toStdString());
        ResultSets sets(w, &connection);
        for (const ResultBinding& b : resultBindings(w)) {
            EXPECT_NO_THROW(sets.get(b.dataSet).Open());
            EXPECT_TRUE(sets.get(b.dataSet).Active()) << b.dataSet.toStdString();
        }
        // chart columns exist in every bound data set
        for (const ResultBinding& b : resultBindings(w)) {
            // Dereferences the optional unchecked. The test above ensures every bound table is in
            // the scheme.
            const ResultFamilyColumns& c = resultFamilyColumns(findResultTable(b.table)->family);
            // fieldIndex is negative for a column the opened set lacks.
            EXPECT_GE(sets.get(b.dataSet).fieldIndex(c.chartX), 0);
            EXPECT_GE(sets.get(b.dataSet).fieldIndex(c.chartY), 0);
        }
    }
}

// Parameterised by the number of rows the data set posts itself before the wipe.
class WipeTest : public StarterDatabase, public ::testing::WithParamInterface<int> {};

// A wipe deletes only the rows the set read or posted. A row another connection inserted later
// survives, and the set stays open but empty.
TEST_P(WipeTest, DeletesExactlyTheRowsTheDataSetHolds)
{
    // Runs from 0, an empty set, up to 40000 rows.
    const int rows = GetParam();
    DataSet ds(QStringLiteral("Query_Temp_D_ot_V1"), &connection);
    ds.setSql(resultSelectSql(QStringLiteral("Tab_Temp_D_ot_V1")));
    ds.Open();
    {
        // The batch is limited to this block, so all of the set's rows are written before the
        // other connection inserts below.
        WriteBatch batch(connection);
        for (int i = 0; i < rows; ++i) {
            ds.Insert();
            // Row i gets V = 10·i and D = 0.3 − 0.01·i, e.g. i = 3 gives V 30, D 0.27. D goes
            // negative past i = 30, which the table accepts.
            ds.setField(QStringLiteral("V"), i * 10.0);
            ds.setField(QStringLiteral("D"), 0.3 - i * 0.01);
            ds.Post();
        }
    }
    // Another window adds a row after this set was read: it is not this wipe's to delete.
    DbConnection otherWindow;
    // A second connection to the same file stands for another window.
    otherWindow.open(QStringLiteral("other"), db.databasePath());
    // The set never reads this row, so the wipe must not delete it.
    otherWindow.exec(QStringLiteral("INSERT INTO Tab_Temp_D_ot_V1 (V, D) VALUES (?, ?)"), {99.0, 0.01});

    // Afterwards the set must be empty yet still active. The file must hold only the other
    // window's row.
    WorkTableWipe(ds);
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Active());
    // Read through the other connection after the wipe, so the count reflects the file, not the
    // wiped set's cache.
    DataSet check(QStringLiteral("check"), &otherWindow);
    check.setSql(resultSelectSql(QStringLiteral("Tab_Temp_D_ot_V1")));
    check.Open();
    ASSERT_EQ(check.RecordCount(), 1);
    // The one row left is the other window's, V 99.
    EXPECT_EQ(check.asFloat(QStringLiteral("V")), 99.0);
}

// Each case is named after its row count, e.g. rows_40000.
INSTANTIATE_TEST_SUITE_P(Rows, WipeTest, ::testing::Values(0, 1, 2, 7, 40000),
                         [](const auto& info) { return "rows_" + std::to_string(info.param); });

// The set's rows need not follow one another in the table: another window's row can sit between
// them, and one of them can be gone already. Only the set's rows go, and listeners see each go.
TEST_F(StarterDatabase, WipeSkipsRowsBetweenTheSetsOwn)
{
    // The set's five rows are interleaved with two foreign ones, and one of its own rows is
    // deleted elsewhere before the wipe.
    DataSet ds(QStringLiteral("Query_Temp_D_ot_V1"), &connection);
    ds.setSql(resultSelectSql(QStringLiteral("Tab_Temp_D_ot_V1")));
    ds.Open();
    DbConnection otherWindow;
    otherWindow.open(QStringLiteral("other"), db.databasePath());
    // Posts a row with only V set, through the set itself.
    auto add = [&ds](double v) {
        ds.Insert();
        ds.setField(QStringLiteral("V"), v);
        ds.Post();
    };
    const QString otherInsert = QStringLiteral("INSERT INTO Tab_Temp_D_ot_V1 (V, D) VALUES (?, ?)");
    // After these steps the file holds V 1, 2, 50, 3, 4, 60, 5 in rowid order. The set knows only
    // 1 to 5.
    add(1.0);
    add(2.0);
    otherWindow.exec(otherInsert, {50.0, 0.5});
    add(3.0);
    add(4.0);
    otherWindow.exec(otherInsert, {60.0, 0.6});
    add(5.0);
    // Deletes the set's second row behind its back. The set still lists five rows, one of them
    // already gone from the file.
    otherWindow.exec(QStringLiteral("DELETE FROM Tab_Temp_D_ot_V1 WHERE V = 2"));
    // Puts the cursor on the row with V 3, so the wipe has to move it.
    ds.setRecNo(3);

    // Records each row removal and each cursor move the wipe reports.
    QSignalSpy removed(&ds, &DataSet::rowRemoved);
    QSignalSpy moved(&ds, &DataSet::currentChanged);
    WorkTableWipe(ds);
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_TRUE(ds.Eof() && ds.Bof());
    // One removal per row the set held, five, including the row already gone from the file.
    ASSERT_EQ(removed.count(), 5);
    // Each removal carries 0 as its first argument, wherever the cursor stood before.
    for (const QList<QVariant>& signal : removed)
        EXPECT_EQ(signal.at(0).toInt(), 0);
    ASSERT_FALSE(moved.isEmpty());
    // The first move reported goes from record 3 to 1, and the last leaves the cursor at 0, the
    // empty-set position where Eof and Bof both hold.
    EXPECT_EQ(moved.first().at(0).toInt(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 0);

    // Only the two foreign rows stay, read back as V 50 then 60.
    DataSet check(QStringLiteral("check"), &otherWindow);
    check.setSql(resultSelectSql(QStringLiteral("Tab_Temp_D_ot_V1")));
    check.Open();
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_EQ(check.asFloat(QStringLiteral("V")), 50.0);
    check.Next();
    EXPECT_EQ(check.asFloat(QStringLiteral("V")), 60.0);
}

// A manual bus reverse speed is stored negative. Read back through another connection, it keeps
// its sign both as a number and as text.
TEST_F(StarterDatabase, ReverseSpeedsAreStoredAndReadNegative)
{
    // Russian locale: the text written below uses a decimal comma.
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    ResultSets sets(CheckingKind::BusMeh, &connection);
    // This data set is bound to Tab_Temp_F_ot_V1_100_R, the table checked first below.
    DataSet& reverse = sets.get(QStringLiteral("Query_Temp_F_ot_V_R"));
    reverse.Open();
    EXPECT_TRUE(isReverseTable(reverse.baseTable()));
    reverse.Insert();
    // The speed goes in as locale text. It must land as the number −7.4, not as a string or with
    // its sign lost.
    reverse.setField(QStringLiteral("V"), QStringLiteral("-7,4"));  // a "0.0" picture of -7.43
    reverse.setField(QStringLiteral("F"), 31.25);
    reverse.Post();
    // Built directly, not through ResultSets, with its table taken from the window's binding.
    DataSet acceleration(QStringLiteral("Query_Temp_a_ot_V_R"), &connection);
    acceleration.setSql(resultSelectSql(boundResultTable(CheckingKind::BusMeh, acceleration.objectName())));
    acceleration.Open();
    acceleration.Insert();
    // A plain double goes in with every digit kept.
    acceleration.setField(QStringLiteral("V"), -7.4321);  // stored as a number with all digits
    acceleration.Post();
    // The default locale goes back to C before reading, so the texts compared below use a decimal
    // point.
    QLocale::setDefault(QLocale(QLocale::C));

    DbConnection report;
    report.open(QStringLiteral("report"), db.databasePath());
    struct Case {
        const char* table;
        double value;
        const char* text;
    };
    const Case cases[] = {{"Tab_Temp_F_ot_V1_100_R", -7.4, "-7.4"}, {"Tab_Temp_a_ot_V1_100_R", -7.4321, "-7.4321"}};
    for (const Case& c : cases) {
        DataSet read(QStringLiteral("read"), &report);
        read.setSql(resultSelectSql(QString::fromLatin1(c.table)));
        read.Open();
        ASSERT_EQ(read.RecordCount(), 1) << c.table;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so −7.4 read back as a double
        // still matches.
        EXPECT_DOUBLE_EQ(read.asFloat(QStringLiteral("V")), c.value);
        EXPECT_EQ(read.asString(QStringLiteral("V")), QString::fromLatin1(c.text));
    }
}

// Pins the storage format a writer gets for a window, table, column and point index. Unknown
// columns and tables must throw HandlerError.
TEST(ResultScheme, FormatsWritersAskFor)
{
    using W = CheckingKind;
    struct Case {
        W window;
        const char* table;
        const char* column;
        int point;
        StoreAs kind;
        const char* picture;
    };
    // The same cell can differ by point and by window. For example, F in Tab_Temp_F_ot_V1_100 is a
    // plain number at point 1 but the "0.0" picture at point 2. Point 2 of the reverse force table
    // is a picture for the automatic truck but a number for the manual bus.
    const Case cases[] = {
        {W::BusGmp, "Tab_Temp_M_Otbor", "n_otbor", 0, StoreAs::Integer, ""},
        {W::BusGmp, "Tab_Temp_M_Otbor", "M_otbor", 0, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_F_ot_V3", "V", 0, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_F_ot_V3", "F", 2, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_F_ot_V1_100", "F", 1, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_F_ot_V1_100", "F", 2, StoreAs::Picture, "0.0"},
        {W::TruckGmp, "Tab_Temp_F_ot_V1_100_R", "F", 2, StoreAs::Picture, "0.0"},
        {W::BusMeh, "Tab_Temp_F_ot_V1_100_R", "F", 2, StoreAs::Number, ""},  // manual reverse: gear rules
        {W::BusGmp, "Tab_Temp_F_ot_nt1_100", "nt", 0, StoreAs::General, ""},
        {W::BusGmp, "Tab_Temp_F_ot_nt2", "nt", 0, StoreAs::Picture, "0.0"},
        {W::TruckGmp, "Tab_Temp_V1_ot_nt1_100", "V", 0, StoreAs::Picture, "0.00"},
        {W::TruckGmp, "Tab_Temp_V1_ot_nt1_100", "V", 1, StoreAs::Picture, "0.0"},
        {W::TruckMeh, "Tab_Temp_V1_ot_nt1_100_R", "nt", 0, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_Uk_ot_V1_100", "V", 0, StoreAs::Picture, "0.00"},
        {W::Troll, "Tab_Temp_Uk_ot_V1", "Uk", 0, StoreAs::Number, ""},
        {W::BusMeh, "Tab_Temp_Uk_ot_V1", "Uk", 0, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_Uk_ot_V", "V", 3, StoreAs::Unchanged, ""},
        {W::BusGmp, "Tab_Temp_Uk_ot_V", "Uk", 3, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_D_ot_V1_100", "D", 0, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_F_soprotiv_1", "V", 0, StoreAs::Picture, "0.000"},
        {W::TruckGmp, "Tab_Temp_F_soprotiv_1", "V", 0, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_a_ot_V2", "V", 0, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_a_ot_V1_100", "V", 0, StoreAs::Picture, "0.000"},
        {W::Troll, "Tab_Temp_a_ot_V1", "a", 0, StoreAs::Picture, "0.0"},
        {W::TruckMeh, "Tab_Temp_a_ot_V9", "a", 0, StoreAs::Picture, "0.000"},
        {W::BusMeh, "Tab_Temp_t_ot_V1_100_R", "t", 0, StoreAs::Picture, "0.00"},
        {W::BusGmp, "Tab_Temp_s_ot_V1_100", "V", 0, StoreAs::Number, ""},
        {W::BusGmp, "Tab_Temp_G_ot_V0_R", "V", 4, StoreAs::Picture, "0.000"},
        {W::BusGmp, "Tab_Temp_G_ot_V0_R", "G", 2, StoreAs::Picture, "0.00"},
        {W::BusGmp, "Tab_Temp_G_ot_V0", "V", 0, StoreAs::Picture, "0.000"},
        {W::BusGmp, "Tab_Temp_G_ot_V0", "V", 1, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_G_ot_V0", "G", 1, StoreAs::Picture, "0.00"},
        {W::BusGmp, "Tab_Temp_G_ot_V0", "G", 2, StoreAs::Picture, "0.0"},
        {W::BusGmp, "Tab_Temp_G_ot_V0", "G", 4, StoreAs::Picture, "0.00"},
        {W::BusMeh, "Tab_Temp_G_ot_V0_R", "G", 0, StoreAs::Picture, "0.0"},
    };
    for (const Case& c : cases) {
        // The point index is passed through, because a format can depend on it.
        const ValueStorage got = resultValueStorage(c.window, QString::fromLatin1(c.table), QString::fromLatin1(c.column), c.point);
        // Kind and picture are compared together, with an empty picture expected for non-picture
        // kinds. The message prints the kind as an integer.
        EXPECT_EQ(got, (ValueStorage{c.kind, QString::fromLatin1(c.picture)}))
            << windowClassName(c.window).toStdString() << " " << c.table << "." << c.column << " point " << c.point
            << " got " << int(got.kind) << " " << got.picture.toStdString();
    }
    // A column outside the table's family (acceleration in a force table) throws, and so does a
    // table the scheme does not know.
    EXPECT_THROW(resultValueStorage(W::BusGmp, QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("a"), 0), HandlerError);
    EXPECT_THROW(resultValueStorage(W::BusGmp, QStringLiteral("Tab_Shiny"), QStringLiteral("V"), 0), HandlerError);
}

// Writes through setResultValue, then checks the stored number and the text read back under the
// case's locale. Pictures cut the decimals, while numbers and General keep them all.
TEST_F(StarterDatabase, PicturesLimitTheStoredDecimalsAndNumbersKeepThemAll)
{
    ResultSets sets(CheckingKind::BusGmp, &connection);
    struct Case {
        const char* locale;
        const char* dataSet;
        const char* column;
        int point;
        double written;
        double stored;
        const char* readAsText;
    };
    // For example, 12.345 under the "0.0" picture is stored as 12.3 and reads "12,3" in Russian.
    // Under a plain number it stays 12.345, and −3.14159 under "0.000" becomes −3.142.
    const Case cases[] = {
        {"ru_RU", "Query_Temp_F_ot_V2", "V", 0, 12.345, 12.3, "12,3"},
        {"ru_RU", "Query_Temp_a_ot_V2", "V", 0, 12.345, 12.345, "12,345"},
        {"ru_RU", "Query_Temp_a_ot_V2", "a", 0, 0.12345, 0.123, "0,123"},
        {"C", "Query_Temp_t_ot_V2", "t", 0, 3.14159, 3.14, "3.14"},
        {"C", "Query_Temp_F_ot_V1_100", "F", 2, 48.26, 48.3, "48.3"},
        {"C", "Query_Temp_F_ot_V1_100", "F", 3, 48.26, 48.26, "48.26"},
        {"C", "Query_Temp_F_ot_nt1_100", "nt", 0, 1234.56789, 1234.56789, "1234.56789"},
        {"C", "Query_Temp_G_ot_V0_R", "V", 0, -3.14159, -3.142, "-3.142"},
        {"C", "ADOQuery_Temp_M_Otbor", "n_otbor", 0, 1500, 1500, "1500"},
    };
    // Sets are not wiped between cases, so each check reads the row that was just posted.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.dataSet + "." + c.column);
        // The locale is set before writing and also shapes the text asString returns.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        DataSet& ds = sets.get(QString::fromLatin1(c.dataSet));
        ds.Open();
        ds.Insert();
        setResultValue(ds, CheckingKind::BusGmp, QString::fromLatin1(c.column), c.written, c.point);
        ds.Post();
        EXPECT_DOUBLE_EQ(ds.asFloat(QString::fromLatin1(c.column)), c.stored);
        EXPECT_EQ(ds.asString(QString::fromLatin1(c.column)), QString::fromUtf8(c.readAsText));
    }
    // Resets the process-wide default locale so later tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::C));
}

// A value stored through its picture is the number its picture's text reads back as: written
// beside that text, the two cells of the file hold the same double.
TEST_F(StarterDatabase, PictureValuesAreTheNumbersTheirTextsReadBackAs)
{
    // For each picture column, every value is stored twice in a row: once through setResultValue
    // and once as the FormatFloat text of the same picture. Each pair must hold the same type, the
    // same double and the same sign.
    ResultSets sets(CheckingKind::BusGmp, &connection);
    const struct {
        const char* dataSet;
        const char* column;
        const char* picture;
    } columns[] = {{"Query_Temp_F_ot_V2", "V", "0.0"}, {"Query_Temp_t_ot_V2", "t", "0.00"},
                   {"Query_Temp_a_ot_V2", "a", "0.000"}};
    // The values include ties at the last kept decimal, both zeros, values that round to zero, and
    // large magnitudes.
    const double values[] = {0.125, -0.125, 0.25,   -0.25, 2.5,      -2.5,   0.05,  -0.05,   0.0005, 1.005,
                             2.675, -4.015, 9.96,   -99.95, -0.04,   -0.0004, -0.0,  0.0,     12.345, -3.14159,
                             1999.95, 7.0 / 3.0, -7.0 / 3.0, 123456789.0625, -98765.4321};
    // Runs in both locales, since the text form changes its decimal separator.
    for (const char* locale : {"C", "ru_RU"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : columns) {
            SCOPED_TRACE(std::string(locale) + " " + c.dataSet + "." + c.column);
            DataSet& ds = sets.get(QString::fromLatin1(c.dataSet));
            ds.Open();
            // Wiped before each column so the rows read below are only these pairs, in stored
            // order.
            WorkTableWipe(ds);
            const QString column = QString::fromLatin1(c.column);
            for (double v : values) {
                ds.Insert();
                setResultValue(ds, CheckingKind::BusGmp, column, v, 0);
                ds.Post();
                ds.Insert();
                // The picture text is written as a string, leaving its conversion to the field.
                ds.setField(column, FormatFloat(QString::fromLatin1(c.picture), v));
                ds.Post();
            }
            QSqlQuery q(zvk::sqlDatabase(connection));
            // Reads the raw file values, not the data set's cached ones.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, ds.baseTable())));
            for (double v : values) {
                SCOPED_TRACE(v);
                ASSERT_TRUE(q.next());
                const QVariant stored = q.value(0);
                // The second row of each pair is the one written from text.
                ASSERT_TRUE(q.next());
                const QVariant fromText = q.value(0);
                // Equal doubles in cells of different storage types would still fail here.
                EXPECT_EQ(stored.typeId(), fromText.typeId());
                EXPECT_EQ(stored.toDouble(), fromText.toDouble());
                // == treats −0.0 and 0.0 as equal, so the sign is compared separately.
                EXPECT_EQ(std::signbit(stored.toDouble()), std::signbit(fromText.toDouble()));
            }
        }
    }
    // Restores the C locale set as the default for later tests.
    QLocale::setDefault(QLocale(QLocale::C));
}

// The window's writer resolves a column once and keeps it: for every result data set of every
// window, every column and the points the scheme tells apart (and those it does not), it stores
// exactly what setResultValue stores, also after the set was closed and opened again.
TEST_F(StarterDatabase, KeptColumnFormatsStoreWhatTheSchemeSays)
{
    // The Russian locale makes any text conversion in either writer show up as a difference.
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    const double values[] = {48.26, -3.14159, 0.125, 1999.95, 7.0 / 3.0};
    for (CheckingKind w : kWindows) {
        SCOPED_TRACE(windowClassName(w).toStdString());
        ResultSets sets(w, &connection);
        // One writer per window serves all its data sets, including after they are closed and
        // reopened.
        ResultValueWriter writer(w);
        for (const ResultBinding& b : resultBindings(w)) {
            SCOPED_TRACE(b.dataSet.toStdString());
            DataSet& ds = sets.get(b.dataSet);
            const ResultFamilyColumns& family = resultFamilyColumns(findResultTable(b.table)->family);
            // Round 0 checks the first resolution. Round 1 checks that the kept formats still hold
            // after the set was closed and opened again.
            for (int reopen = 0; reopen < 2; ++reopen) {
                ds.Close();
                ds.Open();
                WorkTableWipe(ds);
                // One batch per round, committed before the rows are read back.
                WriteBatch batch(connection);
                // Points 0 to 4 cover the points the scheme treats differently and some it treats
                // alike.
                for (const QString& column : {family.argument, family.value}) {
                    for (int point = 0; point <= 4; ++point) {
                        for (double v : values) {
                            ds.Insert();
                            // Rows alternate: the kept writer's row first, then setResultValue's
                            // row for the same column, value and point.
                            writer.store(ds, column, v, point);
                            ds.Post();
                            ds.Insert();
                            setResultValue(ds, w, column, v, point);
                            ds.Post();
                        }
                    }
                }
                batch.commit();
                QSqlQuery q(zvk::sqlDatabase(connection));
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                                       .arg(family.argument, family.value, b.table)));
                // Walks the rows in pairs. Each pair must match in type and text in both columns,
                // including the column neither writer set.
                while (q.next()) {
                    const QVariant kept[] = {q.value(0), q.value(1)};
                    ASSERT_TRUE(q.next());
                    for (int c = 0; c < 2; ++c) {
                        EXPECT_EQ(kept[c].typeId(), q.value(c).typeId());
                        EXPECT_EQ(kept[c].toString(), q.value(c).toString());
                    }
                }
            }
        }
    }
    QLocale::setDefault(QLocale(QLocale::C));
}

// Pins which column each family draws on each chart axis. Time and distance put t or s on x and
// the speed on y.
TEST(ResultScheme, ChartColumns)
{
    const std::tuple<ResultFamily, const char*, const char*> cases[] = {
        {ResultFamily::NetTorque, "n_otbor", "M_otbor"}, {ResultFamily::SpeedVsEngineSpeed, "nt", "V"},
        {ResultFamily::AccelerationTime, "t", "V"},      {ResultFamily::AccelerationDistance, "s", "V"},
        {ResultFamily::GradePerSeries, "V", "Uk"},       {ResultFamily::Resistance, "V", "F"},
    };
    // The family's argument and value order in the table does not set the axes, so both axes are
    // checked for each family.
    for (const auto& [family, x, y] : cases) {
        EXPECT_EQ(resultFamilyColumns(family).chartX, QString::fromLatin1(x));
        EXPECT_EQ(resultFamilyColumns(family).chartY, QString::fromLatin1(y));
    }
}

}  // namespace
