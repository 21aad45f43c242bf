// The grid's measure and arrange: definitions reset from their user sizes,
// the cell cache with its four lists, span distribution and star resolution.
#include "CZMRMarkupColumnDefinition.h"
#include "CZMRMarkupColumnDefinitionCollection.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupGrid.h"
#include "CZMRMarkupGridLength.h"
#include "CZMRMarkupRowDefinition.h"
#include "CZMRMarkupRowDefinitionCollection.h"
#include "CZMRMarkupUIElementCollection.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
typedef CZMRMarkupDefinitionBase Definition;
typedef std::vector<Definition*> DefinitionList;

// An available length above this counts as unbounded for star sizing.
const int nStarLimit = 32000;

// A definition without a user size counts as a star, the same rule that ResetDefinitions and
// DistributeFinalSizes apply inline.
int GetUserUnit(const Definition* pDefinition)
{
    CZMRMarkupGridLength* pSize = pDefinition->GetUserSize();
    return pSize ? pSize->GetUnit() : CZMRMarkupGridLength::unitStar;
}

// The user max size, or the min size when that is larger or the max is
// unbounded.
double GetMaxOrMin(const Definition* pDefinition)
{
    const int nMax = pDefinition->GetUserMaxSize();
    // A max of INT_MAX and a max below the min both fall back to the min. For example, min 40 with
    // max 30 gives 40.
    if (nMax == INT_MAX || pDefinition->m_nMinSize > nMax)
        return pDefinition->m_nMinSize;
    return nMax;
}

// A double length stored in an integer: truncated, and saturated at the
// unbounded length.
int ToLength(double dLength)
{
    if (dLength >= CZMRMarkupFrameworkElement::lengthUnbounded)
        return CZMRMarkupFrameworkElement::lengthUnbounded;
    if (dLength <= -CZMRMarkupFrameworkElement::lengthUnbounded)
        return -CZMRMarkupFrameworkElement::lengthUnbounded;
    // The cast truncates toward zero, so 12.9 gives 12 and -3.7 gives -3.
    return static_cast<int>(dLength);
}

// Copies the pointers of definitions nStart to nStart + nCount - 1, so sorting the list reorders
// only the copy, never the collection.
DefinitionList GetRange(CZMRMarkupDefinitionCollection* pDefinitions, int nStart, int nCount)
{
    DefinitionList list;
    for (int i = nStart; i < nStart + nCount; i++)
        list.push_back(pDefinitions->GetDefinition(i));
    return list;
}

// Order for the preferred-size case of DistributeSpanSize. Auto definitions come first, by min
// size, then the rest by preferred size, smallest first. That loop can then give the first nAuto
// entries their min and fill small preferred sizes before large ones.
bool CompareSpanPreferred(const Definition* a, const Definition* b)
{
    const bool bAutoA = GetUserUnit(a) == CZMRMarkupGridLength::unitAuto;
    const bool bAutoB = GetUserUnit(b) == CZMRMarkupGridLength::unitAuto;
    if (bAutoA != bAutoB)
        return bAutoA;
    if (bAutoA)
        return a->m_nMinSize < b->m_nMinSize;
    return a->GetPreferredSize() < b->GetPreferredSize();
}

// Order for the max-size case of DistributeSpanSize. Non-auto definitions come first, then auto
// ones, each group by the max held in the size cache, smallest first. Low caps fill early and what
// they cannot take passes on to later entries.
bool CompareSpanMax(const Definition* a, const Definition* b)
{
    const bool bAutoA = GetUserUnit(a) == CZMRMarkupGridLength::unitAuto;
    const bool bAutoB = GetUserUnit(b) == CZMRMarkupGridLength::unitAuto;
    if (bAutoA != bAutoB)
        return bAutoB;
    return a->m_dSizeCache < b->m_dSizeCache;
}

bool CompareStarRatio(const Definition* a, const Definition* b)
{
    return a->m_dSizeCache < b->m_dSizeCache;
}

// Smallest room above the min size first, so definitions that can shrink least are handled before
// those with more room.
bool CompareFinalShrink(const Definition* a, const Definition* b)
{
    return a->m_dSizeCache - a->m_nMinSize < b->m_dSizeCache - b->m_nMinSize;
}

