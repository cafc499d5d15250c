// The catalogue the windows open at connect, and the starter content they are tried out with.
#include <QSet>
#include <gtest/gtest.h>

#include "platform/data/dataset.h"
#include "support/test_database.h"

using namespace zvk;

namespace {

// Fixture that opens the test database under the connection name "catalogue"; each test then
// builds its queries with open(), and all of them share this one connection.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failing ASSERT here returns from SetUp, so the connection is never opened for a
        // database that is not valid.
        ASSERT_TRUE(db.isValid());
        connection.open(QStringLiteral("catalogue"), db.databasePath());
    }
    // Builds a new DataSet for every call, so a reference returned earlier keeps its own rows and
    // cursor when another query is opened later.
    DataSet& open(const QString& sql, const QVariant& id = {})
    {
        auto* ds = new DataSet(QStringLiteral("ds"), &connection, &owner);
        ds->setSql(sql);
        // The default QVariant is invalid, so only queries that actually use :id get a value
        // bound, e.g. open(sql, 3) binds :id = 3.
        if (id.isValid())
            ds->bindValue(QStringLiteral(":id"), id);
        ds->Open();
        return *ds;
    }
    // Members are destroyed in reverse order, so owner, which the data sets are given, goes before
    // connection and db.
    test::TestDatabase db;
    DbConnection connection;
    QObject owner;
};

TEST_F(Catalogue, TablesAndColumnsWithTheirTypes)
{
    using K = ColumnKind;
    // Each entry pairs a table with the columns it must have and their kinds. Columns not listed
    // are allowed, and names are matched without regard to case.
    const std::pair<const char*, std::vector<std::pair<const char*, K>>> tables[] = {
        {"Tab_Transmiss", {{"ID", K::Integer}, {"Obozn_Transmiss", K::Text}, {"1", K::Real}, {"10", K::Real},
                           {"R1", K::Real}, {"R2", K::Real}, {"КоличПередач", K::Real}}},
        {"Tab_Converter", {{"ID", K::Integer}, {"Obosn_Converter", K::Text}}},
        {"Tab_Converter_M_100", {{"n", K::Real}, {"M", K::Real}, {"K", K::Real}, {"i", K::Real}, {"IDD", K::Integer}}},
        {"Tab_Converter_M_20", {{"n", K::Real}, {"M", K::Real}, {"K", K::Real}, {"i", K::Real}, {"IDD", K::Integer}}},
        {"Tab_Dvig", {{"ID", K::Integer}, {"Obozn_Dvig", K::Text}, {"J", K::Real}}},
        {"Tab_Dvig_P", {{"ID", K::Integer}, {"n", K::Integer}, {"P", K::Real}, {"IDD", K::Integer}}},
        {"Tab_Dvig_M", {{"ID", K::Integer}, {"n", K::Integer}, {"M", K::Real}, {"IDD", K::Integer}}},
        {"Tab_Dvig_Fuel", {{"ID", K::Integer}, {"n", K::Integer}, {"Fuel", K::Real}, {"IDD", K::Integer}}},
        {"Tab_Shiny", {{"Obozn_hiny", K::Text}, {"Model_ATTS", K::Text}, {"R_din_shiny", K::Real}, {"J_shiny", K::Real}}},
        {"Tab_BUS", {{"Model_BUS", K::Text}, {"Visota_BUS", K::Real}, {"Hirina_BUS", K::Real}, {"Massa_bus", K::Real},
                     {"K_kacheniya", K::Real}, {"K_vozduha", K::Real}, {"Massa_bus_most", K::Real},
                     {"Massa_bus_os", K::Real}, {"Koleya", K::Real}}},
        {"Tab_Truck", {{"Model_TRUCK", K::Text}, {"Visota_Truck", K::Real}, {"Hirina_Truck", K::Real},
                       {"Massa_Truck", K::Real}, {"K_kacheniya", K::Real}, {"K_vozduha", K::Real},
                       {"Massa_Truck_most", K::Real}}},
        {"Tab_Trolley", {{"Model_Trolley", K::Text}, {"Visota_Trolley", K::Real}, {"Hirina_Trolley", K::Real},
                         {"Massa_Trolley", K::Real}, {"K_kacheniya", K::Real}, {"K_vozduha", K::Real},
                         {"Massa_Trolley_most", K::Real}, {"Massa_Trolley_most_2", K::Real}}},
        {"Tab_Most", {{"Name_Most", K::Text}, {"I_Most", K::Real}, {"Opisanie_most", K::Text}}},
        {"Tab_otbor_kondicioner", {{"Model_compr_condicioner", K::Text}, {"P_compr_condicioner", K::Real}}},
        {"Tab_Otbor_P_ventilyator", {{"Model_kompr_ventil", K::Text}, {"P_kompr_ventil", K::Real}}},
        {"Tab_otbor_trolley", {{"Model_otbor_trolley", K::Text}, {"P_otbor_trolley", K::Real}, {"ID", K::Integer}}},
    };
    // SCOPED_TRACE adds the table name to any failure message inside this pass.
    for (const auto& [table, columns] : tables) {
        SCOPED_TRACE(table);
        const auto& actual = connection.tableColumns(QString::fromUtf8(table));
        // An ASSERT inside the loop ends the whole test, so the later tables are not checked after
        // an empty column list.
        ASSERT_FALSE(actual.isEmpty());
        for (const auto& [name, kind] : columns) {
            const auto it = std::find_if(actual.begin(), actual.end(), [&](const ColumnInfo& c) {
                return c.name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(it, actual.end()) << name;
            EXPECT_EQ(it->kind, kind) << name;
        }
    }
    // The take-off list reads column 0 of "SELECT *": it must be the model.
    EXPECT_EQ(connection.tableColumns(QStringLiteral("Tab_otbor_trolley")).first().name, QStringLiteral("Model_otbor_trolley"));
}

// Two spellings that differ only in letter case must read the same value.
TEST_F(Catalogue, BothSpellingsOfANameReachTheSameColumn)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"SELECT Model_Truck FROM Tab_Truck ", "SELECT Model_TRUCK FROM Tab_TRUCK "},
        {"SELECT Obozn_transmiss FROM Tab_Transmiss ", "SELECT Obozn_Transmiss FROM Tab_Transmiss "},
        {"SELECT Obosn_converter FROM Tab_Converter ", "SELECT Obosn_Converter FROM Tab_Converter "},
        {"SELECT I_Most FROM Tab_Most ", "SELECT I_most FROM Tab_Most "},
        {"SELECT Massa_BUS_most FROM Tab_BUS ", "SELECT Massa_bus_most FROM Tab_BUS "},
    };
    // Each spelling gets its own data set, and only the first row of each is compared.
    for (const auto& [a, b] : pairs) {
        DataSet& one = open(QString::fromLatin1(a));
        DataSet& two = open(QString::fromLatin1(b));
        ASSERT_GT(one.RecordCount(), 0) << a;
        EXPECT_EQ(one.asStringAt(0), two.asStringAt(0)) << a;
        // section(' ', 1, 1) takes the second word of the query. For "SELECT Model_TRUCK FROM
        // Tab_TRUCK " that is "Model_TRUCK", which must name the field of the data set opened with
        // the other spelling.
        EXPECT_EQ(one.asString(QString::fromLatin1(b).section(QLatin1Char(' '), 1, 1)), one.asStringAt(0)) << a;
    }
}

