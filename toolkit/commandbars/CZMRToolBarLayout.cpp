// The tool bar's geometry: borders, the docked row or column with its expand
// button, the floating form with its caption buttons, and keeping the window
// sized to it.
#include "CZMRToolBar.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRFlagScope.h"
#include "CZMRFontDC.h"
#include "CZMRMeasureDC.h"
#include "CZMRPaintManager.h"
#include "CZMRPopupBar.h"
#include "CZMRPopupToolBar.h"
#include "CZMRResourceManager.h"
#include "CZMRWindowRect.h"
#include <algorithm>


namespace
{
// Room the expand button takes at the end of a docked bar.
const int ExpandButtonLength = 11;
// Width of a floating bar's sizing frame.
const int FloatingBorder = 3;

// The four docked sides form one contiguous range from zmrBarTop to zmrBarRight; the floating
// position lies outside it.
BOOL IsDockedPosition(int nPosition)
{
    return nPosition >= zmrBarTop && nPosition <= zmrBarRight;
}
} // namespace

CZMRToolBar::CControlButtonExpand::CControlButtonExpand()
{
    m_controlType = zmrControlButtonPopup;
    m_dwFlags = 0x1C;
}

BOOL CZMRToolBar::CControlButtonExpand::HasHiddenControls() const
{
    // A button that is not yet in a bar has nothing to count.
    if (!m_pParent)
        return FALSE;
    for (int i = 0; i < m_pParent->GetControlCount(); i++)
    {
        // Only controls hidden for lack of room, not for any other reason.
        if (m_pParent->GetControl(i)->GetHideFlags() == zmrHideWrap)
            return TRUE;
    }
    return FALSE;
}

void CZMRToolBar::CControlButtonExpand::Draw(CDC* pDC)
{
    // The second argument is 3 for a floating bar and 0 for a docked one. The last argument tells
    // the paint manager whether any control is wrap-hidden.
    if (CZMRPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : nullptr)
        pPaintManager->DrawOverflowButton(pDC, m_pParent->GetPosition() == zmrBarFloating ? 3 : 0, this, m_pParent,
                                          TRUE, HasHiddenControls());
}

// Closing clears the popup state, ends the open popup's menu loop and redraws the button. Opening
// first asks the site for a popup bar. If the site gives none, it makes a popup tool bar through
// the manager. It then fills the popup and opens it under the button.
BOOL CZMRToolBar::CControlButtonExpand::ShowPopup(BOOL bPopup)
{
    CZMRCommandBar* pBar = m_pParent;
    if (!pBar)
        return FALSE;
    if (!bPopup)
    {
        m_bPopup = FALSE;
        if (m_pCommandBar)
            m_pCommandBar->SetMenuLoopActive(FALSE);
        pBar->Redraw(GetRect());
        return TRUE;
    }

    // Drops any popup left from an earlier opening before a new one is built.
    SetCommandBar(nullptr);
    CZMRCommandBar* pPopup = nullptr;
    CWnd* pSite = pBar->GetSite();
    // The handle is kept so that the checks after each site message notice a bar window that was
    // destroyed or remade.
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (pSite && pSite->GetSafeHwnd())
    {
        ZMR_CREATEBAR_RECORD cs = {};
        cs.bPopup = TRUE;
        if (pSite->SendMessage(ZMR_WM_CREATECOMMANDBAR, 0, LPARAM(&cs)) != 0 && cs.pCommandBar)
        {
            // Only a popup bar is used. Any other bar the site returns is released, and the
            // default popup is made below instead.
            if (cs.pCommandBar->IsKindOf(RUNTIME_CLASS(CZMRPopupBar)))
                pPopup = cs.pCommandBar;
            else
                cs.pCommandBar->InternalRelease();
        }
        // The site may have taken the bar away meanwhile: nothing opens.
        if (m_pParent != pBar || pBar->GetSafeHwnd() != hWndBar)
        {
            if (pPopup)
                pPopup->InternalRelease();
            m_bPopup = FALSE;
            return FALSE;
        }
    }
    if (!pPopup)
        pPopup = CZMRPopupToolBar::CreatePopupToolBar(pBar->GetBarManager());
    if (!pPopup)
        return FALSE;
    // Unless the popup is a dialog bar, customizing is turned off for it.
    if (!pPopup->IsDialogBar())
        pPopup->SetCustomizable(FALSE);

    CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, pBar);
    CZMRBarManager* pManager = pBar->GetBarManager();
    // A bar with a dock context and a manager is filled by the manager. Any other tool bar gets
    // only copies of its wrap-hidden controls. A bar that is not a tool bar gets nothing.
    if (pToolBar && pToolBar->GetDockContext() && pManager)
    {
        pManager->FillExpandPopup(pToolBar, pPopup);
        if (pManager->OffersAddRemove(pToolBar))
        {
            // Counted before the entry is added, so the separator appears only when two or more
            // entries precede it. A single entry gets no group line.
            const BOOL bGroup = pPopup->GetControlCount() > 1;
            // The serial lets IsAlive tell whether the manager seen after the Add call is still
            // the same one.
            const UINT nManagerSerial = pManager->GetSerial();
            CZMRControl* pAddRemove = pPopup->GetControls()->Add(zmrControlPopup, ZMR_ID_TOOLBAR_ADDREMOVE);
            // The site, asked for the entry's bar, may have taken the bar
            // away or closed the frame, its manager with it: nothing opens.
            if (m_pParent != pBar || pBar->GetSafeHwnd() != hWndBar ||
                !CZMRBarManager::IsAlive(pManager, nManagerSerial))
            {
                pPopup->InternalRelease();
                m_bPopup = FALSE;
                return FALSE;
            }
            if (pAddRemove)
            {
                pAddRemove->SetFlags(pAddRemove->GetFlags() | zmrFlagManualUpdate);
                pAddRemove->SetBeginGroup(bGroup);
                CString strCaption;
                GetResourceManager()->LoadString(&strCaption, ZMR_ID_TOOLBAR_ADDREMOVE);
                // An empty resource string falls back to the built-in English caption.
                pAddRemove->SetCaption(strCaption.IsEmpty() ? CString(L"&Add or Remove Buttons") : strCaption);
                if (CZMRCommandBar* pAddRemovePopup = pAddRemove->GetCommandBar())
                    pManager->FillAddRemovePopup(pToolBar, pAddRemovePopup);
            }
        }
    }
    else if (pToolBar)
    {
        pToolBar->CopyControlsWithoutRoom(pPopup);
    }
    SetCommandBar(pPopup);
    // The local creation reference is released once the popup has been handed to the button.
    pPopup->InternalRelease();

    const int nSelected = GetSelected();
    m_bPopup = pPopup->OpenAsPopup(this, nSelected == 2 || nSelected == 3);
    pBar->Redraw(GetRect());
    return m_bPopup;
}

