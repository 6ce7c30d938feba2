// The main window and its status line as a screen reader sees them: the window is a frame, as the
// application's windows are, rather than the plain pane Qt makes of a top-level widget that is no
// QMainWindow; the status bar's name is the message it shows, and its own name while it shows none.
#pragma once

// Lets Qt make these accessible objects; harmless when called again.
void InstallWindowAccessible();
