// The paint manager's small drawing routines that every theme calls: frames,
// fills and lines by colour index, glyphs, labels and captions, and the
// split-button metrics. The ones that read a control wait for the control
// model: until it is in they answer as for an enabled plain button.
#include "CZMRPaintManager.h"
#include "CZMRBrushDC.h"
#include "CZMRCompatibleDC.h"
#include "CZMRDrawHelpers.h"
#include "CZMRIconHandle.h"
#include "CZMRPenDC.h"
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- frames, fills and lines

void CZMRPaintManager::Draw3dRectByIndex(CDC* pDC, CRect rc, CZMRPaintColor nTopLeft, CZMRPaintColor nBottomRight)
{
    pDC->Draw3dRect(rc, GetColor(nTopLeft), GetColor(nBottomRight));
}

// A frame in the same colour as the fill would not show, so it is skipped; with both entries none,
// nothing is drawn.
void CZMRPaintManager::DrawRectangle(CDC* pDC, CRect rc, CZMRPaintColor nFill, CZMRPaintColor nFrame)
{
    if (!nFill.IsNone())
        pDC->FillSolidRect(rc, GetColor(nFill));
    if (nFrame != nFill && !nFrame.IsNone())
        Draw3dRectByIndex(pDC, rc, nFrame, nFrame);
}

// The width is x2 - x1, so x1 = 3 and x2 = 7 fill the four pixels 3 to 6 of row y.
void CZMRPaintManager::HorizontalLine(CDC* pDC, int x1, int y, int x2, CZMRPaintColor clr)
{
    pDC->FillSolidRect(x1, y, x2 - x1, 1, GetColor(clr));
}

void CZMRPaintManager::VerticalLine(CDC* pDC, int x, int y1, int y2, CZMRPaintColor clr)
{
    pDC->FillSolidRect(x, y1, 1, y2 - y1, GetColor(clr));
}

// LineTo stops short of its end point and leaves the current position at (x2, y2), so two calls
// can chain without gaps or doubled pixels.
void CZMRPaintManager::Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void CZMRPaintManager::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, CZMRPaintColor clr)
{
    // The pen object lives until the function returns, so exactly the one Line call is drawn with
    // it.
    CZMRPenDC pen(pDC->GetSafeHdc(), GetColor(clr));
    Line(pDC, x1, y1, x2, y2);
}

void CZMRPaintManager::DrawTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    // The pen and the brush share the colour, so the outline and the fill cannot differ.
    CZMRPenDC pen(pDC->GetSafeHdc(), clr);
    CZMRBrushDC brush(pDC->GetSafeHdc(), clr);
    CZMRDrawHelpers::Triangle(pDC, pt0, pt1, pt2);
}

void CZMRPaintManager::GradientFillByIndex(CDC* pDC, CRect rc, CZMRPaintColor clrFirst, CZMRPaintColor clrSecond,
                                           BOOL bHorz, LPCRECT lpRectClip)
{
    GetDrawHelpers()->GradientFillClipped(pDC, rc, GetColor(clrFirst), GetColor(clrSecond), bHorz, lpRectClip);
}

