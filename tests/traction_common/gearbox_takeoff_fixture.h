#pragma once
// A checking window with its gearbox and take-off tabs, built as the windows build themselves
// (tabs first, then the connect command) over a fresh starter database.
#include "checking_window_fixture.h"

#include "platform/data/data_grid.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/takeoff_tab.h"

#include <QGroupBox>

namespace zvk::test {

class TabWindow : public CheckingTestWindow {
public:
    explicit TabWindow(CheckingKind kind)
    {
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        installGearboxTab(*window);
        installTakeOffTab(*window);
        // The engine tab's point editor, which the manual windows' gearbox close button hides.
        if (!window->findChild<QWidget*>(QStringLiteral("GroupBox_edit_point"))) {
            auto* pointEditor = new QGroupBox(window->page(CheckingPage::Engine));
            pointEditor->setObjectName(QStringLiteral("GroupBox_edit_point"));
        }
        connectWindow();
    }

    TspSkinNumericEdit* edit(const QString& name) const { return control<TspSkinNumericEdit>(name); }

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
        const auto rows = readStored(db.databasePath(), sql, values);
        return rows.empty() ? QVariant() : rows.front().value(0);
    }
    int storedCount(const QString& table) const
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    void storeElsewhere(const QString& sql, const QVariantList& values = {}) const
    {
        test::storeElsewhere(db.databasePath(), sql, values);
    }
};

inline QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace zvk::test
