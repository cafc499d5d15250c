/*
 * Gives tests a manual-gearbox bus or truck window over a database that seedCatalogue has filled.
 * seedCatalogue inserts one gearbox, one engine with its torque, power and fuel points, one tyre,
 * one axle and one vehicle row, all taken from a Catalogue. MehTestWindow seeds the database
 * through a separate connection, closes it, creates the window, connects it, and then chooses
 * those entries by name unless told not to. Reads go through readStored on the database path, not
 * through the window's data sets, so they see what is stored in the file. seedRows puts rows in
 * through a window data set instead.
 */
#pragma once
// A bus or truck window with a manual gearbox over a fresh starter database, with catalogue rows
// of the test's own (round numbers that can be checked by hand) chosen on the input tabs.
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/manual_tabs.h"
#include "manual_gearbox/truck_meh_window.h"
#include "platform/chart/chart.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"
#include "platform/fields/numeric_edit.h"
#include "support/checking_test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Failures show texts as text.
#include "support/qstring_printer.h"
// Declared in Qt's namespace so that gtest finds it by argument lookup when it prints a
// QStringList.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace zvk::test {

inline const char* mehName(CheckingKind kind) { return kind == CheckingKind::TruckMeh ? "Truck" : "Bus"; }

// One engine point; its P and fuel values are stored at the same n as M.
struct EngineRow {
    int n;
    double M;
    double P = 100;
    double fuel = 200;
};

