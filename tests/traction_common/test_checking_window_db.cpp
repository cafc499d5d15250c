// The checking windows against a copy of the starter database: connect, its failures, the wipes
// on connect and on close, showing again, and the backup command of the menu.
#include "traction_common/checking_window.h"
#include "traction_common/backup_command.h"

#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"
#include "support/immutable_path.h"
#include "support/limited_file_system.h"
#include "support/stored_data.h"
#include "support/test_database.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <memory>
#include <optional>

#include <QDir>
#include <QTextStream>

#include <sys/stat.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

using namespace zvk;

namespace {

// Direct access to the file, apart from the windows' own connections.
class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        static int counter = 0;
        name_ = QStringLiteral("raw_%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
    }
    ~RawDb() { QSqlDatabase::removeDatabase(name_); }

    void exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(name_));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(name_));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    int count(const QString& table) { return column(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt(); }
    QStringList resultTables()
    {
        return column(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'Tab_Temp_%' ORDER BY name"));
    }

private:
    QString name_;
};

QStringList prefixed(const QString& prefix, const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << prefix + n;
    return out;
}

QStringList gears(const QString& family, int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << family + QString::number(k);
    return out;
}

const CheckingKind kAllKinds[] = {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh, CheckingKind::TruckMeh};

std::string kindName(CheckingKind kind) { return checkingWindowConfig(kind).objectName.toStdString(); }

// A start folder with a fresh database, a stand-in main window and recorded messages.
class CheckingWindowDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isValid());
        mainWindow.setGeometry(50, 1000, 989, 529);
        registerMainWindow(&mainWindow, {});
    }
    void TearDown() override { registerMainWindow(nullptr, {}); }

    std::unique_ptr<CheckingWindow> open(CheckingKind kind)
    {
        auto w = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        w->show();
        return w;
    }
    // The menu command, as the user chooses it.
    static void connectCommand(CheckingWindow& w) { w.connectAction()->trigger(); }

    int parkedTop() const
    {
        return QGuiApplication::primaryScreen()->geometry().height() - mainWindow.frameGeometry().height() - 272;
    }

    // One row of its own in every result data set of the window, written through the data set.
    static void markEveryResultDataSet(CheckingWindow& w)
    {
        WriteBatch batch(w.connection());
        int marker = 1000;
        for (const QString& name : w.resultDataSetNames()) {
            DataSet& ds = w.query(name);
            ds.Insert();
            ds.setField(ds.fieldNames().value(0), ++marker);
            ds.setField(ds.fieldNames().value(1), marker);
            ds.Post();
        }
        batch.commit();
    }
    // Data sets whose own row is still in the table.
    QStringList surviving(CheckingWindow& w)
    {
        RawDb raw(database.databasePath());
        QStringList out;
        int marker = 1000;
        for (const QString& name : w.resultDataSetNames()) {
            DataSet& ds = w.query(name);
            const QStringList hits = raw.column(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(ds.baseTable(), ds.fieldNames().value(0)).arg(++marker));
            if (hits.value(0).toInt() > 0)
                out << name;
        }
        out.sort();
        return out;
    }

    test::TestDatabase database;
    QWidget mainWindow;
    ScopedRecordingUi rec;
};

// ---- connect --------------------------------------------------------------------------------

TEST_F(CheckingWindowDb, ConnectShowsTabsAndFillsEveryListInStoredOrderWithoutSelection)
{
    {
        RawDb raw(database.databasePath());
        raw.exec("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('275/70 R22.5')");  // a duplicate name
        raw.exec("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('')");              // and an empty one
        raw.exec("DELETE FROM Tab_otbor_kondicioner");                           // an empty list
    }
    RawDb raw(database.databasePath());
    auto stored = [&raw](const char* column, const char* table) {
        return raw.column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, table));
    };
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        auto w = open(kind);
        int selectionSignals = 0;
        for (QComboBox* combo : w->findChildren<QComboBox*>())
            QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++selectionSignals; });

        connectCommand(*w);

        EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
        EXPECT_FALSE(w->Zakladki()->isHidden());
        EXPECT_EQ(w->Zakladki()->currentWidget(), w->page(CheckingPage::Start));
        EXPECT_TRUE(w->connection().isOpen());
        EXPECT_EQ(w->dbSessionOpened(), kind != CheckingKind::TruckMeh);

        QList<QPair<QString, QStringList>> expected{
            {"ComboBox_name_transmiss", stored("Obozn_Transmiss", "Tab_Transmiss")},
            {"ComboBox_name_dvigatel", stored("Obozn_Dvig", "Tab_Dvig")},
            {"ComboBox_Shiny", stored("Obozn_hiny", "Tab_Shiny")},
            {"ComboBox_Most", stored("Name_Most", "Tab_Most")},
            {"ComboBox_kompr_condicionera", {}},
            {"ComboBox_nasos_ventilyatora", stored("Model_kompr_ventil", "Tab_Otbor_P_ventilyator")},
        };
        if (hasConverter(kind))
            expected.append({"ComboBox_name_converter", stored("Obosn_Converter", "Tab_Converter")});
        const bool bus = kind == CheckingKind::BusGmp || kind == CheckingKind::BusMeh;
        const QString vehicleCombo = bus ? "ComboBox_BUS" : kind == CheckingKind::TruckGmp ? "ComboBox_Truck" : "ComboBox_TRUCK";
        expected.append({vehicleCombo, bus ? stored("Model_BUS", "Tab_BUS") : stored("Model_Truck", "Tab_TRUCK")});
        for (const auto& [name, items] : expected) {
            SCOPED_TRACE(name.toStdString());
            QComboBox* combo = w->componentCombo(name);
            ASSERT_TRUE(combo);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            EXPECT_EQ(shown, items);
            EXPECT_EQ(combo->currentIndex(), -1);
            EXPECT_TRUE(combo->currentText().isEmpty());
        }
        EXPECT_EQ(selectionSignals, 0) << "a fill is no choice of the user";

        // Every data set but the engine list, the maximum-speed and critical-speed ones is open.
        for (DataSet* ds : w->findChildren<DataSet*>()) {
            const QString name = ds->objectName();
            const bool idle = name == "ADOQuery_combobox_name_dvig" || name == "Query_MAX_n" || name == "Query_V_krit";
            if (name != "ADOQuery_combobox_name_dvig") {  // its list fill opened it
                EXPECT_EQ(ds->Active(), !idle) << name.toStdString();
            }
        }
        w->hide();
    }
}

