// A ribbon group: its controls on the host bar, its layout passes and drawing.
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonGroupOption.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRControlAction.h"
#include "CZMRControlActions.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRImageManager.h"
#include "CZMRPaintManager.h"
#include "ZMRIfReferenced.h"

#include <algorithm>

// IMPLEMENT_SERIAL gives the class dynamic creation, which the group popup toolbar uses to make a
// group of this same run-time class through GetRuntimeClass()->CreateObject().
IMPLEMENT_SERIAL(CZMRRibbonGroup, CCmdTarget, VERSIONABLE_SCHEMA | 0x21)

CZMRRibbonGroup::CZMRRibbonGroup()
    : m_bVisible(TRUE), m_nIndex(-1), m_pGroups(nullptr), m_pHostBar(nullptr), m_pRibbonBar(nullptr), m_nId(-1),
      m_nIconId(-1), m_pOptionButton(new CZMRRibbonGroupOption), m_pPopupButton(nullptr),
      m_bShowOptionButton(FALSE), m_pLayout(nullptr)
{
    // A constructor that throws runs no destructor: what it took goes back here.
    try
    {
        // The popup button is linked to this group through its constructor. The option button,
        // made in the initializer list, is linked only once both exist.
        m_pPopupButton = new CZMRRibbonGroupControlPopup(this);
    }
    catch (...)
    {
        m_pOptionButton->InternalRelease();
        throw;
    }
    m_pOptionButton->SetRibbonGroup(this);
}

CZMRRibbonGroup::~CZMRRibbonGroup()
{
    // A layout may remain if BeginLayout ran without a matching EndLayout.
    delete m_pLayout;
    for (int i = 0; i < GetCount(); i++)
    {
        // Each back link is cleared before the group's reference is dropped, so a control still
        // held elsewhere no longer names this group.
        m_arrControls[i]->SetRibbonGroup(nullptr);
        m_arrControls[i]->InternalRelease();
    }
    m_pOptionButton->SetRibbonGroup(nullptr);
    m_pOptionButton->InternalRelease();
    m_pPopupButton->SetGroup(nullptr);
    m_pPopupButton->InternalRelease();
}

CZMRControl* CZMRRibbonGroup::GetOptionButton() const
{
    return m_pOptionButton;
}

CZMRControl* CZMRRibbonGroup::GetPopupButton() const
{
    return m_pPopupButton;
}

// ---------------------------------------------------------------- place and state

void CZMRRibbonGroup::SetRect(int nLeft, int nTop, int nRight, int nBottom)
{
    // Collapsed: the popup button covers the whole group and drops zmrHideWrap. Otherwise
    // zmrHideWrap keeps it hidden.
    m_rcGroup.SetRect(nLeft, nTop, nRight, nBottom);

    const DWORD dwPopupHide = m_pPopupButton->GetHideFlags();
    if (m_state.bCollapsed)
    {
        m_pPopupButton->SetHideFlags(dwPopupHide & ~DWORD(zmrHideWrap));
        m_pPopupButton->SetRect(m_rcGroup);
        m_pPopupButton->SetWrap(TRUE);
    }
    else
        m_pPopupButton->SetHideFlags(dwPopupHide | zmrHideWrap);

    const DWORD dwOptionHide = m_pOptionButton->GetHideFlags();
    if (IsOptionButtonShown())
    {
        // The option button sits in the caption's bottom-right corner. For example, right 200,
        // bottom 100 and caption 20 give (179, 80, 197, 97).
        const int nCaption = GetLayoutMetrics().nCaptionHeight;
        m_pOptionButton->SetHideFlags(dwOptionHide & ~DWORD(zmrHideGeneric | zmrHideWrap));
        m_pOptionButton->SetWrap(TRUE);
        m_pOptionButton->SetRect(
            CRect(nRight - nCaption - 1, nBottom - nCaption, nRight - 3, nBottom - 3));
    }
    else
        m_pOptionButton->SetHideFlags(dwOptionHide | (m_bShowOptionButton ? zmrHideWrap : zmrHideGeneric));
}

