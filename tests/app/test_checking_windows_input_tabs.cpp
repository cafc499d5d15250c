// Each of the four checking windows, as the program creates it, carries the tyre, vehicle and
// axle tabs and the tab guards.
#include "hydromech/bus_gmp_window.h"
#include "hydromech/truck_gmp_window.h"
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "platform/ui/ui_service.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

TEST(CheckingWindowsInputTabs, EveryWindowHasThemAndGuardsItsTabs)
{
    const std::function<zvk::CheckingWindow*()> makers[] = {
        [] { return new TForm_Bus_GMP; }, [] { return new TForm_Truck_GMP; },
        [] { return new TForm_Bus_MEH; }, [] { return new TForm_Truck_MEH; }};
    for (const auto& make : makers) {
        std::unique_ptr<zvk::CheckingWindow> window(make());
        SCOPED_TRACE(window->objectName().toStdString());
        for (const char* name : {"Button_vvod_name_hiny", "Button8", "Button12", "Button2", "Button5", "Button9"})
            EXPECT_NE(window->findChild<QPushButton*>(QString::fromUtf8(name)), nullptr) << name;

        // Nothing chosen: the vehicle tab sends the user back to the tyre tab.
        zvk::ScopedRecordingUi ui;
        window->Zakladki()->setVisible(true);
        window->Zakladki()->setCurrentIndex(window->pageIndex(zvk::CheckingPage::Vehicle));
        EXPECT_EQ(ui->texts().value(0), QStringLiteral("Вы не выбрали шины в закладке 3."));
    }
}

}  // namespace
