/*
 * Implements a command bar: an MFC window that owns a list of controls and works out its settings
 * from a chain of bars ending at a root. Paint and image managers, the bar manager, the site and
 * the owner are looked up on the bar, then on the live bar manager, then on the root bar, then on
 * defaults for the program or thread. Loading from a toolbar resource or a menu fills the control
 * list and lets the site shape each control through messages. Any handler those messages reach may
 * take the bar away, so loads hold a reference and stop when a watch reports the bar or its site
 * gone. OnCreate registers the bar with the manager's drag helper and tooltip context; OnDestroy,
 * OnDestroyBar and OnFinalRelease undo this and clear the mouse manager's hot bar.
 */
#include "CZMRCommandBar.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRControlAction.h"
#include "CZMRControlDragHelper.h"
#include "CZMRBarManager.h"
#include "CZMRMouseManager.h"
#include "CZMRKeyboardManager.h"
#include "CZMRHookManager.h"
#include "CZMRLoadWatch.h"
#include "window/CToolBarResource.h"
#include "CZMRPaintManager.h"
#include "CZMRImageManager.h"
#include "CZMRToolTipContext.h"
#include "ZMRIfReferenced.h"

// The serial implementation gives the run-time class the CreateObject that Clone uses, so a copy
// has the same derived type as its source.
IMPLEMENT_SERIAL(CZMRCommandBar, CWnd, VERSIONABLE_SCHEMA | 0x21)

BEGIN_MESSAGE_MAP(CZMRCommandBar, CWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCMOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CZMRCommandBar, CWnd)
    INTERFACE_PART(CZMRCommandBar, IID_IAccessible, Accessible)
    INTERFACE_PART(CZMRCommandBar, IID_IDispatch, Accessible)
END_INTERFACE_MAP()

CZMRCommandBar::CZMRCommandBar()
    : m_pReturnCmd(nullptr), m_bMouseLockExempt(0), m_bHoverOpen(1), m_bHideCaret(1), m_nMRUWidth(32767),
      m_nHotIndex(-1), m_nPoppedIndex(-1), m_hWndCaret(nullptr), m_nBarID(0), m_bVisible(1), m_bTracking(0),
      m_site(nullptr), m_nPending(0), m_dwFlags(0), m_dwStyle(zmrBarStyleGripper), m_barType(zmrBarTypeNormal),
      m_pControls(nullptr), m_barPosition(zmrBarNone), m_pBarManager(nullptr), m_pOwner(nullptr), m_owner(nullptr),
      m_szIcons(0, 0), m_szButtons(0, 0), m_nTextBelowIcons(2), m_bRightButton(0), m_bNoNotify(0), m_bNestedTrack(0),
      m_nInputSuspension(0), m_nSelectionKind(0), m_bCloseable(-1), m_bCustomizable(TRUE), m_rcMarker(0, 0, 0, 0),
      m_bVerticalMarker(FALSE), m_bCustomizeDialogPresent(TRUE), m_bEnteredByMouse(FALSE), m_nLockRedraw(0),
      m_pPaintManager(nullptr), m_pImageManager(nullptr), m_bRowBoundLayout(FALSE),
      m_nDefaultButtonStyle(zmrButtonAutomatic), m_pToolTipContext(nullptr), m_pAnimation(nullptr),
      m_nStatusIndex(-1), m_nRowGap(0), m_bMultiColumn(FALSE), m_nLastReleasedIndex(-1)
{
    // The control list lives as long as the bar, and the accessors below use m_pControls without a
    // null check.
    m_pControls = new CZMRControls;
    m_pControls->SetParent(this);
    // A constructor that throws runs no destructor: what it took goes back here.
    try
    {
        m_pAnimation = new CZMRCommandBarAnimation(this);
    }
    catch (...)
    {
        // The list's parent is cleared before it is released, so it keeps no pointer back to the
        // half-built bar; the rethrow then makes the new expression that built the bar fail too.
        m_pControls->SetParent(nullptr);
        m_pControls->InternalRelease();
        throw;
    }
}

