/*
 * Implements the text block's line structures and its measure, arrange, render and hit-test
 * passes. MeasureOverride takes the padding off the available width and calls BuildLines, which
 * leaves a list of CLine objects (each owning a chain of CLinePart pieces of inlines) and the
 * content size. ArrangeLines then sets each part's offsets for alignment, justification and
 * baseline, and hands the resulting rectangle to the part's inline. OnRender and HitTestCore walk
 * the same lists, so they depend on the last measure and arrange. Setting Text swaps every inline
 * for a single helper run holding a copy of the text.
 */
#include "CZMRMarkupTextBlock.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupEnum.h"
#include "CZMRMarkupInlineCollection.h"
#include "CZMRMarkupRun.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupTextElement.h"
#include "CZMRMarkupThickness.h"
#include "CZMRMarkupType.h"
#include "ZMRMarkupConverters.h"

#include <algorithm>
#include <climits>

IMPLEMENT_MARKUPCLASS(CZMRMarkupTextBlock)

CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pBackgroundProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pForegroundProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pFontSizeProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pFontWeightProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pFontQualityProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pFontFamilyProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pFontStyleProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pTextDecorationsProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pTextWrappingProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pTextTrimmingProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pTextAlignmentProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pPaddingProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupTextBlock::m_pTextProperty = nullptr;

void AFXAPI CZMRMarkupTextBlock::RegisterMarkupProperties()
{
    // The text element's properties must exist before AddOwner can be called on them.
    CZMRMarkupType::EnsureRegistered(CZMRMarkupTextElement::GetMarkupType());
    CZMRMarkupType* pOwner = CZMRMarkupTextBlock::GetMarkupType();
    // AddOwner lets each of these text element properties also be set on the text block.
    m_pBackgroundProperty = CZMRMarkupTextElement::m_pBackgroundProperty->AddOwner(pOwner);
    m_pForegroundProperty = CZMRMarkupTextElement::m_pForegroundProperty->AddOwner(pOwner);
    m_pFontSizeProperty = CZMRMarkupTextElement::m_pFontSizeProperty->AddOwner(pOwner);
    m_pFontWeightProperty = CZMRMarkupTextElement::m_pFontWeightProperty->AddOwner(pOwner);
    m_pFontQualityProperty = CZMRMarkupTextElement::m_pFontQualityProperty->AddOwner(pOwner);
    m_pFontFamilyProperty = CZMRMarkupTextElement::m_pFontFamilyProperty->AddOwner(pOwner);
    m_pFontStyleProperty = CZMRMarkupTextElement::m_pFontStyleProperty->AddOwner(pOwner);
    m_pTextDecorationsProperty = CZMRMarkupTextElement::m_pTextDecorationsProperty->AddOwner(pOwner);

    CZMRMarkupType* pEnum = CZMRMarkupEnum::GetMarkupType();
    // Wrapping, trimming, padding and text change where lines break, so they are flagged to affect
    // measure. Alignment only moves parts within lines already built, so it affects arrange.
    const DWORD dwMeasure = CZMRMarkupPropertyMetadata::flagAffectsMeasure;
    m_pTextWrappingProperty = CZMRMarkupDependencyProperty::Register(
        L"TextWrapping", pEnum, pOwner, new CZMRMarkupPropertyMetadata(nullptr, &ConvertTextWrapping, dwMeasure));
    m_pTextTrimmingProperty = CZMRMarkupDependencyProperty::Register(
        L"TextTrimming", pEnum, pOwner, new CZMRMarkupPropertyMetadata(nullptr, &ConvertTextTrimming, dwMeasure));
    m_pTextAlignmentProperty = CZMRMarkupDependencyProperty::Register(
        L"TextAlignment", pEnum, pOwner,
        new CZMRMarkupPropertyMetadata(nullptr, &ConvertTextAlignment,
                                       CZMRMarkupPropertyMetadata::flagAffectsArrange));
    m_pPaddingProperty = CZMRMarkupDependencyProperty::Register(
        L"Padding", CZMRMarkupThickness::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupThickness::CreateDefaultValue(), dwMeasure));
    m_pTextProperty = CZMRMarkupDependencyProperty::Register(L"Text", CZMRMarkupString::GetMarkupType(), pOwner,
                                                             new CZMRMarkupPropertyMetadata(nullptr, dwMeasure));
}

