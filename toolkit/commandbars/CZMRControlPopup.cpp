/*
 * A control that opens a command bar as its popup, in three kinds: plain popup, button popup and
 * split button popup. It holds one reference to that bar through SetCommandBar. A shallow copy
 * shares the source's bar, and a recursive copy clones it. m_bPopup tracks whether the bar is
 * open. Hover, clicks, selection, access keys and drags reach the parent bar through
 * SetPoppedControl, with this control's index to open or -1 to close. On load only the bar id is
 * kept, and RelinkBarsAfterLoad later resolves it against the bar list, refusing links that would
 * form a cycle.
 */
#include "CZMRControlPopup.h"
#include "CZMRCommandBar.h"
#include "CZMRCommandBarList.h"
#include "CZMRPropExchange.h"
#include "CZMRControls.h"
#include "CZMRBarManager.h"
#include "CZMRPaintManager.h"
#include "CZMRPopupBar.h"
#include "CZMRShadowManager.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CZMRControlPopup, CZMRControlButton, VERSIONABLE_SCHEMA | 0x21)

CZMRControlPopup::CZMRControlPopup()
    : m_bPopup(FALSE), m_pCommandBar(nullptr), m_nSavedBarId(0), m_bShadowUnderControl(TRUE)
{
    m_controlType = zmrControlPopup;
}

CZMRControlPopup::~CZMRControlPopup()
{
    // The bar reference is given up through the same path as any replacement.
    SetCommandBar(nullptr);
}

void CZMRControlPopup::SetCommandBar(CZMRCommandBar* pCommandBar)
{
    ZMRReplaceReference(m_pCommandBar, pCommandBar);
}

CZMRControlPopup* CZMRControlPopup::CreateWithType(int controlType)
{
    // Only the three popup kinds are accepted; any other type gives null and creates no control.
    if (controlType != zmrControlPopup && controlType != zmrControlButtonPopup &&
        controlType != zmrControlSplitButtonPopup)
        return nullptr;
    CZMRControlPopup* pControl = new CZMRControlPopup;
    pControl->m_controlType = controlType;
    return pControl;
}

void CZMRControlPopup::ExpandIfHovered()
{
    CZMRPopupBar* pPopup = DYNAMIC_DOWNCAST(CZMRPopupBar, m_pCommandBar);
    // Only a plain popup whose bar is open expands it; button and split popups never do here.
    if (IsPopupOpen() && pPopup && m_controlType == zmrControlPopup)
        pPopup->Expand();
}

CZMRCommandBar* CZMRControlPopup::GetCommandBar() const
{
    return m_pCommandBar;
}

BOOL CZMRControlPopup::IsPopupOpen() const
{
    return m_bPopup;
}

void CZMRControlPopup::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    CZMRControlButton::Copy(pControl, bRecursive);

    CZMRCommandBar* pSourceBar = pControl->GetCommandBar();
    if (bRecursive && pSourceBar)
    {
        // The clone comes with its own reference and SetCommandBar takes another. The local
        // reference is therefore released after success, and also before rethrowing when
        // SetCommandBar throws.
        CZMRCommandBar* pClone = pSourceBar->Clone(TRUE);
        try
        {
            SetCommandBar(pClone);
        }
        catch (...)
        {
            if (pClone)
                pClone->InternalRelease();
            throw;
        }
        if (pClone)
            pClone->InternalRelease();
    }
    else
    {
        // A shallow copy shares the source's bar, or null when the source has none.
        SetCommandBar(pSourceBar);
    }
}

BOOL CZMRControlPopup::Compare(CZMRControl* pOther)
{
    if (!CZMRControlButton::Compare(pOther) || !pOther->IsKindOf(RUNTIME_CLASS(CZMRControlPopup)))
        return FALSE;
    CZMRCommandBar* pOtherBar = pOther->GetCommandBar();
    // Bars are compared by their controls only when both popups have one; if either lacks a bar,
    // the popups count as equal.
    if (m_pCommandBar && pOtherBar)
        return m_pCommandBar->GetControls()->IsEqual(pOtherBar->GetControls());
    return TRUE;
}

// ---------------------------------------------------------------- opening and closing

