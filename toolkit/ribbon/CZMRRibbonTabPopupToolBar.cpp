/*
 * A popup bar that shows its own copy of a ribbon tab, with this bar as the host of that copy's
 * groups. Layout, painting, hit tests and the hot group all work on the copy's groups.
 * CalcDynamicLayout places the popup across the ribbon's width, beside the excluded rectangle. It
 * then lays the groups out in m_rcGroups, the band that scroll buttons, tooltips and hit tests
 * refer to. Icon and button sizes, keyboard cues, keyboard tips and arrow navigation are taken
 * from the ribbon bar when there is one. Mouse moves feed the hot group tracking of the
 * scrollable-bar base.
 */
#include "CZMRRibbonTabPopupToolBar.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarKeyboardTip.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRFontDC.h"
#include "CZMRMonitorAreas.h"
#include "CZMRMouseManager.h"
#include "CZMRToolTipContext.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZMRRibbonTabPopupToolBar, CZMRPopupToolBar)

BEGIN_MESSAGE_MAP(CZMRRibbonTabPopupToolBar, CZMRPopupToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CZMRRibbonTabPopupToolBar::CZMRRibbonTabPopupToolBar(CZMRRibbonTab* pTab)
    : m_pTabCopy(nullptr), m_pRibbonBar(nullptr), m_rcGroups(0, 0, 0, 0)
{
    // The buttons are made first, even without a tab, so both always exist for ShowScrollButtons
    // and for PaintBar, which draws them without a null check.
    CreateScrollButtons(this);
    if (!pTab)
        return;
    m_pRibbonBar = pTab->GetParentRibbon();
    CZMRRibbonTab* pCopy = static_cast<CZMRRibbonTab*>(pTab->GetRuntimeClass()->CreateObject());
    if (!pCopy)
        AfxThrowMemoryException();
    // A constructor that throws runs no destructor: the copy goes back here.
    try
    {
        m_pTabCopy = pCopy;
        // The host is set before Copy, so the groups that Copy inserts take this popup as their
        // host bar.
        pCopy->SetHostBar(this);
        pCopy->SetParentRibbon(m_pRibbonBar);
        pCopy->Copy(pTab);
        pCopy->SetRect(pTab->GetRect());
        SetHoverOpen(FALSE);
        SetFlags(zmrBarFlagReducing);
        SetAnimationOption(TRUE);
        m_pAnimation->SetEnabled(TRUE);
    }
    catch (...)
    {
        m_pTabCopy = nullptr;
        // OnRemoved empties the copy's groups before its reference goes.
        pCopy->OnRemoved();
        pCopy->InternalRelease();
        throw;
    }
}

CZMRRibbonTabPopupToolBar::~CZMRRibbonTabPopupToolBar()
{
    if (m_pTabCopy)
    {
        m_pTabCopy->OnRemoved();
        m_pTabCopy->InternalRelease();
    }
}

// For a ribbon at 100..900 in a work area ending at 800, x is 100 and the width is 800-100-4=696.
// The popup goes below rcExclude, or above it when it would pass the work area's bottom. With an
// excluded rectangle at 600..630, height 200 and bottom 768, 830 passes 768, so y=400.
CRect CZMRRibbonTabPopupToolBar::CalcPlacement(const CRect& rcRibbon, const CRect& rcWork, const CRect& rcExclude,
                                               int nHeight)
{
    const int x = std::max(rcRibbon.left, rcWork.left);
    int nWidth = rcRibbon.right - x;
    if (x + nWidth > rcWork.right)
        nWidth = rcWork.right - x - 4;
    int y = rcExclude.bottom;
    if (rcWork.bottom < y + nHeight)
        y = rcExclude.top - nHeight;
    return CRect(x, y, x + nWidth, y + nHeight);
}

// The hot control and keyboard tips go first. The step starts from the offset last applied, and
// the relayout it asks for is of this bar.
void CZMRRibbonTabPopupToolBar::ScrollGroups(BOOL bLeft)
{
    if (!m_pTabCopy)
        return;
    SetHotControl(-1);
    HideKeyboardTips();
    RequestScrollOffset(CalcScrollStep(m_pTabCopy->GetGroups()->GetAppliedScrollOffset(), bLeft));
}

CRect CZMRRibbonTabPopupToolBar::GetGroupsRect() const
{
    return m_rcGroups;
}

// Points outside the groups band find no group.
CZMRRibbonGroup* CZMRRibbonTabPopupToolBar::HitTestGroup(CPoint point) const
{
    if (!m_pTabCopy || !m_rcGroups.PtInRect(point))
        return nullptr;
    return m_pTabCopy->GetGroups()->HitTest(point);
}

CSize CZMRRibbonTabPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (!m_pTabCopy || !m_pRibbonBar || !m_pRibbonBar->GetSafeHwnd())
        return CZMRPopupToolBar::CalcDynamicLayout(nLength, dwMode);
    m_bLayoutLock = TRUE;
    CRect rcRibbon;
    m_pRibbonBar->GetWindowRect(&rcRibbon);
    CRect rcTab = m_pTabCopy->GetRect();
    // The tab's rectangle is in ribbon client coordinates and is moved to the screen to find its
    // monitor.
    m_pRibbonBar->ClientToScreen(&rcTab);
    CRect rcWork, rcMonitor;
    // When the s_fnMonitorAreas hook is set, it gives the work area instead of the monitor areas
    // object.
    if (s_fnMonitorAreas)
        s_fnMonitorAreas(rcTab.TopLeft(), rcTab, rcWork, rcMonitor);
    else
        rcWork = GetMonitorAreas()->GetWorkArea(&rcTab);
    const int nHeight = m_pRibbonBar->GetGroupsAreaHeight();
    const CRect rcPopup = CalcPlacement(rcRibbon, rcWork, m_rcExclude, nHeight);
    // CalcPopupRect places the popup at this anchor.
    m_ptAnchor = rcPopup.TopLeft();

    UpdateControlsState();
    // The groups band fills the popup's width at the ribbon's groups-area height, in client
    // coordinates.
    m_rcGroups.SetRect(0, 0, rcPopup.Width(), nHeight);
    {
        // Before the popup has a window, the desktop's DC measures the groups.
        CClientDC dc(GetSafeHwnd() ? static_cast<CWnd*>(this) : CWnd::FromHandle(::GetDesktopWindow()));
        CZMRFontDC font(&dc, GetPaintManager()->GetBarFont(this));
        // Layout reads right and bottom as margin widths, so 10 pixels go to the sides. A
        // 696-pixel band leaves 686 for the groups.
        m_pTabCopy->GetGroups()->Layout(&dc, m_rcGroups.Width(),
                                        CRect(m_rcGroups.left + 4, m_rcGroups.top + 3, 6, 3));
    }
    m_rcTearOffHandle.SetRectEmpty();
    m_bLayoutLock = FALSE;
    return rcPopup.Size();
}

