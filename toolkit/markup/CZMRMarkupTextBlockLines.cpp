// The text block's line building: the inlines' positions are cut into parts
// at break positions, the parts placed on lines for the width, lines wrapped
// or trimmed with "...", and parts of one inline side by side merged back.
#include "CZMRMarkupTextBlock.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupInlineCollection.h"
#include "CZMRMarkupRun.h"

#include <algorithm>

// Rebuilds the line list for the given width unless the lines already measured can be reused, then
// records the content size as the widest line and the summed line heights.
void CZMRMarkupTextBlock::BuildLines(CZMRMarkupDrawingContext* pDC, int nWidth)
{
    // Zeroed so the pen (x, y) and widest line start at 0, and every owned pointer is null;
    // ReleaseBuildState can then delete whatever the build had made when it stopped.
    CBuildState state = {};
    state.pDC = pDC;
    state.nWidth = nWidth;
    state.bWrapping = GetEnumValue(m_pTextWrappingProperty) != wrapNone;
    // Trimming applies only to a block that does not wrap.
    state.nTrimming = state.bWrapping ? trimNone : GetEnumValue(m_pTextTrimmingProperty);
    // Justification needs parts kept separate, so FlushPendingParts skips merging when it is set.
    state.bJustify = state.bWrapping && GetEnumValue(m_pTextAlignmentProperty) == textJustify;

    // Lines that neither wrap nor trim do not depend on the width.
    if (!pDC->IsScaledOutput() &&
        (nWidth == m_nLastMeasuredWidth ||
         (!state.bWrapping && state.nTrimming == trimNone && m_nLastMeasuredWidth != -1)))
    {
        // Scaled output always rebuilds; -1 means no width has been measured yet.
        return;
    }
    // Recorded before building; a failed build resets it to -1 so the next call rebuilds.
    m_nLastMeasuredWidth = nWidth;
    FreeLines();
    try
    {
        BuildLinesOf(state);
    }
    catch (...)
    {
        // A failed build leaves no lines, a zero content size and a forced rebuild, then passes
        // the exception on.
        ReleaseBuildState(state);
        FreeLines();
        m_nLastMeasuredWidth = -1;
        m_nContentWidth = m_nContentHeight = 0;
        throw;
    }

    // Lines measured for scaled output are not kept as a cache for the next call.
    if (pDC->IsScaledOutput())
        m_nLastMeasuredWidth = -1;
    m_nContentWidth = state.nWidest;
    m_nContentHeight = state.y;
}

// Walks every leaf inline position by position, growing the current part in state.pPart. A break
// (when wrapping) or a line feed closes the part and flushes the pending parts onto lines.
void CZMRMarkupTextBlock::BuildLinesOf(CBuildState& state)
{
    CZMRMarkupDrawingContext* pDC = state.pDC;
    // Owned by the state until FinishLine hands it to the block.
    state.pLine = new CLine();

    CZMRMarkupInline* pLeaf = m_pInlines->GetCount() > 0 ? m_pInlines->GetInline(0)->GetFirstLeaf() : nullptr;
    // With no leaf, one empty helper part still gives the block one line with a height.
    if (!pLeaf)
        AddEmptyPart(state);
    for (; pLeaf; pLeaf = pLeaf->GetNextLeaf())
    {
        // The font is made before any measuring; FlushPendingParts relies on it when it measures
        // this leaf's parts again.
        pLeaf->PrepareFont(pDC);
        int nPosition = pLeaf->GetFirstPosition();
        state.pPart = new CLinePart(pLeaf, nPosition, nPosition);
        while (nPosition != -1)
        {
            state.pPart->nEnd = nPosition;
            // The part is closed at the break position, so the break character starts the next
            // part. Measured first because the flush compares widths.
            if (state.bWrapping && pLeaf->IsBreakPosition(nPosition))
            {
                state.pPart->Measure(pDC);
                FlushPendingParts(state);
            }
            if (pLeaf->IsLineFeedPosition(nPosition))
            {
                state.pPart->Measure(pDC);
                FlushPendingParts(state);
                // A line feed on an empty line still yields a line with the helper part's height.
                if (!state.pLine->pFirst)
                {
                    AddEmptyPart(state);
                    FlushPendingParts(state);
                }
                FinishLine(state);
                // The line feed itself belongs to no part.
                pLeaf->NextPosition(nPosition);
                // The part after a line feed is kept even when empty, and is never merged into the
                // part before it. So a trailing line feed ends with an empty last line.
                state.pPart->nFirst = state.pPart->nEnd = nPosition;
                state.pPart->bLineFeed = TRUE;
            }
            else
            {
                pLeaf->NextPosition(nPosition);
            }
        }
        // A part that reached no position and follows no line feed adds nothing and is dropped.
        if (!state.pPart->IsEmpty() || state.pPart->bLineFeed)
        {
            state.pPart->Measure(pDC);
            AppendPending(state, state.pPart);
        }
        else
        {
            delete state.pPart;
        }
        // Cleared so ReleaseBuildState cannot delete it a second time.
        state.pPart = nullptr;
    }
    FlushPendingParts(state);
    FinishLine(state);
    // The fresh line left by FinishLine, or the first line if nothing was placed, is never handed
    // over.
    delete state.pLine;
    state.pLine = nullptr;
}

