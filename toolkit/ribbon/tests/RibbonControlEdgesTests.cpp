// Where the ribbon theme draws ordinary command-bar controls, popups and the
// status bar: every edge of every part and glyph, read at the corners of
// each rectangle and just outside each edge, with the test skin's solid
// parts (see skin/make_ribbon_parts.py); the control text colours on a
// ribbon; and what a program that binds no skin gets where parts are missing.
#include "RibbonTestSupport.h"
#include "RibbonPaintSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControlCheckBox.h"
#include "CZMRControlComboBox.h"
#include "CZMRControls.h"
#include "CZMRPopupBar.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"
#include "CZMRToolBar.h"

#include <memory>
#include <set>
#include <utility>

namespace
{
const COLORREF kMenuLine = RGB(197, 197, 197);
const COLORREF kMenuLineLight = RGB(245, 245, 245);

// A tool bar placed at a side without docking it.
class CPlacedBar : public CZMRToolBar
{
public:
    explicit CPlacedBar(int nPosition) { m_barPosition = nPosition; }
};

class RibbonControlEdges : public CRibbonThemeWithSkin
{
protected:
    // Each colour index the rules name gets a colour of its own.
    void MarkIndexes(std::initializer_list<int> indexes)
    {
        for (int nIndex : indexes)
            m_pTheme->m_arrColors[nIndex].SetStandardValue(RGB(240, 3, nIndex));
    }
    static COLORREF Index(int nIndex) { return RGB(240, 3, nIndex); }
    // A ribbon host with a tool bar of one button docked in its frame.
    std::unique_ptr<CRibbonHost> HostWithToolBar(CZMRToolBar*& pBar)
    {
        std::unique_ptr<CRibbonHost> pHost = HostWithTheme();
        pBar = pHost ? pHost->Manager()->AddToolBar(L"Standard", 2) : nullptr;
        if (pBar)
        {
            pBar->GetControls()->AddControl(new CZMRControlButton, 100);
            pHost->Layout();
        }
        return pHost;
    }
};
} // namespace

// ---------------------------------------------------------------- text colours on a ribbon

TEST_F(RibbonControlEdges, ControlTextColoursOnTheRibbon)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithTheme();
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    CZMRRibbonTab* pTab = pRibbon->InsertTab(0, L"Home", 1);
    pRibbon->SelectTab(0);
    CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
    pGroup->SetId(40);
    pTab->GetGroups()->InsertAt(0, pGroup);
    CStateButton source;
    pGroup->InsertControl(&source, 0);
    CZMRControl* pGrouped = pGroup->GetAt(0);
    CZMRControl* pLoose = pRibbon->GetControls()->AddControl(new CStateButton, 500);
    CZMRControl* pCheckBox = pRibbon->GetControls()->AddControl(new CZMRControlCheckBox, 501);
    CZMRControl* pGroupButton = pGroup->GetPopupButton();
    const COLORREF clrBase = m_pTheme->CZMROffice2007Theme::GetControlTextColor(pLoose);

    // Enabled at rest: the ribbon's text colour; disabled: its grey text.
    EXPECT_EQ(kRibbonText, m_pTheme->GetControlTextColor(pLoose));
    pLoose->SetEnabled(FALSE);
    EXPECT_EQ(kRibbonGrayText, m_pTheme->GetControlTextColor(pLoose));
    pLoose->SetEnabled(TRUE);
    // Checked (or selected, pressed, popped): the parent theme's rule.
    pLoose->SetChecked(TRUE);
    EXPECT_EQ(m_pTheme->CZMROffice2007Theme::GetControlTextColor(pLoose), m_pTheme->GetControlTextColor(pLoose));
    // A check box keeps the ribbon's text colour when checked.
    pCheckBox->SetChecked(TRUE);
    EXPECT_EQ(kRibbonText, m_pTheme->GetControlTextColor(pCheckBox));
    // A collapsed group's button takes the ribbon's colours although it
    // belongs to its group, checked or not; the group's own controls the
    // parent theme's.
    EXPECT_EQ(kRibbonText, m_pTheme->GetControlTextColor(pGroupButton));
    pGroupButton->SetChecked(TRUE);
    EXPECT_EQ(kRibbonText, m_pTheme->GetControlTextColor(pGroupButton));
    pGroupButton->SetEnabled(FALSE);
    EXPECT_EQ(kRibbonGrayText, m_pTheme->GetControlTextColor(pGroupButton));
    EXPECT_EQ(m_pTheme->CZMROffice2007Theme::GetControlTextColor(pGrouped), m_pTheme->GetControlTextColor(pGrouped));
    EXPECT_NE(kRibbonText, clrBase) << "the test tells the two rules apart";
}

// ---------------------------------------------------------------- buttons