TEST_F(CheckingWindowDb, ConnectClearsTheEngineCurveSeries)
{
    const QList<QPair<CheckingKind, QStringList>> cases{
        {CheckingKind::BusGmp, {"Series_Dvigatel_P", "Series_dvig_M", "Series_Dvigatel_Fuel"}},
        {CheckingKind::TruckGmp, {"Series_Dvig_P", "Series_dvig_M", "Series_Dvig_Fuel"}},
        {CheckingKind::BusMeh, {"Series_dvid_P", "Series_dvig_M", "Series_dvig_Fuel"}},
        {CheckingKind::TruckMeh, {"Series_Dvig_P", "Series_dvig_M", "Series_Dvig_Fuel"}},
    };
    for (const auto& [kind, names] : cases) {
        SCOPED_TRACE(kindName(kind));
        auto w = open(kind);
        // The engine tab puts its charts on the page; the connect only finds the series by name.
        auto* chart = new Chart(w->page(CheckingPage::Engine));
        QList<ChartSeries*> series;
        for (const QString& name : names) {
            series << chart->addLineSeries(name);
            series.last()->AddXY(1000, 100);
        }
        ChartSeries* other = chart->addLineSeries("Series_other");
        other->AddXY(1, 1);
        connectCommand(*w);
        for (ChartSeries* s : series)
            EXPECT_EQ(s->Count(), 0) << s->objectName().toStdString();
        EXPECT_EQ(other->Count(), 1);
        w->hide();
    }
}

TEST_F(CheckingWindowDb, ConnectHidesIdColumnsAndSetsTheGridColumns)
{
    struct GridCase {
        const char* grid;
        const char* dataSet;
        CheckingPage page;
    };
    const GridCase grids[] = {
        {"DBGrid_I_Transmiss", "ADOQuery_Transmiss", CheckingPage::Gearbox},
        {"DBGrid_Shiny", "ADOQuery_Shiny", CheckingPage::Tyre},
        {"DBGrid_point_dvig_M", "ADOQuery_dvig_M", CheckingPage::Engine},
        {"DBGrid_Most", "ADOQuery_Most", CheckingPage::Axle},
        {"DBGrid_name_convector", "ADOQuery_Converter", CheckingPage::Converter},
    };
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        auto w = open(kind);
        // The tabs' own code puts the grids on the pages and binds them; the connect finds them.
        QHash<QString, DataGrid*> made;
        for (const GridCase& g : grids) {
            if (!w->findQuery(g.dataSet))
                continue;
            auto* grid = new DataGrid(w->page(g.page));
            grid->setObjectName(g.grid);
            grid->setDataSet(&w->query(g.dataSet));
            made.insert(g.grid, grid);
        }
        connectCommand(*w);
        ASSERT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();

        DataGrid* gearbox = made["DBGrid_I_Transmiss"];
        EXPECT_EQ(gearbox->dataModel()->fieldName(0), "Obozn_Transmiss") << "ID hidden";
        EXPECT_EQ(gearbox->columnWidth(0), 120);
        EXPECT_EQ(gearbox->columnTitle(0), "Обозначение");
        EXPECT_EQ(made["DBGrid_Shiny"]->dataModel()->fieldName(0), "Obozn_hiny");
        EXPECT_EQ(made["DBGrid_Most"]->dataModel()->fieldName(0), "ID") << "not hidden in the axle grid";

        const bool widths = kind != CheckingKind::TruckGmp;
        const int d = gearbox->horizontalHeader()->defaultSectionSize();
        const QList<int> tyre{made["DBGrid_Shiny"]->columnWidth(0), made["DBGrid_Shiny"]->columnWidth(1),
                              made["DBGrid_Shiny"]->columnWidth(2)};
        EXPECT_EQ(tyre, (widths ? QList<int>{200, 150, 60} : QList<int>{d, d, d}));
        EXPECT_EQ(made["DBGrid_point_dvig_M"]->columnWidth(1), widths ? 50 : d);
        if (DataGrid* converter = made.value("DBGrid_name_convector")) {
            EXPECT_EQ(converter->isColumnHidden(0), kind == CheckingKind::BusGmp);
            EXPECT_EQ(converter->columnWidth(1), kind == CheckingKind::BusGmp ? 150 : d);
        }
        w->hide();
    }
}

