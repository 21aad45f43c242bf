/*
 * Keeps a picture of a command bar's client area and fades redrawn parts of it from their old look
 * to the new one. RedrawRect paints a rectangle off screen and updates the picture. When the look
 * changed and animation is asked, it adds a fade, and AddAnimation draws the fade's first frame at
 * once. The bar's ZMR_TIMER_ANIMATION timer then calls OnTimer for each further frame until no
 * fade is left. OnPaint shows the picture and rebuilds it when it is missing, stale or the wrong
 * size; such a rebuild ends all fades.
 */
#include "CZMRCommandBarAnimation.h"
#include "CZMRCommandBar.h"
#include "CZMRPaintManager.h"
#include "CZMRBufferDC.h"
#include "CZMRCompatibleDC.h"
#include "CZMRIconHandle.h"
#include <cstring>
#include <memory>

namespace
{
// Copies a rectangle of one device context into a bitmap of its size.
void CopyToBitmap(CDC* pDC, HBITMAP hBitmap, const CRect& rc, CDC* pSource)
{
    CZMRCompatibleDC dc(pDC, hBitmap);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), pSource, rc.left, rc.top, SRCCOPY);
}
}

// A fade starts at step 1, so its first frame already leans a little toward the new look.
CZMRCommandBarAnimation::CAnimateInfo::CAnimateInfo(const CRect& rc)
    : m_hbmNew(nullptr), m_pNewBits(nullptr), m_hbmOld(nullptr), m_pOldBits(nullptr), m_rc(rc), m_nStep(1)
{
}

// The DIB sections own the memory that m_pNewBits and m_pOldBits point into, so those pointers end
// with them.
CZMRCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    if (m_hbmNew)
        ::DeleteObject(m_hbmNew);
    if (m_hbmOld)
        ::DeleteObject(m_hbmOld);
}

CZMRCommandBarAnimation::CZMRCommandBarAnimation(CZMRCommandBar* pBar)
    : m_pBar(pBar), m_bRepaint(FALSE), m_nTimer(0), m_bEnabled(FALSE), m_bBuffered(FALSE)
{
}

CZMRCommandBarAnimation::~CZMRCommandBarAnimation()
{
    StopAll();
    DropCache();
}

// The bar's own switch wins; otherwise the paint manager in force decides, and no paint manager
// means no animation.
BOOL CZMRCommandBarAnimation::IsEnabled() const
{
    if (m_bEnabled)
        return TRUE;
    CZMRPaintManager* pPaintManager = m_pBar->GetPaintManager();
    return pPaintManager && pPaintManager->m_bEnableAnimation;
}

void CZMRCommandBarAnimation::DropCache()
{
    m_bmpCache.DeleteObject();
}

