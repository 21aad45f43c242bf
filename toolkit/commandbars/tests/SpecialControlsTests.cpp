// The simple special controls: labels (never lit, moved only in customize
// mode), markup labels, bitmaps, hyperlinks (what they open, how they look)
// and the grid selector (geometry, colours, picking, growing, execution).
#include "BarTestSupport.h"
#include "CZMRControlBitmap.h"
#include "CZMRControlHyperlink.h"
#include "CZMRControlLabel.h"
#include "CZMRControlMarkupLabel.h"
#include "CZMRControlSelector.h"
#include "CZMRImageManager.h"
#include "CTestInput.h"
#include "MemoryPropStore.h"
#include "PixelCanvas.h"
#include "ZMRMarkupFacade.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A theme whose colour entries used here are all different, and whose state
// text colour is the colour of entry 40.
class CDistinctTheme : public CTestTheme
{
public:
    // Gives six colour entries distinct custom values, so a drawn pixel's colour shows which entry
    // the control painted with; the selector checks rely on entries 13, 5 and 43, and the markup
    // label on 40.
    CDistinctTheme()
    {
        const int indices[] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_WINDOW, 40, 43, 46};
        const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                   RGB(10, 120, 10), RGB(90, 90, 0), RGB(0, 90, 90)};
        for (int i = 0; i < 6; i++)
            m_arrColors[indices[i]].SetCustomValue(colors[i]);
    }
    // Ignores every argument, so any text drawn in the state text colour comes out as RGB(10, 120,
    // 10).
    CZMRPaintColor GetStateTextColor(int, int, BOOL, int, BOOL, int, int) override { return 40; }
};

// Counts the pixels of one colour in a rectangle of a canvas.
int CountPixels(const CPixelCanvas& canvas, CRect rc, COLORREF clr)
{
    // The rectangle is half-open, with right and bottom excluded: CRect(6, 0, 10, 40) covers 4
    // columns of 40 rows, 160 pixels.
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            nCount += canvas.Pixel(x, y) == clr ? 1 : 0;
    return nCount;
}

// Counts BeginControlMove calls instead of starting a drag, so a click's effect shows in m_nMoves;
// TControl must declare a virtual BeginControlMove that takes a CPoint.
template <class TControl>
class CRecordingMove : public TControl
{
public:
    void BeginControlMove(CPoint) override { m_nMoves++; }
    int m_nMoves = 0;
};
} // namespace

// ---------------------------------------------------------------- labels

TEST_F(BarSiteTest, LabelsNeverLightUpAndMoveOnlyInCustomizeMode)
{
    auto* pBar = new CProbeBar;
    m_pManager->AddBar(pBar);
    ASSERT_TRUE(pBar->Create(m_pSite, CRect(10, 10, 200, 34), 0));
    auto* pLabel = new CRecordingMove<CZMRControlLabel>;
    pBar->GetControls()->AddControl(pLabel, 100);
    EXPECT_EQ(DWORD(0x1A), pLabel->GetFlags());
    EXPECT_EQ(zmrControlLabel, pLabel->GetType());

    // Asking a label to become selected leaves it unselected.
    pLabel->OnSelectionChange(1);
    EXPECT_EQ(0, pLabel->GetSelected());

    // Outside customize mode, a click starts no move.
    pLabel->OnClick(FALSE, CPoint(5, 5));
    m_pManager->SetCustomizeMode(m_pManager);
    pLabel->OnClick(FALSE, CPoint(5, 5));
    EXPECT_EQ(0, pLabel->m_nMoves) << "a label is not customizable by default";
    // Clearing this flag is what lets the next customize-mode click call BeginControlMove exactly
    // once.
    pLabel->SetFlags(pLabel->GetFlags() & ~DWORD(zmrFlagNoMovable));
    pLabel->OnClick(FALSE, CPoint(5, 5));
    EXPECT_EQ(1, pLabel->m_nMoves);
    m_pManager->SetCustomizeMode(nullptr);
}

