/*
 * A command-bar control shown as link text. It measures and draws its caption in the paint
 * manager's regular font, or in the stock GUI font without one, and sets a hand cursor while the
 * mouse moves over it. A click outside customize mode goes through the control's execute path.
 * OnExecute then opens the tooltip text through the shell, but only when that text starts with
 * http:, https: or mailto:. The shell call is made through a static function pointer that starts
 * as ShellExecuteW.
 */
#include "CZMRControlHyperlink.h"
#include "CZMRCommandBar.h"
#include "CZMRPaintManager.h"
#include <shellapi.h>

IMPLEMENT_SERIAL(CZMRControlHyperlink, CZMRControl, VERSIONABLE_SCHEMA | 0x21)

CZMRControlHyperlink::PFNSHELLEXECUTE CZMRControlHyperlink::s_pfnShellExecute = ::ShellExecuteW;

CZMRControlHyperlink::CZMRControlHyperlink()
{
    // Each control loads the shared system hand cursor; if it is null, OnMouseMove leaves the
    // cursor alone.
    m_hCursorHand = ::LoadCursorW(nullptr, IDC_HAND);
}

BOOL CZMRControlHyperlink::IsOpenableTarget(const CString& strTarget)
{
    static const LPCWSTR schemes[] = { L"http:", L"https:", L"mailto:" };
    for (LPCWSTR lpszScheme : schemes)
    {
        const int nLength = int(wcslen(lpszScheme));
        if (strTarget.GetLength() > nLength && strTarget.Left(nLength).CompareNoCase(lpszScheme) == 0)
            return TRUE;
    }
    return FALSE;
}

CFont* CZMRControlHyperlink::GetLinkFont() const
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager && pPaintManager->m_fntRegular.GetSafeHandle())
        return &pPaintManager->m_fntRegular;
    return CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT)));
}

CSize CZMRControlHyperlink::GetSize(CDC* pDC)
{
    CFont* pOldFont = pDC->SelectObject(GetLinkFont());
    const CSize sz = pDC->GetTextExtent(GetCaption());
    pDC->SelectObject(pOldFont);
    return sz;
}

void CZMRControlHyperlink::Draw(CDC* pDC)
{
    // Blue when enabled and red when selected; the system grey text colour when disabled, which
    // takes precedence over selection.
    COLORREF clrText = RGB(0, 0, 255);
    if (!GetEnabled())
        clrText = ::GetSysColor(COLOR_GRAYTEXT);
    else if (GetSelected())
        clrText = RGB(255, 0, 0);
    CFont* pOldFont = pDC->SelectObject(GetLinkFont());
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Drawn into the control's rectangle, composited when the control sits in a ribbon caption.
    CZMRPaintManager::DrawTextComposited(pDC, GetCaption(), m_rcControl, DT_SINGLELINE | DT_NOPREFIX,
                                         IsInRibbonCaption());
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CZMRControlHyperlink::OnClick(BOOL /*bKeyboard*/, CPoint point)
{
    // In customize mode a click only starts a move, and only for customizable controls.
    if (IsCustomizeMode())
    {
        if (IsCustomizable())
            BeginControlMove(point);
        return;
    }
    if (GetEnabled())
        ExecuteAfterHook();
}

void CZMRControlHyperlink::OnExecute()
{
    // The link target is the tooltip text, not the caption.
    const CString strTarget = m_strTooltipText;
    if (!IsOpenableTarget(strTarget))
        return;
    s_pfnShellExecute(nullptr, L"open", strTarget, nullptr, nullptr, SW_SHOW);
}

void CZMRControlHyperlink::OnMouseMove(CPoint /*point*/)
{
    if (m_hCursorHand)
        ::SetCursor(m_hCursorHand);
}