// A file that lacks a table or a column the window needs, or whose tables the window writes do
// more or take less than the program's own (a trigger, no row ids, a constraint, a view), is
// refused before anything is written: the message names what and why, the file stays byte for
// byte as it was (no row-id table, no log), the tabs stay hidden, and the window connects once
// the file is whole again.
TEST_F(CheckingWindowDb, ConnectFailuresShowTheErrorAndLeaveTheTabsHidden)
{
    const QString path = database.databasePath();
    const QString saved = path + ".saved";
    ASSERT_TRUE(QFile::copy(path, saved));
    struct Case {
        const char* name;
        QStringList spoil;  // statements run on the file
        QString missing;    // what the message names; empty: the file is missing
        bool unsafe = false;  // named as what the window cannot write safely
    };
    const Case cases[] = {
        {"missing database file", {}, {}},
        {"missing result table", {"DROP TABLE Tab_Temp_M_Otbor"}, "нет таблицы Tab_Temp_M_Otbor"},
        {"missing catalogue table", {"DROP TABLE Tab_Most"}, "нет таблицы Tab_Most"},
        {"result table lacking a column",
         {"DROP TABLE Tab_Temp_F_ot_V1", "CREATE TABLE Tab_Temp_F_ot_V1 (V REAL)"},
         "нет столбца Tab_Temp_F_ot_V1.F"},
        {"result table that is a view",
         {"DROP TABLE Tab_Temp_D_ot_V2", "CREATE VIEW Tab_Temp_D_ot_V2 AS SELECT V, F AS D FROM Tab_Temp_F_ot_V2"},
         "Tab_Temp_D_ot_V2 — не таблица"},
        {"list column missing",
         {"ALTER TABLE Tab_Shiny RENAME COLUMN Obozn_hiny TO Name"}, "нет столбца Tab_Shiny.Obozn_hiny"},
        // A column the window reads only once a record is chosen is named at connect too.
        {"catalogue column another program dropped",
         {"ALTER TABLE Tab_Shiny DROP COLUMN R_din_shiny", "ALTER TABLE Tab_Most DROP COLUMN I_most"},
         "нет столбца Tab_Shiny.R_din_shiny; нет столбца Tab_Most.I_most"},
        {"row-id table that is a view",
         {"DROP TABLE IF EXISTS Result_Row_Ids", "CREATE VIEW Result_Row_Ids AS SELECT 1 AS Table_Name, 2 AS Last_Id"},
         "Result_Row_Ids — не таблица"},
        {"row-id table with other columns",
         {"DROP TABLE IF EXISTS Result_Row_Ids", "CREATE TABLE Result_Row_Ids (Name TEXT, Id INTEGER)"},
         "нет столбца Result_Row_Ids.Table_Name; нет столбца Result_Row_Ids.Last_Id"},
        {"row-id table without its key",
         {"DROP TABLE IF EXISTS Result_Row_Ids", "CREATE TABLE Result_Row_Ids (Table_Name TEXT, Last_Id INTEGER)"},
         "столбец Result_Row_Ids.Table_Name не ключ таблицы"},
        {"catalogue table that is a view",
         {"ALTER TABLE Tab_Most RENAME TO Most_Rows", "CREATE VIEW Tab_Most AS SELECT * FROM Most_Rows"},
         "Tab_Most — не таблица"},
        {"trigger on a catalogue table",
         {"CREATE TRIGGER Tyres_Go AFTER INSERT ON Tab_Most BEGIN DELETE FROM Tab_Shiny WHERE ID IN "
          "(SELECT ID FROM Tab_Shiny LIMIT 2); END"},
         "на таблице Tab_Most есть триггер Tyres_Go: при записи окна он изменил бы и другие данные", true},
        {"triggers on a result table and the row-id table",
         {"CREATE TABLE IF NOT EXISTS Result_Row_Ids (Table_Name TEXT PRIMARY KEY, Last_Id INTEGER NOT NULL)",
          "CREATE TRIGGER Keep_Power BEFORE DELETE ON tab_temp_m_otbor BEGIN SELECT RAISE(IGNORE); END",
          "CREATE TRIGGER Ids_Log AFTER UPDATE ON Result_Row_Ids BEGIN DELETE FROM Tab_BUS; END"},
         "на таблице Tab_Temp_M_Otbor есть триггер Keep_Power: при записи окна он изменил бы и другие данные; "
         "на таблице Result_Row_Ids есть триггер Ids_Log: при записи окна он изменил бы и другие данные",
         true},
        {"catalogue table rebuilt without row ids",
         {"CREATE TABLE Shiny_New (ID INTEGER PRIMARY KEY, Obozn_hiny TEXT, Model_ATTS TEXT, R_din_shiny REAL, J_shiny REAL) "
          "WITHOUT ROWID",
          "INSERT INTO Shiny_New SELECT ID, Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny FROM Tab_Shiny", "DROP TABLE Tab_Shiny",
          "ALTER TABLE Shiny_New RENAME TO Tab_Shiny"},
         "таблица Tab_Shiny без номеров строк (WITHOUT ROWID), а окно находит свои строки по ним", true},
        {"result table without row ids",
         {"DROP TABLE Tab_Temp_F_ot_V1", "CREATE TABLE Tab_Temp_F_ot_V1 (V REAL PRIMARY KEY, F REAL) WITHOUT ROWID"},
         "таблица Tab_Temp_F_ot_V1 без номеров строк (WITHOUT ROWID), а окно находит свои строки по ним", true},
        {"result table with NOT NULL and CHECK",
         {"DROP TABLE Tab_Temp_F_ot_V1", "CREATE TABLE Tab_Temp_F_ot_V1 (V REAL, F REAL NOT NULL, CHECK (F > 0))"},
         "столбец Tab_Temp_F_ot_V1.F не принимает пустых значений (NOT NULL); "
         "таблица Tab_Temp_F_ot_V1 проверяет значения строк (CHECK)",
         true},
        {"result tables with UNIQUE columns and a key",
         {"DROP TABLE Tab_Temp_F_ot_V1", "CREATE TABLE Tab_Temp_F_ot_V1 (V REAL UNIQUE, F REAL)",
          "CREATE UNIQUE INDEX One_Speed ON Tab_Temp_F_ot_V2 (V, F)", "DROP TABLE Tab_Temp_F_ot_V3",
          "CREATE TABLE Tab_Temp_F_ot_V3 (V INTEGER PRIMARY KEY, F REAL)"},
         "в таблице Tab_Temp_F_ot_V1 значения V не могут повторяться (UNIQUE); "
         "в таблице Tab_Temp_F_ot_V2 значения V, F не могут повторяться (UNIQUE); "
         "столбец Tab_Temp_F_ot_V3.V — ключ таблицы (PRIMARY KEY) и не принимает повторов",
         true},
        {"the word CHECK only in a name and a default",
         {"DROP TABLE Tab_Temp_F_ot_V1", "CREATE TABLE Tab_Temp_F_ot_V1 (V REAL, F REAL, \"check (x)\" TEXT DEFAULT 'CHECK (1)')"},
         {}, false},
    };
    auto bytes = [path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const Case& c : cases) {
        for (CheckingKind kind : kAllKinds) {
            SCOPED_TRACE(std::string(c.name) + " / " + kindName(kind));
            QFile::remove(path);
            if (!c.spoil.isEmpty()) {
                ASSERT_TRUE(QFile::copy(saved, path));
                RawDb raw(path);
                for (const QString& statement : c.spoil)
                    raw.exec(statement);
            }
            const QByteArray before = bytes();
            rec->clear();
            auto w = open(kind);

            connectCommand(*w);
            if (c.missing.isEmpty() && !c.spoil.isEmpty()) {
                // Nothing the window cannot write safely: it connects.
                EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
                EXPECT_FALSE(w->Zakladki()->isHidden());
                w->hide();
                continue;
            }
            ASSERT_EQ(rec->shown.size(), 1) << rec->texts().join('|').toStdString();
            EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
            EXPECT_EQ(rec->shown[0].text, c.missing.isEmpty() ? kDatabaseNotFoundText.arg(path)
                                          : c.unsafe        ? kDatabaseUnsafeText.arg(path, c.missing)
                                                            : kDatabaseLacksText.arg(path, c.missing))
                << rec->shown[0].text.toStdString();
            EXPECT_TRUE(w->Zakladki()->isHidden());
            EXPECT_EQ(w->componentCombo("ComboBox_Shiny")->count(), 0);
            EXPECT_FALSE(w->connection().isOpen());
            EXPECT_EQ(bytes(), before) << "the file is left as it was";
            EXPECT_FALSE(QFile::exists(path + "-wal"));

            // Once the file is whole again, the connect succeeds.
            rec->clear();
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(saved, path));
            connectCommand(*w);
            EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
            EXPECT_FALSE(w->Zakladki()->isHidden());
            w->hide();
        }
    }
}

