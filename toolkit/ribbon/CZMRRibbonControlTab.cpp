// The ribbon's tab strip control: selection through the ribbon, keys while
// focused, the tab popup of a minimized ribbon, copies and the stored form.
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRTabManagerItem.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRDrawHelpers.h"
#include "CZMRImageManager.h"
#include "CZMRMouseManager.h"
#include "CZMRRibbonTabPopupToolBar.h"
#include "ZMRRibbonElements.h"

IMPLEMENT_SERIAL(CZMRRibbonControlTab, CZMRControlPopup, VERSIONABLE_SCHEMA | 0x21)

CZMRRibbonControlTab::CZMRRibbonControlTab()
    : m_bFocused(FALSE), m_pFallbackPaintManager(nullptr), m_bRepositionHeld(FALSE),
      m_bAskingSite(FALSE), m_pAskedItem(nullptr), m_nChangesTold(0)
{
    // Ribbon tabs keep their places; the strip is never saved with the bar's controls.
    m_bReorderAllowed = FALSE;
    m_bTemporary = TRUE;
    m_dwFlags = zmrFlagNoMovable;
}

CZMRRibbonControlTab::~CZMRRibbonControlTab()
{
    DeleteAllItems();
    if (m_pFallbackPaintManager)
        m_pFallbackPaintManager->InternalRelease();
}

CZMRRibbonBar* CZMRRibbonControlTab::GetRibbonBar() const
{
    CZMRCommandBar* pBar = GetParent();
    return pBar && pBar->IsRibbonBar() ? static_cast<CZMRRibbonBar*>(pBar) : nullptr;
}

CZMRRibbonTab* CZMRRibbonControlTab::GetTab(int nIndex) const
{
    return dynamic_cast<CZMRRibbonTab*>(GetItem(nIndex));
}

CZMRRibbonTab* CZMRRibbonControlTab::GetSelectedTab() const
{
    // An emptied strip names the tab that went until its host has been
    // asked about being left without one; the ribbon shows none meanwhile.
    CZMRTabManagerItem* pItem = GetSelectedItem();
    return HoldsItem(pItem) ? dynamic_cast<CZMRRibbonTab*>(pItem) : nullptr;
}

BOOL CZMRRibbonControlTab::IsRibbonMinimized() const
{
    CZMRRibbonBar* pRibbon = GetRibbonBar();
    return pRibbon && pRibbon->IsMinimized();
}

void CZMRRibbonControlTab::NotifyTabFocus(int nTab)
{
    CZMRCommandBar* pBar = GetParent();
    if (nTab >= 0 && pBar && pBar->GetSafeHwnd())
        NotifyAccessibilityEvent(EVENT_OBJECT_FOCUS, pBar->GetSafeHwnd(), GetID(), nTab + 1);
}

// ---------------------------------------------------------------- the control

void CZMRRibbonControlTab::SetEnabled(int /*bEnabled*/)
{
}

void CZMRRibbonControlTab::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    m_bFocused = bFocused;
    if (bFocused && !GetSelectedItem())
    {
        if (CZMRTabManagerItem* pFirst = StepToUsableItem(-1, +1))
            pFirst->Select();
    }
    RepaintInParentBar();
}

BOOL CZMRRibbonControlTab::IsFocused() const
{
    return m_bFocused;
}

void CZMRRibbonControlTab::Draw(CDC* /*pDC*/)
{
}

void CZMRRibbonControlTab::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    if (!pPX->IsLoading())
    {
        ExchangeRibbonList<CZMRRibbonTab>(
            pPX, L"Tab", RUNTIME_CLASS(CZMRRibbonTab), this, GetItemCount(), [&](int i) { return GetTab(i); },
            [] {}, [](CZMRRibbonTab*) {});
        return;
    }
    std::vector<CZMRRibbonTab*> tabs;
    if (LoadTabs(pPX, tabs))
        SetLoadedTabs(tabs);
}

