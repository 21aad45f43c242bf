// A thread that works beside a test (answers the message boxes and dialogs
// the test thread shows) and the one safe way for it to read that thread's
// windows. A message sent to a window waits until the window's thread serves
// it: a helper that sends one while the test thread waits for the helper to
// end would wait for ever. So helpers read the text a window keeps, which
// sends nothing, and the test thread serves the messages sent to its windows
// while it waits for a helper (a send the helper still makes, such as typing
// into a dialog's edit, cannot hang the wait either).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

// The text the window keeps (a title, a static control's text), read without
// sending the window a message.
inline std::wstring KeptWindowText(HWND hWnd)
{
    WCHAR szText[1024] = {};
    ::InternalGetWindowText(hWnd, szText, 1024);
    return szText;
}

class CHelperThread
{
public:
    explicit CHelperThread(std::function<void()> run)
        : m_hEnded(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this, run] {
              run();
              ::SetEvent(m_hEnded);
          })
    {
    }
    ~CHelperThread()
    {
        Join();
        ::CloseHandle(m_hEnded);
    }
    CHelperThread(const CHelperThread&) = delete;
    CHelperThread& operator=(const CHelperThread&) = delete;

    // Waits for the thread to end, serving meanwhile only the messages other
    // threads send to this thread's windows: posted messages, timers and
    // input stay queued for the test.
    void Join()
    {
        if (!m_thread.joinable())
            return;
        while (::MsgWaitForMultipleObjectsEx(1, &m_hEnded, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE) ==
               WAIT_OBJECT_0 + 1)
        {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        m_thread.join();
    }

private:
    HANDLE m_hEnded;
    std::thread m_thread;
};