// Only controls whose hide flags are exactly zmrHideWrap are copied. The copy loses that flag so
// it shows in the popup, and a copy that AddCopy fails to make is skipped.
void CZMRToolBar::CopyControlsWithoutRoom(CZMRCommandBar* pPopup) const
{
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        if (pControl->GetHideFlags() != zmrHideWrap)
            continue;
        CZMRControl* pCopy = pPopup->GetControls()->AddCopy(pControl);
        if (!pCopy)
            continue;
        pCopy->SetHideFlags(pCopy->GetHideFlags() & ~DWORD(zmrHideWrap));
        pCopy->SetBeginGroup(FALSE);
    }
}

CZMRToolBar::CControlButtonHide::CControlButtonHide()
{
    m_dwFlags = 0x1A;
}

void CZMRToolBar::CControlButtonHide::Draw(CDC* pDC)
{
    if (CZMRPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : nullptr)
        pPaintManager->DrawOverflowButton(pDC, 2, this, m_pParent, TRUE, 0);
}

void CZMRToolBar::CControlButtonHide::OnExecute()
{
    // For a tool-bar parent this runs CZMRToolBar::SetVisible, which notifies the site and may
    // remove a torn-off bar.
    if (m_pParent)
        m_pParent->SetVisible(FALSE);
}

CZMRControl* CZMRToolBar::FindOrAddButton(int nId)
{
    // Each id is made once and found by id afterwards. Any id other than ZMR_ID_TOOLBAR_EXPAND
    // makes a hide button.
    CZMRControl* pButton = GetControls()->FindControlById(nId);
    if (!pButton)
    {
        CZMRControl* pNew = nId == ZMR_ID_TOOLBAR_EXPAND ? static_cast<CZMRControl*>(new CControlButtonExpand)
                                                         : new CControlButtonHide;
        pButton = GetControls()->AddControl(pNew, nId, L"", -1, TRUE);
    }
    return pButton;
}

BOOL CZMRToolBar::SetPosition(int barPosition)
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return FALSE;
    if (IsDockedPosition(barPosition))
        return pManager->DockToolBarSide(this, barPosition);
    if (barPosition == zmrBarFloating)
        return pManager->FloatToolBar(this);
    return FALSE;
}

