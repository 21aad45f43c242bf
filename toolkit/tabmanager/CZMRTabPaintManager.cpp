/*
 * Holds the shared drawing options of tab strips and delegates shape work to an appearance set and
 * a colour set that it owns, picks by number or takes ready-made, and deletes when they are
 * replaced or it is destroyed. Installing an appearance set links it back here, refreshes its
 * metrics and then installs that set's default colour set. Every setter ends in OnPropertyChanged,
 * which tells each registered atom. Because an atom's reaction may destroy this object, the calls
 * that notify guard themselves with a life watch that is chained from m_pLifeWatches and marked
 * gone by the destructor.
 */
#include "CZMRTabPaintManager.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabPaintManagerColorSet.h"
#include "CZMRTabLayout.h"
#include "CZMRDrawHelpers.h"

CZMRTabPaintManager::CZMRTabPaintManager()
    : m_bHotTracking(FALSE), m_bShowIcons(TRUE), m_bBoldSelected(FALSE), m_bBoldNormal(FALSE),
      m_bDisableLunaColors(FALSE), m_bOneColorPerItem(FALSE), m_nClientFrame(0), m_bStaticFrame(FALSE),
      m_rcClientMargin(0, 0, 0, 0), m_rcControlMargin(0, 0, 0, 0), m_rcItemPadding(0, 0, 0, 0),
      m_rcTextMargins(6, 0, 6, 0), m_bReverseGradient(FALSE), m_bFillBackground(TRUE), m_szIcon(16, 16),
      m_bMiddleEllipsis(FALSE), m_bEndEllipsis(TRUE), m_bNoPrefix(TRUE), m_nTextFormat(DT_VCENTER),
      m_bStripMnemonics(FALSE), m_bHidePrefixes(FALSE), m_bKeepRowOrder(FALSE), m_bJustifyRows(TRUE),
      m_bDrawFocusRect(TRUE), m_nExtraItemWidth(0), m_bSelectOnPress(TRUE), m_bClearType(FALSE),
      m_bRotateIcons(FALSE), m_bClipToHeader(TRUE),
      m_szNavigateButton(defaultNavigateButtonWidth, defaultNavigateButtonHeight), m_bShowTabs(TRUE),
      m_nMinItemWidth(0), m_nMaxItemWidth(0), m_nFixedItemWidth(defaultFixedItemWidth),
      m_nTooltipMode(defaultTooltipMode), m_pAppearanceSet(nullptr), m_pColorSet(nullptr), m_nAppearance(0),
      m_nColorSet(0), m_nPosition(zmrTabPositionTop),
      m_nLayout(zmrTabLayoutAutoSize), m_bUseSystemFont(TRUE), m_nColorCounter(0), m_pLifeWatches(nullptr)
{
    // A constructor that throws runs no destructor: the sets go back here.
    try
    {
        // SetAppearance(0) falls to the default case, which creates the base property-page set and
        // then its default colour set. No atoms are registered yet, so the notifications it sends
        // reach nobody.
        SetAppearance(0);
        // With m_bUseSystemFont TRUE this builds the fonts from the icon-title font and then
        // refreshes both sets again, so the appearance set measures its button height with the
        // real font.
        RefreshMetrics();
    }
    catch (...)
    {
        // Both pointers start as nullptr in the initializer list, so these deletes are harmless if
        // the throw came before either set existed.
        delete m_pAppearanceSet;
        delete m_pColorSet;
        throw;
    }
}

CZMRTabPaintManager::~CZMRTabPaintManager()
{
    // Every watch still on the chain learns that this object is gone, so a notifying call further
    // up the stack returns without touching freed members.
    CZMRTabLifeWatch::MarkAllGone(m_pLifeWatches);
    delete m_pAppearanceSet;
    delete m_pColorSet;
}

// ------------------------------------------------------------ sets

