#pragma once
// A checking window as the host of its component tabs.
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"

namespace zvk {

class CheckingTabHost : public ComponentTabHost {
public:
    explicit CheckingTabHost(CheckingWindow& window) : window_(window) {}
    QWidget* hostWindow() const override { return &window_; }
    DataSet& dataSet(const QString& name) const override { return window_.query(name); }
    QComboBox* componentList(const QString& comboName) const override { return window_.componentCombo(comboName); }
    void refillList(const QString& comboName) override { window_.fillComponentList(comboName); }
    void setOuterHeight(int height) override { window_.setOuterHeight(height); }
    void selectionInstalled(const ComponentSelection& selection) override
    {
        window_.stateColumns(selection.list, selection.componentQuery, statedColumns(selection));
    }
    CheckingWindow& window() const { return window_; }

private:
    CheckingWindow& window_;
};

// The host of a window's component tabs, made on first use and living as long as the window.
CheckingTabHost& componentTabHost(CheckingWindow& window);

}  // namespace zvk
