// Walks the installer's pages as a person would and says what each shows: the licence page
// (its forward button must read "Next", not "I agree", and the page must not ask for
// acceptance), the folder page, then the finish page (a ticked box that starts Tarvelo), and
// presses the forward button on each. Exits 0 when every page was as it should be; the caller
// then sees the editor start. scripts/check-windows-package runs it under Wine.
//
//   drive-installer SETUP.EXE

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Control {
    HWND window;
    int id;
    std::wstring className;
    std::wstring text;
};

std::string utf8(const std::wstring &text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

struct Search {
    DWORD process;
    HWND found;
};

// The installer's visible top-level window.
HWND installerWindow(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->process || !IsWindowVisible(window) ||
                GetDlgItem(window, IDOK) == nullptr)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

// Every visible control under the window, the page's own included.
std::vector<Control> controls(HWND window) {
    std::vector<Control> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            if (!IsWindowVisible(child))
                return TRUE;
            wchar_t className[64] = {};
            GetClassNameW(child, className, 64);
            // GetWindowText reads no control of another process: the message does.
            DWORD_PTR length = 0;
            SendMessageTimeoutW(child, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
            std::wstring text(size_t(length) + 1, L'\0');
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(child, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()),
                                SMTO_ABORTIFHUNG, 2000, &copied);
            text.resize(size_t(copied));
            reinterpret_cast<std::vector<Control> *>(data)->push_back(
                {child, GetDlgCtrlID(child), className, text});
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

bool anyTextHas(const std::vector<Control> &all, const std::wstring &part) {
    for (const Control &c : all)
        if (c.text.find(part) != std::wstring::npos)
            return true;
    return false;
}

const Control *withText(const std::vector<Control> &all, const std::wstring &text) {
    for (const Control &c : all)
        if (c.text == text)
            return &c;
    return nullptr;
}

std::wstring forwardButtonText(HWND window) {
    for (const Control &c : controls(window))
        if (c.id == IDOK && c.className == L"Button")
            return c.text;
    return {};
}

// Waits up to 60 s for a page that shows the given text; when none comes, lists what the
// installer's window shows instead.
HWND waitForPage(DWORD process, const std::wstring &shown) {
    HWND window = nullptr;
    for (int i = 0; i < 600; ++i) {
        window = installerWindow(process);
        if (window && anyTextHas(controls(window), shown))
            return window;
        Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "drive-installer: the installer shows no window\n");
        return nullptr;
    }
    std::fprintf(stderr, "drive-installer: the installer's window shows:\n");
    for (const Control &c : controls(window))
        std::fprintf(stderr, "  %d %s \"%s\"\n", c.id, utf8(c.className).c_str(),
                     utf8(c.text.substr(0, 80)).c_str());
    return nullptr;
}

void pressForward(HWND window) {
    PostMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
}

int failed(const std::string &what) {
    std::fprintf(stderr, "drive-installer: %s\n", what.c_str());
    return 1;
}

} // namespace

int wmain(int argc, wchar_t *argv[]) {
    if (argc != 2)
        return failed("usage: drive-installer SETUP.EXE");
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return failed("cannot start the installer");

    // The licence, for information: "Next", and a text that asks for no acceptance.
    HWND window = waitForPage(process.dwProcessId, L"GNU GENERAL PUBLIC LICENSE");
    if (!window)
        return failed("no licence page within 60 s");
    const std::wstring licenceButton = forwardButtonText(window);
    std::printf("licence page: forward button \"%s\"\n", utf8(licenceButton).c_str());
    if (licenceButton.find(L"Επόμενο") == std::wstring::npos)
        return failed("the licence page's forward button does not read \"Επόμενο\"");
    const std::vector<Control> licencePage = controls(window);
    if (anyTextHas(licencePage, L"Συμφωνώ") || anyTextHas(licencePage, L"αποδέχεστε"))
        return failed("the licence page asks for acceptance");
    if (!anyTextHas(licencePage, L"δεν ζητά αποδοχή"))
        return failed("the licence page does not say that no acceptance is needed");
    pressForward(window);

    // With the console program, the components page (the PATH entry, off unless chosen) comes
    // before the folder; it is passed as it is.
    for (int i = 0; i < 100; ++i) {
        window = installerWindow(process.dwProcessId);
        const std::vector<Control> page = window ? controls(window) : std::vector<Control>{};
        if (anyTextHas(page, L"Programs\\Tarvelo"))
            break;
        bool components = false;
        for (const Control &c : page)
            components = components || c.className == L"SysTreeView32";
        if (components) {
            std::printf("components page: forward button \"%s\"\n",
                        utf8(forwardButtonText(window)).c_str());
            pressForward(window);
            break;
        }
        Sleep(100);
    }

    // The folder: the forward button installs.
    window = waitForPage(process.dwProcessId, L"Programs\\Tarvelo");
    if (!window)
        return failed("no folder page within 60 s");
    std::printf("folder page: forward button \"%s\"\n", utf8(forwardButtonText(window)).c_str());
    pressForward(window);

    // The finish page offers, ticked, to start the editor.
    window = waitForPage(process.dwProcessId, L"Εκκίνηση του Tarvelo");
    if (!window)
        return failed("no finish page offering to start Tarvelo within 60 s");
    const Control *run = withText(controls(window), L"Εκκίνηση του Tarvelo");
    if (!run || SendMessageW(run->window, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return failed("the finish page's box that starts Tarvelo is not ticked");
    std::printf("finish page: \"%s\" ticked, forward button \"%s\"\n", utf8(run->text).c_str(),
                utf8(forwardButtonText(window)).c_str());
    pressForward(window);

    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0)
        return failed("the installer did not end within 60 s of its finish page");
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (status != 0)
        return failed("the installer ended with status " + std::to_string(status));
    std::printf("drive-installer: every page as it should be\n");
    return 0;
}
