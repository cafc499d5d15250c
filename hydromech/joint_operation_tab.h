#pragma once
// Tab 7 of the automatic-transmission windows: the net engine torque after the take-offs, written
// to Tab_Temp_M_Otbor, and its joint operating points with the converter's five load curves.
#include "hydromech/joint_operation.h"

#include <QObject>
#include <QString>

namespace zvk {

class CheckingWindow;

// The ratio by which a window names the joint point of a curve: the bus window names each by the
// next lower ratio ("0,8" for the 0.9 curve ... "0" for the 0.2 curve), the truck window by its own.
QString jointPointRatioText(GmpWindow window, int curve);

// Object names of the joint-point edits of a curve.
QString jointSpeedEditName(int curve);   // spSkinNumericEdit_int_n_09 ...
QString jointTorqueEditName(int curve);  // spSkinNumericEdit_int_M_09 ...

inline const QString kNetTorqueQuery = QStringLiteral("ADOQuery_Temp_M_Otbor");

class JointOperationTab : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls and registers its OnShow handler.
    explicit JointOperationTab(CheckingWindow& window);

    // OnShow of the tab (ХаракСовмРабShow / TabSheet7Show).
    void show();

    const TMasPointInterseption& points() const { return points_; }

private:
    void buildControls();

    CheckingWindow& window_;
    TMasPointInterseption points_{};
};

void installJointOperationTab(CheckingWindow& window);

}  // namespace zvk