// Star definitions: the measure size becomes the star value and the size
// cache the ratio of the limit to it; after sorting by that ratio, each size
// cache becomes the sum of its own and every later star value.
void PrepareStars(DefinitionList::iterator first, DefinitionList::iterator last)
{
    for (auto it = first; it != last; ++it)
    {
        Definition* pDefinition = *it;
        const double dStar = pDefinition->GetStarValue();
        // A zero star gets ratio 0 and sorts to the front; ResolveStar gives it only its min size.
        if (dStar == 0.0)
        {
            pDefinition->m_dMeasureSize = 0.0;
            pDefinition->m_dSizeCache = 0.0;
        }
        else
        {
            // The limit counts the min size for a star without a user max,
            // so an unlimited star sorts by its min size and may be resolved
            // before limited ones, taking its share of all the stars.
            pDefinition->m_dMeasureSize = dStar;
            pDefinition->m_dSizeCache = GetMaxOrMin(pDefinition) / dStar;
        }
    }
    // Stable, so stars with equal ratios keep their collection order.
    std::stable_sort(first, last, CompareStarRatio);
    double dSum = 0.0;
    // Walking back from the end: stars 2* and 1*, both with limit 100, give ratios 50 and 100,
    // sort as 2*, 1*, and get sums 3 and 1. ResolveStar then gives the 2* two thirds of the room
    // and the 1* all that is left after it.
    for (auto it = last; it != first;)
    {
        --it;
        dSum += (*it)->GetStarValue();
        (*it)->m_dSizeCache = dSum;
    }
}

// The share of a star definition in the room left, within its limits.
double ResolveStar(const Definition* pDefinition, double dLeft)
{
    const double dStar = pDefinition->GetStarValue();
    // Zero stars, and stars whose remaining star sum is not positive, take just their min size.
    if (dStar == 0.0 || pDefinition->m_dSizeCache <= 0.0)
        return pDefinition->m_nMinSize;
    // Room left below zero counts as zero. For example, a 2* with remaining sum 3 and 120 left
    // gets 80.
    double dSize = ToLength(dStar / pDefinition->m_dSizeCache * std::max(dLeft, 0.0));
    dSize = std::min<double>(dSize, pDefinition->GetUserMaxSize());
    // The max cap comes first and the min raise last, so a min above the max wins.
    return std::max<double>(dSize, pDefinition->m_nMinSize);
}

// A collection of one definition of the default size (one reference for the
// caller); memory running out keeps neither.
template <class TCollection, class TDefinition>
CZMRMarkupDefinitionCollection* NewSingleDefinition()
{
    TCollection* pCollection = new TCollection();
    CZMRMarkupObject* pDefinition = nullptr;
    try
    {
        pDefinition = new TDefinition();
        pCollection->Add(pDefinition);
    }
    catch (...)
    {
        if (pDefinition)
            pDefinition->Release();
        pCollection->Release();
        throw;
    }
    return pCollection;
}
}

void CZMRMarkupGrid::PrepareDefinitions()
{
    // A non-empty user collection is used as it is, with a reference of its own. An empty one is
    // replaced by a new collection of one default definition, so the grid measures at least one
    // column and one row.
    CZMRMarkupDefinitionCollection* pColumns = m_pColumnDefinitions;
    if (pColumns->GetCount() > 0)
        pColumns->AddRef();
    else
        pColumns = NewSingleDefinition<CZMRMarkupColumnDefinitionCollection, CZMRMarkupColumnDefinition>();
    // The new collection takes its reference before the old one drops its own, so a collection
    // that is already in force is not released to zero in between.
    if (m_pColumnsInForce)
        m_pColumnsInForce->Release();
    m_pColumnsInForce = pColumns;

    CZMRMarkupDefinitionCollection* pRows = m_pRowDefinitions;
    if (pRows->GetCount() > 0)
        pRows->AddRef();
    else
        pRows = NewSingleDefinition<CZMRMarkupRowDefinitionCollection, CZMRMarkupRowDefinition>();
    if (m_pRowsInForce)
        m_pRowsInForce->Release();
    m_pRowsInForce = pRows;
}

