#pragma once

#include <atomic>
#include <string>
#include <thread>

// Answers the next common file dialog in the user's place, from a thread of its own, so that it
// works while the dialog's own modal loop runs on the thread that called it, or in another
// process. It finds the dialog by its window class and caption, types the answer into the file
// name box and presses OK, or presses Cancel.
class DialogDriver {
public:
    enum Action { TypeAndConfirm, Cancel };

    // An empty caption matches any dialog. Gives up after timeoutMs, cancelling any file
    // dialog still open then.
    DialogDriver(std::wstring caption, Action action, std::wstring typed = {},
                 int timeoutMs = 30000);
    ~DialogDriver();

    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    // Waits for the watch to end; true when the dialog was found and answered.
    bool finish();
    // Whether the watch has ended, without waiting.
    bool done() const { return mDone; }
    // The text that was in the file name box when the dialog was found.
    const std::wstring &initialName() const { return mInitialName; }

private:
    void watch();

    std::wstring mCaption;
    Action mAction;
    std::wstring mTyped;
    int mTimeoutMs;
    std::wstring mInitialName;
    std::atomic<bool> mAnswered{false};
    std::atomic<bool> mDone{false};
    std::thread mThread;
};
