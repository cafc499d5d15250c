#pragma once
// A checking window of each kind, with its input tabs, connected to a fresh starter database.
#include "support/checking_test_window.h"
#include "traction_common/input_tabs.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
#include "support/qstring_printer.h"

namespace zvk::test {

inline const char* kindName(CheckingKind kind)
{
    switch (kind) {
    case CheckingKind::BusGmp:
        return "BusGmp";
    case CheckingKind::TruckGmp:
        return "TruckGmp";
    case CheckingKind::BusMeh:
        return "BusMeh";
    case CheckingKind::TruckMeh:
        return "TruckMeh";
    case CheckingKind::Troll:
        return "Troll";
    }
    return "?";
}

inline const CheckingKind kAllKinds[] = {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh,
                                         CheckingKind::TruckMeh};

class ConnectedWindow : public CheckingTestWindow {
public:
    explicit ConnectedWindow(CheckingKind kind)
    {
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        connectWindow();
    }

    // Rows of a table counted through a connection of its own (what the file holds).
    int storedRows(const QString& table, const QString& where = {}, const QVariantList& values = {}) const
    {
        const auto rows = readStored(db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where), values);
        return rows.empty() ? -1 : rows.front().value(0).toInt();
    }
};

}  // namespace zvk::test