// Where the segments (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4) meet, if they do.
std::optional<double> crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // A zero determinant means the two segments are parallel or lie on one line, and no single
    // crossing is reported.
    const double den = (x2 - x1) * (y3 - y4) - (x3 - x4) * (y2 - y1);
    if (den == 0)
        return std::nullopt;
    // ua and ub give the position along each segment, where 0 is its start and 1 is its end.
    const double ua = ((x3 - x1) * (y3 - y4) - (y3 - y1) * (x3 - x4)) / den;
    const double ub = ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / den;
    // The lines may cross outside either segment, and only a point inside both counts. For
    // (0,0)-(2,2) against (0,2)-(2,0): den = 8, ua = ub = 0.5, and the result is x = 1.
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1)
        return std::nullopt;
    // Only the x coordinate (the speed n) is returned.
    return x1 + (x2 - x1) * ua;
}

// Reads every row from the first to Eof, taking x from "n" and y from the named column. The data
// set's cursor is left at the end.
QList<QPointF> curve(DataSet& ds, const char* y)
{
    QList<QPointF> out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << QPointF(ds.asFloat(QStringLiteral("n")), ds.asFloat(QString::fromLatin1(y)));
    return out;
}

TEST_F(Catalogue, StarterDieselsMeetEveryConverterLoadCurve)
{
    DataSet& engines = open(QStringLiteral("SELECT * FROM Tab_Dvig"));
    DataSet& converter = open(QStringLiteral("SELECT * FROM Tab_Converter"));
    ASSERT_GE(converter.RecordCount(), 1);
    // The id is read from the row the cursor is on after Open, which is the converter every load
    // table below is filtered by.
    const int converterId = converter.asInteger(QStringLiteral("ID"));
    int diesels = 0;
    for (engines.First(); !engines.Eof(); engines.Next()) {
        const int id = engines.asInteger(QStringLiteral("ID"));
        // A nonzero J marks the traction motor, so only rows with J equal to 0 are counted as
        // diesels.
        if (engines.asFloat(QStringLiteral("J")) != 0.0)
            continue;  // the traction motor
        ++diesels;
        SCOPED_TRACE(engines.asString(QStringLiteral("Obozn_Dvig")).toStdString());
        const auto power = curve(open(QStringLiteral("SELECT * FROM Tab_Dvig_P WHERE IDD = :id"), id), "P");
        const auto torque = curve(open(QStringLiteral("SELECT * FROM Tab_Dvig_M WHERE IDD = :id"), id), "M");
        const auto fuel = curve(open(QStringLiteral("SELECT * FROM Tab_Dvig_Fuel WHERE IDD = :id"), id), "Fuel");
        for (const auto* c : {&power, &torque, &fuel}) {
            ASSERT_GE(c->size(), 5);
            EXPECT_EQ(c->first().x(), 1000);
            EXPECT_EQ(c->last().x(), 2600);
        }
        // Pairs the k-th power and torque points, so the two curves must list the same speeds in
        // the same order. For example M = 500 at n = 1000 gives 52.36, and a stored 52.4 is within
        // 0.051.
        for (int k = 0; k < torque.size(); ++k)  // P = M n / 9550 to the stored decimal
            EXPECT_NEAR(power[k].y(), torque[k].y() * torque[k].x() / 9550.0, 0.051);
        // Each load table's first row must carry the ratio i listed at the same place here.
        const double ratios[] = {0.9, 0.8, 0.6, 0.4, 0.2};
        const char* tables[] = {"Tab_Converter_M_100", "Tab_Converter_M_80", "Tab_Converter_M_60",
                                "Tab_Converter_M_40", "Tab_Converter_M_20"};
        // Starts far above any speed, so the first crossing always passes the lower-than check.
        double previous = 1e9;
        for (int c = 0; c < 5; ++c) {
            DataSet& load = open(QStringLiteral("SELECT * FROM %1 WHERE IDD = :id").arg(QString::fromLatin1(tables[c])), converterId);
            ASSERT_GE(load.RecordCount(), 2) << tables[c];
            EXPECT_DOUBLE_EQ(load.asFloat(QStringLiteral("i")), ratios[c]);
            const auto points = curve(load, "M");
            std::optional<double> at;
            // Tries every torque segment against every load segment. When several pairs cross, the
            // crossing from the last pair scanned is kept.
            for (int a = 1; a < torque.size(); ++a)
                for (int b = 1; b < points.size(); ++b)
                    if (auto x = crossing(torque[a - 1].x(), torque[a - 1].y(), torque[a].x(), torque[a].y(),
                                          points[b - 1].x(), points[b - 1].y(), points[b].x(), points[b].y()))
                        at = x;
            ASSERT_TRUE(at.has_value()) << tables[c];
            // Going down the list from M_100 to M_20, each curve must meet the engine torque at a
            // lower speed than the one before it.
            EXPECT_LT(*at, previous) << "a heavier load curve meets the engine lower down: " << tables[c];
            previous = *at;
        }
    }
    EXPECT_GE(diesels, 2);
}

