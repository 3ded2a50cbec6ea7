// The installer's own step, run by the installer and the uninstaller from their temporary
// folder: the work NSIS cannot do with its strings of 1,024 characters, on values of any
// length. No window, no console; the exit status is the answer.
//
//   tarvelo-setup-step add-to-path FOLDER
//       appends FOLDER to HKCU\Environment\Path unless an entry names it already, keeping the
//       value's type (a missing value is made REG_EXPAND_SZ). 0: added to the value,
//       10: added as a new value, 1: already there, nothing written.
//   tarvelo-setup-step remove-from-path old|new FOLDER
//       takes out the last entry naming FOLDER and nothing else; with "new" (the installer
//       made the value) a value left empty is deleted. 0: taken out, 1: not there.
//   tarvelo-setup-step same-file SHA256[,SHA256...] FILE
//       0: FILE's SHA-256 is one of those given, 1: it is not, 4: there is no FILE.
// 2: a command line not as above; 3: the registry or the file could not be read or written.
// Both PATH commands tell the running programs that the environment changed.

#include "SetupStep.h"

#include <windows.h>

#include <wincrypt.h>

#include <string>
#include <vector>

namespace {

enum Status { Done = 0, Unchanged = 1, Usage = 2, Failed = 3, NoFile = 4, AddedNew = 10 };

bool sameFolderName(std::u16string_view a, std::u16string_view b) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t *>(a.data()), int(a.size()),
                                reinterpret_cast<const wchar_t *>(b.data()), int(b.size()),
                                TRUE) == CSTR_EQUAL;
}

struct PathValue {
    bool exists = false;
    DWORD type = REG_EXPAND_SZ;
    std::u16string text;
};

// The whole value, however long, without its terminating NUL.
bool readPath(HKEY key, PathValue &value) {
    std::vector<BYTE> data(4096);
    for (;;) {
        DWORD size = DWORD(data.size());
        DWORD type = 0;
        const LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, data.data(), &size);
        if (status == ERROR_FILE_NOT_FOUND) {
            value = PathValue{};
            return true;
        }
        if (status == ERROR_MORE_DATA) {
            data.resize(size_t(size) + 2);
            continue;
        }
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return false;
        value.exists = true;
        value.type = type;
        value.text.assign(reinterpret_cast<const char16_t *>(data.data()), size / 2);
        while (!value.text.empty() && value.text.back() == u'\0')
            value.text.pop_back();
        return true;
    }
}

bool writePath(HKEY key, const PathValue &value) {
    const DWORD size = DWORD((value.text.size() + 1) * sizeof(char16_t));
    return RegSetValueExW(key, L"Path", 0, value.type,
                          reinterpret_cast<const BYTE *>(value.text.c_str()),
                          size) == ERROR_SUCCESS;
}

void announceEnvironmentChange() {
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, LPARAM(L"Environment"),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

int changePath(const std::u16string &folder, bool adding, bool madeByInstaller) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return Failed;
    PathValue value;
    int status = Failed;
    if (readPath(key, value)) {
        const bool wasThere = value.exists;
        const auto changed = adding
                                 ? setupstep::pathWithFolder(value.text, folder, sameFolderName)
                                 : setupstep::pathWithoutFolder(value.text, folder, sameFolderName);
        if (!changed) {
            status = Unchanged;
        } else if (!adding && changed->empty() && madeByInstaller) {
            status = RegDeleteValueW(key, L"Path") == ERROR_SUCCESS ? Done : Failed;
        } else {
            value.text = *changed;
            status = writePath(key, value) ? (adding && !wasThere ? AddedNew : Done) : Failed;
        }
    }
    RegCloseKey(key);
    if (status == Done || status == AddedNew)
        announceEnvironmentChange();
    return status;
}

int sha256(const std::u16string &file, std::string &hex) {
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(file.c_str()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NoFile : Failed;
    }
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    bool ok =
        CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) &&
        CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash);
    std::vector<BYTE> buffer(1 << 16);
    for (DWORD got = 0; ok;) {
        ok = ReadFile(handle, buffer.data(), DWORD(buffer.size()), &got, nullptr);
        if (!ok || got == 0)
            break;
        ok = CryptHashData(hash, buffer.data(), got, 0);
    }
    BYTE digest[32] = {};
    DWORD length = sizeof digest;
    ok = ok && CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) && length == 32;
    if (hash)
        CryptDestroyHash(hash);
    if (provider)
        CryptReleaseContext(provider, 0);
    CloseHandle(handle);
    if (!ok)
        return Failed;
    static const char digits[] = "0123456789abcdef";
    hex.clear();
    for (const BYTE b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return Done;
}

int sameFile(const std::u16string &sums, const std::u16string &file) {
    std::string hex;
    const int status = sha256(file, hex);
    if (status != Done)
        return status;
    size_t start = 0;
    while (start <= sums.size()) {
        size_t end = sums.find(u',', start);
        if (end == std::u16string::npos)
            end = sums.size();
        std::string sum;
        for (size_t i = start; i < end; ++i)
            sum += char(sums[i] >= u'A' && sums[i] <= u'F' ? sums[i] - u'A' + u'a' : sums[i]);
        if (sum == hex)
            return Done;
        start = end + 1;
    }
    return Unchanged;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::u16string_view line(reinterpret_cast<const char16_t *>(GetCommandLineW()));
    const auto plain = setupstep::parseStepCommand(line, false);
    if (plain && plain->verb == u"add-to-path")
        return changePath(plain->rest, true, false);
    const auto worded = setupstep::parseStepCommand(line, true);
    if (worded && worded->verb == u"remove-from-path" &&
        (worded->word == u"old" || worded->word == u"new"))
        return changePath(worded->rest, false, worded->word == u"new");
    if (worded && worded->verb == u"same-file")
        return sameFile(worded->word, worded->rest);
    return Usage;
}