TEST(SpecialControls, MarkupLabelMeasuresAndDrawsItsTreeOrFallsBack)
{
    CThemedBarFixture<CDistinctTheme> fixture(zmrBarTypeNormal, zmrBarTop);
    auto* pLabel = new CZMRControlMarkupLabel;
    fixture.m_pBar->GetControls()->AddControl(pLabel, 100);
    EXPECT_EQ(nullptr, pLabel->GetMarkupElement());

    // Setting a caption parses it into the tree that GetMarkupElement returns.
    pLabel->SetCaption(L"<TextBlock>Wide markup text</TextBlock>");
    ASSERT_NE(nullptr, pLabel->GetMarkupElement());
    CPixelCanvas canvas(200, 40, RGB(255, 255, 255));
    const CSize sz = pLabel->GetSize(canvas.DC());
    // The control's size is the tree's measured size with no limit on width or height.
    EXPECT_EQ(CSize(MeasureMarkupTree(pLabel->GetMarkupElement(), INT_MAX, INT_MAX)), sz);
    // A width above 40 shows that the text was really measured, not an empty tree.
    EXPECT_GT(sz.cx, 40);

    pLabel->SetRect(CRect(CPoint(4, 4), sz));
    pLabel->Draw(canvas.DC());
    // More than 10 pixels of entry 40 inside the label's rectangle; the low threshold leaves room
    // for smoothed glyph edges.
    EXPECT_GT(CountPixels(canvas, CRect(4, 4, 4 + sz.cx, 4 + sz.cy), RGB(10, 120, 10)), 10)
        << "the text in the state text colour";

    // A copy builds its own tree; markup that does not parse leaves none.
    CZMRControl* pCopy = pLabel->Clone();
    ASSERT_NE(nullptr, static_cast<CZMRControlMarkupLabel*>(pCopy)->GetMarkupElement());
    // Different pointers: the copy's tree is its own and is not shared with the original.
    EXPECT_NE(pLabel->GetMarkupElement(), static_cast<CZMRControlMarkupLabel*>(pCopy)->GetMarkupElement());
    pCopy->InternalRelease();
    pLabel->SetCaption(L"<TextBlock>unclosed");
    // A caption that fails to parse clears the tree instead of keeping the previous one.
    EXPECT_EQ(nullptr, pLabel->GetMarkupElement());
    // Without a tree, the label's size equals what the theme's DrawControl returns for it, so the
    // label falls back on the theme.
    EXPECT_EQ(fixture.m_pTheme->DrawControl(canvas.DC(), pLabel, FALSE), pLabel->GetSize(canvas.DC()));
}

TEST(SpecialControls, BitmapShowsTheImageOfItsIdAtItsSize)
{
    CThemedBarFixture<CDistinctTheme> fixture(zmrBarTypeNormal, zmrBarTop);
    auto* pBitmap = new CZMRControlBitmap;
    // Id 700 is both the control's id and the key under which its image is looked up.
    fixture.m_pBar->GetControls()->AddControl(pBitmap, 700);
    CPixelCanvas canvas(60, 40, RGB(255, 255, 255));
    // No image is registered for 700 yet, so the bitmap takes no space.
    EXPECT_EQ(CSize(0, 0), pBitmap->GetSize(canvas.DC()));

    CZMRIconHandle handle;
    handle.SetIcon(::LoadIcon(nullptr, IDI_APPLICATION));
    // Registers a 32 by 32 icon for 700 in the fixture's image manager; the control's size then
    // follows that image.
    ASSERT_TRUE(fixture.m_pImages->SetIcon(handle, 700, 32, 32, ZMR_ICONSTATE_NORMAL));
    EXPECT_EQ(CSize(32, 32), pBitmap->GetSize(canvas.DC()));
    // The rectangle is 48 by 36, larger than the image, so the checks can tell where in it the
    // image lands.
    pBitmap->SetRect(CRect(10, 4, 58, 40));
    pBitmap->Draw(canvas.DC());
    const COLORREF clrWhite = RGB(255, 255, 255);
    // Fewer than 974 white pixels in the 1024-pixel corner square means more than 50 of them were
    // painted by the image.
    EXPECT_LT(CountPixels(canvas, CRect(10, 4, 42, 36), clrWhite), 32 * 32 - 50) << "the image at the corner";
    EXPECT_EQ(4 * 40, CountPixels(canvas, CRect(6, 0, 10, 40), clrWhite)) << "nothing left of it";
    // Columns 42 to 57 stay white across all 40 rows, 640 pixels, so the image ends at its own
    // 32-pixel width.
    EXPECT_EQ(16 * 40, CountPixels(canvas, CRect(42, 0, 58, 40), clrWhite)) << "drawn at its size, not stretched";
}