void CZMRPaintManager::MakeRectOpaque(CDC* pDC, CRect rc)
{
    // An empty or inverted rectangle, or a failed DIB, leaves the device context untouched.
    const int cx = rc.Width(), cy = rc.Height();
    if (cx <= 0 || cy <= 0)
        return;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CreateArgbDibSection(pDC->GetSafeHdc(), cx, cy, &pBits);
    if (!hBitmap)
        return;
    {
        // The braces end dcMem before DeleteObject, so the memory device context no longer uses
        // the bitmap when it is deleted.
        CZMRCompatibleDC dcMem(pDC, hBitmap);
        dcMem.BitBlt(0, 0, cx, cy, pDC, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        // Only the fourth byte of each 4-byte pixel changes. For a 10 x 2 rectangle that is bytes
        // 3, 7, ... 79 of the 20 pixels. GdiFlush above makes the copy finish before these bytes
        // are touched.
        for (int i = 0; i < cx * cy; i++)
            pBits[4 * i + 3] = 255;
        pDC->BitBlt(rc.left, rc.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
    }
    ::DeleteObject(hBitmap);
}

// ---------------------------------------------------------------- glyphs

void CZMRPaintManager::DrawCheckMarkShape(CDC* pDC, CRect rc, CZMRPaintColor clr, BOOL bRightToLeft)
{
    // These are centre coordinates, not sizes: rc (0, 0, 16, 16) gives the centre (8, 8).
    const int cx = rc.left + (rc.right - rc.left) / 2;
    const int cy = rc.top + (rc.bottom - rc.top) / 2;
    CZMRPenDC pen(pDC->GetSafeHdc(), GetColor(clr));
    if (!bRightToLeft)
    {
        // Two polylines one pixel apart give a stroke two pixels thick. At centre (8, 8) the upper
        // one runs (4, 7), (6, 9), (11, 4).
        const POINT upper[] = {{cx - 4, cy - 1}, {cx - 2, cy + 1}, {cx + 3, cy - 4}};
        const POINT lower[] = {{cx - 4, cy}, {cx - 2, cy + 2}, {cx + 3, cy - 3}};
        pDC->Polyline(upper, 3);
        pDC->Polyline(lower, 3);
    }
    else
    {
        // These points differ from the left-to-right ones, so once the device context mirrors x
        // the short down-stroke is still on the left.
        const POINT upper[] = {{cx - 4, cy - 3}, {cx, cy + 1}, {cx + 3, cy - 2}};
        const POINT lower[] = {{cx - 4, cy - 2}, {cx, cy + 2}, {cx + 3, cy - 1}};
        pDC->Polyline(upper, 3);
        pDC->Polyline(lower, 3);
    }
}

void CZMRPaintManager::DrawCheckMark(CDC* pDC, CRect rc, BOOL /*bEnabled*/, CZMRPaintColor clr)
{
    const BOOL bRightToLeft = CZMRDrawHelpers::IsDCRightToLeft(pDC);
    DrawCheckMarkShape(pDC, rc, clr, bRightToLeft);
    // A third row of pixels makes the bold mark: a copy one pixel lower.
    if (m_bBoldCheckMark)
    {
        rc.OffsetRect(0, 1);
        DrawCheckMarkShape(pDC, rc, clr, bRightToLeft);
    }
}

void CZMRPaintManager::BlendPixel(CDC* pDC, int x, int y, COLORREF clrA, COLORREF clrB, double t)
{
    // t is the weight of the base. When t is positive the base is the pixel's present colour; when
    // t is negative it is colour b, with the weight |t|.
    COLORREF clrBase = clrB;
    if (t < 0)
        t = -t;
    else
        clrBase = pDC->GetPixel(x, y);
    // A pixel that cannot be read (outside the clip) is not written either.
    if (clrBase == CLR_INVALID)
        return;
    // int() truncates. With a = 200, base = 100 and t = 0.25 the channel becomes 175. In the disc
    // |t| stays at or below 1, so the result lies between a and the base.
    auto mix = [t](int a, int base) { return int(a + t * (base - a)); };
    pDC->SetPixel(x, y,
                  RGB(mix(GetRValue(clrA), GetRValue(clrBase)), mix(GetGValue(clrA), GetGValue(clrBase)),
                      mix(GetBValue(clrA), GetBValue(clrBase))));
}

void CZMRPaintManager::DrawAntialiasedDisc(CDC* pDC, int x0, int y0, int x1, int y1, CZMRPaintColor nA,
                                           CZMRPaintColor nB)
{
    const COLORREF clrA = GetColor(nA);
    const COLORREF clrB = GetColor(nB);
    // The radius comes from the width alone. For the box (0, 0)-(6, 6): r = 2.25 and the centre is
    // (2.5, 2.5).
    const double r = (x1 - x0 - 1) / 2.0 - 0.25;
    const double cx = (x0 + x1 - 1) / 2.0;
    const double cy = (y0 + y1 - 1) / 2.0;
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            const double d = std::hypot(x - cx, y - cy);
            // Within one pixel of r the pixel is blended with t = d - r. Inside the band it is
            // solid b. Beyond r + 1 it is untouched. Example: pixel (0, 2) has d ≈ 2.55, so t ≈
            // 0.30, giving 70% colour a and 30% background. Pixel (0, 0) has d ≈ 3.54 and stays as
            // it was.
            if (d >= r - 1 && d <= r + 1)
                BlendPixel(pDC, x, y, clrA, clrB, d - r);
            else if (d < r - 1)
                pDC->SetPixel(x, y, clrB);
        }
    }
}

