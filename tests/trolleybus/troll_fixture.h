#pragma once
// The trolleybus window over a fresh starter database, in the C locale while it lives, with a
// vehicle of round numbers that the tests can add before connecting.
#include "support/checking_test_window.h"
#include "trolleybus/troll_window.h"

#include "platform/fields/numeric_edit.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in failure messages.
#include "support/qstring_printer.h"

namespace zvk::test {

// Catalogue records of round numbers: r = 0.5 m, J_w = 10 kg·m², i0 = 10, m = 18000 kg,
// f = 0.01, k_w = 0.5, 3.2 × 2.55 m, 11000 kg on the first driven axle.
inline const QString kTestMotor = QStringLiteral("ТМ-тест");
inline const QString kTestTyre = QStringLiteral("Шина-тест");
inline const QString kTestAxle = QStringLiteral("Мост-тест");
inline const QString kTestTrolley = QStringLiteral("Троллейбус-тест");

class TrollWindow : public CheckingTestWindow {
public:
    // The edits format their texts in the locale in force when the window is made.
    explicit TrollWindow(const QLocale& locale = QLocale(QLocale::C))
    {
        QLocale::setDefault(locale);
        window = std::make_unique<TForm_Troll>();
    }

    // The round-number records; the motor with J = 2 and the given torque points (n, M), its
    // power points 10 kW each.
    void addTestCatalogue(const std::vector<std::pair<int, double>>& torque)
    {
        const QString path = db.databasePath();
        storeElsewhere(path, QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig, J) VALUES (?, 2)"), {kTestMotor});
        const QVariant motor =
            readStored(path, QStringLiteral("SELECT ID FROM Tab_Dvig WHERE Obozn_Dvig = ?"), {kTestMotor}).front().value(0);
        for (const auto& [n, M] : torque) {
            storeElsewhere(path, QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, ?, ?)"), {n, M, motor});
            storeElsewhere(path, QStringLiteral("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, 10, ?)"), {n, motor});
        }
        storeElsewhere(path,
                       QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) "
                                      "VALUES (?, 'Т', 0.5, 10)"),
                       {kTestTyre});
        storeElsewhere(path, QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES (?, 10, 'М')"),
                       {kTestAxle});
        storeElsewhere(path,
                       QStringLiteral("INSERT INTO Tab_Trolley (Model_Trolley, Visota_Trolley, Hirina_Trolley, "
                                      "Massa_Trolley, K_kacheniya, K_vozduha, Massa_Trolley_most, Massa_Trolley_most_2) "
                                      "VALUES (?, 3.2, 2.55, 18000, 0.01, 0.5, 11000, 0)"),
                       {kTestTrolley});
    }

    void connect() { connectWindow(); }

    // Connected, the round-number vehicle chosen on tabs 1 to 4.
    void connectAndChooseTestVehicle(const std::vector<std::pair<int, double>>& torque)
    {
        addTestCatalogue(torque);
        connect();
        choose(QStringLiteral("ComboBox_name_dvigatel"), kTestMotor);
        choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
        choose(QStringLiteral("ComboBox_Most"), kTestAxle);
        choose(QStringLiteral("ComboBox_Trolley"), kTestTrolley);
        ui->clear();
    }

    // Connected, a vehicle of the starter database chosen on tabs 1 to 4 with a take-off.
    void connectAndChooseStarterVehicle()
    {
        connect();
        choose(QStringLiteral("ComboBox_name_dvigatel"), QStringLiteral("ТЭД-180 (асинхронный 180 кВт)"));
        choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11"));
        choose(QStringLiteral("ComboBox_Trolley"), QStringLiteral("Троллейбус Т-12"));
        choose(QStringLiteral("ComboBox_otbor_trolley"), QStringLiteral("Компрессор тормозной системы"));
    }

    TspSkinNumericEdit* edit(const QString& name) const { return control<TspSkinNumericEdit>(name); }
    void setValue(const QString& name, double value) const { edit(name)->setValue(value); }
    void setText(const QString& name, const QString& text) const { edit(name)->setText(text); }

    // The user clicks the page's tab; its OnShow runs.
    void show(const QString& page) const
    {
        QTabWidget* pages = window->Zakladki();
        if (pages->currentWidget() == window->page(page))
            pages->setCurrentWidget(window->page(QStringLiteral("TabSheet18")));
        pages->setCurrentWidget(window->page(page));
    }

    // The column of a table as the file holds it, in stored order; NULL as an invalid QVariant.
    QVariantList stored(const QString& table, const QString& column) const
    {
        QVariantList values;
        for (const QVariantList& row : readStored(db.databasePath(), QStringLiteral("SELECT %1 FROM %2").arg(column, table)))
            values << row.value(0);
        return values;
    }
    int storedRows(const QString& table) const { return int(stored(table, QStringLiteral("1")).size()); }
};

}  // namespace zvk::test
