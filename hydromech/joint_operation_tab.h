#pragma once
// Tab 7 of the automatic-transmission windows: the net engine torque after the take-offs, written
// to Tab_Temp_M_Otbor, and its joint operating points with the converter's five load curves.
#include "traction_common/control_names.h"
#include "formulas/joint_operation.h"
#include "hydromech/converter_tab.h"

#include <QObject>
#include <QString>

#include <optional>

namespace zvk {

inline const QString kNoConverterChosenMessage = QStringLiteral("Вы не выбрали конвертер на закладке 1a.");
inline const QString kNoEngineChosenMessage = QStringLiteral("Вы не выбрали двигатель на закладке 2.");
inline const QString kNoIntersectionsMessage = QStringLiteral("Нет пересечений графиков");

// The input check of the joint-operation tab: the text to reject with, or nothing. Only the two
// list selections are tested, the converter first.
std::optional<QString> JointOperationRejection(bool converterChosen, bool engineChosen);

// Five lines joined by a lone CR; the first one names the top curve by the ratio the window gives
// it ("0.8" or "0.9", ConverterTabVariant::topCurveRatio).
QString TopCurveWarning(const QString& topCurveRatio);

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
    void show();

    const TMasPointInterseption& points() const { return points_; }

private:
    void buildControls();

    CheckingWindow& window_;
    TMasPointInterseption points_{};
};

void installJointOperationTab(CheckingWindow& window);

}  // namespace zvk
