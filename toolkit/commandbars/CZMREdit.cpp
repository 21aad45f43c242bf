/*
 * Wraps an edit window that is a plain-text rich edit when a rich-edit library loads, and a
 * standard edit otherwise. Every message passes through WindowProc, which counts how deeply the
 * window's messages nest, so DestroyWhenDone can put off destroying the window, or deleting the
 * object, until the outermost message returns; m_nMessageDepth and m_nPending carry that state
 * between WindowProc, EndMessage and DestroyWhenDone. HandleMessage tracks IME composition and
 * paints the field opaque in a ribbon caption. The clipboard commands are enabled by the selection
 * and the window style, and the context menu is a popup bar of Cut, Copy and Paste that runs the
 * chosen command.
 */
#include "CZMREdit.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CZMRPaintManager.h"
#include "CZMRPopupBar.h"
#include <richedit.h>
#include <vector>

IMPLEMENT_DYNAMIC(CZMREdit, CEdit)

namespace
{
// The rich-edit library: loaded on first use, kept until the process ends.
struct CRichEditLoader
{
    CRichEditLoader()
    {
        // The 2.0 library is tried first, then the older one; when neither loads, the class stays
        // empty and CreateEditWindow makes a standard edit.
        m_hModule = ::LoadLibraryA("RICHED20.DLL");
        if (m_hModule)
        {
            m_strClass = L"RichEdit20W";
            m_bVersion20 = TRUE;
            return;
        }
        m_hModule = ::LoadLibraryA("RICHED32.DLL");
        if (m_hModule)
            m_strClass = L"RICHEDIT";
    }
    ~CRichEditLoader()
    {
        if (m_hModule)
            ::FreeLibrary(m_hModule);
    }
    HMODULE m_hModule = nullptr;
    CString m_strClass;
    BOOL m_bVersion20 = FALSE;
};

CRichEditLoader& RichEditLoader()
{
    // As a function-local static, the loader is built on the first call only, so a library is
    // loaded only once a caller needs it, and it is freed at process exit.
    static CRichEditLoader loader;
    return loader;
}
} // namespace

CZMREdit::CZMREdit()
    : m_bImeComposing(FALSE), m_bInRibbonCaption(FALSE), m_bSettingText(FALSE), m_nMessageDepth(0),
      m_nPending(zmrEditKeep)
{
}

void CZMREdit::DestroyWhenDone(BOOL bDelete)
{
    // No message of the window is running, so it can go now; after delete this nothing may touch
    // members, hence the immediate return.
    if (m_nMessageDepth == 0)
    {
        if (m_hWnd)
            DestroyWindow();
        if (bDelete)
            delete this;
        return;
    }
    // A pending delete is never lowered to a window-only destroy by a later call without bDelete.
    if (bDelete)
        m_nPending = zmrEditDelete;
    else if (m_hWnd && m_nPending == zmrEditKeep)
        m_nPending = zmrEditDestroyWindow;
    // Out of sight and out of reach of the input meanwhile.
    if (m_hWnd)
    {
        ShowWindow(SW_HIDE);
        EnableWindow(FALSE);
    }
}

LRESULT CZMREdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CDepth's destructor calls EndMessage as the frame unwinds, so the count drops even when
    // HandleMessage leaves by an exception.
    m_nMessageDepth++;
    struct CDepth
    {
        CZMREdit& edit;
        ~CDepth() { edit.EndMessage(); }
    } depth{*this};
    return HandleMessage(message, wParam, lParam);
}

void CZMREdit::EndMessage()
{
    // Example: a handler at depth 1 sends the window a message, so depth is 2; the inner return
    // brings it to 1 and returns, and the outer one brings it to 0 and acts.
    if (--m_nMessageDepth > 0 || m_nPending == zmrEditKeep)
        return;
    const BOOL bDelete = m_nPending == zmrEditDelete;
    // Reset first: DestroyWindow sends the window messages that come back through WindowProc and
    // EndMessage, and these must find nothing pending, or the destruction would start again.
    m_nPending = zmrEditKeep;
    DestroyWhenDone(bDelete);
}