// Sets each definition's size type, min size and measure size from its user sizes before any cell
// is measured. bStarAsAuto turns stars into auto definitions; MeasureOverride asks for that when
// the available length is above nStarLimit.
void AFXAPI CZMRMarkupGrid::ResetDefinitions(CZMRMarkupDefinitionCollection* pDefinitions, BOOL bStarAsAuto)
{
    for (int i = 0; i < pDefinitions->GetCount(); i++)
    {
        Definition* pDefinition = pDefinitions->GetDefinition(i);
        // Min and measure sizes start from zero, so nothing from an earlier measure carries over.
        pDefinition->m_nMinSize = 0;
        pDefinition->m_dwSizeType = 0;
        pDefinition->m_dMeasureSize = 0.0;
        int nMin = pDefinition->GetUserMinSize();
        const int nMax = pDefinition->GetUserMaxSize();
        CZMRMarkupGridLength* pSize = pDefinition->GetUserSize();
        switch (pSize ? pSize->GetUnit() : CZMRMarkupGridLength::unitStar)
        {
        case CZMRMarkupGridLength::unitAuto:
            pDefinition->m_dwSizeType = Definition::sizeAuto;
            // Auto definitions, like stars below, start with a measure size equal to the larger of
            // the user min and max.
            pDefinition->m_dMeasureSize = std::max(nMin, nMax);
            break;
        case CZMRMarkupGridLength::unitPixel:
        {
            pDefinition->m_dwSizeType = Definition::sizePixel;
            const int nValue = ToLength(pSize->GetValue());
            // The pixel value is capped by the max, then raised to the min, and the result becomes
            // the min size too. For example, value 150 with min 20 and max 100 gives 100, and
            // value 10 gives 20.
            nMin = std::max(nMin, std::min(nValue, nMax));
            pDefinition->m_dMeasureSize = nMin;
            break;
        }
        default:
            pDefinition->m_dwSizeType = bStarAsAuto ? Definition::sizeAuto : Definition::sizeStar;
            pDefinition->m_dMeasureSize = std::max(nMin, nMax);
            break;
        }
        pDefinition->UpdateMinSize(nMin);
    }
}

// Leaves no cache and a zero count; IsCellCacheCurrent is then false until BuildCellCache runs.
void CZMRMarkupGrid::FreeCellCache()
{
    delete[] m_pCellCache;
    m_pCellCache = nullptr;
    m_nCellCount = 0;
}

void CZMRMarkupGrid::BuildCellCache()
{
    // Rebuilt from scratch on each measure, with one entry per child, indexed as the child
    // collection.
    FreeCellCache();
    const int nCount = m_pChildren->GetCount();
    // At least one entry is allocated, while the count stays the real child count.
    m_pCellCache = new CELLCACHE[nCount > 0 ? nCount : 1];
    m_nCellCount = nCount;
    m_nCachedColumns = m_pColumnsInForce->GetCount();
    m_nCachedRows = m_pRowsInForce->GetCount();
    // All four lists start empty; listEnd ends each chain of nNext indices.
    for (int& nHead : m_nHeads)
        nHead = listEnd;
    m_bStarCellsU = FALSE;
    m_bStarCellsV = FALSE;
    m_bList3InAutoRows = FALSE;

    // Children go in from last to first and each is pushed on its list's head, so every list runs
    // in child order.
    for (int i = nCount - 1; i >= 0; i--)
    {
        CZMRMarkupUIElement* pChild = m_pChildren->GetElement(i);
        CELLCACHE& cell = m_pCellCache[i];
        // Positions past the last definition are clamped to it, and spans are cut to end at the
        // last one. For example, column 1 with span 4 in a 3-column grid keeps span 2.
        cell.nColumn = std::min(GetColumn(pChild), m_nCachedColumns - 1);
        cell.nRow = std::min(GetRow(pChild), m_nCachedRows - 1);
        cell.nColumnSpan = std::min(GetColumnSpan(pChild), m_nCachedColumns - cell.nColumn);
        cell.nRowSpan = std::min(GetRowSpan(pChild), m_nCachedRows - cell.nRow);
        cell.dwSizeTypeU = 0;
        // Each mask is the OR of the size types of all columns or rows the cell covers.
        for (int c = cell.nColumn; c < cell.nColumn + cell.nColumnSpan; c++)
            cell.dwSizeTypeU |= m_pColumnsInForce->GetDefinition(c)->m_dwSizeType;
        cell.dwSizeTypeV = 0;
        for (int r = cell.nRow; r < cell.nRow + cell.nRowSpan; r++)
            cell.dwSizeTypeV |= m_pRowsInForce->GetDefinition(r)->m_dwSizeType;

        const BOOL bStarU = (cell.dwSizeTypeU & Definition::sizeStar) != 0;
        const BOOL bAutoU = (cell.dwSizeTypeU & Definition::sizeAuto) != 0;
        const BOOL bStarV = (cell.dwSizeTypeV & Definition::sizeStar) != 0;
        const BOOL bAutoV = (cell.dwSizeTypeV & Definition::sizeAuto) != 0;
        int nList;
        // Cells in star rows go to list 2 when their columns have auto and no star, else to list
        // 4. Cells in star columns without star rows go to list 3, noting whether their rows
        // include auto. Cells with no stars go to list 1.
        if (bStarV)
            nList = bAutoU && !bStarU ? 2 : 4;
        else if (bStarU)
        {
            nList = 3;
            if (bAutoV)
                m_bList3InAutoRows = TRUE;
        }
        else
            nList = 1;
        // List numbers are one-based; m_nHeads holds lists 1 to 4 at indices 0 to 3.
        cell.nNext = m_nHeads[nList - 1];
        m_nHeads[nList - 1] = i;
        m_bStarCellsU |= bStarU;
        m_bStarCellsV |= bStarV;
    }
}

