#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlGallery.h"
#include "CZMRControls.h"

IMPLEMENT_SERIAL(CZMRControlComboBoxGalleryPopupBar, CZMRControlComboBoxPopupBar, VERSIONABLE_SCHEMA | 0x21)

CZMRControlComboBoxGalleryPopupBar::CZMRControlComboBoxGalleryPopupBar()
{
}

CZMRControlGallery* CZMRControlComboBoxGalleryPopupBar::GetGallery() const
{
    return DYNAMIC_DOWNCAST(CZMRControlGallery, GetControl(0));
}

CZMRControlComboBox* CZMRControlComboBoxGalleryPopupBar::GetComboBox() const
{
    return DYNAMIC_DOWNCAST(CZMRControlComboBox, m_pControlPopup);
}

int CZMRControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CZMRControlGallery* pGallery = GetGallery();
    return pGallery ? pGallery->GetHotItem() : -1;
}

int CZMRControlComboBoxGalleryPopupBar::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    CZMRControlGallery* pGallery = GetGallery();
    return pGallery ? pGallery->FindItem(nStartAfter, lpszText, FALSE) : -1;
}

int CZMRControlComboBoxGalleryPopupBar::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    CZMRControlGallery* pGallery = GetGallery();
    return pGallery ? pGallery->FindItem(nStartAfter, lpszText, TRUE) : -1;
}

int CZMRControlComboBoxGalleryPopupBar::SetTopIndex(int nIndex)
{
    CZMRControlGallery* pGallery = GetGallery();
    if (!pGallery)
        return -1;
    pGallery->ScrollToItem(nIndex);
    return 0;
}

void CZMRControlComboBoxGalleryPopupBar::SetCurSel(int nIndex)
{
    if (CZMRControlGallery* pGallery = GetGallery())
        pGallery->SetHotItem(nIndex);
}

void CZMRControlComboBoxGalleryPopupBar::GetText(int nIndex, CString& strText) const
{
    CZMRControlGallery* pGallery = GetGallery();
    strText = pGallery ? pGallery->GetItemCaption(nIndex) : CString();
}

BOOL CZMRControlComboBoxGalleryPopupBar::ProcessKey(CZMRControlComboBox* pCombo, UINT nChar, LPARAM /*lParam*/)
{
    CZMRControlGallery* pGallery = GetGallery();
    if (!pGallery)
        return FALSE;
    // A handler of the gallery's preview or hot item may take the gallery
    // off this drop-down: it lives until the key is done, and a gallery that
    // went picks nothing.
    CZMRHeldReference<CZMRControlGallery> holdGallery(pGallery);
    const int nOld = pGallery->GetHotItem();
    if (!pGallery->HandleHookedKeyDown(nChar))
        return FALSE;
    if (pCombo && pGallery->GetParent() == this && pGallery->GetHotItem() != nOld)
    {
        // Its handler may take the combo box off its bar, and this
        // drop-down with it.
        CZMRHeldReference<CZMRControlComboBoxGalleryPopupBar> holdBar(this);
        CZMRHeldReference<CZMRControlComboBox> holdCombo(pCombo);
        pCombo->OnSelectionChanged();
    }
    return TRUE;
}

BOOL CZMRControlComboBoxGalleryPopupBar::HasShownHotItem() const
{
    CZMRControlGallery* pGallery = GetGallery();
    return pGallery && pGallery->GetHotItem() != -1 && !pGallery->IsHotItemHidden();
}

void CZMRControlComboBoxGalleryPopupBar::ExecutePick(CZMRControlComboBox* pCombo, BOOL bAlways)
{
    // The pick's handlers may take the combo box off its bar, and this
    // drop-down with it.
    CZMRHeldReference<CZMRControlComboBoxGalleryPopupBar> holdBar(this);
    CZMRHeldReference<CZMRControlComboBox> holdCombo(pCombo);
    pCombo->ExecutePick(HasShownHotItem() && (bAlways || GetCurSel() != pCombo->GetCurSel()));
}

BOOL CZMRControlComboBoxGalleryPopupBar::SetMenuLoopActive(int bActive, BOOL bSelectFirst, int nCallback)
{
    CZMRControlComboBox* pCombo = GetComboBox();
    // A handler told of the closing may take the combo box off its bar.
    CZMRHeldReference<CZMRControlComboBox> holdCombo(bActive ? nullptr : pCombo);
    if (!CZMRControlComboBoxPopupBar::SetMenuLoopActive(bActive, bSelectFirst, nCallback))
        return FALSE;
    if (bActive)
    {
        CZMRControlGallery* pGallery = GetGallery();
        // The handler of the gallery's selection or of its hot item may take
        // the gallery off this drop-down: it lives until the opening is done,
        // and one that went is moved no further.
        CZMRHeldReference<CZMRControlGallery> holdGallery(pGallery);
        if (pGallery)
            SetHotControl(0);
        if (pGallery && pGallery->GetParent() != this)
            pGallery = nullptr;
        if (pCombo)
        {
            // The gallery opens on the combo box's selection, where the keys
            // go on from.
            const int nSel = pCombo->GetCurSel();
            if (pGallery && nSel >= 0 && nSel < pGallery->GetItemCount())
                pGallery->SetHotItem(nSel);
            pCombo->SyncListSelection();
            pCombo->NotifySite(ZMR_CBN_DROPDOWN);
        }
    }
    else if (pCombo)
    {
        pCombo->NotifySite(ZMR_CBN_CLOSEUP);
    }
    return TRUE;
}

int CZMRControlComboBoxGalleryPopupBar::HandleHookedKeyDown(UINT nChar, LPARAM lParam)
{
    CZMRControlComboBox* pCombo = GetComboBox();
    if (!pCombo)
        return CZMRControlComboBoxPopupBar::HandleHookedKeyDown(nChar, lParam);
    switch (nChar)
    {
    case VK_ESCAPE:
        if (pCombo->IsFocused())
            return 0;
        return CZMRControlComboBoxPopupBar::HandleHookedKeyDown(nChar, lParam);
    case VK_TAB:
        return 0;
    case VK_RETURN:
        if (GetGallery() && GetHotIndex() == 0)
        {
            // The item the pointer rests on is the pick, as a click there
            // makes it; without one the combo box keeps its own.
            ExecutePick(pCombo, FALSE);
            return 1;
        }
        return CZMRControlComboBoxPopupBar::HandleHookedKeyDown(nChar, lParam);
    default:
        return ProcessKey(pCombo, nChar, lParam) ? 1 : 0;
    }
}

LRESULT CZMRControlComboBoxGalleryPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP)
    {
        CZMRControlComboBox* pCombo = GetComboBox();
        CZMRControlGallery* pGallery = GetGallery();
        const CPoint point(short(LOWORD(lParam)), short(HIWORD(lParam)));
        // Only a shown hot item is a pick: over a label row or an empty
        // part the combo box keeps its own.
        if (pCombo && pGallery && pGallery->GetRect().PtInRect(point) && HasShownHotItem())
        {
            ExecutePick(pCombo, TRUE);
            return 0;
        }
    }
    return CZMRControlComboBoxPopupBar::WindowProc(message, wParam, lParam);
}
