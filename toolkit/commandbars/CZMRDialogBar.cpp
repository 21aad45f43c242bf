/*
 * Implements a toolbar that hosts a child window (m_hWndChild) inside margins, with an optional
 * caption strip holding a caption control and a hide button. CalcLayout measures the caption as
 * the paint manager's gripper, sizes the bar from the stored docked or floating client size, and
 * creates and places the caption controls. ResizeBar turns a dragged window rect back into those
 * stored client sizes, and OnNcHitTest offers the resize edges for each dock position. OnSize fits
 * the child window into the client area left inside the margins. IsPointInside reads the
 * m_nCaptionHeight that CalcLayout stores, so it reflects the most recent layout.
 */
#include "CZMRDialogBar.h"
#include "CZMRBarManager.h"
#include "CZMRMenuBar.h"
#include "CZMRControls.h"
#include "CZMRDockContext.h"
#include "CZMRPaintManager.h"
#include "CZMRDrawHelpers.h"
#include "CZMRMeasureDC.h"
#include "CZMRFontDC.h"
#include "CZMRPenDC.h"
#include "CZMRBrushDC.h"
#include <algorithm>

// VERSIONABLE_SCHEMA makes CArchive pass an archive's stored schema on to the loading code rather
// than failing when it differs.
IMPLEMENT_SERIAL(CZMRDialogBar, CZMRToolBar, VERSIONABLE_SCHEMA | 0x21)

BEGIN_MESSAGE_MAP(CZMRDialogBar, CZMRToolBar)
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace
{
// The ids by which the caption controls are found among the bar's controls.
const int CaptionControlId = 9147;
const int HideButtonId = 9149;
const int CaptionButtonSize = 16;
// Width of the band inside the window rect that counts as a resize edge.
const int ResizeBorder = 3;
}

// Defaults are 3 px margins, a 50 by 50 minimum window, and a 200 by 200 client both docked and
// floating. The caption popup bar is created here and released in the destructor.
CZMRDialogBar::CZMRDialogBar()
    : m_rcMargins(3, 3, 3, 3), m_bResizable(TRUE), m_szMinimum(50, 50), m_bShowCaption(TRUE), m_bCaptionPopup(TRUE),
      m_nCaptionHeight(0), m_szDockedClient(200, 200), m_szFloatingClient(200, 200), m_hWndChild(nullptr),
      m_pCaptionPopupBar(new CCaptionPopupBar), m_bActive(FALSE)
{
    m_bCustomizable = FALSE;
}

CZMRDialogBar::~CZMRDialogBar()
{
    // Released through InternalRelease, balancing the new in the constructor.
    m_pCaptionPopupBar->InternalRelease();
}

// Measures without drawing: DrawGripper with bDraw FALSE on a measuring DC that uses the bar font.
// With no paint manager the result is 0 and pszGripper is left untouched.
int CZMRDialogBar::MeasureCaption(CSize* pszGripper) const
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return 0;
    // The paint manager takes a non-const bar.
    auto* pThis = const_cast<CZMRDialogBar*>(this);
    CZMRMeasureDC dc(nullptr);
    CZMRFontDC font(dc, pPaintManager->GetBarFont(pThis));
    const CSize sz = pPaintManager->DrawGripper(dc, pThis, FALSE);
    if (pszGripper)
        *pszGripper = sz;
    return sz.cy;
}

// With 3 px margins and an 18 px caption, the top margin comes out as 21.
CRect CZMRDialogBar::GetClientMargins() const
{
    CRect rc = m_rcMargins;
    if (m_bShowCaption)
        rc.top += MeasureCaption();
    return rc;
}

// ---------------------------------------------------------------- layout