TEST_F(RibbonControlEdges, HighlightsFillTheirRectangles)
{
    CPicture picture(80, 60);
    struct
    {
        const char* name;
        CRect rc;
        int nSelected, nChecked, nBarType, nPosition;
        COLORREF clr;
    } const cases[] = {
        {"tool bar, 32 px", CRect(10, 10, 60, 42), 1, 0, zmrBarTypeNormal, zmrBarTop, PartColor(kToolbarButtons22, 0)},
        {"tool bar, 33 px", CRect(10, 10, 60, 43), 0, 1, zmrBarTypeNormal, zmrBarTop, PartColor(kToolbarButtons50, 2)},
        {"menu item, checked", CRect(10, 10, 60, 32), 0, 1, zmrBarTypePopup, zmrBarPopup,
         PartColor(kMenuCheckedItem, 0)},
        {"menu item, 32 px", CRect(10, 10, 60, 42), 1, 0, zmrBarTypePopup, zmrBarPopup,
         PartColor(kMenuSelectedItem22, 0)},
        {"menu item, 33 px", CRect(10, 10, 60, 43), 1, 0, zmrBarTypePopup, zmrBarPopup,
         PartColor(kMenuSelectedItem54, 0)},
    };
    for (const auto& c : cases)
    {
        picture.Clear();
        m_pTheme->DrawStateHighlight(picture.DC(), c.rc, c.nSelected, 0, TRUE, c.nChecked, FALSE, c.nBarType,
                                     c.nPosition);
        EXPECT_TRUE(Fills(picture, c.rc, c.clr)) << c.name;
    }
}

TEST_F(RibbonControlEdges, SplitButtonPartsAndArrow)
{
    CPicture picture(80, 40);
    CStateButton button;
    button.SetRect(CRect(10, 5, 60, 27));
    button.m_nSelected = 5;
    m_pTheme->DrawControlBackdrop(picture.DC(), &button, button.GetRect());
    // The command part to the split drop-down width from the right, the
    // drop-down part after it, and the 5 x 4 arrow at (right - w / 2 - 1,
    // centre): from 2 left and 2 up of that point.
    const int w = m_pTheme->m_nSplitDropDownWidth;
    const COLORREF clrCommand = PartColor(kSplit22, 5), clrDropDown = PartColor(kSplitDropDown22, 0);
    EXPECT_TRUE(Fills(picture, CRect(10, 5, 60 - w, 27), clrCommand, kPaper, kPaper, clrDropDown, kPaper));
    EXPECT_TRUE(Fills(picture, CRect(60 - w, 5, 60, 27), clrDropDown, clrCommand, kPaper, kPaper, kPaper));
    const int x = 60 - w / 2 - 1, y = (5 + 27) / 2;
    EXPECT_TRUE(Fills(picture, CRect(x - 2, y - 2, x + 3, y + 2), PartColor(kDropDownGlyph, 1), clrDropDown));
}

TEST_F(RibbonControlEdges, GroupedRunsTakeTheirCellsOfTheirPositionPart)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithTheme();
    ASSERT_TRUE(pHost);
    CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(0, L"Home", 1);
    pHost->Ribbon()->SelectTab(0);
    CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
    pGroup->SetControlsGrouping(TRUE);
    CStateButton source;
    pGroup->InsertControl(&source, 0);
    pGroup->InsertControl(&source, 1);
    pGroup->InsertControl(&source, 2);
    CZMRControl* pFirst = pGroup->GetAt(0);
    pGroup->GetAt(2)->SetBeginGroup(TRUE);   // the third stands alone
    pHost->Layout();   // the group's own buttons hide
    CPicture picture(60, 40);
    pGroup->GetAt(1)->SetWrap(FALSE);
    for (CZMRControl* pControl : {pFirst, pGroup->GetAt(2)})
    {
        pControl->SetWrap(pControl == pFirst);
        pControl->SetRect(CRect(10, 10, 40, 32));
        picture.Clear();
        m_pTheme->m_parts.clear();
        m_pTheme->DrawControlStateRect(picture.DC(), pControl);
        EXPECT_TRUE(Fills(picture, pControl->GetRect(), PartColor(pControl == pFirst ? kSpecialLeft : kSpecialSingle, 0)))
            << (pControl == pFirst ? "run start" : "a run of one");
    }

    // Each state is a 22 x 22 cell at y = 22 n, whatever the picture's size
    // (the test skin's are 24 px wide with six bands), drawn with margins
    // of 2: the hot run start takes cell 1.
    ASSERT_TRUE(pHost->Ribbon()->SetHotControl(pFirst->GetIndex()));
    ASSERT_EQ(1, pFirst->GetSelected());
    pFirst->SetRect(CRect(10, 10, 40, 32));
    m_pTheme->m_parts.clear();
    picture.Clear();
    m_pTheme->DrawControlStateRect(picture.DC(), pFirst);
    const auto parts = m_pTheme->Drawn(L"TOOLBARBUTTONSSPECIALLEFT");
    ASSERT_EQ(1u, parts.size());
    EXPECT_EQ(CRect(0, 22, 22, 44), parts[0].rcSrc)
        << "cell (" << parts[0].rcSrc.left << "," << parts[0].rcSrc.top << "," << parts[0].rcSrc.right << ","
        << parts[0].rcSrc.bottom << ")";
    EXPECT_EQ(CRect(2, 2, 2, 2), parts[0].rcMargins);
    EXPECT_EQ(pFirst->GetRect(), parts[0].rcDest);
    EXPECT_TRUE(Fills(picture, pFirst->GetRect(), PartColor(kSpecialLeft, 1)));
    pHost->Ribbon()->SetHotControl(-1);
}