BOOL CZMRRibbonControlTab::LoadTabs(CZMRPropExchange* pPX, std::vector<CZMRRibbonTab*>& tabs)
{
    CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Tab"));
    if (!enumerator)
        return FALSE;
    // Read apart from the strip: a damaged state leaves the strip's tabs as
    // they are.
    try
    {
        POSITION pos = enumerator->GetPosition();
        while (pos)
        {
            CZMRSectionScope section(enumerator->GetNext(pos));
            if (section)
                section->m_pSectionOwner = this;
            CZMRRibbonTab* pLoaded = LoadRibbonElement<CZMRRibbonTab>(
                section, RUNTIME_CLASS(CZMRRibbonTab), [&](CZMRRibbonTab* pTab) { pTab->DoPropExchange(section); });
            // A tab the list cannot hold goes at once.
            try
            {
                tabs.push_back(pLoaded);
            }
            catch (...)
            {
                pLoaded->InternalRelease();
                throw;
            }
        }
        // What the strip needs to take them is made while its own tabs are
        // still whole: the room in its list and each tab's needs in it.
        MakeRoom(int(tabs.size()));
        for (CZMRRibbonTab* pTab : tabs)
            PrepareItem(pTab);
    }
    catch (...)
    {
        ReleaseLoadedTabs(tabs);
        throw;
    }
    return TRUE;
}

void CZMRRibbonControlTab::SetLoadedTabs(std::vector<CZMRRibbonTab*>& tabs)
{
    // Nothing here asks for memory: the strip's list keeps its room, and
    // the tabs were made ready when they were read. The strip is laid out
    // once, with all of them in.
    m_bRepositionHeld = TRUE;
    CZMRRibbonTab* pSelected = nullptr;
    try
    {
        DeleteAllItems();
        for (CZMRRibbonTab*& pLoaded : tabs)
        {
            // The strip takes the reference.
            CZMRRibbonTab* pTab = pLoaded;
            pLoaded = nullptr;
            InsertPreparedItem(-1, pTab);
            if (pTab->IsStoredSelected())
                pSelected = pTab;
        }
    }
    catch (...)
    {
        m_bRepositionHeld = FALSE;
        throw;
    }
    tabs.clear();
    m_bRepositionHeld = FALSE;
    OnItemsChanged();
    if (pSelected)
        pSelected->Select();
}

void CZMRRibbonControlTab::ReleaseLoadedTabs(std::vector<CZMRRibbonTab*>& tabs)
{
    for (CZMRRibbonTab* pTab : tabs)
    {
        if (pTab)
            pTab->InternalRelease();
    }
    tabs.clear();
}

void CZMRRibbonControlTab::OnAccessKeyPressed()
{
    SetFocused(TRUE);
}

void CZMRRibbonControlTab::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    // The control's own values; the source's tab popup is not copied.
    CZMRControlButton::Copy(pControl, bRecursive);
    CZMRRibbonControlTab* pSource = dynamic_cast<CZMRRibbonControlTab*>(pControl);
    if (!pSource || pSource == this)
        return;
    DeleteAllItems();
    for (int i = 0; i < pSource->GetItemCount(); i++)
    {
        CZMRRibbonTab* pSourceTab = pSource->GetTab(i);
        if (!pSourceTab)
            continue;
        CZMRRibbonTab* pTab = static_cast<CZMRRibbonTab*>(pSourceTab->GetRuntimeClass()->CreateObject());
        if (!pTab)
            AfxThrowMemoryException();
        pTab->SetParentRibbon(GetRibbonBar());
        pTab->SetHostBar(GetParent());
        AddItem(i, pTab);
        pTab->Copy(pSourceTab);
    }
}

void CZMRRibbonControlTab::OnClick(BOOL /*bKeyboard*/, CPoint /*point*/)
{
}

BOOL CZMRRibbonControlTab::IsFocusable() const
{
    return TRUE;
}

BOOL CZMRRibbonControlTab::HandleHookedKeyDown(UINT nChar)
{
    if (!m_bFocused)
        return FALSE;
    CZMRCommandBar* pBar = GetParent();
    // Arrows are mirrored on a right-to-left bar.
    UINT nDirectionKey = nChar;
    if (pBar && pBar->IsRightToLeftWindow() && (nChar == VK_LEFT || nChar == VK_RIGHT))
        nDirectionKey = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
    if (nDirectionKey >= VK_LEFT && nDirectionKey <= VK_DOWN && pBar)
        pBar->HideKeyboardTips();

    switch (nDirectionKey)
    {
    case VK_LEFT:
    case VK_RIGHT:
        if (StepToUsableItem(GetCurSel(), nDirectionKey == VK_LEFT ? -1 : +1))
        {
            // The tab manager mirrors the key once more for a right-to-left
            // layout: hand it the key that it turns into this direction.
            UINT nManagerKey = nDirectionKey;
            CZMRDrawHelpers::SwapArrowKeyForRTL(pBar, nManagerKey);
            return HandleKeyNavigation(pBar, nManagerKey);
        }
        return FALSE;
    case VK_DOWN:
        if (pBar)
        {
            const int nNext = pBar->GetControls()->GetNext(GetIndex(), +1);
            if (nNext >= 0)
            {
                pBar->SetHotControl(nNext, 2);
                return TRUE;
            }
        }
        return FALSE;
    case VK_RETURN:
        PopupSelectedTab(TRUE);
        return TRUE;
    case VK_SPACE:
        if (!IsRibbonMinimized())
            return FALSE;
        PopupSelectedTab(TRUE);
        return TRUE;
    }
    return FALSE;
}

