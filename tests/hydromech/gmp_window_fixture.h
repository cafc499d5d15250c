#pragma once
// A bus or truck window with an automatic transmission, built as the program builds it and
// connected to a fresh starter database, with what its tests do as a user would.
#include "hydromech/bus_gmp_window.h"
#include "hydromech/converter_tab.h"
#include "hydromech/truck_gmp_window.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/db_connection.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "support/test_database.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zvk::test {

inline const char* gmpName(CheckingKind kind) { return kind == CheckingKind::TruckGmp ? "Truck" : "Bus"; }

// Rows of a table as a file reader sees them, through a connection of its own.
inline std::vector<QVariantList> readStored(const QString& databasePath, const QString& sql, const QVariantList& values = {})
{
    static int counter = 0;
    std::vector<QVariantList> rows;
    DbConnection other;
    other.open(QStringLiteral("reader_%1").arg(++counter), databasePath);
    {
        QSqlQuery q(other.database());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            rows.push_back(row);
        }
    }
    other.close();
    return rows;
}

struct LoadPoint {
    double n, M, K, i;
};

class GmpTestWindow {
public:
    // seed runs on the database before the window connects (catalogue rows of a test).
    explicit GmpTestWindow(CheckingKind kind, const std::function<void(DbConnection&)>& seed = {}) : kind(kind)
    {
        QLocale::setDefault(QLocale(QLocale::C));
        if (seed) {
            DbConnection c;
            c.open(QStringLiteral("seed"), db.databasePath());
            seed(c);
            c.close();
        }
        if (kind == CheckingKind::TruckGmp)
            window = std::make_unique<TForm_Truck_GMP>();
        else
            window = std::make_unique<TForm_Bus_GMP>();
        EXPECT_TRUE(runHandler([this] { window->DatabaseConnect(); }));
        ui->clear();
    }
    ~GmpTestWindow() { QLocale::setDefault(QLocale(QLocale::C)); }

    template <class T>
    T* control(const QString& name) const
    {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    TspSkinNumericEdit* numeric(const QString& name) const { return control<TspSkinNumericEdit>(name); }
    DataSet& query(const QString& name) const { return window->query(name); }
    QComboBox* list(const QString& name) const { return window->componentCombo(name); }

    void click(const QString& button) const { control<QAbstractButton>(button)->click(); }
    void type(const QString& edit, const QString& text) const { control<QLineEdit>(edit)->setText(text); }

    // The user picks the item with this text from a component list.
    void choose(const QString& listName, const QString& item) const
    {
        QComboBox* combo = list(listName);
        ASSERT_NE(combo, nullptr) << listName.toStdString();
        const int index = combo->findText(item, Qt::MatchExactly);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void chooseConverter(const QString& item) const { choose(kConverterList, item); }

    // A list that shows a selection without its choice having run (what the tab checks test).
    void markChosen(const QString& listName, int index) const
    {
        const QSignalBlocker quiet(list(listName));
        list(listName)->setCurrentIndex(index);
    }

    void showPage(CheckingPage page) const
    {
        window->Zakladki()->setCurrentIndex(window->pageIndex(CheckingPage::Start));
        window->Zakladki()->setCurrentIndex(window->pageIndex(page));
    }

    QList<QPointF> seriesPoints(const QString& chart, const QString& series) const
    {
        return control<Chart>(chart)->series(series)->points();
    }

    std::vector<QVariantList> stored(const QString& sql, const QVariantList& values = {}) const
    {
        return readStored(db.databasePath(), sql, values);
    }

    TestDatabase db;
    ScopedRecordingUi ui;
    CheckingKind kind;
    std::unique_ptr<CheckingWindow> window;
};

// Seeds a converter with points per curve (empty curves allowed); returns nothing, the designation
// is the key the tests choose by.
inline void seedConverter(DbConnection& c, const QString& name, const std::vector<std::vector<LoadPoint>>& curves)
{
    c.exec(QStringLiteral("INSERT INTO Tab_Converter (Obosn_Converter) VALUES (?)"), {name});
    QSqlQuery id(c.database());
    id.exec(QStringLiteral("SELECT MAX(ID) FROM Tab_Converter"));
    id.next();
    const int converterId = id.value(0).toInt();
    for (std::size_t k = 0; k < curves.size(); ++k)
        for (const LoadPoint& p : curves[k])
            c.exec(QStringLiteral("INSERT INTO %1 (n, M, K, i, IDD) VALUES (?, ?, ?, ?, ?)").arg(converterCurves()[k].table),
                   {p.n, p.M, p.K, p.i, converterId});
}

}  // namespace zvk::test