BOOL CZMRControlPopup::ShowPopup(BOOL bPopup)
{
    if (!m_pCommandBar)
        return FALSE;
    // A split button whose enabled state is 4 never changes its popup state here.
    if (m_controlType == zmrControlSplitButtonPopup && GetEnabled() == 4)
        return FALSE;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
    {
        // Taken off its bar while its popup is open, the control still
        // closes it: nothing may track a popup whose opener is gone.
        if (bPopup || !m_bPopup)
            return FALSE;
        m_bPopup = FALSE;
        m_pCommandBar->SetMenuLoopActive(FALSE);
        return TRUE;
    }
    // The state is set before the bar opens and reset to FALSE if OpenAsPopup fails.
    m_bPopup = bPopup;
    if (!bPopup)
    {
        m_pCommandBar->SetMenuLoopActive(FALSE);
        RepaintInParentBar(TRUE);
        return TRUE;
    }
    // The site and the parent bar are painted at once, before the popup opens.
    RepaintInParentBar(FALSE);
    if (CWnd* pSite = m_pParent->GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    m_pParent->UpdateWindow();
    // A bar already in tracking mode is not opened again, and the call still counts as success.
    if (m_pCommandBar->IsTrackingMode())
        return TRUE;
    // The second argument is TRUE when the selection state is 2 or 3.
    if (!m_pCommandBar->OpenAsPopup(this, m_bSelected == 2 || m_bSelected == 3))
    {
        m_bPopup = FALSE;
        return FALSE;
    }
    AddControlShadow();
    return TRUE;
}

void CZMRControlPopup::AdjustAvoidRect(CRect& rcAvoid, BOOL bVertical)
{
    GetPaintManager()->AdjustAvoidRect(rcAvoid, this, bVertical);
}

void CZMRControlPopup::AddControlShadow()
{
    // The range test relies on the enumeration order from zmrControlPopup to
    // zmrControlSplitButtonPopup. No shadow is drawn inside popup bars or floating popup-type
    // bars.
    if (m_controlType < zmrControlPopup || m_controlType > zmrControlSplitButtonPopup || !m_pCommandBar || !m_pParent)
        return;
    if (m_pParent->GetPosition() == zmrBarPopup ||
        (m_pParent->GetPosition() == zmrBarFloating && m_pParent->GetType() == zmrBarTypePopup))
        return;
    CZMRPopupBar* pPopup = DYNAMIC_DOWNCAST(CZMRPopupBar, m_pCommandBar);
    CZMRPaintManager* pPaintManager = GetPaintManager();
    if (!pPopup || !pPopup->GetShowShadow() || !m_bShadowUnderControl || !pPaintManager->m_bShowShadow ||
        !pPaintManager->m_pShadowManager || IsCustomizeMode())
        return;
    // The shadow follows the control's rectangle in screen coordinates and is tied to the popup
    // bar.
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    pPaintManager->m_pShadowManager->SetShadowRect(rc.left, rc.top, rc.right, rc.bottom, pPopup);
}

// ---------------------------------------------------------------- input

void CZMRControlPopup::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    // In customize mode the click first selects this control for customizing, and it ends by
    // starting a move.
    const BOOL bCustomize = IsCustomizeMode();
    if (bCustomize)
    {
        CZMRBarManager* pManager = GetBarManager();
        if (!m_pParent || !pManager)
            return;
        pManager->SetCustomizeSelection(this);
    }
    // Taken unless the popup is already open from a bar that is not a popup bar; that case ends
    // the menu loop instead.
    if (!(IsPopupOpen() && m_pParent && m_pParent->GetPosition() != zmrBarPopup))
    {
        if (!bCustomize && m_controlType == zmrControlSplitButtonPopup)
        {
            // From the keyboard, a split button with enabled state 5 opens its popup; any other
            // state runs the command.
            if (bKeyboard)
            {
                if (GetEnabled() == 5 && m_pParent)
                    m_pParent->SetPoppedControl(m_nIndex);
                else
                    ExecuteAfterHook();
                return;
            }
            const CRect rcMain = GetPaintManager()->GetSplitMainPartRect(this);
            // A click on the main part inside a popup-type bar only stops the hover timer, and
            // OnLButtonUp runs the command there. Elsewhere a press is tracked unless the enabled
            // state is 5.
            if (rcMain.PtInRect(point))
            {
                if (m_pParent && m_pParent->GetType() == zmrBarTypePopup)
                    m_pParent->KillTimer(ZMR_TIMER_HOVER);
                else if (GetEnabled() != 5)
                    TrackPress(rcMain);
                return;
            }
            if (GetEnabled() == 4)
                return;
        }
        // In customize mode a popup whose bar is not customizable is not opened.
        if (m_pParent && (!bCustomize || !m_pCommandBar || m_pCommandBar->IsCustomizable()))
            m_pParent->SetPoppedControl(m_nIndex);
    }
    else
    {
        m_pParent->SetMenuLoopActive(FALSE);
    }
    if (bCustomize)
        BeginControlMove(point);
}