CRect CZMRRibbonGroup::GetCaptionRect() const
{
    CRect rc = m_rcGroup;
    // The caption is the group's bottom strip, one caption height tall.
    rc.top = rc.bottom - GetLayoutMetrics().nCaptionHeight;
    return rc;
}

BOOL CZMRRibbonGroup::IsShown() const
{
    // On any host other than the ribbon, such as a popup toolbar, only the visible flag counts.
    // With no host and no ribbon the two pointers match, and the next test returns FALSE.
    if (m_pHostBar != static_cast<CZMRCommandBar*>(m_pRibbonBar))
        return m_bVisible;
    if (!m_pRibbonBar || !m_bVisible)
        return FALSE;
    CZMRRibbonTab* pTab = GetTab();
    // On the ribbon, the group must also belong to the tab that is selected.
    return pTab && m_pRibbonBar->GetSelectedTab() == pTab;
}

BOOL CZMRRibbonGroup::IsHot() const
{
    CZMRRibbonScrollableBar* pScrollable = CZMRRibbonScrollableBar::FromBar(m_pHostBar);
    // Hot only while the host is a scrollable ribbon bar whose hot group is this one.
    return pScrollable && pScrollable->GetHotGroup() == this;
}

CZMRRibbonTab* CZMRRibbonGroup::GetTab() const
{
    return m_pGroups ? m_pGroups->GetTab() : nullptr;
}

CZMRRibbonGroupLayout::CMetrics CZMRRibbonGroup::GetLayoutMetrics() const
{
    CZMRRibbonGroupLayout::CMetrics metrics;
    // With no ribbon the metrics keep their default-constructed values. The caption and row
    // heights come only from a theme.
    if (!m_pRibbonBar)
        return metrics;
    metrics.nGroupsAreaHeight = m_pRibbonBar->GetGroupsAreaHeight();
    metrics.nButtonHeight = m_pRibbonBar->GetButtonSize().cy;
    if (CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(m_pRibbonBar))
    {
        metrics.nCaptionHeight = pTheme->GetGroupCaptionHeight();
        metrics.nRowHeight = pTheme->GetControlRowHeight();
    }
    return metrics;
}

void CZMRRibbonGroup::UpdateTabHideFlag(CZMRControl* pControl) const
{
    const DWORD dwHide = pControl->GetHideFlags();
    // zmrHideRibbonTab follows IsShown, so the controls of groups on unselected tabs stay hidden
    // on the ribbon they share.
    pControl->SetHideFlags(IsShown() ? dwHide & ~DWORD(zmrHideRibbonTab) : dwHide | zmrHideRibbonTab);
}

// ---------------------------------------------------------------- controls

CZMRControl* CZMRRibbonGroup::GetAt(int nIndex) const
{
    // An index out of range yields nullptr. RemoveAt and its callers rely on this to do nothing.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
}

// Precondition: the control is already in the host's collection. The group's own reference and
// link are added only once its list holds the control, so a failure leaves nothing of the group's
// to undo.
void CZMRRibbonGroup::AdoptControl(CZMRControl* pControl, int nIndex)
{
    // The list grows before the group holds the control; a list that cannot
    // grow takes the control off the host again, which lets it go.
    try
    {
        m_arrControls.InsertAt(nIndex, pControl);
    }
    catch (...)
    {
        if (CZMRControls* pControls = pControl->GetControls())
            pControls->Remove(pControl);
        throw;
    }
    pControl->InternalAddRef();
    pControl->SetRibbonGroup(this);
}

