#include "CZMRTabManager.h"
#include "ZMRMakeRoom.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManager.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "ZMRMarkupFacade.h"
#include "ZMRTabCaptureLoop.h"

namespace
{
// The automatic item colours 0x1000000 + i.
const COLORREF kAutomaticColors[8] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};
}

// ------------------------------------------------------------ rows

CZMRTabManager::TabRowTable::TabRowTable(CZMRTabManager* pManager)
    : m_pRows(nullptr), m_nCount(0), m_pManager(pManager)
{
    SetRowCount(1);
}

CZMRTabManager::TabRowTable::~TabRowTable()
{
    delete[] m_pRows;
}

void CZMRTabManager::TabRowTable::SetRowCount(int nRows)
{
    if (nRows != m_nCount)
    {
        delete[] m_pRows;
        m_pRows = nRows > 0 ? new ROW[nRows] : nullptr;
        m_nCount = nRows;
    }
    if (nRows > 0)
    {
        m_pRows[0].nFirst = 0;
        m_pRows[0].nLast = m_pManager->GetItemCount() - 1;
    }
}

// ------------------------------------------------------------ life

CZMRTabManager::CZMRTabManager()
    : m_pSelectedItem(nullptr), m_pHotItem(nullptr), m_pPressedItem(nullptr), m_pHotButton(nullptr),
      m_nScrollOffset(0), m_bReorderAllowed(TRUE), m_bActive(TRUE), m_nCloseButtonMode(zmrTabNavigateButtonNone),
      m_themeWrapper(TRUE), m_pRows(nullptr), m_nScrollStep(20), m_pMarkupContext(nullptr), m_pLifeWatches(nullptr),
      m_bSelectedItemTakenOut(FALSE)
{
    m_rcHeader.SetRectEmpty();
    m_rcControl.SetRectEmpty();
    m_rcClient.SetRectEmpty();
    // A constructor that throws runs no destructor: what it took goes back here.
    try
    {
        // Room first, so that each button is held once it is made.
        m_arrNavigateButtons.SetSize(3);
        m_arrNavigateButtons[0] = new CNavigateButtonArrowLeft(this, zmrTabNavigateButtonAutomatic);
        m_arrNavigateButtons[1] = new CNavigateButtonArrowRight(this, zmrTabNavigateButtonAutomatic);
        m_arrNavigateButtons[2] = new CNavigateButtonClose(this, zmrTabNavigateButtonNone);
        m_pRows = new TabRowTable(this);
    }
    catch (...)
    {
        for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); i++)
            delete m_arrNavigateButtons[i];
        m_arrNavigateButtons.RemoveAll();
        throw;
    }
}

CZMRTabManager::~CZMRTabManager()
{
    // A strip destroyed while one of its loops runs (its host went with a
    // timer or a handler): the loop stops there, and a button held down
    // outlives it until its own loop is done, knowing no strip.
    CZMRTabLifeWatch::MarkAllGone(m_pLifeWatches);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        CZMRTabManagerItem* pItem = m_arrItems[i];
        pItem->OnRemoved();
        pItem->m_pManager = nullptr;
        pItem->InternalRelease();
    }
    m_arrItems.RemoveAll();
    m_pSelectedItem = m_pHotItem = m_pPressedItem = nullptr;
    m_pHotButton = nullptr;
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); i++)
    {
        CZMRTabManagerNavigateButton* pButton = m_arrNavigateButtons[i];
        if (pButton->IsHeld())
            pButton->DeleteWhenLoopEnds();
        else
            delete pButton;
    }
    m_arrNavigateButtons.RemoveAll();
    delete m_pRows;
    DropMarkupContext(&m_pMarkupContext);
}

// ------------------------------------------------------------ item values

void CZMRTabManager::OnPropertyChanged()
{
    Reposition();
}

CString CZMRTabManager::GetItemCaption(const CZMRTabManagerItem* pItem) const
{
    return pItem->m_strCaption;
}

HICON CZMRTabManager::GetItemIcon(const CZMRTabManagerItem* pItem) const
{
    return pItem->m_hIcon;
}

COLORREF CZMRTabManager::GetAutomaticColor(int nIndex)
{
    return kAutomaticColors[nIndex & 7];
}