// A file that is no database of this program is left exactly as it was, with one message that
// names it; the window connects once the file is mended.
TEST_F(CheckingWindowDb, ConnectLeavesAFileItCannotUseUntouchedAndNamesIt)
{
    const QString path = database.databasePath();
    const QString saved = path + ".saved";
    ASSERT_TRUE(QFile::copy(path, saved));
    auto replace = [path](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    auto otherProgramsDatabase = [path] {
        QFile::remove(path);
        RawDb(path).exec("CREATE TABLE Notes (Text TEXT)");
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString message;  // the text starts with it and the path
    };
    const Case cases[] = {
        {"an empty file", [&] { replace({}); }, kDatabaseDamagedText},
        {"bytes of another format", [&] { replace(QByteArray(4096, '\x01')); }, kDatabaseDamagedText},
        {"another program's database", otherProgramsDatabase, kDatabaseNotOfProgramText.section(QStringLiteral("%1"), 0, 0)},
        {"a pipe",
         [path] {
             QFile::remove(path);
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         kDatabaseNotAFileText},
    };
    auto fileState = [path] {
        QFileInfo info(path);
        QByteArray bytes;
        QFile f(path);
        if (info.isFile() && f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        return std::make_pair(info.isFile(), bytes);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.spoil();
        const auto before = fileState();
        rec->clear();
        auto w = open(CheckingKind::BusMeh);

        connectCommand(*w);
        ASSERT_EQ(rec->shown.size(), 1) << rec->texts().join('|').toStdString();
        EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
        EXPECT_TRUE(rec->shown[0].text.startsWith(c.message + path)) << rec->lastText().toStdString();
        EXPECT_EQ(fileState(), before) << "the file is left as it was";
        EXPECT_FALSE(QFile::exists(path + "-wal"));
        EXPECT_FALSE(QFile::exists(path + "-journal"));
        EXPECT_FALSE(w->connection().isOpen());
        EXPECT_TRUE(w->Zakladki()->isHidden());

        rec->clear();
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(saved, path));
        connectCommand(*w);
        EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
        EXPECT_FALSE(w->Zakladki()->isHidden());
        w->hide();
    }
}

// SQLite keeps 1e999 as infinity: the connect names the table, the record and the field, leaves
// the file byte for byte as it was (no switch to the write-ahead log), and no edit shows it.
TEST_F(CheckingWindowDb, AnInfiniteNumberInACatalogueRowIsNamedWhereItIsRead)
{
    const QString path = database.databasePath();
    const QString saved = path + ".saved";
    ASSERT_TRUE(QFile::copy(path, saved));
    const struct {
        CheckingKind kind;
        const char* table;
        const char* field;
        const char* value;  // as SQL
        const char* shown;
    } cases[] = {
        {CheckingKind::BusMeh, "Tab_BUS", "Massa_bus", "1e999", "бесконечность"},
        {CheckingKind::TruckMeh, "Tab_Dvig_M", "M", "9e999", "бесконечность"},
        {CheckingKind::BusGmp, "Tab_Transmiss", "1", "-9e999", "минус бесконечность"},
        {CheckingKind::TruckGmp, "Tab_Converter_M_80", "K", "9e999", "бесконечность"},
    };
    auto bytes = [path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(saved, path));
        const QString table = QLatin1String(c.table);
        const QString record = test::readStored(path, QStringLiteral("SELECT max(ID) FROM ") + table).at(0).at(0).toString();
        RawDb(path).exec(QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE ID = %4").arg(table, QLatin1String(c.field),
                                                                                       QLatin1String(c.value), record));
        const QByteArray before = bytes();
        rec->clear();
        auto w = open(c.kind);

        connectCommand(*w);
        EXPECT_EQ(rec->texts(), QStringList{kDatabaseNonFiniteText.arg(path, table, record, QLatin1String(c.field),
                                                                        QString::fromUtf8(c.shown))});
        EXPECT_TRUE(w->Zakladki()->isHidden());
        EXPECT_FALSE(w->connection().isOpen());
        EXPECT_EQ(bytes(), before) << "the file is left as it was";
        EXPECT_FALSE(QFile::exists(path + "-wal"));
        for (const QLineEdit* edit : w->findChildren<QLineEdit*>())
            EXPECT_FALSE(edit->text().contains(QStringLiteral("INF"), Qt::CaseInsensitive)) << edit->objectName().toStdString();
        w->hide();
    }
}

// A connect refused for a missing table wrote nothing and opened nothing: every window then
// closes cleanly, wiping nothing, and parks the main window.
TEST_F(CheckingWindowDb, CloseAfterARefusedConnect)
{
    RawDb(database.databasePath()).exec("DROP TABLE Tab_Temp_M_Otbor");
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        mainWindow.move(50, 1000);
        auto w = open(kind);
        connectCommand(*w);
        ASSERT_FALSE(w->connection().isOpen());
        rec->clear();

        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
        EXPECT_EQ(mainWindow.frameGeometry().top(), parkedTop());
    }
}

TEST_F(CheckingWindowDb, SecondConnectSaysTheWindowIsConnectedAndChangesNothing)
{
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        auto w = open(kind);
        connectCommand(*w);
        QComboBox* tyres = w->componentCombo("ComboBox_Shiny");
        const int items = tyres->count();
        tyres->setCurrentIndex(1);
        RawDb raw(database.databasePath());
        raw.exec("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('new')");
        raw.exec("INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (1, 2)");
        w->close();
        w->show();  // the flag is cleared; the second connect sets it again
        rec->clear();

        connectCommand(*w);
        EXPECT_EQ(rec->texts(), QStringList{kDatabaseAlreadyConnectedText.arg(database.databasePath())});
        EXPECT_EQ(rec->shown.value(0).kind, MessageKind::Error);
        EXPECT_EQ(tyres->count(), items);
        EXPECT_EQ(tyres->currentIndex(), 1);
        EXPECT_EQ(raw.count("Tab_Temp_F_ot_V1"), 1);
        EXPECT_FALSE(w->Zakladki()->isHidden());
        EXPECT_EQ(w->dbSessionOpened(), kind != CheckingKind::TruckMeh);
        raw.exec("DELETE FROM Tab_Temp_F_ot_V1");
        w->hide();
    }
}

// ---- wipes ----------------------------------------------------------------------------------

// Tables emptied by the connect command of each window.
QStringList connectWipedTables(CheckingKind kind)
{
    QStringList t{"M_Otbor"};
    if (hasConverter(kind)) {
        for (const QString family : {"F_ot_V", "D_ot_V", "a_ot_V", "t_ot_V", "s_ot_V"})
            t << family + "1_100" << gears(family, 1, 6);
        t << gears("F_soprotiv_", 0, 6) << gears("G_ot_V", 0, 6);
    } else {
        // The truck window keeps gears 7 to 10 in tables of their own.
        const int last = kind == CheckingKind::TruckMeh ? 10 : 6;
        for (const QString family : {"F_ot_V", "D_ot_V", "F_soprotiv_", "a_ot_V", "t_ot_V", "s_ot_V", "G_ot_V"})
            t << gears(family, 1, last);
    }
    return prefixed("Tab_Temp_", t);
}

TEST_F(CheckingWindowDb, ConnectWipesExactlyItsResultTables)
{
    const QString saved = database.databasePath() + ".saved";
    QFile::copy(database.databasePath(), saved);
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        QFile::remove(database.databasePath());
        QFile::copy(saved, database.databasePath());
        RawDb raw(database.databasePath());
        const QStringList tables = raw.resultTables();
        ASSERT_GE(tables.size(), 99);
        raw.exec("BEGIN");
        for (const QString& t : tables)
            raw.exec(QStringLiteral("INSERT INTO %1 VALUES (7, 7)").arg(t));
        raw.exec("COMMIT");

        auto w = open(kind);
        connectCommand(*w);
        ASSERT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();

        QStringList emptied;
        for (const QString& t : tables)
            if (raw.count(t) == 0)
                emptied << t;
        QStringList expected = connectWipedTables(kind);
        expected.sort();
        emptied.sort();
        EXPECT_EQ(emptied, expected);
        w->hide();
    }
}