CZMRControl* CZMRRibbonGroup::InsertControl(CZMRControl* pSource, int nIndex, BOOL bRecursive)
{
    // The group's controls stand together just before its option button.
    if (!pSource || !m_pHostBar || m_pOptionButton->GetControls() != m_pHostBar->GetControls())
        return nullptr;
    // An index out of range appends at the end.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    CZMRControl* pControl = static_cast<CZMRControl*>(pSource->GetRuntimeClass()->CreateObject());
    if (!pControl)
        AfxThrowMemoryException();
    // Group controls sit just before the option button. With the option button at 10 and 3
    // controls (host 7 to 9), nIndex 1 goes to host 10 + 1 - 3 = 8, ahead of the current second
    // control.
    m_pHostBar->GetControls()->InsertAt(pControl, m_pOptionButton->GetIndex() + nIndex - GetCount());
    AdoptControl(pControl, nIndex);
    // A copy that runs out of memory half-way leaves the group and the host.
    try
    {
        // The control is already in both lists when it is copied, so a throw is undone by one
        // RemoveAt.
        pControl->Copy(pSource, bRecursive);
    }
    catch (...)
    {
        RemoveAt(nIndex);
        throw;
    }
    // Relinked after Copy, so the control names this group whatever Copy set.
    pControl->SetRibbonGroup(this);
    UpdateTabHideFlag(pControl);
    return pControl;
}

void CZMRRibbonGroup::RemoveAt(int nIndex)
{
    // Order: drop the link, take the control out of the list, remove it from the host, then
    // release the group's reference last, so the control is still alive during removal.
    CZMRControl* pControl = GetAt(nIndex);
    if (!pControl)
        return;
    pControl->SetRibbonGroup(nullptr);
    m_arrControls.RemoveAt(nIndex);
    if (CZMRControls* pControls = pControl->GetControls())
        pControls->Remove(pControl);
    pControl->InternalRelease();
}

void CZMRRibbonGroup::Remove(CZMRControl* pControl)
{
    // Matches by pointer and removes the first match only. A control not in the group is ignored.
    for (int i = 0; i < GetCount(); i++)
    {
        if (m_arrControls[i] == pControl)
        {
            RemoveAt(i);
            return;
        }
    }
}

void CZMRRibbonGroup::RemoveAll()
{
    // A focused field tells the site it lost the focus as it goes, and the
    // handler may take the group (its tab, the ribbon) with it.
    CZMRHeldReference<CZMRRibbonGroup> hold(ZMRIfReferenced(this));
    // The handlers may remove more controls, so the index is clamped to the current count. For
    // example, count 5: after RemoveAt(4) a handler removes two more, count is 2, and the next i
    // is min(4, 2) - 1 = 1.
    for (int i = GetCount() - 1; i >= 0; i = std::min(i, GetCount()) - 1)
        RemoveAt(i);
}

int CZMRRibbonGroup::IndexOf(CZMRControl* pControl) const
{
    if (!pControl || pControl->GetRibbonGroup() != this)
        return -1;
    // The inverse of the placement in InsertControl. With the option button at 10 and 3 controls,
    // a control at host index 8 gives 8 + 3 - 10 = 1. A null control, or one of another group,
    // gives -1.
    return pControl->GetIndex() + GetCount() - m_pOptionButton->GetIndex();
}

// ---------------------------------------------------------------- on the host bar

void CZMRRibbonGroup::AddButtonToHost(CZMRControl* pButton)
{
    // The group takes its own reference to the button, apart from the host's. The button is
    // appended to the end of the host and carries the group's id.
    pButton->InternalAddRef();
    m_pHostBar->GetControls()->Append(pButton);
    pButton->SetID(m_nId);
    UpdateTabHideFlag(pButton);
}

void CZMRRibbonGroup::RemoveButtonFromHost(CZMRControl* pButton)
{
    if (CZMRControls* pControls = pButton->GetControls())
        pControls->Remove(pButton);
}

