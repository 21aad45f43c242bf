// The layout of a popup bar: its column of controls with the rarely used
// ones hidden behind the expand button, the scrolled layout of a popup taller
// than the screen, the tear-off strip and the gallery gripper, and the
// relayout when the popup expands or its gallery changes size.
#include "CZMRPopupBar.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarClock.h"
#include "CZMRControl.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include "CZMRMenuSoundPlayer.h"
#include "CZMRMouseManager.h"
#include "CZMRPaintManager.h"
#include "CZMRPopupScrollLayout.h"
#include "CZMRShadowManager.h"
#include "CZMRToolTipContext.h"
#include "CZMRBufferDC.h"
#include "CZMRCompatibleDC.h"
#include "CZMRFontDC.h"

// ---------------------------------------------------------------- the expand button

CZMRPopupBar::CControlExpandButton::CControlExpandButton()
{
    m_controlType = zmrControlButton;
    m_dwFlags = zmrFlagSkipFocus | zmrFlagManualUpdate | zmrFlagNoMovable | zmrFlagShowTooltip;
}

// Draws through the paint manager of the parent bar, so a button without a parent or paint manager
// draws nothing. The TRUE argument draws, while CalcDynamicLayout makes the same call with FALSE
// to measure the button's height.
void CZMRPopupBar::CControlExpandButton::Draw(CDC* pDC)
{
    if (CZMRPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : nullptr)
        pPaintManager->DrawOverflowButton(pDC, 1, this, m_pParent, TRUE, 0);
}

// Only a parent that is a popup bar expands. On any other bar, executing the button does nothing.
void CZMRPopupBar::CControlExpandButton::OnExecute()
{
    if (CZMRPopupBar* pPopup = DYNAMIC_DOWNCAST(CZMRPopupBar, m_pParent))
        pPopup->Expand();
}

// The button exists only after a CalcDynamicLayout that found rarely used controls hidden. Until
// then this returns whatever FindControlById gives for a missing id.
CZMRControl* CZMRPopupBar::GetExpandButton() const
{
    return m_pControls->FindControlById(ZMR_ID_POPUPBAR_EXPAND);
}

// CalcDynamicLayout sets this from the first visible gallery. It stays zero for a popup of the
// normal bar type.
int CZMRPopupBar::GetResizeMode() const
{
    return m_nResizeMode;
}

// ---------------------------------------------------------------- rarely used controls

void CZMRPopupBar::UpdateRarelyUsed()
{
    // Without a manager, neither the rare marks nor the hide flags change.
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return;
    const int nCount = GetControlCount();
    // With full menus always shown, every mark is cleared and the popup counts as expanded, so
    // HidesRarelyUsed is false.
    if (pManager->GetOptions()->bAlwaysShowFullMenus)
    {
        for (int i = 0; i < nCount; i++)
            GetControl(i)->SetRarelyUsed(FALSE);
        m_bExpanded = TRUE;
        return;
    }

    // Recomputed by the second loop: it becomes true only when some control actually gets the
    // expand hide bit.
    m_bMoreControlsHidden = FALSE;
    const CZMRControl* pExpand = GetExpandButton();
    BOOL bFrequent = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        CZMRControl* pControl = GetControl(i);
        // Visibility ignores the internal and expand hide bits. A control hidden only by an
        // earlier pass of this method, or by scrolling, therefore still counts.
        const BOOL bVisible = pControl->IsVisible(zmrHideInternal | zmrHideExpand);
        if (pManager->IsControlRarelyUsed(pControl))
        {
            // A rare control that is not visible is not marked. It then cannot set
            // m_bMoreControlsHidden and make the expand button appear for nothing.
            pControl->SetRarelyUsed(bVisible);
        }
        else
        {
            pControl->SetRarelyUsed(FALSE);
            // The expand button itself never counts as a frequent control. Otherwise a popup of
            // only rare controls would hide them all behind it.
            if (bVisible && pControl != pExpand)
                bFrequent = TRUE;
        }
    }
    // A popup whose visible controls are all rare shows them all.
    for (int i = 0; i < nCount; i++)
    {
        CZMRControl* pControl = GetControl(i);
        // The expand bit is cleared first, so a control that stopped being rare, or any control
        // once the popup is expanded, becomes visible again.
        DWORD dwHide = pControl->GetHideFlags() & ~DWORD(zmrHideExpand);
        if (pControl->IsRarelyUsed() && !m_bExpanded && bFrequent)
        {
            dwHide |= zmrHideExpand;
            m_bMoreControlsHidden = TRUE;
        }
        // Hide flags are written only when they change.
        if (dwHide != pControl->GetHideFlags())
            pControl->SetHideFlags(dwHide);
    }
}

