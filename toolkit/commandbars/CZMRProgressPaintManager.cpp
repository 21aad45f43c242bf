/*
 * Draws a progress control either flat in system colours or from the "PROGRESS" theme as a row of
 * chunks. Both forms are sized by a filled width worked out from the control's range and position.
 * RefreshMetrics opens the theme, and the destructor closes it.
 */
#include "CZMRProgressPaintManager.h"
#include "CZMRColorManager.h"
#include "CZMRPaintManager.h"
#include "CZMRProgressBase.h"
#include <vssym32.h>
#include <algorithm>

CZMRProgressPaintManager::CZMRProgressPaintManager(CZMRPaintManager* pPaintManager)
    : m_themeProgress(TRUE), m_pPaintManager(pPaintManager), m_nDefaultHeight(16)
{
}

CZMRProgressPaintManager::~CZMRProgressPaintManager()
{
    m_themeProgress.CloseThemeData();
}

void CZMRProgressPaintManager::RefreshMetrics()
{
    m_themeProgress.OpenThemeData(nullptr, L"PROGRESS");
}

int CZMRProgressPaintManager::GetFilledWidth(int cxInner, int nMin, int nMax, int nPos)
{
    // A position beyond the range (set before the range shrank, or loaded)
    // fills the bar at most; an empty range fills nothing.
    if (nMax <= nMin || cxInner <= 0)
        return 0;
    nPos = std::max(nMin, std::min(nMax, nPos));
    // Example: inner width 100, range 0 to 200 and position 50 give MulDiv(100, 50, 200) = 25;
    // position 300 is clamped to 200 and gives 100.
    return ::MulDiv(cxInner, nPos - nMin, nMax - nMin);
}

int CZMRProgressPaintManager::GetChunkCount(int cxFilled, int cxChunk, int cxSpacing)
{
    // Rounds up, so a partly covered chunk is still drawn. Example: 25 filled pixels with chunks
    // of 6 and spacing 2 give (25 + 2 + 5) / 8 = 4; zero filled gives zero.
    const int nChunks = (cxFilled + cxSpacing + cxChunk - 1) / (cxChunk + cxSpacing);
    return std::max(nChunks, 0);
}

void CZMRProgressPaintManager::DrawProgress(CDC* pDC, CZMRProgressBase* pProgressBar)
{
    CRect rc;
    pProgressBar->GetProgressRect(rc);
    const int nKind = m_pPaintManager ? m_pPaintManager->GetThemeKind() : zmrThemeDefault;
    // The theme is used only for theme kinds other than default and Office, and only when the
    // style is open and active.
    const BOOL bVisualStyle =
        nKind != zmrThemeDefault && nKind != zmrThemeOffice && m_themeProgress.IsThemeOpenAndActive();

    int nMin, nMax;
    pProgressBar->GetRange(nMin, nMax);
    CRect rcInner = rc;
    if (bVisualStyle)
        rcInner.DeflateRect(4, 3);
    else
        rcInner.DeflateRect(2, 2);
    const int cxFilled = GetFilledWidth(rcInner.Width(), nMin, nMax, pProgressBar->m_nPos);

    CZMRColorManager* pColors = GetColorManager();
    if (!bVisualStyle)
    {
        pDC->FillSolidRect(rc, pColors->GetColor(COLOR_BTNFACE));
        pDC->Draw3dRect(rc, pColors->GetColor(COLOR_BTNSHADOW), pColors->GetColor(COLOR_BTNSHADOW));
        if (rcInner.Width() >= 2 && cxFilled > 0)
            pDC->FillSolidRect(rcInner.left, rcInner.top, cxFilled, rcInner.Height(),
                               pColors->GetColor(COLOR_HIGHLIGHT));
        return;
    }

    m_themeProgress.DrawThemeBackground(pDC->GetSafeHdc(), PP_BAR, 0, rc, nullptr);
    int cxChunk = 0, cxSpacing = 0;
    // Missing theme values fall back to two thirds of the inner height for a chunk and 2 pixels of
    // spacing; a zero chunk becomes 1 so x always advances.
    if (FAILED(m_themeProgress.GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, &cxChunk)))
        cxChunk = rcInner.Height() * 2 / 3;
    if (FAILED(m_themeProgress.GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, &cxSpacing)))
        cxSpacing = 2;
    if (cxChunk == 0)
        cxChunk = 1;
    const int nChunks = GetChunkCount(cxFilled, cxChunk, cxSpacing);
    int x = rcInner.left;
    for (int i = 0; i < nChunks && x < rcInner.right; i++)
    {
        CRect rcChunk(x, rcInner.top, x + cxChunk, rcInner.bottom);
        // The last chunk is cut to stay 1 pixel inside the inner right edge, and a chunk left with
        // no width is not drawn.
        if (rcChunk.right >= rcInner.right)
            rcChunk.right = rcInner.right - 1;
        if (rcChunk.right > rcChunk.left)
            m_themeProgress.DrawThemeBackground(pDC->GetSafeHdc(), PP_CHUNK, 0, rcChunk, nullptr);
        x = rcChunk.right + cxSpacing;
    }
}