BOOL CZMRRibbonControlTab::ShowPopup(BOOL bPopup)
{
    m_bPopup = bPopup;
    if (bPopup)
    {
        CZMRRibbonBar* pRibbon = GetRibbonBar();
        if (!GetSelectedTab() || !pRibbon || !pRibbon->IsMinimized())
        {
            m_bPopup = FALSE;
            return FALSE;
        }
        SetCommandBar(nullptr);
        CZMRRibbonTabPopupToolBar* pPopup = new CZMRRibbonTabPopupToolBar(GetSelectedTab());
        pPopup->SetBarManager(pRibbon->GetBarManager());
        pPopup->SetCustomizable(FALSE);
        SetCommandBar(pPopup);
        pPopup->InternalRelease();
        pPopup->OpenAsPopup(this, GetSelected() == 2 || GetSelected() == 3);
    }
    else if (m_pCommandBar)
        m_pCommandBar->SetMenuLoopActive(FALSE);
    RepaintInParentBar();
    return TRUE;
}

BOOL CZMRRibbonControlTab::OnSelectionChange(int bSelected)
{
    if (bSelected == m_bSelected)
        return FALSE;
    CZMRCommandBar* pBar = GetParent();
    const BOOL bKeyboard = bSelected == 2 || bSelected == 3;
    if (bKeyboard && pBar && !IsRibbonMinimized())
        pBar->SetPoppedControl(-1);
    m_bSelected = bSelected;
    if (pBar)
        pBar->OnControlSelectionChanged(bSelected, this);
    if (bKeyboard)
        SetFocused(TRUE);
    if (bSelected != 0)
        NotifyTabFocus(GetCurSel());
    else
    {
        SetFocused(FALSE);
        TrackHotItem(pBar, CPoint(-1, -1));
    }
    return TRUE;
}

void CZMRRibbonControlTab::AdjustAvoidRect(CRect& rcAvoid, BOOL /*bVertical*/)
{
    // The popup of a minimized ribbon overlaps the strip's last pixel row.
    rcAvoid.bottom -= 1;
}

void CZMRRibbonControlTab::PopupSelectedTab(BOOL bKeyboard)
{
    CZMRCommandBar* pBar = GetParent();
    if (!GetSelectedTab() || !pBar || !IsRibbonMinimized())
        return;
    if (pBar->GetPoppedIndex() == GetIndex())
        pBar->SetPoppedControl(-1);
    pBar->SetMenuLoopActive(TRUE);
    if (bKeyboard)
        pBar->SetHotControl(GetIndex(), 2);
    pBar->SetPoppedControl(GetIndex());
}

BOOL CZMRRibbonControlTab::IsPopupShown() const
{
    return m_bPopup && m_pCommandBar && m_pCommandBar->IsTrackingMode();
}

// ---------------------------------------------------------------- the tab manager

void CZMRRibbonControlTab::Reposition()
{
    if (m_bRepositionHeld)
        return;
    CZMRCommandBar* pBar = GetParent();
    if (pBar && pBar->GetSafeHwnd())
        pBar->OnRecalcLayout();
}

CString CZMRRibbonControlTab::GetItemTooltip(const CZMRTabManagerItem* pItem) const
{
    const CString strTooltip = pItem->GetTooltip();
    return strTooltip.IsEmpty() ? pItem->GetCaption() : strTooltip;
}