CZMRCommandBar::~CZMRCommandBar()
{
    // The controls lose their bar before they go.
    m_pControls->RemoveAll();
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    // Passing null through the setters lets go of the bar's own paint and image managers; managers
    // it only inherits from the bar manager or root are not touched.
    SetPaintManager(nullptr);
    SetImageManager(nullptr);
    ZMRReplaceReference(m_pToolTipContext, static_cast<CZMRToolTipContext*>(nullptr));
    // The animation belongs to this bar alone and is deleted outright, unlike the
    // reference-counted members above.
    delete m_pAnimation;
}

void CZMRCommandBar::OnFinalRelease()
{
    // The window goes first, so OnDestroy runs its cleanup (drag helper, timers, tips) while the
    // object still exists.
    if (GetSafeHwnd())
        DestroyWindow();
    // A bar that tracks without a window has no destruction to leave
    // tracking: the input managers must not keep it past its end.
    if (m_bTracking)
        SetMenuLoopActive(FALSE);
    // OnDestroy clears the hot bar only for a bar that had a window; this covers a bar that never
    // had one.
    if (CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager())
    {
        if (pMouseManager->m_pHotBar == this)
            pMouseManager->m_pHotBar = nullptr;
    }
    CWnd::OnFinalRelease();
}

// ---------------------------------------------------------------- the chain of bars

CZMRBarManager* CZMRCommandBar::GetBarManager() const
{
    // A manager that went (its frame closed while a bar of it was still busy)
    // counts as none.
    for (const CZMRCommandBar* pBar = this; pBar; pBar = pBar->GetParentBar())
    {
        // A stored pointer counts only while its serial still matches, so a new manager made at
        // the same address is not taken for the old one.
        if (pBar->m_pBarManager && CZMRBarManager::IsAlive(pBar->m_pBarManager, pBar->m_nBarManagerSerial))
            return pBar->m_pBarManager;
    }
    // No bar in the chain has a live manager; callers then use their own fallbacks.
    return nullptr;
}

void CZMRCommandBar::SetBarManager(CZMRBarManager* pBarManager)
{
    m_pBarManager = pBarManager;
    // A manager that went already is none, also once another is made where it was.
    m_nBarManagerSerial = CZMRBarManager::IsAlive(pBarManager) ? pBarManager->GetSerial() : 0;
}

CZMRCommandBar* CZMRCommandBar::GetRootBar() const
{
    const CZMRCommandBar* pBar = this;
    while (CZMRCommandBar* pParent = pBar->GetParentBar())
        pBar = pParent;
    // With no parent bar the bar is its own root.
    return const_cast<CZMRCommandBar*>(pBar);
}

CWnd* CZMRCommandBar::GetSite() const
{
    // Site lookup order: the live manager's site, the root's stored site while its window exists,
    // the root window's owner, its parent, then the main window.
    if (CZMRBarManager* pManager = GetBarManager())
        return pManager->GetSite();
    // A chain without a manager belongs where its root bar's window lives.
    // A site given by the track operation that went since is none.
    const CZMRCommandBar* pRootBar = GetRootBar();
    if (pRootBar->m_site.GetSafeHwnd())
        return pRootBar->m_site.Get();
    if (HWND hWndRoot = pRootBar->GetSafeHwnd())
    {
        if (HWND hWndOwner = ::GetWindow(hWndRoot, GW_OWNER))
            return CWnd::FromHandle(hWndOwner);
        if (HWND hWndParent = ::GetParent(hWndRoot))
            return CWnd::FromHandle(hWndParent);
    }
    // May be null when the thread has no main window.
    return AfxGetMainWnd();
}

CWnd* CZMRCommandBar::GetOwnerWindow() const
{
    // The first bar up the chain with a receiver decides; only when no bar has one does the site
    // receive commands.
    for (const CZMRCommandBar* pBar = this; pBar; pBar = pBar->GetParentBar())
    {
        // A receiver whose window went gets nothing more; one that never had
        // a window (a command target of the program's) lives as the program keeps it.
        if (pBar->m_pOwner)
            return pBar->m_owner.GetSafeHwnd() ? pBar->m_owner.Get() : pBar->m_pOwner;
    }
    return GetSite();
}

CZMRPaintManager* CZMRCommandBar::GetPaintManager() const
{
    // Lookup order is the bar's own, the live manager's, the root's own, then the global one; a
    // root's own paint manager applies only without a manager. For example, a child bar under a
    // root that has its own paint manager and a live bar manager uses the manager's.
    if (m_pPaintManager)
        return m_pPaintManager;
    if (CZMRBarManager* pManager = GetBarManager())
        return pManager->GetPaintManager();
    CZMRCommandBar* pRootBar = GetRootBar();
    if (pRootBar->m_pPaintManager)
        return pRootBar->m_pPaintManager;
    return CZMRBarManager::GetGlobalPaintManager();
}

