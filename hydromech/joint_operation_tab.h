#pragma once
// Tab 7 of the automatic-transmission windows: the net engine torque after the take-offs, written
// to Tab_Temp_M_Otbor, and its joint operating points with the converter's five load curves.
#include "traction_common/control_names.h"
#include "formulas/joint_operation.h"
#include "hydromech/converter_tab.h"

#include <QObject>
#include <QString>

namespace zvk {

class CheckingWindow;

// Object names of the joint-point edits of a curve.
QString jointSpeedEditName(int curve);   // spSkinNumericEdit_int_n_09 ...
QString jointTorqueEditName(int curve);  // spSkinNumericEdit_int_M_09 ...


class JointOperationTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls and registers its OnShow handler.
    explicit JointOperationTab(CheckingWindow& window);

    // OnShow of the tab (ХаракСовмРабShow / TabSheet7Show).
    void TabSheet7Show();

    const TMasPointInterseption& points() const { return points_; }

private:
    void buildControls();

    CheckingWindow& window_;
    TMasPointInterseption points_{};
};

void installJointOperationTab(CheckingWindow& window);

}  // namespace zvk