BOOL CZMRMarkupGrid::IsCellCacheCurrent() const
{
    // A changed child count makes the cache stale at once.
    if (!m_pCellCache || m_nCellCount != m_pChildren->GetCount())
        return FALSE;
    // Collections replaced or filled since the measure.
    const BOOL bColumnsCurrent = m_pColumnDefinitions->GetCount() > 0
                                     ? m_pColumnsInForce == m_pColumnDefinitions
                                     : m_pColumnsInForce != nullptr && m_pColumnsInForce->GetCount() == 1 &&
                                           m_pColumnsInForce->GetLogicalParent() == nullptr;
    // A non-empty user collection is current only while it is itself in force. An empty one is
    // current only while the collection in force has a single definition and no logical parent.
    const BOOL bRowsCurrent = m_pRowDefinitions->GetCount() > 0
                                  ? m_pRowsInForce == m_pRowDefinitions
                                  : m_pRowsInForce != nullptr && m_pRowsInForce->GetCount() == 1 &&
                                        m_pRowsInForce->GetLogicalParent() == nullptr;
    // Besides the collections in force, their counts must match those the cells were clamped
    // against in BuildCellCache.
    return bColumnsCurrent && bRowsCurrent && m_pColumnsInForce->GetCount() == m_nCachedColumns &&
           m_pRowsInForce->GetCount() == m_nCachedRows;
}

// Sums a span's current sizes. Auto definitions give their min size so far; pixel and star ones
// give their measure size, which for a star is max(min, max) until ResolveStarSizes stores its
// share.
int AFXAPI CZMRMarkupGrid::GetMeasureSizeForRange(CZMRMarkupDefinitionCollection* pDefinitions, int nStart,
                                                  int nCount)
{
    double dSize = 0.0;
    for (int i = nStart; i < nStart + nCount; i++)
    {
        const Definition* pDefinition = pDefinitions->GetDefinition(i);
        dSize += pDefinition->m_dwSizeType == Definition::sizeAuto ? pDefinition->m_nMinSize
                                                                     : pDefinition->m_dMeasureSize;
    }
    return ToLength(dSize);
}

void CZMRMarkupGrid::MeasureCell(CZMRMarkupDrawingContext* pDC, int nCell, BOOL bUnboundedHeight)
{
    const CELLCACHE& cell = m_pCellCache[nCell];
    // A span with any auto and no star definition measures the child unbounded in that direction,
    // so it reports its content size. A span with a star gets the sum from GetMeasureSizeForRange.
    const BOOL bAutoOnlyU = (cell.dwSizeTypeU & Definition::sizeAuto) && !(cell.dwSizeTypeU & Definition::sizeStar);
    const BOOL bAutoOnlyV = (cell.dwSizeTypeV & Definition::sizeAuto) && !(cell.dwSizeTypeV & Definition::sizeStar);
    const int nWidth = bAutoOnlyU ? lengthUnbounded
                                  : GetMeasureSizeForRange(m_pColumnsInForce, cell.nColumn, cell.nColumnSpan);
    const int nHeight = bUnboundedHeight || bAutoOnlyV
                            ? lengthUnbounded
                            : GetMeasureSizeForRange(m_pRowsInForce, cell.nRow, cell.nRowSpan);
    m_pChildren->GetElement(nCell)->Measure(pDC, nWidth, nHeight);
}