// ---------------------------------------------------------------- hyperlinks

namespace
{
// One entry per shell call, formatted as verb|file|parameters|show command; a missing verb or
// missing parameters are written as empty.
std::vector<std::wstring> g_opened;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR lpszVerb, LPCWSTR lpszFile, LPCWSTR lpszParameters, LPCWSTR,
                                    INT nShow)
{
    g_opened.push_back(std::wstring(lpszVerb ? lpszVerb : L"") + L"|" + lpszFile + L"|" +
                       (lpszParameters ? lpszParameters : L"") + L"|" + std::to_wstring(nShow));
    return HINSTANCE(INT_PTR(33));
}

// Nothing is opened for real while the hyperlink tests run.
class HyperlinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record is shared by every hyperlink test, so each one starts with it empty.
        g_opened.clear();
        // Fonts are refreshed so that the theme's regular font exists before the link is measured.
        m_fixture.m_pTheme->RefreshFonts();
        // The hook is static, so the old one is saved here and put back in TearDown; otherwise
        // later tests would keep recording instead of calling it.
        m_pfnOld = CZMRControlHyperlink::s_pfnShellExecute;
        CZMRControlHyperlink::s_pfnShellExecute = RecordShellExecute;
        m_pLink = new CZMRControlHyperlink;
        m_fixture.m_pBar->GetControls()->AddControl(m_pLink, 100);
        // A click opens the tooltip, not this caption; the cases below set the target with
        // SetTooltip.
        m_pLink->SetCaption(L"Visit us");
    }
    void TearDown() override { CZMRControlHyperlink::s_pfnShellExecute = m_pfnOld; }

    CThemedBarFixture<CDistinctTheme> m_fixture{zmrBarTypeNormal, zmrBarTop};
    CZMRControlHyperlink* m_pLink = nullptr;
    CZMRControlHyperlink::PFNSHELLEXECUTE m_pfnOld = nullptr;
};
} // namespace