// ---------------------------------------------------------------- layout

CRect CZMRPopupBar::GetLayoutBorders() const
{
    // Uses the heights measured by the last CalcDynamicLayout: the tear-off strip above the
    // controls, the gripper and the expand button below them.
    CRect rcBorder = GetBorders();
    rcBorder.top += m_nTearOffHeight;
    rcBorder.bottom += m_nGripperHeight + m_nExpandHeight;
    return rcBorder;
}

// The parts stack from the bottom border upward. Example: height 200, bottom border 2, gripper 8,
// expand 14 gives the gripper 190..198 and the expand button 176..190.
void CZMRPopupBar::PlaceFrameParts(CSize szPopup)
{
    const CRect rcBorder = GetBorders();
    const int nLeft = rcBorder.left, nRight = szPopup.cx - rcBorder.right;
    m_rcTearOffHandle = m_nTearOffHeight ? CRect(nLeft, rcBorder.top, nRight, rcBorder.top + m_nTearOffHeight)
                                         : CRect(0, 0, 0, 0);
    const int nGripperBottom = szPopup.cy - rcBorder.bottom;
    m_rcResizeGripper = m_nGripperHeight ? CRect(nLeft, nGripperBottom - m_nGripperHeight, nRight, nGripperBottom)
                                         : CRect(0, 0, 0, 0);
    if (CZMRControl* pExpand = GetExpandButton(); pExpand && m_nExpandHeight)
    {
        const int nBottom = nGripperBottom - m_nGripperHeight;
        pExpand->SetRect(CRect(nLeft, nBottom - m_nExpandHeight, nRight, nBottom));
    }
}

CSize CZMRPopupBar::CalcDynamicLayout(int nLength, DWORD /*dwMode*/)
{
    // The lock makes OnRecalcLayout and ResizeToContent return at once while a layout is running.
    m_bLayoutLock = TRUE;
    // Before the window exists, text is measured on a DC of the desktop window.
    CClientDC dc(GetSafeHwnd() ? this : CWnd::FromHandle(::GetDesktopWindow()));
    CZMRPaintManager* pPaintManager = GetPaintManager();
    CFont* pOldFont = dc.SelectObject(pPaintManager->GetBarFont(this));
    // Drawing the handle into an empty rectangle with FALSE only measures it; its height is
    // reserved at the top.
    m_nTearOffHeight =
        m_bTearOffPopup ? pPaintManager->DrawTearOffHandle(&dc, CRect(0, 0, 0, 0), FALSE, FALSE).cy : 0;
    // These heights and the resize mode are reset on every layout. A normal-type bar thus never
    // gets a gripper or an expand strip.
    m_nGripperHeight = 0;
    m_nExpandHeight = 0;
    m_nResizeMode = 0;
    CSize sz;
    if (m_barType == zmrBarTypeNormal)
    {
        UpdateShortcutTexts();
        DWORD dwMode = 0x142;
        sz = m_pControls->CalcLayout(&dc, m_nMRUWidth, dwMode, GetLayoutBorders());
    }
    else
    {
        for (int i = 0; i < GetControlCount(); i++)
        {
            CZMRControl* pControl = GetControl(i);
            if (pControl->GetType() == zmrControlGallery && pControl->IsVisible())
            {
                m_nResizeMode = pControl->IsWidthAdjustable();
                break;
            }
        }
        // Mode 2 gets an 8-pixel gripper strip, and any other nonzero mode gets 11.
        if (m_nResizeMode)
            m_nGripperHeight = m_nResizeMode == 2 ? 8 : 11;
        // A length of zero, as OnRecalcLayout and ResizeToContent pass, is a fresh layout. Items
        // are expanded and the rare set is recomputed. Other lengths keep the current set.
        if (nLength == 0)
        {
            for (int i = 0; i < m_pControls->GetCount(); i++)
                m_pControls->GetAt(i)->ExpandIntoItems(0);
            UpdateRarelyUsed();
        }
        UpdateShortcutTexts();

        CZMRControl* pExpand = GetExpandButton();
        if (HidesRarelyUsed())
        {
            // The button is created once, on demand. AddControl may still return null, which
            // leaves the expand height at zero.
            if (!pExpand)
                pExpand = m_pControls->AddControl(new CControlExpandButton, ZMR_ID_POPUPBAR_EXPAND, L"", -1, TRUE);
            if (pExpand)
                m_nExpandHeight = pPaintManager->DrawOverflowButton(&dc, 1, pExpand, this, FALSE, 0).cy;
        }
        // The button stands across the bottom, outside the columns.
        if (pExpand)
            pExpand->SetVisible(FALSE);
        // The button is laid out invisible, so it takes no cell in the columns. It is shown again
        // only when it has a height, so a popup that hides nothing keeps it invisible.
        sz = m_pControls->CalcPopupLayout(&dc, nLength, 0, GetLayoutBorders());
        if (pExpand && m_nExpandHeight)
            pExpand->SetVisible(TRUE);
    }
    PlaceFrameParts(sz);
    dc.SelectObject(pOldFont);
    m_bLayoutLock = FALSE;
    return sz;
}

