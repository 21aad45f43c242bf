// The state machine of a command bar: the hot control, the popped control,
// tracking (menu) mode, and what the site and the status bar hear of them.
#include "CZMRCommandBar.h"
#include "CZMRCommandBarClock.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRControlAction.h"
#include "CZMRBarManager.h"
#include "CZMRMouseManager.h"
#include "CZMRKeyboardManager.h"
#include "ZMRIfReferenced.h"
#include <algorithm>

BOOL CZMRCommandBar::SetHotControl(int nIndex, int nKind)
{
    if (nIndex == m_nHotIndex)
        return FALSE;
    m_nSelectionKind = nKind;
    if (!GetSafeHwnd())
        return FALSE;

    // The site hears of the change (10326) and may close the bar meanwhile:
    // it lives until the change is done.
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(this));
    // A handler of the lost selection (a field's lost focus) may take
    // controls off the bar, the one that loses it or the one to take it:
    // both live through it, and the new one is found again.
    CZMRControl* pControl = GetControl(nIndex);
    CZMRHeldReference<CZMRControl> holdControl(pControl);
    if (CZMRControl* pHot = GetControl(m_nHotIndex))
    {
        CZMRHeldReference<CZMRControl> holdHot(pHot);
        pHot->OnMouseMove(CPoint(-1, -1));
        pHot->OnSelectionChange(0);
        if (pControl && pControl->GetControls() != m_pControls)
            pControl = nullptr;
        nIndex = pControl ? pControl->GetIndex() : -1;
    }
    m_nHotIndex = nIndex;
    if (!pControl)
    {
        m_nHotIndex = -1;
        KillTimer(ZMR_TIMER_HOVER);
        return TRUE;
    }

    if (nKind != 0)
    {
        OnControlHotByKeyboard(nIndex);
        pControl->OnSelectionChange(std::max(nKind, 2));
    }
    else
    {
        pControl->OnSelectionChange(1);
    }
    // A handler told of the new selection may take the control off the bar
    // (which clears the hot control) or destroy the bar: nothing more is
    // done for either.
    if (!GetSafeHwnd() || pControl->GetControls() != m_pControls)
        return TRUE;
    if (m_bTracking)
        NotifyAccessibilityEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_MENU, nIndex + 1);
    GetMouseManager()->m_pHotBar = this;

    if (nKind == 0 && m_bHoverOpen)
        SetTimer(ZMR_TIMER_HOVER, CZMRCommandBarClock::GetHoverDelay());
    return TRUE;
}

BOOL CZMRCommandBar::SetPoppedControl(int nIndex)
{
    if (nIndex == m_nPoppedIndex)
        return FALSE;
    // The site hears of the popup closing and opening (10333, 10331) and may
    // close the bar meanwhile: it lives until this is done.
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(this));
    if (CZMRControl* pPopped = GetControl(m_nPoppedIndex))
    {
        m_nPoppedIndex = -1;
        // A handler told of the closing (a combo box's cancelled pick) may
        // take the control off the bar.
        CZMRHeldReference<CZMRControl> hold(pPopped);
        pPopped->ShowPopup(FALSE);
    }
    m_nPoppedIndex = -1;

    if (nIndex == -1)
        return TRUE;
    CZMRControl* pControl = GetControl(nIndex);
    if (!pControl || !pControl->GetEnabled())
        return FALSE;

    // Entering tracking resets the selection kind; the control keeps the way
    // it was chosen.
    const int nKind = m_nSelectionKind;
    // What the site hears on the way (the bar entering tracking, the control
    // becoming hot, the popup opening: a combo box's edit window taking the
    // focus) may take the control off the bar: it lives until its opening is
    // done, and opens nothing once it went.
    CZMRHeldReference<CZMRControl> holdControl(pControl);
    m_nPoppedIndex = nIndex;
    SetMenuLoopActive(2);
    if (pControl->GetControls() == m_pControls)
        SetHotControl(pControl->GetIndex(), nKind);
    if (pControl->GetControls() != m_pControls || !pControl->ShowPopup(TRUE))
    {
        m_nPoppedIndex = -1;
        return FALSE;
    }
    if (pControl->GetControls() != m_pControls)
    {
        // Taken off the bar as its popup opened: the popup closes again.
        m_nPoppedIndex = -1;
        pControl->ShowPopup(FALSE);
        return FALSE;
    }

    CZMRBarManager* pManager = GetBarManager();
    if (pManager && pManager->GetOptions()->bShowFullAfterDelay && GetSafeHwnd())
        SetTimer(ZMR_TIMER_EXPAND, CZMRCommandBarClock::GetExpandDelay());
    return TRUE;
}