void CZMRTabPaintManager::SetAppearance(int nAppearance)
{
    // Unknown numbers give the property page; the number is kept for the host.
    m_nAppearance = nAppearance;
    CAppearanceSet* pAppearanceSet;
    // Each case creates a fresh set. Ownership passes to SetAppearanceSet, which deletes the
    // previous set.
    switch (nAppearance)
    {
    case 1: pAppearanceSet = new CAppearanceSetPropertyPageSelected(); break;
    case 2: pAppearanceSet = new CAppearanceSetPropertyPageFlat(); break;
    case 3: pAppearanceSet = new CAppearanceSetPropertyPage2003(); break;
    case 4: pAppearanceSet = new CAppearanceSetStateButtons(); break;
    case 5: pAppearanceSet = new CAppearanceSetVisualStudio(); break;
    case 6: pAppearanceSet = new CAppearanceSetFlat(); break;
    case 7: pAppearanceSet = new CAppearanceSetExcel(); break;
    case 8: pAppearanceSet = new CAppearanceSetVisio(); break;
    case 9: pAppearanceSet = new CAppearanceSetVisualStudio2005(); break;
    case 10: pAppearanceSet = new CAppearanceSetPropertyPage2007(); break;
    case 11: pAppearanceSet = new CAppearanceSetPropertyPageAccess2007(); break;
    default: pAppearanceSet = new CAppearanceSetPropertyPage(); break;
    }
    SetAppearanceSet(pAppearanceSet);
}

void CZMRTabPaintManager::SetAppearanceSet(CAppearanceSet* pAppearanceSet)
{
    // A null set keeps the current appearance and colour sets but still notifies the strips below.
    if (pAppearanceSet)
    {
        delete m_pAppearanceSet;
        m_pAppearanceSet = pAppearanceSet;
        // The back pointer is needed before RefreshMetrics, because the set measures text with
        // this paint manager's normal font.
        pAppearanceSet->m_pPaintManager = this;
        pAppearanceSet->RefreshMetrics();
        // The strips hear of the colour set already, and a handler their
        // layout runs may take this paint manager away with their host.
        CZMRTabLifeWatch watch(m_pLifeWatches);
        // SetColor already notifies the strips through SetColorSet. If a handler destroyed this
        // object, the watch reports it and the second notification below is skipped.
        SetColor(pAppearanceSet->GetDefaultColorSet());
        if (watch.IsGone())
            return;
    }
    // Reached for a null set or after the colour change, so one appearance change notifies the
    // strips twice.
    OnPropertyChanged();
}

void CZMRTabPaintManager::SetColor(int nColorSet)
{
    // Unknown flags give the plain set; the flag is kept for the host.
    m_nColorSet = nColorSet;
    CColorSet* pColorSet;
    // The cases are single bits. Zero, a value with several bits set, or any other number gets the
    // default set, while m_nColorSet keeps the value as passed: SetColor(6) builds the default
    // set, yet GetColor returns 6.
    switch (nColorSet)
    {
    case 2: pColorSet = new CColorSetVisualStudio(); break;
    case 4: pColorSet = new CColorSetOffice2003(); break;
    case 8: pColorSet = new CColorSetWinXP(); break;
    case 16: pColorSet = new CColorSetWhidbey(); break;
    case 32: pColorSet = new CColorSetOffice2007(); break;
    case 64: pColorSet = new CColorSetVisualStudio2008(); break;
    case 128: pColorSet = new CColorSetAccess2007(); break;
    default: pColorSet = new CColorSetDefault(); break;
    }
    SetColorSet(pColorSet);
}

void CZMRTabPaintManager::SetColorSet(CColorSet* pColorSet)
{
    // As with appearance sets, a null pointer leaves the current colour set in place but still
    // notifies.
    if (pColorSet)
    {
        delete m_pColorSet;
        m_pColorSet = pColorSet;
        // The set is linked back before RefreshMetrics, so it can read from this paint manager
        // while refreshing.
        pColorSet->m_pPaintManager = this;
        pColorSet->RefreshMetrics();
    }
    OnPropertyChanged();
}

void CZMRTabPaintManager::SetLayout(int nLayout)
{
    m_nLayout = nLayout;
    OnPropertyChanged();
}

void CZMRTabPaintManager::SetPosition(int nPosition)
{
    // This is only the fallback position: GetStripPosition prefers the strip's own position
    // whenever a strip is given.
    m_nPosition = nPosition;
    OnPropertyChanged();
}

