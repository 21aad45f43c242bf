/*
 * Hosts any existing window inside a command bar control and falls back to plain button behavior
 * whenever no shown window is attached. AttachWindow records the window's size and hooks it;
 * SetRect makes it a child of the bar, places it inside the control's rectangle minus the borders,
 * and SyncWindowVisibility shows or hides it. When docked vertically, the options either hide the
 * whole control or hide only the window, so GetSize, Draw and OnClick fall back to the button.
 * Property exchange stores the borders, size, vertical options and dialog id, and on loading looks
 * the window up again by that id.
 */
#include "CZMRControlCustom.h"
#include "CZMRControlListItem.h"
#include "CZMRControls.h"
#include "CZMRCommandBar.h"
#include "CZMRBarManager.h"
#include "CZMRHookManager.h"
#include "CZMRPropExchange.h"
#include "CZMRStoredBounds.h"

IMPLEMENT_SERIAL(CZMRControlCustom, CZMRControlButton, VERSIONABLE_SCHEMA | 0x21)

CZMRControlCustom::CZMRControlCustom()
    : m_hwndControl(nullptr), m_rcBorders(0, 0, 0, 0), m_bWindowShown(TRUE), m_szControl(0, 0),
      m_nVerticalOptions(verticalHide), m_nControlId(0)
{
    m_dwFlags |= zmrFlagNoMovable;
}

CZMRControlCustom::~CZMRControlCustom()
{
    // Drops every hook registered for this control, so the hook manager stops routing messages to
    // it.
    GetHookManager()->RemoveAll(this);
}

void CZMRControlCustom::AttachWindow(HWND hWnd)
{
    // Hooks for a previously attached window go first, so only the new window is hooked.
    GetHookManager()->RemoveAll(this);
    m_hwndControl = hWnd;
    if (hWnd && ::IsWindow(hWnd))
    {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        // Remembered as the window's outer size; GetSize adds the borders to it.
        m_szControl = rc.Size();
        GetHookManager()->SetHook(hWnd, this);
    }
    // Done even for a null handle, so the bar remeasures this control as a button.
    InvalidateParentLayout();
}

BOOL CZMRControlCustom::HasShownWindow() const
{
    return m_hwndControl && ::IsWindow(m_hwndControl) && ::IsWindowVisible(m_hwndControl);
}

void CZMRControlCustom::SyncWindowVisibility()
{
    if ((m_pControls && m_pControls->IsOriginalControls()) || !m_pParent || !m_hwndControl)
        return;
    // Only a window already made a child of this bar is shown or hidden; SetRect does the
    // reparenting first.
    if (::GetParent(m_hwndControl) != m_pParent->GetSafeHwnd())
        return;
    const BOOL bShow = m_bWindowShown && IsVisible(0) && m_pParent->GetSafeHwnd();
    ::SetWindowPos(m_hwndControl, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Hidden with the focus, the window would go on taking the keys.
    const HWND hWndFocus = ::GetFocus();
    // The bar is asked to take the focus back later when the hidden window, or one of its
    // children, holds it.
    if (!bShow && hWndFocus && (hWndFocus == m_hwndControl || ::IsChild(m_hwndControl, hWndFocus)))
        m_pParent->ReleaseHiddenFieldFocusLater();
}

void CZMRControlCustom::SetEnabled(int bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    if (m_hwndControl && ::IsWindow(m_hwndControl))
        ::EnableWindow(m_hwndControl, bEnabled);
    RepaintInParentBar();
}

void CZMRControlCustom::SetRect(CRect rcControl)
{
    HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    // Nothing to do when the rectangle is unchanged and the window is already the bar's child; a
    // bar with a new window still forces reparenting.
    if (rcControl == m_rcControl && (!m_hwndControl || (hWndBar && ::GetParent(m_hwndControl) == hWndBar)))
        return;
    m_rcControl = rcControl;
    // A stale handle is never moved or re-parented. Any window qualifies,
    // also one that no framework object wraps (attached by its handle).
    if (!m_hwndControl || !::IsWindow(m_hwndControl) || !hWndBar)
        return;
    CWnd::FromHandle(m_hwndControl)->SetParent(m_pParent);
    const LONG lStyle = ::GetWindowLongW(m_hwndControl, GWL_STYLE);
    ::SetWindowLongW(m_hwndControl, GWL_STYLE, (lStyle & ~WS_POPUP) | WS_CHILD);
    const int x = rcControl.left + m_rcBorders.left;
    const int y = rcControl.top + m_rcBorders.top;
    ::MoveWindow(m_hwndControl, x, y, rcControl.right - m_rcBorders.right - x, rcControl.bottom - m_rcBorders.bottom - y,
                 TRUE);
    SyncWindowVisibility();
}

void CZMRControlCustom::SetHideFlags(DWORD dwFlags)
{
    if (m_dwHideFlags == dwFlags)
        return;
    m_dwHideFlags = dwFlags;
    SyncWindowVisibility();
    InvalidateParentLayout();
}

CSize CZMRControlCustom::GetSize(CDC* pDC)
{
    // For example, an 80x20 window with 2-pixel borders on every side measures 84x24.
    if (m_hwndControl && m_bWindowShown)
        return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                     m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
    return CZMRControlButton::GetSize(pDC);
}

void CZMRControlCustom::Draw(CDC* pDC)
{
    // A visible window paints itself; the button is drawn only in its absence.
    if (HasShownWindow())
        return;
    CZMRControlButton::Draw(pDC);
}

void CZMRControlCustom::ExpandIntoItems(DWORD dwMode)
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    switch (m_nVerticalOptions)
    {
    case verticalHide:
        SetHideFlags(bVertical ? (m_dwHideFlags | zmrHideDock) : (m_dwHideFlags & ~DWORD(zmrHideDock)));
        break;
    case verticalButton:
        // The window is hidden in vertical docks, and GetSize and Draw then fall back to the
        // button.
        m_bWindowShown = !bVertical;
        SyncWindowVisibility();
        break;
    default:
        break;
    }
}

