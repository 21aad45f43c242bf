// The controls a maximized MDI child puts on the menu bar: its system menu
// behind its icon, and the minimize, restore and close buttons drawn with
// the glyphs of the symbol font.
#include "CZMRMenuBar.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRDrawHelpers.h"
#include "CZMRPaintManager.h"
#include "CZMRIconHandle.h"
#include "CZMRLoadWatch.h"

// ---------------------------------------------------------------- the buttons

CZMRMenuBar::CControlMDIButton::CControlMDIButton()
{
    m_dwFlags |= zmrFlagRightAlign | zmrFlagSkipFocus | zmrFlagManualUpdate | zmrFlagNoMovable;
}

// Left empty so that the button never starts a group, whatever the bar or the caller asks.
void CZMRMenuBar::CControlMDIButton::SetBeginGroup(BOOL /*bBeginGroup*/)
{
}

void CZMRMenuBar::CControlMDIButton::OnExecute()
{
    // Outside a menu bar, or with no active MDI child, the click does nothing.
    CZMRMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CZMRMenuBar, GetParent());
    HWND hWndChild = pMenuBar ? pMenuBar->GetActiveMdiChild() : nullptr;
    if (!hWndChild)
        return;
    // Any id other than close or restore posts SC_MINIMIZE; the command is posted, so the child
    // acts on it only after the click has been handled.
    const UINT nCommand = m_nId == ZMR_ID_MDI_CLOSE     ? SC_CLOSE
                          : m_nId == ZMR_ID_MDI_RESTORE ? SC_RESTORE
                                                        : SC_MINIMIZE;
    ::PostMessageW(hWndChild, WM_SYSCOMMAND, nCommand, 0);
}

CSize CZMRMenuBar::CControlMDIButton::GetSize(CDC* /*pDC*/)
{
    // A fixed 16 by 16 size, whatever the device context.
    return CSize(16, 16);
}

void CZMRMenuBar::CControlMDIButton::Draw(CDC* pDC)
{
    DrawGlyph(pDC, this, m_strParameter);
}

void CZMRMenuBar::CControlMDIButton::DrawGlyph(CDC* pDC, CZMRControl* pControl, LPCTSTR lpszGlyph)
{
    CZMRPaintManager* pPaintManager = pControl->GetPaintManager();
    pPaintManager->DrawControlStateRect(pDC, pControl);
    CZMRDrawHelpers::DrawMarlettGlyph(pDC, pControl->GetRect(), lpszGlyph,
                                      pPaintManager->GetControlTextColor(pControl));
}

// ---------------------------------------------------------------- the system menu

CZMRMenuBar::CControlMDISysMenuPopup::CZMRSysMenuPopupBar::CZMRSysMenuPopupBar()
{
    m_bCustomizable = FALSE;
}

// Left empty so that idle command updates never overwrite the enabled states SetSystemMenu copied
// from the system menu.
void CZMRMenuBar::CControlMDISysMenuPopup::CZMRSysMenuPopupBar::OnIdleUpdateCmdUI(WPARAM /*wParam*/,
                                                                                   LPARAM /*lParam*/)
{
}

CZMRMenuBar::CControlMDISysMenuPopup::CControlMDISysMenuPopup(HWND hWndChild, HMENU hSystemMenu,
                                                              CZMRBarManager* pBarManager)
    : m_hSystemMenu(nullptr), m_hIcon(nullptr)
{
    m_controlType = zmrControlPopup;
    m_dwFlags |= zmrFlagManualUpdate | zmrFlagNoMovable;
    SetCaption(L"-");
    auto* pPopupBar = new CZMRSysMenuPopupBar;
    pPopupBar->SetControlPopup(this);
    pPopupBar->SetBarManager(pBarManager);
    SetCommandBar(pPopupBar);
    // Drops the reference from new, so the bar lives on through the control it was set on.
    pPopupBar->InternalRelease();
    SetSystemMenu(hWndChild, hSystemMenu);
}

CZMRMenuBar::CControlMDISysMenuPopup::~CControlMDISysMenuPopup()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

CSize CZMRMenuBar::CControlMDISysMenuPopup::GetSize(CDC* /*pDC*/)
{
    return CSize(16, 16);
}

