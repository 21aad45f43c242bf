// The ribbon bar: construction, its structural controls, tabs, groups,
// minimizing and the command-bar operations it replaces.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonBarControlQuickAccessPopup.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonControls.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRCommandBarList.h"
#include "CZMRControls.h"
#include "CZMRFontDC.h"
#include "CZMRMeasureDC.h"
#include "CZMRToolTipContext.h"

#include <algorithm>

// VERSIONABLE_SCHEMA lets MFC's serialization read objects stored under another schema number
// instead of rejecting them.
IMPLEMENT_SERIAL(CZMRRibbonBar, CZMRMenuBar, VERSIONABLE_SCHEMA | 0x21)

CZMRRibbonBar::CZMRRibbonBar()
    : m_bShownBySize(TRUE), m_bGroupsVisible(TRUE), m_bTabsVisible(TRUE), m_bQuickAccessBelow(FALSE),
      m_bQuickAccessVisible(TRUE), m_bAllowQuickAccessDuplicates(FALSE), m_bAllowQuickAccessCustomization(TRUE),
      m_bUpdateStatePending(FALSE), m_nQuickAccessHeight(0), m_bAllowMinimize(TRUE), m_pQuickAccessControls(nullptr),
      m_pControlTab(nullptr), m_pControlQuickAccess(nullptr), m_pControlQuickAccessMore(nullptr),
      m_pControlSystemButton(nullptr), m_bSystemButtonHeld(FALSE), m_bPressOnSelectedTab(FALSE),
      m_nMinimumFrameSize(250), m_pFrameHelper(nullptr), m_pContextHeaders(nullptr), m_nGroupsHeightOverride(0),
      m_bMinimized(FALSE), m_bCaptionBarShown(TRUE)
{
    m_dwFlags = 0x440;
    m_dwStyle = 0;
    m_bCustomizable = FALSE;
    m_bMultiColumn = TRUE;

    // A constructor that throws runs no destructor of its own: what it took
    // goes back here, and the bar's collection stays whole for the base.
    try
    {
        // The quick-access list is parented to the bar and released only through ReleaseOwnParts.
        m_pQuickAccessControls = new CZMRRibbonQuickAccessControls;
        m_pQuickAccessControls->SetParent(this);

        // The ribbon's own collection in place of the plain one.
        CZMRControls* pControls = new CZMRRibbonControls;
        // The base's collection is unparented before its release, so it no longer refers to the
        // bar; the ribbon collection then takes its place and its parent.
        m_pControls->SetParent(nullptr);
        m_pControls->InternalRelease();
        m_pControls = pControls;
        m_pControls->SetParent(this);

        // The scroll buttons come first; IsStructuralControl and HitTestGroup compare against
        // m_pScrollLeft and m_pScrollRight.
        CreateScrollButtons(this);
        // The structural controls live in the bar's collection, and their pointers are kept for
        // the identity checks in IsStructuralControl and IsQuickAccessControl.
        m_pControlQuickAccess =
            m_pControls->AddControl(new CZMRRibbonBarControlQuickAccessPopup, ZMR_ID_RIBBONCUSTOMIZE, L"", -1, TRUE);
        m_pControlQuickAccessMore =
            m_pControls->AddControl(new CControlQuickAccessMorePopup, ZMR_ID_RIBBONQUICKACCESSMORE, L"", -1, TRUE);
        m_pControlTab = static_cast<CZMRRibbonControlTab*>(
            m_pControls->AddControl(new CZMRRibbonControlTab, ZMR_ID_RIBBONCONTROLTAB, L"", -1, TRUE));

        // The context headers are owned by the bar, deleted in ReleaseOwnParts and consulted by
        // HitTestCaption.
        m_pContextHeaders = new CZMRRibbonContextHeaderList;

        SetAnimationOption(TRUE);
        m_pAnimation->SetEnabled(TRUE);
    }
    catch (...)
    {
        // On failure, only the parts created so far exist; ReleaseOwnParts checks or nulls each
        // pointer, so a partly built bar is handled.
        ReleaseOwnParts();
        throw;
    }
}

CZMRRibbonBar::~CZMRRibbonBar()
{
    ReleaseOwnParts();
}

