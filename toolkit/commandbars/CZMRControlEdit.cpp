/*
 * A command-bar edit field whose text lives in m_strText, with m_bTextStale marking when the edit
 * window holds a newer copy, so text is read from the window lazily and written through
 * ZMREditWindow. SetRect makes or remakes the CZMRControlEditCtrl window when it is missing or
 * unusable, lays it out after the label and before the spin buttons and icon, and shows it. Focus
 * flows from the window's WM_SETFOCUS/WM_KILLFOCUS into OnEditSetFocus/OnEditKillFocus. These swap
 * the hint out and in and call SetFocused, which enters or leaves the bar's menu mode, counts
 * focused fields in the thread mouse manager and notifies the site. Keys reach HandleHookedKeyDown
 * only while the field is focused, and handlers that may detach the control run under a held
 * reference.
 */
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlComboBoxAutoCompleteWnd.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBar.h"
#include "CZMRImageManager.h"
#include "CZMRMouseManager.h"
#include "CZMRPaintManager.h"
#include "CZMRPropExchange.h"
#include "CZMRStoredBounds.h"

// VERSIONABLE_SCHEMA lets archives of older schemas load; DoPropExchange reads each property only
// above the schema that brought it.
IMPLEMENT_SERIAL(CZMRControlEdit, CZMRControl, VERSIONABLE_SCHEMA | 0x21)

CZMRControlEdit::CZMRControlEdit()
    : m_pEdit(nullptr), m_bHasLabel(FALSE), m_bReadOnly(FALSE), m_nLabelWidth(0), m_bRefreshNeeded(FALSE),
      m_bFocused(FALSE), m_bTextStale(TRUE), m_pAutoCompleteWnd(nullptr), m_dwShellAutoCompleteFlags(0),
      m_dwEditStyle(0), m_bShowSpinButtons(FALSE), m_nEditIconId(0)
{
    m_controlType = zmrControlEdit;
    // Default width in pixels before any stored Width is loaded.
    m_nWidth = 100;
}

CZMRControlEdit::~CZMRControlEdit()
{
    // The completion object is deleted before the window it is hooked to.
    delete m_pAutoCompleteWnd;
    m_pAutoCompleteWnd = nullptr;
    if (m_pEdit)
    {
        // The back pointer is cleared first: messages the window still handles while it goes then
        // see no control and take the base behaviour only.
        m_pEdit->m_pControl = nullptr;
        ZMREditWindow::Delete(m_pEdit);
    }
}

BOOL CZMRControlEdit::SetLabelWidth(int nLabelWidth)
{
    // Returns TRUE only on a real change, so the caller lays the bar out again only then.
    if (m_nLabelWidth == nLabelWidth)
        return FALSE;
    m_nLabelWidth = nLabelWidth;
    return TRUE;
}

CRect CZMRControlEdit::GetSpinButtonsRect() const
{
    // An empty rect makes every PtInRect test fail, so clicks and hovers never reach the spin
    // code.
    if (!m_bShowSpinButtons)
        return CRect(0, 0, 0, 0);
    // A strip inside the 1-pixel border: with m_rcControl (0,0,200,22) it is (182,1,199,21).
    return CRect(m_rcControl.right - 18, m_rcControl.top + 1, m_rcControl.right - 1, m_rcControl.bottom - 1);
}

// ---------------------------------------------------------------- text

CString CZMRControlEdit::GetEditText() const
{
    // The window is read only when m_bTextStale is set; otherwise, or with no window, the kept
    // copy is returned.
    return ZMREditWindow::ReadText(m_pEdit, m_strText, m_bTextStale);
}

void CZMRControlEdit::SetEditText(LPCTSTR lpszText)
{
    // A field with the focus reports the new text as typed: the handler may
    // take the edit off its bar.
    CZMRHeldReference<CZMRControlEdit> hold(this);
    // The window text is set only where it differs, so an unchanged text raises no EN_CHANGE.
    ZMREditWindow::WriteText(m_pEdit, lpszText, m_strText, m_bTextStale);
    // Colours follow the new text, which may now be the hint or no longer be it.
    ApplyCharFormat();
}

CString CZMRControlEdit::GetDisplayText() const
{
    const CString strText = GetEditText();
    // A text equal to the hint counts as empty.
    return strText == m_strEditHint ? CString() : strText;
}

