#pragma once

// Runs the editor: returns the exit status once the main window has closed.
int StartUp();