CString CZMREdit::GetRichEditClass()
{
    return RichEditLoader().m_strClass;
}

BOOL CZMREdit::IsRichEdit20() const
{
    if (!m_hWnd)
        return FALSE;
    wchar_t szClass[32] = {};
    ::GetClassNameW(m_hWnd, szClass, 32);
    return ::lstrcmpiW(szClass, L"RichEdit20W") == 0;
}

BOOL CZMREdit::CreateEditWindow(DWORD dwStyle, CWnd* pParentWnd)
{
    CRichEditLoader& loader = RichEditLoader();
    if (!loader.m_hModule)
        return Create(dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
    if (!CreateEx(0, loader.m_strClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0))
        return FALSE;
    // A rich edit reports EN_CHANGE only when its event mask asks for it; EM_SETTEXTMODE works
    // only while the control is empty, which it is right after creation.
    SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
    SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO, 0);
    return TRUE;
}

void CZMREdit::SetText(LPCTSTR lpszText)
{
    // Emptied first with the change report held back, so that only the new
    // text reports a change.
    m_bSettingText = TRUE;
    SetWindowText(L"");
    m_bSettingText = FALSE;
    SetWindowText(lpszText);
}

CString CZMREdit::GetText() const
{
    if (!m_hWnd)
        return CString();
    if (IsRichEdit20())
    {
        // Code page 1200 is UTF-16, so the length counts wide characters.
        GETTEXTLENGTHEX gtl = {GTL_DEFAULT, 1200};
        const LRESULT nLength = SendMessage(EM_GETTEXTLENGTHEX, WPARAM(&gtl));
        if (nLength <= 0)
            return CString();
        // Room for the text and its terminating wide NUL, counted in bytes.
        std::vector<wchar_t> buffer(size_t(nLength) + 1, L'\0');
        GETTEXTEX gt = {};
        gt.cb = DWORD(buffer.size() * sizeof(wchar_t));
        gt.flags = GT_DEFAULT;
        gt.codepage = 1200;
        SendMessage(EM_GETTEXTEX, WPARAM(&gt), LPARAM(buffer.data()));
        // Forces termination whatever the control wrote into the buffer.
        buffer.back() = L'\0';
        return CString(buffer.data());
    }
    CString str;
    GetWindowText(str);
    return str;
}

void CZMREdit::ApplyCharFormat(COLORREF clrText, COLORREF clrBack)
{
    if (!m_hWnd)
        return;
    CHARFORMAT2W cf = {};
    // Rich edit 1.0 accepts only the smaller CHARFORMAT size; the background colour needs
    // CHARFORMAT2.
    cf.cbSize = IsRichEdit20() ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    cf.crTextColor = clrText;
    cf.crBackColor = clrBack;
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, LPARAM(&cf));
    // Colours the window area outside the text as well.
    SendMessage(EM_SETBKGNDCOLOR, 0, LPARAM(clrBack));
}

BOOL CZMREdit::FilterKey(UINT nChar, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // The range VK_PRIOR to VK_DELETE covers Page Up and Down, End, Home, the arrows, Insert and
    // Delete; for example VK_LEFT falls inside it.
    const BOOL bEditKey = (bCtrl && (nChar == 'C' || nChar == 'V' || nChar == 'X' || nChar == 'Z')) ||
                          nChar == VK_BACK || (nChar >= VK_PRIOR && nChar <= VK_DELETE);
    if (!bEditKey)
        return FALSE;
    MSG msg = {m_hWnd, WM_KEYDOWN, WPARAM(nChar), lParam, 0, {}};
    return ::IsDialogMessageW(m_hWnd, &msg);
}