void CZMRMarkupGrid::MeasureCellList(CZMRMarkupDrawingContext* pDC, int nHead, BOOL bIgnoreWidths,
                                     BOOL bIgnoreHeights)
{
    // Multi-span sizes wait here until every cell of the list is measured, so their distribution
    // sees the min sizes that all single-span cells of the list set.
    CArray<SPANKEY, const SPANKEY&> arrSpans;
    for (int i = nHead; i != listEnd; i = m_pCellCache[i].nNext)
    {
        // With bIgnoreHeights the cell is measured at unbounded height and its height is not
        // recorded.
        MeasureCell(pDC, i, bIgnoreHeights);
        const CELLCACHE& cell = m_pCellCache[i];
        const CSize szDesired = m_pChildren->GetElement(i)->GetDesiredSize();
        if (!bIgnoreWidths)
        {
            if (cell.nColumnSpan == 1)
                m_pColumnsInForce->GetDefinition(cell.nColumn)->UpdateMinSize(szDesired.cx);
            else
                arrSpans.Add(SPANKEY{cell.nColumnSpan, cell.nColumn, TRUE, static_cast<int>(szDesired.cx)});
        }
        if (!bIgnoreHeights)
        {
            if (cell.nRowSpan == 1)
                m_pRowsInForce->GetDefinition(cell.nRow)->UpdateMinSize(szDesired.cy);
            else
                arrSpans.Add(SPANKEY{cell.nRowSpan, cell.nRow, FALSE, static_cast<int>(szDesired.cy)});
        }
    }
    for (INT_PTR i = 0; i < arrSpans.GetSize(); i++)
    {
        const SPANKEY& key = arrSpans[i];
        // Requests are distributed in the order the cells were met, with column and row requests
        // interleaved.
        DistributeSpanSize(key.bColumn ? m_pColumnsInForce : m_pRowsInForce, key.nStart, key.nCount, key.nSize);
    }
}

void AFXAPI CZMRMarkupGrid::DistributeSpanSize(CZMRMarkupDefinitionCollection* pDefinitions, int nStart, int nCount,
                                               int nRequested)
{
    if (nRequested == 0)
        return;
    DefinitionList range = GetRange(pDefinitions, nStart, nCount);
    const int n = nCount;
    double dRangeMin = 0.0, dRangePreferred = 0.0, dRangeMax = 0.0, dLargestMax = 0.0;
    int nAuto = 0;
    // Sums the min, preferred and max (GetMaxOrMin) sizes of the range and counts auto
    // definitions. Each max is kept in the size cache for the sort and caps below.
    for (Definition* pDefinition : range)
    {
        const double dMax = GetMaxOrMin(pDefinition);
        pDefinition->m_dSizeCache = dMax;
        dRangeMin += pDefinition->m_nMinSize;
        dRangePreferred += pDefinition->GetPreferredSize();
        dRangeMax += dMax;
        dLargestMax = std::max(dLargestMax, dMax);
        if (GetUserUnit(pDefinition) == CZMRMarkupGridLength::unitAuto)
            nAuto++;
    }
    const double dRequested = nRequested;
    // The mins already cover the request, so nothing grows.
    if (dRequested <= dRangeMin)
        return;

    // Request within the preferred sum: autos keep their min, and the others share the rest evenly
    // up to their preferred sizes, raised only above their min. For example, preferred 30 and 60
    // with request 80 give 30, then min(50, 60) = 50.
    if (dRequested <= dRangePreferred)
    {
        std::stable_sort(range.begin(), range.end(), CompareSpanPreferred);
        double dLeft = dRequested;
        for (int k = 0; k < nAuto; k++)
            dLeft -= range[k]->m_nMinSize;
        for (int k = nAuto; k < n; k++)
        {
            const double dValue = std::min(dLeft / (n - k), range[k]->GetPreferredSize());
            if (dValue > range[k]->m_nMinSize)
                range[k]->UpdateMinSize(ToLength(dValue));
            dLeft -= dValue;
        }
    }
    else if (dRequested <= dRangeMax)
    {
        std::stable_sort(range.begin(), range.end(), CompareSpanMax);
        // Above the preferred sum, the excess first goes to non-auto definitions: each gets an
        // even share on top of its preferred size, capped at its max. Whatever the caps leave goes
        // to the autos, shared on top of their current mins.
        double dLeft = dRequested - dRangePreferred;
        for (int k = 0; k < n - nAuto; k++)
        {
            const double dPreferred = range[k]->GetPreferredSize();
            const double dValue = dPreferred + dLeft / (n - nAuto - k);
            range[k]->UpdateMinSize(ToLength(std::min(dValue, range[k]->m_dSizeCache)));
            // dLeft drops by what each definition actually gained, so a capped one passes its
            // unused share to later ones.
            dLeft -= range[k]->m_nMinSize - dPreferred;
        }
        for (int k = n - nAuto; k < n; k++)
        {
            const int nOldMin = range[k]->m_nMinSize;
            const double dValue = nOldMin + dLeft / (n - k);
            range[k]->UpdateMinSize(ToLength(std::min(dValue, range[k]->m_dSizeCache)));
            dLeft -= range[k]->m_nMinSize - nOldMin;
        }
    }
    else
    {
        // Above the max sum, if an even share is below the largest max, definitions grow in
        // proportion to their gap to that largest max, and the sizes add up to the request. For
        // example, maxes 10 and 30 with request 50 give 20 and 30. Otherwise each takes the even
        // share.
        const double dEqual = dRequested / n;
        const double dDivisor = dLargestMax * n - dRangeMax;
        // A zero divisor means all maxes are equal, so the even share is used.
        if (dEqual < dLargestMax && dDivisor > 0.0)
        {
            for (Definition* pDefinition : range)
            {
                pDefinition->UpdateMinSize(ToLength(pDefinition->m_dSizeCache + (dRequested - dRangeMax) *
                                                                                   (dLargestMax - pDefinition->m_dSizeCache) /
                                                                                   dDivisor));
            }
        }
        else
        {
            for (Definition* pDefinition : range)
                pDefinition->UpdateMinSize(ToLength(dEqual));
        }
    }
}