void CZMRPaintManager::DrawRadioDot(CDC* pDC, CRect rc, BOOL /*bEnabled*/, CZMRPaintColor clr)
{
    const CPoint pt = rc.CenterPoint();
    // Both colours are the same, so the rim fades only into the background. A centre of (8, 8)
    // gives the box (5, 5)-(11, 11).
    DrawAntialiasedDisc(pDC, pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3, clr, clr);
}

void CZMRPaintManager::DrawDropDownTriangle(CDC* pDC, CRect rc, CZMRPaintColor clr)
{
    // f is half the base width, at least 2. rc (0, 0, 16, 16) gives f = 4 and the points (4, 6),
    // (12, 6), (8, 10). A width of 10 would give 1 and is raised to 2.
    const int f = std::max(rc.Width() / 2 - 4, 2);
    const int cx = rc.CenterPoint().x;
    const int y = (rc.top + rc.bottom) / 2 - f / 2;
    DrawTriangle(pDC, CPoint(cx - f, y), CPoint(cx + f, y), CPoint(cx, y + f), GetColor(clr));
}

void CZMRPaintManager::DrawPopupArrow(CDC* pDC, CZMRControl* /*pControl*/, int x, int y, int nSelected,
                                      BOOL bPopped, BOOL bEnabled, BOOL bVertical)
{
    // Always in the colours of a horizontal tool bar, whatever bar it is on.
    const COLORREF clr = GetColor(GetStateTextColor(nSelected, 0, bEnabled, 0, bPopped, 1, 0));
    // Horizontally this is a downward triangle 4 wide under (x, y). Vertically the apex sits at
    // (x, y) and the triangle points left.
    if (!bVertical)
        DrawTriangle(pDC, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1), clr);
    else
        DrawTriangle(pDC, CPoint(x + 2, y - 2), CPoint(x + 2, y + 2), CPoint(x, y), clr);
}

namespace
{
// Check boxes and radio buttons share their drawing: the "BUTTON" visual
// style when it is on, the system's frame control otherwise.
void DrawButtonGlyph(CDC* pDC, CRect rc, CZMRWinThemeWrapper& theme, BOOL bUseTheme, int nPart, UINT nFrameStyle,
                     int nSelected, int nPressed, int nChecked, BOOL bEnabled)
{
    if (bUseTheme && theme.IsThemeOpenAndActive())
    {
        // The state number is 1 + s + c. An enabled, hot, unpressed, checked glyph gives 1 + 1 + 4
        // = 6. When disabled, s is 3 whatever the hot and pressed flags say.
        const int s = !bEnabled ? 3 : (nSelected && nPressed) ? 2 : nSelected ? 1 : 0;
        const int c = nChecked == 1 ? 4 : nChecked == 2 ? 8 : 0;
        theme.DrawThemeBackground(pDC->GetSafeHdc(), nPart, 1 + s + c, rc, nullptr);
        return;
    }
    // In this frame-control path an indeterminate glyph (nChecked 2) is drawn checked and
    // inactive, and pressing needs no hot state.
    UINT nState = nFrameStyle;
    if (nChecked)
        nState |= DFCS_CHECKED;
    if (nPressed)
        nState |= DFCS_PUSHED;
    if (!bEnabled || nChecked == 2)
        nState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rc, DFC_BUTTON, nState);
}
}

