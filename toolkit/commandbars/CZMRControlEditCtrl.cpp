/*
 * Shared window helpers in ZMREditWindow, used by the edit control, and the edit window class
 * CZMRControlEditCtrl. HandleMessage passes every message to the tooltip context and then, while
 * m_pControl is set, routes focus to the control, keeps the text at WM_DESTROY, sends mouse moves
 * and customize clicks to the bar in its coordinates, and turns Return into execution.
 * OnChildNotify turns the reflected EN_CHANGE into OnWindowTextChanged. With m_pControl cleared,
 * only the base edit behaviour remains.
 */
#include "CZMRControlEditCtrl.h"
#include "CZMRControlEdit.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBar.h"
#include "CZMRToolTipContext.h"
#include "CZMRControlComboBoxAutoCompleteWnd.h"
#include "CZMRControls.h"
#include "CZMRImageManager.h"
#include "CZMRPaintManager.h"
#include <memory>

IMPLEMENT_DYNAMIC(CZMRControlEditCtrl, CZMREdit)

void ZMREditWindow::RelayToToolTips(CZMRControl* pControl, CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CZMRBarManager* pManager = pControl ? pControl->GetBarManager() : nullptr;
    // Messages are relayed only when the control, its bar manager and a tooltip context all exist.
    if (CZMRToolTipContext* pContext = pManager ? pManager->GetToolTipContext() : nullptr)
        pContext->FilterMouseMessage(pWnd, message, wParam, lParam);
}

CPoint ZMREditWindow::ToBar(CZMRControl* pControl, CWnd* pWnd, LPARAM lParam)
{
    // The short casts keep negative coordinates, left of or above the window, negative.
    CPoint point(short(LOWORD(lParam)), short(HIWORD(lParam)));
    if (CZMRCommandBar* pBar = pControl ? pControl->GetParent() : nullptr)
        ::MapWindowPoints(pWnd->GetSafeHwnd(), pBar->GetSafeHwnd(), &point, 1);
    return point;
}