// Pixel measure sizes and auto min sizes count as taken. Each star, in PrepareStars order, then
// gets its share of what is still left of nAvailable, and its measure size becomes that share for
// cells measured afterwards.
void AFXAPI CZMRMarkupGrid::ResolveStarSizes(CZMRMarkupDefinitionCollection* pDefinitions, int nAvailable)
{
    double dTaken = 0.0;
    DefinitionList stars;
    for (int i = 0; i < pDefinitions->GetCount(); i++)
    {
        Definition* pDefinition = pDefinitions->GetDefinition(i);
        switch (pDefinition->m_dwSizeType)
        {
        case Definition::sizePixel:
            dTaken += pDefinition->m_dMeasureSize;
            break;
        case Definition::sizeAuto:
            dTaken += pDefinition->m_nMinSize;
            break;
        case Definition::sizeStar:
            stars.push_back(pDefinition);
            break;
        default:
            break;
        }
    }
    PrepareStars(stars.begin(), stars.end());
    for (Definition* pDefinition : stars)
    {
        const double dResolved = ResolveStar(pDefinition, nAvailable - dTaken);
        pDefinition->m_dMeasureSize = dResolved;
        dTaken += dResolved;
    }
}

CSize CZMRMarkupGrid::MeasureOverride(CZMRMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    // Kept so ArrangeOverride can measure again with the same room when its cache is stale.
    m_szMeasureAvailable = CSize(nAvailableWidth, nAvailableHeight);
    // This path runs only when both collections are empty; a single empty collection still gets a
    // default definition from PrepareDefinitions.
    if (m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0)
    {
        // No cells: every child over the whole grid, and no cache for arrange.
        FreeCellCache();
        CSize szDesired(0, 0);
        for (int i = 0; i < m_pChildren->GetCount(); i++)
        {
            CZMRMarkupUIElement* pChild = m_pChildren->GetElement(i);
            pChild->Measure(pDC, nAvailableWidth, nAvailableHeight);
            szDesired.cx = std::max<int>(szDesired.cx, pChild->GetDesiredSize().cx);
            szDesired.cy = std::max<int>(szDesired.cy, pChild->GetDesiredSize().cy);
        }
        return szDesired;
    }

    PrepareDefinitions();
    // Room above nStarLimit in a direction makes its stars size as auto, to their content.
    ResetDefinitions(m_pColumnsInForce, nAvailableWidth > nStarLimit);
    ResetDefinitions(m_pRowsInForce, nAvailableHeight > nStarLimit);
    BuildCellCache();

    // List 1, the cells without stars, goes first so auto and pixel sizes are in place before any
    // star share is resolved.
    MeasureCellList(pDC, m_nHeads[0], FALSE, FALSE);
    // Without list 3 cells in auto rows, rows resolve first, because list 2 cells (star rows, auto
    // columns) need resolved rows. List 3 cells then sit in rows with no auto or star, so their
    // heights cannot move the star rows resolved before them.
    if (!m_bList3InAutoRows)
    {
        if (m_bStarCellsV)
            ResolveStarSizes(m_pRowsInForce, nAvailableHeight);
        MeasureCellList(pDC, m_nHeads[1], FALSE, FALSE);
        if (m_bStarCellsU)
            ResolveStarSizes(m_pColumnsInForce, nAvailableWidth);
        MeasureCellList(pDC, m_nHeads[2], FALSE, FALSE);
    }
    else if (m_nHeads[1] == listEnd)
    {
        // With no list 2 cells, columns resolve first, so list 3 cells in auto rows report heights
        // for those rows before the star rows are resolved.
        if (m_bStarCellsU)
            ResolveStarSizes(m_pColumnsInForce, nAvailableWidth);
        MeasureCellList(pDC, m_nHeads[2], FALSE, FALSE);
        if (m_bStarCellsV)
            ResolveStarSizes(m_pRowsInForce, nAvailableHeight);
    }
    else
    {
        // With both kinds present, list 2 is measured for widths only at unbounded height, then
        // columns resolve and list 3 sets the auto rows. Rows then resolve, and list 2 is measured
        // again for its heights only.
        MeasureCellList(pDC, m_nHeads[1], FALSE, TRUE);
        if (m_bStarCellsU)
            ResolveStarSizes(m_pColumnsInForce, nAvailableWidth);
        MeasureCellList(pDC, m_nHeads[2], FALSE, FALSE);
        if (m_bStarCellsV)
            ResolveStarSizes(m_pRowsInForce, nAvailableHeight);
        MeasureCellList(pDC, m_nHeads[1], TRUE, FALSE);
    }
    // List 4, the cells in star rows whose columns hold a star or no auto, comes last, after the
    // shares are resolved.
    MeasureCellList(pDC, m_nHeads[3], FALSE, FALSE);

    // The desired size is the sum of the min sizes, not of star shares.
    CSize szDesired(0, 0);
    for (int i = 0; i < m_pColumnsInForce->GetCount(); i++)
        szDesired.cx = AddLengths(szDesired.cx, m_pColumnsInForce->GetDefinition(i)->m_nMinSize);
    for (int i = 0; i < m_pRowsInForce->GetCount(); i++)
        szDesired.cy = AddLengths(szDesired.cy, m_pRowsInForce->GetDefinition(i)->m_nMinSize);
    return szDesired;
}