TEST_F(Catalogue, StarterContentCoversEveryComponent)
{
    // Gearboxes by the number of ratios they fill.
    QSet<int> gearCounts;
    DataSet& boxes = open(QStringLiteral("SELECT * FROM Tab_Transmiss"));
    for (boxes.First(); !boxes.Eof(); boxes.Next()) {
        int n = 0;
        // Counts the filled gear columns "1", "2" and so on, stopping at the first empty one and
        // at 10. A box with "1" to "6" filled and "7" empty counts as 6.
        while (n < 10 && !boxes.asString(QString::number(n + 1)).isEmpty())
            ++n;
        gearCounts.insert(n);
        EXPECT_GT(boxes.asFloat(QStringLiteral("R1")), 0.0);
    }
    for (int n : {4, 5, 6, 10})
        EXPECT_TRUE(gearCounts.contains(n)) << n << " gears";

    // J > 0 picks out the traction motor, the opposite of the diesel filter above.
    DataSet& motor = open(QStringLiteral("SELECT * FROM Tab_Dvig WHERE J > 0"));
    ASSERT_GE(motor.RecordCount(), 1);
    EXPECT_GE(open(QStringLiteral("SELECT * FROM Tab_Dvig_M WHERE IDD = :id"), motor.asInteger(QStringLiteral("ID"))).RecordCount(), 5);

    // Pairs a query with a column that must be positive in every row. The same query may appear
    // more than once to check several columns.
    struct Required {
        const char* sql;
        const char* positiveColumn;
    };
    const Required required[] = {
        {"SELECT * FROM Tab_Shiny", "R_din_shiny"},      {"SELECT * FROM Tab_Shiny", "J_shiny"},
        {"SELECT * FROM Tab_BUS", "Massa_bus_os"},       {"SELECT * FROM Tab_BUS", "Koleya"},
        {"SELECT * FROM Tab_BUS", "Massa_bus_most"},     {"SELECT * FROM Tab_TRUCK", "Massa_Truck_most"},
        {"SELECT * FROM Tab_Trolley", "Massa_Trolley_most"}, {"SELECT * FROM Tab_Most", "I_most"},
        {"SELECT * FROM Tab_otbor_kondicioner", "P_compr_condicioner"},
        {"SELECT * FROM Tab_Otbor_P_ventilyator", "P_kompr_ventil"},
        {"SELECT * FROM Tab_otbor_trolley", "P_otbor_trolley"},
    };
    for (const Required& r : required) {
        DataSet& ds = open(QString::fromLatin1(r.sql));
        // An empty table fails here, before the row loop could pass with nothing to check.
        ASSERT_GT(ds.RecordCount(), 0) << r.sql;
        for (ds.First(); !ds.Eof(); ds.Next())
            EXPECT_GT(ds.asFloat(QString::fromLatin1(r.positiveColumn)), 0.0) << r.sql << " " << r.positiveColumn;
    }
}

}  // namespace