void CZMRControlEdit::SetEditHint(LPCTSTR lpszHint)
{
    // Read before the hint changes: afterwards the old hint shown in the field would no longer be
    // recognised and would pass for real text.
    const CString strDisplay = GetDisplayText();
    m_strEditHint = lpszHint;
    // An empty field shows the new hint at once.
    if (!m_bFocused && strDisplay.IsEmpty())
        SetEditText(m_strEditHint);
}

void CZMRControlEdit::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    // Without a window only the flag is kept; SetRect applies it to the next window.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SetReadOnly(bReadOnly);
}

void CZMRControlEdit::SetShellAutoCompleteFlags(DWORD dwFlags)
{
    m_dwShellAutoCompleteFlags = dwFlags;
    delete m_pAutoCompleteWnd;
    m_pAutoCompleteWnd = nullptr;
    // Returns null while there is no window; SetRect calls this again after making one.
    m_pAutoCompleteWnd = ZMREditWindow::CreateAutoComplete(m_pEdit, dwFlags);
}

void CZMRControlEdit::GetEditCharFormat(COLORREF& clrText, COLORREF& clrBack)
{
    ZMREditWindow::GetColours(this, ZMREditWindow::IsHint(GetEditText(), m_strEditHint), clrText, clrBack);
}

void CZMRControlEdit::ApplyCharFormat()
{
    // Without a window there is nothing to colour; SetRect applies the format once the window
    // exists.
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    COLORREF clrText = 0, clrBack = 0;
    GetEditCharFormat(clrText, clrBack);
    m_pEdit->ApplyCharFormat(clrText, clrBack);
}

void CZMRControlEdit::OnWindowTextChanged()
{
    // A handler of the typed text may take the edit off its bar: its margins
    // and colours are set all the same, on the window that goes.
    CZMRHeldReference<CZMRControlEdit> hold(this);
    // Marks the kept text as old, so the next GetEditText reads the window.
    m_bTextStale = TRUE;
    // Only changes the user typed reach the site; texts set by the program do not.
    if (ZMREditWindow::IsTypedChange(m_pEdit))
        OnEditChanged();
    ZMREditWindow::ClearMargins(m_pEdit);
    // Colours that cannot be worked out (the text read again as memory runs
    // out) stay as they were until the next change.
    ZMREditWindow::StepWithinMessage([this] { ApplyCharFormat(); });
}

void CZMRControlEdit::OnWindowDestroyed(const CString& strText)
{
    // The window's last text is kept, so GetEditText still answers after the window is gone.
    m_strText = strText;
    m_bTextStale = FALSE;
}

void CZMRControlEdit::OnEditChanged()
{
    NotifySite(ZMR_EN_CHANGE);
}

void CZMRControlEdit::SelectWholeText()
{
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    // Selects the whole text, start 0 to end -1, and scrolls the caret into view.
    m_pEdit->SendMessage(EM_SETSEL, 0, -1);
    m_pEdit->SendMessage(EM_SCROLLCARET);
}

// ---------------------------------------------------------------- the window on the bar

CZMRControlEditCtrl* CZMRControlEdit::CreateEditCtrl()
{
    // SetRect owns the returned object through m_pEdit and links it back to this control.
    return new CZMRControlEditCtrl;
}

BOOL CZMRControlEdit::IsEditWindowFocused() const
{
    return ZMREditWindow::HasFocus(m_pEdit);
}

void CZMRControlEdit::DestroyEditWindow()
{
    // Only the window goes; the object remains and SetRect makes a new window on it.
    ZMREditWindow::DestroyWindow(m_pEdit);
}

void CZMRControlEdit::ShowEditWindow()
{
    ZMREditWindow::Show(this, m_pEdit);
}

void CZMRControlEdit::AdjustEditRectForIcon(CRect& rc)
{
    ZMREditWindow::MakeRoomForIcon(this, m_nEditIconId, rc);
}