// The components a test chooses. Ratios: index 0 is R1, 1 … 10 the gears; nullopt stores NULL.
struct Catalogue {
    // Index 0 holds R1 and indexes 1 to 10 hold the gears, so the vector needs all eleven entries.
    // The defaults are R1 5 and gears 5, 4, 3, 2, matching gearCount 4.
    std::vector<std::optional<double>> ratios{5, 5, 4, 3, 2, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    int gearCount = 4;
    std::vector<EngineRow> engine{{1000, 500}};
    double radius = 0.5;
    double axleRatio = 6;
    double height = 3, width = 2;  // frontal area 6
    double mass = 10000;
    double rolling = 0.015;
    double air = 0.6;
    double axleMass = 7500;
};

inline const QString kTestGearbox = QStringLiteral("КП-тест");
inline const QString kTestEngine = QStringLiteral("Д-тест");
inline const QString kTestTyre = QStringLiteral("Ш-тест");
inline const QString kTestVehicle = QStringLiteral("ТС-тест");
inline const QString kTestAxle = QStringLiteral("М-тест");

inline void seedCatalogue(DbConnection& c, CheckingKind kind, const Catalogue& k)
{
    QVariantList gearbox{kTestGearbox};
    for (int g = 1; g <= 10; ++g)
        gearbox << (k.ratios[std::size_t(g)] ? QVariant(*k.ratios[std::size_t(g)]) : QVariant());
    // R1 and the gear count come after the ten gears, in the order of the column list below.
    gearbox << (k.ratios[0] ? QVariant(*k.ratios[0]) : QVariant()) << k.gearCount;
    c.exec(QStringLiteral("INSERT INTO Tab_Transmiss (Obozn_Transmiss, \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", "
                          "\"8\", \"9\", \"10\", R1, \"КоличПередач\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           gearbox);
    c.exec(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig) VALUES (?)"), {kTestEngine});
    // The highest ID is taken as the engine just inserted; each point below refers to it through
    // IDD.
    QSqlQuery id(zvk::sqlDatabase(c));
    id.exec(QStringLiteral("SELECT MAX(ID) FROM Tab_Dvig"));
    id.next();
    const QVariant engineId = id.value(0);
    for (const EngineRow& p : k.engine) {
        c.exec(QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, ?, ?)"), {p.n, p.M, engineId});
        c.exec(QStringLiteral("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, ?, ?)"), {p.n, p.P, engineId});
        c.exec(QStringLiteral("INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (?, ?, ?)"), {p.n, p.fuel, engineId});
    }
    c.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, ?)"), {kTestTyre, k.radius});
    c.exec(QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most) VALUES (?, ?)"), {kTestAxle, k.axleRatio});
    // The bus and truck tables take the same seven values in the same order.
    if (kind == CheckingKind::TruckMeh)
        c.exec(QStringLiteral("INSERT INTO Tab_TRUCK (Model_Truck, Visota_Truck, Hirina_Truck, Massa_Truck, K_kacheniya, "
                              "K_vozduha, Massa_Truck_most) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {kTestVehicle, k.height, k.width, k.mass, k.rolling, k.air, k.axleMass});
    else
        c.exec(QStringLiteral("INSERT INTO Tab_BUS (Model_BUS, Visota_BUS, Hirina_BUS, Massa_bus, K_kacheniya, "
                              "K_vozduha, Massa_bus_most) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {kTestVehicle, k.height, k.width, k.mass, k.rolling, k.air, k.axleMass});
}

class MehTestWindow : public CheckingTestWindow {
public:
    // Seeds the catalogue, connects, and chooses every component of it (chooseAll = false: none).
    explicit MehTestWindow(CheckingKind kind, const Catalogue& catalogue = {}, bool chooseAll = true) : kind(kind)
    {
        {
            // The seed connection is closed before the window exists, so the window connects on
            // its own.
            DbConnection c;
            c.open(QStringLiteral("seed"), db.databasePath());
            seedCatalogue(c, kind, catalogue);
            c.close();
        }
        if (kind == CheckingKind::TruckMeh)
            window = std::make_unique<TForm_Truck_MEH>();
        else
            window = std::make_unique<TForm_Bus_MEH>();
        connectWindow();
        if (chooseAll)
            chooseComponents();
    }

    void chooseComponents()
    {
        choose(QStringLiteral("ComboBox_name_transmiss"), kTestGearbox);
        choose(QStringLiteral("ComboBox_name_dvigatel"), kTestEngine);
        choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
        choose(vehicleList(), kTestVehicle);
        choose(QStringLiteral("ComboBox_Most"), kTestAxle);
        // Clears the messages that choosing produced, so each test starts with none recorded.
        ui->clear();
    }

    // A list that shows no selection, its component rows left where they were.
    void unchoose(const QString& listName) const
    {
        // Blocking signals keeps the list's handlers from running.
        const QSignalBlocker quiet(list(listName));
        list(listName)->setCurrentIndex(-1);
    }

    QString vehicleList() const { return kind == CheckingKind::TruckMeh ? QStringLiteral("ComboBox_TRUCK") : QStringLiteral("ComboBox_BUS"); }
    int lastGear() const { return kind == CheckingKind::TruckMeh ? 10 : 6; }

    TspSkinNumericEdit* numeric(const QString& name) const { return control<TspSkinNumericEdit>(name); }
    double value(const QString& edit) const { return numeric(edit)->Value(); }
    void set(const QString& edit, double v) const { numeric(edit)->setValue(v); }
    // Every gear's own limit (bus) or the one limit (truck).
    void setLimits(const std::vector<double>& limits) const
    {
        // The truck has a single limit edit and takes only the first value.
        if (kind == CheckingKind::TruckMeh) {
            set(QStringLiteral("max_n"), limits.front());
            return;
        }
        for (std::size_t k = 0; k < limits.size(); ++k)
            set(QStringLiteral("max_n_%1").arg(k + 1), limits[k]);
    }

    void showPage(CheckingPage page) const
    {
        // Switching to Start first makes the page change every time, even when the page is already
        // current, because QTabWidget emits currentChanged only on a change.
        window->Zakladki()->setCurrentIndex(window->pageIndex(CheckingPage::Start));
        window->Zakladki()->setCurrentIndex(window->pageIndex(page));
    }
    // Shows tab 7а and then the given tabs in turn.
    void showInTurn(std::initializer_list<CheckingPage> pages) const
    {
        for (CheckingPage p : pages)
            showPage(p);
    }

    std::vector<QVariantList> stored(const QString& sql, const QVariantList& values = {}) const
    {
        return readStored(db.databasePath(), sql, values);
    }
    // (first column, second column) of every row of a result table, in stored order.
    std::vector<std::pair<double, double>> rows(const QString& table, const QString& a, const QString& b) const
    {
        std::vector<std::pair<double, double>> out;
        // ORDER BY rowid returns the rows in the order they were inserted; the table and column
        // names are put directly into the SQL text.
        for (const QVariantList& r : stored(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid").arg(a, b, table)))
            out.emplace_back(r[0].toDouble(), r[1].toDouble());
        return out;
    }
    int count(const QString& table) const
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).front()[0].toInt();
    }
    QStringList memo(const QString& name) const { return memoLines(control<QPlainTextEdit>(name)); }

    // Rows put into a result table through the window's own data set, as an earlier tab leaves them.
    void seedRows(const QString& dataSet, const QString& valueColumn, const std::vector<std::pair<double, double>>& rows) const
    {
        // The table is wiped first; then each row is inserted, its V and value fields set, and
        // posted.
        DataSet& ds = query(dataSet);
        WorkTableWipe(ds);
        for (const auto& [V, value] : rows) {
            ds.Insert();
            ds.setField(QStringLiteral("V"), V);
            ds.setField(valueColumn, value);
            ds.Post();
        }
    }

    CheckingKind kind;
};

// Names the cases of a window parameter.
inline std::string windowCaseName(const ::testing::TestParamInfo<CheckingKind>& info) { return mehName(info.param); }

}  // namespace zvk::test
