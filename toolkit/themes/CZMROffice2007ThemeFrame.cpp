// The skinned theme's drawing of a frame window's non-client area: borders,
// caption, caption buttons and title, the status-bar strip, and the frame's
// rounded window region.
#include "CZMROffice2007Theme.h"
#include "CZMRBufferDC.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRDrawHelpers.h"
#include "CZMRFontDC.h"
#include "CZMROffice2007Image.h"
#include "CZMRSkinnedFrame.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace
{
// The colour that DrawImageTransparent treats as transparent when it draws the bottom corner parts
// of the frame.
const COLORREF kKeyColor = RGB(255, 0, 255);

// A caption button's glyph by its command: the word of its skin part and
// its letter of the symbol font. Any other command restores.
struct CCaptionGlyph
{
    // The system command this entry matches; the last entry's 0 stands only for a fallback and is
    // never matched on purpose.
    int nId;
    // The word placed between "FRAMECAPTION" and the size in the skin part's name.
    LPCWSTR lpszKind;
    LPCWSTR lpszMarlett;
};
const CCaptionGlyph s_arrCaptionGlyphs[] = {
    {SC_CLOSE, L"CLOSE", L"r"},
    {SC_MINIMIZE, L"MINIMIZE", L"0"},
    {SC_MAXIMIZE, L"MAXIMIZE", L"1"},
    {0, L"RESTORE", L"2"},
};

// Searches the table in order and returns the first entry whose id matches. Any other id,
// SC_RESTORE among them, gets the last entry, so the restore glyph is the default.
const CCaptionGlyph& CaptionGlyphOf(int nId)
{
    for (const CCaptionGlyph& glyph : s_arrCaptionGlyphs)
    {
        if (glyph.nId == nId)
            return glyph;
    }
    return s_arrCaptionGlyphs[std::size(s_arrCaptionGlyphs) - 1];
}

// A top part of the frame (state by activity, of 2) drawn from the source
// band rcSrc into rcDest; nothing when the skin lacks it.
void DrawTopPart(CZMROffice2007Image* pImage, CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                 const CRect& rcMargins)
{
    // An empty destination or source band means there is nothing to stretch, so the call is
    // skipped and not handed to the image.
    if (pImage && !rcDest.IsRectEmpty() && !rcSrc.IsRectEmpty())
        pImage->DrawWithSizingMargins(pDC, rcDest, rcSrc, rcMargins);
}
} // namespace

// ---------------------------------------------------------------- layout rules

int CZMROffice2007Theme::GetFrameRegionRects(int cx, int cy, BOOL bRoundedBottom, CRect* pRects)
{
    // Below 8 pixels either way the rounded corners would overlap and the
    // rectangles turn inside out: such a frame keeps its square window.
    if (cx < 8 || cy < 8)
        return 0;
    // The caller's array must hold 8 rectangles. Rows 0 to 3 are inset by 4, 2, 1 and 1 pixels to
    // round the top; for example cx = 100 gives x 4..96, then 2..98, then 1..99 twice. The
    // full-width body runs from y = 4 to cy - 4.
    int n = 0;
    pRects[n++].SetRect(4, 0, cx - 4, 1);
    pRects[n++].SetRect(2, 1, cx - 2, 2);
    pRects[n++].SetRect(1, 2, cx - 1, 3);
    pRects[n++].SetRect(1, 3, cx - 1, 4);
    pRects[n++].SetRect(0, 4, cx, cy - 4);
    // Rounded: two rows inset by 1, then one row inset by 2, then one inset by 4, for 8 rectangles
    // in all. Square: a single full-width band closes the bottom, for 6.
    if (bRoundedBottom)
    {
        pRects[n++].SetRect(1, cy - 4, cx - 1, cy - 2);
        pRects[n++].SetRect(2, cy - 2, cx - 2, cy - 1);
        pRects[n++].SetRect(4, cy - 1, cx - 4, cy);
    }
    else
    {
        pRects[n++].SetRect(0, cy - 4, cx, cy);
    }
    return n;
}

