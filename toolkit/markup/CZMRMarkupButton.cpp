/*
 * Lays out and draws a push button. MeasureOverride opens the "BUTTON" theme data and adds the
 * padding plus a fixed 4-pixel frame on every side to the content's desired size. ArrangeOverride
 * places the content inside that frame and moves it one pixel down and right while pressed.
 * OnRender draws either the visual-style face, or a classic raised or pressed frame whose colours
 * come from system colours or are derived from the background brush's colour. OnRenderFocusVisual
 * draws the focus rectangle 3 pixels inside the edge.
 */
#include "CZMRMarkupButton.h"
#include "CZMRDrawHelpers.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupThickness.h"
#include "CZMRMarkupType.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(CZMRMarkupButton)

namespace
{
// The space the frame takes on every side of the content.
const int nFrame = 4;

// Push button states of the visual style.
enum { stateNormal = 1, stateHot = 2, statePressed = 3, stateDisabled = 4 };
const int partPushButton = 1;

// Draws the focus rectangle with white text and black background colours.
void DrawFocus(HDC hDC, CRect rc)
{
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(255, 255, 255));
    const COLORREF clrOldBack = ::SetBkColor(hDC, RGB(0, 0, 0));
    ::DrawFocusRect(hDC, &rc);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBack);
}
}

CSize CZMRMarkupButton::MeasureOverride(CZMRMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    // The theme data is opened on every measure; ArrangeOverride and OnRender only test
    // IsThemeOpenAndActive, so they take their themed or classic path from the state this call
    // leaves.
    m_themeButton.OpenThemeData(nullptr, L"BUTTON");
    const CSize szPadding = GetThicknessSize(GetPadding());
    // Example: a padding size of (4, 2) gives an extra size of (12, 10), because the frame adds 2
    // * 4 on each axis.
    const CSize szExtra(AddLengths(szPadding.cx, 2 * nFrame), AddLengths(szPadding.cy, 2 * nFrame));
    CZMRMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return szExtra;
    // The content is offered what remains after padding and frame; SubtractLength and AddLengths
    // are used here instead of plain arithmetic on the lengths.
    pContent->Measure(pDC, SubtractLength(nAvailableWidth, szExtra.cx), SubtractLength(nAvailableHeight, szExtra.cy));
    const CSize szContent = pContent->GetDesiredSize();
    // Example: content wanting 50 by 20 with an extra size of 12 by 10 makes the button want 62 by
    // 30.
    return CSize(AddLengths(szContent.cx, szExtra.cx), AddLengths(szContent.cy, szExtra.cy));
}

CSize CZMRMarkupButton::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CZMRMarkupUIElement* pContent = GetContent();
    if (pContent)
    {
        CRect rc(0, 0, nFinalWidth, nFinalHeight);
        // The one-pixel push-in goes with the classic pressed frame. A themed face without a
        // background draws its own pressed state, so there the content stays in place.
        if (IsPressed() && (!m_themeButton.IsThemeOpenAndActive() || GetBackground()))
            rc.OffsetRect(1, 1);
        rc = CZMRMarkupThickness::DeflateRect(rc, MarkupCast<CZMRMarkupThickness>(GetValue(m_pPaddingProperty)));
        // A negative inflate takes the frame width of 4 off every side, after the padding has
        // already been removed.
        rc.InflateRect(-nFrame, -nFrame);
        // A button smaller than its frame gives the content no room, never
        // a negative one.
        rc.right = std::max(rc.right, rc.left);
        rc.bottom = std::max(rc.bottom, rc.top);
        pContent->Arrange(rc);
    }
    return CSize(nFinalWidth, nFinalHeight);
}