void CZMRControlCustom::OnClick(BOOL bKeyboard, CPoint point)
{
    // Clicks reach the button only when no window is visible, or in customize mode.
    if (!m_hwndControl || !::IsWindowVisible(m_hwndControl) || IsCustomizeMode())
        CZMRControlButton::OnClick(bKeyboard, point);
}

BOOL CZMRControlCustom::CanDropOnBar(CZMRCommandBar* pBar, CPoint /*point*/, DROPEFFECT& dropEffect)
{
    return CZMRControlListItem::CanDropOnBar(pBar, dropEffect);
}

void CZMRControlCustom::OnRemoved()
{
    m_bWindowShown = FALSE;
    SyncWindowVisibility();
    CZMRControlButton::OnRemoved();
}

void CZMRControlCustom::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    if (CZMRControlCustom* pOther = DYNAMIC_DOWNCAST(CZMRControlCustom, pControl))
    {
        m_rcBorders = pOther->m_rcBorders;
        m_nVerticalOptions = pOther->m_nVerticalOptions;
        m_szControl = pOther->m_szControl;
        // Both controls then refer to the same window handle.
        m_hwndControl = pOther->m_hwndControl;
        m_nControlId = pOther->m_nControlId;
    }
    CZMRControlButton::Copy(pControl, bRecursive);
}

CZMRControl* CZMRControlCustom::Clone(BOOL bRecursive)
{
    CZMRControlCustom* pClone = new CZMRControlCustom;
    // A copy that runs out of memory half-way is let go.
    try
    {
        pClone->Copy(this, bRecursive);
    }
    catch (...)
    {
        // The half-built clone is released before the exception moves on.
        pClone->InternalRelease();
        throw;
    }
    return pClone;
}

HWND CZMRControlCustom::FindWindowById(CZMRBarManager* pManager, int nControlId)
{
    // A zero id means no window was stored by id.
    if (!pManager || nControlId == 0)
        return nullptr;
    // The site window is searched first, then each bar in the manager's order.
    CWnd* pSite = pManager->GetSite();
    if (HWND hWnd = pSite && pSite->GetSafeHwnd() ? ::GetDlgItem(pSite->GetSafeHwnd(), nControlId) : nullptr)
        return hWnd;
    for (int i = 0; i < pManager->GetCount(); i++)
    {
        CZMRCommandBar* pBar = pManager->GetBar(i);
        if (HWND hWnd = pBar && pBar->GetSafeHwnd() ? ::GetDlgItem(pBar->GetSafeHwnd(), nControlId) : nullptr)
            return hWnd;
    }
    return nullptr;
}

void CZMRControlCustom::DoPropExchange(CZMRPropExchange* pPX)
{
    CZMRControlButton::DoPropExchange(pPX);
    if (!pPX)
        return;
    CZMRStoredBounds::ExchangeLengths(pPX, L"Borders", &m_rcBorders, CRect(0, 0, 0, 0));
    CZMRStoredBounds::ExchangeSize(pPX, L"ControlSize", &m_szControl, CSize(0, 0));
    PropExchangeInt(pPX, L"VerticalOptions", &m_nVerticalOptions, 0);
    // Only schemas above 5 store the id.
    if (pPX->GetSchema() > 5)
        PropExchangeInt(pPX, L"ControlId", &m_nControlId, 0);
    if (pPX->IsLoading() && m_nControlId != 0)
    {
        const auto* pParam = static_cast<const ZMR_PROPEXCHANGE_PARAM*>(pPX->m_pOwnerContext);
        if (HWND hWnd = FindWindowById(pParam ? pParam->pBarManager : nullptr, m_nControlId))
            m_hwndControl = hWnd;
    }
}

int CZMRControlCustom::HandleHookedMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT&)
{
    if (nMessage == WM_MOUSEMOVE && hWnd == m_hwndControl && m_pParent && m_pParent->GetSafeHwnd())
    {
        // The short casts keep negative client coordinates negative.
        CPoint pt(short(LOWORD(lParam)), short(HIWORD(lParam)));
        ::MapWindowPoints(hWnd, m_pParent->GetSafeHwnd(), &pt, 1);
        m_pParent->SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
    }
    // Mouse moves are forwarded to the bar as well, and the window still receives every message.
    return ZMR_HOOK_NOTHANDLED;
}