void CZMRPopupBar::LayoutScrolled(const CSize* pSize, BOOL bFromEnd, BOOL bRedraw)
{
    CSize sz;
    // With no size given and no window, the size stays empty.
    if (pSize)
        sz = *pSize;
    else if (GetSafeHwnd())
    {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        sz = rcWindow.Size();
    }
    m_rcScrollUp.SetRectEmpty();
    m_rcScrollDown.SetRectEmpty();

    CZMRPopupScrollLayout::CInput in;
    in.szPopup = sz;
    in.rcBorders = GetLayoutBorders();
    // The separator height is measured with a null DC and no control.
    in.nSeparator = GetPaintManager()->DrawSeparator(nullptr, this, nullptr, FALSE).cy;
    in.nFirst = m_nFirstVisible;
    in.nEnd = m_nEndVisible;
    in.bFromEnd = bFromEnd;
    const CZMRControl* pExpand = GetExpandButton();
    for (int i = 0; i < GetControlCount(); i++)
    {
        const CZMRControl* pControl = GetControl(i);
        CZMRPopupScrollLayout::CItem item;
        // Heights come from the rectangles of the last column layout, so that layout must run
        // before this one.
        item.nHeight = pControl->GetRect().Height();
        // Visibility ignores the internal bit, so controls scrolled out of view by an earlier pass
        // still take part. The expand button is left out because PlaceFrameParts places it.
        item.bVisible = pControl != pExpand && pControl->IsVisible(zmrHideInternal);
        item.bBeginGroup = pControl->GetBeginGroup();
        in.items.push_back(item);
    }
    const CZMRPopupScrollLayout::COutput out = CZMRPopupScrollLayout::Calc(in);
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        if (!in.items[i].bVisible)
            continue;
        // Controls out of view are hidden by the internal-layout bit, which
        // the next column layout clears.
        const BOOL bInView = !out.rects[i].IsRectEmpty();
        // Only controls in view get new rectangles. Those out of view keep their old ones, whose
        // heights the next scrolled layout reads.
        if (bInView)
            pControl->SetRect(out.rects[i]);
        const DWORD dwHide = bInView ? pControl->GetHideFlags() & ~DWORD(zmrHideInternal)
                                     : pControl->GetHideFlags() | zmrHideInternal;
        if (dwHide != pControl->GetHideFlags())
            pControl->SetHideFlags(dwHide);
    }
    m_nFirstVisible = out.nFirst;
    m_nEndVisible = out.nEnd;
    m_rcScrollUp = out.rcScrollUp;
    m_rcScrollDown = out.rcScrollDown;
    PlaceFrameParts(sz);
    if (bRedraw)
        Redraw();
}

// ---------------------------------------------------------------- expanding

