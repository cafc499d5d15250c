/*
 * Gives the design-window tests one parameter, DesignKind, which maps both to the variant a window
 * is built from and to the name gtest prints, plus a macro that instantiates a suite over all
 * three kinds. DesignTestWindow sets the locale, writes the catalogue rows straight into the
 * database file, and only then builds the window, so the connect through N2Click already sees
 * those rows. Its helpers find controls by object name and act as a user would, by clicks and
 * combo choices. Messages from the handlers land in the recording ui, which connectWindow empties.
 */
#pragma once
// A design window of each kind over a fresh starter database, in the ru_RU locale while it lives,
// with a sample bus and a tyre of round figures added to the catalogue.
#include "design/design_edit_names.h"
#include "design/design_window.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "support/stored_data.h"
#include "support/test_database.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "support/qstring_printer.h"

namespace zvk::test {

enum class DesignKind { Hydromechanical, Gearbox, Trolleybus };

// Trolleybus, and any value outside the enum, falls through to the trolleybus variant, so the
// function returns a value on every path.
inline const DesignVariant& designVariant(DesignKind kind)
{
    switch (kind) {
    case DesignKind::Hydromechanical:
        return hydromechanicalBusDesign();
    case DesignKind::Gearbox:
        return gearboxBusDesign();
    case DesignKind::Trolleybus:
        break;
    }
    return trolleybusDesign();
}

// Gives the suffix gtest adds to each instantiated test name; values outside the enum fall through
// to "Trolleybus".
inline std::string designKindName(const ::testing::TestParamInfo<DesignKind>& info)
{
    switch (info.param) {
    case DesignKind::Hydromechanical:
        return "Hydromechanical";
    case DesignKind::Gearbox:
        return "Gearbox";
    case DesignKind::Trolleybus:
        break;
    }
    return "Trolleybus";
}

#define INSTANTIATE_FOR_EVERY_DESIGN_WINDOW(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Windows, suite,                                                                      \
                             ::testing::Values(zvk::test::DesignKind::Hydromechanical,                            \
                                               zvk::test::DesignKind::Gearbox, zvk::test::DesignKind::Trolleybus), \
                             zvk::test::designKindName)

// Catalogue rows with round figures: k 0.6, f 0.015, 3 m × 2.5 m = 7.5 m²; radius 0.5 m.
inline const QString kSampleBus = QStringLiteral("Образец 7,5 м2");
inline const QString kSampleTyre = QStringLiteral("R 0.5");

class DesignTestWindow {
public:
    // With connect false the window stays unconnected, for tests that change the database first or
    // that check the connect itself.
    explicit DesignTestWindow(DesignKind kind, bool connect = true)
    {
        // Set before the window is made, so the numbers it formats use a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        storeElsewhere(db.databasePath(),
                       QStringLiteral("INSERT INTO Tab_BUS (Model_BUS, Visota_BUS, Hirina_BUS, Massa_bus, K_kacheniya, "
                                      "K_vozduha, Massa_bus_most) VALUES (?, 3.0, 2.5, 18000, 0.015, 0.6, 12000)"),
                       {kSampleBus});
        storeElsewhere(db.databasePath(),
                       QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, 0.5)"), {kSampleTyre});
        window = std::make_unique<DesignWindow>(designVariant(kind), nullptr);
        if (connect)
            connectWindow();
    }
    // Puts the default locale back to C, so later tests format numbers with a point.
    ~DesignTestWindow() { QLocale::setDefault(QLocale(QLocale::C)); }
    // Copying is refused, because the window is held by unique_ptr and the destructor resets the
    // process-wide locale.
    DesignTestWindow(const DesignTestWindow&) = delete;
    DesignTestWindow& operator=(const DesignTestWindow&) = delete;

    void connectWindow()
    {
        // runHandler gives false when the connect fails; gtest reports it, and the recorded
        // messages are dropped either way.
        EXPECT_TRUE(runHandler([this] { window->N2Click(); }));
        ui->clear();
    }

    const DesignVariant& variant() const { return window->variant(); }
    TspSkinNumericEdit* edit(const QString& name) const { return window->numericEdit(name); }
    double value(const QString& name) const { return edit(name)->Value(); }
    QString text(const QString& name) const { return edit(name)->text(); }
    void set(const QString& name, double v) const { edit(name)->setValue(v); }
    // The user clicks the edit with the mouse.
    void clickEdit(const QString& name) const { QTest::mouseClick(edit(name), Qt::LeftButton); }
    void click(const QString& button) const { findControl<QAbstractButton>(window.get(), button)->click(); }
    void chooseBus(const QString& model) const { chooseItem(window->ComboBox_BUS, model); }
    void chooseTyre(const QString& tyre) const { chooseItem(window->ComboBox_Shiny, tyre); }

    // Masses from the defaults (kerb 15400, gross 17955), the sample bus and forces at the
    // window's design speed.
    void computeMassesAndForces() const
    {
        clickEdit(design::kKerbMass);
        clickEdit(design::kGrossMass);
        chooseBus(kSampleBus);
        click(QStringLiteral("SpeedButton6"));
    }

    // Members are built in this order, db, ui, then window, and destroyed in reverse, so the
    // window goes before the database it was connected to.
    TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<DesignWindow> window;
};

}  // namespace zvk::test
