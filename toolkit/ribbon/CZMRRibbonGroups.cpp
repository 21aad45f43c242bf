// The groups of a ribbon tab: ownership, layout of the groups band and the
// stored form of the list.
#include "CZMRRibbonGroups.h"
#include "ZMRMakeRoom.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupLayout.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonBar.h"
#include "ZMRRibbonElements.h"
#include "ZMRIfReferenced.h"

#include <vector>

namespace
{
const int kGroupGap = 7;
}

CZMRRibbonGroups::CZMRRibbonGroups(CZMRRibbonTab* pTab) : m_pTab(pTab), m_nAppliedScrollOffset(0)
{
}

CZMRRibbonGroups::~CZMRRibbonGroups()
{
    RemoveAll();
}

CZMRRibbonGroup* CZMRRibbonGroups::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrGroups[nIndex] : nullptr;
}

CZMRRibbonGroup* CZMRRibbonGroups::InsertAt(int nIndex, CZMRRibbonGroup* pGroup)
{
    if (!pGroup)
        return nullptr;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    pGroup->m_pGroups = this;
    pGroup->m_pHostBar = m_pTab ? m_pTab->GetHostBar() : nullptr;
    pGroup->m_pRibbonBar = m_pTab ? m_pTab->GetParentRibbon() : nullptr;
    // The reference is the list's: a list that cannot grow lets it go.
    try
    {
        m_arrGroups.InsertAt(nIndex, pGroup);
    }
    catch (...)
    {
        pGroup->InternalRelease();
        throw;
    }
    RefreshIndexes();
    pGroup->OnAdded();
    return pGroup;
}

void CZMRRibbonGroups::RemoveAll()
{
    if (GetCount() == 0)
        return;
    // A focused field of a group tells the site it lost the focus as it
    // goes, and the handler may take the tab (this list with it) or the bar
    // that shows the groups: both live until the loop is done. Each group
    // leaves the list before it is told, so that it goes once, whoever
    // empties the list meanwhile.
    CZMRHeldReference<CZMRRibbonGroups> hold(ZMRIfReferenced(this));
    CZMRHeldReference<CZMRCommandBar> holdHost(ZMRIfReferenced(m_pTab ? m_pTab->GetHostBar() : nullptr));
    // The list keeps its room: a load adds into it the groups it read.
    while (GetCount() > 0)
    {
        CZMRRibbonGroup* pGroup = m_arrGroups[0];
        m_arrGroups.RemoveAt(0);
        pGroup->OnRemoved();
        pGroup->InternalRelease();
    }
    RefreshIndexes();
}

void CZMRRibbonGroups::Copy(CZMRRibbonGroups* pSource)
{
    if (!pSource || pSource == this)
        return;
    RemoveAll();
    for (int i = 0; i < pSource->GetCount(); i++)
    {
        CZMRRibbonGroup* pSourceGroup = pSource->GetAt(i);
        CZMRRibbonGroup* pGroup = static_cast<CZMRRibbonGroup*>(pSourceGroup->GetRuntimeClass()->CreateObject());
        if (!pGroup)
            AfxThrowMemoryException();
        InsertAt(i, pGroup);
        pGroup->Copy(pSourceGroup);
    }
}

void CZMRRibbonGroups::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrGroups[i]->m_nIndex = i;
}

CZMRRibbonGroup* CZMRRibbonGroups::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRRibbonGroup* pGroup = m_arrGroups[i];
        if (pGroup->IsShown() && pGroup->GetRect().PtInRect(point))
            return pGroup;
    }
    return nullptr;
}

int CZMRRibbonGroups::GetTotalWidth(const CArray<int, int>& arrWidths)
{
    std::vector<int> widths(arrWidths.GetData(), arrWidths.GetData() + arrWidths.GetSize());
    return CZMRRibbonGroupLayout::GetTotalWidth(widths);
}

void CZMRRibbonGroups::FitWidths(CDC* /*pDC*/, CArray<int, int>& arrWidths, int nAvailable)
{
    std::vector<CZMRRibbonGroupLayout*> layouts;
    std::vector<int> widths;
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRRibbonGroup* pGroup = m_arrGroups[i];
        layouts.push_back(pGroup->IsShown() ? pGroup->GetLayout() : nullptr);
        widths.push_back(i < arrWidths.GetSize() ? arrWidths[i] : 0);
    }
    CZMRRibbonGroupLayout::FitWidths(layouts, widths, nAvailable);
    arrWidths.SetSize(GetCount());
    for (int i = 0; i < GetCount(); i++)
        arrWidths[i] = widths[i];
}