void CZMRMarkupButton::OnRender(CZMRMarkupDrawingContext* pDC)
{
    const HDC hDC = pDC->GetOutputDC();
    const int cx = m_szRender.cx;
    const int cy = m_szRender.cy;
    const CRect rc(0, 0, cx, cy);
    const BOOL bPressed = IsPressed();
    CZMRMarkupBrush* pBackground = GetBackground();
    COLORREF clrLight, clrShadow, clrDark;
    if (!pBackground)
    {
        if (m_themeButton.IsThemeOpenAndActive())
        {
            // The states are chosen in priority order: disabled wins over pressed, and pressed
            // wins over hot.
            const int nState = !IsEnabled() ? stateDisabled
                               : bPressed   ? statePressed
                               : IsMouseOver() ? stateHot
                                               : stateNormal;
            // The face ends past the clip box: a saturated size is more than
            // the platform's drawing can take, and none of it would show.
            const CRect rcFace = pDC->BoundToClip(rc);
            if (!rcFace.IsRectEmpty())
                m_themeButton.DrawThemeBackground(hDC, partPushButton, nState, &rcFace, nullptr);
            return;
        }
        clrLight = ::GetSysColor(COLOR_WINDOW);
        clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
        pDC->FillSolidRect(0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));
    }
    else
    {
        // Shades of the background's colour; the face is the brush itself,
        // so a gradient stays a gradient.
        const DWORD dwHSL = CZMRDrawHelpers::RGBToHSL(pBackground->GetColor());
        // As the masks show, hue and saturation sit in the low 16 bits and lightness in bits 16 to
        // 23.
        const DWORD dwHueSat = dwHSL & 0xFFFF;
        const DWORD dwLightness = (dwHSL >> 16) & 0xFF;
        // The light edge goes halfway toward lightness 240 and the shadow takes two thirds of it.
        // Example: lightness 120 gives 180 and 80. The dark edge is the shadow colour with each
        // channel halved.
        clrLight = CZMRDrawHelpers::HSLToRGB(dwHueSat | (((dwLightness + 240) / 2) << 16));
        clrShadow = CZMRDrawHelpers::HSLToRGB(dwHueSat | (static_cast<DWORD>(::MulDiv(dwLightness, 2, 3)) << 16));
        clrDark = RGB(GetRValue(clrShadow) / 2, GetGValue(clrShadow) / 2, GetBValue(clrShadow) / 2);
        pDC->FillRect(pBackground, 0, 0, cx, cy);
    }

    // A pressed button gets only a window-frame outline with a shadow outline one pixel inside it,
    // and no light edges. Both rectangles are clipped first, as the themed face is.
    if (bPressed)
    {
        const CRect rcFrame = pDC->BoundToClip(rc);
        CRect rcInner(rc);
        rcInner.DeflateRect(1, 1);
        rcInner = pDC->BoundToClip(rcInner);
        // Each GDI brush is made and deleted within this paint, whether or not its rectangle was
        // drawn.
        HBRUSH hFrame = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOWFRAME));
        if (!rcFrame.IsRectEmpty())
            ::FrameRect(hDC, &rcFrame, hFrame);
        ::DeleteObject(hFrame);
        HBRUSH hShadow = ::CreateSolidBrush(clrShadow);
        if (!rcInner.IsRectEmpty())
            ::FrameRect(hDC, &rcInner, hShadow);
        ::DeleteObject(hShadow);
        return;
    }
    // The top and left edges are drawn light, then a shadow line and an outer dark line along the
    // bottom and right, so the face looks raised.
    pDC->FillSolidRect(0, 0, cx, 1, clrLight);
    pDC->FillSolidRect(0, 0, 1, cy, clrLight);
    pDC->FillSolidRect(1, cy - 2, cx - 1, cy - 1, clrShadow);
    pDC->FillSolidRect(cx - 2, 1, cx - 1, cy - 1, clrShadow);
    pDC->FillSolidRect(0, cy - 1, cx - 1, cy, clrDark);
    pDC->FillSolidRect(cx - 1, 0, cx, cy, clrDark);
}

void CZMRMarkupButton::OnRenderFocusVisual(CZMRMarkupDrawingContext* pDC)
{
    CRect rc(0, 0, m_szRender.cx, m_szRender.cy);
    // At 3 pixels in, the focus rectangle lies inside the 4-pixel frame, between the edge and the
    // content.
    rc.DeflateRect(3, 3);
    rc = pDC->BoundToClip(rc);
    if (!rc.IsRectEmpty())
        DrawFocus(pDC->GetOutputDC(), rc);
}