void CZMRRibbonControlTab::SetSelectedItem(CZMRTabManagerItem* pItem)
{
    // Said of this change alone: a tab the site's handlers select while it
    // goes on (told of it, or in the idle update) replaces no tab that went.
    const BOOL bInPlaceOfGone = m_bSelectedItemTakenOut;
    m_bSelectedItemTakenOut = FALSE;
    // The strip picks the tab at the place of the one that went. A hidden or
    // disabled pick gives way to the next usable tab (or the one before), so
    // that the site is asked about the tab the ribbon ends on either way.
    const BOOL bPickGivesWay = bInPlaceOfGone && pItem && (!pItem->IsVisible() || !pItem->IsEnabled());
    if (bPickGivesWay)
    {
        CZMRTabManagerItem* pNext = StepToUsableItem(pItem->GetIndex(), +1);
        pItem = pNext ? pNext : StepToUsableItem(pItem->GetIndex(), -1);
    }
    CZMRRibbonBar* pRibbon = GetRibbonBar();
    if (!pRibbon || !pRibbon->GetSafeHwnd())
    {
        CZMRTabManager::SetSelectedItem(pItem);
        return;
    }
    // The site's handler may take the selected tab out, or hide it, while it
    // is asked about leaving it: the strip then takes the tab in its place
    // quietly, and the change the site is asked about goes on from there.
    // The groups follow at once, so that what the handler repaints meanwhile
    // (a message box) shows the tab the ribbon has.
    CZMRTabManagerItem* pSelectedNow = GetSelectedItem();
    if (m_bAskingSite && (!pSelectedNow || !HoldsItem(pSelectedNow) || !pSelectedNow->IsVisible()))
    {
        CZMRTabManager::SetSelectedItem(pItem);
        pRibbon->ShowGroupControls();
        return;
    }
    // The site's handlers, and those of the popups that close, may take
    // the tab, the strip's other tabs or the ribbon away: what the change
    // goes on with lives until it is done, and it stops where they went.
    CZMRHeldReference<CZMRCommandBar> holdRibbon(pRibbon);
    CZMRHeldReference<CZMRControl> holdStrip(this);
    CZMRHeldReference<CZMRTabManagerItem> holdItem(pItem);
    auto gone = [&] { return GetParent() != pRibbon || !pRibbon->GetSafeHwnd() || (pItem && !HoldsItem(pItem)); };

    CZMRBarManager* pManager = pRibbon->GetBarManager();
    if (!m_bFocused && pItem && !pRibbon->IsMinimized() && pManager)
    {
        pManager->CancelTracking();
        if (gone())
            return;
    }
    // With every other tab hidden the site still hears it has none.
    if (pItem == GetSelectedItem() && !bPickGivesWay)
        return;
    if (pManager && pManager->GetKeyboardTipLevel() > 1)
        pManager->HideKeyboardTips();

    // Selects the tab, shows its groups and tells the site of the change.
    auto apply = [&](CZMRTabManagerItem* pTo) {
        CZMRHeldReference<CZMRTabManagerItem> holdTo(pTo);
        auto goneTo = [&] { return GetParent() != pRibbon || !pRibbon->GetSafeHwnd() || (pTo && !HoldsItem(pTo)); };
        // The groups follow the new selection, so they are shown after it.
        pRibbon->LockRedraw();
        try
        {
            CZMRTabManager::SetSelectedItem(pTo);
            pRibbon->ShowGroupControls();
            pRibbon->OnIdleUpdateCmdUI(TRUE, 0);
        }
        catch (...)
        {
            // A change that ran out of memory does not hold the ribbon's redraws.
            pRibbon->UnlockRedraw();
            throw;
        }
        pRibbon->UnlockRedraw();
        if (goneTo())
            return;
        m_nChangesTold++;
        pRibbon->OnTabChanged(dynamic_cast<CZMRRibbonTab*>(pTo));
        if (goneTo())
            return;
        NotifySite(ZMR_CN_EXECUTE);
        if (pTo && !goneTo())
            NotifyTabFocus(pTo->GetIndex());
    };

    // A handler asked about this very tab that selects it itself has the
    // site told of it there, and is not asked about it again.
    if (m_bAskingSite && pItem == m_pAskedItem)
    {
        apply(pItem);
        return;
    }
    const int nToldBefore = m_nChangesTold;
    CZMRTabManagerItem* pSelectedBefore = GetSelectedItem();
    // An emptied strip names the last tab that went until this ask is done.
    const BOOL bHadTabBefore = HoldsItem(pSelectedBefore);
    // The program took the selected tab out, or hid it, and the strip
    // picked the tab asked about in its place.
    const BOOL bLeavingGone =
        pSelectedBefore ? !bHadTabBefore || !pSelectedBefore->IsVisible() : bInPlaceOfGone;
    BOOL bRefused;
    {
        struct CAsking
        {
            CZMRRibbonControlTab* pStrip;
            BOOL bWas;
            CZMRTabManagerItem* pWas;
            ~CAsking() { pStrip->m_bAskingSite = bWas; pStrip->m_pAskedItem = pWas; }
        } asking{this, m_bAskingSite, m_pAskedItem};
        m_bAskingSite = TRUE;
        m_pAskedItem = pItem;
        bRefused = pRibbon->OnTabChanging(dynamic_cast<CZMRRibbonTab*>(pItem));
    }
    if (GetParent() != pRibbon || !pRibbon->GetSafeHwnd())
        return;
    // The tab the strip took quietly, in place of the one the handler took
    // out, is the ribbon's selection if the change itself does not follow;
    // a strip the handler emptied has none, and the site hears that too.
    CZMRTabManagerItem* pSelected = GetSelectedItem();
    const BOOL bTakenQuietly = pSelected != pSelectedBefore && m_nChangesTold == nToldBefore &&
                               (!pSelected || HoldsItem(pSelected));
    const BOOL bSelectedInStrip = pSelected && HoldsItem(pSelected);
    if (bRefused || gone())
    {
        if (bTakenQuietly)
            apply(pSelected);
        else if (bLeavingGone && m_nChangesTold == nToldBefore && !(bSelectedInStrip && pSelected->IsVisible()))
        {
            // A refusal cannot keep a tab that went: the ribbon ends on the
            // strip's pick (the first usable tab when the handler took or hid
            // that too), or on none when the strip was emptied.
            CZMRTabManagerItem* pEndOn = pItem;
            if (pItem && (!HoldsItem(pItem) || !pItem->IsVisible()))
                pEndOn = StepToUsableItem(-1, +1);
            apply(pEndOn);
        }
        return;
    }
    // Asked about being left without a tab because the program took the last
    // one out, the handler gave the strip one: that tab stands. (A program
    // that takes the selection away itself still gets no tab.)
    if (!pItem && bSelectedInStrip && pSelected != pSelectedBefore && !bHadTabBefore)
    {
        if (m_nChangesTold == nToldBefore)
            apply(pSelected);
        return;
    }
    // A handler that selected the tab itself has told the site of it.
    if (pItem && pItem == pSelected && !bTakenQuietly)
        return;
    apply(pItem);
}