struct CloseCase {
    const char* name;
    CheckingKind kind;
    const char* gearbox;  // the gearbox row made current before closing; nullptr: the first row
    QStringList kept;     // result data sets whose rows survive the close
};

const QStringList kTruckGears7to9{"Query_Temp_V7_ot_nt7", "Query_Temp_V8_ot_nt8", "Query_Temp_V9_ot_nt9",
                                  "Query_Temp_Uk_ot_V7", "Query_Temp_Uk_ot_V8", "Query_Temp_Uk_ot_V9"};
const QStringList kTruckGear10{"Query_Temp_V10_ot_nt10", "Query_Temp_Uk_ot_V10"};

const CloseCase kCloseCases[] = {
    {"BusGmp", CheckingKind::BusGmp, nullptr, {"Query_Temp_Uk_ot_V_R"}},
    {"TruckGmp", CheckingKind::TruckGmp, nullptr, {"Query_Temp_Uk_ot_V_R"}},
    {"BusMeh", CheckingKind::BusMeh, nullptr, {"Query_Temp_Uk_ot_V_R"}},
    {"TruckMehFourGears", CheckingKind::TruckMeh, "ГМП-4 (автомат., 4 ступ.)",
     QStringList{"Query_Temp_Uk_ot_V_R", "Query_Temp_s_ot_V_R"} + kTruckGears7to9 + kTruckGear10},
    {"TruckMehNineGears", CheckingKind::TruckMeh, "КПП-9", QStringList{"Query_Temp_Uk_ot_V_R", "Query_Temp_s_ot_V_R"} + kTruckGear10},
    {"TruckMehTenGears", CheckingKind::TruckMeh, "МКП-10 (механ., 10 ступ.)", {"Query_Temp_Uk_ot_V_R", "Query_Temp_s_ot_V_R"}},
};

class CloseWipes : public CheckingWindowDb, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWipes, CloseAfterConnectWipesExactlyItsListAndParksTheMainWindow)
{
    const CloseCase& c = GetParam();
    RawDb(database.databasePath()).exec(
        "INSERT INTO Tab_Transmiss (Obozn_Transmiss, \"1\", \"7\", \"9\") VALUES ('КПП-9', 9, 1.2, 0.8)");
    auto w = open(c.kind);
    connectCommand(*w);
    ASSERT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
    if (c.gearbox) {
        ASSERT_TRUE(w->query("ADOQuery_Transmiss").Locate("Obozn_Transmiss", c.gearbox));
    }
    markEveryResultDataSet(*w);

    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
    QStringList kept = c.kept;
    kept.sort();
    EXPECT_EQ(surviving(*w), kept);
    EXPECT_EQ(mainWindow.frameGeometry().top(), parkedTop());
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseWipes, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckingWindowDb, ShowingAgainKeepsTheTabsAndOnlyTheTruckWithManualGearboxWipesWithoutAConnect)
{
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        auto w = open(kind);
        connectCommand(*w);
        for (const ComponentList& list : w->config().lists)
            w->componentCombo(list.combo)->setCurrentIndex(0);
        w->close();

        w->show();
        EXPECT_FALSE(w->Zakladki()->isHidden());
        EXPECT_TRUE(w->connection().isOpen());
        EXPECT_FALSE(w->dbSessionOpened());
        // The automatic-transmission windows forget the gearbox and converter choice on showing.
        const QStringList cleared =
            hasConverter(kind) ? QStringList{"ComboBox_name_transmiss", "ComboBox_name_converter"} : QStringList{};
        for (const ComponentList& list : w->config().lists)
            EXPECT_EQ(w->componentCombo(list.combo)->currentIndex(), cleared.contains(list.combo) ? -1 : 0)
                << list.combo.toStdString();

        markEveryResultDataSet(*w);
        mainWindow.move(50, 1000);
        w->close();
        EXPECT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();
        EXPECT_EQ(mainWindow.frameGeometry().top(), parkedTop());
        // The truck window wipes again (its first gearbox has four gears); the others wipe nothing.
        QStringList expected = kind == CheckingKind::TruckMeh ? kCloseCases[3].kept : w->resultDataSetNames();
        expected.sort();
        EXPECT_EQ(surviving(*w), expected);
    }
}

TEST_F(CheckingWindowDb, ConnectingASecondWindowWipesRowsTheFirstWindowWrote)
{
    auto first = open(CheckingKind::BusGmp);
    connectCommand(*first);
    {
        WriteBatch batch(first->connection());
        for (const char* name : {"ADOQuery_Temp_M_Otbor", "Query_Temp_F_ot_V1", "Query_Temp_V1_ot_nt1"}) {
            DataSet& ds = first->query(name);
            for (int i = 0; i < 3; ++i) {
                ds.Insert();
                ds.setField(ds.fieldNames().value(0), 1000 + i);
                ds.setField(ds.fieldNames().value(1), i);
                ds.Post();
            }
        }
        batch.commit();
    }
    auto second = open(CheckingKind::BusMeh);
    connectCommand(*second);
    ASSERT_TRUE(rec->shown.isEmpty()) << rec->lastText().toStdString();

    RawDb raw(database.databasePath());
    EXPECT_EQ(raw.count("Tab_Temp_M_Otbor"), 0);
    EXPECT_EQ(raw.count("Tab_Temp_F_ot_V1"), 0);
    EXPECT_EQ(raw.count("Tab_Temp_V1_ot_nt1"), 3) << "not in the connect's wipe list";
    // The first window's data sets still hold what they read and wrote.
    EXPECT_EQ(first->query("Query_Temp_F_ot_V1").RecordCount(), 3);
}

// ---- backup from the menu -------------------------------------------------------------------

TEST_F(CheckingWindowDb, BackupCommandWorksBeforeAndAfterConnect)
{
    auto w = open(CheckingKind::TruckMeh);
    w->backupAction()->trigger();
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    connectCommand(*w);
    RawDb(database.databasePath()).exec("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('после соединения')");
    w->backupAction()->trigger();
    EXPECT_EQ(rec->texts(), (QStringList{kBackupDoneText, kBackupDoneText}));
    RawDb copy(pathUnderStartDir(kBackupFolder + "/DB_ZVK.mdb"));
    EXPECT_TRUE(copy.column("SELECT Obozn_hiny FROM Tab_Shiny").contains("после соединения"));
}


