#include "CZMRKeyboardManager.h"
#include "CZMRCommandBar.h"
#include "CZMRMouseManager.h"
#include "ZMRRunInSystemCallback.h"
#include "ZMRCommandBarDefs.h"
#include "ZMRIfReferenced.h"
#include <vector>

namespace
{
// Bits of a keyboard hook's key data.
const LPARAM KEYDATA_ALT = 0x20000000;
const LPARAM KEYDATA_WASDOWN = 0x40000000;
const LPARAM KEYDATA_RELEASE = LPARAM(0x80000000);

// A menu of the system's (a window menu, a tracked menu) or its move or
// size loop runs on this thread.
bool IsSystemLoopRunning()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_INMOVESIZE)) != 0;
}

HINSTANCE HookModule()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    return hInstance ? hInstance : ::GetModuleHandleW(nullptr);
}

// The message that runs the next waiting action, on the manager's window.
const UINT WM_RUNKEYACTION = WM_USER + 1;
const wchar_t ACTION_WINDOW_CLASS[] = L"ZMRKeyActions";
} // namespace

CZMRKeyboardManager::CZMRKeyboardManager()
    : m_hHookKeyboard(nullptr), m_hHookCallWndProc(nullptr), m_lstSinks(10), m_nHookDepth(0),
      m_hWndActions(nullptr), m_nActionMessagesDue(0)
{
}

CZMRKeyboardManager::~CZMRKeyboardManager()
{
    RemoveHooks();
    // The thread ends: what still waits runs no more, and lets go of what it
    // held once the window is gone.
    std::list<std::function<void()>> dropped;
    dropped.swap(m_actions);
    if (m_hWndActions && ::IsWindow(m_hWndActions))
        ::DestroyWindow(m_hWndActions);
    m_hWndActions = nullptr;
}

void CZMRKeyboardManager::InstallHooks()
{
    // A hook that could not be set stays empty and is tried again at the
    // next registration.
    if (!m_hHookKeyboard)
        m_hHookKeyboard = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardHook, HookModule(), ::GetCurrentThreadId());
    if (!m_hHookCallWndProc)
        m_hHookCallWndProc =
            ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProcHook, HookModule(), ::GetCurrentThreadId());
}

void CZMRKeyboardManager::RemoveHooks()
{
    if (m_hHookKeyboard)
        ::UnhookWindowsHookEx(m_hHookKeyboard);
    if (m_hHookCallWndProc)
        ::UnhookWindowsHookEx(m_hHookCallWndProc);
    m_hHookKeyboard = nullptr;
    m_hHookCallWndProc = nullptr;
}

void CZMRKeyboardManager::AddSink(CZMRHookManagerHookAble* pHookAble)
{
    InstallHooks();
    if (!m_lstSinks.Find(pHookAble))
        m_lstSinks.AddTail(pHookAble);
}

void CZMRKeyboardManager::RemoveSink(CZMRHookManagerHookAble* pHookAble)
{
    if (POSITION pos = m_lstSinks.Find(pHookAble))
        m_lstSinks.RemoveAt(pos);
    // A field that kept the focus as its bar left menu mode takes its keys
    // through the hook still, before the program's accelerators see them.
    if (m_lstSinks.IsEmpty() && !CZMRCommandBar::FindBarOfFieldKeepingFocus())
        RemoveHooks();
}

CZMRHookManagerHookAble* CZMRKeyboardManager::GetSinkAt(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_lstSinks.FindIndex(nIndex) : nullptr;
    return pos ? m_lstSinks.GetAt(pos) : nullptr;
}

BOOL CZMRKeyboardManager::IsBarListening() const
{
    for (POSITION pos = m_lstSinks.GetHeadPosition(); pos;)
    {
        if (dynamic_cast<CZMRCommandBar*>(m_lstSinks.GetNext(pos)))
            return TRUE;
    }
    return FALSE;
}

LRESULT CZMRKeyboardManager::DispatchKeyToSinks(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // A sink may leave menu mode while it handles the key and take itself or
    // others off the list, so the sinks are asked from a copy and only while
    // they are still listed.
    std::vector<CZMRHookManagerHookAble*> sinks;
    for (POSITION pos = m_lstSinks.GetTailPosition(); pos;)
        sinks.push_back(m_lstSinks.GetPrev(pos));

    for (CZMRHookManagerHookAble* pSink : sinks)
    {
        if (!m_lstSinks.Find(pSink))
            continue;
        WPARAM wParamSink = wParam;
        LPARAM lParamSink = lParam;
        LRESULT lResult = 0;
        // A key the sink acts on (a command, a popup opening, the site told
        // of the key) may let a bar go: it lives until it is done.
        CZMRHeldReference<CCmdTarget> hold(ZMRIfReferenced(dynamic_cast<CCmdTarget*>(pSink)));
        const int nAnswer = pSink->HandleHookedMessage(nullptr, nMessage, wParamSink, lParamSink, lResult);
        if (nAnswer != ZMR_HOOK_NOTHANDLED)
            return nAnswer == ZMR_HOOK_STOP ? 0 : 1;
    }
    // While bars track the keyboard, keys nobody claims go nowhere.
    return 1;
}

