/*
 * Pairs a window of the given type with a test database and a recording UI service, and reaches
 * the window's controls by object name through findControl. Numbers are typed and shown in the
 * Russian locale while the fixture lives, and the C locale comes back afterwards. By default the
 * constructor runs the window's N2Click handler and then clears the record, so each test starts
 * connected and with nothing shown. Passing false skips connecting.
 */
#pragma once
// A suspension window under test over a fresh starter database, in the Russian locale (decimal
// comma) while it lives, answering its boxes and dialogs from a recording service.
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "support/qstring_printer.h"
#include "support/stored_data.h"
#include "support/test_database.h"
#include "suspension/balka_osi_window.h"
#include "suspension/hkvoren_window.h"
#include "suspension/karter_most_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>


namespace zvk::test {

template <class Window>
class SuspensionTestWindow {
public:
    explicit SuspensionTestWindow(bool connect = true)
    {
        // Set before the window is built, so its edits use the decimal comma that the expected
        // texts such as "44635,50" rely on.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        window = std::make_unique<Window>();
        if (connect) {
            EXPECT_TRUE(runHandler([this] { window->N2Click(); }));
            // Drops whatever connecting recorded, so a later check of shown or lastText sees only
            // the test's own messages.
            ui->clear();
        }
    }
    // Restores the C locale so that the next test does not inherit Russian number formatting.
    ~SuspensionTestWindow() { QLocale::setDefault(QLocale(QLocale::C)); }

    TspSkinNumericEdit* edit(const QString& name) const { return findControl<TspSkinNumericEdit>(window.get(), name); }
    QString text(const QString& name) const { return edit(name)->text(); }
    double value(const QString& name) const { return edit(name)->Value(); }
    void set(const QString& name, double v) const { edit(name)->setValue(v); }
    void set(std::initializer_list<std::pair<const char*, double>> values) const
    {
        for (const auto& [name, v] : values)
            set(QString::fromLatin1(name), v);
    }
    void click(const QString& button) const { findControl<QAbstractButton>(window.get(), button)->click(); }
    void trigger(const QString& action) const { findControl<QAction>(window.get(), action)->trigger(); }
    QCheckBox* box(const QString& name) const { return findControl<QCheckBox>(window.get(), name); }
    QLabel* label(const QString& name) const { return findControl<QLabel>(window.get(), name); }
    QComboBox* list(const QString& name) const { return findControl<QComboBox>(window.get(), name); }
    void choose(const QString& listName, const QString& item) const { chooseItem(list(listName), item); }

    // A verdict label as the user sees it: hidden, or its caption.
    QString verdict(const QString& name) const
    {
        QLabel* l = label(name);
        return l->isHidden() ? QStringLiteral("hidden") : l->text();
    }
    QColor verdictColour(const QString& name) const { return label(name)->palette().color(QPalette::WindowText); }

    // Declared before window, so the database and the recording service are built before the
    // window's constructor runs and are destroyed after the window.
    TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<Window> window;
};

}  // namespace zvk::test