void CZMRControlEdit::DrawEditIcon(CDC* pDC, CRect rc)
{
    CZMRImageManagerIcon* pImage = ZMREditWindow::GetEditIcon(this, m_nEditIconId);
    if (!pImage || !pDC)
        return;
    const CSize sz = pImage->GetExtent();
    // The icon is centred vertically: a 16-pixel icon in rc top 10, bottom 30 is drawn at y
    // (10+30-16)/2 = 12.
    GetPaintManager()->DrawImage(pDC, rc.left, (rc.top + rc.bottom - sz.cy) / 2, sz.cx, sz.cy, pImage, 0, 0,
                                 GetEnabled(), 0, FALSE, FALSE);
}

void CZMRControlEdit::SetRect(CRect rcControl)
{
    if (!m_pEdit || m_pEdit->IsDestroyPending())
    {
        // A window that goes once its own messages are done cannot serve the
        // control back on a bar: it goes on its own, keeping nothing of the
        // control but the text read from it.
        CZMRControlEditCtrl* pEdit = CreateEditCtrl();
        if (m_pEdit)
        {
            // Pulls the old window's text into m_strText before the window is cut off from this
            // control.
            GetEditText();
            m_pEdit->m_pControl = nullptr;
            ZMREditWindow::Delete(m_pEdit);
        }
        m_pEdit = pEdit;
        m_pEdit->m_pControl = this;
    }
    HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    // A window of another layout direction than its bar, or on another bar,
    // is made anew.
    if (ZMREditWindow::NeedsNewWindow(m_pEdit, hWndBar))
        DestroyEditWindow();
    // An unchanged rect with a live window and no pending refresh needs no work.
    if (rcControl == m_rcControl && m_pEdit->GetSafeHwnd() && !m_bRefreshNeeded)
        return;

    m_rcControl = rcControl;
    // Without a bar window the rect is only stored, and no window can be made.
    if (!hWndBar)
        return;
    if (!m_pEdit->GetSafeHwnd())
    {
        if (!ZMREditWindow::Create(this, m_pEdit, m_dwEditStyle))
            return;
        // Completion needs a window, so flags stored earlier are applied now.
        if (m_dwShellAutoCompleteFlags)
            SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
    }
    ZMREditWindow::ApplyFont(this, m_pEdit);
    // A focused field keeps what the user is typing; otherwise the text is shown, or the hint when
    // the text is empty.
    if (!IsEditWindowFocused())
        ZMREditWindow::WriteText(m_pEdit, ZMREditWindow::GetShownText(GetDisplayText(), m_strEditHint), m_strText,
                                 m_bTextStale);
    ApplyCharFormat();
    m_pEdit->SetInRibbonCaption(IsInRibbonCaption());
    m_pEdit->SetReadOnly(m_bReadOnly);

    // The label width plus 4 on the left, 3-pixel insets, and 20 on the right for the spins:
    // control (0,0,150,22), label 50, with spins gives (54,3,130,19).
    CRect rcEdit(rcControl.left + m_nLabelWidth + 4, rcControl.top + 3,
                 rcControl.right - (m_bShowSpinButtons ? 20 : 3), rcControl.bottom - 3);
    AdjustEditRectForIcon(rcEdit);
    m_pEdit->MoveWindow(rcEdit, TRUE);
    ShowEditWindow();
    // Cleared only after a full layout; the early returns above leave a requested refresh pending.
    m_bRefreshNeeded = FALSE;
}

void CZMRControlEdit::SetRefreshNeeded()
{
    m_bRefreshNeeded = TRUE;
}

void CZMRControlEdit::SetParent(CZMRCommandBar* pParent)
{
    CZMRControl::SetParent(pParent);
    // A control taken off every bar loses its window.
    if (!pParent)
        DestroyEditWindow();
}

void CZMRControlEdit::OnRemoved()
{
    // Hides the window once the control has no collection, then destroys it in that case.
    ShowEditWindow();
    if (!m_pControls)
        DestroyEditWindow();
    CZMRControl::OnRemoved();
}

void CZMRControlEdit::SetHideFlags(DWORD dwFlags)
{
    // Unchanged flags skip showing again.
    if (m_dwHideFlags == dwFlags)
        return;
    CZMRControl::SetHideFlags(dwFlags);
    ShowEditWindow();
}

void CZMRControlEdit::ExpandIntoItems(DWORD dwMode)
{
    // Vertical docking adds zmrHideDock; any other mode removes it.
    SetHideFlags(ZMREditWindow::GetDockHideFlags(m_dwHideFlags, dwMode));
}