void CZMRTabPaintManager::OnPropertyChanged()
{
    CZMRTabLifeWatch watch(m_pLifeWatches);
    // The index is not advanced in the loop header. After each call it is found again from pAtom,
    // because the handler may add or remove atoms.
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize();)
    {
        CZMRTabManagerAtom* pAtom = m_arrAtoms[i];
        pAtom->OnPropertyChanged();
        // Checked before m_arrAtoms is read again, since that array is freed together with this
        // object.
        if (watch.IsGone())
            return;
        // Strips that went meanwhile left the list: the next one is the one
        // after this strip, or at its place when it went too.
        for (INT_PTR j = 0; j < m_arrAtoms.GetSize(); j++)
        {
            if (m_arrAtoms[j] == pAtom)
            {
                // Example: atoms A, B, C with i at B (1). If A is removed during B's call, B now
                // sits at 0, so i becomes 1 and points to C instead of skipping it. If B itself
                // went, no match is found and i stays 1, which now holds C.
                i = j + 1;
                break;
            }
        }
    }
}

void CZMRTabPaintManager::AddAtom(CZMRTabManagerAtom* pAtom)
{
    // Duplicate registrations are ignored, so each atom is told once per change.
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); i++)
    {
        if (m_arrAtoms[i] == pAtom)
            return;
    }
    m_arrAtoms.Add(pAtom);
}

void CZMRTabPaintManager::RemoveAtom(CZMRTabManagerAtom* pAtom)
{
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); i++)
    {
        if (m_arrAtoms[i] == pAtom)
        {
            // AddAtom keeps at most one entry per atom, so the first match is the only one.
            // Removing an atom that was never added does nothing.
            m_arrAtoms.RemoveAt(i);
            return;
        }
    }
}

// ------------------------------------------------------------ fonts and metrics

void CZMRTabPaintManager::SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseSystemFont)
{
    // The flag is stored even for a null font, which then returns and leaves the existing fonts
    // untouched.
    m_bUseSystemFont = bUseSystemFont;
    if (!pLogFont)
        return;
    LOGFONT lf = *pLogFont;
    if (m_bClearType)
        lf.lfQuality = CLEARTYPE_QUALITY;

    // Each CFont must be empty before CreateFontIndirect can attach a new handle to it.
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVertical.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    // With m_bBoldNormal set, the normal fonts are bold too and look the same as the bold ones.
    const LONG nNormalWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    lf.lfWeight = nNormalWeight;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);

    // The vertical fonts take the face chosen by PickUiFontFace instead of the caller's face.
    // lstrcpynW truncates the name to fit LF_FACESIZE, terminator included.
    CString strFace;
    CZMRDrawHelpers::PickUiFontFace(strFace, TRUE);
    lstrcpynW(lf.lfFaceName, strFace, LF_FACESIZE);
    // lfEscapement is in tenths of a degree, so 2700 turns the baseline to 270 degrees and
    // captions run downward on side strips.
    lf.lfEscapement = 2700;
    lf.lfOrientation = 900;
    // Only the rotated fonts are affected: heights from -1 to -10 become -11. For example, -8
    // becomes -11, while -12 and any positive cell height stay as they are.
    if (lf.lfHeight >= -10 && lf.lfHeight <= -1)
        lf.lfHeight = -11;
    lf.lfWeight = nNormalWeight;
    m_fntVertical.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&lf);
}

void CZMRTabPaintManager::RefreshMetrics()
{
    // Fonts are rebuilt only in system-font mode. A font set through SetFontIndirect with the
    // default FALSE survives later refreshes.
    if (m_bUseSystemFont)
    {
        LOGFONT lf = {};
        ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
        SetFontIndirect(&lf, TRUE);
    }
    // The sets refresh after the fonts, so the appearance set measures the new normal font.
    if (m_pColorSet)
        m_pColorSet->RefreshMetrics();
    if (m_pAppearanceSet)
        m_pAppearanceSet->RefreshMetrics();
}

// ------------------------------------------------------------ margins

void CZMRTabPaintManager::InflateRectForPosition(CRect& rc, CRect rcMargin, int nPosition)
{
    const int l = rcMargin.left, t = rcMargin.top, r = rcMargin.right, b = rcMargin.bottom;
    switch (nPosition)
    {
    case zmrTabPositionLeft:
        // The margin's top goes to the header edge. Example: a margin (1,2,3,4) on a left strip
        // inflates left by 2, top by 1, right by 4 and bottom by 3.
        rc.InflateRect(t, l, b, r);
        break;
    case zmrTabPositionBottom:
        rc.InflateRect(l, b, r, t);
        break;
    case zmrTabPositionRight:
        rc.InflateRect(b, l, t, r);
        break;
    default:
        // Top, and any unknown position, apply the margin unturned.
        rc.InflateRect(l, t, r, b);
        break;
    }
}