CZMRImageManager* CZMRCommandBar::GetImageManager() const
{
    if (m_pImageManager)
        return m_pImageManager;
    if (CZMRBarManager* pManager = GetBarManager())
        return pManager->GetImageManager();
    CZMRCommandBar* pRootBar = GetRootBar();
    if (pRootBar->m_pImageManager)
        return pRootBar->m_pImageManager;
    // Same order as GetPaintManager, ending at the program-wide image manager.
    return ::GetImageManager();
}

void CZMRCommandBar::SetPaintManager(CZMRPaintManager* pPaintManager)
{
    // The destructor calls this with null to drop the bar's hold on its paint manager.
    ZMRReplaceReference(m_pPaintManager, pPaintManager);
}

void CZMRCommandBar::SetImageManager(CZMRImageManager* pImageManager)
{
    ZMRReplaceReference(m_pImageManager, pImageManager);
}

BOOL CZMRCommandBar::IsCustomizeMode() const
{
    CZMRBarManager* pManager = GetBarManager();
    return pManager && pManager->IsCustomizeMode();
}

int CZMRCommandBar::GetKeyboardTipLevel() const
{
    CZMRBarManager* pManager = GetBarManager();
    // Only the bar the manager shows keyboard tips for has a level; every other bar reads 0.
    return pManager && pManager->GetKeyboardTipOwner() == this ? pManager->GetKeyboardTipLevel() : 0;
}

void CZMRCommandBar::HideKeyboardTips()
{
    if (CZMRBarManager* pManager = GetBarManager())
    {
        // A bar hides the tips only when it owns them, so closing one bar leaves another bar's
        // tips shown.
        if (pManager->GetKeyboardTipOwner() == this)
            pManager->HideKeyboardTips();
    }
}

CZMRMouseManager* CZMRCommandBar::GetMouseManager() const
{
    CZMRBarManager* pManager = GetBarManager();
    // Without a manager the thread's mouse manager is used.
    return pManager ? pManager->GetMouseManager() : CZMRMouseManager::GetThreadMouseManager();
}

// ---------------------------------------------------------------- controls and values

int CZMRCommandBar::GetControlCount() const
{
    return m_pControls->GetCount();
}

CZMRControl* CZMRCommandBar::GetControl(int nIndex) const
{
    return m_pControls->GetAt(nIndex);
}

void CZMRCommandBar::SetTitle(LPCTSTR lpszTitle)
{
    // The title is also handed to the site as the caption of each control made in
    // SetControlsFromIds.
    m_strTitle = lpszTitle;
    Redraw();
}

int CZMRCommandBar::GetDefaultItem(BOOL bByIndex) const
{
    // The first visible default item wins; -1 means none was found.
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        if (pControl->IsVisible() && pControl->IsDefaultItem())
            return bByIndex ? i : pControl->GetID();
    }
    return -1;
}

CSize CZMRCommandBar::GetIconSize() const
{
    // A size of (0, 0) means unset, both here and in the manager's options.
    const BOOL bOwnSize = m_szIcons.cx != 0 || m_szIcons.cy != 0;
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return bOwnSize ? m_szIcons : CSize(16, 16);
    const CZMRBarManager::COptions* pOptions = pManager->GetOptions();
    CZMRPaintManager* pPaintManager = GetPaintManager();
    auto isSet = [](const CSize& sz) { return sz.cx != 0 || sz.cy != 0; };
    // A popup takes its own size, then the popup option, then the paint manager's small size, then
    // 16x16; the large-icon option never applies to it.
    if (m_barType == zmrBarTypePopup)
    {
        if (bOwnSize)
            return m_szIcons;
        if (isSet(pOptions->szPopupIcons))
            return pOptions->szPopupIcons;
        return pPaintManager ? pPaintManager->GetIconSize(FALSE) : CSize(16, 16);
    }
    // Large icons replace the bar's size unless the bar fixes its buttons.
    if (pOptions->bLargeIcons && !isSet(m_szButtons))
    {
        if (isSet(pOptions->szLargeIcons))
            return pOptions->szLargeIcons;
        // For example, with large icons on, no fixed button size and no large-icon option, the
        // size is the paint manager's large size, or 32x32 without one.
        return pPaintManager ? pPaintManager->GetIconSize(TRUE) : CSize(32, 32);
    }
    if (bOwnSize)
        return m_szIcons;
    if (isSet(pOptions->szIcons))
        return pOptions->szIcons;
    return pPaintManager ? pPaintManager->GetIconSize(FALSE) : CSize(16, 16);
}