CSize CZMRDialogBar::CalcLayout(int nLength, DWORD dwMode, CSize szClient)
{
    // A 200 by 200 client with 3 px margins gives 206 by 206.
    CSize sz(szClient.cx + m_rcMargins.left + m_rcMargins.right, szClient.cy + m_rcMargins.top + m_rcMargins.bottom);
    if (!m_bShowCaption)
    {
        // A zero caption height leaves IsPointInside no caption area to find.
        m_nCaptionHeight = 0;
        RemoveCaptionControls();
        // When stretched, the bar takes the full length along its dock: the height when docked
        // vertically, the width otherwise.
        if (dwMode & LM_STRETCH)
        {
            if (dwMode & LM_VERTDOCK)
                sz.cy = nLength;
            else
                sz.cx = nLength;
        }
        return sz;
    }

    CSize szGripper;
    const int nCaption = MeasureCaption(&szGripper);
    // Includes the top margin because IsPointInside measures the strip from the client top.
    m_nCaptionHeight = m_rcMargins.top + nCaption;
    sz.cy += nCaption;
    if (dwMode & LM_STRETCH)
    {
        if (dwMode & LM_VERTDOCK)
            sz.cy = nLength;
        else
            sz.cx = nLength;
    }
    // Caps the width at nLength for horizontal layouts and the height otherwise.
    if (dwMode & LM_HORZ)
        sz.cx = std::min<int>(sz.cx, nLength);
    else
        sz.cy = std::min<int>(sz.cy, nLength);

    // Both caption controls sit centred on the caption, 16 px high.
    const int y = m_rcMargins.top + nCaption / 2 - CaptionButtonSize / 2;
    // Controls are placed from the right edge leftwards: the hide button takes the rightmost 16 px
    // and the caption fills what remains.
    int nRight = sz.cx - m_rcMargins.right;
    CZMRControl* pHide = GetControls()->FindControlById(HideButtonId);
    // The hide button is created only for a closeable bar. An existing one on a bar that is no
    // longer closeable is hidden by flag, not removed.
    if (!pHide && IsCloseable())
        pHide = GetControls()->AddControl(new CControlButtonHide, HideButtonId, L"", -1, TRUE);
    if (pHide)
    {
        if (!IsCloseable())
            pHide->SetHideFlags(pHide->GetHideFlags() | zmrHideGeneric);
        else
        {
            pHide->SetHideFlags(pHide->GetHideFlags() & ~DWORD(zmrHideGeneric));
            pHide->SetRect(CRect(nRight - CaptionButtonSize, y, nRight, y + CaptionButtonSize));
            nRight -= CaptionButtonSize;
        }
    }
    // The control with this id is created below as a CControlCaptionPopup, and the cast relies on
    // that.
    auto* pCaption = static_cast<CControlCaptionPopup*>(GetControls()->FindControlById(CaptionControlId));
    if (!pCaption)
    {
        pCaption = static_cast<CControlCaptionPopup*>(
            GetControls()->AddControl(new CControlCaptionPopup, CaptionControlId, L"", -1, TRUE));
        pCaption->SetCommandBar(m_pCaptionPopupBar);
    }
    // The caption opens a popup only when popups are enabled and the popup bar has controls.
    // Otherwise a click on it drags the bar (see OnClick).
    pCaption->m_bHasPopup = m_bCaptionPopup && m_pCaptionPopupBar->GetControlCount() > 0;
    // The caption starts after the gripper width, so the two do not overlap.
    pCaption->SetRect(CRect(m_rcMargins.left + szGripper.cx, y, nRight, y + CaptionButtonSize));
    // An empty caption falls back to the bar title.
    pCaption->SetCaption(m_strCaption.IsEmpty() ? m_strTitle : m_strCaption);
    return sz;
}

void CZMRDialogBar::RemoveCaptionControls()
{
    // Without the strip its controls go too: a hidden caption could still be
    // clicked or picked by its letter. The layout makes them again when the
    // strip comes back.
    CZMRControls* pControls = GetControls();
    for (int nId : {CaptionControlId, HideButtonId})
    {
        CZMRControl* pControl = pControls->FindControlById(nId);
        if (!pControl)
            continue;
        // Clears the popped state first so the popped index never names a removed control.
        if (pControl->GetIndex() == m_nPoppedIndex)
            SetPoppedControl(-1);
        pControls->Remove(pControl);
    }
}

