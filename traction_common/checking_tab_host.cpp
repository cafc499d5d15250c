/*
 * Gives each checking window one tab host, held by a QObject child so that Qt deletes it with the
 * window.
 */
#include "traction_common/checking_tab_host.h"

namespace zvk {

namespace {

class TabHostHolder : public QObject {
public:
    explicit TabHostHolder(CheckingWindow& window) : QObject(&window), host(window)
    {
        setObjectName(QStringLiteral("componentTabHost"));
    }
    CheckingTabHost host;
};

}  // namespace

CheckingTabHost& componentTabHost(CheckingWindow& window)
{
    // Repeated calls find the same holder among the direct children.
    for (QObject* child : window.children()) {
        if (auto* holder = dynamic_cast<TabHostHolder*>(child))
            return holder->host;
    }
    return (new TabHostHolder(window))->host;
}

}  // namespace zvk
