// Prints the version resource of each file named, through the calls Explorer's Properties use
// (GetFileVersionInfoW, VerQueryValueW), in UTF-8, one "FILE: FIELD: VALUE" line each: the fixed
// file and product versions, the language blocks, and each block's texts. For
// scripts/check-windows-dlls; exits 1 when a file has no version resource.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

// Passing -1 converts the terminating zero as well, so fputs gets a complete string. A text whose
// UTF-8 form does not fit in the 4096 bytes makes the conversion return 0, and nothing is printed
// for it.
static void put(const wchar_t *text) {
    char utf8[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    if (length > 0)
        fputs(utf8, stdout);
}

// Each part goes through put() separately, so the size of its buffer bounds one part and not the
// whole line.
static void line(const wchar_t *file, const wchar_t *field, const wchar_t *value) {
    put(file);
    put(L": ");
    put(field);
    put(L": ");
    put(value);
    put(L"\n");
}

int wmain(int argc, wchar_t **argv) {
    static const wchar_t *const fields[] = {
        L"CompanyName",    L"FileDescription",  L"FileVersion", L"InternalName",
        L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"};
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const wchar_t *file = argv[i];
        // Cuts the path after its last backslash: "C:\x\a.dll" is reported as "a.dll", and a name
        // without a backslash is kept whole.
        const wchar_t *name = wcsrchr(file, L'\\') ? wcsrchr(file, L'\\') + 1 : file;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
        // A size of 0 means that there is no version information to load; data then stays NULL and
        // takes the error branch below, where free(NULL) does nothing.
        void *data = size ? malloc(size) : NULL;
        if (!data || !GetFileVersionInfoW(file, 0, size, data)) {
            line(name, L"error", L"no version resource");
            // The status stays 1 from here on, but the files that follow are still printed.
            status = 1;
            free(data);
            continue;
        }
        VS_FIXEDFILEINFO *fixed = NULL;
        UINT length = 0;
        wchar_t value[256];
        // VerQueryValueW returns pointers into data and copies nothing, so data has to outlive
        // fixed, languages and text.
        if (VerQueryValueW(data, L"\\", (void **)&fixed, &length) && fixed) {
            // Each 32-bit half holds two numbers, the high word first: 0x00010002 gives "1.2".
            swprintf(value, 256, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                     LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                     LOWORD(fixed->dwFileVersionLS));
            line(name, L"fixed FileVersion", value);
            swprintf(value, 256, L"%u.%u.%u.%u", HIWORD(fixed->dwProductVersionMS),
                     LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                     LOWORD(fixed->dwProductVersionLS));
            line(name, L"fixed ProductVersion", value);
        }
        WORD *languages = NULL;
        // Without this reset, length could still hold the size from the query above, and the loop
        // would run with no language table.
        if (!VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void **)&languages, &length))
            length = 0;
        // The length is in bytes and a block takes two words: 4 bytes make one pass, 0 bytes none,
        // and an odd word at the end is left out.
        for (UINT l = 0; l + 1 < length / sizeof(WORD); l += 2) {
            swprintf(value, 256, L"%04x%04x", languages[l], languages[l + 1]);
            line(name, L"language block", value);
            for (size_t f = 0; f < sizeof fields / sizeof fields[0]; ++f) {
                wchar_t query[128];
                wchar_t *text = NULL;
                UINT textLength = 0;
                swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", languages[l],
                         languages[l + 1], fields[f]);
                // A field that the block does not have is passed over without a line and without
                // changing the status.
                if (VerQueryValueW(data, query, (void **)&text, &textLength) && text)
                    line(name, fields[f], text);
            }
        }
        free(data);
    }
    return status;
}