CZMRMarkupTextBlock::CLinePart::CLinePart(CZMRMarkupInline* pPartInline, int nPartFirst, int nPartEnd,
                                          BOOL bPartLineFeed)
    : pInline(pPartInline), nFirst(nPartFirst), nEnd(nPartEnd), x(0), y(0), nOffsetX(0), nOffsetY(0),
      pLine(nullptr), cx(0), cy(0), nDescent(0), pNext(nullptr), bLineFeed(bPartLineFeed)
{
    // The reference taken here lasts as long as the part and is released in the destructor.
    pInline->AddRef();
}

CZMRMarkupTextBlock::CLinePart::~CLinePart()
{
    pInline->Release();
}

CRect CZMRMarkupTextBlock::CLinePart::GetRect() const
{
    // Left and top add arrange's offsets to the build's position; right and bottom add the
    // measured size.
    const int nLeft = AddLengths(x, nOffsetX);
    const int nTop = AddLengths(y, nOffsetY);
    return CRect(nLeft, nTop, AddLengths(nLeft, cx), AddLengths(nTop, cy));
}

void CZMRMarkupTextBlock::CLinePart::Measure(CZMRMarkupDrawingContext* pDC)
{
    // Measures the inline's positions from nFirst up to, but not including, nEnd.
    const CSize sz = pInline->MeasurePart(pDC, nFirst, nEnd);
    cx = sz.cx;
    cy = sz.cy;
    nDescent = pInline->GetDescent();
}

CZMRMarkupTextBlock::CLine::CLine()
    : pFirst(nullptr), pLast(nullptr), cx(0), cy(0), nDescent(0), pNext(nullptr), bWrapped(FALSE)
{
}

CZMRMarkupTextBlock::CLine::~CLine()
{
    // Deleting a line deletes every part in its chain, which releases each part's inline.
    CLinePart* pPart = pFirst;
    while (pPart)
    {
        CLinePart* pNextPart = pPart->pNext;
        delete pPart;
        pPart = pNextPart;
    }
}

void CZMRMarkupTextBlock::CLine::Append(CLinePart* pPart)
{
    pPart->pLine = this;
    // pNext is reset so that a part taken from a pending chain does not bring its followers along.
    pPart->pNext = nullptr;
    if (pLast)
        pLast->pNext = pPart;
    else
        pFirst = pPart;
    pLast = pPart;
}

void CZMRMarkupTextBlock::CLine::TruncateAfter(CLinePart* pPart)
{
    // Only the parts are freed; the line's cx, cy and nDescent are left unchanged.
    CLinePart* pRest = pPart->pNext;
    pPart->pNext = nullptr;
    pLast = pPart;
    while (pRest)
    {
        CLinePart* pNextPart = pRest->pNext;
        delete pRest;
        pRest = pNextPart;
    }
}

CZMRMarkupTextBlock::CZMRMarkupTextBlock()
    : m_pInlines(new CZMRMarkupInlineCollection()), m_pFirstLine(nullptr), m_pLastLine(nullptr),
      m_nLastMeasuredWidth(-1), m_nContentWidth(0), m_nContentHeight(0)
{
    m_pInlines->SetLogicalParent(this);
}

