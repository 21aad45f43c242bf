// A test's helper thread reads the test thread's windows and sends to them
// while the test thread serves nothing or waits for it to end, and neither
// waits for ever.
#include "CHelperThread.h"

#include <gtest/gtest.h>

TEST(HelperThread, ReadsAndSendsToTheTestThreadsWindowWhileItIsJoined)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"kept title", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    HANDLE hRead = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::wstring text;
    LRESULT lAnswered = 0;
    DWORD_PTR nLength = 0;
    {
        // A send that nothing served would end by its time-out.
        CHelperThread helper([&] {
            text = KeptWindowText(hWnd);
            ::SetEvent(hRead);
            lAnswered = ::SendMessageTimeoutW(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &nLength);
        });
        EXPECT_EQ(::WaitForSingleObject(hRead, 5000), WAIT_OBJECT_0) << "the text was asked of the window";
        helper.Join();
    }
    EXPECT_EQ(text, L"kept title");
    EXPECT_NE(lAnswered, 0) << "the send was not served while the helper was joined";
    EXPECT_EQ(nLength, 10u);
    ::CloseHandle(hRead);
    ::DestroyWindow(hWnd);
}