COLORREF CZMRTabManager::GetItemColor(const CZMRTabManagerItem* pItem) const
{
    const COLORREF clr = pItem->m_clrItem;
    if (clr >= zmrTabColorAutomatic && clr < zmrTabColorAutomatic + 8)
        return kAutomaticColors[clr - zmrTabColorAutomatic];
    return clr;
}

CString CZMRTabManager::GetItemTooltip(const CZMRTabManagerItem* pItem) const
{
    return pItem->m_strTooltip;
}

void CZMRTabManager::GetItemMetrics(CSize* pszNormal, CSize* pszMin, CSize* pszMax) const
{
    // A strip whose host has no paint manager yet answers the defaults.
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    if (pszNormal)
        *pszNormal = CSize(pPaintManager ? pPaintManager->m_nFixedItemWidth : CZMRTabPaintManager::defaultFixedItemWidth, 0);
    if (pszMin)
        *pszMin = CSize(pPaintManager ? pPaintManager->m_nMinItemWidth : 0, 0);
    if (pszMax)
        *pszMax = CSize(pPaintManager ? pPaintManager->m_nMaxItemWidth : 0, 0);
}

BOOL CZMRTabManager::IsStaticFrame() const
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager && pPaintManager->m_bStaticFrame;
}

int CZMRTabManager::GetPosition() const
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetPosition() : zmrTabPositionTop;
}

BOOL CZMRTabManager::IsHorizontal() const
{
    return CZMRTabPaintManager::IsHorizontalPosition(GetPosition());
}

int CZMRTabManager::GetLengthAlongStrip(LPCRECT lpRect) const
{
    return IsHorizontal() ? lpRect->right - lpRect->left : lpRect->bottom - lpRect->top;
}

// ------------------------------------------------------------ items

void CZMRTabManager::OnItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->m_nIndex = (int)i;
    Reposition();
}

CZMRTabManagerItem* CZMRTabManager::AddItem(int nIndex, CZMRTabManagerItem* pItem)
{
    if (!pItem)
        pItem = new CZMRTabManagerItem();
    // The reference is the strip's: an item that cannot be made whole, or
    // that the list has no room for, is let go before it goes in.
    try
    {
        PrepareItem(pItem);
        MakeRoom(1);
    }
    catch (...)
    {
        pItem->InternalRelease();
        throw;
    }
    InsertPreparedItem(nIndex, pItem);
    OnItemsChanged();
    return pItem;
}

void CZMRTabManager::MakeRoom(int nMore)
{
    ZMRMakeRoom(m_arrItems, nMore);
}

void CZMRTabManager::PrepareItem(CZMRTabManagerItem* pItem)
{
    pItem->m_pManager = this;
    // A host may make its paint manager at the first need: the colour taken
    // when the item goes in then asks for nothing.
    GetPaintManager();
    if (m_nCloseButtonMode != zmrTabNavigateButtonNone)
    {
        CZMRTabManagerNavigateButton* pButton = new CNavigateButtonTabClose(pItem, m_nCloseButtonMode);
        try
        {
            pItem->m_arrNavigateButtons.Add(pButton);
        }
        catch (...)
        {
            delete pButton;
            throw;
        }
    }
    pItem->UpdateMarkup();
}

void CZMRTabManager::InsertPreparedItem(int nIndex, CZMRTabManagerItem* pItem)
{
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = GetItemCount();
    m_arrItems.InsertAt(nIndex, pItem);
    // Without a paint manager (a host not yet attached) the item takes the
    // palette colour of its place.
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    pItem->m_clrItem = zmrTabColorAutomatic + (pPaintManager ? pPaintManager->TakeAutomaticColor() : nIndex) % 8;
}