void CZMRControlEdit::SetEnabled(int bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    CZMRControl::SetEnabled(bEnabled);
    // Enable fails without a usable window, and then there is nothing to recolour.
    if (ZMREditWindow::Enable(this, m_pEdit))
        ApplyCharFormat();
}

BOOL CZMRControlEdit::IsCaptionVisible() const
{
    return ZMREditWindow::IsCaptionShown(this, m_bHasLabel);
}

BOOL CZMRControlEdit::IsWidthAdjustable() const
{
    return TRUE;
}

int CZMRControlEdit::GetResizeMinWidth() const
{
    // The label plus 10 pixels for the field.
    return m_nLabelWidth + 10;
}

BOOL CZMRControlEdit::IsFocusable() const
{
    return m_pEdit && m_pEdit->GetSafeHwnd();
}

// ---------------------------------------------------------------- focus

BOOL CZMRControlEdit::IsFocused() const
{
    return m_bFocused;
}

void CZMRControlEdit::SetFocused(BOOL bFocused)
{
    // Each gain raises m_nFocusCount once and each loss lowers it once, because repeated calls
    // stop here.
    if (bFocused == m_bFocused)
        return;
    // The handlers of the focus and of the bar's menu mode may take the edit
    // off its bar.
    CZMRHeldReference<CZMRControlEdit> hold(this);
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    // Set before SetFocus: the WM_SETFOCUS it sends comes back into SetFocused(TRUE) and returns
    // at the check above.
    m_bFocused = bFocused;
    if (bFocused)
    {
        if (m_pEdit && m_pEdit->GetSafeHwnd() && !IsEditWindowFocused())
            m_pEdit->SetFocus();
        if (m_pParent)
        {
            m_pParent->SetMenuLoopActive(TRUE);
            m_pParent->SetHotControl(m_nIndex, 2);
        }
        // OnMouseHover reads this count to skip hover tracking while any field has the focus.
        pMouseManager->m_nFocusCount++;
        NotifySite(ZMR_EN_SETFOCUS);
    }
    else
    {
        if (IsEditWindowFocused())
            ZMREditWindow::GiveFocusBack(m_pParent);
        pMouseManager->m_nFocusCount--;
        // A tool bar whose edit gave the focus up stops taking the keys,
        // unless it gave it up to another control of the bar whose popup
        // opens (a combo box's list): the bar's menu mode is that popup's.
        if (m_pParent && m_pParent->IsTrackingMode() && !m_pParent->IsPopupBar() &&
            m_pParent->GetPoppedIndex() == -1)
            m_pParent->SetMenuLoopActive(FALSE);
        if (m_pParent)
            m_pParent->OnFieldFocusLost(this);
        NotifySite(ZMR_EN_KILLFOCUS);
    }
    RepaintInParentBar();
}

void CZMRControlEdit::OnEditSetFocus(CWnd* pWndOld)
{
    // A handler of the gained focus may take the edit off its bar.
    CZMRHeldReference<CZMRControlEdit> hold(this);
    // The hint leaves the field as it gains the focus, so typing starts in an empty field.
    if (ZMREditWindow::IsHint(GetEditText(), m_strEditHint))
        SetEditText(L"");
    // Escape later restores this text.
    m_strTextAtFocus = GetDisplayText();
    if (m_pParent)
    {
        ZMREditWindow::RememberFocusOrigin(m_pParent, pWndOld);
        m_pParent->SetPoppedControl(-1);
    }
    SetFocused(TRUE);
    // The completion hook is active only while the field has the focus.
    if (m_pAutoCompleteWnd)
        m_pAutoCompleteWnd->SetHookActive(TRUE);
    ZMREditWindow::SelectAllOnFocus(m_pEdit);
}

void CZMRControlEdit::OnEditKillFocus()
{
    // A handler of the lost focus may take the edit off its bar.
    CZMRHeldReference<CZMRControlEdit> hold(this);
    // An empty field shows its hint again once it loses the focus.
    if (GetEditText().IsEmpty() && !m_strEditHint.IsEmpty())
        SetEditText(m_strEditHint);
    SetFocused(FALSE);
    if (m_pAutoCompleteWnd)
        m_pAutoCompleteWnd->SetHookActive(FALSE);
}