// Shared by the destructor and the failing constructor; each pointer is tested or nulled, so a
// second run finds nothing left to release.
void CZMRRibbonBar::ReleaseOwnParts()
{
    if (m_pControlTab)
        m_pControlTab->DeleteAllItems();
    if (m_pQuickAccessControls)
    {
        // The list is emptied and unparented before its reference is released, so no entry or the
        // list itself still points at a bar that is going away.
        m_pQuickAccessControls->RemoveAll();
        m_pQuickAccessControls->SetParent(nullptr);
        m_pQuickAccessControls->InternalRelease();
        m_pQuickAccessControls = nullptr;
    }
    // The caption buttons go with the bar's controls.
    delete m_pFrameHelper;
    m_pFrameHelper = nullptr;
    delete m_pContextHeaders;
    m_pContextHeaders = nullptr;
}

// ---------------------------------------------------------------- the ribbon's controls

CZMRRibbonBar::CControlQuickAccessMorePopup::CControlQuickAccessMorePopup()
{
    m_dwFlags = zmrFlagManualUpdate | zmrFlagNoMovable;
    m_bTemporary = TRUE;
}

CSize CZMRRibbonBar::CControlQuickAccessMorePopup::GetSize(CDC* /*pDC*/)
{
    // The button takes the same size as a quick-access popup button, computed from the parent bar.
    return CZMRRibbonBarControlQuickAccessPopup::GetQuickAccessButtonSize(GetParent());
}

void CZMRRibbonBar::CControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    // Without a ribbon theme on the parent bar the button draws nothing.
    if (CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(GetParent()))
        pTheme->DrawQuickAccessMoreButton(pDC, this);
}

CZMRRibbonBar::CControlCaptionButton::CControlCaptionButton(CZMRRibbonFrameHelper* pFrameHelper)
    : m_pFrameHelper(pFrameHelper)
{
    m_dwFlags = zmrFlagSkipFocus | zmrFlagManualUpdate | zmrFlagNoMovable;
}

void CZMRRibbonBar::CControlCaptionButton::Draw(CDC* pDC)
{
    // Only the Office 2007 theme draws caption buttons; under any other paint manager the button
    // stays blank.
    CZMROffice2007Theme* pTheme = dynamic_cast<CZMROffice2007Theme*>(GetPaintManager());
    if (!pTheme)
        return;
    // Without a frame helper the frame counts as active; an inactive frame draws its buttons as
    // disabled.
    const BOOL bActive = m_pFrameHelper ? m_pFrameHelper->IsFrameActive() : TRUE;
    pTheme->DrawFrameCaptionButton(pDC, GetRect(), GetID(), GetSelected(), GetPressed(), GetEnabled() && bActive);
}

void CZMRRibbonBar::CControlCaptionButton::OnExecute()
{
    CZMRCommandBar* pBar = GetParent();
    CWnd* pSite = pBar ? pBar->GetSite() : nullptr;
    // The button's ID is posted as the WM_SYSCOMMAND code, so the site acts on it after OnExecute
    // returns; nothing is sent when the site has no window.
    if (pSite && pSite->GetSafeHwnd())
        pSite->PostMessage(WM_SYSCOMMAND, WPARAM(GetID()), 0);
}

CZMRRibbonControlSystemButton* CZMRRibbonBar::AddSystemButton(int nId)
{
    // Any existing system button is removed first; a negative nId stops there and returns null,
    // leaving the bar without one.
    if (m_pControlSystemButton)
        m_pControls->Remove(m_pControlSystemButton);
    m_pControlSystemButton = nullptr;
    if (nId < 0)
        return nullptr;
    auto* pButton = new CZMRRibbonControlSystemButton;
    m_pControls->AddControl(pButton, nId, L"", 0);
    m_pControlSystemButton = pButton;
    return pButton;
}

BOOL CZMRRibbonBar::IsStructuralControl(CZMRControl* pControl) const
{
    if (!pControl)
        return FALSE;
    // Structural controls are the tab strip, the two quick-access popups, the scroll buttons and
    // each group's option and popup buttons.
    if (pControl == m_pControlTab || pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore ||
        pControl == m_pScrollLeft || pControl == m_pScrollRight)
        return TRUE;
    CZMRRibbonGroup* pGroup = pControl->GetRibbonGroup();
    return pGroup && (pControl == pGroup->GetOptionButton() || pControl == pGroup->GetPopupButton());
}

