// A catalogue another program wrote: namesakes in a list, curve rows left under a key a new
// component takes, and what the entry panels take of names and numbers.
#include "checking_window_fixture.h"

#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/control_names.h"
#include "traction_common/engine_tab.h"
#include "traction_common/takeoff_tab.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace zvk;
using namespace zvk::test;

namespace {

// A bus window over a copy of the starter that another program changed with these statements
// before the window connects.
class ChangedCatalogueWindow : public CheckingTestWindow {
public:
    explicit ChangedCatalogueWindow(const QStringList& statements, CheckingKind kind = CheckingKind::BusGmp)
    {
        for (const QString& sql : statements)
            storeElsewhere(db.databasePath(), sql);
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        installEngineTab(*window);
        installTakeOffTab(*window);
        connectWindow();
    }

    // The user picks the item at this place of the list.
    void chooseAt(const QString& listName, int index) const
    {
        QComboBox* combo = list(listName);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    int storedRows(const QString& table) const
    {
        return int(readStored(db.databasePath(), QStringLiteral("SELECT 1 FROM ") + table).size());
    }

    QString radiusLabel() const { return control<QLabel>(QStringLiteral("Label_Rdin"))->text(); }
};

// Two tyres of one name, and two whose names differ only in case: each item loads its own record.
TEST(ListChoice, NamesakesAndNamesDifferingInCaseLoadTheirOwnRecord)
{
    ChangedCatalogueWindow w({QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES "
                                             "('ДУБЛЬ', 'А', 0.41, 10), ('ДУБЛЬ', 'Б', 0.52, 11), "
                                             "('Шина-Ё', 'В', 0.43, 12), ('шина-ё', 'Г', 0.54, 13)")});
    const struct {
        int index;
        const char* label;
    } choices[] = {{5, "Rdin= 0.52 m."}, {4, "Rdin= 0.41 m."}, {7, "Rdin= 0.54 m."}, {6, "Rdin= 0.43 m."}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.index);
        w.chooseAt(kTyreList, c.index);
        EXPECT_EQ(w.radiusLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(w.query(kTyreQuery).RecNo(), c.index + 1);
    }
    EXPECT_TRUE(w.ui->shown.isEmpty());
}

// The second of two engines of one name computes with its own curves.
TEST(ListChoice, SecondEngineOfOneNameReadsItsOwnCurves)
{
    ChangedCatalogueWindow w({QStringLiteral("INSERT INTO Tab_Dvig (ID, Obozn_Dvig) VALUES (10, 'Д-двойник'), (11, 'Д-двойник')"),
                              QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (1000, 500, 10), (1000, 700, 11), "
                                             "(1800, 650, 11)"),
                              QStringLiteral("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (1000, 52, 10), (1000, 73, 11), "
                                             "(1800, 122, 11)")});
    QComboBox* engines = w.list(kEngineList);
    const int second = engines->findText(QStringLiteral("Д-двойник")) + 1;
    ASSERT_EQ(engines->itemText(second), QStringLiteral("Д-двойник"));
    w.chooseAt(kEngineList, second);
    EXPECT_EQ(w.query(kEngineQuery).asInteger(QStringLiteral("ID")), 11);
    DataSet& torque = w.query(kEngineTorqueQuery);
    ASSERT_EQ(torque.RecordCount(), 2);
    EXPECT_EQ(torque.asFloat(QStringLiteral("M")), 700);
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_max_n"))->text(), QStringLiteral("этого двигателя = 1800 об/мин"));
}