TEST_F(RibbonControlEdges, GlyphsOfCheckBoxesRadioButtonsAndCheckMarks)
{
    CPicture picture(40, 40);
    const CRect rc(10, 10, 30, 26);   // stretched, whatever the size
    m_pTheme->DrawCheckBoxGlyph(picture.DC(), rc, TRUE, 0, 0, 1, TRUE);
    EXPECT_TRUE(Fills(picture, rc, PartColor(kCheckBox, 4)));
    picture.Clear();
    m_pTheme->DrawRadioButtonGlyph(picture.DC(), rc, TRUE, 1, 0, 0, TRUE);
    EXPECT_TRUE(Fills(picture, rc, PartColor(kRadioButton, 1)));

    // The 10-px mark unstretched, centred; states 0 and 1 tick, 2 and 3 dot.
    const CRect rcItem(5, 5, 27, 27);
    struct
    {
        BOOL bDot, bEnabled;
        int nState;
    } const marks[] = {{FALSE, TRUE, 0}, {FALSE, FALSE, 1}, {TRUE, TRUE, 2}, {TRUE, FALSE, 3}};
    for (const auto& m : marks)
    {
        picture.Clear();
        if (m.bDot)
            m_pTheme->DrawRadioDot(picture.DC(), rcItem, m.bEnabled, CZMRPaintColor(RGB(0, 0, 0)));
        else
            m_pTheme->DrawCheckMark(picture.DC(), rcItem, m.bEnabled, CZMRPaintColor(RGB(0, 0, 0)));
        EXPECT_TRUE(Fills(picture, CRect(11, 11, 21, 21), PartColor(kCheckMark, m.nState))) << m.nState;
    }
}

namespace
{
// A combo box that notes where it is asked to draw its text.
class CTextRectCombo : public CZMRControlComboBox
{
public:
    void DrawEditText(CDC* pDC, CRect rc) override
    {
        m_rcText = rc;
        CZMRControlComboBox::DrawEditText(pDC, rc);
    }
    CRect m_rcText;
};
} // namespace

TEST_F(RibbonControlEdges, TheComboBoxButtonAndItsArrow)
{
    CPicture picture(120, 30);
    CTextRectCombo combo;
    combo.SetRect(CRect(0, 2, 100, 24));
    m_pTheme->DrawComboBoxItem(picture.DC(), &combo, TRUE);
    // The button part at the combo box's drop-down width from the right,
    // the field before it; the arrow at the button's centre.
    const int w = combo.GetDropDownWidth();
    ASSERT_GT(w, 8);
    const COLORREF clrButton = PartColor(kComboDropDown, 0);
    const COLORREF clrField = SkinColor(208, 81, 82);
    EXPECT_TRUE(Fills(picture, CRect(100 - w, 2, 100, 24), clrButton, clrField, kPaper, kPaper, kPaper));
    const int x = (100 - w + 100) / 2, y = (2 + 24) / 2;
    EXPECT_TRUE(Fills(picture, CRect(x - 2, y - 2, x + 3, y + 2), PartColor(kDropDownGlyph, 0), clrButton));
    // The text from 3 px into the field (after the label) and 1 px inside
    // the top and bottom, up to the button.
    EXPECT_EQ(CRect(3, 3, 100 - w, 23), combo.m_rcText);
    combo.SetCaption(L"Font");
    combo.SetComboStyle(1);   // with its label
    m_pTheme->DrawComboBoxItem(picture.DC(), &combo, TRUE);
    const int nLabel = combo.GetLabelWidth();
    ASSERT_GT(nLabel, 10);
    EXPECT_EQ(CRect(nLabel + 3, 3, 100 - w, 23), combo.m_rcText);
}

// ---------------------------------------------------------------- the expand button of tool bars

