/*
 * Keeps one command's shared texts and states, plus the list of controls bound to it, and tells
 * those controls of each change. A caption change reaches the controls in three passes:
 * OnActionChanging, then OnActionChanged, then a layout invalidation. Enabled and checked changes
 * repaint the controls, a visibility change lays them out again, and new items trigger a notice to
 * each control. The list is kept from the control's side through AttachControl and DetachControl.
 * Prompt strings are split at '\n' by ExtractPromptPart.
 */
#include "CZMRControlAction.h"
#include "CZMRControlActions.h"
#include "CZMRControl.h"

CZMRControlAction::CZMRControlAction(CZMRControlActions* pActions)
    : m_pItems(nullptr), m_nId(0), m_nIconId(0), m_nHelpId(0), m_bEnabled(TRUE), m_bChecked(FALSE),
      m_bVisible(TRUE), m_pActions(pActions)
{
}

CZMRControlAction::~CZMRControlAction()
{
    // Controls still bound would keep a pointer to this action: they are
    // unbound first (which also takes them off the list).
    for (INT_PTR i = m_arrControls.GetSize() - 1; i >= 0; i--)
    {
        if (i < m_arrControls.GetSize())
            m_arrControls[i]->SetAction(nullptr);
    }
    // Releases the owned items object and tells any controls still listed.
    SetItems(nullptr);
}

CString CZMRControlAction::GetCaption() const
{
    // An action with no caption shows its tooltip instead: caption "" and tooltip "Open" give
    // "Open".
    return m_strCaption.IsEmpty() ? m_strTooltipText : m_strCaption;
}

void CZMRControlAction::SetCaption(LPCTSTR lpszCaption)
{
    CString strCaption(lpszCaption);
    // "Save\tCtrl+S" becomes "Save"; unlike a control's own caption, the shortcut part is dropped,
    // not kept.
    const int nTab = strCaption.Find(L'\t');
    if (nTab != -1)
        strCaption = strCaption.Left(nTab);
    // Compared after cutting, so setting "Save\tCtrl+S" over a stored "Save" notifies nobody.
    if (strCaption == m_strCaption)
        return;

    // Every control hears of the change while the old caption is still stored, so it can act on
    // the old text first.
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->OnActionChanging(zmrActionCaption);
    m_strCaption = strCaption;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->OnActionChanged(zmrActionCaption);
    // A new caption may change the control widths, so the bars lay out again rather than only
    // repaint.
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->InvalidateParentLayout();
}

void CZMRControlAction::SetPrompt(LPCTSTR lpszPrompt)
{
    CString strPrompt(lpszPrompt);
    // An empty prompt leaves every text as it was.
    if (strPrompt.IsEmpty())
        return;
    // "Open a file\nOpen" gives tooltip "Open" and description "Open a file"; text without '\n'
    // becomes both.
    if (strPrompt.Find(L'\n') != -1)
    {
        ExtractPromptPart(strPrompt, 1, m_strTooltipText);
        ExtractPromptPart(strPrompt, 0, m_strDescriptionText);
    }
    else
    {
        m_strTooltipText = strPrompt;
        m_strDescriptionText = strPrompt;
    }
    // Part 3 is taken only when no keyboard tip is set yet: "d\nt\nc\nK" gives "K".
    if (m_strKeyboardTip.IsEmpty())
        ExtractPromptPart(strPrompt, 3, m_strKeyboardTip);
}

void CZMRControlAction::SetEnabled(BOOL bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->RepaintInParentBar();
}

void CZMRControlAction::SetChecked(BOOL bChecked)
{
    if (m_bChecked == bChecked)
        return;
    m_bChecked = bChecked;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->RepaintInParentBar();
}

void CZMRControlAction::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    // Visibility changes the space a control takes, so the bars lay out again instead of
    // repainting.
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
        m_arrControls[i]->InvalidateParentLayout();
}

void CZMRControlAction::SetItems(CCmdTarget* pItems)
{
    // The new items are in place before the old ones may go, so that the
    // controls laid out from the old ones find the new ones.
    CCmdTarget* pOld = m_pItems;
    m_pItems = pItems;
    if (pOld)
        pOld->InternalRelease();
    // Backwards with a size check, since an OnActionChanged handler may detach controls from this
    // list.
    for (INT_PTR i = m_arrControls.GetSize() - 1; i >= 0; i--)
    {
        if (i < m_arrControls.GetSize())
            m_arrControls[i]->OnActionChanged(zmrActionItems);
    }
}

CZMRControl* CZMRControlAction::GetControl(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrControls.GetSize() ? m_arrControls[nIndex] : nullptr;
}

void CZMRControlAction::AttachControl(CZMRControl* pControl)
{
    // A control already listed is not added again, so it hears each change only once.
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
    {
        if (m_arrControls[i] == pControl)
            return;
    }
    m_arrControls.Add(pControl);
}

void CZMRControlAction::DetachControl(CZMRControl* pControl)
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); i++)
    {
        if (m_arrControls[i] == pControl)
        {
            // Removes the one match; a pointer that is not listed is ignored.
            m_arrControls.RemoveAt(i);
            return;
        }
    }
}

BOOL CZMRControlAction::LoadCommandString(int nId, CString& strText)
{
    // String resources have 16-bit ids; the system would read others as
    // another id or as a pointer.
    if (nId < 1 || nId > 0xFFFF)
        return FALSE;
    CString strLoaded;
    // LoadString fails when the resource has no string of that id.
    if (!strLoaded.LoadString(UINT(nId)))
        return FALSE;
    strText = strLoaded;
    return TRUE;
}

BOOL CZMRControlAction::ExtractPromptPart(const CString& strPrompt, int nPart, CString& strPart)
{
    int nStart = 0;
    // Skips nPart newlines: for "a\nb\nc" and part 1, the first Find gives 1 and nStart becomes 2,
    // then the next '\n' at 3 yields "b"; part 3 finds no third '\n' and empties the result.
    for (int i = 0; i < nPart; i++)
    {
        nStart = strPrompt.Find(L'\n', nStart);
        if (nStart == -1)
        {
            strPart.Empty();
            return FALSE;
        }
        nStart++;
    }
    const int nEnd = strPrompt.Find(L'\n', nStart);
    strPart = nEnd == -1 ? strPrompt.Mid(nStart) : strPrompt.Mid(nStart, nEnd - nStart);
    return TRUE;
}