void CZMRControlPopup::OnLButtonUp(CPoint point)
{
    if (!m_pCommandBar)
    {
        CZMRControlButton::OnLButtonUp(point);
        return;
    }
    // Runs the command only for a point left of the split part. With the control's right edge at
    // 100 and a split width of 12, x up to 87 executes.
    if (GetEnabled() && m_controlType == zmrControlSplitButtonPopup && m_pParent &&
        m_pParent->GetType() == zmrBarTypePopup && point.x + GetPaintManager()->m_nPopupSplitWidth < m_rcControl.right &&
        GetEnabled() != 5)
        OnExecute();
}

BOOL CZMRControlPopup::OnLButtonDblClk(CPoint point)
{
    CZMRPopupBar* pPopup = DYNAMIC_DOWNCAST(CZMRPopupBar, m_pCommandBar);
    if ((m_controlType != zmrControlPopup && m_controlType != zmrControlButtonPopup) || !pPopup)
        return CZMRControlButton::OnLButtonDblClk(point);
    // A double click on a closed popup first sends a button-down to the parent bar. If the popup
    // is still closed afterwards, nothing more happens.
    if (!IsPopupOpen() && m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    if (!IsPopupOpen())
        return FALSE;
    if (CZMRControl* pDefault = pPopup->GetControl(pPopup->GetDefaultItem(TRUE)))
    {
        pDefault->OnExecute();
        return TRUE;
    }
    // Without a default item the double click shows what the menu hides.
    if (pPopup->HidesRarelyUsed())
    {
        pPopup->Expand();
        return TRUE;
    }
    return FALSE;
}

void CZMRControlPopup::OnMouseMove(CPoint point)
{
    if (!m_pCommandBar || !GetEnabled() || m_controlType != zmrControlSplitButtonPopup || !m_bSelected)
        return;
    // Only while already selected: the state becomes 4 inside the main part and 5 elsewhere, with
    // a repaint only when it changes.
    const int nSelected = GetPaintManager()->GetSplitMainPartRect(this).PtInRect(point) ? 4 : 5;
    if (nSelected != m_bSelected)
    {
        m_bSelected = nSelected;
        RepaintInParentBar(FALSE);
    }
}

void CZMRControlPopup::OnMouseHover()
{
    // Opens on hover when the parent is in tracking state 2 or sits in a popup position; otherwise
    // the button's hover behaviour applies.
    if (m_pCommandBar && GetEnabled() && m_pParent &&
        (m_pParent->GetTrackingState() == 2 || m_pParent->GetPosition() == zmrBarPopup))
    {
        m_pParent->SetPoppedControl(m_nIndex);
        return;
    }
    CZMRControlButton::OnMouseHover();
}

BOOL CZMRControlPopup::OnSelectionChange(int bSelected)
{
    if (!CZMRControlButton::OnSelectionChange(bSelected))
        return FALSE;
    if (!m_pCommandBar || !m_pParent)
        return TRUE;
    const BOOL bPopupParent = m_pParent->IsPopupBar();
    // Plain popups, and any popup on a popup-type bar, open on selection in tracking state 2 and
    // close on deselection, both only when the parent is not a popup bar. Other kinds open only
    // for selection 2 or 3.
    if (m_controlType == zmrControlPopup || m_pParent->GetType() == zmrBarTypePopup)
    {
        if (bSelected && GetEnabled() && m_pParent->GetTrackingState() == 2 && !bPopupParent)
            m_pParent->SetPoppedControl(m_nIndex);
        else if (!bSelected && IsPopupOpen() && !bPopupParent)
            m_pParent->SetPoppedControl(-1);
    }
    else if ((bSelected == 2 || bSelected == 3) && GetEnabled() && m_pParent->GetTrackingState() == 2)
    {
        m_pParent->SetPoppedControl(m_nIndex);
    }
    return TRUE;
}

void CZMRControlPopup::OnAccessKeyPressed()
{
    if (m_pCommandBar && m_pParent)
    {
        // The site, told of the selection, may take this control off its
        // bar: nothing opens then.
        CZMRCommandBar* pParent = m_pParent;
        pParent->SetHotControl(m_nIndex, 2);
        if (m_pParent == pParent)
            pParent->SetPoppedControl(m_nIndex);
        return;
    }
    ExecuteAfterHook();
}

// ---------------------------------------------------------------- customisation

BOOL CZMRControlPopup::CanDropOnBar(CZMRCommandBar* pBar, CPoint /*point*/, DROPEFFECT& /*dropEffect*/)
{
    // Walks up the parent bars and refuses any bar that is this popup's own bar or lies anywhere
    // inside it.
    for (CZMRCommandBar* p = pBar; p; p = p->GetParentBar())
    {
        if (p == m_pCommandBar)
            return FALSE;
    }
    return TRUE;
}

BOOL CZMRControlPopup::ContainsPopupOf(CZMRControlPopup* pOther) const
{
    if (!m_pCommandBar || !pOther || !pOther->m_pCommandBar)
        return FALSE;
    // Two popups that share one bar count as containing each other.
    if (m_pCommandBar == pOther->m_pCommandBar)
        return TRUE;
    CZMRControls* pControls = m_pCommandBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++)
    {
        CZMRControlPopup* pChild = DYNAMIC_DOWNCAST(CZMRControlPopup, pControls->GetAt(i));
        // Each child popup is checked in both directions, and the control itself is skipped.
        if (pChild && pChild != this && (pChild->ContainsPopupOf(pOther) || pOther->ContainsPopupOf(pChild)))
            return TRUE;
    }
    return FALSE;
}