CSize CZMRCommandBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    const CSize szIcon = GetIconSize();
    // Buttons are 6 pixels larger than icons each way: 16x16 icons give 22x22 buttons.
    return CSize(szIcon.cx + 6, szIcon.cy + 6);
}

CSize CZMRCommandBar::GetLargeIconSize() const
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
    {
        // Without a manager the large size doubles the bar's own icon size, for example 20x20
        // becomes 40x40, or is 32x32.
        if (m_szIcons.cx != 0 || m_szIcons.cy != 0)
            return CSize(2 * m_szIcons.cx, 2 * m_szIcons.cy);
        return CSize(32, 32);
    }
    // With a manager the bar's own icon size is not used: a fixed button size wins, then the
    // large-icon option, then twice the icon option or 32x32.
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    const CZMRBarManager::COptions* pOptions = pManager->GetOptions();
    if (pOptions->szLargeIcons.cx != 0 || pOptions->szLargeIcons.cy != 0)
        return pOptions->szLargeIcons;
    const CSize szIcons = pOptions->szIcons.cx != 0 || pOptions->szIcons.cy != 0 ? pOptions->szIcons : CSize(16, 16);
    return CSize(2 * szIcons.cx, 2 * szIcons.cy);
}

BOOL CZMRCommandBar::IsTextBelowIcons() const
{
    // 2 means the bar follows the manager's option; 0 turns text below icons off, any other value
    // on; with no manager the answer is FALSE.
    if (m_nTextBelowIcons != 2)
        return m_nTextBelowIcons != 0;
    CZMRBarManager* pManager = GetBarManager();
    return pManager && pManager->GetOptions()->bTextBelowIcons;
}

BOOL CZMRCommandBar::IsRightToLeftWindow() const
{
    // Either right-to-left layout or right-to-left reading order counts; a bar with no window is
    // never right-to-left.
    return GetSafeHwnd() && (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0;
}

DWORD CZMRCommandBar::GetTrackFlags() const
{
    // The flags are read from the root, so all bars in a chain track as the root was told;
    // SetTrackFlags writes only the bar it is called on.
    const CZMRCommandBar* pRoot = GetRootBar();
    return (pRoot->m_bNestedTrack ? zmrTrackNested : 0) | (pRoot->m_bRightButton ? zmrTrackRightButton : 0) |
           (pRoot->m_bNoNotify ? zmrTrackNoNotify : 0);
}

void CZMRCommandBar::SetTrackFlags(DWORD dwTrackFlags)
{
    m_bNestedTrack = (dwTrackFlags & zmrTrackNested) != 0;
    m_bRightButton = (dwTrackFlags & zmrTrackRightButton) != 0;
    m_bNoNotify = (dwTrackFlags & zmrTrackNoNotify) != 0;
}

void CZMRCommandBar::EnableAnimation(BOOL bEnable)
{
    m_pAnimation->SetEnabled(bEnable);
    Redraw();
}

BOOL CZMRCommandBar::IsAnimationEnabled() const
{
    return m_pAnimation->IsSwitchOn();
}

void CZMRCommandBar::SetAnimationOption(BOOL bBuffered)
{
    m_pAnimation->SetBuffered(bBuffered);
}

// ---------------------------------------------------------------- defaults the bars replace

void CZMRCommandBar::ScheduleRedraw()
{
    // Only marks the bar; nothing is painted until the pending work is carried out.
    m_nPending |= zmrPendingRedraw;
}

namespace
{
BOOL ReadToolBarResource(UINT nIDResource, CToolBarResource& resource)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    // MAKEINTRESOURCEW keeps only the low word of the ID, so an ID whose low word is 0 is refused
    // before anything is read.
    return LOWORD(nIDResource) != 0 && hResource && resource.Read(hResource, MAKEINTRESOURCEW(nIDResource));
}
} // namespace