// ---- files in odd states ------------------------------------------------------------------------

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file as a window leaves it after use: in write-ahead-log form, with nothing beside it.
void useOnce(const QString& path)
{
    DbConnection c;
    c.open(QStringLiteral("use-once"), path);
    ASSERT_EQ(c.journalMode(), QStringLiteral("wal"));
}

// What a connect of the bus window showed: whether its tabs show, and its messages.
struct Connected {
    bool tabsShown = false;
    QStringList messages;
    int tyres = 0;
};

Connected connectBusWindow(RecordingUiService& ui)
{
    ui.clear();
    CheckingWindow w(checkingWindowConfig(CheckingKind::BusMeh));
    w.show();
    w.connectAction()->trigger();
    Connected out{!w.Zakladki()->isHidden(), ui.texts(), int(w.componentCombo("ComboBox_Shiny")->count())};
    w.hide();
    return out;
}

// Child, as another user (nobody): the bus window connects to the database below the start
// folder; prints whether its tabs show, its messages, and whether the file then takes a write.
const bool connectAsNobodyJob = test::registerChildJob("connect-as-nobody", [](const QStringList& args) {
    StartDir = args.at(0);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
        return 77;
    ScopedRecordingUi ui;
    const Connected c = connectBusWindow(ui.service);
    QTextStream(stdout) << (c.tabsShown ? "shown" : "hidden") << '\n' << c.messages.join('\n');
    return 0;
});

// Folders the program cannot write, reached directly or through links: a file already used (in
// write-ahead-log form) opens read-only with the program's message and shows its catalogue; a
// link is judged by the real file's folder. The file stays byte for byte as it was.
TEST_F(CheckingWindowDb, AFileInAFolderThatCannotBeWrittenOpensReadOnly)
{
    const QString path = database.databasePath();
    useOnce(path);
    const QString data = QFileInfo(path).absolutePath();
    const QString elsewhere = database.startDir() + "/Elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString real = elsewhere + "/real.mdb";
    struct Case {
        const char* name;
        QString readOnlyFolder;  // made immutable
        bool throughLink;        // Data/DB_ZVK.mdb links to Elsewhere/real.mdb
        QString readOnlyFile;    // the path the message names; empty: the file is writable
    };
    const Case cases[] = {
        {"the folder of the file", data, false, path},
        {"the folder a link leads to", elsewhere, true, real},
        {"the folder of the link only", data, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile::remove(real);
        ASSERT_TRUE(QFile::copy(test::starterDatabasePath(), c.throughLink ? real : path));
        useOnce(c.throughLink ? real : path);
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(real, path));
        }
        const QString file = c.throughLink ? real : path;
        const QByteArray before = bytesOf(file);
        Connected connected;
        {
            const test::ImmutablePath folder(c.readOnlyFolder);
            if (!folder.isSet()) {
                GTEST_SKIP() << "this file system cannot make a folder immutable here";
            }
            connected = connectBusWindow(rec.service);
            if (!c.readOnlyFile.isEmpty()) {
                EXPECT_EQ(bytesOf(file), before);
                EXPECT_FALSE(QFile::exists(file + "-shm"));
                // Its backup copy is made as well.
                rec->clear();
                DatabaseBackupCopy();
                EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
                EXPECT_GT(RawDb(pathUnderStartDir(kBackupFolder + "/DB_ZVK.mdb")).count("Tab_Shiny"), 0);
            }
        }
        EXPECT_TRUE(connected.tabsShown);
        EXPECT_GT(connected.tyres, 0) << "the catalogue shows";
        if (c.readOnlyFile.isEmpty()) {
            EXPECT_TRUE(connected.messages.isEmpty()) << connected.messages.join('|').toStdString();
        } else {
            ASSERT_EQ(connected.messages.size(), 1);
            EXPECT_TRUE(connected.messages[0].startsWith(kDatabaseReadOnlyText.section("%1", 0, 0) + c.readOnlyFile + " ("))
                << connected.messages[0].toStdString();
        }
    }
}

// A log left without its index in a folder that cannot be written: reading the file without the
// log would show older data, and the index cannot be made there; the connect says so and the file
// and its log stay as they were.
TEST_F(CheckingWindowDb, ALogWithoutItsIndexInAFolderThatCannotBeWrittenIsNamed)
{
    const QString path = database.databasePath();
    useOnce(path);
    {
        QFile log(path + "-wal");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(4096, '\x5a'));
    }
    const QByteArray before = bytesOf(path);
    const QByteArray logBefore = bytesOf(path + "-wal");
    Connected connected;
    {
        const test::ImmutablePath folder(QFileInfo(path).absolutePath());
        if (!folder.isSet()) {
            GTEST_SKIP() << "this file system cannot make a folder immutable here";
        }
        connected = connectBusWindow(rec.service);
    }
    EXPECT_FALSE(connected.tabsShown);
    EXPECT_EQ(connected.messages.join('|').toStdString(), kDatabaseLogWithoutIndexText.arg(path).toStdString());
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(bytesOf(path + "-wal"), logBefore);
    EXPECT_FALSE(QFile::exists(path + "-shm"));
}