// Another program rebuilt the engine table without AUTOINCREMENT and deleted the last engine,
// leaving its curve rows: a new engine holds only the point entered for it.
TEST(NewComponent, HoldsOnlyThePointsEnteredForIt)
{
    ChangedCatalogueWindow w({
        QStringLiteral("CREATE TABLE Tab_Dvig_copy (ID INTEGER PRIMARY KEY, Obozn_Dvig VARCHAR(255), J REAL)"),
        QStringLiteral("INSERT INTO Tab_Dvig_copy SELECT ID, Obozn_Dvig, J FROM Tab_Dvig"),
        QStringLiteral("DROP TABLE Tab_Dvig"),
        QStringLiteral("ALTER TABLE Tab_Dvig_copy RENAME TO Tab_Dvig"),
        QStringLiteral("DELETE FROM Tab_Dvig WHERE ID = (SELECT MAX(ID) FROM Tab_Dvig)"),
    });
    const int leftRows = int(readStored(w.db.databasePath(), QStringLiteral("SELECT 1 FROM Tab_Dvig_M WHERE IDD = 3")).size());
    ASSERT_GT(leftRows, 0);

    w.control<QLineEdit>(kEngineNameEdit)->setText(QStringLiteral("Д-новый"));
    w.click(kNameEntryButton);
    const char* const point[][2] = {{"spSkinNumericEdit_n_dvig", "1200"}, {"spSkinNumericEdit_p_dvig", "100"},
                                    {"spSkinNumericEdit_M_dvig", "800"}, {"spSkinNumericEdit_fuel_dvig", "210"}};
    for (const auto& [edit, text] : point)
        w.control<QLineEdit>(QString::fromUtf8(edit))->setText(QString::fromUtf8(text));
    w.click(kPointEntryButton);
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено."), QStringLiteral("Занесено.")}));

    const QVariant id = w.query(kEngineQuery).fieldValue(QStringLiteral("ID"));
    EXPECT_NE(id.toInt(), 3);
    for (const char* table : {"Tab_Dvig_P", "Tab_Dvig_M", "Tab_Dvig_Fuel"})
        EXPECT_EQ(readStored(w.db.databasePath(), QStringLiteral("SELECT 1 FROM %1 WHERE IDD = ?").arg(QLatin1String(table)), {id})
                      .size(),
                  1u)
            << table;
    EXPECT_EQ(w.query(kEngineTorqueQuery).RecordCount(), 1);
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_max_n"))->text(), QStringLiteral("этого двигателя = 1200 об/мин"));
    // The rows another program left stay where they were.
    EXPECT_EQ(int(readStored(w.db.databasePath(), QStringLiteral("SELECT 1 FROM Tab_Dvig_M WHERE IDD = 3")).size()), leftRows);
}