CSize CZMRDialogBar::CalcDynamicLayout(int /*nLength*/, DWORD dwMode)
{
    // 32000 is so large that the LM_HORZ cap leaves the floating width as computed.
    return CalcLayout(32000, dwMode, m_szFloatingClient);
}

CSize CZMRDialogBar::CalcFixedLayout(int nLength, DWORD dwMode, int /*nThickness*/)
{
    return CalcLayout(nLength, dwMode, m_szDockedClient);
}

void CZMRDialogBar::ResizeBar(const CRect& rcWindow, int nHitTest)
{
    // A rect below the minimum in either dimension is ignored, and the stored sizes stay as they
    // were.
    if (rcWindow.Width() < m_szMinimum.cx || rcWindow.Height() < m_szMinimum.cy)
        return;
    const CRect rcMargins = GetClientMargins();
    const CSize szClient(rcWindow.Width() - rcMargins.left - rcMargins.right,
                         rcWindow.Height() - rcMargins.top - rcMargins.bottom);
    // Floating bars store both dimensions and move the window directly. Docked bars store only the
    // dimension the dragged edge controls, then relayout.
    if (m_barPosition == zmrBarFloating)
    {
        m_szFloatingClient = szClient;
        CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
        MoveWindow(rcWindow, TRUE);
        Redraw();
        return;
    }
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT)
        m_szDockedClient.cx = szClient.cx;
    else
        m_szDockedClient.cy = szClient.cy;
    OnRecalcLayout();
}

// ---------------------------------------------------------------- window

LRESULT CZMRDialogBar::OnNcHitTest(CPoint point)
{
    if (!m_bResizable)
        return CZMRCommandBar::OnNcHitTest(point);
    CRect rc;
    GetWindowRect(&rc);
    // The inner rect: points within 3 px of the window edge become resize hits.
    rc.DeflateRect(ResizeBorder, ResizeBorder);
    // When this flag bit is set, the edge that would change the bar's length along its dock side
    // is not offered.
    const BOOL bStretched = (m_dwFlags & 0x40) != 0;
    switch (m_barPosition)
    {
    // Floating bars offer every edge, plus the corners where two edges meet.
    case zmrBarFloating:
        if (point.y < rc.top)
            return point.x < rc.left ? HTTOPLEFT : point.x >= rc.right ? HTTOPRIGHT : HTTOP;
        if (point.y >= rc.bottom)
            return point.x < rc.left ? HTBOTTOMLEFT : point.x >= rc.right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (point.x < rc.left)
            return HTLEFT;
        if (point.x >= rc.right)
            return HTRIGHT;
        break;
    // Docked bars offer only the edges facing away from the frame. Bottom bars grow upward, right
    // bars leftward, and top and left bars grow down or right.
    case zmrBarBottom:
        if (point.y <= rc.top)
            return HTTOP;
        if (point.x >= rc.right && !bStretched)
            return HTRIGHT;
        break;
    case zmrBarTop:
    case zmrBarLeft:
    {
        const BOOL bVertical = m_barPosition == zmrBarLeft;
        if (point.y >= rc.bottom && !(bStretched && bVertical))
            return HTBOTTOM;
        if (point.x >= rc.right && !(bStretched && !bVertical))
            return HTRIGHT;
        break;
    }
    case zmrBarRight:
        if (point.y >= rc.bottom && !bStretched)
            return HTBOTTOM;
        if (point.x <= rc.left)
            return HTLEFT;
        break;
    }
    return CZMRCommandBar::OnNcHitTest(point);
}

void CZMRDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // With no child window, or a destroyed one, there is nothing to fit.
    if (!m_hWndChild || !::IsWindow(m_hWndChild))
        return;
    // The child fills the client area minus the margins, with each size clamped at 0. For example,
    // cx 100 with 3 px side margins gives a width of 94.
    const CRect rcMargins = GetClientMargins();
    ::SetWindowPos(m_hWndChild, nullptr, rcMargins.left, rcMargins.top,
                   std::max<int>(0, cx - rcMargins.left - rcMargins.right),
                   std::max<int>(0, cy - rcMargins.top - rcMargins.bottom), SWP_NOACTIVATE | SWP_NOZORDER);
    ::InvalidateRect(m_hWndChild, nullptr, FALSE);
}

