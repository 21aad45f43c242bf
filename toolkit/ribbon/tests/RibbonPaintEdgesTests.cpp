// Where the ribbon theme draws the ribbon's own elements: every edge of
// every part and the insets of icons and captions, read at the corners of
// each rectangle and just outside each edge, with the test skin's solid
// parts (see skin/make_ribbon_parts.py).
#include "RibbonTestSupport.h"
#include "RibbonPaintSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControls.h"
#include "CZMRImageManager.h"
#include "CZMRMeasureDC.h"
#include "CZMRIconHandle.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTabContextHeader.h"

#include <functional>
#include <memory>

namespace
{
// Icons the tests give command ids in the image manager.
const COLORREF kIconColor = RGB(12, 200, 34);
const COLORREF kFrameIconColor = RGB(200, 12, 34);

// A collapsed group's button whose state the tests set.
class CStateGroupButton : public CZMRRibbonGroupControlPopup
{
public:
    int GetSelected() const override { return m_nSelected; }
    BOOL IsPopupOpen() const override { return m_bOpen; }
    int m_nSelected = 0;
    BOOL m_bOpen = FALSE;
};

// A tab whose strip width the tests set.
class CSizedTab : public CZMRRibbonTab
{
public:
    void SetWidths(int nWidth, int nContentWidth)
    {
        m_nWidth = nWidth;
        m_nContentWidth = nContentWidth;
    }
};

class RibbonPaintEdges : public CRibbonThemeWithSkin
{
protected:
    // A ribbon in a frame, drawn by the test's theme.
    // With a tab holding a group of one button.
    std::unique_ptr<CRibbonHost> Host(CRect rc = CRect(0, 0, 640, 480))
    {
        std::unique_ptr<CRibbonHost> pHost = HostWithTheme(rc);
        if (pHost)
        {
            CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(0, L"Home", 1);
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
            CZMRControlButton button;
            pGroup->InsertControl(&button, 0);
            pHost->Ribbon()->SelectTab(0);
            pHost->Layout();
        }
        return pHost;
    }
    // The same with a button on the quick-access row.
    std::unique_ptr<CRibbonHost> HostWithQuickAccess()
    {
        std::unique_ptr<CRibbonHost> pHost = Host();
        if (pHost)
        {
            CZMRControlButton quick;
            quick.SetCaption(L"Save");
            pHost->Ribbon()->GetQuickAccessControls()->AddCopy(&quick);
        }
        return pHost;
    }
    static CRect Client(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        return rc;
    }
    // An icon of the command at both sizes the ribbon asks for.
    static void GiveIcon(UINT nId, int nSize, COLORREF clr)
    {
        // The image manager keeps the handle: the icon lives with the process.
        CZMRIconHandle handle;
        handle.SetIcon(SolidIcon(nSize, nSize, clr));
        ::GetImageManager()->SetIcon(handle, nId, nSize, nSize, ZMR_ICONSTATE_NORMAL);
    }
};
} // namespace

// ---------------------------------------------------------------- the bar and the groups band

TEST_F(RibbonPaintEdges, GroupsBackgroundFillsItsRectangle)
{
    CPicture picture(100, 60);
    CZMRRibbonTab plain, blue;
    blue.SetContextColor(1);
    const CRect rc(10, 10, 90, 50);
    m_pTheme->DrawGroupsBackground(picture.DC(), &plain, rc);
    EXPECT_TRUE(Fills(picture, rc, PartColor(kRibbonGroups, 0)));
    picture.Clear();
    m_pTheme->DrawGroupsBackground(picture.DC(), &blue, rc);
    EXPECT_TRUE(Fills(picture, rc, PartColor(kContextBlueClient, 0)));
}

TEST_F(RibbonPaintEdges, TheBarsFaceItsCaptionGapTheRowBelowAndTheMinimizedEdge)
{
    std::unique_ptr<CRibbonHost> pHost = Host();
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    auto draw = [&](CPicture& picture) {
        picture.Clear();
        picture.DC()->SetViewportOrg(10, 10);
        m_pTheme->FillRibbonBar(picture.DC(), pRibbon);
        picture.DC()->SetViewportOrg(0, 0);
    };

    // Groups shown: the face to every edge of the client area.
    CRect rc = Client(pRibbon) + CPoint(10, 10);
    {
        CPicture picture(rc.right + 10, rc.bottom + 10);
        draw(picture);
        EXPECT_TRUE(Fills(picture, rc, kRibbonFace));
    }

    // With a frame helper the caption band is the frame's: the face starts
    // the ribbon caption height lower.
    pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(pHost->Frame()->GetSafeHwnd(), pRibbon));
    pHost->Layout();
    rc = Client(pRibbon) + CPoint(10, 10);
    {
        CPicture picture(rc.right + 10, rc.bottom + 10);
        draw(picture);
        rc.top += m_pTheme->m_nRibbonCaptionHeight;
        EXPECT_TRUE(Fills(picture, rc, kRibbonFace));
    }
    pRibbon->SetFrameHelper(nullptr);

    // Minimized: a shadow line at bottom - 2 and a highlight line at
    // bottom - 1, across the whole width.
    pRibbon->SetMinimized(TRUE);
    pHost->Layout();
    rc = Client(pRibbon) + CPoint(10, 10);
    {
        CPicture picture(rc.right + 10, rc.bottom + 10);
        draw(picture);
        for (int x : {rc.left, rc.right - 1})
        {
            EXPECT_EQ(kRibbonFace, picture.At(x, rc.bottom - 3)) << x;
            EXPECT_EQ(kEdgeShadow, picture.At(x, rc.bottom - 2)) << x;
            EXPECT_EQ(kEdgeHighLight, picture.At(x, rc.bottom - 1)) << x;
            EXPECT_EQ(kPaper, picture.At(x, rc.bottom)) << x;
        }
    }

    // The row below the groups sits in its frame part; no closing lines.
    pRibbon->SetMinimized(FALSE);
    pRibbon->ShowQuickAccessBelow(TRUE);
    pHost->Layout();
    rc = Client(pRibbon) + CPoint(10, 10);
    const CRect rcRow = pRibbon->GetQuickAccessRect() + CPoint(10, 10);
    ASSERT_FALSE(rcRow.IsRectEmpty());
    {
        CPicture picture(rc.right + 10, rc.bottom + 10);
        draw(picture);
        EXPECT_TRUE(Fills(picture, rcRow, PartColor(kQuickAccessFrame, 0), kPaper, kRibbonFace, kPaper, kRibbonFace));
        EXPECT_EQ(kRibbonFace, picture.At(rc.left, rc.bottom - 1)) << "no closing lines";
    }
}