int CZMRTabPaintManager::GetStripPosition(const CZMRTabManager* pManager) const
{
    return pManager ? pManager->GetPosition() : m_nPosition;
}

int CZMRTabPaintManager::GetItemPosition(const CZMRTabManagerItem* pItem) const
{
    // An item without a strip falls back to this paint manager's own position.
    return GetStripPosition(pItem ? pItem->GetTabManager() : nullptr);
}

void CZMRTabPaintManager::DeflateRectForPosition(CRect& rc, CRect rcMargin, int nPosition)
{
    // Each side is negated, so deflating uses the same turning as inflating.
    InflateRectForPosition(rc, CRect(-rcMargin.left, -rcMargin.top, -rcMargin.right, -rcMargin.bottom), nPosition);
}

void CZMRTabPaintManager::AdjustClientRect(CZMRTabManager* pManager, CRect& rcClient)
{
    // A static frame takes 2 px on the sides, 1 px at the header edge and 2 px at the far edge,
    // all turned to the strip's position.
    if (m_bStaticFrame)
        DeflateRectForPosition(rcClient, CRect(2, 1, 2, 2), pManager->GetPosition());
    // An empty strip loses only the frame. The header and margins are removed only when items
    // exist. m_pAppearanceSet is never null after construction, because only a non-null set is
    // ever stored.
    if (pManager->GetItemCount() > 0)
        m_pAppearanceSet->AdjustClientRect(pManager, rcClient);
}

// ------------------------------------------------------------ ensure-visible

void CZMRTabPaintManager::EnsureVisible(CZMRTabManager* pManager, CZMRTabManagerItem* pItem)
{
    const CRect rcHeader = pManager->GetHeaderRect();
    const CRect rcItem = pItem->GetRect();
    // Nothing scrolls when either rectangle is empty or the layout is size-to-fit.
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty() || m_nLayout == zmrTabLayoutSizeToFit)
        return;
    const BOOL bHorizontal = pManager->IsHorizontal();
    // Only coordinates along the strip's axis are passed: left and right for horizontal strips,
    // top and bottom for vertical ones. The header margin's left value is passed for both
    // orientations.
    const int nOffset = CZMRTabLayout::EnsureVisibleOffset(
        pManager->GetScrollOffset(), bHorizontal ? rcItem.left : rcItem.top, bHorizontal ? rcItem.right : rcItem.bottom,
        bHorizontal ? rcHeader.left : rcHeader.top, bHorizontal ? rcHeader.right : rcHeader.bottom,
        m_pAppearanceSet->GetHeaderMargin().left);
    pManager->SetScrollOffset(nOffset);
}

// ------------------------------------------------------------ the control

void CZMRTabPaintManager::DrawTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    m_pAppearanceSet->DrawTabControl(pManager, pDC, rc);
}

void CZMRTabPaintManager::RepositionTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    // The strip is reset to a single row with every item in row 0, an empty header and the whole
    // rectangle as client, so the appearance set lays out from a known state.
    pManager->m_rcHeader.SetRectEmpty();
    pManager->m_rcControl = rc;
    pManager->m_rcClient = rc;
    pManager->m_pRows->SetRowCount(1);
    for (int i = 0; i < pManager->GetItemCount(); i++)
        pManager->GetItem(i)->m_nRow = 0;
    m_pAppearanceSet->RepositionTabControl(pManager, pDC, rc);
    // Trimmed last, because the header extent depends on the row count that the appearance set has
    // just settled.
    AdjustClientRect(pManager, pManager->m_rcClient);
}

void CZMRTabPaintManager::DrawFocusRect(CDC* pDC, CZMRTabManagerItem* pItem, CRect rc)
{
    if (!m_bDrawFocusRect)
        return;
    // Fixed black and white colours keep the focus pattern independent of whatever colours the
    // caption drawing left in the DC.
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    rc.DeflateRect(3, 3);
    pDC->DrawFocusRect(rc);
}