BOOL CZMRKeyboardManager::OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION || (lParam & KEYDATA_RELEASE))
        return FALSE;
    // The system's own loops (the frame's window menu opened by Alt+Space
    // from a focused field, the frame moved or sized from it) read their
    // keys: the field's bar would take them, and Escape would leave the
    // field instead of the menu.
    if (IsSystemLoopRunning())
        return FALSE;
    if (!IsBarListening())
    {
        // No bar listens: the hooks stayed for a field that kept the focus,
        // whose bar takes the key as in menu mode (the companion of its
        // shell completion, listed meanwhile, claims no key). A field that
        // has it no more needs them no longer.
        if (CZMRCommandBar* pBar = CZMRCommandBar::FindBarOfFieldKeepingFocus())
            return pBar->TakeKeyOfFieldKeepingFocus(UINT(wParam), lParam);
        if (m_lstSinks.IsEmpty())
            RemoveHooks();
        return FALSE;
    }

    if (lParam & KEYDATA_ALT)
    {
        CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager();
        const int nFocusCount = pMouseManager ? pMouseManager->GetTrackedFocusCount() : 0;
        if (wParam == VK_MENU && nFocusCount <= 0)
        {
            // Alt pressed alone closes the menus; its auto-repeat passes.
            if (lParam & KEYDATA_WASDOWN)
                return FALSE;
            if (pMouseManager)
                pMouseManager->CloseAllTracked();
            return TRUE;
        }
    }
    return DispatchKeyToSinks(WM_KEYDOWN, wParam, lParam) != 0;
}

void CZMRKeyboardManager::OnCallWndProcHook(int nCode, WPARAM /*wParam*/, LPARAM lParam)
{
    if (nCode != HC_ACTION || !lParam)
        return;
    const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (pMessage->message == WM_ACTIVATEAPP && pMessage->wParam == 0)
    {
        // Another program became active: the menus close.
        if (CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager())
            pMouseManager->CloseAllTracked();
    }
}

LRESULT CALLBACK CZMRKeyboardManager::KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A key whose handling runs out of memory is swallowed, as the keys the
    // tracked bars leave are: it was the menus' and reaches no window.
    BOOL bTaken = FALSE;
    if (!ZMRRunInSystemCallback([&] {
            CZMRKeyboardManager* pManager = FindThreadKeyboardManager();
            if (!pManager)
                return;
            struct CInHook
            {
                CZMRKeyboardManager* pManager;
                ~CInHook() { pManager->LeaveHook(); }
            } inHook{pManager};
            pManager->m_nHookDepth++;
            bTaken = pManager->OnKeyboardHook(nCode, wParam, lParam);
        }))
        return 1;
    if (bTaken)
        return 1;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK CZMRKeyboardManager::CallWndProcHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    ZMRRunInSystemCallback([&] {
        if (CZMRKeyboardManager* pManager = FindThreadKeyboardManager())
            pManager->OnCallWndProcHook(nCode, wParam, lParam);
    });
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// ---------------------------------------------------------------- what keys set going

void CZMRKeyboardManager::LeaveHook()
{
    if (--m_nHookDepth > 0)
        return;
    for (; m_nActionMessagesDue > 0; m_nActionMessagesDue--)
        PostActionMessage();
}

BOOL CZMRKeyboardManager::PostActionMessage()
{
    if (!m_hWndActions || !::IsWindow(m_hWndActions))
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ActionWindowProc;
        wc.hInstance = HookModule();
        wc.lpszClassName = ACTION_WINDOW_CLASS;
        if (!AfxRegisterClass(&wc))
            return FALSE;
        m_hWndActions = ::CreateWindowExW(0, ACTION_WINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          HookModule(), nullptr);
        if (!m_hWndActions)
            return FALSE;
    }
    return ::PostMessageW(m_hWndActions, WM_RUNKEYACTION, 0, 0);
}

void CZMRKeyboardManager::RunAfterHook(std::function<void()> action)
{
    if (m_nHookDepth <= 0)
    {
        action();
        return;
    }
    m_actions.push_back(std::move(action));
    // Without a window to post to, the action runs where it was asked for,
    // as it did before: late is better than never.
    if (!PostActionMessage())
    {
        std::function<void()> now = std::move(m_actions.back());
        m_actions.pop_back();
        now();
    }
}

void CZMRKeyboardManager::RunNextAction()
{
    // A loop that the hook's own handling runs (a handler of the site's)
    // dispatches the message: the action waits until the hook returned.
    if (m_nHookDepth > 0)
    {
        m_nActionMessagesDue++;
        return;
    }
    if (m_actions.empty())
        return;
    // One action for each message: an action whose dialog runs its own loop
    // leaves the next one its own message, in the order the keys came.
    std::function<void()> action = std::move(m_actions.front());
    m_actions.pop_front();
    ZMRRunInSystemCallback([&] { action(); });
}

LRESULT CALLBACK CZMRKeyboardManager::ActionWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage != WM_RUNKEYACTION)
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    if (CZMRKeyboardManager* pManager = FindThreadKeyboardManager(); pManager && pManager->m_hWndActions == hWnd)
        pManager->RunNextAction();
    return 0;
}