void CZMRRibbonGroup::OnAdded()
{
    // OnAdded needs the host set first. The popup toolbar calls SetHostBar before OnAdded for this
    // reason.
    if (!m_pHostBar)
        return;
    m_pOptionButton->SetRibbonGroup(this);
    // The option button is appended before the popup button. Controls are later inserted ahead of
    // the option button, so they stand just before it.
    AddButtonToHost(m_pOptionButton);
    m_pPopupButton->SetGroup(this);
    AddButtonToHost(m_pPopupButton);
    m_pPopupButton->SetCaption(m_strCaption);
    m_pPopupButton->SetDescription(L"");

    CZMRBarManager* pManager = m_pHostBar->GetBarManager();
    CZMRControlActions* pActions = pManager && pManager->IsActionsEnabled() ? pManager->GetActions() : nullptr;
    if (pActions && CZMRControlActions::IsActionId(m_nId))
    {
        // Both buttons share one action for the group's id. Its caption is filled from the group's
        // only while empty, so a caption already set stays.
        CZMRControlAction* pAction = pActions->FindOrAdd(m_nId);
        if (pAction)
        {
            if (pAction->GetCaption().IsEmpty())
                pAction->SetCaption(m_strCaption);
            m_pOptionButton->SetAction(pAction);
            m_pPopupButton->SetAction(pAction);
        }
    }
}

void CZMRRibbonGroup::OnRemoved()
{
    // Controls go first, then the hot mark, then both buttons. The group keeps its own references
    // to the buttons until its destructor.
    RemoveAll();
    // Both buttons leave the host, whichever bar it is, so that none keeps
    // pointing at a group that is going away.
    if (CZMRRibbonScrollableBar* pScrollable = CZMRRibbonScrollableBar::FromBar(m_pHostBar))
    {
        if (pScrollable->GetHotGroup() == this)
            pScrollable->SetHotGroup(nullptr);
    }
    m_pPopupButton->SetGroup(nullptr);
    RemoveButtonFromHost(m_pPopupButton);
    m_pOptionButton->SetRibbonGroup(nullptr);
    RemoveButtonFromHost(m_pOptionButton);
}

// ---------------------------------------------------------------- copy

void CZMRRibbonGroup::Copy(CZMRRibbonGroup* pSource)
{
    if (!pSource || pSource == this)
        return;
    // Values, caption and grouping or centering state are copied. Controls the group already holds
    // stay, and the copies are appended after them.
    m_nId = pSource->m_nId;
    m_nIconId = pSource->m_nIconId;
    m_bShowOptionButton = pSource->m_bShowOptionButton;
    m_strCaption = pSource->m_strCaption;
    // A copy inside a collection keeps its own; a loose copy (shown in a
    // popup) stays with the source's tab.
    if (!m_pGroups)
        m_pGroups = pSource->m_pGroups;
    m_state.bControlsGrouping = pSource->m_state.bControlsGrouping;
    m_state.bControlsCentering = pSource->m_state.bControlsCentering;
    m_bVisible = pSource->m_bVisible;

    // Controls are copied only while the option button sits in the host's collection, because each
    // copy is placed by the option button's index.
    if (m_pHostBar && m_pOptionButton->GetControls() == m_pHostBar->GetControls())
    {
        for (int i = 0; i < pSource->GetCount(); i++)
        {
            CZMRControl* pControl =
                m_pHostBar->GetControls()->AddCopy(pSource->GetAt(i), m_pOptionButton->GetIndex());
            if (!pControl)
                continue;
            AdoptControl(pControl, GetCount());
            // The tab flag is cleared without asking IsShown, so copies show on a host that is not
            // the ribbon.
            pControl->SetHideFlags(pControl->GetHideFlags() & ~DWORD(zmrHideRibbonTab));
        }
    }
    m_pOptionButton->Copy(pSource->m_pOptionButton);
    m_pOptionButton->SetRibbonGroup(this);
    m_pOptionButton->SetHideFlags(m_pOptionButton->GetHideFlags() & ~DWORD(zmrHideRibbonTab));
    m_pPopupButton->Copy(pSource->m_pPopupButton);
    m_pPopupButton->SetGroup(this);
    m_pPopupButton->SetHideFlags(m_pPopupButton->GetHideFlags() & ~DWORD(zmrHideRibbonTab));
}

// ---------------------------------------------------------------- layout

int CZMRRibbonGroup::CLayoutControls::GetStyle(int nIndex) const
{
    // Indexes refer to m_layoutControls, filled in BeginLayout in the same order as the layout's
    // records.
    return m_arrControls[nIndex]->GetStyle();
}

void CZMRRibbonGroup::CLayoutControls::SetOwnerStyle(int nIndex, int nStyle)
{
    m_arrControls[nIndex]->SetOwnerStyle(nStyle);
}