BOOL CZMRControlEdit::OnSelectionChange(int bSelected)
{
    // When the bar deselects this field while its window still has the focus, the field gives the
    // focus up.
    if (!bSelected && m_bFocused && IsEditWindowFocused())
        SetFocused(FALSE);
    return CZMRControl::OnSelectionChange(bSelected);
}

void CZMRControlEdit::OnAccessKeyPressed()
{
    if (m_pEdit && m_pEdit->GetSafeHwnd() && GetEnabled())
        m_pEdit->SetFocus();
}

void CZMRControlEdit::OnExecute()
{
    // Holds a reference across the command, so the members read afterwards remain valid even if
    // the command removes the control.
    InternalAddRef();
    CZMRControl::OnExecute();
    // The command closed the menus: the keys go back where they came from.
    if (m_bFocused && m_pParent && !m_pParent->IsTrackingMode())
        SetFocused(FALSE);
    InternalRelease();
}

// ---------------------------------------------------------------- mouse and keys

void CZMRControlEdit::OnMouseMove(CPoint point)
{
    CZMRControl::OnMouseMove(point);
    if (!m_bShowSpinButtons || !GetEnabled() || !m_bSelected)
        return;
    const CRect rcSpin = GetSpinButtonsRect();
    // m_bSelected becomes 1 off the spins, 4 on the upper half and 5 on the lower: with rcSpin top
    // 1 and bottom 21 the middle is 11, so y 5 gives 4.
    int nSelected = 1;
    if (rcSpin.PtInRect(point))
        nSelected = point.y < (rcSpin.top + rcSpin.bottom) / 2 ? 4 : 5;
    // Repaints only when the hot part changes.
    if (nSelected != m_bSelected)
    {
        m_bSelected = nSelected;
        RepaintInParentBar();
    }
}

void CZMRControlEdit::OnMouseHover()
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager();
    // A focused field suppresses hover tracking on every bar of the thread.
    if (pMouseManager && pMouseManager->m_nFocusCount > 0)
        return;
    CZMRControl::OnMouseHover();
}

void CZMRControlEdit::OnClick(BOOL bKeyboard, CPoint point)
{
    if (IsCustomizeMode())
    {
        // In customize mode a click starts moving the control rather than editing.
        BeginCustomizeMove(point);
        return;
    }
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    if (bKeyboard)
    {
        // Keyboard activation of a focused field executes it; otherwise it takes the focus.
        if (IsEditWindowFocused())
            ExecuteAfterHook();
        else
            m_pEdit->SetFocus();
        return;
    }
    // Clicks in the spin strip spin only when the field is enabled and writable; anywhere else
    // they focus the field.
    if (GetEnabled() && !m_bReadOnly && GetSpinButtonsRect().PtInRect(point))
        TrackSpin(point);
    else
        m_pEdit->SetFocus();
}

BOOL CZMRControlEdit::HandleHookedKeyDown(UINT nChar)
{
    // Returns 0 when the key goes on, 1 when it is consumed here, and 2 while IME composition runs
    // or when neither filter took the key.
    if (!m_bFocused || !m_pEdit || !m_pEdit->GetSafeHwnd())
        return 0;
    if (m_pEdit->IsImeComposing())
        return 2;
    switch (nChar)
    {
    case VK_TAB:
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
    {
        const BOOL bPopup = m_pParent && m_pParent->GetType() == zmrBarTypePopup;
        // Escape restores the text the field had when focused and drops the focus; the key is
        // consumed only on a popup bar.
        SetEditText(m_strTextAtFocus);
        SetFocused(FALSE);
        return bPopup ? 1 : 0;
    }
    }
    // An accelerator of the bars takes the key; Alt+F4 and the like go on.
    CZMRBarManager* pManager = GetBarManager();
    // Alt held without Ctrl lets a bar mnemonic take the key; AltGr sets Ctrl, so typing with it
    // stays in the field.
    if (::GetKeyState(VK_MENU) < 0 && ::GetKeyState(VK_CONTROL) >= 0 && pManager && pManager->HandleMnemonicKey(nChar))
        return 1;
    if ((nChar == VK_UP || nChar == VK_DOWN) && GetEnabled() && !m_bReadOnly && m_bShowSpinButtons)
    {
        // Up steps +1 and Down -1; the whole text is then selected, so typing replaces the new
        // value.
        OnSpin(1, nChar == VK_UP ? +1 : -1);
        if (IsEditWindowFocused())
            SelectWholeText();
        return 1;
    }
    // Completion gets the key before the edit window's own filter.
    if (m_pAutoCompleteWnd && m_pAutoCompleteWnd->FilterKey(nChar, 0))
        return 1;
    return m_pEdit->FilterKey(nChar, 0) ? 1 : 2;
}