TEST_F(RibbonControlEdges, TheExpandButtonTakesTheBarsLastPixelsAndDrawsItsGlyphTwice)
{
    MarkIndexes({COLOR_HIGHLIGHTTEXT, COLOR_BTNHIGHLIGHT});
    // Dark glyph entries whose red is a table number: drawn as themselves,
    // not read once more as entries 50 and 33.
    const COLORREF kIdle = RGB(50, 0, 0), kHot = RGB(33, 0, 0);
    m_pTheme->m_arrColors[46].SetStandardValue(kIdle);
    m_pTheme->m_arrColors[45].SetStandardValue(kHot);
    for (int nPosition : {zmrBarTop, zmrBarLeft})
    {
        SCOPED_TRACE(nPosition);
        const BOOL bVertical = nPosition == zmrBarLeft;
        CPlacedBar bar(nPosition);
        CStateButton button;
        // Laying out: the last 12 px of the bar.
        SIZE szBar = bVertical ? SIZE{30, 200} : SIZE{200, 30};
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawOverflowButton(nullptr, 0, &button, &bar, FALSE, LPARAM(&szBar)));
        const CRect rc = bVertical ? CRect(0, 188, 30, 200) : CRect(188, 0, 200, 30);
        ASSERT_EQ(rc, button.GetRect());

        for (BOOL bHidden : {FALSE, TRUE})
        {
            for (const auto& state : {std::make_pair(0, FALSE), std::make_pair(1, FALSE), std::make_pair(1, TRUE)})
            {
                const int nSelected = state.first;
                const BOOL bOpen = state.second;
                SCOPED_TRACE(bOpen ? "open" : nSelected ? "selected" : "idle");
                button.m_nSelected = nSelected;
                button.m_bOpen = bOpen;
                CPicture picture(220, 220);
                // Drawing: the bar's hidden-controls flag comes as it is.
                EXPECT_EQ(CSize(0, 0), m_pTheme->DrawOverflowButton(picture.DC(), 0, &button, &bar, TRUE, bHidden));
                const COLORREF clrPart = PartColor(bVertical ? kExpandVertical : kExpandHorizontal, bOpen ? 2 : nSelected);
                EXPECT_EQ(clrPart, picture.At(rc.left, rc.top));
                EXPECT_EQ(clrPart, picture.At(rc.right - 1, rc.bottom - 1));

                // The glyph 1 px up (vertical) or left (horizontal), in index
                // 46 (45 when selected and not open), over its shadow 1 px
                // right and down in index 20.
                CRect rcGlyph = rc;
                rcGlyph.OffsetRect(bVertical ? 0 : -1, bVertical ? -1 : 0);
                CPicture reference(220, 220);
                m_pTheme->DrawExpandGlyph(reference.DC(), bVertical, rcGlyph, bHidden, CZMRPaintColor(RGB(1, 1, 1)));
                const COLORREF clrGlyph = (nSelected && !bOpen) ? kHot : kIdle;
                int nGlyph = 0, nShadow = 0;
                for (int y = rc.top - 2; y < rc.bottom + 2; y++)
                {
                    for (int x = rc.left - 2; x < rc.right + 2; x++)
                    {
                        const BOOL bMain = reference.At(x, y) == RGB(1, 1, 1);
                        const BOOL bUnder = reference.At(x - 1, y - 1) == RGB(1, 1, 1);
                        if (bMain)
                        {
                            EXPECT_EQ(clrGlyph, picture.At(x, y)) << x << "," << y;
                            nGlyph++;
                        }
                        else if (bUnder)
                        {
                            EXPECT_EQ(Index(COLOR_BTNHIGHLIGHT), picture.At(x, y)) << x << "," << y;
                            nShadow++;
                        }
                        else if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
                        {
                            EXPECT_EQ(clrPart, picture.At(x, y)) << x << "," << y;
                        }
                    }
                }
                EXPECT_GT(nGlyph, 4);
                EXPECT_GT(nShadow, 2);
            }
        }
    }
}

// A docked tool bar whose controls overflow draws its expand button from
// the skin, with the hidden-controls mark.
TEST_F(RibbonControlEdges, AnOverflowingToolBarDrawsItsExpandButton)
{
    std::unique_ptr<CRibbonHost> pHost = HostWithTheme();
    ASSERT_TRUE(pHost);
    CZMRToolBar* pBar = pHost->Manager()->AddToolBar(L"Standard", 2);
    ASSERT_NE(nullptr, pBar);
    for (int i = 0; i < 60; i++)
        pBar->GetControls()->AddControl(new CZMRControlButton, 100 + i)->SetCaption(L"Button");
    pHost->Layout();
    CZMRControl* pExpand = pBar->GetControls()->FindControlById(ZMR_ID_TOOLBAR_EXPAND);
    ASSERT_NE(nullptr, pExpand);
    ASSERT_TRUE(pExpand->IsVisible());
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CSize sz;
    const std::vector<COLORREF> pixels = pHost->CaptureFrame(sz);
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    pHost->Frame()->ScreenToClient(&rcBar);
    const CRect rc = pExpand->GetRect() + rcBar.TopLeft();
    EXPECT_EQ(12, rc.Width());
    EXPECT_EQ(PartColor(kExpandHorizontal, 0), pixels[size_t(rc.top) * sz.cx + size_t(rc.left)]);
    EXPECT_EQ(PartColor(kExpandHorizontal, 0), pixels[size_t(rc.bottom - 1) * sz.cx + size_t(rc.right - 1)]);
}

// ---------------------------------------------------------------- bars and popups