CSize CZMRRibbonGroup::CLayoutControls::Measure(int nIndex)
{
    return m_arrControls[nIndex]->GetSize(m_pDC);
}

BOOL CZMRRibbonGroup::CLayoutControls::GetGalleryInfo(int nIndex, CZMRRibbonGroupLayout::CGalleryInfo& info) const
{
    CZMRControlGallery* pGallery = dynamic_cast<CZMRControlGallery*>(m_arrControls[nIndex]);
    CZMRControlGalleryItems* pItems = pGallery ? pGallery->GetItems() : nullptr;
    if (!pItems)
        return FALSE;
    // Only the lowest bit of IsResizable counts. The border width is the left and right borders
    // summed.
    info.bResizable = (pGallery->IsResizable() & 1) != 0;
    info.nItemCount = pItems->GetItemCount();
    info.nItemWidth = pItems->GetItemSize().cx;
    CRect rcBorders;
    pGallery->GetBorders(rcBorders);
    info.nBorders = rcBorders.left + rcBorders.right;
    return TRUE;
}

int CZMRRibbonGroup::GetCaptionWidth(CDC* pDC)
{
    if (!pDC)
        return 0;
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(m_pRibbonBar);
    // The theme's ribbon font is used only when it has a handle. The old font is put back after
    // measuring.
    CFont* pFont = pTheme && pTheme->m_fntRibbon.GetSafeHandle() ? &pTheme->m_fntRibbon : nullptr;
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    int nWidth = pDC->GetTextExtent(m_strCaption).cx;
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    if (m_bShowOptionButton)
        nWidth += GetLayoutMetrics().nCaptionHeight;
    return nWidth;
}

void CZMRRibbonGroup::BeginLayout(CDC* pDC)
{
    // The expected call order is BeginLayout, then GetWidth, ReduceSize or Expand, then placing,
    // then EndLayout. EndLayout frees what is made here.
    delete m_pLayout;
    m_pLayout = nullptr;
    m_layoutControls.m_arrControls.RemoveAll();
    m_layoutControls.m_pDC = pDC;

    m_pLayout = new CZMRRibbonGroupLayout(GetLayoutMetrics(), m_state, m_layoutControls);
    m_pLayout->SetCaptionWidth(GetCaptionWidth(pDC));
    m_pLayout->SetWasCollapsed(m_state.bCollapsed);
    m_pLayout->SetPopupWidth(m_pPopupButton->GetSize(pDC).cx);
    // Every pass starts from the widest form, so an emptied group does not
    // stay collapsed either.
    m_state.bCollapsed = FALSE;
    // Every pass starts from two grouping rows.
    m_state.nGroupingRows = 2;

    // Without a host, large icons are taken as 32 by 32 and no images are checked.
    const CSize szLarge = m_pHostBar ? m_pHostBar->GetLargeIconSize() : CSize(32, 32);
    CZMRImageManager* pImages = m_pHostBar ? m_pHostBar->GetImageManager() : nullptr;
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRControl* pControl = m_arrControls[i];
        // Controls hidden only by zmrHideWrap still take part, because the layout decides that
        // flag again. Record i always matches m_layoutControls[i].
        if (!pControl->IsVisible(zmrHideWrap))
            continue;
        const BOOL bGallery = pControl->GetType() == zmrControlGallery;
        pControl->SetOwnerStyle(zmrButtonAutomatic);
        // When not grouping, an automatic non-gallery control takes the caption-below style if a
        // large icon of its id exists, and icon with caption otherwise.
        if (!m_state.bControlsGrouping && pControl->GetStyle() == zmrButtonAutomatic && !bGallery)
        {
            const int nIconId = pControl->GetIconId();
            const BOOL bLarge = nIconId > 0 && pImages && pImages->ContainsIcon(nIconId, szLarge.cx);
            pControl->SetOwnerStyle(bLarge ? zmrButtonIconAndCaptionBelow : zmrButtonIconAndCaption);
        }
        m_layoutControls.m_arrControls.Add(pControl);

        CZMRRibbonGroupLayout::CRecord record;
        record.rc = pControl->GetRect();
        record.bBeginGroup = pControl->GetBeginGroup();
        record.bForceBreak = (pControl->GetFlags() & zmrFlagWrapRow) != 0;
        // A break is allowed where a control begins a group or forces a row wrap.
        record.bBreakAllowed = record.bBeginGroup || record.bForceBreak;
        record.bGallery = bGallery;
        m_pLayout->AddRecord(record);
    }
}