void CZMRControlPopup::OnOtherControlDraggedOver(CZMRControl* pDragged, CPoint /*point*/, DROPEFFECT& /*dropEffect*/)
{
    if (!m_pCommandBar || !m_pCommandBar->IsCustomizable() || !m_pParent)
        return;
    CZMRControlPopup* pDraggedPopup = DYNAMIC_DOWNCAST(CZMRControlPopup, pDragged);
    // A dragged popup that contains this one closes this popup and clears the hot control; any
    // other dragged control opens this popup.
    if (pDraggedPopup && pDraggedPopup->ContainsPopupOf(this))
    {
        m_pParent->SetPoppedControl(-1);
        // The site, told the popup closed, may have taken this control off,
        // or closed the frame with its bars.
        if (m_pParent)
            m_pParent->SetHotControl(-1);
        return;
    }
    m_pParent->SetPoppedControl(m_nIndex);
}

void CZMRControlPopup::DoPropExchange(CZMRPropExchange* pPX)
{
    // The control's keys: a popup never stored the button's older style key.
    CZMRControl::DoPropExchange(pPX);
    if (!pPX)
        return;
    // The bar is stored by id. On load the id waits in m_nSavedBarId until RelinkBarsAfterLoad
    // finds the bar.
    int nBarId = m_pCommandBar ? m_pCommandBar->GetBarID() : 0;
    PropExchangeInt(pPX, L"CommandBarId", &nBarId, 0);
    if (pPX->IsLoading())
        m_nSavedBarId = nBarId;
    const int nSchema = pPX->GetSchema();
    // Style is read here only for schemas 5 to 17; from 18 on the base exchange above already
    // handles it.
    if (nSchema >= 5 && nSchema <= 17)
        PropExchangeInt(pPX, L"Style", &m_buttonStyle, 0);
}

namespace
{
// True when pTarget is pBar or a bar that pBar's popups open, at any depth.
bool OpensBar(CZMRCommandBar* pBar, CZMRCommandBar* pTarget, std::vector<CZMRCommandBar*>& seen)
{
    if (pBar == pTarget)
        return true;
    // A bar already visited ends its branch, so a cycle among loaded bars cannot recurse for ever.
    if (std::find(seen.begin(), seen.end(), pBar) != seen.end())
        return false;
    seen.push_back(pBar);
    CZMRControls* pControls = pBar->GetControls();
    for (int i = 0; pControls && i < pControls->GetCount(); i++)
    {
        // The bar of any control counts, not only that of popups.
        CZMRCommandBar* pChild = pControls->GetAt(i)->GetCommandBar();
        if (pChild && OpensBar(pChild, pTarget, seen))
            return true;
    }
    return false;
}
} // namespace

void CZMRControlPopup::RelinkBarsAfterLoad(CZMRCommandBarList* pBars)
{
    // Id 0 means there is nothing to link. The id is cleared after one attempt, so later calls do
    // nothing.
    if (m_nSavedBarId == 0 || !pBars)
        return;
    CZMRCommandBar* pBar = pBars->FindBar(m_nSavedBarId);
    // A damaged state may name the popup's own bar or one that opens it:
    // linked, the bars would hold each other for ever, and opening the popup
    // would never end. Such a link is refused.
    std::vector<CZMRCommandBar*> seen;
    if (pBar && GetParent() && OpensBar(pBar, GetParent(), seen))
        pBar = nullptr;
    SetCommandBar(pBar);
    m_nSavedBarId = 0;
    // The linked bar's own popups are then relinked from the same list.
    if (pBar)
        pBar->RelinkBarsAfterLoad(pBars);
}
