/*
 * Holds the bus and tyre catalogue of a design or suspension window. The constructor makes every
 * data set on the window's own connection, keyed by name. connect opens the connection against
 * databaseNeeds, then the two component data sets, and only when all three are open does it show
 * the pages and refill both combo boxes. kLists ties each combo name to its list data set and
 * statement, which findList, componentList and refillList share.
 */
#include "traction_common/bus_tyre_catalogue.h"
#include "traction_common/catalogue_columns.h"

#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"

#include <QComboBox>
#include <QWidget>

namespace zvk {

namespace {

// combo is a reference, so it must name a string that lives as long as kLists, such as a
// control-name constant.
struct CatalogueList {
    const QString& combo;
    QString listQuery;
    QString listSql;
};

const CatalogueList kLists[] = {
    {kBusList, kBusListQuery, QStringLiteral("SELECT Model_BUS FROM Tab_BUS ")},
    {kTyreList, kTyreListQuery, QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny ")},
};

// The component data sets and their statements.
const std::pair<QString, QString> kComponentQueries[] = {
    {kBusQuery, QStringLiteral("SELECT * FROM Tab_BUS")},
    {kTyreQuery, QStringLiteral("SELECT * FROM Tab_Shiny")},
};

// A linear search over the two entries; any other name gives nullptr.
const CatalogueList* findList(const QString& comboName)
{
    for (const CatalogueList& list : kLists)
        if (list.combo == comboName)
            return &list;
    return nullptr;
}

}  // namespace

BusTyreCatalogue::BusTyreCatalogue(QWidget* window, const QString& windowName)
    : window_(window), connection_(new DbConnection(window)), connectionName_(nextConnectionName(windowName))
{
    for (const auto& [name, sql] : kComponentQueries) {
        // Component data sets get their statement once here. List data sets get theirs each time
        // FillComponentCombo refills them.
        auto* ds = new DataSet(name, connection_, window);
        ds->setSql(sql);
        dataSets_.insert(name, ds);
    }
    for (const CatalogueList& list : kLists)
        dataSets_.insert(list.listQuery, new DataSet(list.listQuery, connection_, window));
}

DatabaseNeeds BusTyreCatalogue::databaseNeeds()
{
    // The columns its choices read by name are checked with their tables; it writes none of them.
    DatabaseNeeds needs;
    for (const auto& [name, sql] : kComponentQueries) {
        // Each component statement is checked as given, and its table for the columns
        // catalogueColumns lists.
        needs.statements << sql;
        const QString table = writableTableOf(sql);
        needs.tables.append({table, catalogueColumns(table), false, false});
    }
    for (const CatalogueList& list : kLists)
        needs.statements << list.listSql;
    return needs;
}

DataSet& BusTyreCatalogue::dataSet(const QString& name) const
{
    DataSet* ds = dataSets_.value(name, nullptr);
    if (!ds)
        throw HandlerError(QStringLiteral("%1: no data set '%2'").arg(window_->objectName(), name));
    return *ds;
}

QComboBox* BusTyreCatalogue::componentList(const QString& comboName) const
{
    return findList(comboName) ? window_->findChild<QComboBox*>(comboName) : nullptr;
}

void BusTyreCatalogue::refillList(const QString& comboName)
{
    const CatalogueList* entry = findList(comboName);
    QComboBox* combo = componentList(comboName);
    if (!entry || !combo)
        throw HandlerError(QStringLiteral("%1: no component list '%2'").arg(window_->objectName(), comboName));
    FillComponentCombo(combo, dataSet(entry->listQuery), entry->listSql);
}

void BusTyreCatalogue::connect(QWidget* pages)
{
    // An open connection refuses a second open with the data-access error: nothing else changes.
    connection_->open(connectionName_, pathUnderStartDir(kDatabaseRelPath), databaseNeeds());
    // A read-only file still connects; the user is only told.
    if (!connection_->isWritable())
        ShowMessage(connection_->readOnlyText());
    DataSet& buses = dataSet(kBusQuery);
    DataSet& tyres = dataSet(kTyreQuery);
    buses.Open();
    tyres.Open();
    // Any one of the three not open leaves the pages hidden and the lists empty, and closes the
    // window.
    if (!connection_->isOpen() || !buses.Active() || !tyres.Active()) {
        ShowMessage(kNotConnectedText);
        window_->close();
        return;
    }
    pages->setVisible(true);
    // The lists are filled only once the connection and the component data sets are open.
    for (const CatalogueList& list : kLists)
        refillList(list.combo);
}

}  // namespace zvk
