#pragma once
// The tabs only the windows with an automatic transmission have.

namespace zvk {

class CheckingWindow;

// Installs the converter, joint-operation and turbine-output tabs, in that order (the later tabs
// read the converter's curves), then the result tabs 9а to 15.
void installHydromechTabs(CheckingWindow& window);

}  // namespace zvk