TEST_F(RibbonControlEdges, ATopBarsFaceAndPopupLinesColumnsAndRows)
{
    CZMRToolBar* pBar = nullptr;
    std::unique_ptr<CRibbonHost> pHost = HostWithToolBar(pBar);
    ASSERT_TRUE(pHost && pBar);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    CPicture face(rcClient.right + 20, rcClient.bottom + 20);
    face.DC()->SetViewportOrg(10, 10);
    m_pTheme->PaintBarBackground(face.DC(), pBar);
    face.DC()->SetViewportOrg(0, 0);
    EXPECT_TRUE(Fills(face, rcClient + CPoint(10, 10), PartColor(kToolbarFaceHorizontal, 0)));

    // Separators of popups: before a control that starts a column a
    // vertical line from its row's top - 1 to its bottom + 1, 2 px left of
    // it; otherwise two lines above the control from the text's start.
    CPicture picture(200, 100);
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(nullptr);
    CZMRControl* pItem = pPopup->GetControls()->AddControl(new CZMRControlButton, 1);
    pItem->SetRect(CRect(40, 30, 150, 52));
    pItem->SetRowRect(CRect(40, 20, 150, 60));
    pItem->SetWrap(TRUE);
    EXPECT_EQ(CSize(2, 2), m_pTheme->DrawSeparator(picture.DC(), pPopup, pItem, TRUE));
    EXPECT_TRUE(Fills(picture, CRect(38, 19, 39, 61), kMenuLine));
    picture.Clear();
    pItem->SetWrap(FALSE);
    m_pTheme->DrawSeparator(picture.DC(), pPopup, pItem, TRUE);
    const int x = m_pTheme->GetPopupIconColumnWidth(pPopup) + m_pTheme->m_nTextGap + 40 - 1;
    EXPECT_TRUE(Fills(picture, CRect(x, 28, 150, 29), kMenuLine, kPaper, kPaper, kPaper, kMenuLineLight));
    EXPECT_TRUE(Fills(picture, CRect(x, 29, 150, 30), kMenuLineLight, kPaper, kMenuLine, kPaper, kPaper));
    pPopup->InternalRelease();

    // The icon column: the popup gripper colour from x + 1, then a dark and
    // a light line at its right end.
    picture.Clear();
    m_pTheme->FillIconColumn(picture.DC(), 10, 10, 24, 60, FALSE);
    const COLORREF clrGripper = SkinColor(212, 121, 122);
    EXPECT_TRUE(Fills(picture, CRect(11, 10, 33, 70), clrGripper, kPaper, kPaper, kMenuLine, kPaper));
    EXPECT_TRUE(Fills(picture, CRect(33, 10, 34, 70), kMenuLine, clrGripper, kPaper, kMenuLineLight, kPaper));
    EXPECT_TRUE(Fills(picture, CRect(34, 10, 35, 70), kMenuLineLight, kMenuLine, kPaper, kPaper, kPaper));

    // A label row: index 56 over a line at its bottom.
    MarkIndexes({56});
    picture.Clear();
    m_pTheme->FillLabelRow(picture.DC(), CRect(10, 10, 90, 30));
    EXPECT_TRUE(Fills(picture, CRect(10, 10, 90, 29), Index(56), kPaper, kPaper, kPaper, kMenuLine));
    EXPECT_TRUE(Fills(picture, CRect(10, 29, 90, 30), kMenuLine, kPaper, Index(56), kPaper, kPaper));
}

TEST_F(RibbonControlEdges, PopupItemsArrowsSplitsAndSizeGrips)
{
    CPicture picture(160, 60);
    CStateButton item;
    item.SetRect(CRect(10, 10, 130, 45));
    // The item's arrow: its left edge 14 px from the right, centred.
    m_pTheme->DrawPopupItemArrow(picture.DC(), &item);
    EXPECT_TRUE(Fills(picture, CRect(116, 24, 120, 31), PartColor(kMenuPopupGlyph, 0)));

    // A split item higher than 33 px: the item part to the popup split width
    // from the right, the drop-down part after it.
    picture.Clear();
    item.m_nSelected = 1;
    m_pTheme->DrawPopupSplitDivider(picture.DC(), &item);
    const int w = m_pTheme->m_nPopupSplitWidth;
    EXPECT_TRUE(Fills(picture, CRect(10, 10, 130 - w, 45), PartColor(kMenuSplitItem, 1), kPaper, kPaper,
                      PartColor(kMenuSplitDropDown, 1), kPaper));
    EXPECT_TRUE(Fills(picture, CRect(130 - w, 10, 130, 45), PartColor(kMenuSplitDropDown, 1),
                      PartColor(kMenuSplitItem, 1), kPaper, kPaper, kPaper));

    // The size grip's face, with the height gripper centred at the bottom
    // (kind 2) or the corner gripper at the bottom right.
    const CRect rc(20, 20, 120, 40);
    const COLORREF clrFace = PartColor(kGripperFace, 0);
    picture.Clear();
    m_pTheme->DrawPopupSizeGrip(picture.DC(), rc, 2);
    EXPECT_TRUE(Fills(picture, rc, clrFace));
    EXPECT_TRUE(Fills(picture, CRect(65, 36, 75, 40), PartColor(kGripperHeight, 0), clrFace, clrFace, clrFace, kPaper));
    picture.Clear();
    m_pTheme->DrawPopupSizeGrip(picture.DC(), rc, 1);
    for (CPoint pt : {CPoint(20, 20), CPoint(119, 20), CPoint(20, 39)})
        EXPECT_EQ(clrFace, picture.At(pt.x, pt.y));
    EXPECT_TRUE(Fills(picture, CRect(114, 34, 120, 40), PartColor(kGripperWidth, 0), clrFace, clrFace, kPaper, kPaper));
}

// ---------------------------------------------------------------- the status bar