// Frees every object the build state still owns: the current part, the pending list, an ellipsis
// not yet placed and a line not yet handed to the block.
void CZMRMarkupTextBlock::ReleaseBuildState(CBuildState& state)
{
    delete state.pPart;
    state.pPart = nullptr;
    while (state.pPendingFirst)
    {
        CLinePart* pNextPart = state.pPendingFirst->pNext;
        delete state.pPendingFirst;
        state.pPendingFirst = pNextPart;
    }
    state.pPendingLast = nullptr;
    delete state.pEllipsis;
    state.pEllipsis = nullptr;
    delete state.pLine;
    state.pLine = nullptr;
}

void CZMRMarkupTextBlock::AppendPending(CBuildState& state, CLinePart* pPart)
{
    // Cleared so a part that came from another list ends this one.
    pPart->pNext = nullptr;
    if (state.pPendingLast)
        state.pPendingLast->pNext = pPart;
    else
        state.pPendingFirst = pPart;
    state.pPendingLast = pPart;
}

// Wraps helper text in a part measured with the run's font: the whole text, or for bEmpty a
// zero-length part at the run's first position. The run's reference from CreateHelperRun is
// released on both paths.
CZMRMarkupTextBlock::CLinePart* CZMRMarkupTextBlock::CreateHelperPart(CBuildState& state, LPCWSTR lpszText,
                                                                       BOOL bEmpty)
{
    CZMRMarkupRun* pRun = CreateHelperRun(lpszText);
    CLinePart* pPart = nullptr;
    try
    {
        pRun->PrepareFont(state.pDC);
        const int nFirst = bEmpty ? pRun->GetFirstPosition() : 0;
        pPart = new CLinePart(pRun, nFirst, bEmpty ? nFirst : pRun->GetTextLength());
    }
    catch (...)
    {
        pRun->Release();
        throw;
    }
    pRun->Release();
    return pPart;
}

void CZMRMarkupTextBlock::AddEmptyPart(CBuildState& state)
{
    CLinePart* pPart = CreateHelperPart(state, L" ", TRUE);
    // Appended before measuring, so if Measure throws the pending list still holds it for
    // ReleaseBuildState.
    AppendPending(state, pPart);
    pPart->Measure(state.pDC);
}

// Moves the current part to the pending list and starts a new part at its end in the same inline,
// then places every pending part on the current line, wrapping as needed.
void CZMRMarkupTextBlock::FlushPendingParts(CBuildState& state)
{
    CLinePart* pCurrent = state.pPart;
    if (pCurrent && (!pCurrent->IsEmpty() || pCurrent->bLineFeed))
    {
        AppendPending(state, pCurrent);
        // Cleared before the allocation so a failing new does not leave state.pPart pointing at a
        // part the pending list owns.
        state.pPart = nullptr;   // the pending list holds it now
        state.pPart = new CLinePart(pCurrent->pInline, pCurrent->nEnd, pCurrent->nEnd);
    }

    while (state.pPendingFirst)
    {
        // The pending group is tested as a whole, so it is never split across lines. Example:
        // width 100, x 80, pending 15 and 10 give 105 > 100, so the line ends first. A group too
        // wide for an empty line stays on it.
        if (state.bWrapping && state.x > 0)
        {
            int nPending = 0;
            for (CLinePart* pPart = state.pPendingFirst; pPart; pPart = pPart->pNext)
                nPending = AddLengths(nPending, pPart->cx);
            if (state.nWidth < AddLengths(state.x, nPending))
            {
                state.pLine->bWrapped = TRUE;
                FinishLine(state);
            }
        }

        CLinePart* pPart = state.pPendingFirst;
        state.pPendingFirst = pPart->pNext;
        if (!state.pPendingFirst)
            state.pPendingLast = nullptr;
        pPart->pNext = nullptr;

        // Every line but the first starts without its leading spaces. Parts
        // measured again below are parts of runs, whose fonts are made by
        // now: nothing asks for memory while the part is out of every list.
        if (state.x == 0 && state.y > 0)
        {
            BOOL bShrank = FALSE;
            // If NextPosition runs off the inline (-1), the part is made empty at nEnd.
            while (!pPart->IsEmpty() && pPart->pInline->IsSpacePosition(pPart->nFirst))
            {
                pPart->pInline->NextPosition(pPart->nFirst);
                bShrank = TRUE;
                if (pPart->nFirst == -1)
                    pPart->nFirst = pPart->nEnd;
            }
            // A part of nothing but spaces disappears.
            if (bShrank && pPart->IsEmpty())
            {
                delete pPart;
                continue;
            }
            if (bShrank)
                pPart->Measure(state.pDC);
        }

        CLinePart* pLast = state.pLine->pLast;
        // A part that continues the last part of the same inline is merged into it. The merged
        // range is measured as one, and x moves by the width it gained.
        if (!state.bJustify && pLast && pLast->pInline == pPart->pInline && pLast->nEnd == pPart->nFirst &&
            !pPart->bLineFeed)
        {
            const int nOldWidth = pLast->cx;
            pLast->nEnd = pPart->nEnd;
            pLast->Measure(state.pDC);
            state.x = AddLengths(state.x, pLast->cx - nOldWidth);
            delete pPart;
            continue;
        }

        pPart->x = state.x;
        pPart->y = state.y;
        state.pLine->Append(pPart);
        state.x = AddLengths(state.x, pPart->cx);
    }
}

