// Reads and writes HKCU\Environment\Path byte for byte, at any length, for
// scripts/check-windows-package (`reg query` is no witness for a value of 32,000 characters).
//
//   user-path read FILE         FILE gets the value's bytes; prints its type or "missing"
//   user-path write TYPE FILE   the value becomes FILE's bytes, of type REG_SZ or REG_EXPAND_SZ
//   user-path delete            no value

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int failed(const char *what) {
    std::fprintf(stderr, "user-path: %s\n", what);
    return 1;
}

HKEY environment() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
    return key;
}

} // namespace

int wmain(int argc, wchar_t *argv[]) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    HKEY key = environment();
    if (!key)
        return failed("cannot open HKCU\\Environment");
    if (command == L"read" && argc == 3) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, nullptr, &size);
        FILE *out = _wfopen(argv[2], L"wb");
        if (!out)
            return failed("cannot write the file");
        if (status == ERROR_FILE_NOT_FOUND) {
            std::fclose(out);
            std::printf("missing\n");
            return 0;
        }
        std::vector<BYTE> data(size_t(size) + 1);
        status = RegQueryValueExW(key, L"Path", nullptr, &type, data.data(), &size);
        if (status != ERROR_SUCCESS)
            return failed("cannot read Path");
        std::fwrite(data.data(), 1, size, out);
        std::fclose(out);
        std::printf("%s\n", type == REG_SZ          ? "REG_SZ"
                            : type == REG_EXPAND_SZ ? "REG_EXPAND_SZ"
                                                    : "other");
        return 0;
    }
    if (command == L"write" && argc == 4) {
        const std::wstring typeName = argv[2];
        const DWORD type = typeName == L"REG_SZ" ? REG_SZ : REG_EXPAND_SZ;
        FILE *in = _wfopen(argv[3], L"rb");
        if (!in)
            return failed("cannot read the file");
        std::vector<BYTE> data;
        BYTE buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            data.insert(data.end(), buffer, buffer + got);
        std::fclose(in);
        if (RegSetValueExW(key, L"Path", 0, type, data.data(), DWORD(data.size())) != ERROR_SUCCESS)
            return failed("cannot write Path");
        return 0;
    }
    if (command == L"delete" && argc == 2) {
        const LSTATUS status = RegDeleteValueW(key, L"Path");
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 0
                                                                         : failed("cannot delete");
    }
    return failed("usage: user-path read FILE | write TYPE FILE | delete");
}