namespace
{
// A status bar window with three panes, the divider after the first.
class CStatusBarWindow
{
public:
    CStatusBarWindow(int cx, int cy)
    {
        m_bar.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr);
        for (int i = 0; i < 3; i++)
        {
            CZMRStatusBarPane* pPane = m_bar.AddPane();
            pPane->m_rcPane.SetRect(2 + 100 * i, 2, 100 * i + 98, cy);
        }
        m_bar.m_nDividerIndex = 0;
    }
    ~CStatusBarWindow() { m_bar.DestroyWindow(); }
    CZMRStatusBar m_bar;
};
} // namespace

TEST_F(RibbonControlEdges, TheStatusBarsBackgroundSeparatorsGripAndSwitches)
{
    CStatusBarWindow status(320, 24);
    ASSERT_TRUE(status.m_bar.GetSafeHwnd());
    CPicture picture(340, 40);
    picture.DC()->SetViewportOrg(10, 10);
    m_pTheme->PaintStatusBackground(picture.DC(), &status.m_bar);
    picture.DC()->SetViewportOrg(0, 0);
    // The first visible pane after the divider starts at 102: w = 99; the
    // light part to w - 3, the 4-px divider part, the dark part to the end.
    const COLORREF clrLight = PartColor(kStatusBarLight, 0), clrDivider = PartColor(kStatusBarDivider, 0),
                   clrDark = PartColor(kStatusBarDark, 0);
    EXPECT_TRUE(Fills(picture, CRect(10, 10, 10 + 96, 34), clrLight, kPaper, kPaper, clrDivider, kPaper));
    EXPECT_TRUE(Fills(picture, CRect(10 + 96, 10, 10 + 100, 34), clrDivider, clrLight, kPaper, clrDark, kPaper));
    EXPECT_TRUE(Fills(picture, CRect(10 + 100, 10, 10 + 320, 34), clrDark, clrDivider, kPaper, kPaper, kPaper));

    // Without panes the divider stands at the width less the borders and
    // the scroll-bar width.
    CZMRStatusBar* pBar = &status.m_bar;
    for (int i = 0; i < 3; i++)
        pBar->GetPane(i)->m_bHidden = TRUE;
    picture.Clear();
    picture.DC()->SetViewportOrg(10, 10);
    m_pTheme->PaintStatusBackground(picture.DC(), pBar);
    picture.DC()->SetViewportOrg(0, 0);
    const int w = 320 - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_TRUE(Fills(picture, CRect(10 + w - 3, 10, 10 + w + 1, 34), clrDivider, clrLight, kPaper, clrDark, kPaper));
    for (int i = 0; i < 3; i++)
        pBar->GetPane(i)->m_bHidden = FALSE;

    // Separators: 2 px at the right edge of a pane before the divider and
    // at the left edge of one up to it, from 2 px above the pane.
    const CRect rcPane(40, 10, 90, 30);
    const COLORREF clrSeparator = PartColor(kStatusBarSeparator, 0);
    pBar->m_nDividerIndex = 1;
    picture.Clear();
    m_pTheme->PaintStatusPaneDivider(picture.DC(), rcPane, pBar->GetPane(0), FALSE);
    m_pTheme->PaintStatusPaneEdge(picture.DC(), rcPane, pBar->GetPane(0));
    EXPECT_TRUE(Fills(picture, CRect(88, 8, 90, 30), clrSeparator));
    EXPECT_TRUE(Fills(picture, CRect(38, 8, 40, 30), clrSeparator));
    pBar->m_nDividerIndex = 0;

    // The grip: its own size at the right, 4 px above the bottom.
    picture.Clear();
    m_pTheme->PaintStatusSizeGrip(picture.DC(), CRect(100, 5, 130, 35));
    EXPECT_TRUE(Fills(picture, CRect(122, 23, 130, 31), PartColor(kStatusBarGripper, 0)));

    // Switches side by side from the pane's left: 19, 18 and 19 px.
    CZMRStatusBarPane* pPane = pBar->GetPane(2);
    for (int i = 0; i < 3; i++)
        pPane->AddSwitch(300 + i);
    m_pTheme->PaintStatusPaneSwitches(nullptr, CRect(), pPane);
    picture.Clear();
    m_pTheme->PaintStatusPaneSwitches(picture.DC(), CRect(100, 5, 200, 25), pPane);
    auto column = [](int c) { return RGB((20 + 4 * kStatusBarSwitches) % 256, 30, 99 + 30 * c); };
    EXPECT_TRUE(Fills(picture, CRect(100, 5, 119, 25), column(0), kPaper, kPaper, column(1), kPaper));
    EXPECT_TRUE(Fills(picture, CRect(119, 5, 137, 25), column(1), column(0), kPaper, column(2), kPaper));
    EXPECT_TRUE(Fills(picture, CRect(137, 5, 156, 25), column(2), column(1), kPaper, kPaper, kPaper));
}

// ---------------------------------------------------------------- sizing margins

