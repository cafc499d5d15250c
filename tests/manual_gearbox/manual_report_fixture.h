/*
 * Builds a bus or truck window with a manual gearbox over the fixture's database. When a seed
 * function is given, it first fills the database through a connection of its own named "seed",
 * which is closed before the window is created. truck is set from the kind in the initializer
 * list, before the body runs, and it decides both the window class and the gear count: 10 for the
 * truck, 6 for the bus. chooseInputs picks catalogue entries by their names, and markChosen
 * changes a list's index with the list's signals blocked, so none of its handlers runs.
 */
#pragma once
// A bus or truck window with a manual gearbox whose report is written and read back.
#include "support/report_window.h"

#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "support/checking_test_window.h"
#include "traction_common/engine_tab.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace zvk::test {

class ManualReportWindow : public ReportTestWindow<CheckingTestWindow> {
public:
    explicit ManualReportWindow(CheckingKind kind, const std::function<void(DbConnection&)>& seed = {})
        : ReportTestWindow(QLocale(QLocale::Russian, QLocale::Russia)), truck(kind == CheckingKind::TruckMeh)
    {
        if (seed) {
            DbConnection c;
            c.open(QStringLiteral("seed"), db.databasePath());
            seed(c);
            c.close();
        }
        if (truck)
            window = std::make_unique<TForm_Truck_MEH>();
        else
            window = std::make_unique<TForm_Bus_MEH>();
        connectWindow();
    }

    int gears() const { return truck ? 10 : 6; }

    void chooseInputs(const QString& gearbox) const
    {
        choose(QStringLiteral("ComboBox_name_transmiss"), gearbox);
        choose(kEngineList, kEngine);
        choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        choose(window->config().vehicleCombo,
               truck ? QStringLiteral("Грузовик Г-4x2 бортовой") : QStringLiteral("Автобус А-12 городской"));
        choose(QStringLiteral("ComboBox_Most"), kAxle);
    }

    void markChosen(const QString& listName, int index) const
    {
        const QSignalBlocker quiet(list(listName));
        list(listName)->setCurrentIndex(index);
    }
    void type(const QString& edit, const QString& text) const { control<QLineEdit>(edit)->setText(text); }

    bool truck;
};

}  // namespace zvk::test