// Maps a button's height to the pixel size in the glyph part's name: up to 14 gives 13, 15 to 26
// gives 17, and anything taller gives 23.
int CZMROffice2007Theme::GetFrameCaptionGlyphSize(int nButtonHeight)
{
    if (nButtonHeight <= 14)
        return 13;
    return nButtonHeight <= 26 ? 17 : 23;
}

// Picks the glyph image's row. Disabled or inactive takes 3 whatever the mouse does; pressed with
// the mouse over the button gives 2; pressed with the mouse off, or hot without a press, gives 1;
// idle gives 0.
int CZMROffice2007Theme::GetFrameCaptionGlyphState(BOOL bSelected, BOOL bPressed, BOOL bEnabledAndActive)
{
    if (!bEnabledAndActive)
        return 3;
    if (bPressed)
        return bSelected ? 2 : 1;
    return bSelected ? 1 : 0;
}

// For example SC_CLOSE on a 22-pixel button yields "FRAMECAPTIONCLOSE17".
CString CZMROffice2007Theme::GetFrameCaptionGlyphName(int nId, int nButtonHeight)
{
    CString strName;
    strName.Format(L"FRAMECAPTION%s%i", CaptionGlyphOf(nId).lpszKind, GetFrameCaptionGlyphSize(nButtonHeight));
    return strName;
}

// ---------------------------------------------------------------- frame

