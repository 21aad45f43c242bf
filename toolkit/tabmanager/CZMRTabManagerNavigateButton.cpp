/*
 * Implements the strip's small buttons: scroll arrows, a close button for the strip and a tab's
 * own close button. Layout first has each button take its extent off the available length, then
 * PlaceInHeader sets the button's rect at the far end of the remaining area and shrinks that area.
 * A press runs RunClickLoop, which holds the capture and calls OnExecute(TRUE) at each repeat
 * interval while held, then OnExecute(FALSE) once on a release inside. Arrows scroll on the repeat
 * ticks; the base button acts through the strip on release. DeleteWhenLoopEnds lets an owner drop
 * a held button, which the loop then deletes.
 */
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabPaintManager.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRDrawHelpers.h"
#include "CZMRResourceManager.h"
#include "ZMRTabCaptureLoop.h"

namespace
{
// Arrows scroll one step per this many milliseconds while held.
const DWORD kRepeatInterval = 20;

CString LoadTooltip(UINT nID)
{
    CString str;
    GetResourceManager()->LoadString(&str, nID);
    return str;
}
}

CZMRTabManagerNavigateButton::CZMRTabManagerNavigateButton(CZMRTabManager* pManager, int nId, int nMode)
    : m_nId(nId), m_nMode(nMode), m_pManager(pManager), m_bEnabled(TRUE), m_bPressed(FALSE), m_pItem(nullptr), m_bHeld(FALSE),
      m_bDeleteWhenLoopEnds(FALSE)
{
    m_rcButton.SetRectEmpty();
}

CZMRTabManagerNavigateButton::~CZMRTabManagerNavigateButton()
{
    // The strip is told to forget a hot button that goes, so it keeps no pointer to it.
    if (m_pManager && m_pManager->GetHotButton() == this)
        m_pManager->SetHotButton(nullptr);
}

void CZMRTabManagerNavigateButton::DeleteWhenLoopEnds()
{
    m_bDeleteWhenLoopEnds = TRUE;
    if (m_pManager && m_pManager->GetHotButton() == this)
        m_pManager->SetHotButton(nullptr);
    // With m_pManager null, gone() in the press loop turns true and the loop ends at once.
    m_pManager = nullptr;
}

BOOL CZMRTabManagerNavigateButton::IsShown() const
{
    // Mode always shows the button, automatic asks the strip, and any other mode hides it.
    return m_nMode == zmrTabNavigateButtonAlways
           || (m_nMode == zmrTabNavigateButtonAutomatic && m_pManager->IsNavigateButtonVisible(this));
}

BOOL CZMRTabManagerNavigateButton::IsHighlighted() const
{
    return m_pManager->GetHotButton() == this;
}

CSize CZMRTabManagerNavigateButton::GetSize() const
{
    const CZMRTabPaintManager* pPaintManager = m_pManager->GetPaintManager();
    return pPaintManager ? pPaintManager->m_szNavigateButton
                         : CSize(CZMRTabPaintManager::defaultNavigateButtonWidth,
                                 CZMRTabPaintManager::defaultNavigateButtonHeight);
}

void CZMRTabManagerNavigateButton::ReduceAvailableLength(int& nLength)
{
    if (IsShown())
        nLength -= m_pManager->IsHorizontal() ? GetSize().cx : GetSize().cy;
}

void CZMRTabManagerNavigateButton::PlaceInHeader(CRect& rc)
{
    if (!IsShown())
    {
        m_rcButton.SetRectEmpty();
        return;
    }
    const CSize sz = GetSize();
    if (!m_pManager->IsHorizontal())
    {
        // Vertical: centred across the strip at the bottom, and rc.bottom drops by the height.
        const int x = (rc.left + rc.right) / 2 - sz.cx / 2;
        m_rcButton.SetRect(x, rc.bottom - sz.cy, x + sz.cx, rc.bottom);
        rc.bottom -= sz.cy;
    }
    else
    {
        // Horizontal: centred across the strip at the right end. With rc top 0, bottom 30 and a 14
        // by 14 button, b is 22 and the rect spans 8 to 22; rc.right drops by 14, so the next
        // button sits to its left.
        const int b = (rc.top + rc.bottom) / 2 + sz.cy / 2;
        m_rcButton.SetRect(rc.right - sz.cx, b - sz.cy, rc.right, b);
        rc.right -= sz.cx;
    }
}