TEST_F(RibbonPaintEdges, AGroupsClientAndCaptionPartsAndItsCaptionText)
{
    const int K = m_pTheme->GetGroupCaptionHeight();
    const CRect rc(10, 10, 130, 110);
    const CRect rcClient(10, 10, 130, 110 - K), rcCaption(10, 110 - K, 130, 110);
    CPicture picture(150, 130);

    CZMRRibbonTab plain, blue;
    blue.SetContextColor(1);
    struct
    {
        const char* name;
        CZMRRibbonTab* pTab;
        int nClient, nCaption;
    } const cases[] = {
        {"plain tab", &plain, kGroupClient, kGroupCaption},
        {"context tab", &blue, kContextGroupClient, kContextGroupCaption},
    };
    for (const auto& c : cases)
    {
        CZMRRibbonGroup* pGroup = c.pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
        pGroup->SetRect(rc.left, rc.top, rc.right, rc.bottom);
        picture.Clear();
        m_pTheme->DrawGroup(picture.DC(), pGroup);
        const COLORREF clrClient = PartColor(c.nClient, 0), clrCaption = PartColor(c.nCaption, 0);
        EXPECT_TRUE(Fills(picture, rcClient, clrClient, kPaper, kPaper, kPaper, clrCaption)) << c.name;
        EXPECT_TRUE(Fills(picture, rcCaption, clrCaption, kPaper, clrClient, kPaper, kPaper)) << c.name;
        c.pTab->GetGroups()->RemoveAll();
    }

    // The caption: in the band moved up a pixel, its right edge K + 1 further
    // left with the option button, inset by 2; clipped to that box. A group
    // with the caption is drawn, and that box is returned.
    const auto drawCaption = [&](LPCTSTR lpszCaption, BOOL bOption) {
        CZMRRibbonGroup* pGroup = plain.GetGroups()->InsertAt(0, new CZMRRibbonGroup);
        pGroup->SetCaption(lpszCaption);
        pGroup->ShowOptionButton(bOption);
        pGroup->SetRect(rc.left, rc.top, rc.right, rc.bottom);
        picture.Clear();
        m_pTheme->DrawGroup(picture.DC(), pGroup);
        plain.GetGroups()->RemoveAll();
        CRect rcText(rc.left, rc.bottom - K - 1, rc.right - (bOption ? K + 1 : 0), rc.bottom - 1);
        rcText.DeflateRect(2, 2);
        return rcText;
    };
    for (BOOL bOption : {FALSE, TRUE})
    {
        const CRect rcText = drawCaption(L"&Clipboard, Paste Special and Format Painter ||", bOption);
        const CRect rcInk = BoundsOfAllBut(picture, rcCaption, PartColor(kGroupCaption, 0));
        ASSERT_FALSE(rcInk.IsRectEmpty()) << bOption;
        EXPECT_NE(CRect(), BoundsOf(picture, rcCaption, kGroupCaptionText)) << "in the group caption colour";
        CRect rcOut;
        rcOut.UnionRect(rcInk, rcText);
        EXPECT_EQ(rcText, rcOut) << "the caption stays in its box, option " << bOption;
        EXPECT_LE(rcInk.left, rcText.left + 2) << "a long caption fills the box, option " << bOption;
        EXPECT_GE(rcInk.right, rcText.right - 8) << "up to its ellipsis, option " << bOption;
        EXPECT_EQ(rcText.bottom, rcInk.bottom) << "the bars of the caption cut at the box's bottom, option " << bOption;
        EXPECT_EQ(TextInk(&m_pTheme->m_fntRibbon, L"Clipboard, Paste Special and Format Painter ||", rcText,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, kGroupCaptionText,
                          PartColor(kGroupCaption, 0), rcCaption),
                  rcInk)
            << "as drawn in that box, option " << bOption;
    }

    // Short captions land where text centred in that box lands, whatever
    // the parity of their widths; a font taller than the box is cut at both
    // of its edges.
    LOGFONT lf = {};
    m_pTheme->m_fntRibbon.GetLogFont(&lf);
    for (int nHeight : {int(lf.lfHeight), -40})
    {
        LOGFONT lfTest = lf;
        lfTest.lfHeight = nHeight;
        m_pTheme->m_fntRibbon.SetCustomFont(&lfTest);
        for (LPCTSTR lpszCaption : {L"Font", L"Fonts", L"Paste", L"Clipboard", L"Styles", L"Editing", L"Tables"})
        {
            for (BOOL bOption : {FALSE, TRUE})
            {
                const CRect rcText = drawCaption(lpszCaption, bOption);
                const CRect rcInk = BoundsOfAllBut(picture, rcCaption, PartColor(kGroupCaption, 0));
                const CRect rcExpected = TextInk(&m_pTheme->m_fntRibbon, lpszCaption, rcText,
                                                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                                                 kGroupCaptionText, PartColor(kGroupCaption, 0), rcCaption);
                EXPECT_EQ(rcExpected, rcInk) << CStringA(lpszCaption) << ", option " << bOption << ", font " << nHeight
                                             << ": " << rcExpected.left << "," << rcExpected.top << ","
                                             << rcExpected.right << "," << rcExpected.bottom << " against "
                                             << rcInk.left << "," << rcInk.top << "," << rcInk.right << ","
                                             << rcInk.bottom;
                if (nHeight == -40)
                {
                    EXPECT_EQ(rcText.top, rcInk.top) << CStringA(lpszCaption);
                    EXPECT_EQ(rcText.bottom, rcInk.bottom) << CStringA(lpszCaption);
                }
            }
        }
    }
    m_pTheme->m_fntRibbon.SetStandardFont(&lf);

    // A collapsed group draws nothing: its button stands in its place.
    std::unique_ptr<CRibbonHost> pHost = Host(CRect(0, 0, 300, 400));
    ASSERT_TRUE(pHost);
    CZMRRibbonGroup* pGroup = pHost->Ribbon()->GetTab(0)->GetGroups()->GetAt(0);
    CZMRControlButton button;
    pGroup->InsertControl(&button, 1);
    {
        CZMRMeasureDC dc(nullptr);
        pGroup->BeginLayout(dc);
        pGroup->ReduceSize(3, 100);
        pGroup->EndLayout();
    }
    ASSERT_TRUE(pGroup->IsCollapsed());
    pGroup->SetRect(rc.left, rc.top, rc.right, rc.bottom);
    picture.Clear();
    m_pTheme->DrawGroup(picture.DC(), pGroup);
    EXPECT_EQ(kPaper, picture.At(rc.left + 1, rc.top + 1));
    EXPECT_EQ(kPaper, picture.At(rc.left + 1, rc.bottom - 2));
}