// Paths that lead to no file say why, in Russian: not found, no access, a loop of links, a start
// folder whose name the system does not spell in UTF-8 (to be renamed).
TEST_F(CheckingWindowDb, APathThatLeadsToNoFileSaysWhy)
{
    const QString path = database.databasePath();
    const QString data = QFileInfo(path).absolutePath();
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(data + "/loop", path));
    ASSERT_TRUE(QFile::link(path, data + "/loop"));
    Connected loop = connectBusWindow(rec.service);
    EXPECT_FALSE(loop.tabsShown);
    EXPECT_EQ(loop.messages, QStringList{kDatabaseLinkLoopText.arg(path)});

    QFile::remove(path);
    EXPECT_EQ(connectBusWindow(rec.service).messages, QStringList{kDatabaseNotFoundText.arg(path)});

    // A start folder whose name is not UTF-8.
    const QByteArray odd = QFile::encodeName(database.startDir()) + "/\xcf\xf3\xf2\xfc";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    ASSERT_EQ(::mkdir((odd + "/Data").constData(), 0755), 0);
    const QByteArray oddFile = odd + "/Data/DB_ZVK.mdb";
    {
        const QByteArray bytes = bytesOf(test::starterDatabasePath());
        const int fd = ::open(oddFile.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    StartDir = QFile::decodeName(odd);
    const Connected oddName = connectBusWindow(rec.service);
    StartDir = database.startDir();
    ::unlink(oddFile.constData());
    ::rmdir((odd + "/Data").constData());
    ::rmdir(odd.constData());
    EXPECT_FALSE(oddName.tabsShown);
    EXPECT_EQ(oddName.messages,
              QStringList{kStartDirNotUtf8Text.arg(QFile::decodeName("\xcf\xf3\xf2\xfc"), database.startDir())});
}

// As another user, for whom the permission bits count: a folder without the right to pass through
// it, a used file in a folder of another user (555), and a link from such a folder to a file in
// a folder the user may write.
TEST_F(CheckingWindowDb, PermissionsOfAnotherUserAreJudgedByTheRealFile)
{
    const QString path = database.databasePath();
    const QString start = database.startDir();
    const QString data = QFileInfo(path).absolutePath();
    const QString elsewhere = start + "/Elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString real = elsewhere + "/real.mdb";
    useOnce(path);
    auto mode = [](const QString& p, mode_t m) { ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), m), 0); };
    mode(start, 0755);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString shown;     // "shown" or "hidden"
        QString message;   // the message starts with it; empty: no message
    };
    const Case cases[] = {
        {"a folder without the right to pass", [&] { mode(path, 0666); mode(data, 0600); }, "hidden",
         kDatabaseNoAccessText.arg(path)},
        {"a used file in a folder of another user", [&] { mode(path, 0666); mode(data, 0555); }, "shown",
         kDatabaseReadOnlyText.section("%1", 0, 0) + path + " ("},
        {"a link there to a file the user may write",
         [&] {
             mode(data, 0755);
             ASSERT_TRUE(QFile::rename(path, real));
             ASSERT_TRUE(QFile::link(real, path));
             mode(real, 0666);
             mode(elsewhere, 0777);
             mode(data, 0555);
         },
         "shown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QByteArray before = bytesOf(QFileInfo(path).canonicalFilePath());
        const test::ChildOutcome out = test::runChildJob(QStringLiteral("connect-as-nobody"), {start});
        ASSERT_TRUE(out.finished) << out.errors.toStdString();
        if (out.exitCode == 77) {
            GTEST_SKIP() << "this system lets no test take another user's identity";
        }
        ASSERT_EQ(out.exitCode, 0) << out.errors.toStdString();
        const QStringList lines = out.output.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(0), c.shown);
        if (c.message.isEmpty()) {
            EXPECT_EQ(lines.size(), 1) << out.output.toStdString();
        } else {
            EXPECT_EQ(lines.size(), 2) << out.output.toStdString();
            EXPECT_TRUE(lines.value(1).startsWith(c.message)) << out.output.toStdString();
        }
        if (!c.message.isEmpty()) {
            EXPECT_EQ(bytesOf(QFileInfo(path).canonicalFilePath()), before);
        }
    }
    mode(data, 0755);
}

}  // namespace

namespace {

// What happens to the database's path once the program has resolved its name and before it opens
// it: the C library's realpath() in this binary calls it once for that name (the real function
// does the work).
std::function<void()> g_afterResolving;
QByteArray g_resolvedName;

}  // namespace

extern "C" char* realpath(const char* name, char* resolved) noexcept
{
    using Resolve = char* (*)(const char*, char*);
    static const auto real = reinterpret_cast<Resolve>(::dlsym(RTLD_NEXT, "realpath"));
    char* out = real(name, resolved);
    if (out && g_afterResolving && g_resolvedName == name)
        std::exchange(g_afterResolving, nullptr)();
    return out;
}

namespace {

// Child: the bus window connects to the database below the start folder (args: the start folder,
// and optionally what happens to the file just before SQLite opens it); prints whether its tabs
// show and its messages. A window that waits on a pipe never prints: the test's time-out says so.
const bool connectJob = test::registerChildJob("connect-bus-window", [](const QStringList& args) {
    StartDir = args.at(0);
    QDir::setCurrent(args.at(0));
    const QString path = databasePath();
    const QString real = args.at(0) + QStringLiteral("/Elsewhere/real.mdb");
    std::function<void()> meanwhile;
    const QString switched = args.value(1);
    if (switched == QLatin1String("a pipe"))
        meanwhile = [path] {
            QFile::rename(path, path + QStringLiteral(".moved"));
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
        };
    else if (switched == QLatin1String("the link's target removed"))
        meanwhile = [real] { QFile::remove(real); };
    else if (switched == QLatin1String("another file") || switched == QLatin1String("a link once the name is resolved"))
        meanwhile = [path, real] {
            QFile::remove(path);
            QFile::link(real, path);
        };
    else if (switched == QLatin1String("its folder a link once the name is resolved"))
        meanwhile = [start = args.at(0)] {
            QDir(start).rename(QStringLiteral("Data"), QStringLiteral("Data.moved"));
            QFile::link(start + QStringLiteral("/Elsewhere"), start + QStringLiteral("/Data"));
        };
    std::optional<test::LimitedFileSystem> fs;
    if (switched.endsWith(QLatin1String("once the name is resolved"))) {
        g_resolvedName = QFile::encodeName(path);
        g_afterResolving = meanwhile;
    } else if (meanwhile) {
        fs.emplace(test::LimitedFileSystem::Limit::None);
        // The connect's own open only.
        fs->beforeMainFileOpen = [meanwhile, done = false](const char*) mutable {
            if (!std::exchange(done, true))
                meanwhile();
        };
    }
    ScopedRecordingUi ui;
    const Connected c = connectBusWindow(ui.service);
    QTextStream(stdout) << (c.tabsShown ? "shown" : "hidden") << '\n' << c.messages.join('\n');
    return 0;
});

// The child's answer, or "hung" when it did not end within its time.
QString connectInChild(const QString& startDir, const QString& meanwhile = {})
{
    const auto child = test::startChildJob(QStringLiteral("connect-bus-window"), {startDir, meanwhile});
    const test::ChildOutcome out = test::waitForChildJob(*child, 20000);
    if (!out.finished)
        return QStringLiteral("hung");
    return out.exitCode == 0 ? out.output.trimmed() : QStringLiteral("exit %1: %2").arg(out.exitCode).arg(out.errors);
}

// What stands at a path, without following a link: a regular file's bytes, or its kind.
QByteArray standing(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "nothing";
    if (S_ISFIFO(st.st_mode))
        return "pipe";
    if (S_ISLNK(st.st_mode))
        return "link to " + QFile::encodeName(QFile::symLinkTarget(path));
    if (S_ISDIR(st.st_mode))
        return "folder";
    return bytesOf(path);
}

}  // namespace

