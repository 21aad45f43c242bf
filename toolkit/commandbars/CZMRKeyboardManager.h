// The per-thread object that hands the thread's keys to the command bars in
// menu mode: a keyboard hook and a call-window-procedure hook, held while at
// least one bar listens or a field keeps the focus its bar's menu mode gave
// it, and the listening bars, asked last-added first. What the keys it hands
// over set going runs after the hook has returned.
#pragma once
#include "Framework.h"
#include "toolkit/ThreadLocal.h"
#include "CZMRHookManagerHookAble.h"
#include <list>
#include <functional>

class CZMRKeyboardManager : public CNoTrackObject
{
public:
    CZMRKeyboardManager();
    ~CZMRKeyboardManager() override;

    // The calling thread's keyboard manager, made on its first use.
    static CZMRKeyboardManager* GetThreadKeyboardManager();
    // The calling thread's keyboard manager when it has one; never makes one.
    static CZMRKeyboardManager* FindThreadKeyboardManager();

    // Installs the hooks when missing and lists the sink once.
    void AddSink(CZMRHookManagerHookAble* pHookAble);
    // Unlists the sink; the hooks go with the last one, unless a field kept
    // the focus as its bar left menu mode.
    void RemoveSink(CZMRHookManagerHookAble* pHookAble);
    int GetSinkCount() const { return int(m_lstSinks.GetCount()); }
    // The sinks in the order they were added; none outside the list.
    CZMRHookManagerHookAble* GetSinkAt(int nIndex) const;
    BOOL IsHooked() const { return m_hHookKeyboard != nullptr && m_hHookCallWndProc != nullptr; }

    // Offers a key to the sinks, last added first. 1: swallow the key (a sink
    // handled it, or nobody answered), 0: a sink let it through.
    LRESULT DispatchKeyToSinks(UINT nMessage, WPARAM wParam, LPARAM lParam);

    // The work of the hooks on their own arguments, apart from the hook chain.
    // TRUE: the key is swallowed.
    BOOL OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
    void OnCallWndProcHook(int nCode, WPARAM wParam, LPARAM lParam);

    // What a key sets going (a command, a dialog, a handler that runs the
    // thread's messages) runs once the keyboard hook has returned: while the
    // hook runs, the key is still in the thread's queue, and a loop started
    // from it would read it again. Inside the hook the action waits for a
    // message posted to the manager's own window, which every loop
    // dispatches before the next input; elsewhere it runs at once. What the
    // action reads it holds itself; actions still waiting when the manager
    // goes are dropped.
    void RunAfterHook(std::function<void()> action);
    BOOL IsInHook() const { return m_nHookDepth > 0; }

protected:
    static LRESULT CALLBACK KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProcHook(int nCode, WPARAM wParam, LPARAM lParam);
    void InstallHooks();
    void RemoveHooks();
    static LRESULT CALLBACK ActionWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    BOOL PostActionMessage();
    void RunNextAction();
    void LeaveHook();
    // A bar in menu mode is among the sinks (others: completion companions).
    BOOL IsBarListening() const;

    HHOOK m_hHookKeyboard;
    HHOOK m_hHookCallWndProc;
    CList<CZMRHookManagerHookAble*, CZMRHookManagerHookAble*> m_lstSinks;

    int m_nHookDepth;
    HWND m_hWndActions;
    std::list<std::function<void()>> m_actions;
    // Messages for waiting actions that came while a hook ran (a loop that
    // the hook's own handling started): posted again as it returns.
    int m_nActionMessagesDue;
};