void CZMRMenuBar::CControlMDISysMenuPopup::Draw(CDC* pDC)
{
    // With no icon the control draws nothing; the icon is drawn at the top left of the control
    // rectangle.
    if (m_hIcon)
        pDC->DrawState(m_rcControl.TopLeft(), CSize(16, 16), m_hIcon, DSS_NORMAL, HBRUSH(nullptr));
}

void CZMRMenuBar::CControlMDISysMenuPopup::AdjustAvoidRect(CRect& rcAvoid, BOOL /*bVertical*/)
{
    rcAvoid = m_rcControl;
    rcAvoid.InflateRect(1, 1);
}

void CZMRMenuBar::CControlMDISysMenuPopup::AddControlShadow()
{
}

void CZMRMenuBar::CControlMDISysMenuPopup::SetSystemMenu(HWND hWndChild, HMENU hSystemMenu)
{
    // Kept only to be handed back by GetSystemMenu; the menu stays the child's.
    m_hSystemMenu = hSystemMenu;

    // The child's own icon if it tells one, else its window's, its class's,
    // or the system's.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, ZMR_WM_GETCHILDICON, 0, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWndChild, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWndChild, GCLP_HICONSM));
    if (!hIcon)
        hIcon = ::LoadIconW(nullptr, IDI_WINLOGO);
    // Only the scaled copy is destroyed, never hIcon itself, which belongs to the child, its class
    // or the system.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    const CSize szIcon = hIcon ? ::GetIconSize(hIcon) : CSize(0, 0);
    m_hIcon = hIcon ? ScaleIcon(hIcon, szIcon.cx, szIcon.cy, 16) : nullptr;

    CZMRControls* pControls = m_pCommandBar ? m_pCommandBar->GetControls() : nullptr;
    if (!pControls)
        return;
    // The popup is rebuilt from nothing each time; a handle that is no menu leaves it empty.
    pControls->RemoveAll();
    if (!::IsMenu(hSystemMenu))
        return;
    // The site hears of the program's own items and may close the frame:
    // nobody is left to tell of the rest.
    const CZMRLoadWatch load(m_pCommandBar);
    CMenu* pMenu = CMenu::FromHandle(hSystemMenu);
    // The default item's position, counting disabled items; with no default this is -1, which
    // matches no index.
    const int nDefault = int(pMenu->GetDefaultItem(GMDI_USEDISABLED, TRUE));
    BOOL bBeginGroup = FALSE;
    const int nCount = ::GetMenuItemCount(hSystemMenu);
    // Stops adding items as soon as the bar, its manager or its site has gone.
    for (int i = 0; i < nCount && !load.Went(); i++)
    {
        const UINT nId = ::GetMenuItemID(hSystemMenu, i);
        CZMRControl* pControl = nullptr;
        // A separator only marks the next item as beginning a group, so separators in a row give
        // one group start and a trailing one gives none.
        if (nId == 0)
        {
            bBeginGroup = TRUE;
            continue;
        }
        // System commands become plain buttons with the menu's text and state; every other item,
        // the program's own and submenus alike, is copied by AddMenuItem.
        if (nId >= 0xF000 && nId <= 0xF1EF)
        {
            pControl = pControls->AddControl(new CZMRControlButton, int(nId));
            pControl->SetFlags(zmrFlagManualUpdate);
            // One spare character beyond the 1024 read keeps the text terminated.
            WCHAR szText[1025] = {};
            ::GetMenuStringW(hSystemMenu, UINT(i), szText, 1024, MF_BYPOSITION);
            pControl->SetCaption(szText);
            CString strDescription;
            // One description string per system command, in steps of 16: SC_CLOSE (0xF060) gives
            // 0xEF00 + 0x60 / 16 = 0xEF06. A string that fails to load leaves the description
            // empty.
            const UINT nIdString = 0xEF00 + (nId - 0xF000) / 16;
            if (!strDescription.LoadString(nIdString))
                strDescription.Empty();
            pControl->SetDescription(strDescription);
            pControl->SetDefaultItem(nDefault == i);
            // A grayed item is disabled as well (one state bit on some systems, two on others).
            pControl->SetEnabled(
                !(::GetMenuState(hSystemMenu, UINT(i), MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED)));
        }
        else
            pControl = pControls->AddMenuItem(pMenu, i);
        // The pending group start is cleared even when no control was made, so it never passes to
        // a later item.
        if (pControl && bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
    }
}
