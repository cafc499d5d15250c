// The data-aware grid and navigator as the component tabs use them: one current record shared
// by the grid and the code, edits written at once, a new row that waits for its post, hidden
// key columns, and errors that end only the one action.
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QLocale>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "platform/data/db_navigator.h"
#include "platform/ui/ui_service.h"
#include "support/test_database.h"

using namespace zvk;

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isValid());
        window.open(QStringLiteral("grid-window"), db.databasePath());
        other.open(QStringLiteral("grid-other"), db.databasePath());
        gearboxes.setSql(QStringLiteral("SELECT * FROM Tab_Transmiss"));
        gearboxes.Open();
        grid.setDataSet(&gearboxes);
        grid.setFieldVisible(QStringLiteral("ID"), false);
        grid.resize(600, 300);
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::C)); }

    // The table as another window reads it: what was written to the file.
    QStringList storedDesignations()
    {
        DataSet ds(QStringLiteral("reader"), &other);
        ds.setSql(QStringLiteral("SELECT Obozn_Transmiss FROM Tab_Transmiss"));
        ds.Open();
        QStringList out;
        for (int i = 0; i < ds.rowCount(); ++i)
            out << ds.text(i, 0);
        return out;
    }
    double storedRatio(const QString& designation, const QString& column)
    {
        DataSet ds(QStringLiteral("reader"), &other);
        ds.setSql(QStringLiteral("SELECT * FROM Tab_Transmiss"));
        ds.Open();
        EXPECT_TRUE(ds.Locate(QStringLiteral("Obozn_Transmiss"), designation));
        return ds.asFloat(column);
    }
    QModelIndex cell(int row, const QString& field)
    {
        const int column = grid.dataModel()->columnOfField(field);
        EXPECT_GE(column, 0) << field.toStdString();
        return grid.model()->index(row, column);
    }

    test::TestDatabase db;
    DbConnection window;
    DbConnection other;
    DataSet gearboxes{QStringLiteral("ADOQuery_Transmiss"), &window};
    DataGrid grid;
};

TEST_F(GridTest, GridAndCodeShareOneCurrentRecord)
{
    const int rows = gearboxes.RecordCount();
    ASSERT_GE(rows, 4);
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // The code moves the data set: the grid follows.
    gearboxes.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    ASSERT_TRUE(gearboxes.Locate(QStringLiteral("Obozn_Transmiss"), QStringLiteral("мкп-10")));
    EXPECT_EQ(grid.currentIndex().row(), gearboxes.RecNo() - 1);

    // The user moves in the grid: the code reads that row.
    grid.setCurrentIndex(cell(1, QStringLiteral("1")));
    EXPECT_EQ(gearboxes.RecNo(), 2);
    EXPECT_EQ(gearboxes.asString(QStringLiteral("Obozn_Transmiss")), grid.model()->index(1, 0).data().toString());
}

TEST_F(GridTest, CellEditIsStoredAtOnceAndMovesTheCurrentRecord)
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    gearboxes.setRecNo(1);
    const QString designation = grid.model()->index(2, 0).data().toString();

    ASSERT_TRUE(grid.model()->setData(cell(2, QStringLiteral("4")), QStringLiteral("1,25")));

    EXPECT_EQ(gearboxes.RecNo(), 3);
    EXPECT_EQ(gearboxes.state(), DataSet::State::Browse);
    EXPECT_DOUBLE_EQ(storedRatio(designation, QStringLiteral("4")), 1.25);
    EXPECT_EQ(cell(2, QStringLiteral("4")).data().toString(), QStringLiteral("1,25"));
    // Text columns too, and the list of stored rows is otherwise unchanged.
    const int before = int(storedDesignations().size());
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(2, 0), QStringLiteral("КПП-Н")));
    EXPECT_EQ(storedDesignations().size(), before);
    EXPECT_TRUE(storedDesignations().contains(QStringLiteral("КПП-Н")));
}

TEST_F(GridTest, RefusedEditShowsTheErrorAndKeepsTheStoredValue)
{
    ScopedRecordingUi rec;
    const QModelIndex ratio = cell(0, QStringLiteral("1"));
    const QString before = ratio.data().toString();
    const QString designation = grid.model()->index(0, 0).data().toString();

    EXPECT_FALSE(grid.model()->setData(ratio, QStringLiteral("три")));

    ASSERT_EQ(rec->shown.size(), 1);
    EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
    EXPECT_EQ(gearboxes.state(), DataSet::State::Browse);
    EXPECT_EQ(ratio.data().toString(), before);
    EXPECT_DOUBLE_EQ(storedRatio(designation, QStringLiteral("1")), before.toDouble());
}