CZMRMarkupTextBlock::~CZMRMarkupTextBlock()
{
    // Lines go first, because their parts hold references to the inlines.
    FreeLines();
    m_pInlines->RemoveAll();
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

void CZMRMarkupTextBlock::FreeLines()
{
    CLine* pLine = m_pFirstLine;
    // The heads are cleared before deletion, so the block never points at freed lines.
    m_pFirstLine = m_pLastLine = nullptr;
    while (pLine)
    {
        CLine* pNextLine = pLine->pNext;
        delete pLine;
        pLine = pNextLine;
    }
}

int CZMRMarkupTextBlock::GetLineCount() const
{
    int nCount = 0;
    for (const CLine* pLine = m_pFirstLine; pLine; pLine = pLine->pNext)
        nCount++;
    return nCount;
}

CZMRMarkupObject* CZMRMarkupTextBlock::GetLogicalChild(int nIndex) const
{
    // Only index 0, the inline collection, exists; any other index gives null.
    return nIndex == 0 ? m_pInlines : nullptr;
}

void CZMRMarkupTextBlock::AddContent(CZMRMarkupBuilder* pBuilder, CZMRMarkupObject* pContent)
{
    m_pInlines->AddContent(pBuilder, pContent);
}

BOOL CZMRMarkupTextBlock::HoldsContent() const
{
    return m_pInlines->GetCount() > 0;
}

int CZMRMarkupTextBlock::GetEnumValue(CZMRMarkupDependencyProperty* pProperty) const
{
    CZMRMarkupEnum* pValue = MarkupCast<CZMRMarkupEnum>(GetValue(pProperty));
    // A missing or non-enum value reads 0, which is wrapNone, trimNone or textLeft.
    return pValue ? pValue->GetValue() : 0;
}

void CZMRMarkupTextBlock::OnPropertyChanged(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pOldValue,
                                            CZMRMarkupObject* pNewValue)
{
    if (pProperty == m_pTextProperty)
    {
        // Every inline is removed, including those added from markup content.
        m_pInlines->RemoveAll();
        // No text is passed here; the copy is set below so that the run's text is owned by this
        // run.
        CZMRMarkupRun* pRun = CreateHelperRun(nullptr);
        CZMRMarkupString* pText = MarkupCast<CZMRMarkupString>(pNewValue);
        // Held here until the inlines hold it, so that running out of memory loses nothing.
        try
        {
            // A copy of its own, so the text's holder stays the text block.
            if (pText)
                pRun->SetNewValue(CZMRMarkupRun::m_pTextProperty,
                                  CZMRMarkupString::CreateValue(pText->GetText(), pText->GetLength()));
            // A false result from Add is taken to mean the collection did not keep the run, so the
            // one reference is dropped.
            if (!m_pInlines->Add(pRun))
                pRun->Release();
        }
        catch (...)
        {
            // If Add already took the run, the collection owns it. Otherwise this reference is the
            // last one and is released. The search stops at the first match.
            BOOL bHeld = FALSE;
            for (int i = 0; i < m_pInlines->GetCount() && !bHeld; i++)
                bHeld = m_pInlines->GetItem(i) == pRun;
            if (!bHeld)
                pRun->Release();
            throw;
        }
    }
    // The base class is called for every property, including Text.
    CZMRMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

CZMRMarkupRun* CZMRMarkupTextBlock::CreateHelperRun(LPCWSTR lpszText)
{
    CZMRMarkupType* pType = CZMRMarkupRun::GetMarkupType();
    // When there is a markup context, the run is created through it like the context's other
    // objects; otherwise the type creates it.
    CZMRMarkupRun* pRun = static_cast<CZMRMarkupRun*>(m_pMarkupContext ? m_pMarkupContext->CreateMarkupObject(pType)
                                                                       : pType->CreateObject());
    if (lpszText)
    {
        try
        {
            pRun->SetNewValue(CZMRMarkupRun::m_pTextProperty, CZMRMarkupString::CreateValue(lpszText));
        }
        catch (...)
        {
            pRun->Release();
            throw;
        }
    }
    // Parented to the block, so the run takes the block's text properties.
    pRun->SetLogicalParent(this);
    return pRun;
}

void CZMRMarkupTextBlock::InvalidateMeasureCore(CZMRMarkupDrawingContext* pDC)
{
    // -1 marks the lines as stale for the next measure.
    m_nLastMeasuredWidth = -1;
    CZMRMarkupFrameworkElement::InvalidateMeasureCore(pDC);
}

CSize CZMRMarkupTextBlock::MeasureOverride(CZMRMarkupDrawingContext* pDC, int nAvailableWidth,
                                           int /*nAvailableHeight*/)
{
    // Padding is taken off the width given to the lines and added back to the content size. With
    // 200 available and szPadding.cx of 10, lines are built for 190, and content 150 wide reports
    // 160.
    const CSize szPadding = GetThicknessSize(GetPadding());
    BuildLines(pDC, SubtractLength(nAvailableWidth, szPadding.cx));
    return CSize(AddLengths(szPadding.cx, m_nContentWidth), AddLengths(szPadding.cy, m_nContentHeight));
}

CSize CZMRMarkupTextBlock::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    // Height plays no part in placing the lines; the whole final size is returned.
    ArrangeLines(nFinalWidth);
    return CSize(nFinalWidth, nFinalHeight);
}

void CZMRMarkupTextBlock::ArrangeLines(int nFinalWidth)
{
    const int nAlignment = GetEnumValue(m_pTextAlignmentProperty);
    const CRect rcPadding = GetPadding();
    const CSize szPadding = GetThicknessSize(rcPadding);
    for (CLine* pLine = m_pFirstLine; pLine; pLine = pLine->pNext)
    {
        // Computed in long long and then saturated, so that extreme widths cannot overflow. With a
        // final width of 200, a line of 150 and szPadding.cx of 10, nFree is 40: a right-aligned
        // line shifts by 40 and a centred one by 20.
        int nFree = SaturateLength(static_cast<long long>(nFinalWidth) - pLine->cx - szPadding.cx);
        int nOffset = 0;
        if (nAlignment == textRight)
            nOffset = nFree;
        else if (nAlignment == textCenter)
            nOffset = nFree / 2;

        // Justified lines spread their free space over the gaps between the
        // parts; a line ended by a line feed or the paragraph stays as it is.
        int nGaps = -1;
        // nGaps starts at -1 and counts each part not starting after a line feed, so four such
        // parts give three gaps. Unwrapped lines and empty lines keep nGaps at -1 and get no
        // spreading.
        if (nAlignment == textJustify && pLine->bWrapped && nFinalWidth - pLine->cx > 0 && pLine->pFirst)
        {
            nGaps = -1;
            for (CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
                nGaps += pPart->bLineFeed ? 0 : 1;
        }

        // No extra space goes before the first part that does not start after a line feed.
        BOOL bFirst = TRUE;
        for (CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
        {
            pPart->nOffsetX = AddLengths(rcPadding.left, nOffset);
            // By default the part's bottom sits on the line's bottom, below the top padding.
            pPart->nOffsetY = pLine->cy - pPart->cy + rcPadding.top;
            if (nGaps > 0 && nFree > 0 && !bFirst && !pPart->bLineFeed)
            {
                // Each shift adds to nOffset, so later parts carry every earlier gap. With 30 free
                // over 3 gaps, the second, third and fourth parts move by 10, 20 and 30. With 2
                // free over 3 gaps, the minimum of 1 moves the second and third parts, and the
                // fourth gets nothing once nFree reaches 0.
                const int nExtra = std::max(nFree / nGaps, 1);
                pPart->nOffsetX = AddLengths(pPart->nOffsetX, nExtra);
                nGaps--;
                nFree -= nExtra;
                nOffset = AddLengths(nOffset, nExtra);
            }
            if (!pPart->bLineFeed)
                bFirst = FALSE;

            const int nLineDescent = pLine->nDescent;
            switch (pPart->pInline->GetBaselineAlignment())
            {
            case CZMRMarkupInline::baselineTop:
            case CZMRMarkupInline::baselineTextTop:
                // This cancels the bottom offset, so the part's top meets the line's top.
                pPart->nOffsetY += pPart->cy - pLine->cy;
                break;
            case CZMRMarkupInline::baselineCenter:
                // Half the bottom offset is removed, centring the part in the line's height.
                pPart->nOffsetY += (pPart->cy - pLine->cy) / 2;
                break;
            case CZMRMarkupInline::baselineBaseline:
                pPart->nOffsetY += pPart->nDescent - nLineDescent;
                break;
            case CZMRMarkupInline::baselineSubscript:
                // Only half the line's descent is subtracted, so the part sits lower than on the
                // baseline.
                pPart->nOffsetY += pPart->nDescent - nLineDescent / 2;
                break;
            case CZMRMarkupInline::baselineSuperscript:
                // The height terms cancel, leaving the top at half the line's descent minus the
                // part's descent, below the top padding.
                pPart->nOffsetY += nLineDescent / 2 - pPart->nDescent - pLine->cy + pPart->cy;
                break;
            default:   // bottom and text bottom
                break;
            }
            // The inline receives its final rectangle along with the range of positions it draws.
            pPart->pInline->ArrangePart(pPart->GetRect(), pPart->nFirst, pPart->nEnd);
        }
    }
}

void CZMRMarkupTextBlock::OnRender(CZMRMarkupDrawingContext* pDC)
{
    CZMRMarkupBrush* pBackground = MarkupCast<CZMRMarkupBrush>(GetValue(m_pBackgroundProperty));
    if (pBackground)
        pDC->FillRect(pBackground, 0, 0, m_szRender.cx, m_szRender.cy);

    // Every device pixel of the clip region, a mirrored or scaled DC's too.
    const CRect rcClip = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    const COLORREF clrDefault = m_pMarkupContext ? m_pMarkupContext->GetDefaultForeground() : RGB(0, 0, 0);
    for (const CLine* pLine = m_pFirstLine; pLine; pLine = pLine->pNext)
    {
        for (const CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
        {
            const CRect rcPart = pPart->GetRect();
            CRect rcTest;
            // Parts that fall wholly outside the clip are neither drawn nor decorated.
            if (!rcTest.IntersectRect(rcPart, rcClip))
                continue;
            CZMRMarkupInline* pInline = pPart->pInline;
            // The block's own background is already there.
            CZMRMarkupBrush* pPartBackground =
                MarkupCast<CZMRMarkupBrush>(pInline->GetValue(CZMRMarkupTextElement::m_pBackgroundProperty));
            if (pPartBackground && pPartBackground != pBackground)
                pDC->FillRect(pPartBackground, rcPart.left, rcPart.top, rcPart.right, rcPart.bottom);
            CZMRMarkupBrush* pForeground =
                MarkupCast<CZMRMarkupBrush>(pInline->GetValue(CZMRMarkupTextElement::m_pForegroundProperty));
            ::SetTextColor(pDC->GetOutputDC(), pForeground ? pForeground->GetColor() : clrDefault);
            pInline->RenderPart(pDC, rcPart, pPart->nFirst, pPart->nEnd);
            // Decorations are drawn after the text, so they lie over it.
            RenderDecorations(pDC, pPart);
        }
    }
}

void CZMRMarkupTextBlock::RenderDecorations(CZMRMarkupDrawingContext* pDC, const CLinePart* pPart)
{
    CZMRMarkupInline* pInline = pPart->pInline;
    CZMRMarkupDependencyProperty* pDecorations = CZMRMarkupTextElement::m_pTextDecorationsProperty;
    CZMRMarkupEnum* pValue = MarkupCast<CZMRMarkupEnum>(pInline->GetValue(pDecorations));
    // A part whose inline has no decorations value, or decorationNone, draws nothing.
    if (!pValue || pValue->GetValue() == CZMRMarkupTextElement::decorationNone)
        return;

    const CRect rc = pPart->GetRect();
    const int nLineDescent = pPart->pLine->nDescent;
    // The thickness is a third of the line's descent, at least 1; a descent of 7 gives 2.
    const int nThickness = std::max(nLineDescent / 3, 1);
    int nTop = 0;
    if (pValue->GetValue() == CZMRMarkupTextElement::decorationUnderline)
        nTop = rc.bottom - pPart->nDescent + nThickness;
    else if (pValue->GetValue() == CZMRMarkupTextElement::decorationStrikethrough)
        nTop = rc.bottom - pPart->nDescent + nLineDescent - (pPart->pLine->cy - nLineDescent) / 2;
    else
        return;

    // The line takes the colour of the element that asked for it.
    CZMRMarkupObject* pOwner = pInline->FindValueOwner(pDecorations);
    CZMRMarkupBrush* pBrush =
        pOwner ? MarkupCast<CZMRMarkupBrush>(pOwner->GetValue(CZMRMarkupTextElement::m_pForegroundProperty))
               : nullptr;
    if (pBrush)
        pDC->FillRect(pBrush, rc.left, nTop, rc.right, nTop + nThickness);
    else
        pDC->FillSolidRect(rc.left, nTop, rc.right, nTop + nThickness,
                           m_pMarkupContext ? m_pMarkupContext->GetDefaultForeground() : RGB(0, 0, 0));
}

CZMRMarkupInputElement* CZMRMarkupTextBlock::HitTestCore(CPoint pt)
{
    for (const CLine* pLine = m_pFirstLine; pLine; pLine = pLine->pNext)
    {
        for (const CLinePart* pPart = pLine->pFirst; pPart; pPart = pPart->pNext)
        {
            // The first part in line order that contains the point wins, and the part's inline
            // does the finer hit test.
            if (pPart->GetRect().PtInRect(pt))
                return pPart->pInline->InputHitTest(pt);
        }
    }
    // A point over padding, over free space or outside every part hits the block itself.
    return this;
}
