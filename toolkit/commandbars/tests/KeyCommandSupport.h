// Commands of three kinds for tests of the keys that choose them: a message
// box, a dialog with an edit (each answered by keys typed into it from its
// own loop) and a handler that runs the thread's messages, as a progress
// loop does; and what each must show once the key ran it.
#pragma once
#include "CTestInput.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace KeyCommandSupport
{
const int ID_DIALOG_EDIT = 100;

// What the chosen command does.
enum CommandKind
{
    commandAsks,     // a message box with OK and Cancel
    commandDialog,   // a dialog with an edit, OK and Cancel
    commandPumps     // runs the thread's messages for a while, as a progress loop does
};

inline const char* KindName(CommandKind nKind)
{
    switch (nKind)
    {
    case commandAsks:
        return "a message box";
    case commandDialog:
        return "a dialog with an edit";
    default:
        return "a handler that runs the thread's messages";
    }
}

// A dialog in memory: an edit, then OK and Cancel.
class CDialogTemplate
{
public:
    CDialogTemplate()
    {
        Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        Dword(0);
        m_words.push_back(3);
        for (short n : {10, 10, 160, 60})
            m_words.push_back(WORD(n));
        m_words.push_back(0);   // no menu
        m_words.push_back(0);   // the dialog class
        String(L"Name");
        Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {10, 10, 140, 14}, ID_DIALOG_EDIT,
             0x0081, L"");
        Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {10, 35, 60, 14}, IDOK, 0x0080, L"OK");
        Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {90, 35, 60, 14}, IDCANCEL, 0x0080, L"Cancel");
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Dword(DWORD dw)
    {
        m_words.push_back(LOWORD(dw));
        m_words.push_back(HIWORD(dw));
    }
    void String(const wchar_t* psz)
    {
        for (; *psz; psz++)
            m_words.push_back(*psz);
        m_words.push_back(0);
    }
    void Item(DWORD dwStyle, std::initializer_list<short> rect, WORD wId, WORD wClassAtom, const wchar_t* pszText)
    {
        if (m_words.size() % 2)
            m_words.push_back(0);
        Dword(dwStyle);
        Dword(0);
        for (short n : rect)
            m_words.push_back(WORD(n));
        m_words.push_back(wId);
        m_words.push_back(0xFFFF);
        m_words.push_back(wClassAtom);
        String(pszText);
        m_words.push_back(0);   // no creation data
    }
    std::vector<WORD> m_words;
};

// The edit's text as the dialog ended.
inline std::string g_strDialogText;