BOOL CZMREdit::IsClipboardCommandEnabled(UINT nID) const
{
    if (!m_hWnd)
        return FALSE;
    DWORD dwStart = 0, dwEnd = 0;
    SendMessage(EM_GETSEL, WPARAM(&dwStart), LPARAM(&dwEnd));
    // Equal ends mean only a caret, with nothing to copy or cut.
    const BOOL bSelection = dwStart != dwEnd;
    const DWORD dwStyle = GetStyle();
    const BOOL bWritable = !(dwStyle & (ES_READONLY | WS_DISABLED));
    switch (nID)
    {
    case ID_EDIT_COPY:
        return bSelection;
    case ID_EDIT_CUT:
        return bSelection && bWritable;
    case ID_EDIT_PASTE:
        // Only CF_TEXT on the clipboard enables Paste.
        return bWritable && ::IsClipboardFormatAvailable(CF_TEXT);
    default:
        return FALSE;
    }
}

void CZMREdit::OnClipboardCommand(UINT nID)
{
    switch (nID)
    {
    case ID_EDIT_COPY:
        SendMessage(WM_COPY);
        break;
    case ID_EDIT_CUT:
        SendMessage(WM_CUT);
        break;
    case ID_EDIT_PASTE:
        SendMessage(WM_PASTE);
        break;
    }
}

BOOL CZMREdit::ShowContextMenu(CZMRControl* pControl, CPoint point)
{
    CString strCut;
    // Without a string for Cut in the resources the menu cannot be labelled, so none is shown.
    if (!strCut.LoadString(ID_EDIT_CUT))
        return FALSE;

    CZMRCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    CZMRBarManager* pManager = pControl ? pControl->GetBarManager() : nullptr;
    CZMRMouseManager* pMouseManager =
        pManager ? pManager->GetMouseManager() : CZMRMouseManager::GetThreadMouseManager();
    // The bars under the menu hot-track again while it is up.
    pMouseManager->m_nFocusCount--;
    ClientToScreen(&point);
    MSG msg;
    if (::PeekMessageW(&msg, m_hWnd, EM_SETSEL, EM_SETSEL, PM_NOREMOVE))
        SetSel(0, -1);

    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(pManager);
    pPopup->SetHideCaret(FALSE);
    const UINT ids[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
    for (UINT nID : ids)
    {
        CZMRControl* pItem = pPopup->GetControls()->Add(zmrControlButton, int(nID));
        pItem->SetEnabled(IsClipboardCommandEnabled(nID));
    }
    UINT nFlags = zmrTrackNested | zmrTrackNoNotify | zmrTrackReturnCmd;
    // The menu is aligned to the right for a right-to-left or right-aligned bar.
    if (pBar && pBar->GetSafeHwnd() && (pBar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        nFlags |= zmrTrackRightAligned;
    const int nCmd = CZMRCommandBar::TrackPopupBar(pPopup, nFlags, point.x, point.y);
    // The window may have been destroyed while the menu ran its loop.
    if (nCmd > 0 && IsWindow())
        OnClipboardCommand(UINT(nCmd));

    pMouseManager->m_nFocusCount++;
    pPopup->InternalRelease();
    // The bar is found again: what ran while the menu was up may have taken
    // the control off it, or the bar away.
    pBar = pControl ? pControl->GetParent() : nullptr;
    if (pBar && pBar->GetSafeHwnd())
        pBar->UpdateWindow();
    return TRUE;
}

LRESULT CZMREdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_IME_STARTCOMPOSITION:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // Set after the base handler has started the composition.
        m_bImeComposing = TRUE;
        return lResult;
    }
    case WM_IME_ENDCOMPOSITION:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        m_bImeComposing = FALSE;
        return lResult;
    }
    case WM_KILLFOCUS:
        // Losing the focus ends any composition as far as this flag goes.
        m_bImeComposing = FALSE;
        break;
    case WM_PAINT:
        if (m_bInRibbonCaption)
        {
            // The base handler paints first; the opaque pass then covers the client area.
            const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            // On the glass frame the field would show through.
            CClientDC dc(this);
            CRect rc;
            GetClientRect(rc);
            CZMRPaintManager::MakeRectOpaque(&dc, rc);
            return lResult;
        }
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