BOOL CZMRTabManager::DeleteItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    CZMRTabManagerItem* pItem = m_arrItems[nIndex];
    const BOOL bSelected = pItem == m_pSelectedItem;
    if (m_pHotItem == pItem)
        m_pHotItem = nullptr;
    if (m_pPressedItem == pItem)
        m_pPressedItem = nullptr;
    m_arrItems.RemoveAt(nIndex);
    // The tabs behind it take their new places before anyone is told: a
    // handler that removes or selects a tab by its place meets the right one.
    for (INT_PTR i = nIndex; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->m_nIndex = (int)i;
    {
        // What the item tells as it goes may take the strip away with its
        // host, or remove the item again: it has no place in the strip now.
        CZMRTabLifeWatch watch(m_pLifeWatches);
        pItem->m_nIndex = -1;
        pItem->OnRemoved();
        // A tab kept by someone else is in no strip now: its Remove, Select
        // and the like reach neither the tab that takes its place nor a
        // strip that goes before it.
        pItem->m_pManager = nullptr;
        if (watch.IsGone())
        {
            pItem->InternalRelease();
            return TRUE;
        }
    }
    if (bSelected)
    {
        // Nor does the strip name it while its host is asked about the next
        // one: a site that paints or reads the selection meanwhile meets
        // only tabs that are in the strip. With no tab left it stays named
        // until then, so that the host still hears the strip goes without a
        // selection. The host may refuse the new selection; the strip must
        // not keep pointing at the item it is about to release.
        if (GetItemCount() > 0)
            m_pSelectedItem = nullptr;
        // The host's handler may take the strip away with its window.
        CZMRTabLifeWatch watch(m_pLifeWatches);
        const BOOL bWasTakenOut = m_bSelectedItemTakenOut;
        m_bSelectedItemTakenOut = TRUE;
        try
        {
            SetCurSel(nIndex);
        }
        catch (...)
        {
            if (!watch.IsGone())
                m_bSelectedItemTakenOut = bWasTakenOut;
            throw;
        }
        if (watch.IsGone())
        {
            pItem->InternalRelease();
            return TRUE;
        }
        m_bSelectedItemTakenOut = bWasTakenOut;
        if (m_pSelectedItem == pItem)
            m_pSelectedItem = nullptr;
    }
    pItem->InternalRelease();
    OnItemsChanged();
    return TRUE;
}

void CZMRTabManager::DeleteAllItems()
{
    // What an item tells as it goes may remove items or take the strip away
    // with its host: each item leaves the list, and its place, before it is
    // told, so that it goes once, and nothing more is done once the strip
    // went.
    CZMRTabLifeWatch watch(m_pLifeWatches);
    // The list keeps its room: a load puts the items it read into it.
    while (!m_arrItems.IsEmpty())
    {
        CZMRTabManagerItem* pItem = m_arrItems[0];
        m_arrItems.RemoveAt(0);
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
            m_arrItems[i]->m_nIndex = (int)i;
        pItem->m_nIndex = -1;
        pItem->OnRemoved();
        pItem->m_pManager = nullptr;
        const BOOL bGone = watch.IsGone();
        if (!bGone)
        {
            for (CZMRTabManagerItem** ppNamed : {&m_pPressedItem, &m_pSelectedItem, &m_pHotItem})
            {
                if (*ppNamed == pItem)
                    *ppNamed = nullptr;
            }
        }
        pItem->InternalRelease();
        if (bGone)
            return;
    }
    m_pPressedItem = m_pSelectedItem = m_pHotItem = nullptr;
    OnItemsChanged();
}

CZMRTabManagerItem* CZMRTabManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

BOOL CZMRTabManager::HoldsItem(const CZMRTabManagerItem* pItem) const
{
    for (INT_PTR i = 0; pItem && i < m_arrItems.GetSize(); i++)
    {
        if (m_arrItems[i] == pItem)
            return TRUE;
    }
    return FALSE;
}

CZMRTabManagerItem* CZMRTabManager::GetSelectedItemInStrip() const
{
    return HoldsItem(m_pSelectedItem) ? m_pSelectedItem : nullptr;
}

int CZMRTabManager::GetCurSel() const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        if (m_arrItems[i] == m_pSelectedItem)
            return (int)i;
    }
    return -1;
}

void CZMRTabManager::SetCurSel(int nIndex)
{
    if (GetItemCount() == 0)
    {
        SetSelectedItem(nullptr);
        return;
    }
    nIndex = nIndex < 0 ? 0 : (nIndex >= GetItemCount() ? GetItemCount() - 1 : nIndex);
    SetSelectedItem(m_arrItems[nIndex]);
}