CSize CZMRPaintManager::DrawCheckBoxGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed, int nChecked,
                                          BOOL bEnabled)
{
    if (bDraw && pDC)
        DrawButtonGlyph(pDC, rc, m_themeButton, m_bUseButtonTheme, 3 /* BP_CHECKBOX */, DFCS_BUTTONCHECK, nSelected,
                        nPressed, nChecked, bEnabled);
    // The size is 13 x 13 whether or not anything was drawn, and rc does not change it.
    return CSize(13, 13);
}

CSize CZMRPaintManager::DrawRadioButtonGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed,
                                             int nChecked, BOOL bEnabled)
{
    if (bDraw && pDC)
        DrawButtonGlyph(pDC, rc, m_themeButton, m_bUseButtonTheme, 2 /* BP_RADIOBUTTON */, DFCS_BUTTONRADIO,
                        nSelected, nPressed, nChecked, bEnabled);
    return CSize(13, 13);
}

// ---------------------------------------------------------------- text

int CZMRPaintManager::DrawItemLabel(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bDraw,
                                    int nSelected, BOOL bEnabled)
{
    // Without a device context nothing can be measured, so even a measuring call returns 0.
    if (!pDC)
        return 0;
    // When measuring, the caller's alignment flags are dropped. DT_CALCRECT only sizes the text,
    // and it acts on the local copy of rc.
    if (!bDraw)
        nFormat = DT_CALCRECT;
    nFormat |= DT_SINGLELINE | DT_VCENTER;

    // Only drawn, unselected, disabled items are embossed. The highlight copy goes first, one
    // pixel right and down, so the text lies on top of it.
    if (bDraw && !nSelected && !bEnabled && m_bEmbossDisabledText)
    {
        const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect rcEmboss = rc;
        rcEmboss.OffsetRect(1, 1);
        pDC->DrawText(strText, rcEmboss, nFormat);
        pDC->SetTextColor(clrOld);
    }
    return pDC->DrawText(strText, rc, nFormat);
}

void CZMRPaintManager::DrawControlCaptionText(CDC* pDC, const CString& strCaption, const CString& strCaptionNoMarkers,
                                              CRect rc, BOOL bVertical, BOOL bCentered, BOOL bEmbossed,
                                              BOOL bShowCues, BOOL bOnGlass)
{
    const UINT nFormat = DT_SINGLELINE | (bCentered ? DT_CENTER : 0);
    CRect rcEmboss = rc;
    rcEmboss.OffsetRect(1, 1);

    // The vertical path draws the text without markers and with DT_NOPREFIX, so an "&" left by
    // "&&" shows as itself.
    if (bVertical)
    {
        // Vertical captions never underline and never go through the buffer.
        const UINT nVertical = nFormat | DT_NOPREFIX | DT_NOCLIP;
        if (bEmbossed)
        {
            const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
            pDC->DrawText(strCaptionNoMarkers, rcEmboss, nVertical);
            pDC->SetTextColor(clrOld);
        }
        pDC->DrawText(strCaptionNoMarkers, rc, nVertical);
        return;
    }

    if (bEmbossed)
    {
        const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        DrawTextComposited(pDC, strCaptionNoMarkers, rcEmboss, nFormat | DT_NOPREFIX | DT_VCENTER, bOnGlass);
        pDC->SetTextColor(clrOld);
    }
    // With cues the caption keeps its markers and no DT_NOPREFIX, so DrawText underlines the
    // letter after a single "&".
    if (bShowCues)
        DrawTextComposited(pDC, strCaption, rc, nFormat | DT_VCENTER, bOnGlass);
    else
        DrawTextComposited(pDC, strCaptionNoMarkers, rc, nFormat | DT_NOPREFIX | DT_VCENTER, bOnGlass);
}