// Each control part is drawn in its state with the sizing margins (left,
// top, right, bottom) its rule gives; unstretched and stretched-whole parts
// with none.
TEST_F(RibbonControlEdges, EachPartTakesItsStateAndSizingMargins)
{
    CZMRToolBar* pBar = nullptr;
    std::unique_ptr<CRibbonHost> pHost = HostWithToolBar(pBar);
    ASSERT_TRUE(pHost && pBar);
    CPicture picture(300, 100);
    CDC* pDC = picture.DC();
    CStateButton button;
    button.SetRect(CRect(10, 5, 60, 27));
    CStateEdit edit;
    edit.SetShowSpinButtons(TRUE);
    edit.SetRect(CRect(0, 0, 100, 22));
    CZMRControlComboBox combo;
    combo.SetRect(CRect(0, 2, 100, 24));
    CPlacedBar placed(zmrBarTop);
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(nullptr);
    CStatusBarWindow status(320, 24);
    CZMRStatusBarPane* pPane = status.m_bar.GetPane(2);
    pPane->AddSwitch(300);
    m_pTheme->PaintStatusPaneSwitches(nullptr, CRect(), pPane);

    const CRect m0(0, 0, 0, 0);
    ExpectPartsDrawn(m_pTheme, {
        {"tool-bar button, hot",
         [&] { m_pTheme->DrawStateHighlight(pDC, CRect(10, 10, 60, 42), 1, 0, TRUE, 0, FALSE, zmrBarTypeNormal,
                                            zmrBarTop); },
         L"TOOLBARBUTTONS22", 0, CRect(8, 8, 8, 8)},
        {"menu item, selected",
         [&] { m_pTheme->DrawStateHighlight(pDC, CRect(10, 10, 60, 32), 1, 0, TRUE, 0, FALSE, zmrBarTypePopup,
                                            zmrBarPopup); },
         L"MENUSELECTEDITEM22", 0, CRect(4, 4, 4, 4)},
        {"menu item, checked and disabled",
         [&] { m_pTheme->DrawStateHighlight(pDC, CRect(10, 10, 60, 32), 0, 0, FALSE, 1, FALSE, zmrBarTypePopup,
                                            zmrBarPopup); },
         L"MENUCHECKEDITEM", 1, CRect(4, 4, 4, 4)},
        {"split button, selection 5",
         [&] {
             button.m_nSelected = 5;
             m_pTheme->DrawControlBackdrop(pDC, &button, button.GetRect());
         },
         L"TOOLBARBUTTONSSPLIT22", 5, CRect(2, 2, 2, 2)},
        {"split button, selection 5", [&] { m_pTheme->DrawControlBackdrop(pDC, &button, button.GetRect()); },
         L"TOOLBARBUTTONSSPLITDROPDOWN22", 0, CRect(2, 2, 2, 2)},
        {"split button's arrow", [&] { m_pTheme->DrawControlBackdrop(pDC, &button, button.GetRect()); },
         L"TOOLBARBUTTONDROPDOWNGLYPH", 1, m0},
        {"expand button, hot",
         [&] {
             button.m_nSelected = 1;
             m_pTheme->DrawOverflowButton(pDC, 0, &button, &placed, TRUE, FALSE);
         },
         L"TOOLBAREXPANDBUTTONHORIZONTAL", 1, CRect(3, 3, 3, 3)},
        {"combo box", [&] { m_pTheme->DrawComboBoxItem(pDC, &combo, TRUE); }, L"TOOLBARBUTTONSCOMBODROPDOWN", 0,
         CRect(2, 2, 2, 2)},
        {"spin edit", [&] { m_pTheme->DrawEditItem(pDC, &edit, TRUE); }, L"TOOLBARBUTTONSPINARROWSVERTICAL", 0, m0},
        {"check box", [&] { m_pTheme->DrawCheckBoxGlyph(pDC, CRect(10, 10, 30, 26), TRUE, 0, 0, 1, TRUE); },
         L"TOOLBARBUTTONCHECKBOX", 4, m0},
        {"docked tool bar", [&] { m_pTheme->PaintBarBackground(pDC, pBar); }, L"TOOLBARFACEHORIZONTAL", 0,
         CRect(5, 5, 5, 5)},
        {"popup bar", [&] { m_pTheme->PaintBarBackground(pDC, pPopup); }, L"POPUPBARFRAME", 0, CRect(4, 4, 4, 4)},
        {"split menu item",
         [&] {
             button.SetRect(CRect(10, 10, 130, 45));
             m_pTheme->DrawPopupSplitDivider(pDC, &button);
         },
         L"MENUSPLITITEM", 1, m0},
        {"popup size grip", [&] { m_pTheme->DrawPopupSizeGrip(pDC, CRect(20, 20, 120, 40), 2); },
         L"POPUPBARRESIZEGRIPPERFACE", 0, CRect(1, 1, 1, 1)},
        {"status pane before the divider",
         [&] {
             status.m_bar.m_nDividerIndex = 1;
             m_pTheme->PaintStatusPaneDivider(pDC, CRect(40, 10, 90, 30), status.m_bar.GetPane(0), FALSE);
             status.m_bar.m_nDividerIndex = 0;
         },
         L"STATUSBARSEPARATOR", 0, CRect(0, 2, 0, 2)},
        {"status switch", [&] { m_pTheme->PaintStatusPaneSwitches(pDC, CRect(100, 5, 200, 25), pPane); },
         L"STATUSBARSWITCHES", 0, CRect(2, 2, 2, 2)},
    });
    pPopup->InternalRelease();
}