void CZMRTabManager::SetSelectedItem(CZMRTabManagerItem* pItem)
{
    if (pItem == m_pSelectedItem)
        return;
    // The strip holds no reference of its own on its selection: an item a
    // host's handler took out before the change reached here (or one the
    // program never put in) would be named after it went.
    if (pItem && !HoldsItem(pItem))
        return;
    m_pSelectedItem = pItem;
    // The host's layout may run the program (a child resized), whose handler
    // may take the item out, or the strip away with its host.
    CZMRTabLifeWatch watch(m_pLifeWatches);
    Reposition();
    if (!watch.IsGone() && HoldsItem(pItem))
        EnsureVisible(pItem);
}

BOOL CZMRTabManager::ClickItem(CZMRTabManagerItem* pItem)
{
    // The host's veto may take the item out of the strip, or the strip away.
    CZMRTabLoopHold hold(pItem);
    CZMRTabLifeWatch watch(m_pLifeWatches);
    const BOOL bConfirmed = ConfirmItemClick(pItem);
    if (bConfirmed && pItem && !watch.IsGone() && HoldsItem(pItem))
        OnItemClick(pItem);
    return bConfirmed;
}

CZMRTabManagerItem* CZMRTabManager::StepToUsableItem(int nIndex, int nDirection) const
{
    for (nIndex += nDirection; nIndex >= 0 && nIndex < GetItemCount(); nIndex += nDirection)
    {
        CZMRTabManagerItem* pItem = m_arrItems[nIndex];
        if (!pItem || (pItem->IsVisible() && pItem->IsEnabled()))
            return pItem;
    }
    return nullptr;
}

void CZMRTabManager::SetActive(BOOL bActive)
{
    if (bActive == m_bActive)
        return;
    m_bActive = bActive;
    Reposition();
}

void CZMRTabManager::EnableMarkup(BOOL bEnable, HWND hWndHost)
{
    if (bEnable == IsMarkupEnabled())
        return;
    CZMRMarkupContext* pOldContext = m_pMarkupContext;
    m_pMarkupContext = bEnable ? NewMarkupContext(hWndHost) : nullptr;
    // Captions are parsed again in the new context, or dropped.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->UpdateMarkup();
    DropMarkupContext(&pOldContext);
    Reposition();
}

CZMRTabManagerNavigateButton* CZMRTabManager::GetNavigateButton(int nId) const
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); i++)
    {
        if (m_arrNavigateButtons[i]->GetID() == nId)
            return m_arrNavigateButtons[i];
    }
    return nullptr;
}

BOOL CZMRTabManager::IsNavigateButtonVisible(const CZMRTabManagerNavigateButton* pButton) const
{
    if (pButton->GetID() != zmrTabNavigateButtonClose)
        return TRUE;
    const CZMRTabManagerItem* pSelected = GetSelectedItemInStrip();
    return pSelected ? pSelected->IsClosable() : FALSE;
}

void CZMRTabManager::OnNavigateButtonClickEx(CZMRTabManagerNavigateButton* pButton)
{
    OnNavigateButtonClick(pButton->GetID());
}

// ------------------------------------------------------------ scrolling

void CZMRTabManager::ScrollHeader(BOOL bRight)
{
    SetScrollOffset(bRight ? m_nScrollOffset - m_nScrollStep : m_nScrollOffset + m_nScrollStep);
}

void CZMRTabManager::SetScrollOffset(int nOffset)
{
    if (nOffset > 0)
        nOffset = 0;
    if (nOffset == m_nScrollOffset)
        return;
    m_nScrollOffset = nOffset;
    Reposition();
}

void CZMRTabManager::EnsureVisible(CZMRTabManagerItem* pItem)
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    if (pItem && pPaintManager)
        pPaintManager->EnsureVisible(this, pItem);
}

int CZMRTabManager::GetTotalItemsWidth() const
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    const BOOL bRotated = pPaintManager && pPaintManager->GetLayout() == zmrTabLayoutRotated;
    const int nHeaderHeight = bRotated ? pPaintManager->GetAppearanceSet()->GetHeaderHeight(const_cast<CZMRTabManager*>(this)) : 0;
    int nTotal = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        nTotal += bRotated ? nHeaderHeight : m_arrItems[i]->m_nWidth;
    return nTotal;
}