BOOL CZMRRibbonBar::IsQuickAccessControl(CZMRControl* pControl) const
{
    if (!pControl)
        return FALSE;
    if (pControl == m_pControlQuickAccess || pControl == m_pControlQuickAccessMore)
        return TRUE;
    // A control that belongs to a group is never counted here, even when it also appears in the
    // quick-access list.
    return !pControl->GetRibbonGroup() && m_pQuickAccessControls->IndexOf(pControl) >= 0;
}

// ---------------------------------------------------------------- tabs and groups

CZMRRibbonTab* CZMRRibbonBar::InsertTab(int nIndex, LPCTSTR lpszCaption, int nId)
{
    auto* pTab = new CZMRRibbonTab;
    pTab->SetParentRibbon(this);
    pTab->SetHostBar(this);
    pTab->SetId(nId);
    // An out-of-range index, including -1, appends: with 3 tabs, both 7 and -1 become 3.
    if (nIndex < 0 || nIndex > GetTabCount())
        nIndex = GetTabCount();
    m_pControlTab->AddItem(nIndex, pTab);
    pTab->SetCaption(lpszCaption);
    return pTab;
}

CZMRRibbonTab* CZMRRibbonBar::GetTab(int nIndex) const
{
    // Out-of-range indexes return null instead of reaching the tab control.
    return nIndex >= 0 && nIndex < GetTabCount() ? m_pControlTab->GetTab(nIndex) : nullptr;
}

int CZMRRibbonBar::GetTabCount() const
{
    return m_pControlTab->GetItemCount();
}

CZMRRibbonTab* CZMRRibbonBar::GetSelectedTab() const
{
    return m_pControlTab->GetSelectedTab();
}

void CZMRRibbonBar::SelectTab(int nIndex)
{
    m_pControlTab->SetCurSel(nIndex);
}

CZMRRibbonGroup* CZMRRibbonBar::FindGroup(int nId) const
{
    for (int i = 0; i < GetTabCount(); i++)
    {
        // The first match in tab order wins; GetTab(i) is never null here because i stays in
        // range.
        if (CZMRRibbonGroup* pGroup = GetTab(i)->FindGroup(nId))
            return pGroup;
    }
    return nullptr;
}

BOOL CZMRRibbonBar::AreGroupsShown() const
{
    // Groups show only when they are enabled, a tab is selected and the bar is not minimized.
    return m_bGroupsVisible && GetSelectedTab() && !m_bMinimized;
}

void CZMRRibbonBar::SetGroupsVisible(BOOL bVisible)
{
    m_bGroupsVisible = bVisible;
    // Each of these setters lays the bar out again at once, even when the value has not changed.
    OnRecalcLayout();
}

void CZMRRibbonBar::SetTabsVisible(BOOL bVisible)
{
    m_bTabsVisible = bVisible;
    OnRecalcLayout();
}

void CZMRRibbonBar::ShowQuickAccess(BOOL bShow)
{
    m_bQuickAccessVisible = bShow;
    OnRecalcLayout();
}

void CZMRRibbonBar::ShowGroupControls()
{
    // The scroll offset goes back to 0, since another tab's groups are shown from their start.
    SetScrollOffset(0);
    CZMRRibbonTab* pSelected = GetSelectedTab();
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        CZMRRibbonGroup* pGroup = pControl->GetRibbonGroup();
        if (!pGroup)
            continue;
        // Only the zmrHideRibbonTab bit changes; the control's other hide bits are kept as they
        // were.
        const BOOL bShown = !m_bMinimized && pGroup->GetTab() == pSelected && pGroup->IsVisible();
        const DWORD dwHide = pControl->GetHideFlags();
        pControl->SetHideFlags(bShown ? dwHide & ~DWORD(zmrHideRibbonTab) : dwHide | zmrHideRibbonTab);
    }
    OnRecalcLayout();
    // The open popups close. A tab chosen on the tab strip from the keyboard
    // leaves the ribbon in keyboard mode, so that the arrows and the wheel
    // go on to the next tab.
    if (m_bTracking && m_pControlTab && m_pControlTab->IsFocused())
        CloseTrackedPopups();
    else if (CZMRBarManager* pManager = GetBarManager())
        pManager->CancelTracking();
}

