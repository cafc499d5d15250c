#pragma once

namespace zvk {
// Start-up: creates every window in order and runs the message loop until the main window closes.
int runApplication(int& argc, char** argv);
}