// Final sizes go into the size cache and offsets into m_nFinalOffset. Kinds come from the user
// unit, so stars measured as auto are stars again here.
void AFXAPI CZMRMarkupGrid::DistributeFinalSizes(CZMRMarkupDefinitionCollection* pDefinitions, int nFinal)
{
    const int n = pDefinitions->GetCount();
    if (n == 0)
        return;
    // Stars at the front in order, the others at the back in reverse order.
    DefinitionList work(n, nullptr);
    int nStars = 0;
    int nBack = n;
    double dTaken = 0.0;
    for (int i = 0; i < n; i++)
    {
        Definition* pDefinition = pDefinitions->GetDefinition(i);
        CZMRMarkupGridLength* pSize = pDefinition->GetUserSize();
        const int nUnit = pSize ? pSize->GetUnit() : CZMRMarkupGridLength::unitStar;
        if (nUnit == CZMRMarkupGridLength::unitStar)
        {
            work[nStars++] = pDefinition;
            continue;
        }
        work[--nBack] = pDefinition;
        // Pixel definitions use their value and autos their measured min, each capped at the max
        // and then raised to the min.
        const double dUser = nUnit == CZMRMarkupGridLength::unitPixel ? pSize->GetValue() : pDefinition->m_nMinSize;
        pDefinition->m_dSizeCache =
            std::max<double>(pDefinition->m_nMinSize, std::min<double>(dUser, pDefinition->GetUserMaxSize()));
        dTaken += pDefinition->m_dSizeCache;
    }

    // Stars share what the others left of nFinal, the same way ResolveStarSizes shares at measure.
    if (nStars > 0)
    {
        PrepareStars(work.begin(), work.begin() + nStars);
        for (int i = 0; i < nStars; i++)
        {
            const double dResolved = ResolveStar(work[i], nFinal - dTaken);
            work[i]->m_dSizeCache = dResolved;
            dTaken += dResolved;
        }
    }

    // If the sizes exceed the final size, each definition in work order takes an even share of the
    // excess off its size, never going below its min, and passes what its min blocks on to later
    // ones. For example, excess 30 over sizes 50, 40, 30 with mins 40, 0, 0 gives 40, 30, 20.
    if (nFinal < dTaken)
    {
        // Only the star part is sorted, by room above the min; the others stay in reverse
        // collection order.
        std::stable_sort(work.begin(), work.begin() + nStars, CompareFinalShrink);
        double dLeft = nFinal - dTaken;
        for (int j = 0; j < n; j++)
        {
            Definition* pDefinition = work[j];
            const double dWanted = dLeft / (n - j) + pDefinition->m_dSizeCache;
            const double dNew =
                std::min<double>(std::max<double>(dWanted, pDefinition->m_nMinSize), pDefinition->m_dSizeCache);
            dLeft -= dNew - pDefinition->m_dSizeCache;
            pDefinition->m_dSizeCache = dNew;
        }
    }

    // Offsets follow collection order, each being the sum of the truncated sizes before it.
    int nOffset = 0;
    for (int i = 0; i < n; i++)
    {
        Definition* pDefinition = pDefinitions->GetDefinition(i);
        pDefinition->m_nFinalOffset = nOffset;
        nOffset = AddLengths(nOffset, ToLength(pDefinition->m_dSizeCache));
    }
}

