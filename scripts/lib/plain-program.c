// A program that imports nothing outside KnownDLLs and confines its DLL search as ours do, for
// scripts/check-windows-dlls: a DLL that Wine loads from beside it anyway is loaded by Wine's own
// DLLs (its user32 imports version.dll, its theming loads uxtheme.dll), which Windows, taking the
// dependencies of its KnownDLLs from the system folder, would not do. With "window" it shows a
// window for a second, as the editor does, and exits.
#include <windows.h>

#include <string.h>

int main(int argc, char **argv) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (argc > 1 && strcmp(argv[1], "window") == 0) {
        HWND window = CreateWindowA("BUTTON", "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                    100, NULL, NULL, NULL, NULL);
        const DWORD start = GetTickCount();
        MSG message;
        while (GetTickCount() - start < 1000) {
            while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            Sleep(10);
        }
        DestroyWindow(window);
    }
    return GetSystemMetrics(SM_CXSCREEN) > 0 ? 0 : 1;
}