// The popup sits exactly at the anchor with the computed size.
CRect CZMRRibbonTabPopupToolBar::CalcPopupRect(CPoint ptAnchor, CSize szPopup)
{
    return CRect(ptAnchor, szPopup);
}

void CZMRRibbonTabPopupToolBar::PaintBar(CDC* pDC)
{
    // Without a theme or a tab copy, the base bar paints.
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(this);
    if (!pTheme || !m_pTabCopy)
    {
        CZMRPopupToolBar::PaintBar(pDC);
        return;
    }
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    pTheme->FillTabPopupToolBar(pDC, this);
    pTheme->DrawGroupsBackground(pDC, m_pTabCopy, m_rcGroups);
    pDC->SetBkMode(TRANSPARENT);
    CZMRFontDC font(pDC, pTheme->GetBarFont(this));
    CZMRRibbonGroups* pGroups = m_pTabCopy->GetGroups();
    CRect rcMeet;
    for (int i = 0; i < pGroups->GetCount(); i++)
    {
        CZMRRibbonGroup* pGroup = pGroups->GetAt(i);
        // Only shown groups that meet the clip box are drawn.
        if (pGroup->IsShown() && rcMeet.IntersectRect(rcClip, pGroup->GetRect()))
            pGroup->Draw(pDC, rcClip);
    }
    // Hidden scroll buttons are skipped.
    for (CControlGroupsScroll* pButton : {m_pScrollLeft, m_pScrollRight})
    {
        if (pButton->IsVisible())
            pButton->Draw(pDC);
    }
}