void CZMRTabManagerNavigateButton::OnExecute(BOOL bRepeat)
{
    // The base button ignores repeat ticks and acts only on a release.
    if (!bRepeat)
        m_pManager->OnNavigateButtonClickEx(this);
}

void CZMRTabManagerNavigateButton::Draw(CDC* pDC)
{
    CZMRTabPaintManager* pPaintManager = m_pManager->GetPaintManager();
    if (m_rcButton.IsRectEmpty() || !pPaintManager)
        return;
    CRect rc = m_rcButton;
    pPaintManager->DrawNavigateButton(pDC, this, rc);
}

void CZMRTabManagerNavigateButton::RunClickLoop(CWnd* pWnd, CPoint point)
{
    // No loop starts while any window holds the capture or while the button is disabled.
    if (::GetCapture() || !m_bEnabled)
        return;
    // The tab a tab's own button sits in may leave the strip while the button
    // is held: the loop keeps the tab alive, ends there and acts on nothing.
    CZMRTabLoopHold hold(m_pItem);
    pWnd->SetCapture();
    // m_bHeld makes the owning tab's OnRemoved leave the deletion to this loop.
    m_bHeld = TRUE;
    const HWND hWnd = pWnd->GetSafeHwnd();
    DWORD dwLastTick = ::GetTickCount();
    BOOL bReleasedInside = FALSE;
    // The strip may go meanwhile (its host destroyed by a timer or a
    // handler), or the tab the button sits in leave it.
    auto gone = [&] { return !m_pManager || (m_pItem && !m_pManager->HoldsItem(m_pItem)); };
    // The capture and the press go together, also when the loop raises.
    auto letGo = [&] {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        m_bPressed = FALSE;
        m_bHeld = FALSE;
    };
    MSG msg;
    try
    {
        for (;;)
        {
            if (gone())
                break;
            // Tick differences are unsigned, so they stay right when GetTickCount wraps around.
            if (m_bEnabled && ::GetTickCount() - dwLastTick > kRepeatInterval)
            {
                dwLastTick = ::GetTickCount();
                OnExecute(TRUE);
                if (gone())
                    break;
            }
            // The pressed look follows whether the last known point lies inside the button.
            const BOOL bInside = m_rcButton.PtInRect(point);
            if (bInside != m_bPressed)
            {
                m_bPressed = bInside;
                m_pManager->RedrawControl(m_rcButton, TRUE);
            }
            // The queue is peeked without removal only to decide whether to wait;
            // TakeTabLoopMessage then takes the message.
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            {
                // Nothing queued: sleep until input comes or the next repeat tick is due.
                const DWORD dwElapsed = ::GetTickCount() - dwLastTick;
                // With 5 ms elapsed it waits 16 ms, that is 20 + 1 - 5; past 20 ms it does not
                // wait at all. A disabled button waits for input only.
                const DWORD dwWait = dwElapsed > kRepeatInterval ? 0 : kRepeatInterval + 1 - dwElapsed;
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, m_bEnabled ? dwWait : INFINITE, QS_ALLINPUT);
                continue;
            }
            if (!TakeTabLoopMessage(msg))
                break;
            const ZMRTabLoopStep step = SortTabLoopMessage(msg, hWnd);
            // A cancel ends the loop with no action.
            if (step == tabLoopCancel)
                break;
            if (step == tabLoopMove)
                point = TabLoopPoint(msg);
            if (step == tabLoopRelease)
            {
                point = TabLoopPoint(msg);
                bReleasedInside = m_rcButton.PtInRect(point);
                break;
            }
        }
    }
    catch (...)
    {
        // The capture and the press are let go, and a detached button is deleted, before the
        // exception goes on; nothing touches a member after the delete.
        letGo();
        // A button its tab let go during the loop goes with the loop, however it ends.
        if (m_bDeleteWhenLoopEnds)
            delete this;
        throw;
    }

    letGo();
    // Skipped for a detached button, whose strip may no longer exist.
    if (m_pManager)
    {
        m_pManager->TrackHotItem(CZMRTabManager::LiveWindow(pWnd, hWnd), point);
        m_pManager->RedrawControl(nullptr, FALSE);
    }
    if (m_bDeleteWhenLoopEnds)
    {
        delete this;
        return;
    }
    // Last: the release may close the tab, and the button with it.
    if (bReleasedInside && !gone())
        OnExecute(FALSE);
}

