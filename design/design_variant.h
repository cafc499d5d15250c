#pragma once
// What differs between the three design windows (bus with a hydromechanical transmission, bus
// with a gearbox, trolleybus or electric bus): names, captions, defaults, messages, which clicks
// run which step, the split of the ratio and the extras of the trolleybus. Everything else is the
// same window (design_window.h).
#include <QString>
#include <QStringList>
#include <vector>

namespace zvk {

// A ratio edit of the ratio page: its caption, default, and the message of its zero check before
// the torque step (empty: no check).
struct DesignRatioEdit {
    QString edit;
    QString caption;
    double defaultValue = 0.0;
    QString zeroMessage;
};

// A report line that prints one edit: the text before its shown text (nothing after it).
struct DesignReportValue {
    QString before;
    QString edit;
};

// The lines of the report that differ between the windows.
struct DesignReportTexts {
    QString vehicleName;  // in the title, between double quotes
    QString standingPlaces;
    QString designSpeed;
    QString designRpm;
    int inputRule = 0;   // underscores closing the input data
    int resultRule = 0;  // underscores under the results heading
    QString forceSpeed;  // "V макс" or "V мин" in the air and grade force lines
    std::vector<DesignReportValue> ratios;
    QString torque;
    QString torqueUnit;
    QString power;
    QString powerUnit;
};

struct DesignVariant {
    QString objectName;
    QString caption;
    // Main-window button that opens the matching checking window, pictured on the report tab.
    QString checkingWindowButton;
    QString modelDefault;  // Edit_model_BUS_tochnoe
    DesignReportTexts report;

    // Edits whose click runs the kerb-mass step, and those whose click runs the gross-mass step.
    QStringList kerbMassClicks;
    QStringList grossMassClicks;
    // The frontal area is recomputed by a click on its edit, or by every change of its text.
    bool areaOnTextChange = false;

    // Forces page.
    QString gradeCaption;
    QString designSpeedEdit;
    double designSpeedDefault = 0.0;
    QString zeroSpeedMessage;
    QString airForceEdit;
    QString gradeForceEdit;
    QString gradeForceCaption;
    QString wheelForceCopyEdit;  // empty: the ratio page shows no copy of the wheel force

    // Ratio page: the ratio found from the design rpm.
    QString ratioGroupCaption;
    QString rpmCaption;
    double rpmDefault = 0.0;
    QString ratioButtonCaption;
    QString ratioEdit;
    QString ratioCaption;
    // Its split (no split group when splitRatios is empty): the axle ratio is the ratio divided
    // by the product of the chosen ratios.
    QString splitGroupCaption;
    std::vector<DesignRatioEdit> splitRatios;
    QString axleRatioEdit;  // the ratio edit itself when there is no split
    QString axleRatioCaption;
    QStringList axleRatioHints;
    QStringList ratioMemo;  // Memo4; empty: none

    // Torque step: the driveline ratios in the order they multiply, each checked for zero first
    // where it has a message.
    std::vector<DesignRatioEdit> torqueRatios;
    QString efficiencyCaption;
    double efficiencyDefault = 0.0;
    QString torqueEdit;
    // The tyre choice also sets the wheel torque here (empty: it does not).
    QString wheelTorqueEdit;
};

const DesignVariant& hydromechanicalBusDesign();
const DesignVariant& gearboxBusDesign();
const DesignVariant& trolleybusDesign();

}  // namespace zvk