// ---------------------------------------------------------------- group buttons

TEST_F(RibbonPaintEdges, ACollapsedGroupsButtonItsIconFrameIconAndCaptionBand)
{
    std::unique_ptr<CRibbonHost> pHost = Host();
    ASSERT_TRUE(pHost);
    const int K = m_pTheme->GetGroupCaptionHeight();
    GiveIcon(7101, 32, kIconColor);
    GiveIcon(7102, 16, kIconColor);
    // As high as a group: the groups area less 7.
    CPicture picture(100, 130);
    const CRect rc(10, 10, 70, 10 + pHost->Ribbon()->GetGroupsAreaHeight() - 7);
    for (int nId : {7101, 7102})
    {
        CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
        pGroup->SetId(nId);
        pHost->Ribbon()->GetTab(0)->GetGroups()->InsertAt(1, pGroup);
        pGroup->SetCaption(L"Font");
        CZMRControl* pButton = pGroup->GetPopupButton();
        pButton->SetCaption(L"Font");
        pButton->SetRect(rc);

        CSize sz;
        {
            CZMRMeasureDC dc(nullptr);
            EXPECT_EQ(CSize(std::max(2 * m_pTheme->GetBaseHeight() - 3, 42), 3 * m_pTheme->m_nFixedControlHeight),
                      m_pTheme->DrawGroupPopupButton(sz, dc, pButton, FALSE))
                << nId;
        }
        picture.Clear();
        m_pTheme->DrawGroupPopupButton(sz, picture.DC(), pButton, TRUE);
        const COLORREF clrPart = PartColor(kGroupButton, 0);
        EXPECT_TRUE(Fills(picture, rc, clrPart)) << nId;
        if (nId == 7101)
        {
            // A large icon: centred, 4 px below the top.
            EXPECT_TRUE(Fills(picture, CRect(24, 14, 56, 46), kIconColor, clrPart));
        }
        else
        {
            // A small one sits in its 24-px frame (2 px below the top), 9 px below the top.
            const COLORREF clrFrame = PartColor(kGroupButtonIcon, 0);
            EXPECT_TRUE(Fills(picture, CRect(28, 12, 52, 36), clrFrame, clrPart));
            EXPECT_TRUE(Fills(picture, CRect(32, 19, 48, 35), kIconColor, clrFrame));
        }
        // The caption, in the ribbon's text colour, in the band above the
        // group's caption strip: (left, b - d, right, b), b = bottom - K - 2;
        // where a caption drawn in that band lands.
        const int b = rc.bottom - K - 2, d = m_pTheme->GetSplitArrowWidth();
        const CRect rcInk = BoundsOf(picture, rc, kRibbonText);
        ASSERT_FALSE(rcInk.IsRectEmpty()) << nId;
        CRect rcOut;
        rcOut.UnionRect(rcInk, CRect(rc.left, b - d, rc.right, b));
        EXPECT_EQ(CRect(rc.left, b - d, rc.right, b), rcOut) << nId;
        CPicture reference(100, 130);
        reference.DC()->FillSolidRect(rc, clrPart);
        {
            CZMRFontDC font(reference.DC(), m_pTheme->GetControlFont(pButton));
            reference.DC()->SetBkMode(TRANSPARENT);
            reference.DC()->SetTextColor(kRibbonText);
            m_pTheme->DrawTwoLineCaption(reference.DC(), pButton, CRect(rc.left, b - d, rc.right, b), TRUE, FALSE,
                                         TRUE);
        }
        EXPECT_EQ(BoundsOf(reference, rc, kRibbonText), rcInk) << nId;
    }
}