CZMRTabPaintManager* CZMRRibbonControlTab::GetPaintManager() const
{
    if (CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(GetParent()))
        return pTheme->GetTabPaintManager();
    // Under any other theme the ribbon neither lays out nor draws the strip,
    // but the tabs still need a paint manager to be added and selected.
    if (!m_pFallbackPaintManager)
        m_pFallbackPaintManager = new CZMRTabPaintManager;
    return m_pFallbackPaintManager;
}

void CZMRRibbonControlTab::RedrawControl(LPCRECT lpRect, BOOL bNow)
{
    if (CZMRCommandBar* pBar = GetParent())
        pBar->Redraw(lpRect, bNow);
}

BOOL CZMRRibbonControlTab::DrawIcon(CDC* pDC, CPoint pt, CZMRTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    if (!pItem)
        return pPaintManager && pPaintManager->m_bShowIcons;
    if (pItem->GetImageIndex() == -1 || !pPaintManager || !pPaintManager->m_bShowIcons)
        return FALSE;
    CZMRImageManager* pImages = CZMRControl::GetImageManager();
    CZMRImageManagerIcon* pImage = pImages ? pImages->GetImage(pItem->GetImageIndex(), szIcon.cx) : nullptr;
    if (!pImage)
        return FALSE;
    if (bDraw)
        pItem->DrawImage(pDC, CRect(pt, szIcon), pImage);
    return TRUE;
}

BOOL CZMRRibbonControlTab::IsMouseLocked() const
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager();
    return pMouseManager && pMouseManager->GetTrackedCount() > 0;
}

BOOL CZMRRibbonControlTab::IsKeyboardFocused() const
{
    return m_bFocused && GetParent() && GetParent()->IsTrackingMode();
}
