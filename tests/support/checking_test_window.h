#pragma once
// A checking window under test over a fresh starter database, in the C locale (or the one given)
// while it lives.
// Header-only: the support library itself does not link the traction libraries.
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "support/stored_data.h"
#include "support/test_database.h"
#include "traction_common/checking_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLocale>

#include <memory>

namespace zvk::test {

class CheckingTestWindow {
public:
    CheckingTestWindow(const CheckingTestWindow&) = delete;
    CheckingTestWindow& operator=(const CheckingTestWindow&) = delete;
    ~CheckingTestWindow() { QLocale::setDefault(QLocale(QLocale::C)); }

    template <class T>
    T* control(const QString& name) const
    {
        return findControl<T>(window.get(), name);
    }
    QComboBox* list(const QString& name) const { return window->componentCombo(name); }
    DataSet& query(const QString& name) const { return window->query(name); }
    void click(const QString& button) const { control<QAbstractButton>(button)->click(); }

    // The user picks the item with this text from a component list.
    void choose(const QString& listName, const QString& item) const { chooseItem(list(listName), item); }

    TestDatabase db;
    ScopedRecordingUi ui;
    std::unique_ptr<CheckingWindow> window;

protected:
    explicit CheckingTestWindow(const QLocale& locale = QLocale(QLocale::C)) { QLocale::setDefault(locale); }

    // The connect command, as the user gives it once the tabs are built; its messages are not
    // what the tests look at.
    void connectWindow()
    {
        EXPECT_TRUE(runHandler([this] { window->DatabaseConnect(); }));
        ui->clear();
    }
};

}  // namespace zvk::test