TEST_F(RibbonPaintEdges, AGroupsButtonOnTheQuickAccessRowAndTheOptionButton)
{
    CPicture picture(60, 40);
    // A copy of a collapsed group's button, as the row holds it: no group of its own.
    CStateGroupButton copy;
    copy.SetRect(CRect(10, 10, 40, 30));
    for (int s : {0, 1, 2})
    {
        copy.m_nSelected = s == 1;
        copy.m_bOpen = s == 2;
        picture.Clear();
        CSize sz;
        m_pTheme->DrawGroupPopupButton(sz, picture.DC(), &copy, TRUE);
        EXPECT_TRUE(Fills(picture, copy.GetRect(), PartColor(kGroupQuickAccess, s))) << s;
    }
    CStateButton button;
    struct
    {
        int nSelected, nPressed, nState;
    } const states[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 2}};
    button.SetRect(CRect(10, 10, 25, 24));
    for (const auto& st : states)
    {
        button.m_nSelected = st.nSelected;
        button.m_nPressed = st.nPressed;
        picture.Clear();
        CSize sz;
        EXPECT_EQ(CSize(15, 14), m_pTheme->DrawGroupOptionButton(sz, picture.DC(), &button, TRUE));
        EXPECT_TRUE(Fills(picture, button.GetRect(), PartColor(kRibbonOptionButton, st.nState))) << st.nState;
    }
}

// ---------------------------------------------------------------- tabs

TEST_F(RibbonPaintEdges, ATabsFaceItsShrinkMarkAndItsContextEnds)
{
    CPicture picture(100, 40);
    CTestStrip strip(m_pTheme->GetTabPaintManager());
    CSizedTab* pTab = static_cast<CSizedTab*>(strip.AddItem(0, new CSizedTab));
    strip.AddItem(1, new CSizedTab);
    pTab->SetRect(CRect(10, 5, 70, 30));
    pTab->SetWidths(60, 60);

    // Selected: the part from one pixel above the item to one pixel inside
    // its right and bottom edges.
    strip.SetSelectedItem(pTab);
    m_pTheme->DrawRibbonTab(picture.DC(), pTab);
    EXPECT_TRUE(Fills(picture, CRect(10, 4, 69, 29), PartColor(kRibbonTab, 3)));

    // Shrunk by the strip: a 1-px mark at its right edge, over the item's height.
    strip.SetSelectedItem(strip.GetItem(1));
    pTab->SetWidths(50, 80);
    picture.Clear();
    m_pTheme->DrawRibbonTab(picture.DC(), pTab);
    EXPECT_TRUE(Fills(picture, CRect(69, 5, 70, 30), PartColor(kTabSeparator, 0)));

    // The first and last tab of a context: marks at both ends, 1 px short of the bottom.
    pTab->SetWidths(60, 60);
    pTab->SetContextColor(1);
    CZMRRibbonTabContextHeader header;
    header.m_pFirstTab = header.m_pLastTab = pTab;
    header.m_nColor = 1;
    pTab->SetContextHeader(&header);
    picture.Clear();
    m_pTheme->DrawRibbonTab(picture.DC(), pTab);
    EXPECT_TRUE(Fills(picture, CRect(10, 5, 11, 29), PartColor(kContextTabSeparator, 0)));
    EXPECT_TRUE(Fills(picture, CRect(69, 5, 70, 29), PartColor(kContextTabSeparator, 0)));
    pTab->SetContextHeader(nullptr);
}

// ---------------------------------------------------------------- popups of the ribbon

TEST_F(RibbonPaintEdges, PopupFillsCoverTheirClientArea)
{
    std::unique_ptr<CRibbonHost> pHost = Host();
    ASSERT_TRUE(pHost);
    CZMRCommandBar* pBar = pHost->Ribbon();
    const CRect rc = Client(pBar) + CPoint(10, 10);
    CPicture picture(rc.right + 10, rc.bottom + 10);
    auto draw = [&](const std::function<void(CDC*)>& fill) {
        picture.Clear();
        picture.DC()->SetViewportOrg(10, 10);
        fill(picture.DC());
        picture.DC()->SetViewportOrg(0, 0);
    };

    // A collapsed group's popup: the groups band over it, 3 px beyond every
    // edge; without that part the light blue fill shows.
    CZMRRibbonTab plain, purple;
    purple.SetContextColor(5);   // the test skin has no purple client
    CZMRRibbonGroup* pPlain = plain.GetGroups()->InsertAt(0, new CZMRRibbonGroup);
    CZMRRibbonGroup* pPurple = purple.GetGroups()->InsertAt(0, new CZMRRibbonGroup);
    draw([&](CDC* pDC) { m_pTheme->FillGroupPopupToolBar(pDC, pPlain, pBar); });
    CRect rcWide = rc;
    rcWide.InflateRect(3, 3);
    EXPECT_TRUE(Fills(picture, rcWide, PartColor(kRibbonGroups, 0)));
    draw([&](CDC* pDC) { m_pTheme->FillGroupPopupToolBar(pDC, pPurple, pBar); });
    EXPECT_TRUE(Fills(picture, rc, RGB(191, 219, 255)));

    // The popup of overflowed quick-access controls: the popup frame, the
    // skin having no frame of its own for it.
    draw([&](CDC* pDC) { m_pTheme->FillMorePopupToolBar(pDC, pBar); });
    EXPECT_TRUE(Fills(picture, rc, PartColor(kPopupBarFrame, 0)));

    // A minimized ribbon's tab popup: the ribbon face.
    draw([&](CDC* pDC) { m_pTheme->FillTabPopupToolBar(pDC, pBar); });
    EXPECT_TRUE(Fills(picture, rc, kRibbonFace));
}