CRect CZMRToolBar::GetBorders() const
{
    if (m_barPosition == zmrBarFloating)
        return CRect(FloatingBorder, FloatingBorder, FloatingBorder, FloatingBorder);
    // Docked: the command bar's borders plus the gripper, measured by DrawGripper with no DC. A
    // gripper of 8 by 0 adds 8 to the left border only.
    CRect rcBorder = CZMRCommandBar::GetBorders();
    CZMRPaintManager* pPaintManager = GetPaintManager();
    if (IsGripperShown() && pPaintManager)
    {
        const CSize szGripper = pPaintManager->DrawGripper(nullptr, const_cast<CZMRToolBar*>(this), FALSE);
        rcBorder.left += szGripper.cx;
        rcBorder.top += szGripper.cy;
    }
    return rcBorder;
}

CZMRCaptionButton* CZMRToolBar::AddCaptionButton(UINT nCommand)
{
    m_captionButtons.push_back(std::make_unique<CZMRCaptionButton>(nCommand));
    return m_captionButtons.back().get();
}

CZMRCaptionButton* CZMRToolBar::FindCaptionButton(UINT nCommand) const
{
    for (const auto& pButton : m_captionButtons)
        if (pButton->GetCommand() == nCommand)
            return pButton.get();
    return nullptr;
}

CRect CZMRToolBar::GetFloatingCaptionRect() const
{
    // For example, a client area 200 wide with 3-pixel borders leaves 194, or 176 when a close
    // button is present.
    CRect rc = CZMRClientRect(this);
    const CRect rcBorders = GetBorders();
    rc.DeflateRect(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    if (FindCaptionButton(SC_CLOSE))
        rc.right -= 18;
    return rc;
}

CSize CZMRToolBar::CalcFixedLayout(int nLength, DWORD dwMode, int nThickness)
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    CZMRMeasureDC dc(nullptr);
    CZMRFontDC font(dc, pPaintManager ? pPaintManager->GetBarFont(this) : nullptr);
    CRect rcBorder = GetBorders();
    // A docked bar never shows the hide button. The expand button is created hidden, and only the
    // second layout pass below reveals it.
    if (CZMRControl* pHide = GetControls()->FindControlById(ZMR_ID_TOOLBAR_HIDE))
        pHide->SetVisible(FALSE);

    CZMRControl* pExpand = nullptr;
    if (m_bShowExpandButton)
    {
        pExpand = FindOrAddButton(ZMR_ID_TOOLBAR_EXPAND);
        pExpand->SetVisible(FALSE);
    }
    const BOOL bVert = (dwMode & zmrLayoutVertDock) != 0;
    CZMRBarManager* pManager = GetBarManager();
    CSize sz;
    // When the manager keeps the expand button, the plain pass is skipped and room for the button
    // is reserved straight away.
    if (!pExpand || !pManager || !pManager->KeepsExpandButton(this))
    {
        DWORD dwLayout = dwMode;
        sz = GetControls()->CalcLayout(dc, nLength, dwLayout, rcBorder, nThickness);
        if (!(dwMode & zmrLayoutCommit))
        {
            // Measuring: never shorter than the smallest form plus the room
            // the expand button would need once controls start to hide.
            DWORD dwSmallest = dwMode;
            const CSize szSmallest = GetControls()->CalcLayout(dc, 1, dwSmallest, rcBorder, nThickness);
            // With one visible control nothing can hide behind the button, so no room is added.
            // Otherwise a smallest form 40 wide makes the result at least 51 wide.
            if (GetControls()->GetVisibleCount() > 1)
            {
                if (bVert)
                    sz.cy = std::max(sz.cy, szSmallest.cy + ExpandButtonLength);
                else
                    sz.cx = std::max(sz.cx, szSmallest.cx + ExpandButtonLength);
            }
            return sz;
        }
        // Committing: when no control wrapped out of the row, the plain layout stands and the
        // expand button stays hidden.
        BOOL bHidden = FALSE;
        for (int i = 0; i < GetControlCount() && !bHidden; i++)
            bHidden = (GetControl(i)->GetHideFlags() & zmrHideWrap) != 0;
        if (!bHidden || !pExpand)
        {
            if (m_nPending & zmrPendingLayout)
            {
                m_nPending &= ~zmrPendingLayout;
                Redraw();
            }
            return sz;
        }
    }

    // Reserves the button's room at the end of the row or column, for example a right border of 2
    // grows to 13. The layout then runs again, so fewer controls may fit.
    if (bVert)
        rcBorder.bottom += ExpandButtonLength;
    else
        rcBorder.right += ExpandButtonLength;
    DWORD dwLayout = dwMode;
    sz = GetControls()->CalcLayout(dc, nLength, dwLayout, rcBorder, nThickness);
    // It came last in the row, so the layout hid it with the rest.
    pExpand->SetHideFlags(pExpand->GetHideFlags() & ~DWORD(zmrHideGeneric | zmrHideWrap));
    if (pPaintManager)
    {
        SIZE szBar = sz;
        pPaintManager->DrawOverflowButton(dc, 0, pExpand, this, FALSE, reinterpret_cast<LPARAM>(&szBar));
    }
    if ((dwMode & zmrLayoutCommit) && (m_nPending & zmrPendingLayout))
    {
        m_nPending &= ~zmrPendingLayout;
        Redraw();
    }
    return sz;
}

