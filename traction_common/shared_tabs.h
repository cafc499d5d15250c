#pragma once
// The tabs every checking window has, whatever its transmission.

namespace zvk {

class CheckingWindow;

// Installs the tyre, vehicle and axle tabs with their guards, then the gearbox, take-off and
// engine tabs, in that order (later tabs rely on the controls of earlier ones).
void installSharedInputTabs(CheckingWindow& window);

}  // namespace zvk
