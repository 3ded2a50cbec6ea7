#pragma once

#include <windows.h>

#include <commdlg.h>

// The comdlg32 calls under the Windows dialog layer. Tests put stand-ins in their place, to see
// what the dialog received and what it handed back, or to answer as no real dialog can.
struct Win32DialogCalls {
    BOOL(WINAPI *open)(LPOPENFILENAMEW) = GetOpenFileNameW;
    BOOL(WINAPI *save)(LPOPENFILENAMEW) = GetSaveFileNameW;
    DWORD(WINAPI *extendedError)() = CommDlgExtendedError;
};

// Puts the given calls in force for its lifetime, then the ones before it again, however the
// test ends.
class Win32DialogCallsGuard {
public:
    explicit Win32DialogCallsGuard(const Win32DialogCalls &calls);
    ~Win32DialogCallsGuard();

    Win32DialogCallsGuard(const Win32DialogCallsGuard &) = delete;
    Win32DialogCallsGuard &operator=(const Win32DialogCallsGuard &) = delete;

private:
    Win32DialogCalls mPrevious;
};