// A null rectangle means the whole bar: the picture is dropped so that the next paint rebuilds it
// from scratch.
void CZMRCommandBarAnimation::RedrawRect(LPCRECT lpRect, BOOL bAnimate)
{
    HWND hWnd = m_pBar->GetSafeHwnd();
    if (!hWnd)
        return;
    if (!lpRect)
    {
        DropCache();
        m_bRepaint = TRUE;
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    // Without a picture there is no old look to fade from, so the rectangle is left to the next
    // paint, which also draws it into the picture.
    if (!HasCachedImage() || !IsEnabled())
    {
        m_bRepaint = TRUE;
        ::InvalidateRect(hWnd, lpRect, FALSE);
        return;
    }

    // A redraw that runs out of memory leaves its rectangle to the next
    // paint, which draws it into the picture too.
    try
    {
        const CRect rc(lpRect);
        CRect rcClient;
        m_pBar->GetClientRect(&rcClient);
        CClientDC dc(m_pBar);
        CBitmap bmpNew;
        // The bar paints at its own coordinates into a client-sized bitmap, and only the clipped
        // rectangle of it is used.
        if (!bmpNew.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height()))
            return;
        CZMRCompatibleDC dcNew(&dc, &bmpNew);
        const int nSaved = dcNew.SaveDC();
        dcNew.IntersectClipRect(rc);
        m_pBar->PaintBar(&dcNew);
        dcNew.RestoreDC(nSaved);
        CZMRCompatibleDC dcCache(&dc, &m_bmpCache);

        // Without animation the new pixels go straight to the picture and the screen. Fades lying
        // inside the rectangle end, and fades that only meet it stop drawing there.
        if (!bAnimate)
        {
            ExcludeRect(rc, TRUE);
            dcCache.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
            dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
            return;
        }

        // The fade is the list's once it is in it; until then it is let go if
        // memory runs out.
        std::unique_ptr<CAnimateInfo> pInfo(new CAnimateInfo(rc));
        pInfo->m_hbmNew = CreateArgbDibSection(dc.GetSafeHdc(), rc.Width(), rc.Height(), &pInfo->m_pNewBits);
        pInfo->m_hbmOld = CreateArgbDibSection(dc.GetSafeHdc(), rc.Width(), rc.Height(), &pInfo->m_pOldBits);
        // Either section may fail; then no fade is made, but the picture below is still brought up
        // to date.
        const BOOL bBuffers = pInfo->m_pNewBits && pInfo->m_pOldBits;
        if (bBuffers)
        {
            CopyToBitmap(&dc, pInfo->m_hbmNew, rc, &dcNew);
            CopyToBitmap(&dc, pInfo->m_hbmOld, rc, &dcCache);
        }
        // The cache always holds the latest look.
        dcCache.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        // The flush above makes GDI finish its copies before the bits are read. A rectangle whose
        // look did not change makes no fade.
        if (!bBuffers ||
            std::memcmp(pInfo->m_pNewBits, pInfo->m_pOldBits, static_cast<size_t>(rc.Width()) * rc.Height() * 4) == 0)
            return;
        // With the room reserved here, the push_back in AddAnimation needs no allocation once
        // release has handed the fade over.
        m_arrAnimations.reserve(m_arrAnimations.size() + 1);
        AddAnimation(&dc, pInfo.release());
    }
    catch (...)
    {
        m_bRepaint = TRUE;
        ::InvalidateRect(hWnd, lpRect, FALSE);
        throw;
    }
}

void CZMRCommandBarAnimation::AddAnimation(CDC* pDC, CAnimateInfo* pInfo)
{
    // Fades lying wholly inside the new one are dropped because it covers them; fades that only
    // overlap it keep drawing in full.
    ExcludeRect(pInfo->m_rc, FALSE);
    m_arrAnimations.push_back(pInfo);
    // One timer serves every fade on the bar.
    if (!m_nTimer)
        m_nTimer = m_pBar->SetTimer(ZMR_TIMER_ANIMATION, kPeriod);
    DrawStep(pDC, pInfo);
}

void CZMRCommandBarAnimation::ExcludeRect(const CRect& rc, BOOL bAdd)
{
    for (size_t i = 0; i < m_arrAnimations.size();)
    {
        CAnimateInfo* pInfo = m_arrAnimations[i];
        CRect rcMeet;
        if (!rcMeet.IntersectRect(pInfo->m_rc, rc))
        {
            i++;
            continue;
        }
        if (rcMeet == pInfo->m_rc)
        {
            delete pInfo;
            m_arrAnimations.erase(m_arrAnimations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (bAdd)
            pInfo->m_excluded.push_back(rc);
        i++;
    }
}

// Each byte, alpha included, is mixed the same way; e.g. new 200, old 100 and k 127 give (25400 +
// 12800) / 256 = 149.
void CZMRCommandBarAnimation::BlendPixels(LPBYTE pDest, const BYTE* pNew, const BYTE* pOld, int nBytes, int k)
{
    for (int i = 0; i < nBytes; i++)
        pDest[i] = static_cast<BYTE>((pNew[i] * k + pOld[i] * (255 - k)) / 256);
}

void CZMRCommandBarAnimation::DrawStep(CDC* pDC, CAnimateInfo* pInfo)
{
    const CRect& rc = pInfo->m_rc;
    // At the last step the fade copies the picture itself rather than a blend, so its final look
    // matches the cache exactly.
    if (pInfo->m_nStep >= kSteps && !HasCachedImage())
    {
        // A paint that could not make the picture let it go: the bar's next
        // paint draws the new look instead.
        m_bRepaint = TRUE;
        if (HWND hWnd = m_pBar->GetSafeHwnd())
            ::InvalidateRect(hWnd, rc, FALSE);
    }
    else if (pInfo->m_nStep >= kSteps)
    {
        CZMRCompatibleDC dcCache(pDC, &m_bmpCache);
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcCache, rc.left, rc.top, SRCCOPY);
    }
    else
    {
        LPBYTE pBits = nullptr;
        HBITMAP hBlend = CreateArgbDibSection(pDC->GetSafeHdc(), rc.Width(), rc.Height(), &pBits);
        if (hBlend && pBits)
        {
            // The weight grows with the step from near 0 toward 255, moving the blend from the old
            // look to the new.
            BlendPixels(pBits, pInfo->m_pNewBits, pInfo->m_pOldBits, rc.Width() * rc.Height() * 4,
                        pInfo->m_nStep * 255 / kSteps);
            CZMRCompatibleDC dcBlend(pDC, hBlend);
            pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcBlend, 0, 0, SRCCOPY);
        }
        if (hBlend)
            ::DeleteObject(hBlend);
    }
    // The final copy is drawn at step kSteps, and OnTimer removes the fade once the step has
    // passed it.
    pInfo->m_nStep++;
}