void CZMRRibbonGroups::Layout(CDC* pDC, int nWidth, CRect rcMargins)
{
    CZMRCommandBar* pHost = m_pTab ? m_pTab->GetHostBar() : nullptr;
    CZMRRibbonScrollableBar* pScrollable = CZMRRibbonScrollableBar::FromBar(pHost);
    if (GetCount() == 0)
    {
        if (pScrollable)
            pScrollable->ShowScrollButtons(FALSE, FALSE);
        return;
    }

    // A pass that runs out of memory drops the groups' half-made layouts;
    // the next pass starts afresh.
    try
    {
        CArray<int, int> arrWidths;
        arrWidths.SetSize(GetCount());
        for (int i = 0; i < GetCount(); i++)
        {
            if (m_arrGroups[i]->IsShown())
                m_arrGroups[i]->BeginLayout(pDC);
        }
        for (int i = 0; i < GetCount(); i++)
            arrWidths[i] = m_arrGroups[i]->IsShown() ? m_arrGroups[i]->GetWidth(pDC) : 0;

        const int nAvailable = nWidth - (rcMargins.right + rcMargins.left);
        FitWidths(pDC, arrWidths, nAvailable);

        int nTotal = -kGroupGap;
        for (int i = 0; i < GetCount(); i++)
        {
            if (m_arrGroups[i]->IsShown())
                nTotal += arrWidths[i] + kGroupGap;
        }
        const int nWished = pScrollable ? pScrollable->GetScrollOffset() : 0;
        const int nOffset = CZMRRibbonGroupLayout::LimitScrollOffset(nTotal, nAvailable, nWished);
        m_nAppliedScrollOffset = nOffset;
        if (pScrollable)
            pScrollable->ShowScrollButtons(nOffset > 0, nTotal - nOffset - nAvailable > 0);

        int x = rcMargins.left - nOffset;
        for (int i = 0; i < GetCount(); i++)
        {
            CZMRRibbonGroup* pGroup = m_arrGroups[i];
            if (!pGroup->IsShown() || !pGroup->GetLayout())
                continue;
            const CRect rc = pGroup->GetLayout()->Arrange(x, rcMargins.top, arrWidths[i]);
            pGroup->SetRect(rc.left, rc.top, rc.right, rc.bottom);
            x += arrWidths[i] + kGroupGap;
        }
        for (int i = 0; i < GetCount(); i++)
        {
            if (m_arrGroups[i]->IsShown())
                m_arrGroups[i]->EndLayout();
        }
    }
    catch (...)
    {
        for (int i = 0; i < GetCount(); i++)
        {
            // The pass's list of controls goes with it: it holds controls
            // that may be removed before the next pass.
            delete m_arrGroups[i]->m_pLayout;
            m_arrGroups[i]->m_pLayout = nullptr;
            m_arrGroups[i]->m_layoutControls.m_arrControls.RemoveAll();
            m_arrGroups[i]->m_layoutControls.m_pDC = nullptr;
        }
        throw;
    }
}

void CZMRRibbonGroups::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    if (!pPX->IsLoading())
    {
        ExchangeRibbonList<CZMRRibbonGroup>(
            pPX, L"Group", RUNTIME_CLASS(CZMRRibbonGroup), this, GetCount(), [&](int i) { return m_arrGroups[i]; },
            [] {}, [](CZMRRibbonGroup*) {});
        return;
    }
    // Read apart from the tab's groups: a state that cannot be read leaves
    // them as they are, and the groups read so far leave the bar again.
    std::vector<CZMRRibbonGroup*> loaded;
    BOOL bStored = FALSE;   // the state holds a list at all
    const auto release = [](CZMRRibbonGroup* pGroup) {
        pGroup->OnRemoved();
        pGroup->InternalRelease();
    };
    try
    {
        ExchangeRibbonList<CZMRRibbonGroup>(
            pPX, L"Group", RUNTIME_CLASS(CZMRRibbonGroup), this, 0, [](int) { return nullptr; },
            [&] { bStored = TRUE; },
            [&](CZMRRibbonGroup* pGroup) {
                // A group the list cannot hold goes at once.
                try
                {
                    loaded.push_back(pGroup);
                }
                catch (...)
                {
                    release(pGroup);
                    throw;
                }
            });
        // The list makes its room for the loaded groups before the old ones
        // go: a list that cannot grow keeps the old ones, and the groups are
        // added below without asking for memory.
        if (bStored)
            ZMRMakeRoom(m_arrGroups, INT_PTR(loaded.size()));
    }
    catch (...)
    {
        for (CZMRRibbonGroup* pGroup : loaded)
            release(pGroup);
        throw;
    }
    if (!bStored)
        return;
    RemoveAll();
    for (CZMRRibbonGroup* pGroup : loaded)
        m_arrGroups.Add(pGroup);
    RefreshIndexes();
}
