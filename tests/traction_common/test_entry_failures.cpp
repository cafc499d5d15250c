// An entry or a result wipe while another program holds the database: the window and its file
// stay in step, nothing half-entered is stored later, and entry edits take no more text than
// their columns hold.
#include "checking_window_fixture.h"

#include "support/held_lock.h"
#include "traction_common/result_tables.h"

#include <QLineEdit>

using namespace zvk;
using namespace zvk::test;

namespace {

class EntryFailures : public ::testing::Test {
protected:
    EntryFailures() { w.window->connection().setBusyTimeout(kShortBusyTimeout); }

    // The axle entry of the window, filled with this designation.
    bool enterAxle(const QString& name)
    {
        w.control<QLineEdit>(QStringLiteral("Edit_name_most"))->setText(name);
        w.control<QLineEdit>(QStringLiteral("Edit_opisanie_mosta"))->setText(QStringLiteral("Опытный мост"));
        w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_I_mosta"))->setText(QStringLiteral("6.2"));
        w.ui->clear();
        w.click(QStringLiteral("Button12"));
        return w.ui->texts() == QStringList{QStringLiteral("Введено.")};
    }

    int storedAxles(const QString& name) const
    {
        return w.storedRows(QStringLiteral("Tab_Most"), QStringLiteral("WHERE Name_Most = ?"), {name});
    }

