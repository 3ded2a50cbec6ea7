#include "DialogDriver.h"

#include <windows.h>

#include <dlgs.h>

namespace {

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring textOf(HWND window) {
    const int length = int(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(size_t(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(size_t(length));
    return text;
}

// The file name box: the edit inside the file name combo box where the dialog has one, else
// the first visible edit of the dialog.
HWND fileNameEdit(HWND dialog) {
    struct Search {
        HWND found = nullptr;
    } search;
    if (HWND combo = GetDlgItem(dialog, cmb13)) {
        EnumChildWindows(
            combo,
            [](HWND child, LPARAM data) -> BOOL {
                if (classOf(child) != L"Edit")
                    return TRUE;
                reinterpret_cast<Search *>(data)->found = child;
                return FALSE;
            },
            LPARAM(&search));
        if (search.found)
            return search.found;
    }
    if (HWND edit = GetDlgItem(dialog, edt1); edit && IsWindowVisible(edit))
        return edit;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            if (classOf(child) != L"Edit" || !IsWindowVisible(child))
                return TRUE;
            reinterpret_cast<Search *>(data)->found = child;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

} // namespace

DialogDriver::DialogDriver(std::wstring caption, Action action, std::wstring typed, int timeoutMs)
    : mCaption(std::move(caption))
    , mAction(action)
    , mTyped(std::move(typed))
    , mTimeoutMs(timeoutMs)
    , mThread(&DialogDriver::watch, this) {}

DialogDriver::~DialogDriver() {
    finish();
}

bool DialogDriver::finish() {
    if (mThread.joinable())
        mThread.join();
    return mAnswered;
}

void DialogDriver::watch() {
    struct Done {
        std::atomic<bool> &flag;
        ~Done() { flag = true; }
    } done{mDone};
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(mTimeoutMs);
    while (GetTickCount64() < deadline) {
        HWND dialog = FindWindowW(L"#32770", mCaption.empty() ? nullptr : mCaption.c_str());
        HWND edit = dialog && IsWindowVisible(dialog) ? fileNameEdit(dialog) : nullptr;
        if (!edit) {
            Sleep(50);
            continue;
        }
        mInitialName = textOf(edit);
        if (mAction == TypeAndConfirm) {
            SendMessageW(edit, WM_SETTEXT, 0, LPARAM(mTyped.c_str()));
            // Posted: a message box that OK might raise must not hold this thread.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         LPARAM(GetDlgItem(dialog, IDOK)));
        } else {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         LPARAM(GetDlgItem(dialog, IDCANCEL)));
        }
        mAnswered = true;
        return;
    }
    // Close whatever dialog is left, so that a test waiting on the dialog fails instead of
    // hanging.
    if (HWND dialog = FindWindowW(L"#32770", nullptr))
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     LPARAM(GetDlgItem(dialog, IDCANCEL)));
}
