#pragma once
// A bus or truck window with an automatic transmission, built as the program builds it and
// connected to a fresh starter database, with what its tests do as a user would.
#include "hydromech/bus_gmp_window.h"
#include "hydromech/converter_tab.h"
#include "hydromech/truck_gmp_window.h"
#include "platform/chart/chart.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"
#include "platform/fields/numeric_edit.h"
#include "support/checking_test_window.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zvk::test {

inline const char* gmpName(CheckingKind kind) { return kind == CheckingKind::TruckGmp ? "Truck" : "Bus"; }

struct LoadPoint {
    double n, M, K, i;
};

class GmpTestWindow : public CheckingTestWindow {
public:
    // seed runs on the database before the window connects (catalogue rows of a test).
    explicit GmpTestWindow(CheckingKind kind, const std::function<void(DbConnection&)>& seed = {},
                           const QLocale& locale = QLocale(QLocale::C))
        : CheckingTestWindow(locale), kind(kind)
    {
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
        connectWindow();
    }

    TspSkinNumericEdit* numeric(const QString& name) const { return control<TspSkinNumericEdit>(name); }

    void type(const QString& edit, const QString& text) const { control<QLineEdit>(edit)->setText(text); }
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

    CheckingKind kind;
};

// Seeds a converter with points per curve (empty curves allowed); returns nothing, the designation
// is the key the tests choose by.
inline void seedConverter(DbConnection& c, const QString& name, const std::vector<std::vector<LoadPoint>>& curves)
{
    c.exec(QStringLiteral("INSERT INTO Tab_Converter (Obosn_Converter) VALUES (?)"), {name});
    QSqlQuery id(zvk::sqlDatabase(c));
    id.exec(QStringLiteral("SELECT MAX(ID) FROM Tab_Converter"));
    id.next();
    const int converterId = id.value(0).toInt();
    for (std::size_t k = 0; k < curves.size(); ++k)
        for (const LoadPoint& p : curves[k])
            c.exec(QStringLiteral("INSERT INTO %1 (n, M, K, i, IDD) VALUES (?, ?, ?, ?, ?)").arg(converterCurves()[k].table),
                   {p.n, p.M, p.K, p.i, converterId});
}

}  // namespace zvk::test
