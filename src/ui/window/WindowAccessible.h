// The main window as a screen reader sees it: a frame, as the application's windows are, rather
// than the plain pane Qt makes of a top-level widget that is no QMainWindow.
#pragma once

// Lets Qt make the main window's accessible object; harmless when called again.
void InstallWindowAccessible();
