/*
 * Paints the Office 2007 skin's slider from named skin images. RefreshMetrics sizes the arrow
 * buttons from the up-button image. DrawScrollBar falls back to the plain slider when the track
 * image cannot be loaded. Otherwise, for horizontal sliders only, it draws the track, tick marks,
 * both arrow buttons, and the thumb while enabled. Every drawing step goes through m_pTheme.
 */
#include "CZMRSliderOffice2007Theme.h"
#include "CZMROffice2007Image.h"
#include "CZMROffice2007Theme.h"
#include "CZMRScrollBase.h"

CZMRSliderOffice2007Theme::CZMRSliderOffice2007Theme(CZMROffice2007Theme* pTheme)
    : CZMRSliderPaintManager(pTheme), m_pTheme(pTheme)
{
}

void CZMRSliderOffice2007Theme::RefreshMetrics()
{
    CZMRSliderPaintManager::RefreshMetrics();
    // The button width and height come from frame 0 of the up image's three state frames. The
    // thumb size is fixed at 11 whether or not the image loads.
    if (CZMROffice2007Image* pUp = m_pTheme ? m_pTheme->LoadImage(L"SLIDERUP") : nullptr)
    {
        const CRect rcSrc = pUp->GetSource(0, 3);
        m_cxHScroll = rcSrc.Width();
        m_cyHScroll = rcSrc.Height();
    }
    m_nThumbSize = 11;
}

void CZMRSliderOffice2007Theme::DrawScrollBar(CDC* pDC, CZMRScrollBase* pScrollBar)
{
    // Without the skin's track the plain slider, never an empty strip.
    if (!m_pTheme || !m_pTheme->LoadImage(L"SLIDERTRACK"))
    {
        CZMRSliderPaintManager::DrawScrollBar(pDC, pScrollBar);
        return;
    }
    // Vertical sliders draw nothing in the skinned path.
    const CZMRScrollBase::SCROLLBARPOSINFO* pSBInfo = pScrollBar->GetScrollBarPosInfo();
    if (pSBInfo->fVert)
        return;
    const CParts parts = GetParts(pScrollBar);
    if (parts.rcTrack.IsRectEmpty())
        return;
    const CRect rc(pSBInfo->rc);
    const int yCentre = (rc.top + rc.bottom) / 2;

    if (CZMROffice2007Image* pTrack = m_pTheme->LoadImage(L"SLIDERTRACK"))
    {
        const CRect rcSrc = pTrack->GetSource(0, 1);
        const int y = (rc.top + rc.bottom - rcSrc.Height()) / 2;
        pTrack->DrawImage(pDC, CRect(parts.rcTrack.left, y, parts.rcTrack.right, y + rcSrc.Height()), rcSrc);
    }

    if (CZMROffice2007Image* pTick = m_pTheme->LoadImage(L"SLIDERTICK"))
    {
        const CRect rcSrc = pTick->GetSource(0, 1);
        // Ticks are placed within the track inset 6 pixels at each end. A track 100 wide gives an
        // 88-pixel channel starting at left + 6, and each tick is centred on its offset.
        const int xChannel = parts.rcTrack.left + 6;
        const int cxChannel = parts.rcTrack.Width() - 12;
        CArray<int, int> arrOffsets;
        GetTickOffsets(pScrollBar, cxChannel, arrOffsets);
        for (int i = 0; i < arrOffsets.GetSize(); i++)
        {
            const int x = xChannel + arrOffsets[i] - rcSrc.Width() / 2;
            const int y = yCentre - rcSrc.Height() / 2;
            // Magenta pixels of the tick image are left out as transparent.
            pTick->DrawImageTransparent(pDC, CRect(CPoint(x, y), rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0),
                                        RGB(255, 0, 255));
        }
    }

    const CRect rcButtons[2] = {parts.rcArrowFirst, parts.rcArrowSecond};
    const int nHits[2] = {zmrHitScrollUp, zmrHitScrollDown};
    const LPCWSTR lpszButtons[2] = {L"SLIDERUP", L"SLIDERDOWN"};
    for (int i = 0; i < 2; i++)
    {
        CZMROffice2007Image* pButton = m_pTheme->LoadImage(lpszButtons[i]);
        if (!pButton)
            continue;
        // The source frame is 2 when this button is pressed, 1 when hot, 0 otherwise, out of 3
        // frames.
        const int nState = parts.nPressed == nHits[i] ? 2 : (parts.nHot == nHits[i] ? 1 : 0);
        pButton->DrawImage(pDC, rcButtons[i], pButton->GetSource(nState, 3));
    }

    if (!parts.bEnabled)
        return;
    // The thumb is pressed only while it is being dragged. It is drawn hot while either page area
    // is pressed, or while the hot part lies in the range from page-up to the thumb.
    int nThumbState = 0;
    if (parts.nPressed == zmrHitScrollThumb)
        nThumbState = 2;
    else if (parts.nPressed == zmrHitScrollPageUp || parts.nPressed == zmrHitScrollPageDown ||
             (parts.nHot >= zmrHitScrollPageUp && parts.nHot <= zmrHitScrollThumb))
        nThumbState = 1;
    m_pTheme->DrawPartCentered(pDC, L"SLIDERTHUMB", parts.rcThumb, nThumbState, 3);
}
