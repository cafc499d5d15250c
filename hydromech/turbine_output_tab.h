#pragma once
// Tab 8 of the automatic-transmission windows: the output at the turbine wheel, one speed, torque
// and power per load curve, from tab 7's joint points and K and i of each curve's record where
// tab 7's search leaves it.
#include "formulas/turbine_output.h"

#include "platform/record/result_field.h"
#include "platform/record/result_record.h"

#include <QObject>
#include <QString>

namespace zvk {

class CheckingWindow;

// Object names of the turbine edits of a curve (note the suffixes _09, _80, _60, _40, _20).
QString turbineSpeedEditName(int curve);   // spSkinNumericEdit_n_turbina_09 ...
QString turbineTorqueEditName(int curve);  // spSkinNumericEdit_M_turbina_09 ...
QString turbinePowerEditName(int curve);   // spSkinNumericEdit_P_turbina_09 ...

// What the tab reads: tab 7's joint points as its edits hold them, K and i of each curve's last
// record, where tab 7's search leaves it.
struct TurbineOutputInputs {
    JointOperationPoints joint{};
    ConverterRatiosByCurve ratios{};
    bool operator==(const TurbineOutputInputs&) const = default;
};

class TurbineOutputTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls and registers its OnShow handler.
    explicit TurbineOutputTab(CheckingWindow& window);

    // The tab's calculation: what it reads, and what it computes from that.
    TurbineOutputInputs readInputs() const;
    TurbineOutputs TabSheet8Show(const TurbineOutputInputs& in);

private:
    void buildControls();

    CheckingWindow& window_;
};

// Each curve's speed, torque and power at the turbine wheel on its edits.
const ResultFields<TurbineOutputs>& turbineOutputFields();

void installTurbineOutputTab(CheckingWindow& window);

}  // namespace zvk