void CZMRRibbonBar::SetMinimized(BOOL bMinimized)
{
    // Setting the same value does nothing; otherwise a tab is chosen before the group controls are
    // shown, so expanding a bar with no selection shows the groups of the newly selected tab.
    if (bMinimized == m_bMinimized)
        return;
    m_bMinimized = bMinimized;
    SelectUsableTabUnlessMinimized();
    ShowGroupControls();
}

void CZMRRibbonBar::SelectUsableTabUnlessMinimized()
{
    // Only an expanded bar with no selected tab picks one; if the tab control finds no usable
    // item, nothing is selected.
    if (m_bMinimized || GetSelectedTab())
        return;
    if (CZMRTabManagerItem* pItem = m_pControlTab->StepToUsableItem(-1, +1))
        pItem->Select();
}

int CZMRRibbonBar::GetTabsHeight() const
{
    // Hidden tabs still take 2 pixels; without a theme the tabs are 23 high.
    if (!m_bTabsVisible)
        return 2;
    CZMRRibbonTheme* pTheme = GetRibbonTheme();
    return pTheme ? pTheme->GetTabsHeight() : 23;
}

int CZMRRibbonBar::GetGroupsHeight() const
{
    return AreGroupsShown() ? GetGroupsAreaHeight() : 0;
}

int CZMRRibbonBar::GetGroupsAreaHeight() const
{
    // A positive override wins; otherwise the height is three control rows plus the group caption
    // plus 10, e.g. rows of 22 and a caption of 17 give 66 + 17 + 10 = 93, and with no theme it is
    // 0.
    if (m_nGroupsHeightOverride > 0)
        return m_nGroupsHeightOverride;
    CZMRRibbonTheme* pTheme = GetRibbonTheme();
    if (!pTheme)
        return 0;
    return 3 * pTheme->GetControlRowHeight() + pTheme->GetGroupCaptionHeight() + 10;
}

BOOL CZMRRibbonBar::OnTabChanging(CZMRRibbonTab* pTab)
{
    NMZMRRIBBONTAB nm = {};
    nm.pTab = pTab;
    // Any nonzero answer from the site becomes TRUE.
    return m_pControlTab->NotifySiteWithRecord(ZMR_RIBBON_TABCHANGING, &nm) != 0;
}

void CZMRRibbonBar::OnTabChanged(CZMRRibbonTab* pTab)
{
    NMZMRRIBBONTAB nm = {};
    nm.pTab = pTab;
    m_pControlTab->NotifySiteWithRecord(ZMR_RIBBON_TABCHANGED, &nm);
}

void CZMRRibbonBar::ShowQuickAccessBelow(BOOL bBelow)
{
    m_bQuickAccessBelow = bBelow;
    OnRecalcLayout();
    // With composition the bar repaints now and then the frame region is refreshed; otherwise the
    // frame gets a synchronous non-client repaint.
    if (m_pFrameHelper && m_pFrameHelper->IsCompositionEnabled())
    {
        if (GetSafeHwnd())
            UpdateWindow();
        m_pFrameHelper->RefreshFrameRegion();
    }
    else if (m_pFrameHelper && m_pFrameHelper->GetFrameHwnd())
    {
        ::SendMessageW(m_pFrameHelper->GetFrameHwnd(), WM_NCPAINT, 0, 0);
    }
}

// ---------------------------------------------------------------- groups scrolling

void CZMRRibbonBar::ScrollGroups(BOOL bLeft)
{
    CZMRRibbonTab* pTab = GetSelectedTab();
    if (!pTab)
        return;
    // The popped control and keyboard tips close before scrolling; the new offset is stepped from
    // the offset the selected tab's groups currently apply.
    SetPoppedControl(-1);
    HideKeyboardTips();
    RequestScrollOffset(CalcScrollStep(pTab->GetGroups()->GetAppliedScrollOffset(), bLeft));
}

