#pragma once
// Tab 7 of the automatic-transmission windows: the net engine torque after the take-offs, written
// to Tab_Temp_M_Otbor, and its joint operating points with the converter's five load curves.
#include "traction_common/control_names.h"
#include "formulas/joint_operation.h"
#include "formulas/net_torque.h"
#include "hydromech/converter_tab.h"

#include "platform/record/result_field.h"
#include "platform/record/result_record.h"

#include <QObject>
#include <QString>

namespace zvk {

class CheckingWindow;

// Object names of the joint-point edits of a curve.
QString jointSpeedEditName(int curve);   // spSkinNumericEdit_int_n_09 ...
QString jointTorqueEditName(int curve);  // spSkinNumericEdit_int_M_09 ...

// What the tab reads: the engine's torque curve, the take-offs, the speed limit and the five load
// curves, each curve as its points in ascending speed.
struct JointOperationInputs {
    std::vector<TorquePoint> engineTorque;
    TakeOffPowers powers;
    double rpmLimit = 0.0;
    ConverterLoadCurves loadCurves;
    bool operator==(const JointOperationInputs&) const = default;
};

class JointOperationTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls and registers its OnShow handler.
    explicit JointOperationTab(CheckingWindow& window);

    // The tab's calculation: what it reads (a refusal while the converter or the engine is not
    // chosen), and what it computes from that.
    JointOperationInputs readInputs() const;
    TMasPointInterseption TabSheet7Show(const JointOperationInputs& in);

    const TMasPointInterseption& points() const { return points_; }

private:
    void buildControls();

    CheckingWindow& window_;
    TMasPointInterseption points_{};
};

// The joint points the tab finds, each curve's speed and torque on its edits.
const ResultFields<TMasPointInterseption>& jointPointFields();
// The texts beside the joint chart, as the tab shows them and the report prints them.
const QStringList& jointMemoLines();
const QString& jointNoteText();

void installJointOperationTab(CheckingWindow& window);

}  // namespace zvk