// ---------------------------------------------------------------- the caption band

TEST_F(RibbonPaintEdges, TheFramesCaptionItsPartsRowBandIconAndText)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithQuickAccess();
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    pHost->Frame()->SendMessage(WM_SETICON, ICON_SMALL, LPARAM(SolidIcon(cxIcon, cyIcon, kFrameIconColor)));
    pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(pHost->Frame()->GetSafeHwnd(), pRibbon));
    pHost->Layout();
    m_pTheme->m_clrFrameCaptionTextActive = RGB(3, 120, 240);
    m_pTheme->m_clrFrameCaptionTextInActive = RGB(3, 121, 240);

    const CPoint o(10, 10);
    const CRect rcCaption = pRibbon->GetCaptionRect() + o;
    const CRect rcRow = pRibbon->GetQuickAccessRect() + o;
    ASSERT_EQ(10, rcCaption.left) << "no frame border";
    CPicture picture(rcCaption.right + 10, rcCaption.bottom + 10);
    for (BOOL bActive : {TRUE, FALSE})
    {
        SCOPED_TRACE(bActive ? "active" : "inactive");
        const int s = bActive ? 0 : 1;
        const COLORREF clrLeft = PartColor(kFrameTopLeft, s), clrRight = PartColor(kFrameTopRight, s),
                       clrCenter = PartColor(kFrameTopCenter, s);
        picture.Clear();
        picture.DC()->SetViewportOrg(o);
        m_pTheme->DrawRibbonFrameCaption(picture.DC(), pRibbon, bActive);
        picture.DC()->SetViewportOrg(0, 0);

        // The left and right parts at their own width (8 px), the centre between.
        const int yLow = rcCaption.bottom - 1;
        EXPECT_TRUE(Fills(picture, CRect(rcCaption.left, rcCaption.top, rcCaption.left + 8, rcCaption.bottom),
                          clrLeft, kPaper, kPaper, clrCenter, kPaper));
        EXPECT_TRUE(Fills(picture, CRect(rcCaption.right - 8, rcCaption.top, rcCaption.right, rcCaption.bottom),
                          clrRight, clrCenter, kPaper, kPaper, kPaper));
        EXPECT_EQ(clrCenter, picture.At(rcCaption.right - 9, yLow));

        // The row's band: 15 px left of the row, from 2 px below its top,
        // the row's height high.
        const CRect rcBand(rcRow.left - 15, rcRow.top + 2, rcRow.right,
                           rcRow.top + 2 + pRibbon->GetQuickAccessHeight());
        const COLORREF clrBelow = rcBand.bottom < rcCaption.bottom ? clrCenter : kPaper;
        EXPECT_TRUE(Fills(picture, rcBand, PartColor(kQuickAccessArea, 0), clrCenter,
                          rcBand.top > rcCaption.top ? clrCenter : kPaper, clrCenter, clrBelow));

        // The frame's small icon 10 px in, centred in the band's height.
        const CPoint ptIcon(rcCaption.left + 10,
                            rcCaption.top + (pRibbon->GetCaptionRect().bottom - cyIcon - pRibbon->GetCaptionRect().top) / 2);
        EXPECT_TRUE(Fills(picture, CRect(ptIcon, CSize(cxIcon, cyIcon)), kFrameIconColor, clrCenter));

        // The caption text, centred in its box: its left edge moved right by
        // (box width - text width) / 2.
        const CRect rcText = pRibbon->GetCaptionTextRect() + o;
        const CRect rcInk = BoundsOfAllBut(picture, rcText, clrCenter);
        ASSERT_FALSE(rcInk.IsRectEmpty());
        const COLORREF clrText = bActive ? RGB(3, 120, 240) : RGB(3, 121, 240);
        EXPECT_NE(CRect(), BoundsOf(picture, rcText, clrText));
        CRect rcOut;
        rcOut.UnionRect(rcInk, rcText);
        EXPECT_EQ(rcText, rcOut);
        CString strText;
        pHost->Frame()->GetWindowText(strText);
        CRect rcCentred = rcText;
        {
            CZMRFontDC font(picture.DC(), &m_pTheme->m_fntFrameCaption);
            rcCentred.left += (rcText.Width() - picture.DC()->GetTextExtent(strText).cx) / 2;
        }
        EXPECT_EQ(TextInk(&m_pTheme->m_fntFrameCaption, strText, rcCentred,
                          DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, clrText, clrCenter, rcText),
                  rcInk);
    }
}