BOOL CZMRCommandBar::HasToolBarResource(UINT nIDResource)
{
    CToolBarResource resource;
    // The resource is read and then dropped; only success counts.
    return ReadToolBarResource(nIDResource, resource);
}

namespace
{
// Empties the bar; FALSE when it went meanwhile: a focused field tells the
// site it lost the focus as it goes, and the handler may remove the bar,
// whose window is then gone and is loaded into no more.
BOOL RemoveAllAndStay(CZMRCommandBar* pBar)
{
    const HWND hWnd = pBar->GetSafeHwnd();
    pBar->GetControls()->RemoveAll();
    // For a bar with no window both handles are null, so it counts as staying.
    return pBar->GetSafeHwnd() == hWnd;
}
} // namespace

BOOL CZMRCommandBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // The held reference keeps the object alive through the site's handlers; the handle check
    // below tells whether its window went.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    const HWND hWnd = GetSafeHwnd();
    if (!RemoveAllAndStay(this))
        return FALSE;
    CToolBarResource resource;
    if (!ReadToolBarResource(nIDResource, resource))
        return FALSE;
    const int nWidth = resource.sizeImage.cx, nHeight = resource.sizeImage.cy;
    const int nItems = int(resource.ids.size());
    const std::vector<UINT>& ids = resource.ids;
    // Zero IDs in the resource become group starts, not controls.
    SetControlsFromIds(ids.data(), nItems);
    if (GetSafeHwnd() != hWnd)
        return FALSE;

    if (bLoadIcons)
    {
        CArray<UINT, UINT> commands;
        for (int i = 0; i < nItems; i++)
        {
            // Zero IDs are left out, so the command list has one entry for each button that gets
            // an image.
            if (ids[i] != 0)
                commands.Add(ids[i]);
        }
        CZMRImageManager* pImageManager = GetImageManager();
        if (!pImageManager || !pImageManager->SetIconsFromResourceId(nIDResource, commands.GetData(),
                                                                   int(commands.GetSize()), nWidth, nHeight,
                                                                   ZMR_ICONSTATE_NORMAL))
        {
            // A failed icon load leaves the bar empty, not half-loaded, and the call fails; a null
            // image manager fails the same way.
            GetControls()->RemoveAll();
            return FALSE;
        }
        // Only an image width other than 16 sets the bar's own icon size.
        if (nWidth != 16)
            SetIconSize(CSize(nWidth, nHeight));
    }
    return TRUE;
}

void CZMRCommandBar::SetControlsFromIds(const UINT* pIds, int nCount)
{
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    const CZMRLoadWatch load(this);
    if (!RemoveAllAndStay(this))
        return;
    BOOL bBeginGroup = FALSE;
    // Each nonzero ID gives at most one control, and any run of zeros before it makes it begin a
    // group: IDs {1, 0, 0, 2} give two buttons, the second beginning a group.
    for (int i = 0; i < nCount && !load.Went(); i++)
    {
        if (pIds[i] == 0)
        {
            bBeginGroup = TRUE;
            continue;
        }
        // The site's handler of the first message may close it.
        const CWndWatch site(GetSite());
        ZMR_CREATECONTROL_RECORD cs;
        cs.nId = int(pIds[i]);
        cs.pControl = nullptr;
        cs.bToolBar = TRUE;
        // nIndex counts positions in the ID array, separators included.
        cs.nIndex = i;
        cs.pMenu = nullptr;
        cs.pCommandBar = this;
        cs.strCaption = m_strTitle;
        cs.controlType = zmrControlButton;
        cs.buttonStyle = zmrButtonAutomatic;
        CZMRControl* pControl = nullptr;
        // A site that answers nonzero may hand back its own control in pControl; a site that
        // answers zero may still have changed the type and style used below.
        const BOOL bSiteAnswered = site.Get() && site.Get()->SendMessage(ZMR_WM_BEFORECREATECONTROL, 0, LPARAM(&cs)) != 0;
        // Nobody is left to tell of the button: it is not made, and one the
        // site gave goes back.
        if (load.Went())
        {
            if (bSiteAnswered && cs.pControl)
                cs.pControl->InternalRelease();
            return;
        }
        if (bSiteAnswered && cs.pControl)
            pControl = GetControls()->AddControl(cs.pControl, int(pIds[i]));
        else
        {
            pControl = GetControls()->Add(cs.controlType, int(pIds[i]));
            // A control that could not be added is skipped, and bBeginGroup stays set, so the next
            // control begins the group instead.
            if (!pControl)
                continue;
            pControl->SetStyle(cs.buttonStyle);
            if (cs.controlType == zmrControlPopup)
                pControl->SetIconId(int(pIds[i]));
        }
        pControl->SetBeginGroup(bBeginGroup);
        bBeginGroup = FALSE;
        // A popup's bar, asked of the site as the control was made, may have
        // had its handler take the bar.
        CWnd* pSite = site.Get();
        if (pSite && !load.Went())
        {
            cs.pControl = pControl;
            pSite->SendMessage(ZMR_WM_AFTERCREATECONTROL, 0, LPARAM(&cs));
        }
    }
}