// Another program stored a key at the top of the range: no key above it is left that the
// program reads (a whole number up to 2147483647), so a new engine is refused, naming where the
// key stands, and nothing is stored; the rows another program left never become a new engine's.
TEST(NewComponent, IsRefusedWhereNoKeyIsLeftAboveTheStoredOnes)
{
    const struct {
        const char* name;
        const char* sql;
        const char* table;
        const char* where;  // the record holding the key
        const char* field;
        const char* stored;
    } cases[] = {
        // SQLite reads 1e19 as the largest 64-bit whole number.
        {"an owner key beyond 64 bits", "INSERT INTO Tab_Dvig_M (ID, n, M, IDD) VALUES (500, 1000, 500, 1e19)",
         "Tab_Dvig_M", "SELECT rowid FROM Tab_Dvig_M WHERE ID = 500", "IDD", "1E19"},
        {"an owner key at the top of a whole number",
         "INSERT INTO Tab_Dvig_Fuel (ID, n, Fuel, IDD) VALUES (500, 1000, 210, 2147483647)", "Tab_Dvig_Fuel",
         "SELECT rowid FROM Tab_Dvig_Fuel WHERE ID = 500", "IDD", "2147483647"},
        {"the table's own key", "INSERT INTO Tab_Dvig (ID, Obozn_Dvig) VALUES (2147483647, 'Д-последний')", "Tab_Dvig",
         "SELECT rowid FROM Tab_Dvig WHERE ID = 2147483647", "ID", "2147483647"},
        {"the key the table gave out last", "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Tab_Dvig'",
         "sqlite_sequence", "SELECT rowid FROM sqlite_sequence WHERE name = 'Tab_Dvig'", "seq", "9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedCatalogueWindow w({QString::fromUtf8(c.sql)});
        const QString record =
            readStored(w.db.databasePath(), QString::fromUtf8(c.where)).front().value(0).toString();
        const int engines = w.storedRows(QStringLiteral("Tab_Dvig"));
        const int points = w.storedRows(QStringLiteral("Tab_Dvig_M"));
        w.control<QLineEdit>(kEngineNameEdit)->setText(QStringLiteral("Д-новый"));
        w.click(kNameEntryButton);
        EXPECT_EQ(w.ui->texts(),
                  QStringList{QStringLiteral("Запись не занесена: в файле базы данных %1 таблица %2, запись %3, поле %4 "
                                             "хранит ключ %5, а ключ новой записи должен быть больше него и не больше "
                                             "2147483647. Исправьте значение в записи или восстановите файл из "
                                             "резервной копии.")
                                  .arg(QDir::toNativeSeparators(w.db.databasePath()), QString::fromUtf8(c.table), record,
                                       QString::fromUtf8(c.field), QString::fromUtf8(c.stored))});
        EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig")), engines);
        EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig_M")), points);
    }
}

// Names are taken without the blanks around them: a blank name is refused as an empty one, a name
// with a trailing blank is the stored name and refused as a duplicate.
TEST(EntryNames, AreTakenWithoutLeadingAndTrailingBlanks)
{
    ConnectedWindow w(CheckingKind::BusGmp);
    auto enter = [&w](const char* name) {
        w.control<QLineEdit>(QStringLiteral("Edit_Name_hiny"))->setText(QString::fromUtf8(name));
        w.control<QLineEdit>(QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Автобус Н-1"));
        w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.45"));
        w.ui->clear();
        w.click(QStringLiteral("Button_vvod_name_hiny"));
        return w.ui->texts();
    };
    const int before = w.storedRows(QStringLiteral("Tab_Shiny"));
    EXPECT_EQ(enter("   "), QStringList{QStringLiteral("Введите обозначение шины.")});
    EXPECT_EQ(enter("  Шина  "), QStringList{QStringLiteral("Занесено.")});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Shiny"), QStringLiteral("WHERE Obozn_hiny = 'Шина'")), 1);
    EXPECT_EQ(w.list(kTyreList)->currentText(), QStringLiteral("Шина"));
    EXPECT_EQ(enter("Шина "), QStringList{QStringLiteral("Такая модель уже есть !")});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Shiny")), before + 1);
}

// A negative tyre radius, axle ratio or take-off power is refused on entry, naming the field;
// nothing is stored.
TEST(EntryNumbers, NegativeRadiusAxleRatioAndTakeOffPowerAreRefused)
{
    ChangedCatalogueWindow w({}, CheckingKind::TruckMeh);
    const struct {
        const char* button;
        const char* table;
        std::vector<std::pair<const char*, const char*>> fields;  // the negative one last
        const char* message;
    } cases[] = {
        {"Button_vvod_name_hiny", "Tab_Shiny",
         {{"Edit_Name_hiny", "Шина-минус"}, {"Edit_model_bus", "Автобус"}, {"spSkinNumericEdit_Rdin", "-0.45"}},
         "В поле «радиус динамический(m)» отрицательное число: «-0.45»."},
        {"Button12", "Tab_Most",
         {{"Edit_name_most", "Мост-минус"}, {"Edit_opisanie_mosta", "Мост"}, {"spSkinNumericEdit_I_mosta", "-4.1"}},
         "В поле «передаточное отношение моста» отрицательное число: «-4.1»."},
        {"Button17", "Tab_otbor_kondicioner",
         {{"Edit_obozn_kompressora_condic", "Компрессор-минус"}, {"spSkinNumericEdit_kompressora_condic", "-3"}},
         "В поле «Компрессор кондиционера: мощность отбора (КВт)» отрицательное число: «-3»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const int before = w.storedRows(QString::fromUtf8(c.table));
        for (const auto& [edit, text] : c.fields)
            w.control<QLineEdit>(QString::fromUtf8(edit))->setText(QString::fromUtf8(text));
        w.ui->clear();
        w.click(QString::fromUtf8(c.button));
        EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w.storedRows(QString::fromUtf8(c.table)), before);
    }
}

}  // namespace