BOOL CZMRDialogBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && GetSafeHwnd())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The hide button, and a caption that opens its popup, are clicked
        // rather than held: the arrow over them.
        CZMRControl* pControl = HitTest(pt);
        // The hide button, and a caption with a popup, go to CZMRCommandBar. Every other spot,
        // including a caption that drags, goes to the toolbar's cursor handling.
        if (pControl && (pControl->GetID() != CaptionControlId ||
                         static_cast<CControlCaptionPopup*>(pControl)->m_bHasPopup))
            return CZMRCommandBar::OnSetCursor(pWnd, nHitTest, message);
    }
    return CZMRToolBar::OnSetCursor(pWnd, nHitTest, message);
}

int CZMRDialogBar::IsPointInside(CPoint ptScreen) const
{
    // Returns 1 only for points in the caption strip and -2 for everything else, including a bar
    // with no window.
    if (!GetSafeHwnd())
        return -2;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The strip runs from the client top to m_nCaptionHeight, which is 0 when the caption is
    // hidden.
    const CRect rcCaption(rcClient.left, rcClient.top, rcClient.right, m_nCaptionHeight);
    return rcCaption.PtInRect(pt) ? 1 : -2;
}

void CZMRDialogBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // The focus is inside when it is on the bar, on a window of it, or on a
    // window owned by one (a dialog a control opened).
    BOOL bActive = FALSE;
    if (GetSafeHwnd())
    {
        // ::GetParent returns the owner of a popup window, so climbing from the focus also reaches
        // the bar from a dialog that one of its controls opened.
        for (HWND h = ::GetFocus(); h && !bActive; h = ::GetParent(h))
            bActive = h == m_hWnd || ::IsChild(m_hWnd, h);
    }
    // This runs on every idle pass, so the bar redraws only when the active state changes.
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        Redraw();
    }
    CZMRToolBar::OnIdleUpdateCmdUI(wParam, lParam);
}

CZMRCommandBar* CZMRDialogBar::Clone(BOOL bRecursive)
{
    CZMRCommandBar* pClone = CZMRToolBar::Clone(bRecursive);
    // DYNAMIC_DOWNCAST yields null for a clone that is not a dialog bar, and then only the base
    // copy is returned.
    if (CZMRDialogBar* pDialogBar = DYNAMIC_DOWNCAST(CZMRDialogBar, pClone))
    {
        pDialogBar->m_rcMargins = m_rcMargins;
        pDialogBar->m_bResizable = m_bResizable;
        pDialogBar->m_szMinimum = m_szMinimum;
        pDialogBar->m_bShowCaption = m_bShowCaption;
        pDialogBar->m_bCaptionPopup = m_bCaptionPopup;
        pDialogBar->m_szDockedClient = m_szDockedClient;
        pDialogBar->m_szFloatingClient = m_szFloatingClient;
        // A copy whose caption cannot be made for want of memory is let go.
        try
        {
            pDialogBar->m_strCaption = m_strCaption;
        }
        catch (...)
        {
            pClone->InternalRelease();
            throw;
        }
    }
    return pClone;
}

// ---------------------------------------------------------------- caption controls

CZMRDialogBar::CControlButtonHide::CControlButtonHide()
{
    m_dwFlags = 0x1A;
}

void CZMRDialogBar::CControlButtonHide::Draw(CDC* pDC)
{
    // The close glyph, drawn as the menu bar's child buttons are.
    CZMRMenuBar::CControlMDIButton::DrawGlyph(pDC, this, L"r");
}

void CZMRDialogBar::CControlButtonHide::OnExecute()
{
    // Hides the parent bar rather than destroying it.
    if (m_pParent)
        m_pParent->SetVisible(FALSE);
}

CZMRDialogBar::CControlCaptionPopup::CControlCaptionPopup() : m_bHasPopup(FALSE)
{
    m_dwFlags = 0x1E;
}

