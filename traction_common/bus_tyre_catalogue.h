#pragma once
// The bus and tyre catalogue that the design and suspension windows choose from: the window's
// connection, the two component data sets with their list queries, the connect command and the
// refill of the two lists. A window holds one as the host of its bus and tyre choices.
#include "traction_common/component_tab.h"
#include "traction_common/control_names.h"

#include <QHash>
#include <QString>

class QComboBox;
class QWidget;

namespace zvk {

class DbConnection;
struct DatabaseNeeds;


class BusTyreCatalogue : public ComponentTabHost {
public:
    // The connection and data sets live as long as `window`, which also holds the two lists
    // (found by object name) and is closed when the connect fails.
    BusTyreCatalogue(QWidget* window, const QString& windowName);

    DbConnection& connection() const { return *connection_; }
    // What the connect checks the file for before it writes anything.
    static DatabaseNeeds databaseNeeds();

    // ComponentTabHost
    QWidget* hostWindow() const override { return window_; }
    // "ADOQuery_BUS", "ADOQuery_Shiny", "ADOQuery_combobox_BUS", "ADOQuery_combobox_shiny";
    // HandlerError for any other name.
    DataSet& dataSet(const QString& name) const override;
    // "ComboBox_BUS" or "ComboBox_Shiny"; nullptr for any other name.
    QComboBox* componentList(const QString& comboName) const override;
    // Fills the list again from its list query; HandlerError for a list the window does not have.
    void refillList(const QString& comboName) override;
    // The windows keep their size.
    void setOuterHeight(int) override {}

    // "Соединить": opens the connection and both component data sets, then shows `pages` and
    // fills both lists; when something did not open, says so and closes the window. A second use
    // while connected ends in the data-access error and changes nothing.
    void connect(QWidget* pages);

private:
    QWidget* window_;
    DbConnection* connection_;
    QString connectionName_;
    QHash<QString, DataSet*> dataSets_;
};

}  // namespace zvk