// ---------------------------------------------------------------- without any skin

// A program that binds no skin (ours binds none) gets no holes: the frame's
// caption band on the ribbon face with the caption, the system button on a
// plain face, the status bar's face and switches, and the split button's
// arrow from the parent themes.
TEST(RibbonControlsWithoutSkin, NoHolesWhereTheSkinsPartsWouldBe)
{
    CZMRRibbonTheme* pTheme = new CZMRRibbonTheme;
    pTheme->InternalAddRef();
    std::unique_ptr<CRibbonHost> pHost(CRibbonHost::Create(CRect(0, 0, 640, 480), pTheme));
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    pRibbon->InsertTab(0, L"Home", 1);
    pRibbon->SelectTab(0);
    pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(pHost->Frame()->GetSafeHwnd(), pRibbon));
    pHost->Layout();
    const COLORREF clrFace = pTheme->m_clrRibbonFace.GetColor();
    ASSERT_NE(COLORREF(-1), clrFace);

    // The caption band: the ribbon face to its edges, the caption on it in
    // the ribbon's text colour.
    const CRect rcCaption = pRibbon->GetCaptionRect();
    CPicture picture(rcCaption.right + 20, rcCaption.bottom + 20);
    picture.DC()->SetViewportOrg(10, 10);
    pTheme->DrawRibbonFrameCaption(picture.DC(), pRibbon, TRUE);
    picture.DC()->SetViewportOrg(0, 0);
    EXPECT_TRUE(Fills(picture, rcCaption + CPoint(10, 10), clrFace));
    const CRect rcText = pRibbon->GetCaptionTextRect() + CPoint(10, 10);
    std::set<COLORREF> colors;
    for (int y = rcText.top; y < rcText.bottom; y++)
        for (int x = rcText.left; x < rcText.right; x++)
            colors.insert(picture.At(x, y));
    EXPECT_EQ(1u, colors.count(pTheme->m_clrRibbonText.GetColor())) << "the caption";

    // The system button: a framed face in its state under its caption.
    CZMRControl* pButton = pRibbon->AddSystemButton(7301);
    pButton->SetCaption(L"File");
    CPicture button(80, 80);
    EXPECT_TRUE(pTheme->DrawSystemButton(button.DC(), pButton, CRect(10, 10, 64, 64)));
    EXPECT_NE(kPaper, button.At(10, 37)) << "frame";
    EXPECT_NE(kPaper, button.At(30, 30)) << "face";
    EXPECT_NE(button.At(10, 37), button.At(30, 30));
    colors.clear();
    for (int y = 12; y < 62; y++)
        for (int x = 12; x < 62; x++)
            colors.insert(button.At(x, y));
    EXPECT_GE(colors.size(), 2u) << "the caption on the face";

    // The status bar: the parent theme's face; switches on framed faces.
    CStatusBarWindow status(320, 24);
    CPicture bar(340, 40);
    bar.DC()->SetViewportOrg(10, 10);
    pTheme->PaintStatusBackground(bar.DC(), &status.m_bar);
    bar.DC()->SetViewportOrg(0, 0);
    for (CPoint pt : {CPoint(10, 10), CPoint(329, 33), CPoint(170, 20)})
        EXPECT_NE(kPaper, bar.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    CZMRStatusBarPane* pPane = status.m_bar.GetPane(2);
    pPane->AddSwitch(300);
    pPane->AddSwitch(301);
    pPane->GetSwitch(1).bChecked = TRUE;
    pTheme->PaintStatusPaneSwitches(nullptr, CRect(), pPane);
    bar.Clear();
    pTheme->PaintStatusPaneSwitches(bar.DC(), CRect(100, 5, 200, 25), pPane);
    EXPECT_NE(kPaper, bar.At(100, 5)) << "first switch's frame";
    EXPECT_NE(kPaper, bar.At(109, 15)) << "first switch's face";
    EXPECT_NE(bar.At(109, 15), bar.At(128, 15)) << "the checked switch stands out";
    EXPECT_EQ(kPaper, bar.At(138, 15)) << "two switches, 19 px each";

    // A split button: its arrow (and its hot parts) from the parent themes.
    CStateButton split;
    split.SetRect(CRect(10, 5, 60, 27));
    bar.Clear();
    pTheme->DrawControlBackdrop(bar.DC(), &split, split.GetRect());
    colors.clear();
    for (int y = 5; y < 27; y++)
        for (int x = 60 - pTheme->m_nSplitDropDownWidth; x < 60; x++)
            colors.insert(bar.At(x, y));
    EXPECT_GE(colors.size(), 2u) << "the arrow";
    split.m_nSelected = 1;
    bar.Clear();
    pTheme->DrawControlBackdrop(bar.DC(), &split, split.GetRect());
    EXPECT_NE(kPaper, bar.At(12, 7)) << "a hot split button shows its state";
    pTheme->InternalRelease();
}
