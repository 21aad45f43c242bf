/*
 * Shows one ribbon group in a popup by hosting its own copy of it. The constructor makes a group
 * of the source's run-time class, hosts it on this bar under the source's ribbon, and copies the
 * source into it. The destructor takes the copy off and releases it. Layout runs the copy's
 * BeginLayout, GetWidth, Arrange, SetRect and EndLayout at its widest form. Painting lets the
 * theme fill the bar and then draws the copy. Icon and button sizes, keyboard cues, arrow keys and
 * key tips come from the ribbon when there is one, and the source group is kept only for key tips.
 */
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRFontDC.h"
#include "CZMRMouseManager.h"

IMPLEMENT_SERIAL(CZMRRibbonGroupPopupToolBar, CZMRPopupToolBar, VERSIONABLE_SCHEMA | 0x21)

BEGIN_MESSAGE_MAP(CZMRRibbonGroupPopupToolBar, CZMRPopupToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CZMRRibbonGroupPopupToolBar::CZMRRibbonGroupPopupToolBar(CZMRRibbonGroup* pGroup)
    : m_pGroupCopy(nullptr), m_pRibbonBar(nullptr), m_pSourceGroup(nullptr)
{
    m_pOwningBar = this;
    if (!pGroup)
        return;
    m_pRibbonBar = pGroup->GetRibbonBar();
    m_pSourceGroup = pGroup;
    CZMRRibbonGroup* pCopy = static_cast<CZMRRibbonGroup*>(pGroup->GetRuntimeClass()->CreateObject());
    if (!pCopy)
        AfxThrowMemoryException();
    // A constructor that throws runs no destructor: the copy goes back here.
    BOOL bAdded = FALSE;
    try
    {
        m_pGroupCopy = pCopy;
        // The host is set before OnAdded, which does nothing without one.
        pCopy->SetHostBar(this);
        pCopy->SetRibbonBar(m_pRibbonBar);
        pCopy->OnAdded();
        // bAdded tells the catch whether the copy's buttons are on this bar and must come off
        // through OnRemoved.
        bAdded = TRUE;
        pCopy->Copy(pGroup);

        CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(m_pRibbonBar);
        // The bottom border leaves room for the caption: a caption height of 22 gives a bottom
        // border of 23.
        SetPopupBorders(CRect(2, 2, 3, (pTheme ? pTheme->GetGroupCaptionHeight() : 0) + 1));
        SetHoverOpen(FALSE);
        SetFlags(zmrBarFlagReducing);
        SetAnimationOption(TRUE);
        m_pAnimation->SetEnabled(TRUE);
    }
    catch (...)
    {
        m_pGroupCopy = nullptr;
        if (bAdded)
            pCopy->OnRemoved();
        pCopy->InternalRelease();
        throw;
    }
}

CZMRRibbonGroupPopupToolBar::~CZMRRibbonGroupPopupToolBar()
{
    if (m_pGroupCopy)
    {
        m_pGroupCopy->OnRemoved();
        m_pGroupCopy->InternalRelease();
    }
}

CRect CZMRRibbonGroupPopupToolBar::GetGroupsRect() const
{
    CRect rc(0, 0, 0, 0);
    // Before the window exists the rect stays empty.
    if (GetSafeHwnd())
        GetClientRect(&rc);
    return rc;
}

CZMRRibbonGroup* CZMRRibbonGroupPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pGroupCopy && m_pGroupCopy->GetRect().PtInRect(point) ? m_pGroupCopy : nullptr;
}

CSize CZMRRibbonGroupPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (!m_pGroupCopy || !m_pRibbonBar)
        return CZMRPopupToolBar::CalcDynamicLayout(nLength, dwMode);
    m_bLayoutLock = TRUE;
    UpdateShortcutTexts();
    // Before the window exists, the desktop's DC is used to measure.
    CClientDC dc(GetSafeHwnd() ? static_cast<CWnd*>(this) : CWnd::FromHandle(::GetDesktopWindow()));
    int nWidth = 0;
    {
        CZMRFontDC font(&dc, GetPaintManager()->GetBarFont(this));
        m_pGroupCopy->BeginLayout(&dc);
        // No ReduceSize is called, so the copy is laid out at its full width.
        nWidth = m_pGroupCopy->GetWidth(&dc);
        if (CZMRRibbonGroupLayout* pLayout = m_pGroupCopy->GetLayout())
        {
            const CRect rc = pLayout->Arrange(0, 0, nWidth);
            m_pGroupCopy->SetRect(rc.left, rc.top, rc.right, rc.bottom);
        }
        m_pGroupCopy->EndLayout();
    }
    m_rcTearOffHandle.SetRectEmpty();
    m_bLayoutLock = FALSE;
    const CRect rcBorders = GetBorders();
    // The height follows the ribbon's groups area less 7: an area of 100 gives 93.
    return CSize(rcBorders.left + rcBorders.right + nWidth, m_pRibbonBar->GetGroupsAreaHeight() - 7);
}

void CZMRRibbonGroupPopupToolBar::PaintBar(CDC* pDC)
{
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(this);
    if (!pTheme || !m_pGroupCopy)
    {
        CZMRPopupToolBar::PaintBar(pDC);
        return;
    }
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    // The theme fills the bar first, and the copy is drawn over it in the bar font, limited to the
    // clip box.
    pTheme->FillGroupPopupToolBar(pDC, m_pGroupCopy, this);
    CZMRFontDC font(pDC, pTheme->GetBarFont(this));
    m_pGroupCopy->Draw(pDC, rcClip);
}

CSize CZMRRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CZMRPopupToolBar::GetIconSize();
}

CSize CZMRRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CZMRPopupToolBar::GetButtonSize();
}

BOOL CZMRRibbonGroupPopupToolBar::AreKeyboardCuesShown() const
{
    return m_pRibbonBar ? m_pRibbonBar->AreKeyboardCuesShown() : CZMRPopupToolBar::AreKeyboardCuesShown();
}

BOOL CZMRRibbonGroupPopupToolBar::SetMenuLoopActive(int bActive, BOOL bSelectFirst, int nCallback)
{
    // Entering or leaving the menu loop clears the hot group.
    SetHotGroup(nullptr);
    return CZMRPopupToolBar::SetMenuLoopActive(bActive, bSelectFirst, nCallback);
}

BOOL CZMRRibbonGroupPopupToolBar::HandleNavigationKey(int nCode)
{
    // Any key but cancel hides key tips. The ribbon's arrow navigation is tried before the base
    // handling.
    if (nCode != zmrNavCancel)
        HideKeyboardTips();
    if (m_pRibbonBar && m_pRibbonBar->NavigateBarByArrow(this, nCode))
        return TRUE;
    return CZMRPopupToolBar::HandleNavigationKey(nCode);
}

void CZMRRibbonGroupPopupToolBar::CreateKeyboardTips()
{
    if (m_pRibbonBar && m_pSourceGroup)
        m_pRibbonBar->CreateGroupTips(m_pSourceGroup->GetTab(), m_pSourceGroup, m_pGroupCopy);
}

void CZMRRibbonGroupPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The hot group is tracked before the base class handles the move.
    TrackHotGroup(GetMouseManager(), point);
    CZMRPopupToolBar::OnMouseMove(nFlags, point);
}

void CZMRRibbonGroupPopupToolBar::OnMouseLeave()
{
    SetHotGroup(nullptr);
    CZMRPopupToolBar::OnMouseLeave();
}