void CZMROffice2007Theme::DrawFrame(CDC* pDC, CZMRSkinnedFrame* pFrameHelper)
{
    if (!pDC || !pFrameHelper)
        return;
    HWND hWnd = pFrameHelper->GetFrameHwnd();
    if (!hWnd || !::IsWindow(hWnd))
        return;

    CRect rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    // W is the width of the side border, taken as the gap from the window's left edge to the
    // client's left edge. B is the height of the bottom border below the client area.
    const int W = rcClient.left - rcWindow.left;
    const int B = rcWindow.bottom - rcClient.bottom;
    // From here on, coordinates are relative to the window's top-left corner, which is where the
    // non-client DC has its origin.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);

    const BOOL bActive = pFrameHelper->IsFrameActive();
    const BOOL bMaximized = (pFrameHelper->GetFrameStyle() & WS_MAXIMIZE) != 0;
    const int nFrameBorder = pFrameHelper->GetFrameBorderWidth();
    const int nCaptionHeight = pFrameHelper->GetCaptionHeight();
    const int Yc = rcWindow.top + nCaptionHeight;
    int S = 0;
    const BOOL bStatusBar = pFrameHelper->GetFrameStatusBarHeight(&S);
    // Four border colours per activity state, from the outermost column c[0] inwards to c[3].
    const COLORREF* c = bActive ? m_clrFrameBorderActive : m_clrFrameBorderInactive;
    const int nState = bActive ? 0 : 1;

    // Side columns, the outermost down to the bottom, the inner ones down to
    // the status bar when it lies in the frame.
    const int yInner = bStatusBar ? rcWindow.bottom - (S + 1) : rcWindow.bottom;
    const int l = rcWindow.left, r = rcWindow.right;
    if (W > 0)
    {
        // The outermost column on each side runs from the caption's bottom edge to the window's
        // bottom edge.
        pDC->FillSolidRect(l, Yc, 1, rcWindow.bottom - Yc, c[0]);
        pDC->FillSolidRect(r - 1, Yc, 1, rcWindow.bottom - Yc, c[0]);
    }
    if (W > 1)
    {
        pDC->FillSolidRect(l + 1, Yc, 1, yInner - Yc, c[1]);
        pDC->FillSolidRect(r - 2, Yc, 1, yInner - Yc, c[1]);
    }
    if (W > 2)
    {
        pDC->FillSolidRect(l + 2, Yc, 1, yInner - Yc, c[2]);
        pDC->FillSolidRect(r - 3, Yc, 1, yInner - Yc, c[2]);
    }
    if (W > 3)
    {
        // Every column past the third gets c[3] as one block of width W - 3. On the right it
        // starts at r - W, so it ends just before the single-pixel columns at r - 3.
        pDC->FillSolidRect(l + 3, Yc, W - 3, yInner - Yc, c[3]);
        pDC->FillSolidRect(r - W, Yc, W - 3, yInner - Yc, c[3]);
    }

    // The bottom row of pixels. A maximized active frame uses the inner colour here instead of the
    // outer one.
    pDC->FillSolidRect(l, rcWindow.bottom - 1, rcWindow.Width(), 1,
                       bActive ? (bMaximized ? m_clrFrameBorderActive[3] : m_clrFrameBorderActive[0])
                               : m_clrFrameBorderInactive[0]);
    // The remaining B - 1 rows of the bottom border lie above that line and are inset by a pixel
    // at each side, so the outer columns stay visible.
    if (B > 1)
        pDC->FillSolidRect(l + 1, rcWindow.bottom - B, rcWindow.Width() - 2, B - 1, c[3]);

    CZMROffice2007Image* pTopLeft = LoadImage(L"FRAMETOPLEFT");
    CZMROffice2007Image* pTopRight = LoadImage(L"FRAMETOPRIGHT");
    CZMROffice2007Image* pTopCenter = LoadImage(L"FRAMETOPCENTER");
    // The sizing margins keep 5 rows at the top and 3 at the bottom of each top part from
    // stretching vertically.
    const CRect rcMargins(0, 5, 0, 3);
    if (pFrameHelper->IsStandardCaption())
    {
        const CRect rcCaption(l, rcWindow.top, r, Yc);
        // The caption is composed in a buffer limited to the caption band.
        CZMRBufferDC dc(pDC->GetSafeHdc(), rcCaption);

        // The corners keep their natural width and the centre part stretches between them. A
        // missing corner counts as zero width.
        const int cxLeft = pTopLeft ? pTopLeft->GetExtent().cx : 0;
        const int cxRight = pTopRight ? pTopRight->GetExtent().cx : 0;
        if (pTopLeft)
            DrawTopPart(pTopLeft, &dc, CRect(l, rcWindow.top, l + cxLeft, Yc), pTopLeft->GetSource(nState, 2),
                        rcMargins);
        if (pTopRight)
            DrawTopPart(pTopRight, &dc, CRect(r - cxRight, rcWindow.top, r, Yc), pTopRight->GetSource(nState, 2),
                        rcMargins);
        if (pTopCenter)
            DrawTopPart(pTopCenter, &dc, CRect(l + cxLeft, rcWindow.top, r - cxRight, Yc),
                        pTopCenter->GetSource(nState, 2), rcMargins);

        CRect rcText(7, rcWindow.top + nFrameBorder, r, Yc - 3);
        CWnd* pFrame = CWnd::FromHandle(hWnd);
        if (HICON hIcon = SmallIconOfWindow(pFrame))
        {
            const int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
            // Centres the icon vertically in the part of the caption that lies below the top
            // border.
            const int y = nFrameBorder - 1 + (nCaptionHeight - nFrameBorder - cyIcon) / 2;
            // Icons keep their orientation in a mirrored caption.
            const DWORD dwLayout = dc.GetLayout();
            if (dwLayout & LAYOUT_RTL)
                dc.SetLayout(dwLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
            ::DrawIconEx(dc.GetSafeHdc(), 7, y, hIcon, cxIcon, cyIcon, 0, nullptr, DI_NORMAL);
            if (dwLayout & LAYOUT_RTL)
                dc.SetLayout(dwLayout);
            // The title then starts 5 pixels past the icon's right edge, because the icon itself
            // starts at x = 7.
            rcText.left = cxIcon + 12;
        }

        // The title ends before the leftmost button drawn, or at the window's
        // right when there is none, less the border in both cases.
        int xButtons = r;
        CZMRControls* pButtons = pFrameHelper->GetCaptionButtons();
        for (int i = 0; pButtons && i < pButtons->GetCount(); i++)
        {
            CZMRControl* pButton = pButtons->GetAt(i);
            // A button that is null or hidden is neither drawn nor counted when finding where the
            // title ends.
            if (!pButton || !pButton->IsVisible(0))
                continue;
            const CRect rcButton = pButton->GetRect();
            DrawFrameCaptionButton(&dc, rcButton, pButton->GetID(), pButton->GetSelected(), pButton->GetPressed(),
                                   pButton->GetEnabled() && bActive);
            xButtons = std::min(xButtons, int(rcButton.left));
        }
        rcText.right = xButtons - W;

        DrawFrameCaptionText(&dc, rcText, pFrame, bActive);
    }
    else
    {
        // The ribbon draws the caption: only the frame's top border here.
        if (pTopLeft)
        {
            // Only the leftmost W columns of the corner image are used, which is the side border's
            // width, because the ribbon owns the rest of the caption.
            CRect rcSrc = pTopLeft->GetSource(nState, 2);
            rcSrc.right = rcSrc.left + std::min(W, int(rcSrc.Width()));
            DrawTopPart(pTopLeft, pDC, CRect(l, rcWindow.top, l + W, Yc), rcSrc, rcMargins);
        }
        if (pTopRight)
        {
            CRect rcSrc = pTopRight->GetSource(nState, 2);
            // The mirror case of the left corner: the rightmost W columns of the right corner
            // image.
            rcSrc.left = rcSrc.right - std::min(W, int(rcSrc.Width()));
            DrawTopPart(pTopRight, pDC, CRect(r - W, rcWindow.top, r, Yc), rcSrc, rcMargins);
        }
        if (pTopCenter)
        {
            CRect rcSrc = pTopCenter->GetSource(nState, 2);
            // Only the top nFrameBorder rows of the centre image are used, spread along the top
            // border between the two side columns.
            rcSrc.bottom = rcSrc.top + std::min(nFrameBorder, int(rcSrc.Height()));
            DrawTopPart(pTopCenter, pDC, CRect(l + W, rcWindow.top, r - W, rcWindow.top + nFrameBorder), rcSrc,
                        CRect(0, 0, 0, 0));
        }
    }

    if (bStatusBar)
    {
        // Only the strip's vertical extent is used: the S rows just above the bottom border. Its
        // left and right are set per side below.
        const CRect rcStrip(0, rcWindow.bottom - B - S, 0, rcWindow.bottom - B);
        if (CZMROffice2007Image* pLight = LoadImage(L"STATUSBARLIGHT"))
        {
            // Each side band uses at most W - 1 columns of its image and fills the border inside
            // its outermost column.
            const CRect rcSrc(0, 0, std::min(W - 1, int(pLight->GetExtent().cx)), pLight->GetExtent().cy);
            DrawTopPart(pLight, pDC, CRect(l + 1, rcStrip.top, l + W, rcStrip.bottom), rcSrc, CRect(0, 0, 0, 0));
        }
        if (CZMROffice2007Image* pDark = LoadImage(L"STATUSBARDARK"))
        {
            const CRect rcSrc(0, 0, std::min(W - 1, int(pDark->GetExtent().cx)), pDark->GetExtent().cy);
            DrawTopPart(pDark, pDC, CRect(r - W, rcStrip.top, r - 1, rcStrip.bottom), rcSrc, CRect(0, 0, 0, 0));
        }
        // The bottom corner parts are drawn only when the side border is at least 4 pixels wide.
        if (W >= 4)
        {
            if (CZMROffice2007Image* pCorner = LoadImage(L"FRAMEBOTTOMLEFT"))
            {
                const CRect rcSrc = pCorner->GetSource(nState, 2);
                // The corner is drawn at its source size and anchored to the window's bottom
                // corner, with kKeyColor pixels left transparent.
                pCorner->DrawImageTransparent(pDC,
                                              CRect(l, rcWindow.bottom - rcSrc.Height(), l + rcSrc.Width(),
                                                    rcWindow.bottom),
                                              rcSrc, CRect(0, 0, 0, 0), kKeyColor);
            }
            if (CZMROffice2007Image* pCorner = LoadImage(L"FRAMEBOTTOMRIGHT"))
            {
                const CRect rcSrc = pCorner->GetSource(nState, 2);
                pCorner->DrawImageTransparent(pDC,
                                              CRect(r - rcSrc.Width(), rcWindow.bottom - rcSrc.Height(), r,
                                                    rcWindow.bottom),
                                              rcSrc, CRect(0, 0, 0, 0), kKeyColor);
            }
        }
    }
}

HRGN CZMROffice2007Theme::CreateFrameRegion(CZMRSkinnedFrame* pFrameHelper, int cx, int cy)
{
    // A maximized frame, or a call without a helper, gets no region and keeps its plain
    // rectangular shape.
    if (!pFrameHelper || (pFrameHelper->GetFrameStyle() & WS_MAXIMIZE))
        return nullptr;
    // The bottom corners are rounded only when a status bar lies in the frame and the side border
    // is wider than 3 pixels. Without that, the bottom stays square.
    const BOOL bRounded = pFrameHelper->GetFrameStatusBarHeight() && pFrameHelper->GetFrameBorderWidth() > 3;
    CRect rects[8];
    const int nCount = GetFrameRegionRects(cx, cy, bRounded, rects);
    if (nCount == 0)
        return nullptr;

    // The RGNDATA block is the header followed directly by nCount RECTs, so the buffer is sized
    // for exactly that.
    const DWORD cbData = DWORD(sizeof(RGNDATAHEADER) + nCount * sizeof(RECT));
    BYTE* pData = new (std::nothrow) BYTE[cbData];
    if (!pData)
        return nullptr;
    RGNDATA* pRgnData = reinterpret_cast<RGNDATA*>(pData);
    pRgnData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pRgnData->rdh.iType = RDH_RECTANGLES;
    pRgnData->rdh.nCount = DWORD(nCount);
    pRgnData->rdh.nRgnSize = DWORD(nCount * sizeof(RECT));
    ::SetRect(&pRgnData->rdh.rcBound, 0, 0, cx, cy);
    RECT* pRects = reinterpret_cast<RECT*>(pRgnData->Buffer);
    for (int i = 0; i < nCount; i++)
        pRects[i] = rects[i];
    // The block is freed right after the region is created, and the returned HRGN goes to the
    // caller. A failed ExtCreateRegion gives null.
    HRGN hRgn = ::ExtCreateRegion(nullptr, cbData, pRgnData);
    delete[] pData;
    return hRgn;
}

void CZMROffice2007Theme::DrawFrameCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed,
                                                 BOOL bEnabledAndActive)
{
    if (!pDC)
        return;
    // Without a bound skin there are no skin parts to draw, so the system-coloured drawing is used
    // instead.
    if (!IsSkinBound())
    {
        DrawPlainFrameCaptionButton(pDC, rc, nId, bSelected, bPressed, bEnabledAndActive);
        return;
    }
    // An idle button has no background part, only its glyph. The background uses state 1 when
    // pressed with the mouse over the button, and state 0 otherwise.
    if (bSelected || bPressed)
        DrawPart(pDC, L"FRAMECAPTIONBUTTON", rc, bPressed && bSelected ? 1 : 0, 2, CRect(3, 3, 3, 3));
    DrawPartCentered(pDC, GetFrameCaptionGlyphName(nId, rc.Height()), rc,
                     GetFrameCaptionGlyphState(bSelected, bPressed, bEnabledAndActive), 5);
}

