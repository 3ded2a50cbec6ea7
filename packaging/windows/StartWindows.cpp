// The entry point of both Windows programs, ahead of the C runtime's own.
//
// Windows looks for a DLL in the program's folder before its own, except for the few it keeps in
// KnownDLLs: a DLL of a system name left in a Downloads folder beside the program would run in
// it. So every other DLL the programs take from Windows is delay-loaded (packaging/windows/
// delay-load/), and here, before the C runtime, static constructors (Qt's among them) or main
// can call into one, every later search for a DLL is confined to the system folder. The imports
// from KnownDLLs are loaded by then, from the system's copies.
#include <windows.h>

extern "C" {
// The C runtime's entry points (MinGW-w64's crtexe): they set it up, run the constructors and
// call main, or WinMain through main for a GUI program.
int mainCRTStartup(void);
int WinMainCRTStartup(void);

int tarveloConsoleStart(void);
int tarveloWindowsStart(void);
}

namespace {

void searchSystemFolderOnly() {
    // Only fails on a Windows older than 8 without its update, which Qt does not run on.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

int tarveloConsoleStart(void) {
    searchSystemFolderOnly();
    return mainCRTStartup();
}

int tarveloWindowsStart(void) {
    searchSystemFolderOnly();
    return WinMainCRTStartup();
}