void CZMRPaintManager::DrawTextComposited(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bOnGlass)
{
    if (bOnGlass)
    {
        CZMRWinThemeWrapper theme;
        // The "GLOBALS" data is opened without a window only to reach buffered paint and
        // DrawThemeTextEx; any failure falls through to the plain DrawText at the end.
        theme.OpenThemeData(nullptr, L"GLOBALS");
        if (theme.IsThemeOpenAndActive())
        {
            HDC hDC = pDC->GetSafeHdc();
            BP_PAINTPARAMS params = {sizeof(BP_PAINTPARAMS), 0, nullptr, nullptr};
            HDC hBufferDC = nullptr;
            HPAINTBUFFER hBuffer = theme.BeginBufferedPaint(hDC, rc, BPBF_TOPDOWNDIB, &params, &hBufferDC);
            if (hBufferDC)
            {
                ::BitBlt(hBufferDC, rc.left, rc.top, rc.Width(), rc.Height(), hDC, rc.left, rc.top, SRCCOPY);
                HGDIOBJ hOldFont = ::SelectObject(hBufferDC, ::GetCurrentObject(hDC, OBJ_FONT));
                DTTOPTS options = {};
                options.dwSize = sizeof(options);
                options.dwFlags = DTT_COMPOSITED | DTT_TEXTCOLOR;
                // DTT_COMPOSITED writes correct alpha for the glyphs. The colour and the font come
                // from pDC, so callers set them on pDC as for plain DrawText.
                options.crText = pDC->GetTextColor();
                theme.DrawThemeTextEx(hBufferDC, 0, 0, strText, -1, nFormat, rc, &options);
                ::SelectObject(hBufferDC, hOldFont);
                // TRUE copies the buffer back to the target. The old font is put back into the
                // buffer before that, and the early return skips the plain DrawText.
                theme.EndBufferedPaint(hBuffer, TRUE);
                return;
            }
            // Without a buffer the text is still drawn, plainly.
        }
    }
    pDC->DrawText(strText, rc, nFormat);
}

void CZMRPaintManager::RemoveMnemonicMarkers(CString& strCaption)
{
    CZMRDrawHelpers::RemoveMnemonicMarkers(strCaption);
}

void CZMRPaintManager::SplitCaptionInTwo(const CString& strCaption, CString& strFirstLine, CString& strSecondLine)
{
    strFirstLine = strCaption;
    strSecondLine.Empty();

    const int nLength = strCaption.GetLength();
    const int c = nLength / 2;
    // Captions of three characters or fewer, and those with no space from index 1 on, stay whole.
    if (c <= 1 || strCaption.Find(L' ', 1) < 0)
        return;

    // Nearest the middle first, the left candidate before the right one.
    for (int j = 0; j < c - 1; j++)
    {
        // The candidates run c, c + 1, c - 1, c + 2 and so on, over positions 2 to 2c - 1. For
        // "Save As" (length 7, c = 3) the space at 4 is found second, giving "Save" and "As".
        for (int p : {c - j, c + j + 1})
        {
            if (strCaption[p] == L' ')
            {
                strFirstLine = strCaption.Left(p);
                strSecondLine = strCaption.Mid(p + 1);
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- control metrics

int CZMRPaintManager::GetSplitArrowWidth() const
{
    // The raw base height: the 22-pixel floor of GetBaseHeight does not apply.
    if (m_nFixedControlHeight >= 1)
        return 2 * m_nBaseHeight - 17;
    // For a base height of 16: max(19, 22) = 22 gives 27 pixels. With a fixed control height the
    // same base height gives 2 x 16 - 17 = 15.
    const int h = std::max(m_nBaseHeight + 3, 22);
    return 2 * h - 17;
}
