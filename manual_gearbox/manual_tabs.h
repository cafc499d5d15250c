#pragma once
// The result tabs 7а to 13 of the manual-gearbox windows: each builds its controls on its page
// and recomputes its tables whenever its page is shown.
#include "formulas/traction.h"
#include "manual_gearbox/manual_series.h"

namespace zvk {

class CheckingWindow;

inline const QString kNoAxleMessage = QStringLiteral("Вы не выбрали мост.");
inline const QString kNoVehicleMessage = QStringLiteral("Вы не выбрали модель автобуса.");
inline const QString kZeroGrossMassMessage = QStringLiteral("Полная масса не может быть =0.");
inline const QString kZeroGradeMessage = QStringLiteral("Уклон на 1 передаче не может быть =0.");
inline const QString kZeroAirResistanceMessage = QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.");
inline const QString kTractionNotShownMessage = QStringLiteral("Вы не открывали закладку №9.");
inline const QString kZeroAreaMessage = QStringLiteral("Лобовая площадь не может быть =0.");
inline const QString kZeroSigma1Message = QStringLiteral("Коэф. sigma1 не может быть =0.");
inline const QString kZeroSigma2Message = QStringLiteral("Коэф. sigma2 не может быть =0.");
inline const QString kDynamicNotShownMessage = QStringLiteral("Вы не открывали закладку №10.");
inline const QString kNoShiftTimeMessage = QStringLiteral("Вы не указали время переключения.");
inline const QString kNoEngineMessage = QStringLiteral("Вы не выбрали двигатель.");
inline const QString kNoFuelCurveMessage = QStringLiteral("Это не двигатель внутреннего сгорания.");
inline const QString kMissingFuelInputsMessage = QStringLiteral(
    "Не хватает строк сопротивления (закладка 9) или мощности двигателя для расчёта расхода топлива.");

void installTractionTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installSpeedRpmTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installGradeTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installDynamicTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installBalanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installAccelerationTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installTimeTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installDistanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installFuelTab(CheckingWindow& window, const ManualResultTabsVariant& variant);

// Every result tab of the window, in page order.
void installManualGearboxTabs(CheckingWindow& window);

}  // namespace zvk