// Lays out a finished line: trims it if it overflows, sums its width and aligns the parts on a
// common baseline. It then adds the line to the block and starts a new one; an empty line is left
// in place.
void CZMRMarkupTextBlock::FinishLine(CBuildState& state)
{
    CLine* pLine = state.pLine;
    if (!pLine->pFirst)
        return;
    if (state.nTrimming != trimNone && state.x > state.nWidth)
        TrimLine(state);

    pLine->cx = 0;
    pLine->nDescent = 0;
    pLine->cy = 0;
    for (CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
    {
        pLine->cx = AddLengths(pLine->cx, pPart->cx);
        pLine->nDescent = std::max(pLine->nDescent, pPart->nDescent);
    }
    // Height is the deepest descent plus the tallest ascent. Example: parts (cy 16, descent 4) and
    // (cy 20, descent 6) give descent 6 and cy = max(6+12, 6+14) = 20.
    for (CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
        pLine->cy = std::max(pLine->cy, pLine->nDescent + pPart->cy - pPart->nDescent);

    state.nWidest = std::max(state.nWidest, pLine->cx);
    state.x = 0;
    state.y = AddLengths(state.y, pLine->cy);
    if (m_pLastLine)
        m_pLastLine->pNext = pLine;
    else
        m_pFirstLine = pLine;
    m_pLastLine = pLine;
    // Cleared before the allocation so a failing new does not leave the state owning a line the
    // block holds.
    state.pLine = nullptr;   // the block holds it now
    state.pLine = new CLine();
}

// Keeps whole parts while they and the ellipsis fit, cuts the first one that does not, drops the
// rest, and appends "..." right after what was kept.
void CZMRMarkupTextBlock::TrimLine(CBuildState& state)
{
    CLine* pLine = state.pLine;
    const int nWidth = state.nWidth;
    // Held by the state until it is appended, so a throw while measuring leaves it to
    // ReleaseBuildState.
    state.pEllipsis = CreateHelperPart(state, L"...", FALSE);
    CLinePart* pEllipsis = state.pEllipsis;
    pEllipsis->Measure(state.pDC);
    const int nRoom = nWidth - pEllipsis->cx;

    int c = 0;
    for (CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
    {
        if (nRoom >= AddLengths(c, pPart->cx))
        {
            c = AddLengths(c, pPart->cx);
            continue;
        }
        // A word cut falls back to dropping the whole part, except for the
        // line's first part, which is cut by characters.
        const int nNoCut = -2;
        // A later part with no break that fits is cut to nothing, which drops it.
        int nWordCut = c > 0 ? pPart->nFirst : nNoCut;
        int nCharacterCut = pPart->nFirst;
        CZMRMarkupInline* pInline = pPart->pInline;
        // The cut grows one position at a time from nFirst, measuring the range each time, and
        // stops at the first end that overflows or at the part's own end.
        for (int nEnd = pPart->nFirst; nEnd != -1; pInline->NextPosition(nEnd))
        {
            if (nRoom < AddLengths(c, pInline->MeasurePart(state.pDC, pPart->nFirst, nEnd).cx))
                break;
            nCharacterCut = nEnd;
            if (state.nTrimming == trimWordEllipsis && pInline->IsBreakPosition(nEnd))
                nWordCut = nEnd;
            if (nEnd == pPart->nEnd)
                break;
        }
        // Word trimming uses the last fitting break when there is one; otherwise the last fitting
        // position is used.
        pPart->nEnd = state.nTrimming == trimWordEllipsis && nWordCut != nNoCut ? nWordCut : nCharacterCut;
        pPart->Measure(state.pDC);
        pLine->TruncateAfter(pPart);
        c = AddLengths(c, pPart->cx);
        break;
    }
    pEllipsis->x = c;
    pEllipsis->y = state.y;
    state.pEllipsis = nullptr;
    pLine->Append(pEllipsis);
}
