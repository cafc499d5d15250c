#include "traction_common/tab_guard.h"

#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"

#include <QComboBox>

namespace zvk {

namespace {

const QString kNoGearboxAutomatic = QStringLiteral("Вы не выбрали АКПП в закладке 1.");
const QString kNoConverter = QStringLiteral("Вы не выбрали гидротрансформатор в закладке 1а.");
const QString kNoEngine = QStringLiteral("Вы не выбрали двигатель в закладке 2.");
const QString kNoTyre = QStringLiteral("Вы не выбрали шины в закладке 3.");
const QString kNoGearboxManual = QStringLiteral("Вы не выбрали КПП в закладке 1.");
const QString kEngineSpeedZero = QStringLiteral("Частота для расчёта Vmax (закладка 2) не может быть =0.");

const QStringList kConverterSeries = {
    QStringLiteral("Series_converter_M_100"), QStringLiteral("Series_converter_M_80"),
    QStringLiteral("Series_converter_M_60"),  QStringLiteral("Series_converter_M_40"),
    QStringLiteral("Series_converter_M_20"),
};

const QString kGearbox = QStringLiteral("ComboBox_name_transmiss");
const QString kConverter = QStringLiteral("ComboBox_name_converter");
const QString kEngine = QStringLiteral("ComboBox_name_dvigatel");
const QString kTyre = QStringLiteral("ComboBox_Shiny");

std::vector<TabGuard> automaticGuards(const QString& vehicleList, const QString& noVehicle)
{
    return {
        {CheckingPage::Converter, kGearbox, kNoGearboxAutomatic, CheckingPage::Gearbox, kConverterSeries},
        {CheckingPage::Engine, kConverter, kNoConverter, CheckingPage::Converter, {}},
        {CheckingPage::Tyre, kEngine, kNoEngine, CheckingPage::Engine, {}},
        {CheckingPage::Vehicle, kTyre, kNoTyre, CheckingPage::Tyre, {}},
        {CheckingPage::Axle, vehicleList, noVehicle, CheckingPage::Vehicle, {}},
    };
}

std::vector<TabGuard> manualGuards(const QString& vehicleList, const QString& noVehicle)
{
    return {
        {CheckingPage::Engine, kGearbox, kNoGearboxManual, CheckingPage::Gearbox, {}},
        {CheckingPage::Tyre, kEngine, kNoEngine, CheckingPage::Engine, {}},
        {CheckingPage::Vehicle, kTyre, kNoTyre, CheckingPage::Tyre, {}},
        {CheckingPage::Axle, vehicleList, noVehicle, CheckingPage::Vehicle, {}},
    };
}

}  // namespace

const TabGuardSet& tabGuards(CheckingKind kind)
{
    // The bus window with an automatic transmission spells its vehicle message as it always has.
    static const TabGuardSet busGmp{
        automaticGuards(QStringLiteral("ComboBox_BUS"), QStringLiteral("Вы не выбрали модель патобуса в закладке 4.")),
        {}};
    static const TabGuardSet truckGmp{
        automaticGuards(QStringLiteral("ComboBox_Truck"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4.")),
        kEngineSpeedZero};
    static const TabGuardSet busMeh{
        manualGuards(QStringLiteral("ComboBox_BUS"), QStringLiteral("Вы не выбрали модель автобуса в закладке 4.")),
        kEngineSpeedZero + QLatin1Char('\r') + QStringLiteral("Приложение само заполнило до максимального.")};
    static const TabGuardSet truckMeh{
        manualGuards(QStringLiteral("ComboBox_TRUCK"), QStringLiteral("Вы не выбрали модель грузовика в закладке 4.")),
        kEngineSpeedZero + QLatin1Char('\r') +
            QStringLiteral("Тогда присвоена частота максимальная на внешней характеристике.")};
    switch (kind) {
    case CheckingKind::BusGmp:
        return busGmp;
    case CheckingKind::TruckGmp:
        return truckGmp;
    case CheckingKind::BusMeh:
        return busMeh;
    case CheckingKind::TruckMeh:
        return truckMeh;
    }
    return busGmp;
}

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
    auto* speed = window.findChild<TspSkinNumericEdit*>(kMaxSpeedForVmaxEdit);
    if (!speed || speed->Value() != 0.0)
        return;
    ShowMessage(message);
    // Until an engine is chosen the query has not run: reading it is the data-access error.
    speed->setValue(window.query(kMaxSpeedQuery).asFloatAt(0));
}

void installTabGuards(CheckingWindow& window)
{
    const TabGuardSet& set = tabGuards(window.kind());
    for (const TabGuard& guard : set.guards) {
        const bool tyre = guard.page == CheckingPage::Tyre;
        const QString engineSpeed = tyre ? set.engineSpeedMessage : QString();
        // The engine-speed check runs after the list test, whether or not that fired; an error
        // in the list test does not keep it from running.
        window.onPageShow(guard.page, [&window, guard] { runTabGuard(window, guard); });
        if (!engineSpeed.isEmpty())
            window.onPageShow(guard.page, [&window, engineSpeed] { runEngineSpeedCheck(window, engineSpeed); });
    }
}

}  // namespace zvk
