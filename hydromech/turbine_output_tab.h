#pragma once
// Tab 8 of the automatic-transmission windows: the output at the turbine wheel, one speed, torque
// and power per load curve, from tab 7's joint points and K and i of each curve's current record.
#include <QObject>
#include <QString>

namespace zvk {

class CheckingWindow;

// Object names of the turbine edits of a curve (note the suffixes _09, _80, _60, _40, _20).
QString turbineSpeedEditName(int curve);   // spSkinNumericEdit_n_turbina_09 ...
QString turbineTorqueEditName(int curve);  // spSkinNumericEdit_M_turbina_09 ...
QString turbinePowerEditName(int curve);   // spSkinNumericEdit_P_turbina_09 ...

class TurbineOutputTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls and registers its OnShow handler.
    explicit TurbineOutputTab(CheckingWindow& window);

    // OnShow of the tab (TabSheet8Show).
    void TabSheet8Show();

private:
    void buildControls();

    CheckingWindow& window_;
};

void installTurbineOutputTab(CheckingWindow& window);

}  // namespace zvk