void CZMRPopupBar::Expand()
{
    // Expands only once, and only when something is actually hidden.
    if (m_bExpanded || !m_bMoreControlsHidden)
        return;
    if (m_pToolTipContext)
        m_pToolTipContext->CancelToolTips();
    // m_bExpanding makes OnRecalcLayout move the window even when the rectangle is unchanged, and
    // selects the opening animation.
    m_bExpanding = TRUE;
    m_bExpanded = TRUE;
    // The popped and hot controls are reset before the controls move under them.
    SetPoppedControl(-1);
    SetHotControl(-1);
    OnRecalcLayout();
    m_bExpanding = FALSE;
    // Popups opened later in this tracking open expanded, and the release of
    // the click that expanded this one reaches nobody.
    CZMRMouseManager* pMouseManager = GetMouseManager();
    pMouseManager->m_bMenusExpanded = TRUE;
    pMouseManager->m_bSwallowNextButtonUp = TRUE;
}

void CZMRPopupBar::OnRecalcLayout()
{
    // Nothing happens during a layout, before the window exists or outside tracking.
    if (m_bLayoutLock || !GetSafeHwnd() || !m_bTracking)
        return;
    UpdateShortcutTexts();
    // The anchor is recomputed from the opener, so the new size is placed the way the popup first
    // opened.
    ComputeAnchorFromControl();
    const CSize sz = CalcDynamicLayout(0, 0);
    const CRect rc = CalcPopupRect(m_ptAnchor, sz);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!m_bExpanding && rc == rcWindow)
    {
        Redraw();
        return;
    }

    // Keyboard tips are hidden during the move and brought back at the end through a posted timer
    // message.
    const BOOL bTips = GetKeyboardTipLevel() > 0;
    if (bTips)
        HideKeyboardTips();
    CZMRPaintManager* pPaintManager = GetPaintManager();
    // Shadows are removed before the move and rebuilt afterward by ShowPopupShadow.
    if (pPaintManager->m_pShadowManager)
        pPaintManager->m_pShadowManager->RemoveShadows(this);

    // Only expanding animates; 5 is the header's value for no animation. Types 2 to 4 all unfold
    // here.
    const int nAnimation = m_bExpanding ? GetAnimationType() : 5;
    if (m_bExpanding && nAnimation >= 2 && nAnimation <= 4)
    {
        // The screen under the new rectangle is the first frame; the new
        // rows then unfold over it.
        CClientDC dcScreen(nullptr);
        CDC dcBack;
        dcBack.CreateCompatibleDC(&dcScreen);
        CBitmap bmpBack;
        bmpBack.CreateCompatibleBitmap(&dcScreen, rc.Width(), rc.Height());
        CBitmap* pOldBack = dcBack.SelectObject(&bmpBack);
        // The screen is copied while the popup still shows there, so the first frame holds its old
        // picture.
        CopyScreen(&dcBack, rc);

        // Hiding the window and updating the site repaints what lies behind the old popup. The
        // window is then moved without redrawing.
        ShowWindow(SW_HIDE);
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->UpdateWindow();
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        pPaintManager->ApplyBarWindowRegion(this);
        {
            CClientDC dc(this);
            // The saved screen is blitted at once, because SWP_NOREDRAW left the new area
            // unpainted.
            dc.BitBlt(0, 0, rc.Width(), rc.Height(), &dcBack, 0, 0, SRCCOPY);
            CBitmap bmpPicture;
            PaintPicture(&dc, rc.Size(), bmpPicture);
            CZMRCompatibleDC dcPicture(&dc, &bmpPicture);
            // The last argument is true when the new bottom lies below the old one.
            pPaintManager->AnimateUnfold(this, &dc, &dcPicture, rcWindow.bottom < rc.bottom);
        }
        // The old bitmap is selected back before bmpBack and dcBack are destroyed.
        dcBack.SelectObject(pOldBack);
        CZMRMenuSoundPlayer::GetInstance()->Request(CZMRMenuSoundPlayer::soundMenuPopup);
    }
    else
    {
        // Expanding plays the popup sound even without an animation.
        if (m_bExpanding)
            CZMRMenuSoundPlayer::GetInstance()->Request(CZMRMenuSoundPlayer::soundMenuPopup);
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        pPaintManager->ApplyBarWindowRegion(this);
    }

    ShowPopupShadow();
    // A popup opened from a popup control also restores that control's shadow.
    if (CZMRControlPopup* pControlPopup = DYNAMIC_DOWNCAST(CZMRControlPopup, m_pControlPopup))
        pControlPopup->AddControlShadow();
    Redraw();
    if (bTips)
        PostMessage(WM_TIMER, ZMR_TIMER_KEYBOARDTIPS, 0);
    m_bExpanding = FALSE;
}

