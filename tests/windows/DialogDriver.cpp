#include "DialogDriver.h"

#include <windows.h>

#include <commdlg.h>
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

// The visible message box that a dialog raised over itself.
HWND messageBoxOf(HWND dialog) {
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{dialog};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if (classOf(window) != L"#32770" || GetWindow(window, GW_OWNER) != s->owner ||
                !IsWindowVisible(window))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

// The folder an Explorer-style dialog shows. The answer comes back through a pointer, so only a
// dialog of this process can give it.
std::wstring folderOf(HWND dialog) {
    DWORD process = 0;
    GetWindowThreadProcessId(dialog, &process);
    if (process != GetCurrentProcessId())
        return {};
    wchar_t folder[MAX_PATH * 4] = {};
    const LRESULT length =
        SendMessageW(dialog, CDM_GETFOLDERPATH, WPARAM(MAX_PATH * 4), LPARAM(folder));
    return length > 0 ? folder : std::wstring();
}

void press(HWND dialog, int button) {
    // Posted: a message box that the press might raise must not hold this thread.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, button)));
}

} // namespace

DialogDriver::DialogDriver(std::wstring caption, Action action, std::wstring typed, int timeoutMs,
                           std::wstring mistyped)
    : mCaption(std::move(caption))
    , mAction(action)
    , mTyped(std::move(typed))
    , mTimeoutMs(timeoutMs)
    , mMistyped(std::move(mistyped))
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
        mInitialFolder = folderOf(dialog);
        const HWND readOnly = GetDlgItem(dialog, chx1);
        mReadOnlyBoxShown = readOnly && IsWindowVisible(readOnly);
        if (!mMistyped.empty()) {
            refuseMistyped(dialog, deadline);
            if (!mStayedOpen)
                break;
            edit = fileNameEdit(dialog);
        }
        if (mAction == TypeAndConfirm) {
            SendMessageW(edit, WM_SETTEXT, 0, LPARAM(mTyped.c_str()));
            press(dialog, IDOK);
        } else {
            press(dialog, IDCANCEL);
        }
        mAnswered = true;
        return;
    }
    // Close whatever dialog is left, so that a test waiting on the dialog fails instead of
    // hanging.
    if (HWND dialog = FindWindowW(L"#32770", nullptr))
        press(dialog, IDCANCEL);
}

void DialogDriver::refuseMistyped(void *window, unsigned long long deadline) {
    const HWND dialog = HWND(window);
    SendMessageW(fileNameEdit(dialog), WM_SETTEXT, 0, LPARAM(mMistyped.c_str()));
    press(dialog, IDOK);
    HWND box = nullptr;
    while (GetTickCount64() < deadline && IsWindow(dialog) && !(box = messageBoxOf(dialog)))
        Sleep(50);
    if (!box)
        return;
    // The box's text is its static control of ID 0xFFFF.
    if (HWND text = GetDlgItem(box, 0xFFFF))
        mRefusal = textOf(text);
    press(box, IDOK);
    while (GetTickCount64() < deadline && IsWindow(box) && IsWindowVisible(box))
        Sleep(50);
    // Given a moment, a dialog that was going to close has done so.
    Sleep(300);
    mStayedOpen = IsWindow(dialog) && IsWindowVisible(dialog) && !messageBoxOf(dialog);
}