INT_PTR CZMRRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CZMRPopupToolBar::OnToolHitTest(point, pTI);
    // When the base finds a tool that is a control in a ribbon group, and tips show title and
    // description, the tool's rectangle becomes the whole groups band.
    if (nHit != -1 && pTI)
    {
        CZMRControl* pControl = HitTest(point);
        CZMRBarManager* pManager = GetBarManager();
        CZMRToolTipContext* pContext = pManager ? pManager->GetToolTipContext() : nullptr;
        if (pControl && pControl->GetRibbonGroup() && pContext && pContext->m_bShowTitleAndDescription)
            pTI->rect = m_rcGroups;
    }
    return nHit;
}

CSize CZMRRibbonTabPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CZMRPopupToolBar::GetIconSize();
}

CSize CZMRRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CZMRPopupToolBar::GetButtonSize();
}

BOOL CZMRRibbonTabPopupToolBar::AreKeyboardCuesShown() const
{
    return m_pRibbonBar ? m_pRibbonBar->AreKeyboardCuesShown() : CZMRPopupToolBar::AreKeyboardCuesShown();
}

BOOL CZMRRibbonTabPopupToolBar::SetMenuLoopActive(int bActive, BOOL bSelectFirst, int nCallback)
{
    // Any change of the menu loop clears the hot group.
    SetHotGroup(nullptr);
    return CZMRPopupToolBar::SetMenuLoopActive(bActive, bSelectFirst, nCallback);
}

BOOL CZMRRibbonTabPopupToolBar::HandleNavigationKey(int nCode)
{
    // Every key but cancel hides the keyboard tips. The ribbon gets the first try at the key, and
    // a cancel with selection kind 0 ends all tracking.
    if (nCode != zmrNavCancel)
        HideKeyboardTips();
    if (m_pRibbonBar && m_pRibbonBar->NavigateBarByArrow(this, nCode))
        return TRUE;
    if (nCode == zmrNavCancel && m_pRibbonBar && m_pRibbonBar->GetSelectionKind() == 0)
    {
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->CancelTracking();
        return TRUE;
    }
    return CZMRPopupToolBar::HandleNavigationKey(nCode);
}

void CZMRRibbonTabPopupToolBar::CreateKeyboardTips()
{
    if (m_pRibbonBar && m_pTabCopy)
        m_pRibbonBar->CreateGroupTips(m_pTabCopy);
}

void CZMRRibbonTabPopupToolBar::ActivateKeyboardTip(CZMRCommandBarKeyboardTip* pTip)
{
    // The program may have taken the tip's control away while the tips
    // showed.
    if (m_pRibbonBar && !IsKeyboardTipOwnerHere(pTip->GetOwner()))
    {
        // All keyboard tips are hidden at once, not just this one.
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->HideKeyboardTips();
    }
    else if (m_pRibbonBar)
        m_pRibbonBar->ActivateGroupControlTip(this, pTip, FALSE);
    else
        CZMRPopupToolBar::ActivateKeyboardTip(pTip);
}

void CZMRRibbonTabPopupToolBar::OnControlHotByKeyboard(int nIndex)
{
    CZMRPopupToolBar::OnControlHotByKeyboard(nIndex);
    CZMRControl* pControl = GetControl(nIndex);
    CZMRRibbonGroup* pGroup = pControl ? pControl->GetRibbonGroup() : nullptr;
    // A control made hot by keyboard is scrolled into view by its left and right edges, but only
    // while a scroll button shows.
    if (pGroup && IsScrollButtonVisible())
    {
        const CRect rc = pControl->GetRect();
        ScrollIntoView(pGroup->GetGroups(), rc.left, rc.right);
    }
}

void CZMRRibbonTabPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackHotGroup(GetMouseManager(), point);
    CZMRPopupToolBar::OnMouseMove(nFlags, point);
}

void CZMRRibbonTabPopupToolBar::OnMouseLeave()
{
    SetHotGroup(nullptr);
    CZMRPopupToolBar::OnMouseLeave();
}