TEST_F(RibbonPaintEdges, TheRibbonsOwnCaptionBandAndRowBand)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithQuickAccess();
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    pHost->Layout();
    const CPoint o(10, 10);
    const CRect rcCaption = pRibbon->GetCaptionRect() + o;
    const CRect rcRow = pRibbon->GetQuickAccessRect() + o;
    ASSERT_EQ(o.y, rcCaption.top);
    CPicture picture(rcCaption.right + 10, rcCaption.bottom + 10);
    picture.DC()->SetViewportOrg(o);
    m_pTheme->DrawRibbonCaptionBar(picture.DC(), pRibbon);
    picture.DC()->SetViewportOrg(0, 0);

    // The centre part from a pixel above the band; the row's band from the
    // top, the row's height high, 15 px left of the row.
    const COLORREF clrCenter = PartColor(kFrameTopCenter, 0);
    EXPECT_TRUE(Fills(picture, CRect(rcCaption.left, rcCaption.top - 1, rcCaption.right, rcCaption.bottom), clrCenter));
    const CRect rcBand(rcRow.left - 15, o.y, rcRow.right, o.y + pRibbon->GetQuickAccessHeight());
    EXPECT_TRUE(Fills(picture, rcBand, PartColor(kQuickAccessArea, 0), clrCenter, clrCenter, clrCenter,
                      rcBand.bottom < rcCaption.bottom ? clrCenter : kPaper));
}

TEST_F(RibbonPaintEdges, TheSystemButtonsPartAndIcons)
{
    std::unique_ptr<CRibbonHost> pHost = Host();
    ASSERT_TRUE(pHost);
    pHost->Frame()->SendMessage(WM_SETICON, ICON_BIG, LPARAM(SolidIcon(32, 32, kFrameIconColor)));
    CZMRControl* pButton = pHost->Ribbon()->AddSystemButton(7201);
    CPicture picture(80, 80);
    const CPoint o(10, 10);
    const COLORREF clrPart = PartColor(kSystemButton, 0);
    struct
    {
        const char* name;
        CRect rc;
        BOOL bIcon;
        CRect rcPart, rcIcon;
    } const cases[] = {
        // The 40-px part centred; the frame's icon 32 x 32 at ((l + r - 33) / 2, (t + b - 31) / 2).
        {"frame icon", CRect(0, 0, 54, 60), FALSE, CRect(7, 10, 47, 50), CRect(10, 14, 42, 46)},
        // Above the top: moved down to 0 and drawn shifted back up.
        {"frame icon, above the top", CRect(0, -10, 54, 50), FALSE, CRect(7, 0, 47, 40), CRect(10, 4, 42, 36)},
        // The button's own icon (32 x 31) centred on the part, its vertical
        // centre rounded down after adding 1: the odd pixel above it.
        {"own icon", CRect(0, 0, 54, 60), TRUE, CRect(7, 10, 47, 50), CRect(11, 15, 43, 46)},
        {"own icon, above the top", CRect(0, -10, 54, 50), TRUE, CRect(7, 0, 47, 40), CRect(11, 5, 43, 36)},
    };
    for (const auto& c : cases)
    {
        if (c.bIcon)
        {
            CZMRIconHandle handle;
            handle.SetIcon(SolidIcon(32, 31, kIconColor));
            ::GetImageManager()->SetIcon(handle, 7201, 32, 31, ZMR_ICONSTATE_NORMAL);
        }
        picture.Clear();
        picture.DC()->SetViewportOrg(o);
        EXPECT_TRUE(m_pTheme->DrawSystemButton(picture.DC(), pButton, c.rc)) << c.name;
        picture.DC()->SetViewportOrg(0, 0);
        EXPECT_TRUE(Fills(picture, c.rcPart + o, clrPart)) << c.name;
        EXPECT_TRUE(Fills(picture, c.rcIcon + o, c.bIcon ? kIconColor : kFrameIconColor, clrPart)) << c.name;
    }
}

TEST_F(RibbonPaintEdges, ContextHeadersAndTheirCaptions)
{
    std::unique_ptr<CRibbonHost> pHost = Host();
    ASSERT_TRUE(pHost);
    CZMRRibbonContextHeaderList headers;
    CZMRRibbonTabContextHeader* pHeader = new CZMRRibbonTabContextHeader;
    pHeader->m_nColor = 1;
    pHeader->m_strCaption = L"Table Tools, Design and Layout";
    pHeader->m_rcHeader.SetRect(10, 6, 110, 30);
    headers.Add(pHeader);
    CPicture picture(130, 40);
    m_pTheme->DrawContextHeaders(picture.DC(), pHost->Ribbon(), &headers);
    const COLORREF clrPart = PartColor(kContextBlueHeader, 0);
    EXPECT_TRUE(Fills(picture, pHeader->m_rcHeader, clrPart));
    // The caption 6 px in, in the strip's normal tab text colour, in the
    // header moved 2 px up (no frame helper).
    const CRect rcText(16, 4, 110, 30);
    const CRect rcInk = BoundsOfAllBut(picture, pHeader->m_rcHeader, clrPart);
    ASSERT_FALSE(rcInk.IsRectEmpty());
    EXPECT_NE(CRect(), BoundsOf(picture, pHeader->m_rcHeader, kTabNormalText));
    EXPECT_EQ(TextInk(m_pTheme->GetTabPaintManager()->GetFont(), pHeader->m_strCaption, rcText,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, kTabNormalText, clrPart,
                      pHeader->m_rcHeader),
              rcInk);
}

