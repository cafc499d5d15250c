#pragma once
// The one name of each checking window. Everything that differs between the windows is in the
// window's description (checking_window_config.h), looked up by this id.

namespace zvk {

enum class CheckingKind { BusGmp, TruckGmp, BusMeh, TruckMeh, Troll };

}  // namespace zvk
