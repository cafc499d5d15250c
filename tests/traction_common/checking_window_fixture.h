#pragma once
// A checking window of each kind, with its input tabs, connected to a fresh starter database.
#include "platform/dataset.h"
#include "platform/db_connection.h"
#include "platform/ui_service.h"
#include "support/test_database.h"
#include "traction_common/checking_window.h"
#include "traction_common/input_tabs.h"

#include <QComboBox>
#include <QLocale>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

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
    }
    return "?";
}

inline const CheckingKind kAllKinds[] = {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh,
                                         CheckingKind::TruckMeh};

class ConnectedWindow {
public:
    explicit ConnectedWindow(CheckingKind kind)
    {
        QLocale::setDefault(QLocale(QLocale::C));
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        EXPECT_TRUE(runHandler([this] { window->DatabaseConnect(); }));
        ui->clear();
    }
    ~ConnectedWindow() { QLocale::setDefault(QLocale(QLocale::C)); }

    template <class T>
    T* control(const QString& name) const
    {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QComboBox* list(const QString& name) const { return window->componentCombo(name); }
    DataSet& query(const QString& name) const { return window->query(name); }

    // The user picks the item with this text from the list.
    void choose(const QString& listName, const QString& item) const
    {
        QComboBox* combo = list(listName);
        ASSERT_NE(combo, nullptr) << listName.toStdString();
        const int index = combo->findText(item, Qt::MatchExactly);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Rows of a table counted through a connection of its own (what the file holds).
    int storedRows(const QString& table, const QString& where = {}, const QVariantList& values = {}) const
    {
        DbConnection other;
        other.open(QStringLiteral("count_%1").arg(++counter_), db.databasePath());
        int n = -1;
        {
            QSqlQuery q(other.database());
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where));
            for (const QVariant& v : values)
                q.addBindValue(v);
            EXPECT_TRUE(q.exec()) << table.toStdString();
            if (q.next())
                n = q.value(0).toInt();
        }
        other.close();
        return n;
    }

    TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<CheckingWindow> window;

private:
    mutable int counter_ = 0;
};

}  // namespace zvk::test
