// The box answerer's thread searches the process's windows while the test
// thread goes on with its own: it must never wait for that thread to answer.
#include "WindowTestSupport.h"
#include <gtest/gtest.h>

namespace
{
std::atomic<int> g_nTextsAsked{0};

LRESULT CALLBACK CountingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_GETTEXT && ::InSendMessage())
        ++g_nTextsAsked;
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}
} // namespace

// The test thread serves nothing while the answerer searches (here it sleeps),
// then waits for the answerer to end: the search asks none of this thread's
// windows for their text, or the answerer would wait on the thread that
// waits on it.
TEST(BoxAnswerer, SearchesWithoutWaitingForTheTestThread)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BoxAnswererTestWindow";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"busy", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    g_nTextsAsked = 0;
    {
        CBoxAnswerer answerer;
        ::Sleep(100);
    }
    EXPECT_EQ(g_nTextsAsked, 0);
    ::DestroyWindow(hWnd);
}
