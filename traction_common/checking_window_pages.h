#pragma once
// The pages of the checking windows with automatic and manual gearboxes, and their start texts.
#include <QStringList>

#include <vector>

#include "traction_common/checking_window_config.h"

namespace zvk {

std::vector<PageEntry> gmpPages(bool bus);
std::vector<PageEntry> mehPages(bool bus);
// The lines of the start page, naming the last tab to walk to.
QStringList startLines(int lastTab, bool truckMeh);

}  // namespace zvk