// ---------------------------------------------------------------- action

void CZMRControlEdit::OnActionChanging(int nProperty)
{
    // The hint is taken out before the caption changes; OnActionChanged puts it back while the
    // field is empty and unfocused.
    if (nProperty == zmrActionCaption && ZMREditWindow::IsHint(GetEditText(), m_strEditHint))
        SetEditText(L"");
    CZMRControl::OnActionChanging(nProperty);
}

void CZMRControlEdit::OnActionChanged(int nProperty)
{
    CZMRControl::OnActionChanged(nProperty);
    if (nProperty == zmrActionCaption)
    {
        if (GetEditText().IsEmpty() && !m_bFocused)
            SetEditText(m_strEditHint);
    }
    else if (nProperty == zmrActionVisible)
        ShowEditWindow();
    else if (nProperty == zmrActionEnabled && ZMREditWindow::Enable(this, m_pEdit))
        ApplyCharFormat();
}

// ---------------------------------------------------------------- copies and persistence

void CZMRControlEdit::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    // The base part is copied first; a source that is not an edit supplies only that part.
    CZMRControl::Copy(pControl, bRecursive);
    CZMRControlEdit* pOther = DYNAMIC_DOWNCAST(CZMRControlEdit, pControl);
    if (!pOther)
        return;
    m_dwEditStyle = pOther->m_dwEditStyle;
    // The display text is copied, so a hint the source shows does not become text here.
    SetEditText(pOther->GetDisplayText());
    m_bHasLabel = pOther->m_bHasLabel;
    m_bReadOnly = pOther->m_bReadOnly;
    m_strEditHint = pOther->m_strEditHint;
    // The flags are stored, and completion is built only if this control already has a window.
    SetShellAutoCompleteFlags(pOther->m_dwShellAutoCompleteFlags);
    m_bShowSpinButtons = pOther->m_bShowSpinButtons;
}

CZMRControl* CZMRControlEdit::Clone(BOOL bRecursive)
{
    CZMRControlEdit* pClone = new CZMRControlEdit;
    // A copy that runs out of memory half-way is let go.
    try
    {
        pClone->Copy(this, bRecursive);
    }
    catch (...)
    {
        // A copy that throws is released and the exception goes on to the caller.
        pClone->InternalRelease();
        throw;
    }
    return pClone;
}

void CZMRControlEdit::DoPropExchange(CZMRPropExchange* pPX)
{
    CZMRControl::DoPropExchange(pPX);
    if (!pPX)
        return;
    // Properties newer than the archive's schema are not exchanged and keep their current values.
    const int nSchema = pPX->GetSchema();
    if (nSchema > 5)
    {
        PropExchangeBool(pPX, L"HasLabel", &m_bHasLabel, FALSE);
        CZMRStoredBounds::ExchangeLength(pPX, L"Width", &m_nWidth, 0);
    }
    if (nSchema > 7)
        PropExchangeBool(pPX, L"ReadOnly", &m_bReadOnly, FALSE);
    if (nSchema > 8)
    {
        PropExchangeString(pPX, L"EditHint", &m_strEditHint, L"");
        // The DWORD passes through an int because the exchange takes ints.
        int nFlags = int(m_dwShellAutoCompleteFlags);
        PropExchangeInt(pPX, L"ShellAutoCompleteFlags", &nFlags, 0);
        m_dwShellAutoCompleteFlags = DWORD(nFlags);
    }
    if (nSchema > 16)
    {
        int nStyle = int(m_dwEditStyle);
        PropExchangeInt(pPX, L"EditStyle", &nStyle, 0);
        m_dwEditStyle = DWORD(nStyle);
    }
    if (nSchema > 18)
        PropExchangeBool(pPX, L"ShowSpinButtons", &m_bShowSpinButtons, FALSE);
    // On load, completion is rebuilt for the flags just read.
    if (pPX->IsLoading())
        SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
}
