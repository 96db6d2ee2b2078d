// Runs the program once its command line is read: checks the display, prepares the storage
// folder and its log file, makes the backend for the chosen mode, the engine and the UI, opens
// scene 0, and then either runs the script through the automation driver or runs the app until
// it quits. Returns the process exit code.
#pragma once

#include "app/main/ProgramOptions.h"

int runApp(const ProgramOptions& options);
