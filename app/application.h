#pragma once

namespace zvk {
// The application title, also the title of every message box.
inline constexpr const char* kApplicationTitle = "Расчёты тяговой динамики";

// Applies what every window of the program shares (title, menu bar look). Needs a QApplication.
void setUpApplication();

// Loads Qt's Russian texts for its own dialogs and buttons (once).
void installQtTranslations();

// Whether the program can start in the current folder, the base of every path it builds; when it
// cannot (the folder was removed or cannot be reached) the error box says why and the program ends.
bool startFolderUsable();

// Start-up: shows the main window (and with it the splash) and runs the message loop until the
// main window closes; the other windows are built when first needed.
int runApplication(int& argc, char** argv);
}  // namespace zvk