CRect CZMRRibbonBar::GetGroupsRect() const
{
    return m_rcGroups;
}

CZMRRibbonGroup* CZMRRibbonBar::HitTestGroup(CPoint point) const
{
    if (!AreGroupsShown() || !m_rcGroups.PtInRect(point))
        return nullptr;
    // A point on a visible scroll button counts as no group, so clicks there are not taken as
    // group hits.
    for (CControlGroupsScroll* pButton : {m_pScrollLeft, m_pScrollRight})
    {
        if (pButton && pButton->IsVisible() && pButton->GetRect().PtInRect(point))
            return nullptr;
    }
    CZMRRibbonTab* pTab = GetSelectedTab();
    return pTab ? pTab->GetGroups()->HitTest(point) : nullptr;
}

// ---------------------------------------------------------------- frame helper and caption

void CZMRRibbonBar::SetFrameHelper(CZMRRibbonFrameHelper* pFrameHelper)
{
    // Setting the current helper again returns here, so the helper in use is not deleted.
    if (pFrameHelper == m_pFrameHelper)
        return;
    // Deleted once, wherever the bar gives it up, and no longer the bar's
    // while it goes.
    CZMRRibbonFrameHelper* pOld = m_pFrameHelper;
    m_pFrameHelper = pFrameHelper;
    // The caption buttons hold the helper they were made for: they leave
    // with it, and the next arrangement makes them for a new one.
    RemoveCaptionButtons();
    delete pOld;
}

void CZMRRibbonBar::RemoveCaptionButtons()
{
    // Walks backwards so that each removal leaves the indexes still to be visited unchanged.
    for (int i = m_pControls->GetCount() - 1; i >= 0; i--)
    {
        CZMRControl* pControl = m_pControls->GetAt(i);
        if (dynamic_cast<CControlCaptionButton*>(pControl))
            m_pControls->Remove(pControl);
    }
}

BOOL CZMRRibbonBar::IsCaptionBandShown() const
{
    // A frame helper shows the caption band whatever m_bCaptionBarShown says.
    return m_pFrameHelper != nullptr || m_bCaptionBarShown;
}

int CZMRRibbonBar::GetCaptionTopOffset() const
{
    // The caption is offset by the frame border width only when composition is on.
    return m_pFrameHelper && m_pFrameHelper->IsCompositionEnabled() ? m_pFrameHelper->GetFrameBorderWidth() : 0;
}

int CZMRRibbonBar::GetCaptionHeight() const
{
    if (!IsCaptionBandShown())
        return 0;
    CZMRRibbonTheme* pTheme = GetRibbonTheme();
    int nHeight = pTheme ? pTheme->GetRibbonCaptionHeight() : 0;
    // With quick access above, the caption is at least as tall as the quick-access row and the
    // tabs minus 2: a caption of 20, quick access of 26 and tabs of 23 give 26.
    if (m_bQuickAccessVisible && !m_bQuickAccessBelow)
        nHeight = std::max(nHeight, std::max(m_nQuickAccessHeight, GetTabsHeight() - 2));
    return nHeight;
}

int CZMRRibbonBar::CalcQuickAccessHeight()
{
    // Starts at the button height plus 4; each visible quick-access control can raise this to its
    // own height plus 4, e.g. buttons of 22 give 26 and a 30-high control gives 34. Measuring with
    // the bar font selected sizes text controls as they are drawn.
    int nHeight = GetButtonSize().cy + 4;
    CZMRMeasureDC dc(nullptr);
    CZMRFontDC font(dc, GetPaintManager()->GetBarFont(this));
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++)
    {
        CZMRControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible(zmrHideWrap))
            nHeight = std::max<int>(nHeight, pControl->GetSize(dc).cy + 4);
    }
    return nHeight;
}