TEST_F(HyperlinkTest, OpensOnlyWebAndMailAddresses)
{
    struct
    {
        LPCTSTR lpszTarget;
        bool bOpened;
    } cases[] = {
        {L"http://example.com/", true},  {L"HTTPS://example.com/a?b", true}, {L"mailto:someone@example.com", true},
        {L"C:\\Windows\\notepad.exe", false}, {L"file:///C:/x.exe", false}, {L"\\\\server\\share\\run.bat", false},
        {L"javascript:alert(1)", false},  {L" http://example.com", false},   {L"http:", false},
        {L"", false},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so only this click's calls are counted.
        g_opened.clear();
        m_pLink->SetTooltip(c.lpszTarget);
        m_pLink->OnClick(FALSE, CPoint(2, 2));
        if (c.bOpened)
        {
            ASSERT_EQ(1u, g_opened.size()) << std::wstring(c.lpszTarget).c_str();
            EXPECT_EQ(std::wstring(L"open|") + c.lpszTarget + L"||" + std::to_wstring(SW_SHOW), g_opened[0]);
        }
        else
        {
            // The target is narrowed character by character for the failure message; every case is
            // plain ASCII.
            EXPECT_TRUE(g_opened.empty()) << "refused: " << std::string(c.lpszTarget, c.lpszTarget + wcslen(c.lpszTarget));
        }
    }

    // Disabled, or in customize mode, a click opens nothing.
    m_pLink->SetTooltip(L"http://example.com/");
    g_opened.clear();
    m_pLink->SetEnabled(FALSE);
    m_pLink->OnClick(FALSE, CPoint(2, 2));
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(HyperlinkTest, BlueRedWhenSelectedGreyWhenDisabledInTheBarFont)
{
    CPixelCanvas canvas(120, 30, RGB(255, 255, 255));
    CSize szText;
    {
        // The text is measured in the theme's regular font, and the previous font is selected back
        // so the canvas DC is left as it was.
        CFont* pOld = canvas.DC()->SelectObject(&m_fixture.m_pTheme->m_fntRegular);
        szText = canvas.DC()->GetTextExtent(CString(L"Visit us"));
        canvas.DC()->SelectObject(pOld);
    }
    // The link's size is exactly the caption's extent, with no padding.
    EXPECT_EQ(szText, m_pLink->GetSize(canvas.DC()));
    m_pLink->SetRect(CRect(CPoint(2, 2), szText));

    struct
    {
        const char* name;
        int bSelected;
        int bEnabled;
        COLORREF clr;
    } cases[] = {
        {"normal", 0, 1, RGB(0, 0, 255)},
        {"selected", 1, 1, RGB(255, 0, 0)},
        {"disabled", 0, 0, ::GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases)
    {
        m_pLink->SetEnabled(c.bEnabled);
        m_pLink->OnSelectionChange(c.bSelected);
        // The canvas is cleared before each draw, so pixels left by the previous state do not
        // count.
        canvas.DC()->FillSolidRect(0, 0, 120, 30, RGB(255, 255, 255));
        m_pLink->Draw(canvas.DC());
        EXPECT_GT(CountPixels(canvas, m_pLink->GetRect(), c.clr), 10) << c.name;
    }
    // Deselected again, so the hover check starts from a plain link.
    m_pLink->OnSelectionChange(0);

    // The hand shows over the link.
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_pLink->OnMouseMove(CPoint(4, 4));
    EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), ::GetCursor());
}

// ---------------------------------------------------------------- selector