void CZMRDialogBar::CControlCaptionPopup::Draw(CDC* pDC)
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    CZMRFontDC font(pDC, pPaintManager->GetBarFont(m_pParent));
    // A caption with no popup uses plain button-text colour. One with a popup is drawn like a
    // button, with a state frame and the state's text colour.
    COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    if (m_bHasPopup)
    {
        pPaintManager->DrawControlStateRect(pDC, this);
        clrText = pPaintManager->GetControlTextColor(this);
    }
    pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The 15 px right inset keeps the text clear of the arrow, which spans right - 13 to right -
    // 5.
    CRect rcText(m_rcControl.left + 2, m_rcControl.top, m_rcControl.right - (m_bHasPopup ? 15 : 2), m_rcControl.bottom);
    pDC->DrawText(GetCaption(), rcText, DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    if (m_bHasPopup)
    {
        // A small arrow pointing down, 8 wide and 4 high.
        const int y = m_rcControl.CenterPoint().y - 2;
        // With right at 100, the arrow's top runs from x 87 to 95 and its tip sits at x 91, 4 px
        // lower.
        const POINT pts[3] = {{m_rcControl.right - 13, y}, {m_rcControl.right - 5, y}, {m_rcControl.right - 9, y + 4}};
        // Pen and brush share the text colour, so the arrow is solid.
        CZMRPenDC pen(pDC->GetSafeHdc(), clrText);
        CZMRBrushDC brush(pDC->GetSafeHdc(), clrText);
        pDC->Polygon(pts, 3);
    }
}

BOOL CZMRDialogBar::CControlCaptionPopup::ShowPopup(BOOL bPopup)
{
    // With no popup, this reports success without opening anything.
    if (!m_bHasPopup)
        return TRUE;
    return CZMRControlPopup::ShowPopup(bPopup);
}

void CZMRDialogBar::CControlCaptionPopup::OnClick(BOOL bKeyboard, CPoint point)
{
    CZMRDialogBar* pBar = DYNAMIC_DOWNCAST(CZMRDialogBar, m_pParent);
    // A mouse click on a caption without a popup starts dragging the bar. Keyboard clicks and
    // popup captions keep the base behaviour.
    if (m_bHasPopup || bKeyboard || !pBar)
    {
        CZMRControlPopup::OnClick(bKeyboard, point);
        return;
    }
    pBar->StartDrag(point);
}

BOOL CZMRDialogBar::CControlCaptionPopup::OnLButtonDblClk(CPoint point)
{
    CZMRDialogBar* pBar = DYNAMIC_DOWNCAST(CZMRDialogBar, m_pParent);
    if (m_bHasPopup || !pBar)
        return CZMRControlPopup::OnLButtonDblClk(point);
    // Double-clicking a caption without a popup toggles between docked and floating.
    if (CZMRDockContext* pDockContext = pBar->GetDockContext())
        pDockContext->ToggleDocking();
    return TRUE;
}

void CZMRDialogBar::CControlCaptionPopup::AdjustAvoidRect(CRect& rcAvoid, BOOL /*bVertical*/)
{
    // Always passes FALSE for vertical, because the caption strip is laid out horizontally
    // whatever the bar's orientation.
    if (CZMRPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->AdjustAvoidRect(rcAvoid, this, FALSE);
}

CZMRDialogBar::CCaptionPopupBar::CCaptionPopupBar()
{
    m_dwDirection = 2;
}

void CZMRDialogBar::CCaptionPopupBar::ComputeAnchorFromControl()
{
    // The base anchor stands unless a caption control and a parent window exist. In that case the
    // popup anchors at the caption's bottom-left corner in screen coordinates, with direction 3.
    CZMRPopupBar::ComputeAnchorFromControl();
    CZMRCommandBar* pParent = GetParentBar();
    if (!m_pControlPopup || !pParent || !pParent->GetSafeHwnd())
        return;
    CPoint pt(m_pControlPopup->GetRect().left, m_pControlPopup->GetRect().bottom);
    pParent->ClientToScreen(&pt);
    m_ptAnchor = pt;
    m_dwDirection = 3;
}