int CZMRRibbonGroup::GetWidth(CDC* /*pDC*/)
{
    return m_pLayout ? m_pLayout->GetWidth() : 0;
}

BOOL CZMRRibbonGroup::ReduceSize(int nLevel, int nExcess)
{
    return m_pLayout ? m_pLayout->ReduceSize(nLevel, nExcess) : FALSE;
}

BOOL CZMRRibbonGroup::Expand(int nSpare)
{
    return m_pLayout ? m_pLayout->Expand(nSpare) : FALSE;
}

void CZMRRibbonGroup::EndLayout()
{
    if (!m_pLayout)
        return;
    std::vector<CZMRRibbonGroupLayout::CRecord>& records = m_pLayout->GetRecords();
    if (!records.empty())
        records[0].bWrap = TRUE;
    for (int i = 0; i < (int)records.size(); i++)
    {
        const CZMRRibbonGroupLayout::CRecord& r = records[i];
        CZMRControl* pControl = m_layoutControls.m_arrControls[i];
        const DWORD dwHide = pControl->GetHideFlags();
        // Hidden records get zmrHideWrap and keep their old rect. Shown ones lose zmrHideWrap and
        // take the placed rect.
        pControl->SetHideFlags(r.bHidden ? dwHide | zmrHideWrap : dwHide & ~DWORD(zmrHideWrap));
        pControl->SetRowRect(r.rcRow);
        if (!r.bHidden)
            pControl->SetRect(r.rc);
        pControl->SetWrap(r.bWrap);
    }
    // A group that began collapsed and ends expanded asks the ribbon to update its state.
    if (m_pLayout->WasCollapsed() && !m_state.bCollapsed && m_pRibbonBar)
        m_pRibbonBar->SetUpdateStatePending();
    delete m_pLayout;
    m_pLayout = nullptr;
    m_layoutControls.m_arrControls.RemoveAll();
    m_layoutControls.m_pDC = nullptr;
}

void CZMRRibbonGroup::ArrangeInRow(CDC* pDC)
{
    // A single row with no wrapping: from 4 past the left edge, just below the caption-height
    // offset, each control placed at its own size.
    int x = m_rcGroup.left + 4;
    const int y = m_rcGroup.top + GetLayoutMetrics().nCaptionHeight;
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        pControl->SetRect(CRect(x, y, x + sz.cx, y + sz.cy));
        x += sz.cx;
    }
}

// ---------------------------------------------------------------- drawing

void CZMRRibbonGroup::Draw(CDC* pDC, CRect rcClip)
{
    if (CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(m_pRibbonBar))
        pTheme->DrawGroup(pDC, this);
    CZMRPaintManager* pPaintManager = m_pHostBar ? m_pHostBar->GetPaintManager() : nullptr;
    BOOL bFirst = TRUE;
    CRect rcCommon;
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible())
            continue;
        // A separator goes before each begin-group control except the first visible one, and none
        // are drawn in grouping mode.
        if (pControl->GetBeginGroup() && !bFirst && !m_state.bControlsGrouping && pPaintManager)
            pPaintManager->DrawSeparator(pDC, m_pHostBar, pControl, TRUE);
        bFirst = FALSE;
        // Controls outside the clip box are skipped.
        if (rcCommon.IntersectRect(rcClip, pControl->GetRect()))
            pControl->Draw(pDC);
    }
    if (m_pPopupButton->IsVisible())
        m_pPopupButton->Draw(pDC);
    if (m_pOptionButton->IsVisible())
        m_pOptionButton->Draw(pDC);
}
