/*
 * Extends the automatic-transmission test window so that a test can write a report and read it
 * back, under a Russian locale. It supplies the gearbox, converter and tyre names and the
 * acceleration-time note that report tests compare against. chooseInputs makes, on the starter
 * database, the component choices a report needs before it is written.
 */
#pragma once
// A bus or truck window with an automatic transmission whose report is written and read back.
#include "hydromech/gmp_window_fixture.h"
#include "support/report_window.h"
#include "hydromech/hydromech_report.h"
#include "traction_common/engine_tab.h"

#include <QToolButton>

namespace zvk::test {

// Each name must match a row of the starter database exactly, because choose selects by visible
// text.
inline const QString kGearbox = QStringLiteral("ГМП-4 (автомат., 4 ступ.)");
inline const QString kConverter = QStringLiteral("ГТ-340 (комплексный)");
inline const QString kTyre = QStringLiteral("275/70 R22.5");

// The note of the acceleration-time tab, line by line.
inline QStringList vnimanieLines(CheckingKind kind)
{
    // The truck and bus notes differ in wording from their second line on, and each list entry is
    // one memo line, compared as it stands.
    if (kind == CheckingKind::TruckGmp)
        return {"Внимание!", "Время разгона посчитано и зрасчёта того что на каждой передаче",
                "двигатель раскручивается от минимальной до максимальной частоты из внешней его",
                "характеристики. Производители ГМП, как правило, переключают передачи на как можно ранних",
                "частотах. Знать это мы не можем."};
    return {"Внимание!", "Время разгона посчитано из расчёта того что на каждой передаче",
            "двигатель раскручивается от минимальной до максимальной частоты указанной в Вами",
            "в соответствующем поле на закладке \"2.Данные по двигателю->\". ",
            "Производители ГМП, как правило, переключают передачи на как можно ранних",
            "частотах. Знать это мы можем посмотрев их расчёт."};
}

class HydroReportWindow : public ReportTestWindow<GmpTestWindow> {
public:
    // Passes a Russian locale in place of the C locale that GmpTestWindow takes by default.
    explicit HydroReportWindow(CheckingKind kind, const std::function<void(DbConnection&)>& seed = {})
        : ReportTestWindow(kind, seed, QLocale(QLocale::Russian, QLocale::Russia))
    {
    }

    // Every choice the report checks, as a user makes them on the starter database.
    void chooseInputs() const
    {
        // The converter goes through its own helper. The vehicle combo is read from the window's
        // config rather than named here, and the vehicle chosen depends on the kind.
        choose(QStringLiteral("ComboBox_name_transmiss"), kGearbox);
        chooseConverter(kConverter);
        choose(kEngineList, kEngine);
        choose(QStringLiteral("ComboBox_Shiny"), kTyre);
        choose(window->config().vehicleCombo, kind == CheckingKind::TruckGmp ? QStringLiteral("Грузовик Г-4x2 бортовой")
                                                                             : QStringLiteral("Автобус А-12 городской"));
        choose(QStringLiteral("ComboBox_Most"), kAxle);
    }
};

}  // namespace zvk::test
