#include "DialogLayer.h"

#include <algorithm>
#include <vector>

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

namespace {

// A wide copy of one of the record's texts, NULs inside included, for the dialog to read or
// write. It is never shorter than the capacity announced for it, and always ends in a NUL.
class WideText {
public:
    WideText(const QString &text, qint32 capacity = 0)
        : mNull(text.isNull())
        , mBuffer(std::max<size_t>(size_t(text.size()), size_t(std::max(capacity, 0))) + 1, L'\0') {
        std::copy(text.utf16(), text.utf16() + text.size(), mBuffer.begin());
    }

    wchar_t *data() { return mNull ? nullptr : mBuffer.data(); }
    // What the dialog left, up to its first NUL.
    QString text() const { return QString::fromWCharArray(mBuffer.data()); }

private:
    bool mNull;
    std::vector<wchar_t> mBuffer;
};

HWND ownerWindow(qint32 handle) {
    // Window handles carry 32 significant bits, sign-extended on 64-bit Windows.
    const HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
    return handle != 0 && IsWindow(owner) ? owner : nullptr;
}

// Bits the editor adds for its own sake: the dialog neither lists the file among the user's
// recent documents nor moves the working folder. They are taken off again on return unless
// the caller set them.
constexpr DWORD OwnBits = OFN_DONTADDTORECENT | OFN_NOCHANGEDIR;

class Win32FileDialogs final : public DialogLayer {
protected:
    int show(OpenFileNameRecord &record, bool save) override;
};

int Win32FileDialogs::show(OpenFileNameRecord &record, bool save) {
    if (record.lpstrFile.isNull() || record.nMaxFile <= 0)
        return 0;

    // The record keeps its own 76-byte layout; the wide call gets the system's record, filled
    // from it field by field.
    WideText filter(record.lpstrFilter);
    WideText customFilter(record.lpstrCustomFilter, record.nMaxCustFilter);
    WideText file(record.lpstrFile, record.nMaxFile);
    WideText fileTitle(record.lpstrFileTitle, record.nMaxFileTitle);
    WideText initialDir(upToNul(record.lpstrInitialDir));
    const QString verb = dialogVerb(save);
    const QString titleText = upToNul(record.lpstrTitle);
    WideText title(titleText.isEmpty() ? verb : titleText);
    // An empty default extension means none: the dialog then appends nothing.
    const QString defaultExtText = upToNul(record.lpstrDefExt);
    WideText defaultExt(defaultExtText.isEmpty() ? QString() : defaultExtText);
    WideText templateName(record.lpTemplateName);

    OPENFILENAMEW native{};
    native.lStructSize = sizeof(OPENFILENAMEW);
    native.hwndOwner = ownerWindow(record.hwndOwner);
    native.hInstance = nullptr;
    native.lpstrFilter = filter.data();
    native.lpstrCustomFilter = customFilter.data();
    native.nMaxCustFilter = DWORD(std::max(record.nMaxCustFilter, 0));
    native.nFilterIndex = DWORD(record.nFilterIndex);
    native.lpstrFile = file.data();
    native.nMaxFile = DWORD(record.nMaxFile);
    native.lpstrFileTitle = fileTitle.data();
    native.nMaxFileTitle = DWORD(std::max(record.nMaxFileTitle, 0));
    native.lpstrInitialDir = initialDir.data();
    native.lpstrTitle = title.data();
    native.Flags = DWORD(record.Flags) | OwnBits;
    native.lpstrDefExt = defaultExt.data();
    native.lCustData = 0;
    native.lpfnHook = nullptr;
    native.lpTemplateName = templateName.data();

    const BOOL chosen = save ? GetSaveFileNameW(&native) : GetOpenFileNameW(&native);
    if (!chosen) {
        mFailure.code = quint32(::CommDlgExtendedError());
        // The dialog then leaves the characters it needed, NUL included, in the first
        // character of the file buffer; it does not say which path that was.
        if (mFailure.code == FNERR_BUFFERTOOSMALL)
            mFailure.needed = qint32(quint16(file.data()[0]));
        return 0;
    }

    const QString path = file.text();
    const QString name = fileTitle.text();
    if (!writeChoice(record, path, name))
        return 0;
    record.nFilterIndex = qint32(native.nFilterIndex);
    record.nFileOffset = quint16(native.nFileOffset);
    record.nFileExtension = quint16(native.nFileExtension);
    record.Flags = qint32((native.Flags & ~OwnBits) | (DWORD(record.Flags) & OwnBits));
    return 1;
}

} // namespace

FileDialogApi &systemFileDialogs() {
    static Win32FileDialogs instance;
    return instance;
}
