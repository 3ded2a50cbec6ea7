// Runs tarvelo.exe as a person would and checks what it wrote: in its open dialog, which shows
// no "open as read-only" box, types a name that does not exist first, which the dialog must
// refuse with its own message and stay open, then answers with a ROM, waits for the main window,
// picks palette box 3, paints cell 1 of level 1, saves, closes the window, and compares the whole
// file with the expected bytes. Exits 0 on success.
//
//   drive-tarvelo TARVELO.EXE ROM
//   drive-tarvelo --cancel TARVELO.EXE   cancels the dialog instead: the editor must just end

#include "DialogDriver.h"
#include "TestWait.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Where the main window's controls sit in its client area, in pixels.
constexpr POINT PaletteBox3{224 + 6, 16 + 14 * 3 + 7};
constexpr POINT Cell1{106 + 6, 10 + 7};
constexpr POINT SaveButton{216 + 20, 184 + 8};
// Level 1's record: the level table starts at 0xBB58 with one record every 35 bytes, and the
// first level shown is record 1. Cell 1 is the high nibble of its first byte.
constexpr size_t Level1Record = 0xBB58 + 35;
constexpr int Painted = 3;

int failed(const char *what) {
    std::fprintf(stderr, "drive-tarvelo: %s\n", what);
    return 1;
}

std::vector<char> readAll(const std::wstring &path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Search {
    DWORD process;
    HWND found;
};

// The visible top-level window "Tarvelo" of the editor's process.
HWND mainWindow(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[32] = {};
            GetWindowTextW(window, title, 32);
            if (owner != s->process || !IsWindowVisible(window) ||
                std::wstring(title) != L"Tarvelo")
                return TRUE;
            s->found = window;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

COLORREF pixelAt(HWND window, POINT at) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(window, dc);
    return colour;
}

// A real press and release of the left button at a point of the window's client area, through
// the system's input queue, as a mouse makes it.
void click(HWND window, POINT at) {
    POINT screen = at;
    ClientToScreen(window, &screen);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT &input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = LONG((screen.x * 65535 + width / 2) / (width - 1));
        input.mi.dy = LONG((screen.y * 65535 + height / 2) / (height - 1));
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SetForegroundWindow(window);
    SendInput(1, &inputs[0], sizeof(INPUT));
    Sleep(150);
    SendInput(1, &inputs[1], sizeof(INPUT));
    Sleep(100);
    SendInput(1, &inputs[2], sizeof(INPUT));
    Sleep(250);
}

template <typename Condition> bool waitFor(Condition condition, int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeoutMs);
    while (GetTickCount64() < deadline) {
        if (condition())
            return true;
        Sleep(100);
    }
    return condition();
}