// ---------------------------------------------------------------- small buttons

TEST_F(RibbonPaintEdges, QuickAccessAndScrollButtonsFillTheirRectangles)
{
    CPicture picture(60, 50);
    CStateButton button;
    button.SetRect(CRect(10, 10, 40, 30));
    struct
    {
        int nSelected, nPressed;
        BOOL bOpen;
        int nQuickAccess, nScroll;
    } const states[] = {{0, 0, FALSE, 0, 0}, {1, 0, FALSE, 1, 1}, {1, 1, FALSE, 1, 2}, {0, 0, TRUE, 2, 0}};
    for (const auto& st : states)
    {
        button.m_nSelected = st.nSelected;
        button.m_nPressed = st.nPressed;
        button.m_bOpen = st.bOpen;
        picture.Clear();
        m_pTheme->DrawQuickAccessCustomizeButton(picture.DC(), &button);
        EXPECT_TRUE(Fills(picture, button.GetRect(), PartColor(kQuickAccessButton, st.nQuickAccess)));
        picture.Clear();
        m_pTheme->DrawQuickAccessMoreButton(picture.DC(), &button);
        EXPECT_TRUE(Fills(picture, button.GetRect(), PartColor(kQuickAccessMore, st.nQuickAccess)));
        // The scroll button's part, then its 6 x 10 glyph centred on it.
        picture.Clear();
        m_pTheme->DrawGroupScrollButton(picture.DC(), &button, TRUE);
        const COLORREF clrButton = PartColor(kScrollLeft, st.nScroll);
        EXPECT_TRUE(Fills(picture, button.GetRect(), clrButton));
        EXPECT_TRUE(Fills(picture, CRect(22, 15, 28, 25), PartColor(kScrollLeftGlyph, st.nScroll), clrButton));
    }
}

// ---------------------------------------------------------------- sizing margins

