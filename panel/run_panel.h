#pragma once

#include "automation/automation.h"

namespace panel {

// Exit statuses of the program.
inline constexpr int kExitNoSimulator = 1;       // start-up could not reach the simulator
inline constexpr int kExitSimulatorFailed = 2;   // a call on the simulator failed later

// Runs the front panel until its window is closed (status 0) or the program
// has to end: start-up's failure path, or a failing simulator call, each
// reported in a message box. Needs a QApplication.
int runPanel(const automation::Registry& registry);

} // namespace panel