BOOL CZMRCommandBar::SetMenuLoopActive(int bActive, BOOL bSelectFirst, int nCallback)
{
    if ((m_bTracking && bActive) || bActive == m_bTracking)
    {
        m_bTracking = bActive;
        return FALSE;
    }
    // The site hears of the change (10328, and of the popups and selection
    // that go with it) and may close the bar meanwhile: it lives until the
    // change is done.
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(this));

    CZMRMouseManager* pMouseManager = GetMouseManager();
    CZMRKeyboardManager* pKeyboardManager = CZMRKeyboardManager::GetThreadKeyboardManager();
    if (bActive)
    {
        m_bTracking = bActive;
        if (m_barType == zmrBarTypeMenuBar)
        {
            CWnd* pSite = GetSite();
            if (pSite && pSite->GetSafeHwnd())
                pSite->SendMessage(ZMR_WM_INITCOMMANDSPOPUP, WPARAM(this), 0);
            // A site that closed the bar or left tracking meanwhile has it
            // left: it registers with no input manager.
            if (!m_bTracking)
                return FALSE;
        }
        m_bEnteredByMouse = !bSelectFirst && !nCallback;
        m_nSelectionKind = nCallback;
        if (m_bHideCaret && !m_hWndCaret)
        {
            HWND hWndFocus = ::GetFocus();
            if (!hWndFocus)
            {
                CWnd* pSite = GetSite();
                hWndFocus = pSite ? pSite->GetSafeHwnd() : nullptr;
            }
            if (hWndFocus)
            {
                ::HideCaret(hWndFocus);
                m_hWndCaret = hWndFocus;
            }
        }
        try
        {
            pMouseManager->AddTracked(this);
            pKeyboardManager->AddSink(this);
        }
        catch (...)
        {
            // Entered whole or not at all: a bar tracking in neither list
            // would be ended by no key, click or cancel.
            pMouseManager->RemoveTracked(this);
            pKeyboardManager->RemoveSink(this);
            if (m_hWndCaret)
            {
                ::ShowCaret(m_hWndCaret);
                m_hWndCaret = nullptr;
            }
            m_bTracking = FALSE;
            throw;
        }
        // Entered from the keyboard, the bar shows its keyboard tips.
        CZMRBarManager* pManager = GetBarManager();
        if ((bSelectFirst || nCallback) && pManager && pManager->GetOptions()->bKeyboardTips && GetSafeHwnd())
            PostMessage(WM_TIMER, ZMR_TIMER_KEYBOARDTIPS, 0);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        if (bSelectFirst)
            SetHotControl(m_pControls->GetNext(-1, +1), 2);
    }
    else
    {
        m_bTracking = 0;
        m_bEnteredByMouse = FALSE;
        m_nSelectionKind = 0;
        pMouseManager->RemoveTracked(this);
        pKeyboardManager->RemoveSink(this);
        HideKeyboardTips();
        SetPoppedControl(-1);
        if (bSelectFirst)
            SetHotControl(-1);
        // A control that held the keys through the loop alone (a combo box
        // without an edit window) holds them no more; one whose window has
        // the focus gives it up when the window loses it.
        if (CZMRControl* pHot = GetControl(m_nHotIndex);
            pHot && pHot->IsFocused() && !IsFocusWithin())
        {
            // A handler of the lost focus may take the control off the bar.
            CZMRHeldReference<CZMRControl> hold(pHot);
            pHot->SetFocused(FALSE);
        }
        if (m_hWndCaret)
        {
            ::ShowCaret(m_hWndCaret);
            // A field of a bar that stays in view keeps the focus its window
            // has: it gives it back later, where it came from.
            if (!GetFieldKeepingFocus())
                m_hWndCaret = nullptr;
        }
        Redraw();
        if (pMouseManager->GetTrackedCount() == 0)
            pMouseManager->m_pHotBar = nullptr;
        if (GetSafeHwnd() && ::GetFocus() == m_hWnd)
        {
            if (CWnd* pParent = GetParent())
            {
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                    pNext->SetFocus();
            }
        }
        m_nInputSuspension = 0;
    }

    if (CZMRBarManager* pManager = GetBarManager())
        pManager->OnTrackingModeChanged(this, bActive);
    return TRUE;
}