// Each of the ribbon's parts is drawn in its state with the sizing margins
// (left, top, right, bottom) its rule gives; unstretched parts with none.
TEST_F(RibbonPaintEdges, EachPartTakesItsStateAndSizingMargins)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithQuickAccess();
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    CPicture picture(700, 200);
    CDC* pDC = picture.DC();

    CZMRRibbonTab plain, blue;
    blue.SetContextColor(1);
    CZMRRibbonGroup* pGroup = pRibbon->GetTab(0)->GetGroups()->GetAt(0);
    pGroup->SetRect(10, 10, 130, 110);
    pRibbon->SetHotGroup(pGroup);

    // A collapsed group's button with a small icon in its frame.
    GiveIcon(7301, 16, kIconColor);
    CZMRRibbonGroup* pCollapsed = new CZMRRibbonGroup;
    pCollapsed->SetId(7301);
    pRibbon->GetTab(0)->GetGroups()->InsertAt(1, pCollapsed);
    CStateGroupButton groupButton;   // a copy on the quick-access row: no group of its own
    groupButton.SetRect(CRect(10, 10, 40, 30));
    groupButton.m_bOpen = TRUE;

    CStateButton button;
    button.SetRect(CRect(10, 10, 40, 30));
    CTestStrip strip(m_pTheme->GetTabPaintManager());
    CSizedTab* pTab = static_cast<CSizedTab*>(strip.AddItem(0, new CSizedTab));
    CSizedTab* pBlueTab = static_cast<CSizedTab*>(strip.AddItem(1, new CSizedTab));
    pBlueTab->SetContextColor(1);
    pTab->SetRect(CRect(10, 5, 70, 30));
    pBlueTab->SetRect(CRect(70, 5, 130, 30));
    pTab->SetWidths(50, 80);

    CZMRRibbonContextHeaderList headers;
    CZMRRibbonTabContextHeader* pHeader = new CZMRRibbonTabContextHeader;
    pHeader->m_nColor = 1;
    pHeader->m_rcHeader.SetRect(10, 6, 110, 30);
    headers.Add(pHeader);
    CZMRControl* pSystemButton = pRibbon->AddSystemButton(7302);

    const CRect m0(0, 0, 0, 0);
    ExpectPartsDrawn(m_pTheme, {
        {"groups band", [&] { m_pTheme->DrawGroupsBackground(pDC, &plain, CRect(10, 10, 90, 50)); },
         L"RIBBONGROUPS", 0, CRect(8, 8, 8, 8)},
        {"groups band of a context tab", [&] { m_pTheme->DrawGroupsBackground(pDC, &blue, CRect(10, 10, 90, 50)); },
         L"CONTEXTTABBLUECLIENT", 0, CRect(8, 8, 8, 8)},
        {"collapsed group's popup", [&] { m_pTheme->FillGroupPopupToolBar(pDC, pGroup, pRibbon); }, L"RIBBONGROUPS",
         0, CRect(8, 8, 8, 8)},
        {"row below the groups",
         [&] {
             pRibbon->ShowQuickAccessBelow(TRUE);
             pHost->Layout();
             m_pTheme->FillRibbonBar(pDC, pRibbon);
             pRibbon->ShowQuickAccessBelow(FALSE);
             pHost->Layout();
         },
         L"RIBBONQUICKACCESSFRAME", 0, CRect(3, 3, 3, 3)},
        {"hot group", [&] { m_pTheme->DrawGroup(pDC, pGroup); }, L"RIBBONGROUPCLIENT", 1, CRect(5, 5, 5, 5)},
        {"hot group", [&] { m_pTheme->DrawGroup(pDC, pGroup); }, L"RIBBONGROUPCAPTION", 1, CRect(5, 5, 5, 5)},
        {"collapsed group's button",
         [&] {
             CSize sz;
             pCollapsed->GetPopupButton()->SetRect(CRect(10, 10, 70, 100));
             m_pTheme->DrawGroupPopupButton(sz, pDC, pCollapsed->GetPopupButton(), TRUE);
         },
         L"RIBBONGROUPBUTTON", 0, CRect(5, 5, 5, 5)},
        {"small icon's frame",
         [&] {
             CSize sz;
             m_pTheme->DrawGroupPopupButton(sz, pDC, pCollapsed->GetPopupButton(), TRUE);
         },
         L"RIBBONGROUPBUTTONICON", 0, m0},
        {"group's button on the row, open", [&] {
             CSize sz;
             m_pTheme->DrawGroupPopupButton(sz, pDC, &groupButton, TRUE);
         }, L"RIBBONGROUPQUICKACCESS", 2, CRect(2, 2, 2, 2)},
        {"option button, pressed",
         [&] {
             CSize sz;
             button.m_nPressed = 1;
             m_pTheme->DrawGroupOptionButton(sz, pDC, &button, TRUE);
             button.m_nPressed = 0;
         },
         L"RIBBONOPTIONBUTTON", 2, CRect(3, 2, 2, 2)},
        {"selected tab",
         [&] {
             strip.SetSelectedItem(pTab);
             m_pTheme->DrawRibbonTab(pDC, pTab);
         },
         L"RIBBONTAB", 3, CRect(5, 5, 5, 5)},
        {"shrunk tab", [&] { m_pTheme->DrawRibbonTab(pDC, pTab); }, L"RIBBONTABSEPARATOR", 0, m0},
        {"selected context tab",
         [&] {
             strip.SetSelectedItem(pBlueTab);
             m_pTheme->DrawRibbonTab(pDC, pBlueTab);
         },
         L"CONTEXTTABBLUE", 3, CRect(5, 5, 5, 5)},
        {"ribbon's own caption band", [&] { m_pTheme->DrawRibbonCaptionBar(pDC, pRibbon); }, L"FRAMETOPCENTER", 0,
         CRect(0, 5, 0, 3)},
        {"ribbon's own caption band", [&] { m_pTheme->DrawRibbonCaptionBar(pDC, pRibbon); },
         L"RIBBONQUICKACCESSAREA", 0, CRect(16, 3, 16, 3)},
        {"system button", [&] { m_pTheme->DrawSystemButton(pDC, pSystemButton, CRect(0, 0, 54, 54)); },
         L"FRAMESYSTEMBUTTON", 0, m0},
        {"context header", [&] { m_pTheme->DrawContextHeaders(pDC, pRibbon, &headers); }, L"CONTEXTTABBLUEHEADER", 0,
         CRect(1, 1, 1, 1)},
        {"customize button, hot",
         [&] {
             button.m_nSelected = 1;
             m_pTheme->DrawQuickAccessCustomizeButton(pDC, &button);
             button.m_nSelected = 0;
         },
         L"RIBBONQUICKACCESSBUTTON", 1, CRect(2, 2, 2, 2)},
        {"more button, open",
         [&] {
             button.m_bOpen = TRUE;
             m_pTheme->DrawQuickAccessMoreButton(pDC, &button);
             button.m_bOpen = FALSE;
         },
         L"RIBBONQUICKACCESSMORE", 2, CRect(2, 2, 2, 2)},
        {"scroll button, pressed",
         [&] {
             button.m_nSelected = button.m_nPressed = 1;
             m_pTheme->DrawGroupScrollButton(pDC, &button, TRUE);
             button.m_nSelected = button.m_nPressed = 0;
         },
         L"RIBBONGROUPSSCROLLLEFT", 2, CRect(4, 6, 3, 6)},
        {"scroll button's glyph", [&] { m_pTheme->DrawGroupScrollButton(pDC, &button, TRUE); },
         L"RIBBONGROUPSSCROLLLEFTGLYPH", 0, m0},
        {"popup of the row's overflow", [&] { m_pTheme->FillMorePopupToolBar(pDC, pRibbon); }, L"POPUPBARFRAME", 0,
         CRect(4, 4, 4, 4)},
    });

    // The frame's caption, inactive: its three parts in state 1 and the row's band.
    pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(pHost->Frame()->GetSafeHwnd(), pRibbon));
    pHost->Layout();
    const auto caption = [&] { m_pTheme->DrawRibbonFrameCaption(pDC, pRibbon, FALSE); };
    ExpectPartsDrawn(m_pTheme, {
        {"frame's caption", caption, L"FRAMETOPLEFT", 1, CRect(0, 5, 0, 3)},
        {"frame's caption", caption, L"FRAMETOPRIGHT", 1, CRect(0, 5, 0, 3)},
        {"frame's caption", caption, L"FRAMETOPCENTER", 1, CRect(0, 5, 0, 3)},
        {"frame's caption", caption, L"RIBBONQUICKACCESSAREA", 0, CRect(16, 3, 16, 3)},
    });
    pRibbon->SetHotGroup(nullptr);
}
