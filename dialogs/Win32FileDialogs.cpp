#include "Win32FileDialogs.h"

#include "DialogLayer.h"

#include <QDir>

#include <algorithm>
#include <vector>

#include <cderr.h>

namespace {

Win32DialogCalls calls;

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
    // What the dialog left, up to its first NUL within the first `capacity` characters, the
    // room it was told of; all of them when it left no NUL there.
    QString text(qint32 capacity) const {
        const auto begin = mBuffer.begin();
        const auto end = begin + std::min<size_t>(size_t(std::max(capacity, 0)), mBuffer.size());
        return QString::fromWCharArray(mBuffer.data(), std::find(begin, end, L'\0') - begin);
    }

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
// And for the open dialog: no "open as read-only" box, whose tick the editor could not honour,
// and a name or folder that does not exist is refused by the dialog itself, with its own
// message, while it stays open for another choice.
constexpr DWORD OwnOpenBits = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

// The positions the dialog reports lie in the path it wrote: the name starts within it, and
// the extension, where there is one, within the name or at the path's end (a name typed
// without one).
bool positionsInPath(const OPENFILENAMEW &native, const QString &path) {
    const qsizetype name = native.nFileOffset;
    const qsizetype extension = native.nFileExtension;
    return name <= path.size() &&
           (extension == 0 || (extension >= name && extension <= path.size()));
}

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
    // In the system's own separators: Windows' path rules are spelt with backslashes.
    WideText initialDir(QDir::toNativeSeparators(upToNul(record.lpstrInitialDir)));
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
    const DWORD added = save ? OwnBits : OwnBits | OwnOpenBits;
    native.Flags = DWORD(record.Flags) | added;
    native.lpstrDefExt = defaultExt.data();
    native.lCustData = 0;
    native.lpfnHook = nullptr;
    native.lpTemplateName = templateName.data();

    const BOOL chosen = save ? calls.save(&native) : calls.open(&native);
    if (!chosen) {
        mFailure.code = quint32(calls.extendedError());
        // The dialog then leaves the characters it needed, NUL included, in the first
        // character of the file buffer; it does not say which path that was. A count that
        // would have fitted cannot be right: the path needed at least one more than there was.
        if (mFailure.code == FNERR_BUFFERTOOSMALL)
            mFailure.needed = std::max(qint32(quint16(file.data()[0])), record.nMaxFile + 1);
        return 0;
    }

    const QString path = file.text(record.nMaxFile);
    const QString name = fileTitle.text(record.nMaxFileTitle);
    if (!positionsInPath(native, path)) {
        mFailure = {FNERR_INVALIDFILENAME, 0, path};
        return 0;
    }
    if (!writeChoice(record, path, name))
        return 0;
    record.nFilterIndex = qint32(native.nFilterIndex);
    record.nFileOffset = quint16(native.nFileOffset);
    record.nFileExtension = quint16(native.nFileExtension);
    record.Flags = qint32((native.Flags & ~added) | (DWORD(record.Flags) & added));
    return 1;
}

} // namespace

Win32DialogCallsGuard::Win32DialogCallsGuard(const Win32DialogCalls &replacement)
    : mPrevious(calls) {
    calls = replacement;
}

Win32DialogCallsGuard::~Win32DialogCallsGuard() {
    calls = mPrevious;
}

FileDialogApi &systemFileDialogs() {
    static Win32FileDialogs instance;
    return instance;
}