int CZMRRibbonBar::HitTestCaption(CPoint point) const
{
    // 0 means the point is not caption: that needs a frame helper, no customize mode and a point
    // inside the caption, and controls and context headers take precedence.
    if (IsCustomizeMode() || !m_pFrameHelper || !m_rcCaption.PtInRect(point))
        return 0;
    if (HitTest(point) || m_pContextHeaders->HitTest(point))
        return 0;
    const DWORD dwStyle = m_pFrameHelper->GetFrameStyle();
    // The top 5 pixels of a resizable, non-maximized frame report HTTOP so the frame can be
    // resized there.
    if (point.y < m_rcCaption.top + 5 && (dwStyle & WS_THICKFRAME) && !(dwStyle & WS_MAXIMIZE))
        return HTTOP;
    return HTCAPTION;
}

// ---------------------------------------------------------------- command-bar operations

CZMRRibbonTheme* CZMRRibbonBar::GetRibbonTheme() const
{
    return CZMRRibbonTheme::FromBar(this);
}

BOOL CZMRRibbonBar::IsRibbonBar() const
{
    return TRUE;
}

BOOL CZMRRibbonBar::IsRectInRibbonCaption(CRect rc) const
{
    // Only a composited caption counts, and any overlap with it is enough.
    if (!m_pFrameHelper || !m_pFrameHelper->IsCompositionEnabled())
        return FALSE;
    CRect rcCommon;
    return rcCommon.IntersectRect(rc, m_rcCaption) ? TRUE : FALSE;
}

INT_PTR CZMRRibbonBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (GetRibbonTheme() && m_bTabsVisible && m_rcTabControl.PtInRect(point))
    {
        // The tab strip's hit test takes a non-const bar, hence the const_cast; if it reports a
        // tool, that tool is used.
        const INT_PTR nHit = m_pControlTab->HitTestForTooltip(const_cast<CZMRRibbonBar*>(this), point, pTI);
        if (nHit != -1)
            return nHit;
    }
    const INT_PTR nHit = CZMRMenuBar::OnToolHitTest(point, pTI);
    if (nHit != -1 && pTI)
    {
        CZMRControl* pControl = HitTest(point);
        CZMRBarManager* pManager = GetBarManager();
        CZMRToolTipContext* pContext = pManager ? pManager->GetToolTipContext() : nullptr;
        // For a control in a group, with tooltips that show a title and description, the tip
        // rectangle widens to the whole groups area.
        if (pControl && pControl->GetRibbonGroup() && pContext && pContext->m_bShowTitleAndDescription)
            pTI->rect = m_rcGroups;
    }
    return nHit;
}

BOOL CZMRRibbonBar::SetMenuLoopActive(int bActive, BOOL bSelectFirst, int nCallback)
{
    // The point (-1, -1) lies outside every tab, which clears the hot tab.
    if (GetSafeHwnd())
        m_pControlTab->TrackHotItem(this, CPoint(-1, -1));
    if (m_bTracking || bActive)
        SetHotGroup(nullptr);
    return CZMRMenuBar::SetMenuLoopActive(bActive, bSelectFirst, nCallback);
}

CSize CZMRRibbonBar::GetIconSize() const
{
    // A size of 0 in both directions means unset: the bar's own size, then the manager's option,
    // then the paint manager, and finally 16x16.
    if (m_szIcons.cx != 0 || m_szIcons.cy != 0)
        return m_szIcons;
    if (CZMRBarManager* pManager = GetBarManager())
    {
        const CSize sz = pManager->GetOptions()->szIcons;
        if (sz.cx != 0 || sz.cy != 0)
            return sz;
    }
    CZMRPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetIconSize(FALSE) : CSize(16, 16);
}

CSize CZMRRibbonBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    CZMRPaintManager* pPaintManager = GetPaintManager();
    // Buttons are square at the paint manager's base height, or 22 without one.
    const int nHeight = pPaintManager ? pPaintManager->GetBaseHeight() : 22;
    return CSize(nHeight, nHeight);
}

void CZMRRibbonBar::SetVisible(BOOL bVisible)
{
    const BOOL bWasVisible = IsVisible();
    CZMRMenuBar::SetVisible(bVisible);
    // The frame is recalculated only when visibility actually changed.
    if (m_pFrameHelper && bWasVisible != IsVisible())
        m_pFrameHelper->RecalcFrame();
}

BOOL CZMRRibbonBar::AreKeyboardCuesShown() const
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return TRUE;
    // Without a manager, cues count as shown; with keyboard tips turned on, underline cues are
    // never shown.
    if (pManager->GetOptions()->bKeyboardTips)
        return FALSE;
    return pManager->AreKeyboardCuesShown();
}