BOOL CZMRCommandBar::IsFocusWithin() const
{
    return m_hWnd && ::IsChild(m_hWnd, ::GetFocus());
}

CZMRControl* CZMRCommandBar::GetFieldKeepingFocus() const
{
    if (m_bTracking || IsPopupBar() || !IsFocusWithin())
        return nullptr;
    CZMRControl* pHot = GetControl(m_nHotIndex);
    if (pHot && pHot->IsFocused())
        return pHot;
    // Controls numbered anew (the bar floated) are none of them hot.
    for (int i = 0; i < GetControlCount(); i++)
    {
        if (GetControl(i)->IsFocused())
            return GetControl(i);
    }
    return nullptr;
}

CZMRCommandBar* CZMRCommandBar::FindBarOfFieldKeepingFocus()
{
    // A field's window is a child of its bar.
    const HWND hWndFocus = ::GetFocus();
    const HWND hWndParent = hWndFocus ? ::GetParent(hWndFocus) : nullptr;
    CWnd* pParent = hWndParent ? CWnd::FromHandlePermanent(hWndParent) : nullptr;
    CZMRCommandBar* pBar = DYNAMIC_DOWNCAST(CZMRCommandBar, pParent);
    return pBar && pBar->GetFieldKeepingFocus() ? pBar : nullptr;
}

CZMRControl* CZMRCommandBar::GetLoopFocusedControl() const
{
    CZMRControl* pHot = GetControl(m_nHotIndex);
    if (!m_bTracking || !pHot || !pHot->IsFocused() || IsFocusWithin())
        return nullptr;
    return pHot;
}

BOOL CZMRCommandBar::TakeKeyOfFieldKeepingFocus(UINT nChar, LPARAM lParam)
{
    // A field that kept the focus as its bar left menu mode (a click that
    // took no focus ended it) takes the keys as it does in menu mode: the
    // bar enters menu mode again with the field hot, and the key goes where
    // the keyboard hook sends it then. While a menu is tracked the key is
    // the menu's, and while a loop holds the capture (the frame moved or
    // sized by the system, its system menu, a bar's drag) the loop's: its
    // Escape ends the loop and leaves the field as it is.
    CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager();
    CZMRControl* pField = GetFieldKeepingFocus();
    const HWND hWndCapture = ::GetCapture();
    if (!pField || IsCustomizeMode() || (pMouseManager && pMouseManager->GetTrackedCount() > 0) ||
        (hWndCapture && hWndCapture != ::GetFocus()))
        return FALSE;
    // The site hears of the menu mode and of the selection, and may take the
    // field or the bar away: the key then goes on to the window.
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(this));
    CZMRHeldReference<CZMRControl> holdField(pField);
    SetMenuLoopActive(TRUE);
    if (pField->GetParent() != this || !m_bTracking || !pField->IsFocused())
        return FALSE;
    SetHotControl(pField->GetIndex(), 2);
    if (pField->GetParent() != this || !m_bTracking || GetControl(m_nHotIndex) != pField)
        return FALSE;
    return CZMRKeyboardManager::GetThreadKeyboardManager()->OnKeyboardHook(HC_ACTION, WPARAM(nChar), lParam);
}

