/*
 * Implements the button that stands in for a collapsed ribbon group. It reports hidden whenever
 * its group is hidden, and lets the ribbon theme measure and draw it when a theme is found. When
 * it opens, it swaps its command bar for a new popup toolbar that shows a copy of the group. It
 * finds its group through its own link, or, with no link, by looking up its id on the ribbon it
 * sits on. A new popup is built on every open, and the button writes no bars when saved.
 */
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonTheme.h"
#include "CZMRPopupBar.h"
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRPopupToolBar.h"

IMPLEMENT_SERIAL(CZMRRibbonGroupControlPopup, CZMRControlPopup, VERSIONABLE_SCHEMA | 0x21)

CZMRRibbonGroupControlPopup::CZMRRibbonGroupControlPopup(CZMRRibbonGroup* pGroup) : m_pGroup(nullptr)
{
    // Flags and style fixed at construction: manual update, a popup-button type, and the icon with
    // its caption below.
    m_dwFlags = zmrFlagManualUpdate;
    m_controlType = zmrControlButtonPopup;
    m_buttonOwnerStyle = zmrButtonIconAndCaptionBelow;
    // A plain popup bar until the button opens the group itself.
    if (CZMRPopupBar* pBar = CZMRPopupBar::CreatePopupBar(nullptr))
    {
        SetCommandBar(pBar);
        // The reference from creation is dropped once the bar is set on the button, the same
        // pattern ShowPopup follows.
        pBar->InternalRelease();
    }
    SetGroup(pGroup);
}

void CZMRRibbonGroupControlPopup::SetGroup(CZMRRibbonGroup* pGroup)
{
    m_pGroup = pGroup;
    SetRibbonGroup(pGroup);
}

CZMRRibbonGroup* CZMRRibbonGroupControlPopup::GetGroup() const
{
    if (m_pGroup)
        return m_pGroup;
    CZMRRibbonBar* pRibbon = CZMRRibbonBar::FromControl(this);
    // The lookup runs only for a positive id on a ribbon found from this control. An unlinked
    // button with no id, or off a ribbon, has no group.
    return pRibbon && GetID() > 0 ? pRibbon->FindGroup(GetID()) : nullptr;
}

BOOL CZMRRibbonGroupControlPopup::IsVisible(DWORD dwSkipFlags) const
{
    if (!CZMRControlPopup::IsVisible(dwSkipFlags))
        return FALSE;
    CZMRRibbonGroup* pGroup = GetGroup();
    // With no group found, only the base visibility counts.
    return !pGroup || pGroup->IsVisible();
}

BOOL CZMRRibbonGroupControlPopup::SuppressesStateFrame() const
{
    return TRUE;
}

CSize CZMRRibbonGroupControlPopup::GetSize(CDC* pDC)
{
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(GetParent());
    if (!pTheme)
        return CZMRControlPopup::GetSize(pDC);
    CSize sz;
    // With FALSE the theme only measures: the returned size is the button's size and nothing is
    // painted. Draw passes TRUE to paint the same shape.
    return pTheme->DrawGroupPopupButton(sz, pDC, this, FALSE);
}

void CZMRRibbonGroupControlPopup::Draw(CDC* pDC)
{
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(GetParent());
    if (!pTheme)
    {
        CZMRControlPopup::Draw(pDC);
        return;
    }
    CSize sz;
    pTheme->DrawGroupPopupButton(sz, pDC, this, TRUE);
}

void CZMRRibbonGroupControlPopup::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    // Only a group makes a button its own (SetGroup); a copy finds the
    // group of its id in the ribbon it is on (GetGroup), so that a copy on
    // the quick-access row is a control of the row and not of the group.
    CZMRControlButton::Copy(pControl, bRecursive);
}

BOOL CZMRRibbonGroupControlPopup::ShowPopup(BOOL bPopup)
{
    m_bPopup = bPopup;
    if (bPopup)
    {
        // Each open drops the previous bar first, so the popup always shows the group as it is
        // now, not as it was at the last open.
        SetCommandBar(nullptr);
        CZMRCommandBar* pBar = GetParent();
        CZMRBarManager* pManager = pBar ? pBar->GetBarManager() : nullptr;
        CZMRPopupToolBar* pPopup = nullptr;
        if (CZMRRibbonGroup* pGroup = GetGroup())
        {
            // A found group gets a group popup toolbar that builds its own copy of the group. With
            // none, a plain popup toolbar is used.
            pPopup = new CZMRRibbonGroupPopupToolBar(pGroup);
            pPopup->SetBarManager(pManager);
        }
        else
            pPopup = CZMRPopupToolBar::CreatePopupToolBar(pManager);
        pPopup->SetCustomizable(FALSE);
        SetCommandBar(pPopup);
        // Same pattern as the constructor: the creating reference is released after SetCommandBar.
        pPopup->InternalRelease();
        pPopup->OpenAsPopup(this, GetSelected() == 2 || GetSelected() == 3);
    }
    else if (m_pCommandBar)
        m_pCommandBar->SetMenuLoopActive(FALSE);
    RepaintInParentBar();
    return TRUE;
}

// Empty: releasing the left button takes no action of its own on this button.
void CZMRRibbonGroupControlPopup::OnLButtonUp(CPoint /*point*/)
{
}

void CZMRRibbonGroupControlPopup::NumberBarsForSave(DWORD& /*nBarId*/, CZMRCommandBarList* /*pBars*/,
                                                   ZMR_PROPEXCHANGE_PARAM* /*pParam*/)
{
}