void CZMRRibbonBar::OnControlHotByKeyboard(int nIndex)
{
    CZMRControl* pControl = GetControl(nIndex);
    CZMRRibbonGroup* pGroup = pControl ? pControl->GetRibbonGroup() : nullptr;
    if (pGroup && pGroup->GetTab() && pGroup->GetTab() != GetSelectedTab())
    {
        // The site hears of the tab change; its handler may take the tab,
        // the group or the control away, and then nothing is scrolled.
        CZMRHeldReference<CZMRControl> holdControl(pControl);
        // Held references keep the control and group alive while the site handles the tab change;
        // afterwards the control must still be in this bar, in the same group, on the selected
        // tab, or nothing is scrolled.
        CZMRHeldReference<CZMRRibbonGroup> holdGroup(pGroup);
        pGroup->GetTab()->Select();
        if (pControl->GetParent() != this || pControl->GetRibbonGroup() != pGroup || pGroup->GetTab() != GetSelectedTab())
            return;
    }
    // Scrolling into view happens only when the scroll buttons are visible, meaning the groups do
    // not fit.
    if (pControl && pGroup && IsScrollButtonVisible())
    {
        const CRect rc = pControl->GetRect();
        ScrollIntoView(pGroup->GetGroups(), rc.left, rc.right);
    }
}

void CZMRRibbonBar::NumberBarsForSave(DWORD& nBarId, CZMRCommandBarList* pBars, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    if (IsCustomizable())
    {
        CZMRMenuBar::NumberBarsForSave(nBarId, pBars, pParam);
        return;
    }
    // The ribbon is always saved, so it is listed too; of its controls only
    // the quick-access ones are walked (the others are the program's).
    if (!pBars || pBars->Contains(this))
        return;
    pBars->Add(this);
    m_pQuickAccessControls->NumberBarsForSave(nBarId, pBars, pParam);
}

void CZMRRibbonBar::RelinkBarsAfterLoad(CZMRCommandBarList* pBars)
{
    if (IsCustomizable())
    {
        CZMRMenuBar::RelinkBarsAfterLoad(pBars);
        return;
    }
    // Matching the save, only the quick-access controls are relinked.
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++)
        m_pQuickAccessControls->GetAt(i)->RelinkBarsAfterLoad(pBars);
}

void CZMRRibbonBar::OnDestroyBar()
{
    // The frame helper and caption buttons go first, then the quick-access list and the tabs,
    // before the base tears the bar down.
    SetFrameHelper(nullptr);
    m_pQuickAccessControls->RemoveAll();
    m_pControlTab->DeleteAllItems();
    CZMRCommandBar::OnDestroyBar();
}

CZMRCommandBar* CZMRRibbonBar::Clone(BOOL bRecursive)
{
    // The clone is created through the runtime class; a null result throws a memory exception.
    CZMRRibbonBar* pClone = static_cast<CZMRRibbonBar*>(CreateObject());
    if (!pClone)
        AfxThrowMemoryException();
    // A copy that runs out of memory half-way is let go.
    try
    {
        pClone->Copy(this, bRecursive);
    }
    catch (...)
    {
        pClone->InternalRelease();
        throw;
    }
    return pClone;
}

BOOL CZMRRibbonBar::HasCustomizedControls() const
{
    // Always TRUE, whatever the controls hold.
    return TRUE;
}

void CZMRRibbonBar::UpdateMdiChildButtons()
{
    CZMRMenuBar::UpdateMdiChildButtons();
    if (!m_pFrameHelper || !m_pFrameHelper->GetFrameHwnd())
        return;
    // The buffer gets nLength + 1 characters for the terminating null, so an empty title still
    // gets a buffer of 1; a title that differs from the stored caption text delays a layout.
    const int nLength = ::GetWindowTextLengthW(m_pFrameHelper->GetFrameHwnd());
    CString strText;
    ::GetWindowTextW(m_pFrameHelper->GetFrameHwnd(), strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();
    if (strText != m_strCaptionText)
        DelayLayout();
}
