/*
 * Helpers for window tests: finding a window of this process by class and optional title,
 * answering message boxes from a background thread, pumping messages until a condition holds, and
 * making a plain host window. The box answerer polls for a shown message box, records its text
 * under the lock, clicks the chosen button, then waits for that box to go; its destructor stops
 * and joins the thread.
 */
#include "WindowTestSupport.h"

namespace
{
struct FindData
{
    LPCWSTR lpszClass;
    LPCWSTR lpszTitle;
    HWND hFound;
};

// Returning FALSE stops EnumWindows at the first match; windows of other processes are skipped,
// the class is compared without case, and the title only when one is given.
BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam)
{
    auto* pData = reinterpret_cast<FindData*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != ::GetCurrentProcessId())
        return TRUE;
    WCHAR szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    if (lstrcmpiW(szClass, pData->lpszClass) == 0 &&
        (pData->lpszTitle == nullptr || KeptWindowText(hWnd) == pData->lpszTitle))
    {
        pData->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// A message box carries its text in a static control with id 0xFFFF.
const int kBoxTextId = 0xFFFF;

// A message box of the process on show.
HWND FindShownBox()
{
    HWND hBox = nullptr;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hWnd, &pid);
            WCHAR szClass[16] = {};
            ::GetClassNameW(hWnd, szClass, 16);
            // #32770 is the system dialog class; only visible ones of this process that hold the
            // text control count as boxes.
            if (pid != ::GetCurrentProcessId() || lstrcmpW(szClass, L"#32770") != 0 || !::IsWindowVisible(hWnd) ||
                ::GetDlgItem(hWnd, kBoxTextId) == nullptr)
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hBox));
    return hBox;
}
} // namespace

HWND FindProcessWindow(LPCWSTR lpszClass, LPCWSTR lpszTitle)
{
    FindData data = { lpszClass, lpszTitle, nullptr };
    ::EnumWindows(FindProc, reinterpret_cast<LPARAM>(&data));
    return data.hFound;
}

// The polling thread starts as soon as the answerer is made.
CBoxAnswerer::CBoxAnswerer(int nButton) : m_nButton(nButton), m_thread([this] { Run(); }) {}

CBoxAnswerer::~CBoxAnswerer()
{
    m_bStop = true;
    m_thread.Join();
}

std::vector<std::wstring> CBoxAnswerer::Texts()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A copy is returned so callers read the texts without holding the lock.
    return m_texts;
}

void CBoxAnswerer::Run()
{
    while (!m_bStop)
    {
        // The button id goes as a BN_CLICKED command, as a click would send; the wait after it is
        // at most 200 rounds of 10 ms, about 2 s.
        if (HWND hBox = FindShownBox())
        {
            const std::wstring text = KeptWindowText(::GetDlgItem(hBox, kBoxTextId));
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_texts.push_back(text);
            }
            ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(m_nButton, BN_CLICKED), 0);
            // Wait until that box has gone before looking for the next one.
            for (int i = 0; i < 200 && !m_bStop && ::IsWindow(hBox); ++i)
                ::Sleep(10);
        }
        ::Sleep(10);
    }
}

bool PumpUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs, CWinThread* pThread)
{
    DWORD dwStart = ::GetTickCount();
    while (!pred())
    {
        // Unsigned subtraction keeps the elapsed time right across a tick count wraparound; a
        // predicate already true returns at once without pumping.
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // The thread looks first, so accelerators apply as in its own loop; a message it
            // handled is not dispatched again.
            if (pThread == nullptr || !pThread->PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        ::Sleep(1);
    }
    return true;
}

HWND CreateHostWindow()
{
    // STATIC needs no registering; without WS_VISIBLE the 300 by 200 top-level window stays
    // hidden.
    return ::CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}