TEST_F(GridTest, NewRowWaitsForItsPostAndMovingAwayPostsIt)
{
    const int rows = gearboxes.RecordCount();
    const QStringList stored = storedDesignations();

    // The code starts a record ("Новая запись"): the grid shows it as its last row.
    gearboxes.Insert();
    ASSERT_EQ(grid.model()->rowCount(), rows + 1);
    EXPECT_EQ(grid.dataModel()->pendingRow(), rows);
    EXPECT_EQ(grid.currentIndex().row(), rows);
    EXPECT_EQ(grid.model()->headerData(rows, Qt::Vertical).toString(), QStringLiteral("*"));

    // Typed cells go to the data set only: an entry button can still check and refuse them.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(rows, 0), QStringLiteral("КП-7")));
    ASSERT_TRUE(grid.model()->setData(cell(rows, QStringLiteral("1")), 5.5));
    EXPECT_EQ(gearboxes.asString(QStringLiteral("Obozn_Transmiss")), QStringLiteral("КП-7"));
    EXPECT_EQ(gearboxes.asString(QStringLiteral("1")), QStringLiteral("5.5"));
    EXPECT_EQ(cell(rows, QStringLiteral("1")).data().toString(), QStringLiteral("5.5"));
    EXPECT_EQ(storedDesignations(), stored);

    // Moving to another row posts it, so a row typed in is not lost by clicking elsewhere.
    grid.setCurrentIndex(cell(0, QStringLiteral("1")));
    EXPECT_EQ(gearboxes.state(), DataSet::State::Browse);
    EXPECT_EQ(gearboxes.RecNo(), 1);
    EXPECT_EQ(grid.model()->rowCount(), rows + 1);
    EXPECT_EQ(grid.dataModel()->pendingRow(), -1);
    EXPECT_EQ(storedDesignations(), stored + QStringList{QStringLiteral("КП-7")});
    EXPECT_EQ(grid.model()->index(rows, 0).data().toString(), QStringLiteral("КП-7"));
    EXPECT_EQ(grid.model()->headerData(rows, Qt::Vertical).toString(), QString());
}

TEST_F(GridTest, CodePostAndCancelOfTheNewRow)
{
    const int rows = gearboxes.RecordCount();
    gearboxes.Insert();
    gearboxes.setField(QStringLiteral("Obozn_Transmiss"), QStringLiteral("Брошенная"));
    gearboxes.Cancel();
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_FALSE(storedDesignations().contains(QStringLiteral("Брошенная")));

    gearboxes.Insert();
    gearboxes.setField(QStringLiteral("Obozn_Transmiss"), QStringLiteral("Занесённая"));
    gearboxes.Post();
    EXPECT_EQ(grid.model()->rowCount(), rows + 1);
    EXPECT_EQ(grid.model()->index(rows, 0).data().toString(), QStringLiteral("Занесённая"));
    EXPECT_EQ(grid.currentIndex().row(), rows);
    EXPECT_TRUE(storedDesignations().contains(QStringLiteral("Занесённая")));
}

TEST_F(GridTest, HiddenKeyColumnTitlesAndWidthsSurviveARefresh)
{
    // ID is hidden: column 0 is the designation, as the connect command numbers it.
    EXPECT_EQ(grid.dataModel()->fieldName(0), QStringLiteral("Obozn_Transmiss"));
    EXPECT_EQ(grid.dataModel()->columnOfField(QStringLiteral("ID")), -1);
    grid.setColumnWidth(0, 120);
    grid.setColumnTitle(0, QStringLiteral("Обозначение"));
    grid.setColumnHidden(1, true);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Обозначение"));
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("2"));

    // A record added elsewhere shows after a refresh; the grid keeps its columns.
    DataSet elsewhere(QStringLiteral("other window"), &other);
    elsewhere.setSql(QStringLiteral("SELECT * FROM Tab_Transmiss"));
    elsewhere.Open();
    elsewhere.Insert();
    elsewhere.setField(QStringLiteral("Obozn_Transmiss"), QStringLiteral("Чужая"));
    elsewhere.Post();
    const int rows = gearboxes.RecordCount();
    gearboxes.Refresh();
    EXPECT_EQ(grid.model()->rowCount(), rows + 1);
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Обозначение"));

    // Another statement brings other fields: the columns are built anew.
    gearboxes.Close();
    gearboxes.setSql(QStringLiteral("SELECT ID, R1 FROM Tab_Transmiss"));
    gearboxes.Open();
    EXPECT_EQ(grid.model()->columnCount(), 1);
    EXPECT_EQ(grid.dataModel()->fieldName(0), QStringLiteral("R1"));
    EXPECT_FALSE(grid.isColumnHidden(0));
}

TEST_F(GridTest, ColumnsTakeTheWidthOfTheirTextsUpToTheWidest)
{
    // Two names that differ only at their ends, a narrow width set by the window, a long title.
    for (const QString& name : {QStringLiteral("Автобус А-12 городской"), QStringLiteral("Автобус А-18 городской")}) {
        gearboxes.Insert();
        gearboxes.setField(QStringLiteral("Obozn_Transmiss"), name);
        gearboxes.Post();
    }
    grid.setColumnTitle(1, QStringLiteral("Передаточное число первой передачи"));
    grid.setColumnWidth(0, 40);
    grid.setColumnWidth(1, 40);
    grid.show();
    QCoreApplication::processEvents();
    for (int column : {0, 1}) {
        EXPECT_GE(grid.columnWidth(column), static_cast<QAbstractItemView&>(grid).sizeHintForColumn(column)) << column;
        EXPECT_GE(grid.columnWidth(column), grid.horizontalHeader()->sectionSizeHint(column)) << column;
    }

    // A text longer than the widest column keeps that width and shows in full as a tooltip.
    const QString longName = QStringLiteral("Коробка передач ").repeated(12);
    gearboxes.Insert();
    gearboxes.setField(QStringLiteral("Obozn_Transmiss"), longName);
    gearboxes.Post();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(0), DataGrid::kWidestColumn);
    const QModelIndex longCell = cell(gearboxes.RecordCount() - 1, QStringLiteral("Obozn_Transmiss"));
    grid.scrollTo(longCell);
    const QPoint at = grid.visualRect(longCell).center();
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();
}