BOOL CZMRCommandBar::OpenAsPopup(CZMRControl* /*pControlPopup*/, BOOL /*bSelectFirst*/)
{
    // The base bar opens nothing as a popup.
    return FALSE;
}

void CZMRCommandBar::SetVisible(BOOL /*bVisible*/)
{
}

BOOL CZMRCommandBar::IsVisible() const
{
    return FALSE;
}

BOOL CZMRCommandBar::SetPosition(int barPosition)
{
    // Only tool bars move to another side; other bars just keep the value.
    m_barPosition = barPosition;
    return FALSE;
}

BOOL CZMRCommandBar::IsCustomizable() const
{
    return m_bCustomizable;
}

void CZMRCommandBar::OnRecalcLayout()
{
}

void CZMRCommandBar::LeaveMenuLoop()
{
    // Leaving the menu loop is turning the loop off.
    SetMenuLoopActive(FALSE);
}

void CZMRCommandBar::ClearHotControl()
{
    // -1 is the index of no control, as in the constructor.
    SetHotControl(-1);
}

CZMRCommandBar* CZMRCommandBar::GetParentBar() const
{
    return nullptr;
}

BOOL CZMRCommandBar::IsDialogBar() const
{
    return FALSE;
}

BOOL CZMRCommandBar::IsRibbonBar() const
{
    return FALSE;
}

BOOL CZMRCommandBar::IsPopupBar() const
{
    return FALSE;
}

BOOL CZMRCommandBar::IsRectInRibbonCaption(CRect /*rc*/) const
{
    return FALSE;
}

BOOL CZMRCommandBar::AreKeyboardCuesShown() const
{
    CZMRBarManager* pManager = GetBarManager();
    // Without a manager the cues are shown.
    return pManager ? pManager->AreKeyboardCuesShown() : TRUE;
}

void CZMRCommandBar::OnControlHotByKeyboard(int /*nIndex*/)
{
}

CRect CZMRCommandBar::GetBorders() const
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    // Without a paint manager a bar has no borders.
    return pPaintManager ? pPaintManager->GetBarBorderWidths(const_cast<CZMRCommandBar*>(this)) : CRect(0, 0, 0, 0);
}

void CZMRCommandBar::FillBackground(CDC* pDC, const CRect& /*rcClient*/)
{
    if (CZMRPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->PaintBarBackground(pDC, this);
}

int CZMRCommandBar::GetResizeMode() const
{
    return 0;
}

CSize CZMRCommandBar::CalcDynamicLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    return CSize(0, 0);
}

void CZMRCommandBar::ResetSelection()
{
    // The layout is marked for redoing, but nothing is drawn here.
    m_nPending |= zmrPendingLayout;
    m_nHotIndex = -1;
    m_nPoppedIndex = -1;
}

BOOL CZMRCommandBar::OnMnemonicKey(UINT /*nChar*/)
{
    return FALSE;
}

void CZMRCommandBar::OnContextMenu(CPoint /*ptScreen*/)
{
}

