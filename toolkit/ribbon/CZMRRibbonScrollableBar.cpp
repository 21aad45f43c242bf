// The groups' scroll buttons with their repeat loop, scrolling a range into
// view, and the hot group of bars that show ribbon groups.
#include "CZMRRibbonScrollableBar.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRCommandBar.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"

#include <algorithm>

namespace
{
// How far one scroll step moves the groups.
const int kScrollStep = 40;
// The width a scroll button takes at its end of the groups band.
const int kButtonWidth = 12;
} // namespace

// A scroll button of the groups band. Direction 1 is the left button: it draws as the left one and
// scrolls toward the start. Any other value is the right button.
CZMRRibbonScrollableBar::CControlGroupsScroll::CControlGroupsScroll(int nDirection) : m_nDirection(nDirection)
{
    m_dwFlags = zmrFlagSkipFocus | zmrFlagNoMovable;
}

void CZMRRibbonScrollableBar::CControlGroupsScroll::Draw(CDC* pDC)
{
    if (CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(GetParent()))
        pTheme->DrawGroupScrollButton(pDC, this, m_nDirection == 1);
}

// A keyboard click does nothing here. A mouse click works only while the left button is still down
// and the bar is a scrollable bar with a window.
void CZMRRibbonScrollableBar::CControlGroupsScroll::OnClick(BOOL /*bKeyboard*/, CPoint /*point*/)
{
    CZMRCommandBar* pBar = GetParent();
    CZMRRibbonScrollableBar* pScrollable = FromBar(pBar);
    if (::GetKeyState(VK_LBUTTON) >= 0 || !pScrollable || !pBar->GetSafeHwnd())
        return;
    const HWND hWndBar = pBar->GetSafeHwnd();
    const BOOL bLeft = m_nDirection == 1;
    // Scrolling lays the bar out again, which may hide this button: it stays
    // alive until the loop is done.
    InternalAddRef();
    // The button is drawn pressed and the groups move one step at once, before any timer tick.
    m_bPressed = 1;
    RepaintInParentBar();
    pScrollable->ScrollGroups(bLeft);
    // The first repeat comes after four fifths of the double-click time, then every tenth of it.
    // With 500 ms that is 400 ms, then 50 ms steps.
    const UINT nDoubleClick = ::GetDoubleClickTime();
    ::SetTimer(hWndBar, TimerRepeat, nDoubleClick * 4 / 5, nullptr);
    ::SetCapture(hWndBar);

    BOOL bFirstTick = TRUE;
    // The modal loop ends on button-up, on losing the capture, when the bar window goes, or when
    // the button is hidden. Layout hides a button once there is nothing left to scroll on its
    // side.
    while (::IsWindow(hWndBar) && ::GetCapture() == hWndBar && IsVisible())
    {
        MSG msg;
        // WM_QUIT is posted again so that the outer message loop also ends.
        if (!::GetMessageW(&msg, nullptr, 0, 0))
        {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        // The repeat timer's ticks are used here and never dispatched to the bar.
        if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == TimerRepeat)
        {
            pScrollable->ScrollGroups(bLeft);
            if (bFirstTick)
            {
                // After the first pause the steps follow quickly.
                ::SetTimer(hWndBar, TimerRepeat, nDoubleClick / 10, nullptr);
                bFirstTick = FALSE;
            }
            continue;
        }
        // The button-up ends the loop and is not dispatched.
        if (msg.message == WM_LBUTTONUP)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    if (::IsWindow(hWndBar))
        ::KillTimer(hWndBar, TimerRepeat);
    m_bPressed = 0;
    // A button hidden while pressed also loses its selected state, so it does not show as hot when
    // it appears again.
    if (!IsVisible())
        m_bSelected = 0;
    RepaintInParentBar();
    // This balances the reference taken before the loop and may be the last one.
    InternalRelease();
}

CZMRRibbonScrollableBar::CZMRRibbonScrollableBar()
    : m_nScrollOffset(0), m_pOwningBar(nullptr), m_pScrollLeft(nullptr), m_pScrollRight(nullptr),
      m_pHotGroup(nullptr)
{
}

// This is null for a null bar or for a bar not derived from this class.
CZMRRibbonScrollableBar* CZMRRibbonScrollableBar::FromBar(CZMRCommandBar* pBar)
{
    return dynamic_cast<CZMRRibbonScrollableBar*>(pBar);
}

// The base class neither scrolls, nor has a groups rectangle, nor finds a group. The tab popup
// toolbar supplies all three.
void CZMRRibbonScrollableBar::ScrollGroups(BOOL /*bLeft*/)
{
}

CRect CZMRRibbonScrollableBar::GetGroupsRect() const
{
    return CRect(0, 0, 0, 0);
}

CZMRRibbonGroup* CZMRRibbonScrollableBar::HitTestGroup(CPoint /*point*/) const
{
    return nullptr;
}

// The offset restarts at 0. The right button is created before the left one.
void CZMRRibbonScrollableBar::CreateScrollButtons(CZMRCommandBar* pBar)
{
    m_pOwningBar = pBar;
    m_nScrollOffset = 0;
    // Kept only once the bar holds them: a bar that cannot take one has let
    // it go.
    CControlGroupsScroll* pRight = new CControlGroupsScroll(0);
    pBar->GetControls()->Append(pRight);
    m_pScrollRight = pRight;
    CControlGroupsScroll* pLeft = new CControlGroupsScroll(1);
    pBar->GetControls()->Append(pLeft);
    m_pScrollLeft = pLeft;
    // Both buttons start hidden until a layout shows them.
    m_pScrollRight->SetHideFlags(zmrHideInternal);
    m_pScrollLeft->SetHideFlags(zmrHideInternal);
}

// Nothing happens before CreateScrollButtons. The left button covers the first 12 pixels of the
// groups rectangle plus one to its left, and the right button the last 12 plus one. For groups
// 0..300 that gives -1..12 and 288..301. A hidden button keeps its last rectangle.
void CZMRRibbonScrollableBar::ShowScrollButtons(BOOL bLeft, BOOL bRight)
{
    if (!m_pScrollLeft || !m_pScrollRight)
        return;
    const CRect rcGroups = GetGroupsRect();
    struct
    {
        CControlGroupsScroll* pButton;
        BOOL bShow;
        CRect rc;
    } buttons[] = {
        {m_pScrollLeft, bLeft,
         CRect(rcGroups.left - 1, rcGroups.top, rcGroups.left + kButtonWidth, rcGroups.bottom)},
        {m_pScrollRight, bRight,
         CRect(rcGroups.right - kButtonWidth, rcGroups.top, rcGroups.right + 1, rcGroups.bottom)},
    };
    for (auto& button : buttons)
    {
        const DWORD dwHide = button.pButton->GetHideFlags();
        if (button.bShow)
        {
            button.pButton->SetHideFlags(dwHide & ~DWORD(zmrHideInternal));
            button.pButton->SetRect(button.rc);
        }
        else
        {
            button.pButton->SetHideFlags(dwHide | zmrHideInternal);
        }
    }
}

BOOL CZMRRibbonScrollableBar::IsScrollButtonVisible() const
{
    return (m_pScrollLeft && m_pScrollLeft->IsVisible()) || (m_pScrollRight && m_pScrollRight->IsVisible());
}

// Only one side is corrected, and the left side is checked first. With applied 100 and nLeft 5
// under a shown left button, the result is 100+5-12=93. With groups 0..300, nRight 320 and a shown
// right button, it is 100+0+320-300+12=132. The result is never below 0.
int CZMRRibbonScrollableBar::CalcScrollIntoView(int nApplied, const CRect& rcGroups, int nLeft, int nRight,
                                                BOOL bLeftShown, BOOL bRightShown)
{
    int nOffset = nApplied;
    if (nLeft < kButtonWidth && bLeftShown)
        nOffset += nLeft - kButtonWidth;
    else if (rcGroups.right < nRight && bRightShown)
        nOffset += rcGroups.left + nRight - rcGroups.right + kButtonWidth;
    return std::max(nOffset, 0);
}

// A step is 40 pixels, and a left step stops at 0. A right step is not bounded here; the next
// layout passes it through LimitScrollOffset.
int CZMRRibbonScrollableBar::CalcScrollStep(int nApplied, BOOL bLeft)
{
    return bLeft ? std::max(nApplied - kScrollStep, 0) : nApplied + kScrollStep;
}

// Only a changed offset lays out the owning bar again.
void CZMRRibbonScrollableBar::RequestScrollOffset(int nOffset)
{
    if (nOffset == m_nScrollOffset)
        return;
    m_nScrollOffset = nOffset;
    if (m_pOwningBar)
        m_pOwningBar->OnRecalcLayout();
}

// This works from the offset the last layout applied, not the one asked for, so requests made
// before the next layout do not add up. The relayout goes to the tab's host bar, or to the owning
// bar when the groups have no tab.
void CZMRRibbonScrollableBar::ScrollIntoView(CZMRRibbonGroups* pGroups, int nLeft, int nRight)
{
    if (!pGroups)
        return;
    const int nOffset = CalcScrollIntoView(pGroups->GetAppliedScrollOffset(), GetGroupsRect(), nLeft, nRight,
                                           m_pScrollLeft && m_pScrollLeft->IsVisible(),
                                           m_pScrollRight && m_pScrollRight->IsVisible());
    if (nOffset == m_nScrollOffset)
        return;
    m_nScrollOffset = nOffset;
    CZMRRibbonTab* pTab = pGroups->GetTab();
    if (CZMRCommandBar* pHost = pTab ? pTab->GetHostBar() : m_pOwningBar)
        pHost->OnRecalcLayout();
}

// The old and the new hot group's rectangles are both redrawn, with erase.
void CZMRRibbonScrollableBar::SetHotGroup(CZMRRibbonGroup* pGroup)
{
    if (pGroup == m_pHotGroup)
        return;
    if (m_pHotGroup && m_pOwningBar)
    {
        const CRect rc = m_pHotGroup->GetRect();
        m_pOwningBar->Redraw(&rc, TRUE);
    }
    m_pHotGroup = pGroup;
    if (m_pHotGroup && m_pOwningBar)
    {
        const CRect rc = m_pHotGroup->GetRect();
        m_pOwningBar->Redraw(&rc, TRUE);
    }
}

void CZMRRibbonScrollableBar::TrackHotGroup(CZMRMouseManager* pMouseManager, CPoint point)
{
    CZMRCommandBar* pBar = m_pOwningBar;
    if (!pBar || !pMouseManager)
        return;
    // A popup that shows groups is itself tracked: only popups opened over
    // it take the mouse away.
    const int nTracked = pMouseManager->GetTrackedCount();
    // A popup that shows groups is itself the last tracked bar. It counts as another popup only
    // when something else is tracked after it.
    const BOOL bOtherPopups = nTracked > 0 && !(pBar->IsPopupBar() && pMouseManager->GetLastTracked() == pBar);
    CWnd* pSite = pBar->GetSite();
    const BOOL bSiteActive =
        pSite && pSite->GetSafeHwnd() && CZMRMouseManager::IsOwnerWindowActive(pSite->GetSafeHwnd());
    // There is no hot tracking while the site is inactive, while the mouse is locked to this bar,
    // or while one of its controls has a popup open.
    if (bOtherPopups || !bSiteActive || pMouseManager->IsMouseLocked(pBar) || pBar->GetPoppedIndex() != -1)
        return;
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(pBar);
    if (!pTheme || !pTheme->IsGroupHotTracking())
        return;
    CZMRRibbonGroup* pGroup = HitTestGroup(point);
    if (pGroup == m_pHotGroup)
        return;
    SetHotGroup(pGroup);
    // A leave notice is asked for only when a group became hot, so that leaving the window can
    // clear it.
    if (pGroup && pBar->GetSafeHwnd())
        pMouseManager->TrackMouseLeave(pBar->GetSafeHwnd());
}
