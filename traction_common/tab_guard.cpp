#include "traction_common/tab_guard.h"

#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"

#include <QComboBox>

namespace zvk {

void runTabGuard(CheckingWindow& window, const TabGuard& guard)
{
    const QComboBox* list = window.componentCombo(guard.list);
    if (list && list->currentIndex() != -1)
        return;
    for (const QString& name : guard.clearedSeries) {
        if (auto* series = window.findChild<ChartSeries*>(name))
            series->Clear();
    }
    ShowMessage(guard.message);
    window.showPage(guard.back);
}

void runEngineSpeedCheck(CheckingWindow& window, const QString& message)
{
    // Without a chosen engine there is no highest speed to take (its query has not run); the
    // engine tab's guard has already said what to choose.
    const QComboBox* engines = window.componentCombo(kEngineList);
    const DataSet& maxSpeed = window.query(kMaxSpeedQuery);
    if ((engines && engines->currentIndex() == -1) || !maxSpeed.Active())
        return;
    auto* speed = window.findChild<TspSkinNumericEdit*>(kMaxSpeedForVmaxEdit);
    if (!speed || speed->Value() != 0.0)
        return;
    ShowMessage(message);
    speed->setValue(maxSpeed.asFloatAt(0));
}

void installTabGuards(CheckingWindow& window)
{
    const TabGuardSet& set = window.config().guards;
    for (const TabGuard& guard : set.guards) {
        const bool tyre = guard.page == CheckingPage::Tyre;
        const QString engineSpeed = tyre ? set.engineSpeedMessage : QString();
        // The engine-speed check runs after the list test; it says nothing while no engine is chosen.
        window.onPageShow(guard.page, [&window, guard] { runTabGuard(window, guard); });
        if (!engineSpeed.isEmpty())
            window.onPageShow(guard.page, [&window, engineSpeed] { runEngineSpeedCheck(window, engineSpeed); });
    }
}

}  // namespace zvk