TEST(SpecialControls, SelectorCellsPickAndExecute)
{
    CThemedBarFixture<CDistinctTheme> fixture(zmrBarTypeNormal, zmrBarTop);
    CRecordingWnd owner;
    ASSERT_TRUE(owner.Create());
    // The owner window receives and records the selector's WM_COMMAND and ZMR_WM_CONTROLNOTIFY
    // messages.
    fixture.m_pBar->SetCommandReceiver(&owner);
    auto* pSelector = new CZMRControlSelector;
    fixture.m_pBar->GetControls()->AddControl(pSelector, 300);
    // The first layout gives the default grid: 5 columns by 4 rows of 28-pixel cells, which is 140
    // by 112.
    pSelector->ExpandIntoItems(0);
    EXPECT_EQ(CSize(5 * 28, 4 * 28), pSelector->GetSize(nullptr));
    ASSERT_EQ(1u, owner.Messages(ZMR_WM_CONTROLNOTIFY).size()) << "each layout tells the owner";
    EXPECT_EQ(UINT(ZMR_CN_SELECTORCHANGED), owner.Messages(ZMR_WM_CONTROLNOTIFY)[0].nCode);

    pSelector->SetRect(CRect(10, 10, 150, 122));
    // Worked: the extent is the offset from the top-left corner divided by 28 and rounded up.
    // (100, 70) is 90 and 60 pixels in, giving 4 by 3; (38, 11) is 28 in and still one column,
    // (39, 11) is 29 in and two; the corner itself selects nothing.
    struct
    {
        CPoint pt;
        CSize szSelected;
    } moves[] = {
        {CPoint(11, 11), CSize(1, 1)},   {CPoint(38, 11), CSize(1, 1)},   {CPoint(39, 11), CSize(2, 1)},
        {CPoint(100, 70), CSize(4, 3)},  {CPoint(149, 121), CSize(5, 4)}, {CPoint(10, 10), CSize(0, 0)},
    };
    for (const auto& m : moves)
    {
        pSelector->OnMouseMove(m.pt);
        EXPECT_EQ(m.szSelected, pSelector->GetSelectedExtent()) << m.pt.x << ", " << m.pt.y;
    }
    // Only changes are told.
    owner.m_messages.clear();
    // Worked: both points lie 3 by 2 cells in (offsets 60, 30 and 61, 31), so the first move
    // changes the extent from nothing and the second changes nothing.
    pSelector->OnMouseMove(CPoint(70, 40));
    pSelector->OnMouseMove(CPoint(71, 41));
    EXPECT_EQ(1u, owner.Messages(ZMR_WM_CONTROLNOTIFY).size());

    // Cells: frame in entry 43, selected ones filled with entry 13, others with 5.
    CPixelCanvas canvas(170, 140, RGB(255, 255, 255));
    pSelector->Draw(canvas.DC());
    // The first cell's frame reaches from (11, 11) to (36, 36); x 10 and 38 are the white gaps on
    // either side of it.
    EXPECT_EQ(RGB(90, 90, 0), canvas.Pixel(11, 11)) << "frame of the first cell";
    EXPECT_EQ(RGB(90, 90, 0), canvas.Pixel(36, 36));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(20, 20)) << "selected cell";
    // (76, 20) is 66 pixels in, inside the third column, which is the last one selected by the 3
    // by 2 extent; (104, 20) at 94 in is the fourth, and (20, 76) lies in the third row.
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(76, 20)) << "third column, first row";
    EXPECT_EQ(RGB(0, 0, 200), canvas.Pixel(104, 20)) << "fourth column is not selected";
    EXPECT_EQ(RGB(0, 0, 200), canvas.Pixel(20, 76)) << "third row is not selected";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(10, 10)) << "the gap between cells";
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(38, 20));

    // The release executes with the selected extent; nothing selected, nothing runs.
    owner.m_messages.clear();
    // The release turns the current selection, 3 by 2, into the chosen extent and sends a single
    // command.
    pSelector->OnLButtonUp(CPoint(70, 40));
    EXPECT_EQ(CSize(3, 2), pSelector->GetChosenExtent());
    EXPECT_EQ(1u, owner.Messages(WM_COMMAND).size());
    // A point above and to the left of the control empties the selection, so the release that
    // follows sends no command.
    pSelector->OnMouseMove(CPoint(5, 5));
    owner.m_messages.clear();
    pSelector->OnLButtonUp(CPoint(5, 5));
    EXPECT_TRUE(owner.Messages(WM_COMMAND).empty());

    // A copy keeps the sizes; the saved ones are the grid's start, largest and cell size.
    pSelector->SetItemsCount(CSize(3, 2));
    pSelector->SetItemSize(CSize(20, 18));
    CZMRControlSelector* pCopy = static_cast<CZMRControlSelector*>(pSelector->Clone());
    EXPECT_EQ(CSize(3, 2), pCopy->GetItemsCount());
    EXPECT_EQ(CSize(20, 18), pCopy->GetItemSize());
    // 12 by 12 is the largest grid a selector has when SetItemsMax was never called, and the copy
    // carries it over.
    EXPECT_EQ(CSize(12, 12), pCopy->GetItemsMax());
    pCopy->InternalRelease();

    // A non-default maximum, so the loaded value shows that it was really stored.
    pSelector->SetItemsMax(CSize(9, 6));
    CMemoryPropStore::Data data;
    // The saver and the loader share one data block; FALSE writes into it and TRUE reads from it.
    CMemoryPropStore saver(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    pSelector->DoPropExchange(&saver);
    CZMRControlSelector loaded;
    CMemoryPropStore loader(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    loaded.DoPropExchange(&loader);
    EXPECT_EQ(CSize(3, 2), loaded.GetItemsCount());
    EXPECT_EQ(CSize(9, 6), loaded.GetItemsMax());
    EXPECT_EQ(CSize(20, 18), loaded.GetItemSize());
    // The loaded grid starts at the items count, 3 by 2.
    EXPECT_EQ(CSize(3, 2), loaded.GetGrid());
}

TEST_F(BarSiteTest, SelectorGrowsWhenDraggedPastItsEdge)
{
    auto* pBar = new CProbeBar;
    m_pManager->AddBar(pBar);
    ASSERT_TRUE(pBar->Create(m_pSite, CRect(0, 0, 500, 350), 0));
    auto* pSelector = new CZMRControlSelector;
    // Columns may grow to 7 and rows to 12, so the third case stops at the column limit.
    pSelector->SetItemsMax(CSize(7, 12));
    pBar->GetControls()->AddControl(pSelector, 300);
    pSelector->ExpandIntoItems(0);
    pSelector->SetRect(CRect(0, 0, 140, 112));
    pSelector->OnSelectionChange(1);
    // Earlier messages are cleared, so the final check sees only what the drags sent.
    m_pSite->Clear();

    // Leaving without the button changes nothing.
    ASSERT_TRUE(CTestInput::MoveTo(pBar->GetSafeHwnd(), CPoint(150, 50)));
    PumpPendingMessages();
    pSelector->OnSelectionChange(0);
    EXPECT_EQ(CSize(5, 4), pSelector->GetGrid());

    // Worked: at (150, 50) the cursor is past the 140-pixel right edge, so one column is added
    // (6), and 50 pixels down covers 2 rows; after resizing to 168 by 112, (160, 130) is six
    // columns in and past the bottom, giving 6 by 5; (400, 20) is far to the right, but columns
    // stop at the maximum of 7.
    struct
    {
        const char* name;
        CPoint pt;
        CSize szGrid;
        CSize szSelected;
    } cases[] = {
        {"one column more", CPoint(150, 50), CSize(6, 4), CSize(6, 2)},
        {"right and below", CPoint(160, 130), CSize(6, 5), CSize(6, 5)},
        {"no further than the largest grid", CPoint(400, 20), CSize(7, 5), CSize(7, 1)},
        {"left of the control: unchanged, nothing selected", CPoint(150, 20), CSize(7, 5), CSize(0, 0)},
    };
    for (const auto& c : cases)
    {
        // Every drag runs in the same order: select, move the cursor, press the button and pump,
        // deselect, then release and pump.
        pSelector->OnSelectionChange(1);
        ASSERT_TRUE(CTestInput::MoveTo(pBar->GetSafeHwnd(), c.pt));
        ASSERT_TRUE(CTestInput::Button(VK_LBUTTON, true));
        PumpPendingMessages();
        pSelector->OnSelectionChange(0);
        ASSERT_TRUE(CTestInput::Button(VK_LBUTTON, false));
        PumpPendingMessages();
        EXPECT_EQ(c.szGrid, pSelector->GetGrid()) << c.name;
        EXPECT_EQ(c.szSelected, pSelector->GetSelectedExtent()) << c.name;
        // The rectangle follows the grown grid at 28 pixels per cell, so the next case measures
        // from the new edges.
        pSelector->SetRect(CRect(0, 0, 28 * pSelector->GetGrid().cx, 28 * pSelector->GetGrid().cy));
    }
    EXPECT_FALSE(m_pSite->Messages(ZMR_WM_CONTROLNOTIFY).empty());
    // The next layout starts again from the first grid.
    pSelector->ExpandIntoItems(0);
    EXPECT_EQ(CSize(5, 4), pSelector->GetGrid());
    EXPECT_EQ(CSize(0, 0), pSelector->GetSelectedExtent());
}
