/*
 * Static helpers shared by the list controls. IsListControl tests a control against five runtime
 * classes. The other helpers build numbered captions, strip the items a list made after itself,
 * and switch the list control between showing and hiding once its items are in place.
 */
#include "CZMRControlListItem.h"
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRControlOleItems.h"
#include "CZMRControlRecentFileList.h"
#include "CZMRControlToolbars.h"
#include "CZMRControlWindowList.h"
#include "CZMRControlWorkspaceActions.h"

BOOL CZMRControlListItem::IsListControl(const CZMRControl* pControl)
{
    static CRuntimeClass* const kLists[] = {
        RUNTIME_CLASS(CZMRControlWindowList), RUNTIME_CLASS(CZMRControlToolbars),
        RUNTIME_CLASS(CZMRControlRecentFileList), RUNTIME_CLASS(CZMRControlOleItems),
        RUNTIME_CLASS(CZMRControlWorkspaceActions)};
    for (CRuntimeClass* pClass : kLists)
    {
        // A null control matches none of the classes and gives FALSE.
        if (pControl && pControl->IsKindOf(pClass))
            return TRUE;
    }
    return FALSE;
}

BOOL CZMRControlListItem::CanDropOnBar(CZMRCommandBar* pBar, DROPEFFECT& dropEffect)
{
    if (pBar && pBar->GetType() == zmrBarTypePopup)
        return TRUE;
    dropEffect = DROPEFFECT_NONE;
    return FALSE;
}

CString CZMRControlListItem::FormatNumberedCaption(LPCTSTR lpszText, int nNumber)
{
    CString strText(lpszText ? lpszText : L"");
    // Ampersands are doubled before the number is added, so only the number's ampersand marks an
    // access key. For example, "A&B" with 3 gives "&3 A&&B".
    strText.Replace(L"&", L"&&");
    CString strCaption;
    // Negative numbers, like 0, fall to the last branch and leave the doubled text alone.
    if (nNumber >= 1 && nNumber <= 9)
        strCaption.Format(L"&%i %s", nNumber, LPCTSTR(strText));
    else if (nNumber == 10)
        strCaption.Format(L"1&0 %s", LPCTSTR(strText));
    else if (nNumber > 10)
        strCaption.Format(L"%i %s", nNumber, LPCTSTR(strText));
    else
        strCaption = strText;
    return strCaption;
}

void CZMRControlListItem::RemoveItemsAfter(CZMRControl* pList, const std::function<BOOL(CZMRControl*)>& isItem)
{
    CZMRControls* pControls = pList->GetControls();
    if (!pControls)
        return;
    // Each pass looks again at the place just after the list, because a removal moves the next
    // control into it. The loop stops at the end of the collection, at a saved or unrecognised
    // control, or when a removal does not shrink the collection, which would otherwise repeat for
    // ever.
    while (CZMRControl* pNext = pControls->GetAt(pList->GetIndex() + 1))
    {
        if (!pNext->IsTemporary() || !isItem(pNext))
            break;
        const int nCount = pControls->GetCount();
        pControls->RemoveAt(pNext->GetIndex());
        if (pControls->GetCount() == nCount)
            break;   // the collection keeps it

    }
}

void CZMRControlListItem::ShowListControl(CZMRControl* pList)
{
    // Clears every hide flag, not only the generic one.
    pList->SetHideFlags(0);
}

void CZMRControlListItem::HideListControl(CZMRControl* pList, CZMRControl* pFirstItem)
{
    pList->SetHideFlags(pList->GetHideFlags() | zmrHideGeneric);
    // Only the wrap-row bit is passed on, added to the item's own flags; the list control keeps
    // its own copy.
    if (pFirstItem)
        pFirstItem->SetFlags(pFirstItem->GetFlags() | (pList->GetFlags() & zmrFlagWrapRow));
}