// ------------------------------------------------------------ arrows

namespace
{
// Whether an arrow hides itself: never in the multi-row layout; in automatic
// mode also in shrink to fit and while every item fits at offset 0.
BOOL IsArrowHidden(CZMRTabManager* pManager, int nMode, int nHeaderLength, const CRect& rcMargin, int nTotal)
{
    const int nLayout = pManager->GetPaintManager()->GetLayout();
    if (nLayout == zmrTabLayoutMultiRow)
        return TRUE;
    if (nMode == zmrTabNavigateButtonNone)
        return TRUE;
    if (nMode == zmrTabNavigateButtonAutomatic)
    {
        if (nLayout == zmrTabLayoutSizeToFit)
            return TRUE;
        const int nOffset = pManager->GetScrollOffset();
        // With margins 2 and 2, a header length of 200, a total of 150 and an offset of 0: 150 + 0
        // - 2 - 1 = 147 is within 196, so the arrow hides. Any negative offset, meaning the strip
        // is scrolled, keeps it shown.
        if (nTotal + nOffset - rcMargin.left - 1 <= nHeaderLength - rcMargin.right - rcMargin.left && nOffset >= 0)
            return TRUE;
    }
    return FALSE;
}

void PlaceArrow(CZMRTabManagerNavigateButton* pButton, CRect& rc, UINT nHorzTip, UINT nVertTip, BOOL bLeft)
{
    CZMRTabManager* pManager = pButton->GetTabManager();
    pButton->SetTooltip(LoadTooltip(pManager->IsHorizontal() ? nHorzTip : nVertTip));
    const CRect rcMargin = pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    const CRect rcHeader = pManager->GetHeaderRect();
    const int nLength = pManager->GetLengthAlongStrip(rcHeader);
    const int nTotal = pManager->GetTotalItemsWidth();
    const int nOffset = pManager->GetScrollOffset();
    // The left arrow is enabled while the strip is scrolled (offset below 0). The right arrow is
    // enabled while total plus offset exceeds the length less the margins and 28, for example 300
    // against 168 for a length of 200 and margins of 2 and 2.
    pButton->SetEnabled(bLeft ? nOffset < 0 : nLength - rcMargin.right - rcMargin.left - 28 < nTotal + nOffset);
    // A hidden arrow gets an empty rect and takes no room from rc. A shown arrow is placed by the
    // base PlaceInHeader, called qualified so that the override that calls PlaceArrow is not
    // entered again.
    if (IsArrowHidden(pManager, pButton->GetVisibilityMode(), nLength, rcMargin, nTotal))
        pButton->SetRect(CRect(0, 0, 0, 0));
    else
        pButton->CZMRTabManagerNavigateButton::PlaceInHeader(rc);
}
}

CZMRTabManager::CNavigateButtonArrowLeft::CNavigateButtonArrowLeft(CZMRTabManager* pManager, int nMode)
    : CZMRTabManagerNavigateButton(pManager, zmrTabNavigateButtonLeft, nMode)
{
}

void CZMRTabManager::CNavigateButtonArrowLeft::ReduceAvailableLength(int& nLength)
{
    // Arrows reserve room in advance only in mode always; an automatic arrow is not taken off the
    // length, unlike the base rule, which uses IsShown.
    if (m_nMode == zmrTabNavigateButtonAlways)
        nLength -= m_pManager->IsHorizontal() ? GetSize().cx : GetSize().cy;
}

void CZMRTabManager::CNavigateButtonArrowLeft::PlaceInHeader(CRect& rc)
{
    PlaceArrow(this, rc, IDS_ZMR_TAB_SCROLLLEFT, IDS_ZMR_TAB_SCROLLUP, TRUE);
}

void CZMRTabManager::CNavigateButtonArrowLeft::OnExecute(BOOL bRepeat)
{
    // Arrows act only on repeat ticks, so holding the button keeps scrolling and the release adds
    // nothing.
    if (bRepeat)
        m_pManager->ScrollHeader(FALSE);
}