// One file, one name; and beside it only files SQLite may use as its journal, log and index. A
// second hard link, or a pipe, link, device or folder under one of those names (beside the real
// file, where a link leads), is refused with a message that names it; nothing waits on a pipe,
// and every file stays as it was. A symbolic link to the file is its one name.
TEST_F(CheckingWindowDb, OneFileOneNameAndOnlyRegularFilesBesideIt)
{
    const QString path = database.databasePath();
    const QString start = database.startDir();
    const QString elsewhere = start + "/Elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString real = elsewhere + "/real.mdb";
    const QString saved = start + "/saved.mdb";
    ASSERT_TRUE(QFile::copy(path, saved));
    auto pipe = [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); };
    auto throughLink = [&] {
        ASSERT_TRUE(QFile::rename(path, real));
        ASSERT_TRUE(QFile::link(real, path));
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString answer;             // the child's lines
        QStringList untouched;      // paths that must stand as before
    };
    const QString refused = "hidden\n";
    const Case cases[] = {
        {"a second name",
         [&] { ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(start + "/second.mdb").constData()), 0); },
         refused + kDatabaseHardLinkedText.arg(path), {path, start + "/second.mdb"}},
        {"a symbolic link to the file", throughLink, "shown", {}},
        {"a pipe as the journal", [&] { pipe(path + "-journal"); }, refused + kDatabaseCompanionNotAFileText.arg(path + "-journal"),
         {path, path + "-journal"}},
        {"a pipe as the log", [&] { pipe(path + "-wal"); }, refused + kDatabaseCompanionNotAFileText.arg(path + "-wal"),
         {path, path + "-wal"}},
        {"the log a link to /dev/null", [&] { ASSERT_TRUE(QFile::link("/dev/null", path + "-wal")); },
         refused + kDatabaseCompanionNotAFileText.arg(path + "-wal"), {path, path + "-wal"}},
        {"the index a folder", [&] { ASSERT_TRUE(QDir().mkdir(path + "-shm")); },
         refused + kDatabaseCompanionNotAFileText.arg(path + "-shm"), {path, path + "-shm"}},
        {"the journal a link to a file", [&] { ASSERT_TRUE(QFile::link(saved, path + "-journal")); },
         refused + kDatabaseCompanionNotAFileText.arg(path + "-journal"), {path, path + "-journal", saved}},
        {"a pipe as the log beside the real file",
         [&] {
             throughLink();
             pipe(real + "-wal");
         },
         refused + kDatabaseCompanionNotAFileText.arg(real + "-wal"), {real, real + "-wal", path}},
        {"a link to a pipe instead of the file",
         [&] {
             QFile::remove(path);
             pipe(real);
             ASSERT_TRUE(QFile::link(real, path));
         },
         refused + kDatabaseNotAFileText + path, {real, path}},
        {"a link to nothing", [&] {
             QFile::remove(path);
             ASSERT_TRUE(QFile::link(real, path));
         },
         refused + kDatabaseNotFoundText.arg(path), {path}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& p : {path, path + "-journal", path + "-wal", real, real + "-wal", start + "/second.mdb"})
            if (!QFile::remove(p))
                QDir(p).removeRecursively();
        ASSERT_TRUE(QFile::copy(saved, path));
        c.arrange();
        QList<QByteArray> before;
        for (const QString& p : c.untouched)
            before << standing(p);

        const QString answer = connectInChild(start);
        EXPECT_EQ(answer, c.answer) << answer.toStdString();
        for (int i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ(standing(c.untouched[i]), before[i]) << c.untouched[i].toStdString();
    }
}

// The path changes between the connect's look at it and SQLite's open of it, or between the
// resolution of its name and that look (another program switches a link, the file or a folder):
// the connect neither waits on a pipe nor opens or creates another file; a file that vanished is
// "not found", another file is named as a switched one.
TEST_F(CheckingWindowDb, APathSwitchedBeforeItsOpenIsRefusedWithoutWaiting)
{
    const QString path = database.databasePath();
    const QString start = database.startDir();
    ASSERT_TRUE(QDir().mkpath(start + "/Elsewhere"));
    const QString real = start + "/Elsewhere/real.mdb";
    const QString saved = start + "/saved.mdb";
    ASSERT_TRUE(QFile::copy(path, saved));
    // In the folder a switched folder link leads to: another whole database of the program.
    const QString beside = start + "/Elsewhere/DB_ZVK.mdb";
    ASSERT_TRUE(QFile::copy(saved, beside));
    struct Case {
        const char* meanwhile;
        bool throughLink;  // Data/DB_ZVK.mdb links to Elsewhere/real.mdb
        QString message;
        QString madeInStart = {};  // a name the switch itself adds where the program started
    };
    const Case cases[] = {
        {"a pipe", false, kDatabaseReplacedText.arg(path)},
        {"the link's target removed", true, kDatabaseNotFoundText.arg(path)},
        {"another file", false, kDatabaseReplacedText.arg(path)},
        // Switched before the file is even looked at: a link there is not followed.
        {"a link once the name is resolved", false, kDatabaseReplacedText.arg(path)},
        {"its folder a link once the name is resolved", false, kDatabaseReplacedText.arg(path), "Data.moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        if (QFileInfo(start + "/Data").isSymLink()) {
            ASSERT_TRUE(QFile::remove(start + "/Data"));
            ASSERT_TRUE(QDir(start).rename("Data.moved", "Data"));
        }
        for (const QString& p : {path, path + ".moved", real})
            QFile::remove(p);
        ASSERT_TRUE(QFile::copy(saved, c.throughLink ? real : path));
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(real, path));
        }
        if (QString(c.meanwhile).contains("link once") || QString(c.meanwhile) == "another file") {
            ASSERT_TRUE(QFile::copy(saved, real));
        }
        QStringList startEntries = QDir(start).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        if (!c.madeInStart.isEmpty()) {
            startEntries << c.madeInStart;
            startEntries.sort();
        }

        const QString answer = connectInChild(start, c.meanwhile);
        EXPECT_EQ(answer, "hidden\n" + c.message) << answer.toStdString();
        EXPECT_EQ(QDir(start).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), startEntries)
            << "no file is created where the program started";
        for (const QString& p : {path + ".moved", real, beside}) {
            if (QFileInfo::exists(p)) {
                EXPECT_EQ(bytesOf(p), bytesOf(saved)) << p.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(real + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(beside + "-wal"));
    }
}

// An index left without its log (a copy of the program ended abruptly) tells nothing: in a folder
// that cannot be written the file opens read-only and shows its catalogue, as without it.
TEST_F(CheckingWindowDb, AnIndexWithoutItsLogInAFolderThatCannotBeWrittenOpensReadOnly)
{
    const QString path = database.databasePath();
    useOnce(path);
    {
        QFile index(path + "-shm");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QByteArray(32768, '\0'));
    }
    const QByteArray before = bytesOf(path);
    const QByteArray indexBefore = bytesOf(path + "-shm");
    Connected connected;
    {
        const test::ImmutablePath folder(QFileInfo(path).absolutePath());
        if (!folder.isSet()) {
            GTEST_SKIP() << "this file system cannot make a folder immutable here";
        }
        connected = connectBusWindow(rec.service);
    }
    EXPECT_TRUE(connected.tabsShown);
    EXPECT_GT(connected.tyres, 0);
    ASSERT_EQ(connected.messages.size(), 1) << connected.messages.join('|').toStdString();
    EXPECT_TRUE(connected.messages[0].startsWith(kDatabaseReadOnlyText.section("%1", 0, 0) + path + " ("))
        << connected.messages[0].toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(bytesOf(path + "-shm"), indexBefore);
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}