BOOL ZMREditWindow::NeedsNewWindow(CZMREdit* pEdit, HWND hWndBar)
{
    // No window means nothing to remake.
    if (!pEdit || !pEdit->GetSafeHwnd())
        return FALSE;
    // A child of a right-to-left bar takes the bar's direction, so only a
    // real difference counts.
    const BOOL bRtl = (pEdit->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bBarRtl = hWndBar && (::GetWindowLongW(hWndBar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // A left-to-right window on a right-to-left bar, or a window whose parent is not this bar,
    // must be made anew.
    return bRtl != bBarRtl || ::GetParent(pEdit->GetSafeHwnd()) != hWndBar;
}

void ZMREditWindow::Show(CZMRControl* pControl, CZMREdit* pEdit)
{
    // A window that is about to be destroyed is left alone.
    if (!pEdit || !pEdit->GetSafeHwnd() || pEdit->IsDestroyPending())
        return;
    CZMRCommandBar* pBar = pControl->GetParent();
    // Shown only when the control is in a collection, visible, and on a bar that has a window.
    const BOOL bShow = pControl->GetControls() && pBar && pControl->IsVisible() && pBar->GetSafeHwnd();
    pEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                            (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // A hidden window cannot keep the focus, so the bar is told to take it back later.
    if (!bShow && pBar && HasFocus(pEdit))
        pBar->ReleaseHiddenFieldFocusLater();
}

void ZMREditWindow::ApplyFont(CZMRControl* pControl, CZMREdit* pEdit)
{
    CFont* pFont = pControl->GetPaintManager()->GetControlFont(pControl);
    // FALSE asks for no redraw; the margins are cleared after the font because setting a font
    // brings them back.
    pEdit->SendMessage(WM_SETFONT, WPARAM(pFont ? pFont->GetSafeHandle() : nullptr), FALSE);
    pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

CZMRImageManagerIcon* ZMREditWindow::GetEditIcon(CZMRControl* pControl, int nEditIconId)
{
    // Ids of 0 or below mean no icon.
    if (nEditIconId <= 0)
        return nullptr;
    CZMRImageManager* pImageManager = pControl->GetImageManager();
    return pImageManager ? pImageManager->GetImage(UINT(nEditIconId), 0) : nullptr;
}

CZMRControlComboBoxAutoCompleteWnd* ZMREditWindow::CreateAutoComplete(CZMREdit* pEdit, DWORD dwFlags)
{
    if (!dwFlags || !pEdit || !pEdit->GetSafeHwnd())
        return nullptr;
    // The caller's once it is whole: one whose enabling or hooking raises goes.
    std::unique_ptr<CZMRControlComboBoxAutoCompleteWnd> pAutoComplete(new CZMRControlComboBoxAutoCompleteWnd);
    // On failure or an exception the unique_ptr deletes the object; release hands it to the caller
    // only when it is whole.
    if (FAILED(pAutoComplete->Enable(pEdit->GetSafeHwnd(), dwFlags)))
        return nullptr;
    // New flags while the window has the focus: it stays watched.
    if (HasFocus(pEdit))
        pAutoComplete->SetHookActive(TRUE);
    return pAutoComplete.release();
}

CZMRCommandBar* ZMREditWindow::GetBarOfFieldWindow(HWND hWnd)
{
    // FromHandlePermanent finds only windows that have a toolkit object, so foreign edits never
    // count as fields.
    CWnd* pWnd = hWnd ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    if (!pWnd || !DYNAMIC_DOWNCAST(CZMREdit, pWnd))
        return nullptr;
    return DYNAMIC_DOWNCAST(CZMRCommandBar, CWnd::FromHandlePermanent(::GetParent(hWnd)));
}

void ZMREditWindow::RememberFocusOrigin(CZMRCommandBar* pBar, CWnd* pWndOld)
{
    if (!pBar)
        return;
    // A bar that entered menu mode while another field had the focus (Ctrl+Tab
    // from it) remembers that field: it goes the way of one the focus comes
    // from.
    HWND hWndOld = pBar->GetFocusReturnWindow();
    // A kept window that is not a field wins and stays unchanged.
    if (hWndOld && !GetBarOfFieldWindow(hWndOld))
        return;
    if (!hWndOld)
        hWndOld = pWndOld ? pWndOld->GetSafeHwnd() : nullptr;
    // Another field is no place to give the focus back to: it would take it
    // again and send it back here, and Escape would never leave the fields.
    // The site takes it: where that field had the focus from, its bar
    // forgets as the field loses it.
    if (GetBarOfFieldWindow(hWndOld))
        hWndOld = nullptr;
    if (!hWndOld && pBar->GetSite())
        hWndOld = pBar->GetSite()->GetSafeHwnd();
    pBar->SetFocusReturnWindow(hWndOld);
}

void ZMREditWindow::GiveFocusBack(CZMRCommandBar* pBar)
{
    HWND hWndBack = pBar ? pBar->GetFocusReturnWindow() : nullptr;
    // A field may keep the focus long after it came (its bar left menu mode
    // meanwhile): the window it came from may have gone or been hidden since.
    if ((!hWndBack || !::IsWindow(hWndBack) || !::IsWindowVisible(hWndBack)) && pBar && pBar->GetSite())
        hWndBack = pBar->GetSite()->GetSafeHwnd();
    ::SetFocus(hWndBack);
}

void ZMREditWindow::SelectAllOnFocus(CZMREdit* pEdit)
{
    if (!pEdit || !pEdit->GetSafeHwnd())
        return;
    // The caret goes to 0 first and the view scrolls to the start, so a long text shows its
    // beginning.
    pEdit->SendMessage(EM_SETSEL, 0, 0);
    pEdit->SendMessage(EM_SCROLLCARET);
    // Posted, so the selection applies after the focus message and the window's own handling of
    // it.
    pEdit->PostMessage(EM_SETSEL, 0, -1);
}

void ZMREditWindow::GetColours(CZMRControl* pControl, BOOL bHint, COLORREF& clrText, COLORREF& clrBack)
{
    CZMRPaintManager* pPaintManager = pControl->GetPaintManager();
    // Grey for a disabled control or the hint, else the window text colour.
    clrText = pPaintManager->GetColor(pControl->GetEnabled() && !bHint ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    clrBack = pPaintManager->GetEditFieldBackColor(pControl);
}

BOOL ZMREditWindow::HasFocus(CZMREdit* pEdit)
{
    return pEdit && pEdit->GetSafeHwnd() && ::GetFocus() == pEdit->GetSafeHwnd();
}

void ZMREditWindow::DestroyWindow(CZMREdit* pEdit)
{
    if (pEdit)
        pEdit->DestroyWhenDone(FALSE);
}

void ZMREditWindow::Delete(CZMREdit* pEdit)
{
    if (pEdit)
        pEdit->DestroyWhenDone(TRUE);
}

BOOL ZMREditWindow::Create(CZMRControl* pControl, CZMREdit* pEdit, DWORD dwEditStyle)
{
    // A child of the control's bar; ES_AUTOHSCROLL lets text run past the visible width.
    if (!pEdit->CreateEditWindow(dwEditStyle | WS_CHILD | ES_AUTOHSCROLL, pControl->GetParent()))
        return FALSE;
    // A window made for a disabled control starts disabled.
    if (!pControl->GetEnabled())
        pEdit->EnableWindow(FALSE);
    return TRUE;
}

BOOL ZMREditWindow::Enable(CZMRControl* pControl, CZMREdit* pEdit)
{
    if (!pEdit || !pEdit->GetSafeHwnd() || pEdit->IsDestroyPending())
        return FALSE;
    pEdit->EnableWindow(pControl->GetEnabled());
    return TRUE;
}

const CString& ZMREditWindow::ReadText(CZMREdit* pEdit, CString& strKept, BOOL& bStale)
{
    // Reads the window once per change; with no window, the kept text answers.
    if (bStale && pEdit && pEdit->GetSafeHwnd())
    {
        strKept = pEdit->GetText();
        bStale = FALSE;
    }
    return strKept;
}

void ZMREditWindow::WriteText(CZMREdit* pEdit, const CString& strText, CString& strKept, BOOL& bStale)
{
    // The comparison avoids a SetText, and the EN_CHANGE it would raise, when the text is already
    // shown.
    if (pEdit && pEdit->GetSafeHwnd() && pEdit->GetText() != strText)
        pEdit->SetText(strText);
    // The kept copy is current even without a window.
    strKept = strText;
    bStale = FALSE;
}

BOOL ZMREditWindow::IsTypedChange(CZMREdit* pEdit)
{
    return pEdit && ::GetFocus() == pEdit->GetSafeHwnd() && !pEdit->IsSettingText();
}

void ZMREditWindow::ClearMargins(CZMREdit* pEdit)
{
    if (pEdit && pEdit->GetSafeHwnd())
        pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

BOOL ZMREditWindow::IsHint(const CString& strText, const CString& strHint)
{
    // An empty hint never matches, so an empty field is not taken for one that shows a hint.
    return !strHint.IsEmpty() && strText == strHint;
}

CString ZMREditWindow::GetShownText(const CString& strDisplay, const CString& strHint)
{
    return strDisplay.IsEmpty() ? strHint : strDisplay;
}

void ZMREditWindow::MakeRoomForIcon(CZMRControl* pControl, int nEditIconId, CRect& rc)
{
    if (CZMRImageManagerIcon* pImage = GetEditIcon(pControl, nEditIconId))
        rc.left += pImage->GetExtent().cx + 2;
}

BOOL ZMREditWindow::IsCaptionShown(const CZMRControl* pControl, BOOL bLabel)
{
    // Popup bars always show the caption, even an empty one.
    if (pControl->GetParent() && pControl->GetParent()->GetType() == zmrBarTypePopup)
        return TRUE;
    if (pControl->GetCaption().IsEmpty())
        return FALSE;
    const int nStyle = pControl->GetStyle();
    if (nStyle == zmrButtonCaption || nStyle == zmrButtonIconAndCaption || nStyle == zmrButtonIconAndCaptionBelow)
        return TRUE;
    return bLabel;
}

DWORD ZMREditWindow::GetDockHideFlags(DWORD dwHideFlags, DWORD dwMode)
{
    return (dwMode & LM_VERTDOCK) ? (dwHideFlags | zmrHideDock) : (dwHideFlags & ~DWORD(zmrHideDock));
}

LRESULT CZMRControlEditCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A local copy keeps the value read at entry for the rest of the message.
    CZMRControlEdit* pControl = m_pControl;
    // Relayed before any routing, even with no control attached.
    ZMREditWindow::RelayToToolTips(pControl, this, message, wParam, lParam);
    if (!pControl)
        return CZMREdit::HandleMessage(message, wParam, lParam);

    CZMRCommandBar* pBar = pControl->GetParent();
    switch (message)
    {
    case WM_SETFOCUS:
    {
        // The base handles the focus first; in customize mode the control is not told.
        const LRESULT lResult = CZMREdit::HandleMessage(message, wParam, lParam);
        if (!pControl->IsCustomizeMode())
            pControl->OnEditSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return lResult;
    }
    case WM_KILLFOCUS:
    {
        // Focus loss ends any IME composition the field tracked.
        m_bImeComposing = FALSE;
        const LRESULT lResult = CZMREdit::HandleMessage(message, wParam, lParam);
        pControl->OnEditKillFocus();
        return lResult;
    }
    case WM_DESTROY:
        // The control keeps the text, then the base handles the destruction.
        ZMREditWindow::KeepTextAsItGoes(this, pControl);
        break;
    case WM_LBUTTONDOWN:
        // In customize mode a left click is handled as a click on the control, in bar coordinates,
        // and the window never sees it.
        if (pControl->IsCustomizeMode())
        {
            pControl->OnClick(FALSE, ZMREditWindow::ToBar(pControl, this, lParam));
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
    {
        // In customize mode the bar gets the right click in its coordinates, for its own menu.
        if (pControl->IsCustomizeMode())
        {
            if (pBar && pBar->GetSafeHwnd())
            {
                const CPoint pt = ZMREditWindow::ToBar(pControl, this, lParam);
                pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
            }
            return 0;
        }
        // A handler of the gained focus may take the edit off its bar: then
        // there is no field to show the menu for.
        CZMRHeldReference<CZMRControlEdit> hold(pControl);
        pControl->SetFocused(TRUE);
        // The menu shows only if the field still has the focus; a shown menu ends the message.
        if (!pControl->IsFocused() || ShowContextMenu(pControl, CPoint(short(LOWORD(lParam)), short(HIWORD(lParam)))))
            return 0;
        break;
    }
    case WM_MOUSEMOVE:
        // The bar gets mouse moves in its coordinates so it can hot-track over the field.
        if (pBar && pBar->GetSafeHwnd())
        {
            const CPoint pt = ZMREditWindow::ToBar(pControl, this, lParam);
            pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
        }
        break;
    case WM_KEYDOWN:
        // Return executes only when this window itself has the focus.
        if (wParam == VK_RETURN && ::GetFocus() == m_hWnd)
        {
            pControl->ExecuteAfterHook();
            return 0;
        }
        break;
    case ZMR_WM_TOOLTIPEDITWINDOW:
        // Answering 1 marks this as a command-bar edit window.
        return 1;
    }
    return CZMREdit::HandleMessage(message, wParam, lParam);
}

BOOL CZMRControlEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The reflected EN_CHANGE goes to the control and is not passed on.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && m_pControl)
    {
        m_pControl->OnWindowTextChanged();
        return TRUE;
    }
    return CZMREdit::OnChildNotify(message, wParam, lParam, pResult);
}