void CZMRCommandBar::ReleaseHiddenFieldFocusLater()
{
    // A hidden window keeps the focus it has, and the bar's loop the keys it
    // gives a field without a window: the keys would go on into the field
    // nobody sees, and its count would keep every bar from Alt and hot
    // tracking. The field is told later, not in the middle of the layout or
    // command that hid it: the site hears of the lost focus, and its handler
    // may take the bar's controls or the bar away.
    if (m_hWnd && (IsFocusWithin() || GetLoopFocusedControl()))
        PostMessage(WM_TIMER, ZMR_TIMER_HIDDENFIELD, 0);
}

void CZMRCommandBar::ReleaseHiddenFieldFocus()
{
    if (!m_hWnd)
        return;
    // A bar laid out with no room (a ribbon too large for its frame) shows
    // none of its windows, visible as they are.
    CRect rcBar;
    GetClientRect(&rcBar);
    // A field that the bar's loop alone gives the keys (a combo box without
    // an edit window) gives them up when it went out of view, or while the
    // bars are customized.
    if (CZMRControl* pHeld = GetLoopFocusedControl())
    {
        if (pHeld->IsVisible() && IsWindowVisible() && !rcBar.IsRectEmpty() && !IsCustomizeMode())
            return;
        // The site told of the lost focus may take the field off the bar.
        CZMRHeldReference<CZMRControl> hold(pHeld);
        pHeld->SetFocused(FALSE);
        return;
    }
    const HWND hWndFocus = ::GetFocus();
    if (!hWndFocus || !::IsChild(m_hWnd, hWndFocus))
        return;
    const BOOL bHidden = !::IsWindowVisible(hWndFocus) || rcBar.IsRectEmpty();
    // Shown again meanwhile, and not customized: the field keeps it.
    if (!bHidden && !IsCustomizeMode())
        return;
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        if (pControl->IsFocused())
        {
            // The site told of the lost focus may take the field off the bar.
            CZMRHeldReference<CZMRControl> hold(pControl);
            pControl->SetFocused(FALSE);
            return;
        }
    }
    // A window of the program's own that the bar hosts (a custom control's,
    // a dialog bar's child) holds it with no field to tell: the focus goes
    // back where the bar's fields send it. One still in view keeps it.
    if (!bHidden)
        return;
    HWND hWndBack = GetFocusReturnWindow();
    if (!hWndBack || !::IsWindowVisible(hWndBack) || hWndBack == m_hWnd || ::IsChild(m_hWnd, hWndBack))
    {
        CWnd* pSite = GetSite();
        hWndBack = pSite ? pSite->GetSafeHwnd() : nullptr;
    }
    if (hWndBack)
        ::SetFocus(hWndBack);
}

void CZMRCommandBar::OnControlSelectionChanged(int nSelected, CZMRControl* pControl)
{
    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(ZMR_WM_CONTROLSELECTED, nSelected && pControl ? WPARAM(pControl) : 0, 0);

    if (CZMRBarManager* pManager = GetBarManager())
    {
        pManager->SetHelpId(nSelected && pControl ? GetControlHelpId(pControl) : 0);
    }

    const int nIndex = nSelected && pControl ? pControl->GetIndex() : -1;
    if (nIndex != m_nStatusIndex)
    {
        m_nStatusIndex = nIndex;
        ShowDescription(nIndex, nIndex == -1 ? nullptr : pControl);
    }
}

void CZMRCommandBar::ShowDescription(int /*nIndex*/, CZMRControl* pControl)
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager || !pManager->GetOptions()->bShowStatusDescriptions)
        return;
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    const CString strDescription = pControl ? pControl->GetDescription() : CString();
    if (!strDescription.IsEmpty())
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strDescription)));
    else
        pSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

int CZMRCommandBar::GetControlHelpId(CZMRControl* pControl)
{
    CZMRControlAction* pAction = pControl->GetAction();
    if (pControl->GetHelpId() > 0)
        return pControl->GetHelpId();
    if (pAction && pAction->GetHelpId() > 0)
        return pAction->GetHelpId();
    return pAction ? pAction->GetID() : pControl->GetID();
}