    ConnectedWindow w{CheckingKind::BusGmp};
};

TEST_F(EntryFailures, LockedWriteThenASecondEntryStoresOneRowAndTheDuplicateCheckHolds)
{
    const QString name = QStringLiteral("МВ-9");
    DataSet& axles = w.query(QStringLiteral("ADOQuery_Most"));
    const int before = w.storedRows(QStringLiteral("Tab_Most"));
    {
        HeldLock lock(w.db.databasePath(), HeldLock::Kind::Write);
        EXPECT_FALSE(enterAxle(name));
        EXPECT_EQ(w.ui->texts(), QStringList{kDatabaseLockedText.arg(w.db.databasePath())});
        EXPECT_EQ(axles.state(), DataSet::State::Browse);
    }
    EXPECT_TRUE(enterAxle(name)) << w.ui->lastText().toStdString();
    EXPECT_FALSE(enterAxle(name));
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Такая модель уже есть !")});
    EXPECT_EQ(storedAxles(name), 1);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Most")), before + 1);
    EXPECT_EQ(axles.RecordCount(), before + 1);
}

// A later version of the program added a column to the tyre catalogue that must be filled: an entry
// says so in the program's words and stores nothing, whether the column came after the window's
// connect or was there at it.
TEST_F(EntryFailures, AnEntryIntoATableWithAColumnThisProgramDoesNotFillSaysSo)
{
    const int before = w.storedRows(QStringLiteral("Tab_Shiny"));
    {
        DbConnection later;
        later.open(QStringLiteral("later version"), w.db.databasePath());
        QString create = later.firstValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Tab_Shiny'")).toString();
        create.insert(create.lastIndexOf(QLatin1Char(')')), QStringLiteral(", Vendor TEXT NOT NULL"));
        later.exec(QStringLiteral("ALTER TABLE Tab_Shiny RENAME TO Tab_Shiny_earlier"));
        later.exec(create);
        later.exec(QStringLiteral("INSERT INTO Tab_Shiny SELECT *, 'Завод' FROM Tab_Shiny_earlier"));
        later.exec(QStringLiteral("DROP TABLE Tab_Shiny_earlier"));
    }
    for (const bool atConnect : {false, true}) {
        SCOPED_TRACE(atConnect ? "there at the connect" : "added after the connect");
        std::unique_ptr<CheckingWindow> earlier;
        if (atConnect) {
            earlier = std::make_unique<CheckingWindow>(checkingWindowConfig(CheckingKind::BusGmp));
            installInputTabs(*earlier);
            ASSERT_TRUE(runHandler([&] { earlier->DatabaseConnect(); })) << w.ui->lastText().toStdString();
            std::swap(earlier, w.window);
        }
        w.control<QLineEdit>(QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Автобус Н-1"));
        w.control<QLineEdit>(QStringLiteral("Edit_Name_hiny"))->setText(QStringLiteral("315/60 R22.5"));
        w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.5"));
        w.ui->clear();
        w.click(QStringLiteral("Button_vvod_name_hiny"));
        EXPECT_EQ(w.ui->texts(), QStringList{kUnfilledColumnText.arg(QStringLiteral("Tab_Shiny"), QStringLiteral("Vendor"))});
        EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Shiny")), before);
    }
}

// Another program made the axle descriptions unique: an entry that repeats one is refused in the
// program's words, naming the table, the field, the value and the record that holds it, and
// stores nothing.
TEST_F(EntryFailures, AnEntryAUniqueIndexOfTheFileRefusesNamesTableFieldAndRecord)
{
    storeElsewhere(w.db.databasePath(), QStringLiteral("CREATE UNIQUE INDEX Most_Text ON Tab_Most (Opisanie_most)"));
    ASSERT_TRUE(enterAxle(QStringLiteral("МВ-11"))) << w.ui->lastText().toStdString();
    const QString holder =
        readStored(w.db.databasePath(), QStringLiteral("SELECT ID FROM Tab_Most WHERE Name_Most = 'МВ-11'")).at(0).at(0).toString();
    const int before = w.storedRows(QStringLiteral("Tab_Most"));

    EXPECT_FALSE(enterAxle(QStringLiteral("МВ-12")));
    EXPECT_EQ(w.ui->texts(), QStringList{kRepeatedValueText.arg(QStringLiteral("Tab_Most"), QStringLiteral("Opisanie_most"),
                                                                 QStringLiteral("«Опытный мост»"), holder)});
    EXPECT_EQ(storedAxles(QStringLiteral("МВ-12")), 0);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Most")), before);
}

TEST_F(EntryFailures, FailedCommitLeavesTheComponentQueryOnAStoredRecord)
{
    const QString name = QStringLiteral("МВ-10");
    DataSet& axles = w.query(QStringLiteral("ADOQuery_Most"));
    const int before = w.storedRows(QStringLiteral("Tab_Most"));
    axles.setRecNo(2);
    const QString current = axles.asString(QStringLiteral("Name_Most"));
    {
        RefusedCommits refused(w.window->connection());
        EXPECT_FALSE(enterAxle(name));
    }
    EXPECT_EQ(w.ui->shown.size(), 1);
    EXPECT_TRUE(w.ui->lastText().contains(QStringLiteral("Unable to commit"))) << w.ui->lastText().toStdString();
    EXPECT_EQ(storedAxles(name), 0);
    EXPECT_EQ(axles.RecordCount(), before);
    EXPECT_EQ(axles.RecNo(), 2);
    EXPECT_EQ(axles.asString(QStringLiteral("Name_Most")), current);

    // The same entry goes through once commits are taken again.
    EXPECT_TRUE(enterAxle(name)) << w.ui->lastText().toStdString();
    EXPECT_EQ(storedAxles(name), 1);
}

TEST_F(EntryFailures, FailedWipeKeepsTheResultRowsTheFileKeeps)
{
    DataSet& rows = w.query(QStringLiteral("Query_Temp_F_ot_V1"));
    for (double v : {5.0, 6.0}) {
        EXPECT_TRUE(runHandler([&] {
            WriteBatch batch(w.window->connection());
            rows.Insert();
            rows.setField(QStringLiteral("V"), v);
            rows.Post();
        }));
    }
    {
        RefusedCommits refused(w.window->connection());
        EXPECT_FALSE(runHandler([&] { WorkTableWipe(rows); }));
    }
    EXPECT_TRUE(w.ui->lastText().contains(QStringLiteral("Unable to commit"))) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 2);
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.RecNo(), 1);
    EXPECT_EQ(rows.asFloat(QStringLiteral("V")), 5.0);
}

// Entry edits take at most their column's width; a pasted page is cut there.
TEST_F(EntryFailures, EntryEditsTakeTheirColumnsWidth)
{
    const struct {
        const char* edit;
        int width;
    } cases[] = {
        {"Edit_name_most", 100},
        {"Edit_opisanie_mosta", 255},
        {"Edit_model_bus", 255},
        {"Edit_Name_hiny", 255},
        {"Edit_BUS", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* edit = w.control<QLineEdit>(QString::fromLatin1(c.edit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), c.width);
        edit->setText(QString(10000, QLatin1Char('x')));
        EXPECT_EQ(edit->text().size(), c.width);
    }
}

}  // namespace