void CZMRCommandBarAnimation::OnTimer()
{
    if (m_pBar->GetSafeHwnd())
    {
        CClientDC dc(m_pBar);
        for (size_t i = 0; i < m_arrAnimations.size();)
        {
            CAnimateInfo* pInfo = m_arrAnimations[i];
            // Rectangles redrawn without animation since the fade began are clipped out, so the
            // fade's older frames do not cover them.
            for (const CRect& rcExclude : pInfo->m_excluded)
                dc.ExcludeClipRect(rcExclude);
            DrawStep(&dc, pInfo);
            dc.SelectClipRgn(nullptr);
            if (pInfo->m_nStep > kSteps)
            {
                delete pInfo;
                m_arrAnimations.erase(m_arrAnimations.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
                i++;
        }
    }
    // When the window is gone its timer went with it, so only m_nTimer is cleared.
    if (m_arrAnimations.empty() && m_nTimer)
    {
        if (m_pBar->GetSafeHwnd())
            m_pBar->KillTimer(ZMR_TIMER_ANIMATION);
        m_nTimer = 0;
    }
}

void CZMRCommandBarAnimation::OnPaint(CDC* pDC, const CRect& rcPaint)
{
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    if (HasCachedImage())
    {
        BITMAP bm = {};
        m_bmpCache.GetBitmap(&bm);
        // A picture of another size no longer fits the client area, so it is rebuilt below.
        if (bm.bmWidth != rcClient.Width() || bm.bmHeight != rcClient.Height())
            DropCache();
    }

    // With neither animation nor buffering, the bar paints through a one-time buffer, no picture
    // is kept and any fades stop.
    if (!m_bBuffered && !IsEnabled())
    {
        DropCache();
        {
            CZMRBufferDC dcBuffer(pDC->GetSafeHdc(), rcPaint);
            dcBuffer.IntersectClipRect(rcPaint);
            m_pBar->PaintBar(&dcBuffer);
        }
        StopAll();
    }
    else if (m_bRepaint || !HasCachedImage())
    {
        try
        {
            CRect rc = rcPaint;
            // A missing picture is made at client size and painted whole, whatever the paint
            // rectangle is.
            if (!HasCachedImage())
            {
                m_bmpCache.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
                rc = rcClient;
            }
            CZMRCompatibleDC dcCache(pDC, &m_bmpCache);
            const int nSaved = dcCache.SaveDC();
            dcCache.IntersectClipRect(rc);
            m_pBar->PaintBar(&dcCache);
            dcCache.RestoreDC(nSaved);
            pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcCache, rc.left, rc.top, SRCCOPY);
        }
        catch (...)
        {
            // A half-drawn image is never shown: the next paint draws it all.
            DropCache();
            throw;
        }
        // The screen now shows the final look, and running fades would only paint older frames
        // over it.
        StopAll();
    }
    else
    {
        // A current picture is copied whole, and the fades keep running on their timer.
        CZMRCompatibleDC dcCache(pDC, &m_bmpCache);
        pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcCache, 0, 0, SRCCOPY);
    }
    m_bRepaint = FALSE;
}

// The timer is killed only while the window exists, and m_nTimer is cleared either way.
void CZMRCommandBarAnimation::StopAll()
{
    for (CAnimateInfo* pInfo : m_arrAnimations)
        delete pInfo;
    m_arrAnimations.clear();
    if (m_nTimer && m_pBar->GetSafeHwnd())
        m_pBar->KillTimer(ZMR_TIMER_ANIMATION);
    m_nTimer = 0;
}

// Drops the picture, the fades and their timer.
void CZMRCommandBarAnimation::OnBarDestroy()
{
    DropCache();
    StopAll();
}
