#pragma once
// Keeps the updates of a page control's pages that are not current disabled, each on its own.
// A page change disables and re-enables the updates of the page stack, and Qt walks every widget
// below it both ways; the walk stops at a widget whose updates are disabled by itself, so a change
// then costs the two pages it concerns, not every widget of every page. The page that becomes
// current is enabled by the stack's own re-enabling, which repaints all of it.
class QTabWidget;

namespace zvk {

// Covers the pages the control has now; call it once they are all added.
void keepHiddenPagesQuiet(QTabWidget* tabs);

}  // namespace zvk
