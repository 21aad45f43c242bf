/*
 * Implements a push button. On a bar that is not a popup, a mouse press runs a modal loop: it
 * captures the mouse, follows the cursor in and out of the button, and executes the command on a
 * release inside. On popup bars the command runs on button-up instead, and keyboard clicks go
 * through ExecuteAfterHook. A button with an execute-on-press interval repeats its command on a
 * timer while it is held.
 */
#include "CZMRControlButton.h"
#include "CZMRCommandBar.h"
#include "CZMRPropExchange.h"

IMPLEMENT_SERIAL(CZMRControlButton, CZMRControl, VERSIONABLE_SCHEMA | 0x21)

CZMRControlButton::CZMRControlButton()
{
    m_controlType = zmrControlButton;
}

BOOL CZMRControlButton::CanStayPressed() const
{
    // A button on a bar in popup position never keeps pressed state 2 while its command runs.
    return !(m_pParent && m_pParent->GetPosition() == zmrBarPopup);
}

void CZMRControlButton::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    if (IsCustomizeMode())
    {
        BeginCustomizeMove(point);
        return;
    }
    // A mouse click on a popup-type bar does nothing here; OnLButtonUp runs the command there.
    if (bKeyboard)
        ExecuteAfterHook();
    else if (m_pParent && m_pParent->GetType() != zmrBarTypePopup)
        TrackPress();
}

void CZMRControlButton::OnLButtonUp(CPoint /*point*/)
{
    // Executes on release only for bars that are popups by type or by position; on other bars the
    // tracking loop of TrackPress judges the release.
    if (GetEnabled() && m_pParent &&
        (m_pParent->GetType() == zmrBarTypePopup || m_pParent->GetPosition() == zmrBarPopup))
        OnExecute();
}

void CZMRControlButton::TrackPress(CRect rcPress)
{
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return;
    // An empty press rectangle means the control's own rectangle.
    if (rcPress.IsRectEmpty())
        rcPress = m_rcControl;
    // The handlers of the closed popup, of the moved selection and of the
    // command may take the control off its bar: it lives until the press is
    // done, and a control that went before the loop starts none.
    CZMRHeldReference<CZMRControlButton> hold(this);
    CZMRCommandBar* pBar = m_pParent;
    // Closing the open popup may run handlers that move the control, hence the parent checks after
    // it.
    pBar->SetPoppedControl(-1);
    if (m_pParent == pBar)
        pBar->SetHotControl(m_nIndex, 0);
    if (m_pParent != pBar)
        return;
    m_bPressed = 1;
    RepaintInParentBar(TRUE);

    const BOOL bRepeat = m_nExecuteOnPressInterval > 0;
    HWND hWndBar = pBar->GetSafeHwnd();
    ::SetCapture(hWndBar);
    // In repeat mode the command runs once at once and then on each timer tick while the cursor
    // stays inside; the release itself runs nothing more.
    if (bRepeat)
    {
        ::SetTimer(hWndBar, ZMR_TIMER_EXECUTEONPRESS, UINT(m_nExecuteOnPressInterval), nullptr);
        ExecuteCommand();
    }

    BOOL bReleasedInside = FALSE;
    BOOL bMoved = FALSE;
    CPoint ptLast(0, 0);
    while (::IsWindow(hWndBar) && ::GetCapture() == hWndBar)
    {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0))
        {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP)
        {
            // A release counts as inside only while the button is still selected and, if the mouse
            // moved, the last point lies in rcPress.
            bReleasedInside = m_bSelected && (!bMoved || rcPress.PtInRect(ptLast));
            break;
        }
        if (m_pParent != pBar)
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == ZMR_TIMER_EXECUTEONPRESS)
        {
            if (m_bSelected)
                ExecuteCommand();
        }
        else if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar)
        {
            // Cast through short so coordinates left of or above the captured bar stay negative.
            ptLast = CPoint(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
            bMoved = TRUE;
            if (OnSelectionChange(rcPress.PtInRect(ptLast) ? 1 : 0))
                RepaintInParentBar(TRUE);
            // The bar's own mouse moves are consumed, not dispatched, so its hover handling cannot
            // move the hot control during the press.
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    if (bRepeat && ::IsWindow(hWndBar))
        ::KillTimer(hWndBar, ZMR_TIMER_EXECUTEONPRESS);
    // State 2 stays only after a single release inside on a bar that allows it, so the button
    // looks pressed while OnExecute runs; it is cleared afterwards.
    m_bPressed = (bReleasedInside && !bRepeat && CanStayPressed()) ? 2 : 0;
    // The capture goes with the loop, also when the control lost its bar
    // meanwhile; the selection is undone only on the bar it still has.
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    if (m_pParent != pBar)
        bReleasedInside = FALSE;
    else if (m_bSelected)
    {
        pBar->SetHotControl(-1);
        m_bSelected = 0;
        pBar->SetLastReleasedIndex(m_nIndex);
    }

    if (bReleasedInside && !bRepeat)
    {
        OnExecute();
        if (m_bPressed != 0)
        {
            m_bPressed = 0;
            RepaintInParentBar(TRUE);
        }
    }
    else
    {
        RepaintInParentBar(TRUE);
    }
}

void CZMRControlButton::DoPropExchange(CZMRPropExchange* pPX)
{
    CZMRControl::DoPropExchange(pPX);
    // Only data below schema 18 holds a button-level "Style" value, with 0 as the default.
    if (pPX && pPX->GetSchema() < 18)
        PropExchangeInt(pPX, L"Style", &m_buttonStyle, 0);
}