TEST_F(GridTest, ClosedDataSetShowsNothingAndReopenFillsTheGrid)
{
    gearboxes.Close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
    gearboxes.Open();
    EXPECT_EQ(grid.model()->rowCount(), gearboxes.RecordCount());
    EXPECT_EQ(grid.dataModel()->fieldName(0), QStringLiteral("Obozn_Transmiss"));
}

TEST_F(GridTest, NavigatorInsertsPostsDeletesAndMoves)
{
    DbNavigator nav;
    nav.setDataSet(&gearboxes);
    const int rows = gearboxes.RecordCount();

    nav.click(DbNavigator::Last);
    EXPECT_EQ(gearboxes.RecNo(), rows);
    EXPECT_EQ(grid.currentIndex().row(), rows - 1);
    nav.click(DbNavigator::Prior);
    EXPECT_EQ(gearboxes.RecNo(), rows - 1);

    nav.click(DbNavigator::Insert);
    EXPECT_EQ(grid.dataModel()->pendingRow(), rows);
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(rows, 0), QStringLiteral("Новая КП")));
    nav.click(DbNavigator::Post);
    EXPECT_TRUE(storedDesignations().contains(QStringLiteral("Новая КП")));
    EXPECT_EQ(gearboxes.RecNo(), rows + 1);

    // Delete removes the current row from the table at once; the row before it becomes current.
    nav.click(DbNavigator::Delete);
    EXPECT_FALSE(storedDesignations().contains(QStringLiteral("Новая КП")));
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_EQ(gearboxes.RecNo(), rows);
    EXPECT_EQ(grid.currentIndex().row(), rows - 1);

    // Cancel drops a new row without writing it.
    nav.click(DbNavigator::Insert);
    nav.click(DbNavigator::Cancel);
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_EQ(int(storedDesignations().size()), rows);

    nav.click(DbNavigator::First);
    EXPECT_EQ(gearboxes.RecNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(GridTest, NavigatorButtonsFollowTheDataSetState)
{
    DbNavigator nav;
    using B = DbNavigator::Button;
    auto enabled = [&] {
        QString s;
        for (int b = 0; b < DbNavigator::ButtonCount; ++b)
            s += nav.button(B(b))->isEnabled() ? '1' : '0';
        return s;
    };
    //                    First Prior Next Last Insert Delete Edit Post Cancel Refresh
    EXPECT_EQ(enabled(), "0000000000") << "no data set";
    nav.setDataSet(&gearboxes);
    gearboxes.First();
    EXPECT_EQ(enabled(), "0011111001") << "at the first row";
    gearboxes.Last();
    EXPECT_EQ(enabled(), "1100111001") << "at the last row";
    gearboxes.Edit();
    EXPECT_EQ(enabled(), "1100110111") << "editing";
    gearboxes.Cancel();
    gearboxes.Insert();
    EXPECT_EQ(enabled(), "1100110111") << "inserting";
    gearboxes.Cancel();

    DataSet maxN(QStringLiteral("Query_MAX_n"), &window);
    maxN.setSql(QStringLiteral("SELECT MAX(n) FROM Tab_Dvig_P"));
    maxN.Open();
    nav.setDataSet(&maxN);
    EXPECT_EQ(enabled().mid(4, 4), "0000") << "read-only set: no insert, delete, edit or post";
    maxN.Close();
    EXPECT_EQ(enabled(), "0000000000") << "closed";
}

TEST_F(GridTest, NavigatorErrorEndsOnlyTheClick)
{
    ScopedRecordingUi rec;
    DataSet empty(QStringLiteral("empty"), &window);
    empty.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
    empty.Open();
    ASSERT_EQ(empty.RecordCount(), 0);
    DbNavigator nav;
    nav.setDataSet(&empty);
    nav.click(DbNavigator::Edit);  // on an empty set this starts a new row
    nav.click(DbNavigator::Post);  // nothing assigned: an empty row is written
    EXPECT_EQ(empty.RecordCount(), 1);

    // A table dropped behind the set's back: the post fails, the error box shows, the program goes on.
    other.exec(QStringLiteral("DROP TABLE Tab_Temp_F_ot_V1"));
    nav.click(DbNavigator::Insert);
    empty.setField(QStringLiteral("V"), 1.0);
    nav.click(DbNavigator::Post);
    ASSERT_EQ(rec->shown.size(), 1);
    EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
}

}  // namespace