int AFXAPI CZMRMarkupGrid::GetFinalSizeForRange(CZMRMarkupDefinitionCollection* pDefinitions, int nStart, int nCount)
{
    int nSize = 0;
    for (int i = nStart; i < nStart + nCount; i++)
        nSize = AddLengths(nSize, ToLength(pDefinitions->GetDefinition(i)->m_dSizeCache));
    return nSize;
}

CSize CZMRMarkupGrid::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    const BOOL bNoDefinitions = m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0;
    // The re-measure uses a new drawing context and the room of the last measure.
    if (!bNoDefinitions && !IsCellCacheCurrent())
    {
        // Children or definitions changed since the last measure: the cells
        // are measured again before they are placed.
        CZMRMarkupDrawingContext dc;
        MeasureOverride(&dc, m_szMeasureAvailable.cx, m_szMeasureAvailable.cy);
    }
    // Without definitions, every child fills the whole final size.
    if (bNoDefinitions || !m_pCellCache)
    {
        for (int i = 0; i < m_pChildren->GetCount(); i++)
            m_pChildren->GetElement(i)->Arrange(CRect(0, 0, nFinalWidth, nFinalHeight));
        return CSize(nFinalWidth, nFinalHeight);
    }

    DistributeFinalSizes(m_pColumnsInForce, nFinalWidth);
    DistributeFinalSizes(m_pRowsInForce, nFinalHeight);
    // Each child starts at its first column and row offset and covers the truncated sizes of its
    // span.
    for (int i = 0; i < m_nCellCount; i++)
    {
        const CELLCACHE& cell = m_pCellCache[i];
        const int x = m_pColumnsInForce->GetDefinition(cell.nColumn)->m_nFinalOffset;
        const int y = m_pRowsInForce->GetDefinition(cell.nRow)->m_nFinalOffset;
        const int cx = GetFinalSizeForRange(m_pColumnsInForce, cell.nColumn, cell.nColumnSpan);
        const int cy = GetFinalSizeForRange(m_pRowsInForce, cell.nRow, cell.nRowSpan);
        m_pChildren->GetElement(i)->Arrange(CRect(x, y, AddLengths(x, cx), AddLengths(y, cy)));
    }
    // The grid reports the final size it was given on both of its return paths.
    return CSize(nFinalWidth, nFinalHeight);
}