INT_PTR CZMRCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // No tip while a menu is open or tracked, or when the program turned tips off.
    if (m_bTracking == 2 && !IsPopupBar())
        return -1;
    if (m_nPoppedIndex != -1)
        return -1;
    CZMRMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager && pMouseManager->IsMouseLocked(this))
        return -1;
    CZMRBarManager* pManager = GetBarManager();
    if (pManager && !pManager->GetOptions()->bShowToolTips)
        return -1;
    // Each check above gives -1 before any control is hit-tested.
    CZMRControl* pControl = HitTest(point);
    if (!pControl)
        return -1;
    // In a popup a tip shows only when the manager allows tips in popups or the control asks for
    // one with its flag.
    if (m_barType == zmrBarTypePopup && !(pManager && pManager->GetOptions()->bToolTipsInPopups) &&
        !(pControl->GetFlags() & zmrFlagShowTooltip))
        return -1;

    // The control's own hit test comes first; only when it declines is the tool built from the
    // bar's data.
    INT_PTR nHit = pControl->OnToolHitTest(point, pTI);
    if (nHit != -1)
    {
        // The extended record tells the context which control the tool is.
        if (pTI && pTI->cbSize == TTTOOLINFOW_V2_SIZE && pTI->lParam)
            reinterpret_cast<ZMR_TOOLINFO_EXTENDED*>(pTI->lParam)->pObject = pControl;
        return nHit;
    }
    // The command ID becomes the tool ID.
    nHit = pControl->GetID();
    CString strTip = pControl->GetTooltip();
    // Markup tips ("<...") carry no shortcut.
    if (!strTip.IsEmpty() && strTip[0] != L'<' && pManager && pManager->GetOptions()->bShortcutsInToolTips)
    {
        CString strShortcut = pControl->GetShortcutText();
        // The control's own shortcut text is preferred; otherwise the manager looks one up for the
        // command. For example, tip "Save" with shortcut "Ctrl+S" becomes "Save (Ctrl+S)".
        if (strShortcut.IsEmpty())
            strShortcut = pManager->GetShortcutText(pControl->GetID());
        if (!strShortcut.IsEmpty())
            strTip += L" (" + strShortcut + L")";
    }
    // The tip is the title above the description where the tip shows both.
    const CRect rc = pControl->GetRect();
    const CString strDescription = pControl->GetDescription();
    CZMRToolTipContext::FillInToolInfoEx(pTI, m_hWnd, rc, nHit, strTip, strTip, strDescription, GetImageManager());
    // A control with ID 0 gives no tool, even though the record was filled.
    return nHit == 0 ? -1 : nHit;
}

// ---------------------------------------------------------------- menus and copies

BOOL CZMRCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveControls)
{
    // A null pointer or a handle that is not a menu loads nothing.
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    // A load that stops because the bar or its site went tells the caller so.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    const CZMRLoadWatch load(this);
    if (bRemoveControls && !RemoveAllAndStay(this))
        return FALSE;

    BOOL bBeginGroup = FALSE;
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; i++)
    {
        MENUITEMINFO mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        // An item that cannot be read is skipped, and a pending group start carries over to the
        // next control.
        if (!pMenu->GetMenuItemInfo(UINT(i), &mii, TRUE))
            continue;
        // Separators, and items with no command and no submenu, make the next control begin a
        // group.
        if ((mii.fType & MFT_SEPARATOR) || (mii.wID == 0 && !mii.hSubMenu))
        {
            bBeginGroup = TRUE;
            continue;
        }

        // Adding a menu item may reach the site's handlers, so the watch is checked before the
        // control is touched.
        CZMRControl* pControl = m_pControls->AddMenuItem(pMenu, i);
        if (load.Went())
            return FALSE;
        if (!pControl)
            continue;
        // Both kinds of menu break start a new row; a bar break also starts a group.
        if (mii.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK))
        {
            pControl->SetFlags(pControl->GetFlags() | zmrFlagWrapRow);
            if (mii.fType & MFT_MENUBARBREAK)
                bBeginGroup = TRUE;
        }
        if (bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
        // Only a control with no action takes its check mark from the menu; the disabled state
        // below is copied for every control.
        if ((mii.fState & MFS_CHECKED) && !pControl->GetAction())
            pControl->SetChecked(TRUE);
        if (mii.fState & MFS_DISABLED)
            pControl->SetEnabled(FALSE);
    }

    // The frame lays the bars out again, and tells them, at the next idle time.
    if (GetSafeHwnd())
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
    }
    return TRUE;
}