// Cancels the open dialog: the editor must end at once, with status 0 and no window.
int cancelAtStart(const wchar_t *exe) {
    DialogDriver dialog(L"Άνοιγμα", DialogDriver::Cancel, {}, TestWaitMs);
    std::wstring command = L"\"" + std::wstring(exe) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION editor{};
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &editor))
        return failed("tarvelo.exe does not start");
    const bool answered = dialog.finish();
    bool windowSeen = false;
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(TestWaitMs);
    while (WaitForSingleObject(editor.hProcess, 50) != WAIT_OBJECT_0 && GetTickCount64() < deadline)
        windowSeen = windowSeen || mainWindow(editor.dwProcessId) != nullptr;
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(editor.hProcess, &status);
    if (status == STILL_ACTIVE)
        TerminateProcess(editor.hProcess, 99);
    if (!answered)
        return failed("no open dialog appeared");
    if (status == STILL_ACTIVE)
        return failed("the editor went on after its open dialog was cancelled");
    if (windowSeen)
        return failed("the main window appeared after a cancel");
    if (status != 0)
        return failed("the editor ended with a nonzero status after a cancel");
    std::fprintf(stderr, "drive-tarvelo: a cancel ended the editor at once, without a window\n");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--cancel")
        return cancelAtStart(argv[2]);
    if (argc != 3)
        return failed("usage: drive-tarvelo TARVELO.EXE ROM | --cancel TARVELO.EXE");
    wchar_t full[MAX_PATH] = {};
    if (!GetFullPathNameW(argv[2], MAX_PATH, full, nullptr))
        return failed("the ROM path does not resolve");
    const std::wstring rom = full;
    const std::vector<char> original = readAll(rom);
    if (original.size() <= Level1Record)
        return failed("the ROM is too short");
    std::vector<char> expected = original;
    expected[Level1Record] = char((Painted << 4) | (original[Level1Record] & 0x0F));

    // Answer the open dialog with the ROM, as typed into its file name box, after a mistyped
    // name beside it.
    const std::wstring mistyped = rom.substr(0, rom.find_last_of(L'\\') + 1) + L"δεν υπάρχει.sfc";
    DialogDriver dialog(L"Άνοιγμα", DialogDriver::TypeAndConfirm, rom, TestWaitMs, mistyped);
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION editor{};
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &editor))
        return failed("tarvelo.exe does not start");
    while (!dialog.done())
        if (WaitForSingleObject(editor.hProcess, 100) == WAIT_OBJECT_0) {
            DWORD status = 0;
            GetExitCodeProcess(editor.hProcess, &status);
            std::fprintf(stderr, "drive-tarvelo: tarvelo.exe ended with status %lu\n", status);
            return failed("the editor ended before its open dialog was answered");
        }
    if (!dialog.finish()) {
        TerminateProcess(editor.hProcess, 99);
        if (dialog.refusal().empty())
            return failed("no open dialog appeared, or it took a name that does not exist");
        return failed("the open dialog closed after refusing a name that does not exist");
    }
    if (dialog.readOnlyBoxShown()) {
        TerminateProcess(editor.hProcess, 99);
        return failed("the open dialog offers to open the file read-only");
    }
    std::fprintf(stderr,
                 "drive-tarvelo: the open dialog refused a name that does not exist (\"%ls\")"
                 " and stayed open; then it was answered\n",
                 dialog.refusal().c_str());

    HWND window = nullptr;
    if (!waitFor([&] { return (window = mainWindow(editor.dwProcessId)) != nullptr; },
                 TestWaitMs)) {
        TerminateProcess(editor.hProcess, 99);
        return failed("the main window did not appear");
    }
    Sleep(1000);
    const COLORREF before = pixelAt(window, Cell1);

    click(window, PaletteBox3);
    click(window, Cell1);
    // What the grid shows changed under the pointer, where the screen can be read at all.
    const COLORREF after = pixelAt(window, Cell1);
    std::fprintf(stderr, "drive-tarvelo: cell 1 went from %06lx to %06lx\n", before, after);
    if (before != CLR_INVALID && after != CLR_INVALID && before == after) {
        TerminateProcess(editor.hProcess, 99);
        return failed("painting cell 1 changed nothing on the screen");
    }

    click(window, SaveButton);
    if (!waitFor([&] { return readAll(rom) == expected; }, TestWaitMs)) {
        TerminateProcess(editor.hProcess, 99);
        return failed("the saved file does not hold the expected bytes");
    }
    std::fprintf(stderr, "drive-tarvelo: saved\n");

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(editor.hProcess, DWORD(TestWaitMs)) != WAIT_OBJECT_0) {
        TerminateProcess(editor.hProcess, 99);
        return failed("the editor did not end after its window closed");
    }
    DWORD status = 1;
    GetExitCodeProcess(editor.hProcess, &status);
    CloseHandle(editor.hThread);
    CloseHandle(editor.hProcess);
    if (status != 0)
        return failed("the editor ended with a nonzero status");
    if (readAll(rom) != expected)
        return failed("the file changed after the save");
    std::fprintf(stderr, "drive-tarvelo: the whole file holds exactly the expected bytes\n");
    return 0;
}
