#pragma once
// The power take-off tab of the four checking windows: the air-conditioning compressor and the
// cooling-fan pump, each chosen from a catalogue list or typed as a power in kW. The two power
// edits are the tab's only output; the net-torque calculation reads them and nothing else here.
#include "traction_common/checking_window_config.h"
#include "traction_common/control_names.h"
#include "traction_common/component_tab.h"
#include "formulas/net_torque.h"

#include <QString>

class QWidget;

namespace zvk {

class CheckingWindow;

inline const QString kCompressorPowerEdit = QStringLiteral("spSkinNumericEdit_otbor_compressor");
inline const QString kFanPumpPowerEdit = QStringLiteral("spSkinNumericEdit_otbor_nasos");
// The two power edits show kW with these decimals.
inline constexpr int kTakeOffPowerDecimals = 1;

// The take-off powers as the tab's two edits hold them (typed or chosen).
TakeOffPowers takeOffPowers(QWidget* window);

// Lists, entries, panels and refresh of the tab, as a component tab.
ComponentTab takeOffTab(const CheckingWindowConfig& config);

// "Обнулить": neither list has a selection and both powers are 0; the database is not touched.
void ClearTakeOffs(ComponentTabHost& host);

// Puts the tab's controls on the take-off page and connects them.
void installTakeOffTab(CheckingWindow& window);

}  // namespace zvk