inline INT_PTR CALLBACK NameDialogProc(HWND hDlg, UINT nMessage, WPARAM wParam, LPARAM)
{
    if (nMessage == WM_INITDIALOG)
        return TRUE;
    if (nMessage == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    {
        wchar_t szText[64] = {};
        ::GetDlgItemTextW(hDlg, ID_DIALOG_EDIT, szText, 64);
        g_strDialogText.clear();
        for (const wchar_t* p = szText; *p; p++)
            g_strDialogText += char(*p);
        ::EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Types the keys into the dialog of the thread's once it is up and holds
// the focus, from a timer inside the dialog's own loop; a dialog still up
// after the safety limit is ended with IDABORT.
class CDialogAnswerer
{
public:
    explicit CDialogAnswerer(std::vector<WORD> keys)
    {
        s_keys = std::move(keys);
        s_bTyped = false;
        s_bAborted = false;
        m_nTimer = ::SetTimer(nullptr, 0, 30, &Answer);
        m_nSafety = ::SetTimer(nullptr, 0, 5000, &Abort);
    }
    ~CDialogAnswerer()
    {
        ::KillTimer(nullptr, m_nTimer);
        ::KillTimer(nullptr, m_nSafety);
    }
    CDialogAnswerer(const CDialogAnswerer&) = delete;
    CDialogAnswerer& operator=(const CDialogAnswerer&) = delete;
    static bool Aborted() { return s_bAborted; }

private:
    static HWND FindDialog()
    {
        const HWND hWnd = ::GetActiveWindow();
        wchar_t szClass[16] = {};
        if (!hWnd || !::GetClassNameW(hWnd, szClass, 16) || std::wstring(szClass) != L"#32770")
            return nullptr;
        return hWnd;
    }
    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND hDlg = FindDialog();
        if (s_bTyped || !hDlg || !::IsChild(hDlg, ::GetFocus()))
            return;
        s_bTyped = true;
        CHeldKeys held;
        for (WORD wKey : s_keys)
            held.Type(wKey);
    }
    static void CALLBACK Abort(HWND, UINT, UINT_PTR, DWORD)
    {
        if (const HWND hDlg = FindDialog())
        {
            s_bAborted = true;
            ::EndDialog(hDlg, IDABORT);
        }
    }

    static inline std::vector<WORD> s_keys;
    static inline bool s_bTyped = false;
    static inline bool s_bAborted = false;
    UINT_PTR m_nTimer;
    UINT_PTR m_nSafety;
};

// Runs the command of the kind asked for, owned by the frame, and tells
// whether it ran as the key that chose it should have it run: once, its
// dialog answered by the keys typed into it, its loop meeting that key no
// more.
class CCommandProbe
{
public:
    // answerKeys: what is typed into a dialog once it is up.
    void Reset(CommandKind nKind, std::vector<WORD> answerKeys)
    {
        *this = CCommandProbe();
        m_nKind = nKind;
        m_answerKeys = std::move(answerKeys);
    }
    void Reset(CommandKind nKind)
    {
        Reset(nKind, nKind == commandAsks ? std::vector<WORD>{VK_ESCAPE} : std::vector<WORD>{'X', 'Y', VK_RETURN});
    }
    void Run(HWND hWndOwner)
    {
        m_nRuns++;
        switch (m_nKind)
        {
        case commandAsks:
        {
            CDialogAnswerer answerer(m_answerKeys);
            m_nResult = ::MessageBoxW(hWndOwner, L"Go on?", L"Command", MB_OKCANCEL);
            m_bAborted = CDialogAnswerer::Aborted();
            break;
        }
        case commandDialog:
        {
            CDialogAnswerer answerer(m_answerKeys);
            static const CDialogTemplate s_template;
            g_strDialogText = "(none)";
            m_nResult = int(::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), s_template.Get(), hWndOwner,
                                                      &NameDialogProc, 0));
            m_strText = g_strDialogText;
            m_bAborted = CDialogAnswerer::Aborted();
            break;
        }
        case commandPumps:
        {
            // The key that chose the command is gone from the queue: what
            // this loop meets of it is its release at most.
            const DWORD dwStart = ::GetTickCount();
            do
            {
                MSG msg;
                while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                {
                    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR)
                        m_keysMet.push_back(UINT(msg.wParam));
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            } while (::GetTickCount() - dwStart < 100);
            break;
        }
        }
    }
    void ExpectRanAsAnswered() const
    {
        EXPECT_EQ(m_nRuns, 1) << "the command runs once";
        EXPECT_FALSE(m_bAborted) << "the dialog waited past the safety limit";
        if (m_nKind == commandAsks)
        {
            EXPECT_EQ(m_nResult, IDCANCEL) << "the box ends as Escape typed into it says";
        }
        else if (m_nKind == commandDialog)
        {
            EXPECT_EQ(m_nResult, IDOK);
            EXPECT_EQ(m_strText, "xy") << "the dialog's edit holds what was typed into it";
        }
        else
        {
            EXPECT_TRUE(m_keysMet.empty()) << "the handler's loop met the key that chose the command";
        }
    }

private:
    CommandKind m_nKind = commandAsks;
    std::vector<WORD> m_answerKeys;
    int m_nRuns = 0;
    int m_nResult = 0;
    bool m_bAborted = false;
    std::string m_strText;
    std::vector<UINT> m_keysMet;
};
// Chooses the command once with each kind of command, the probe made ready
// for it; the probe runs the command with the id given and tells how it ran.
// choose gets there, types the key and pumps the thread's messages; undo
// leaves the bars as they were.
inline void ChooseWithEachKind(const char* pszKey, CCommandProbe& probe, int& nCommandId, int nId,
                               const std::function<void()>& choose, const std::function<void()>& undo)
{
    for (CommandKind nKind : {commandAsks, commandDialog, commandPumps})
    {
        SCOPED_TRACE(std::string(pszKey) + ", whose command opens " + KindName(nKind));
        probe.Reset(nKind);
        nCommandId = nId;
        choose();
        nCommandId = 0;
        probe.ExpectRanAsAnswered();
        undo();
    }
}
} // namespace KeyCommandSupport