void CZMRCommandBar::Copy(CZMRCommandBar* pCommandBar, BOOL bRecursive)
{
    // Settings and controls are copied; the window, hot and popped indexes, owner, site, paint and
    // image managers and tooltip context are not.
    m_barType = pCommandBar->m_barType;
    m_barPosition = pCommandBar->m_barPosition;
    m_nBarID = pCommandBar->m_nBarID;
    m_dwFlags = pCommandBar->m_dwFlags;
    m_dwStyle = pCommandBar->m_dwStyle;
    m_strTitle = pCommandBar->m_strTitle;
    m_bCustomizable = pCommandBar->m_bCustomizable;
    m_nMRUWidth = pCommandBar->m_nMRUWidth;
    m_szIcons = pCommandBar->m_szIcons;
    m_szButtons = pCommandBar->m_szButtons;
    // The source's manager as it knows it: one made since where it was is not it.
    m_pBarManager = pCommandBar->m_pBarManager;
    m_nBarManagerSerial = pCommandBar->m_nBarManagerSerial;
    m_nDefaultButtonStyle = pCommandBar->m_nDefaultButtonStyle;
    // bRecursive is passed on to the control list's copy.
    m_pControls->Copy(pCommandBar->m_pControls, bRecursive);
}

CZMRCommandBar* CZMRCommandBar::Clone(BOOL bRecursive)
{
    CZMRCommandBar* pCommandBar = static_cast<CZMRCommandBar*>(GetRuntimeClass()->CreateObject());
    // A missing object is reported as out of memory.
    if (!pCommandBar)
        AfxThrowMemoryException();
    // A copy that runs out of memory half-way is let go.
    try
    {
        pCommandBar->Copy(this, bRecursive);
    }
    catch (...)
    {
        pCommandBar->InternalRelease();
        throw;
    }
    return pCommandBar;
}

// ---------------------------------------------------------------- lifecycle

LRESULT CZMRCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler the message reaches (a command that removes the bar, a site
    // that closes it when told a control became hot) may let the bar go: it
    // lives until the message is done.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    // The tooltip context sees each message before the bar's own handlers.
    if (m_pToolTipContext)
        m_pToolTipContext->FilterMouseMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

int CZMRCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The manager is resolved when the window is made; with none, a bar that is not a popup uses
    // the window's own tooltips instead.
    CZMRBarManager* pManager = GetBarManager();
    if (pManager)
    {
        // Bars positioned as no-drag are never registered with the drag helper.
        if (m_barPosition != zmrBarNoDrag)
            pManager->GetDragHelper()->RegisterBar(this);
        ZMRReplaceReference(m_pToolTipContext, pManager->GetToolTipContext());
    }
    else if (m_barType != zmrBarTypePopup)
    {
        EnableToolTips(TRUE);
    }
    return 0;
}

void CZMRCommandBar::OnDestroy()
{
    if (CZMRBarManager* pManager = GetBarManager())
        pManager->GetDragHelper()->UnregisterBar(this);
    // Leaves the menu loop before the hot bar, timers and tips are cleared below.
    SetMenuLoopActive(FALSE);
    // The mouse manager must not keep a bar that is going.
    CZMRMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager->m_pHotBar == this)
        pMouseManager->m_pHotBar = nullptr;
    m_pAnimation->OnBarDestroy();
    KillTimer(ZMR_TIMER_HOVER);
    KillTimer(ZMR_TIMER_EXPAND);
    KillTimer(ZMR_TIMER_KEYBOARDTIPS);
    HideKeyboardTips();
    if (m_pToolTipContext)
        m_pToolTipContext->CancelToolTips();
    // Releasing the context here lets a later OnCreate take the manager's context afresh.
    ZMRReplaceReference(m_pToolTipContext, static_cast<CZMRToolTipContext*>(nullptr));
    CWnd::OnDestroy();
}

void CZMRCommandBar::OnDestroyBar()
{
    SetMenuLoopActive(FALSE);
    // Unlike OnDestroy, this also drops the bar's hooks and empties its control list; the list
    // object itself stays for the destructor.
    GetHookManager()->RemoveAll(this);
    CZMRMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager->m_pHotBar == this)
        pMouseManager->m_pHotBar = nullptr;
    m_pControls->RemoveAll();
    // Destroying the window also runs OnDestroy, so the menu loop and hot bar are cleared a second
    // time there.
    if (GetSafeHwnd())
        DestroyWindow();
}
