#pragma once
// The controls of the trolleybus window's catalogue tabs 1 to 5 on its pages, connected to their
// handlers.

namespace zvk {
class CheckingWindow;
}

namespace zvk::trolley {

// Call once, before the first connect.
void installCatalogueTabs(CheckingWindow& window);

}  // namespace zvk::trolley
