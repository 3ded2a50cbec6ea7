#pragma once

#include "TestWait.h"

#include <atomic>
#include <string>
#include <thread>

// Answers the next common file dialog in the user's place, from a thread of its own, so that it
// works while the dialog's own modal loop runs on the thread that called it, or in another
// process. It finds the dialog by its window class and caption, types the answer into the file
// name box and presses OK, or presses Cancel. With a mistyped name it first types that and
// presses OK, and notes what the dialog did: a message box of its own, dismissed with OK, and
// the dialog still open for the answer proper.
class DialogDriver {
public:
    enum Action { TypeAndConfirm, Cancel };

    // An empty caption matches any dialog. Gives up after timeoutMs, cancelling any file
    // dialog still open then.
    DialogDriver(std::wstring caption, Action action, std::wstring typed = {},
                 int timeoutMs = TestWaitMs, std::wstring mistyped = {});
    ~DialogDriver();

    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    // Waits for the watch to end; true when the dialog was found and answered.
    bool finish();
    // Whether the watch has ended, without waiting.
    bool done() const { return mDone; }
    // The text that was in the file name box when the dialog was found.
    const std::wstring &initialName() const { return mInitialName; }
    // The folder the dialog showed when it was found; read only from a dialog of this process.
    const std::wstring &initialFolder() const { return mInitialFolder; }
    // Whether the dialog showed its "open as read-only" box.
    bool readOnlyBoxShown() const { return mReadOnlyBoxShown; }
    // After a mistyped name: the text of the dialog's message box, empty when none came, and
    // whether the dialog was still open once that box was dismissed.
    const std::wstring &refusal() const { return mRefusal; }
    bool stayedOpen() const { return mStayedOpen; }

private:
    void watch();
    void refuseMistyped(void *dialog, unsigned long long deadline);

    std::wstring mCaption;
    Action mAction;
    std::wstring mTyped;
    int mTimeoutMs;
    std::wstring mMistyped;
    std::wstring mInitialName;
    std::wstring mInitialFolder;
    bool mReadOnlyBoxShown = false;
    std::wstring mRefusal;
    bool mStayedOpen = false;
    std::atomic<bool> mAnswered{false};
    std::atomic<bool> mDone{false};
    std::thread mThread;
};