CSize CZMRToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    CZMRMeasureDC dc(nullptr);
    CZMRFontDC font(dc, pPaintManager ? pPaintManager->GetBarFont(this) : nullptr);
    // The gripper height serves as the caption strip's height and as the size of each square
    // caption button. The controls start one pixel below the strip.
    const int h = pPaintManager ? pPaintManager->DrawGripper(dc, this, FALSE).cy : 0;
    CRect rcBorder = GetBorders();
    rcBorder.top += h + 1;

    CZMRBarManager* pManager = GetBarManager();
    CZMRControl* pHide = nullptr;
    if (m_bCloseable > 0)
    {
        pHide = FindOrAddButton(ZMR_ID_TOOLBAR_HIDE);
        pHide->SetVisible(FALSE);
    }
    CZMRControl* pExpand = nullptr;
    if (m_bShowExpandButton && pManager)
    {
        pExpand = FindOrAddButton(ZMR_ID_TOOLBAR_EXPAND);
        pExpand->SetVisible(FALSE);
    }

    CSize sz;
    // A popup-type bar is laid out as a menu, after its shortcut texts are refreshed.
    if (m_barType == zmrBarTypePopup)
    {
        UpdateShortcutTexts();
        sz = GetControls()->CalcPopupLayout(dc, 0, 0, rcBorder);
    }
    else
    {
        DWORD dwLayout = dwMode;
        sz = GetControls()->CalcLayout(dc, nLength, dwLayout, rcBorder);
    }

    // While the expand button is kept (the user removed a button through its
    // popup), the bar stays wide enough to show it in the caption strip
    // beside the hide button, or the removed button could not come back.
    if (pExpand && pManager->KeepsExpandButton(this))
        sz.cx = std::max(sz.cx, LONG(2 * FloatingBorder + h + (pHide ? h : 0)));

    // The caption buttons sit right to left in the caption strip.
    int x = sz.cx - FloatingBorder;
    // Caption buttons start 3 pixels in from the right edge. With sz.cx 100 and h 14, the hide
    // button spans 83 to 97 and the expand button spans 69 to 83.
    if (pHide)
    {
        pHide->SetVisible(TRUE);
        pHide->SetRect(CRect(x - h, 3, x, h + 3));
        x -= h;
    }
    // The expand button is shown only when it would still start right of x 0 and the manager keeps
    // it.
    if (pExpand && x - h > 0 && (!pManager || pManager->KeepsExpandButton(this)))
    {
        pExpand->SetVisible(TRUE);
        pExpand->SetRect(CRect(x - h, 3, x, h + 3));
    }
    if ((dwMode & zmrLayoutCommit) && (m_nPending & zmrPendingLayout))
    {
        m_nPending &= ~zmrPendingLayout;
        Redraw();
    }
    return sz;
}

void CZMRToolBar::OnRecalcLayout()
{
    // The flag stops re-entry while the frame layout or the WM_SIZE sent below calls back into
    // this method.
    if (!GetSafeHwnd() || !IsVisible() || m_bInRecalcLayout)
        return;
    CZMRFlagScope inLayout(m_bInRecalcLayout, TRUE);
    if (IsDockedPosition(m_barPosition))
    {
        // Docked bars are placed by the frame: through the manager or, without one, by resending
        // WM_SIZE to the site as SetVisible does.
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->RecalcFrameLayout();
        else if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        {
            CRect rc;
            pSite->GetClientRect(rc);
            pSite->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
        }
    }
    else if (m_barPosition == zmrBarFloating)
    {
        // Horizontal, at the remembered width, committed.
        const CSize sz = CalcDynamicLayout(-1, zmrLayoutMRUWidth | LM_HORZ | zmrLayoutCommit);
        SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Redraw();
}
