#pragma once
// A checking window with its gearbox and take-off tabs, built as the windows build themselves
// (tabs first, then the connect command) over a fresh starter database.
#include "checking_window_fixture.h"

#include "platform/data_grid.h"
#include "platform/numeric_edit.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/takeoff_tab.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QSqlQuery>

namespace zvk::test {

class TabWindow {
public:
    explicit TabWindow(CheckingKind kind)
    {
        QLocale::setDefault(QLocale(QLocale::C));
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        installGearboxTab(*window);
        installTakeOffTab(*window);
        // The engine tab's point editor, which the manual windows' gearbox close button hides.
        if (!window->findChild<QWidget*>(QStringLiteral("GroupBox_edit_point"))) {
            auto* pointEditor = new QGroupBox(window->page(CheckingPage::Engine));
            pointEditor->setObjectName(QStringLiteral("GroupBox_edit_point"));
        }
        EXPECT_TRUE(runHandler([this] { window->DatabaseConnect(); }));
        ui->clear();
    }
    ~TabWindow() { QLocale::setDefault(QLocale(QLocale::C)); }

    template <class T>
    T* control(const QString& name) const
    {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    TspSkinNumericEdit* edit(const QString& name) const { return control<TspSkinNumericEdit>(name); }
    QComboBox* list(const QString& name) const { return window->componentCombo(name); }
    DataSet& query(const QString& name) const { return window->query(name); }
    void click(const QString& button) const { control<QAbstractButton>(button)->click(); }

    // The user picks the item with this text from the list.
    void choose(const QString& listName, const QString& item) const
    {
        QComboBox* combo = list(listName);
        const int index = combo->findText(item, Qt::MatchExactly);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The user types into the cell of a field of the grid's current (or pending new) row.
    void typeIntoGrid(const QString& gridName, const QString& field, const QString& text) const
    {
        auto* grid = control<DataGrid>(gridName);
        DataSetModel* model = grid->dataModel();
        const int column = model->columnOfField(field);
        ASSERT_GE(column, 0) << field.toStdString();
        const int row = model->pendingRow() >= 0 ? model->pendingRow() : grid->dataSet()->RecNo() - 1;
        ASSERT_TRUE(model->setData(model->index(row, column), text)) << field.toStdString();
    }

    // The first column of the first row of a statement, read through a connection of its own
    // (what the file holds); invalid when there is no row.
    QVariant stored(const QString& sql, const QVariantList& values = {}) const
    {
        DbConnection other;
        other.open(QStringLiteral("stored_%1").arg(++counter_), db.databasePath());
        QVariant result;
        {
            QSqlQuery q(other.database());
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            EXPECT_TRUE(q.exec()) << sql.toStdString();
            if (q.next())
                result = q.value(0);
        }
        other.close();
        return result;
    }
    int storedCount(const QString& table) const
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    void storeElsewhere(const QString& sql, const QVariantList& values = {}) const
    {
        DbConnection other;
        other.open(QStringLiteral("elsewhere_%1").arg(++counter_), db.databasePath());
        other.exec(sql, values);
        other.close();
    }

    TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<CheckingWindow> window;

private:
    mutable int counter_ = 0;
};

inline QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace zvk::test