void CZMRTabManager::CNavigateButtonArrowLeft::DrawGlyph(CDC* pDC, CRect rc)
{
    const CPoint c = rc.CenterPoint();
    // The apex points toward lower x in a horizontal strip and toward lower y in a vertical one.
    if (m_pManager->IsHorizontal())
        CZMRDrawHelpers::Triangle(pDC, CPoint(c.x + 2, c.y - 5), CPoint(c.x - 2, c.y - 1), CPoint(c.x + 2, c.y + 3));
    else
        CZMRDrawHelpers::Triangle(pDC, CPoint(c.x - 5, c.y + 2), CPoint(c.x - 1, c.y - 2), CPoint(c.x + 3, c.y + 2));
}

CZMRTabManager::CNavigateButtonArrowRight::CNavigateButtonArrowRight(CZMRTabManager* pManager, int nMode)
    : CZMRTabManagerNavigateButton(pManager, zmrTabNavigateButtonRight, nMode)
{
}

void CZMRTabManager::CNavigateButtonArrowRight::ReduceAvailableLength(int& nLength)
{
    if (m_nMode == zmrTabNavigateButtonAlways)
        nLength -= m_pManager->IsHorizontal() ? GetSize().cx : GetSize().cy;
}

void CZMRTabManager::CNavigateButtonArrowRight::PlaceInHeader(CRect& rc)
{
    PlaceArrow(this, rc, IDS_ZMR_TAB_SCROLLRIGHT, IDS_ZMR_TAB_SCROLLDOWN, FALSE);
}

void CZMRTabManager::CNavigateButtonArrowRight::OnExecute(BOOL bRepeat)
{
    if (bRepeat)
        m_pManager->ScrollHeader(TRUE);
}

void CZMRTabManager::CNavigateButtonArrowRight::DrawGlyph(CDC* pDC, CRect rc)
{
    const CPoint c = rc.CenterPoint();
    // The apex points toward higher x in a horizontal strip and toward higher y in a vertical one.
    if (m_pManager->IsHorizontal())
        CZMRDrawHelpers::Triangle(pDC, CPoint(c.x - 2, c.y - 5), CPoint(c.x + 2, c.y - 1), CPoint(c.x - 2, c.y + 3));
    else
        CZMRDrawHelpers::Triangle(pDC, CPoint(c.x - 5, c.y - 2), CPoint(c.x - 1, c.y + 2), CPoint(c.x + 3, c.y - 2));
}

// ------------------------------------------------------------ close buttons

namespace
{
void DrawCross(CDC* pDC, CRect rc)
{
    const CPoint c = rc.CenterPoint();
    // Each diagonal is drawn twice, one pixel apart, which gives two-pixel strokes in the DC's
    // current pen.
    pDC->MoveTo(c.x - 4, c.y - 3);
    pDC->LineTo(c.x + 3, c.y + 4);
    pDC->MoveTo(c.x - 3, c.y - 3);
    pDC->LineTo(c.x + 4, c.y + 4);
    pDC->MoveTo(c.x - 4, c.y + 3);
    pDC->LineTo(c.x + 3, c.y - 4);
    pDC->MoveTo(c.x - 3, c.y + 3);
    pDC->LineTo(c.x + 4, c.y - 4);
}
}

CZMRTabManager::CNavigateButtonClose::CNavigateButtonClose(CZMRTabManager* pManager, int nMode)
    : CZMRTabManagerNavigateButton(pManager, zmrTabNavigateButtonClose, nMode)
{
    m_strTooltip = LoadTooltip(IDS_ZMR_TAB_CLOSE);
}

void CZMRTabManager::CNavigateButtonClose::DrawGlyph(CDC* pDC, CRect rc)
{
    DrawCross(pDC, rc);
}

CZMRTabManager::CNavigateButtonTabClose::CNavigateButtonTabClose(CZMRTabManagerItem* pItem, int nMode)
    : CZMRTabManagerNavigateButton(pItem->GetTabManager(), zmrTabNavigateButtonClose, nMode)
{
    // m_pItem lets the press loop end when this tab leaves the strip.
    m_pItem = pItem;
    m_strTooltip = LoadTooltip(IDS_ZMR_TAB_CLOSE);
}

void CZMRTabManager::CNavigateButtonTabClose::DrawGlyph(CDC* pDC, CRect rc)
{
    DrawCross(pDC, rc);
}
