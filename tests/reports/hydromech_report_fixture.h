#pragma once
// A bus or truck window with an automatic transmission whose report is written and read back.
#include "hydromech/gmp_window_fixture.h"
#include "report_window.h"
#include "reports/hydromech_report.h"
#include "traction_common/engine_tab.h"

#include <QToolButton>

namespace zvk::test {

// These designations are what chooseInputs picks. kConverter is also reused as the converter's
// designation when its curves are looked up in the database.
inline const QString kGearbox = QStringLiteral("ГМП-4 (автомат., 4 ступ.)");
inline const QString kConverter = QStringLiteral("ГТ-340 (комплексный)");
inline const QString kEngine = QStringLiteral("Д6-240 (дизель 240 кВт)");
inline const QString kTyre = QStringLiteral("275/70 R22.5");
inline const QString kAxle = QStringLiteral("МВ-4.11");

// The note of the acceleration-time tab, line by line.
inline QStringList vnimanieLines(CheckingKind kind)
{
    // The truck note and the bus note differ line by line. The memo receives these lines exactly
    // as written.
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
    // The seed defaults to empty and is passed on to ReportTestWindow together with the Russian
    // locale.
    explicit HydroReportWindow(CheckingKind kind, const std::function<void(DbConnection&)>& seed = {})
        : ReportTestWindow(kind, seed, QLocale(QLocale::Russian, QLocale::Russia))
    {
        standInForResultTabs();
    }

    // Until the result tabs 9а to 15 are part of the window: their controls as the form leaves them.
    void standInForResultTabs() const
    {
        // The kind changes the grade edits' prefix and the exact text of several labels.
        const bool truck = kind == CheckingKind::TruckGmp;
        std::vector<StandIn> standIns;
        for (const char* chart : {"DBChart_tyagovaya_h_ka", "DBChart_podyem", "DBChart_tyagovaya_h_ka_n", "DBChart_V_ot_n",
                                  "DBГрафикUkотV", "ГрафикUk_Vmax", "DBChart_dinamik_haracteristik",
                                  "DBChart_tyagovyi_ballans", "DBChart_uskorenie", "DBChart_vremya_razgona",
                                  "DBChart_put_razgona", "DBChart_rashod_topliva"})
            standIns.push_back(standInChart(QString::fromUtf8(chart)));
        // The grade edits take their prefix from the kind: for example "uklon_02" becomes
        // "NE_uklon_02" for a bus and "spSkinNumericEdit_uklon_02" for a truck.
        for (const char* grade : {"uklon_02", "uklon_02_grad", "uklon_09"})
            standIns.push_back(
                standInEdit((truck ? QStringLiteral("spSkinNumericEdit_") : QStringLiteral("NE_")) + QString::fromUtf8(grade)));
        // Six per-gear grade edits, spSkinNumericEdit_uklon_1 to _6, are added whatever the kind.
        for (int gear = 1; gear <= 6; ++gear)
            standIns.push_back(standInEdit(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear)));
        // Some labels differ between kinds only in spacing, a closing parenthesis, a trailing
        // space or the last unit, so each text is kept exactly as written for its kind.
        const std::vector<StandIn> rest = {
            standInEdit("Vmax"),
            standInEdit("spSkinNumericEdit_F_scepl"),
            standInLabel("Label64", "Окружная сила по сцеплению"),
            standInLabel("Label70", truck ? "при       уклоне:" : "при        уклоне:"),
            standInLabel("Label65", "kN (бордовая горизонтальная линия)"),
            standInLabel("Label69", "Динамический фактор по сцеплению="),
            standInEdit("spSkinNumericEdit_D_scepl", 3),
            standInLabel("Label71", "(бордовая горизонтальная линия)"),
            standInMemo("Memo_D_Vkrit"),
            standInLabel("Label72", truck ? "Гипербола- это сила сопротивлений Fв+Ff. (雙曲線是阻力 Fв + Ff。"
                                          : "Гипербола- это сила сопротивлений Fв+Ff. (雙曲線是阻力 Fв + Ff。)"),
            standInLabel("Label73", QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой "
                                                   "соответствует максимально возможной для данных условий скорости движения.") +
                                        (truck ? "" : " ")),
            standInLabel("Label74", "Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на "
                                    "номер возможной для движения передачи."),
            standInLabel("Label91", "Прозрачность ГТ="),
            standInEdit("spSkinNumericEdit_prozrachnost", 3),
            standInLabel("Label_prozrachnost", "значит ГТ - "),
            standInLabel("Label92", "В этом случае поправочный коэффициент ГТ ="),
            standInEdit("spSkinNumericEdit_popravochnyi_koef_converter", 3),
            standInMemo("Memo_uskorenie"),
            standInLabel("Label_V_za_sek", "До скорости...км/ч разгон за ...с."),
            standInMemo("Memo_Vnimanie", vnimanieLines(kind)),
            standInLabel("Label_V_za_m", truck ? "До скорости...км/ч разгон за ...с." : "До скорости...км/ч разгон за ...m."),
        };
        // The rest are appended, so the final order is the charts, the grade edits, the per-gear
        // edits, then these.
        standIns.insert(standIns.end(), rest.begin(), rest.end());
        addStandIns(*window, window->page(CheckingPage::Report), standIns);
    }

    // Every choice the report checks, as a user makes them on the starter database.
    void chooseInputs() const
    {
        // The gearbox is chosen before the converter, since choosing a new gearbox asks for its
        // converter again.
        choose(QStringLiteral("ComboBox_name_transmiss"), kGearbox);
        chooseConverter(kConverter);
        choose(kEngineList, kEngine);
        choose(QStringLiteral("ComboBox_Shiny"), kTyre);
        // The vehicle list's name comes from the window's config, and the vehicle itself is picked
        // by kind.
        choose(window->config().vehicleCombo, kind == CheckingKind::TruckGmp ? QStringLiteral("Грузовик Г-4x2 бортовой")
                                                                             : QStringLiteral("Автобус А-12 городской"));
        choose(QStringLiteral("ComboBox_Most"), kAxle);
    }
};

}  // namespace zvk::test