void CZMROffice2007Theme::DrawPlainFrameCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed,
                                                      BOOL bEnabledAndActive)
{
    // The states of the skin's button parts: pressed where the press began
    // and the mouse still is, else hot.
    if (bSelected || bPressed)
    {
        // Sunken swaps the highlight and shadow edges, so the button looks pressed in.
        const BOOL bSunken = bSelected && bPressed;
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
        pDC->Draw3dRect(rc, GetColor(bSunken ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT),
                        GetColor(bSunken ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW));
    }
    // The symbol font's glyphs of the system's own caption buttons, crisp as
    // the system draws them.
    CZMRDrawHelpers::DrawMarlettGlyph(pDC, rc, CaptionGlyphOf(nId).lpszMarlett,
                                      GetColor(bEnabledAndActive ? COLOR_BTNTEXT : COLOR_GRAYTEXT), TRUE);
}

void CZMROffice2007Theme::DrawFrameCaptionText(CDC* pDC, CRect rcText, CWnd* pFrame, BOOL bActive)
{
    if (!pDC || !pFrame || !pFrame->GetSafeHwnd())
        return;
    CString strText;
    // The whole caption text; it is split below when the frame's own title ends it.
    GetDefaultWindowText(pFrame->GetSafeHwnd(), strText);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CZMRFontDC font(pDC, &m_fntFrameCaption);
    pDC->SetTextColor(bActive ? m_clrFrameCaptionTextActive : m_clrFrameCaptionTextInActive);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    // With the document's name first, the frame's own title after it stands apart.
    CString strTitle;
    CFrameWnd* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame);
    // Only a frame that prefixes the document's name and has an active document is split.
    // Otherwise strTitle stays empty and the text is drawn in one piece.
    if (pFrameWnd && (pFrameWnd->GetStyle() & FWS_PREFIXTITLE) && pFrameWnd->GetActiveDocument())
        strTitle = pFrameWnd->GetTitle();
    const int nTitle = strTitle.GetLength();
    // For example, with the text "Report - App" and the title "App", "Report - " is drawn first
    // and "App" follows 2 pixels after it in the title colour. A mirrored layout skips the split.
    if (nTitle > 0 && strText.GetLength() >= nTitle && strText.Right(nTitle) == strTitle &&
        !(pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
    {
        const CString strDocument = strText.Left(strText.GetLength() - nTitle);
        pDC->DrawText(strDocument, rcText, nFormat);
        rcText.left += pDC->GetTextExtent(strDocument).cx + 2;
        // The title is drawn only if more than 5 pixels are left after the document's name.
        if (rcText.left < rcText.right - 5)
        {
            pDC->SetTextColor(bActive ? m_clrFrameCaptionTextActiveTitle : m_clrFrameCaptionTextInActive);
            pDC->DrawText(strTitle, rcText, nFormat);
        }
    }
    else
    {
        pDC->DrawText(strText, rcText, nFormat);
    }
    pDC->SetBkMode(nOldMode);
}

HICON CZMROffice2007Theme::SmallIconOfWindow(CWnd* pWnd)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd)
        return nullptr;
    const DWORD dwStyle = DWORD(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD dwExStyle = DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    // Tool windows and windows without a system menu get no caption icon, so the title then starts
    // at x = 7.
    if ((dwExStyle & WS_EX_TOOLWINDOW) || !(dwStyle & WS_SYSMENU))
        return nullptr;
    // The small icon the window reports comes first, then its class's small icon.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    // Dialog frames show what they have, possibly nothing.
    if (((dwStyle & WS_CAPTION) == WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME))
        return hIcon;
    if (hIcon)
        return hIcon;
    // Other frames that still have no icon ask for the drag icon, waiting at most 100 ms. If that
    // also fails, they fall back to the stock application icon, so they never return null.
    DWORD_PTR dwResult = 0;
    if (::SendMessageTimeoutW(hWnd, WM_QUERYDRAGICON, 0, 0, 0, 100, &dwResult) && dwResult)
        return reinterpret_cast<HICON>(dwResult);
    return ::LoadIconW(nullptr, IDI_WINLOGO);
}

HICON CZMROffice2007Theme::LargeIconOfWindow(CWnd* pWnd)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd)
        return nullptr;
    // The big icon the window reports, else its class icon. Either may be null, and there is no
    // further fallback.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    return hIcon;
}