void CZMRPopupBar::ResizeToContent()
{
    // Unlike OnRecalcLayout, this keeps the top-left corner instead of placing the popup again
    // from its anchor.
    if (m_bLayoutLock || !GetSafeHwnd() || !m_bTracking)
        return;
    const CSize sz = CalcDynamicLayout(0, 0);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rc(rcWindow.TopLeft(), sz);
    // The edge the gripper does not move stays where it is.
    if (IsRightToLeftWindow())
        rc.OffsetRect(rcWindow.right - rc.right, 0);
    if (rc != rcWindow)
    {
        if (GetKeyboardTipLevel() > 0)
            HideKeyboardTips();
        // The old region is dropped before resizing so it cannot clip the new size. It is applied
        // again afterward.
        SetWindowRgn(nullptr, FALSE);
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        CZMRPaintManager* pPaintManager = GetPaintManager();
        pPaintManager->ApplyBarWindowRegion(this);
        // Shadows are shifted by the change in size rather than rebuilt.
        if (pPaintManager->m_pShadowManager)
            pPaintManager->m_pShadowManager->OffsetShadows(this, rc.Width() - rcWindow.Width(),
                                                           rc.Height() - rcWindow.Height());
    }
    Redraw();
}

// ---------------------------------------------------------------- keys and the hot control

BOOL CZMRPopupBar::SetHotControl(int nIndex, int nKind)
{
    CZMRControl* pControl = GetControl(nIndex);
    // While scrolling, the internal hide bit means out of view. A control above the range becomes
    // the first, laid out from the start. One at or past the end fixes the range's end. Example:
    // range 3..9, index 10 sets the end to 11.
    if (m_bScrolling && pControl && (pControl->GetHideFlags() & zmrHideInternal))
    {
        if (nIndex < m_nFirstVisible)
        {
            m_nFirstVisible = nIndex;
            LayoutScrolled(nullptr, FALSE, TRUE);
        }
        else if (nIndex >= m_nEndVisible)
        {
            m_nEndVisible = nIndex + 1;
            LayoutScrolled(nullptr, TRUE, TRUE);
        }
    }
    // The expand button under the mouse expands the popup after a delay;
    // any other control, or the keyboard, stops it.
    if (GetSafeHwnd())
    {
        CZMRBarManager* pManager = GetBarManager();
        // Only a kind of zero on the expand button starts the delay, and only when the manager's
        // option asks for full menus after a delay.
        if (pControl && pControl == GetExpandButton() && nKind == 0 && pManager &&
            pManager->GetOptions()->bShowFullAfterDelay)
            SetTimer(TimerExpandButton, CZMRCommandBarClock::GetExpandButtonDelay(), nullptr);
        else
            KillTimer(TimerExpandButton);
    }
    // The scroll into view runs before the base class sets the hot control, so the control already
    // has its rectangle in view.
    return CZMRCommandBar::SetHotControl(nIndex, nKind);
}

int CZMRPopupBar::HandleHookedKeyDown(UINT nChar, LPARAM lParam)
{
    // A tear-off or resize drag reads Escape itself.
    if (m_bInCaptureLoop)
        return ZMR_HOOK_STOP;
    // Only a tracking popup that still hides rare controls, outside customize mode and with input
    // not suspended, can expand from the keyboard.
    if (nChar == VK_DOWN && HidesRarelyUsed() && m_bTracking && !IsCustomizeMode() && m_nInputSuspension == 0)
    {
        int nLast = -1;
        // Searches from the end for the last visible control other than the expand button.
        for (int i = GetControlCount() - 1; i >= 0 && nLast == -1; i--)
        {
            if (GetControl(i)->IsVisible() && GetControl(i) != GetExpandButton())
                nLast = i;
        }
        // A negative key state means Ctrl is held down. Returning 1 consumes the key once the
        // popup has expanded.
        if (::GetKeyState(VK_CONTROL) < 0 || (nLast != -1 && m_nHotIndex == nLast))
        {
            Expand();
            return 1;
        }
    }
    // Any other key, or a Down that does not expand the popup, goes to the base class's handling.
    return CZMRCommandBar::HandleHookedKeyDown(nChar, lParam);
}
