// The ribbon theme's look of ordinary command-bar controls: the state rules
// of its button parts, which part and state a control in a state draws
// (single pixels of the test skin, see skin/make_ribbon_parts.py), text
// colours, check boxes, popup items and status-bar switches.
#include "RibbonTestSupport.h"
#include "RibbonPaintSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControlComboBox.h"
#include "CZMRCommandBarKeyboardTip.h"
#include <initializer_list>
#include <set>
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"

namespace
{
// Adds nothing to CRibbonThemeWithSkin. The tests below draw through its m_pTheme, which has the
// test skin bound, so each part shows up as a known solid colour.
class RibbonControlDrawing : public CRibbonThemeWithSkin
{
};

// A control state: selected, pressed, enabled, checked, popped.
struct CState
{
    // Case label that each expectation streams out, so a failing row names itself.
    const char* name;
    // nSelected is 0 at rest, 1 hot, 2 keyboard-selected, 4 over the command part and 5 over the
    // drop-down part. nPressed is 1 when held by the mouse and 2 when pressed from the keyboard,
    // going by the case names below.
    int nSelected, nPressed;
    BOOL bEnabled;
    // 0 unchecked and 1 checked. The check-box test also passes 2 for the indeterminate state.
    int nChecked;
    BOOL bPopped;
};
} // namespace

// The four state rules are static and take the same five arguments, so one table row checks all of
// them for a single control state.
TEST(RibbonControlStates, ButtonPartsFollowTheControlState)
{
    struct
    {
        CState s;
        int nHighlight, nRun, nCommand, nDropDown;   // -1: nothing drawn
    } const cases[] = {
        {{"at rest", 0, 0, TRUE, 0, FALSE}, -1, 0, -1, -1},
        {{"hot", 1, 0, TRUE, 0, FALSE}, 0, 1, 5, 4},
        {{"hot and held down", 1, 1, TRUE, 0, FALSE}, 1, 2, 1, 0},
        {{"held down outside", 0, 1, TRUE, 0, FALSE}, 0, 1, 5, 4},
        {{"pressed by keyboard", 0, 2, TRUE, 0, FALSE}, 1, 2, 1, 0},
        {{"popup open", 1, 0, TRUE, 0, TRUE}, 2, 3, 5, 2},
        {{"checked", 0, 0, TRUE, 1, FALSE}, 2, 3, 2, 2},
        {{"checked and hot", 1, 0, TRUE, 1, FALSE}, 3, 4, 3, 4},
        {{"checked and held down", 1, 1, TRUE, 1, FALSE}, 1, 2, 1, 0},
        {{"hot over the command part", 4, 0, TRUE, 0, FALSE}, 0, 1, 0, 4},
        {{"hot over the drop-down part", 5, 0, TRUE, 0, FALSE}, 0, 1, 5, 0},
        {{"disabled", 0, 0, FALSE, 0, FALSE}, -1, 0, -1, -1},
        {{"disabled, hot", 1, 0, FALSE, 0, FALSE}, -1, 0, -1, -1},
        {{"disabled, keyboard-selected", 2, 0, FALSE, 0, FALSE}, 0, 1, 5, 4},
    };
    // In every row of this table the run state is the highlight state plus one. For example, -1
    // becomes 0 at rest and 1 becomes 2 when hot and held down. Only the split parts depart from
    // the highlight, and only when the pointer is over one part (selection 4 or 5).
    for (const auto& c : cases)
    {
        const CState& s = c.s;
        EXPECT_EQ(c.nHighlight,
                  CZMRRibbonTheme::GetButtonHighlightState(s.nSelected, s.nPressed, s.bEnabled, s.nChecked, s.bPopped))
            << s.name;
        EXPECT_EQ(c.nRun,
                  CZMRRibbonTheme::GetGroupedRunState(s.nSelected, s.nPressed, s.bEnabled, s.nChecked, s.bPopped))
            << s.name;
        EXPECT_EQ(c.nCommand,
                  CZMRRibbonTheme::GetSplitCommandState(s.nSelected, s.nPressed, s.bEnabled, s.nChecked, s.bPopped))
            << s.name;
        EXPECT_EQ(c.nDropDown,
                  CZMRRibbonTheme::GetSplitDropDownState(s.nSelected, s.nPressed, s.bEnabled, s.nChecked, s.bPopped))
            << s.name;
    }
}

// The picture is not cleared between the first two draws, so the 33-px draw must paint over the
// 22-part pixel left at (20, 16).
TEST_F(RibbonControlDrawing, ToolbarHighlightTakesThe22PartBelow33Pixels)
{
    CPicture picture(60, 60);
    // A 32-px-high rectangle, hot and enabled, takes state 0 of the 22 part.
    m_pTheme->DrawStateHighlight(picture.DC(), CRect(0, 0, 40, 32), 1, 0, TRUE, 0, FALSE, zmrBarTypeNormal, zmrBarTop);
    EXPECT_EQ(PartColor(kToolbarButtons22, 0), picture.At(20, 16));
    // One pixel taller and checked takes state 2 of the 50 part instead.
    m_pTheme->DrawStateHighlight(picture.DC(), CRect(0, 0, 40, 33), 0, 0, TRUE, 1, FALSE, zmrBarTypeNormal, zmrBarTop);
    EXPECT_EQ(PartColor(kToolbarButtons50, 2), picture.At(20, 16)) << "checked";
    // The clear is needed here: an at-rest draw paints nothing, so without it the last check would
    // see the previous highlight.
    picture.Clear();
    m_pTheme->DrawStateHighlight(picture.DC(), CRect(0, 0, 40, 33), 0, 0, TRUE, 0, FALSE, zmrBarTypeNormal, zmrBarTop);
    EXPECT_EQ(kPaper, picture.At(20, 16)) << "at rest nothing is drawn";
}

TEST_F(RibbonControlDrawing, MenuItemHighlights)
{
    CPicture picture(60, 60);
    struct
    {
        const char* name;
        int nSelected;
        BOOL bEnabled;
        int nChecked;
        COLORREF clr;
    } const cases[] = {
        {"checked", 0, TRUE, 1, PartColor(kMenuCheckedItem, 0)},
        {"checked, disabled", 0, FALSE, 1, PartColor(kMenuCheckedItem, 1)},
        {"selected", 1, TRUE, 0, PartColor(kMenuSelectedItem22, 0)},
        {"disabled, hot", 1, FALSE, 0, kPaper},
    };
    // Each case clears the picture first, because the disabled-and-hot case draws nothing and must
    // read back paper.
    for (const auto& c : cases)
    {
        picture.Clear();
        // A popup bar position with no pressed or popped state. The 50 x 22 item is sampled at its
        // centre (25, 11).
        m_pTheme->DrawStateHighlight(picture.DC(), CRect(0, 0, 50, 22), c.nSelected, 0, c.bEnabled, c.nChecked, FALSE,
                                     zmrBarTypePopup, zmrBarPopup);
        EXPECT_EQ(c.clr, picture.At(25, 11)) << c.name;
    }
}

TEST_F(RibbonControlDrawing, CheckBoxAndRadioGlyphStates)
{
    // The glyph rectangle is 13 x 13, and (8, 8) lies inside it, so both glyphs are read at the
    // same pixel.
    CPicture picture(20, 20);
    const CRect rc(2, 2, 15, 15);
    struct
    {
        const char* name;
        int nSelected, nPressed, nChecked;
        BOOL bEnabled;
        int nCheckBox, nRadio;
    } const cases[] = {
        {"at rest", 0, 0, 0, TRUE, 0, 0},
        {"hot", 1, 0, 0, TRUE, 1, 1},
        {"hot and pressed", 1, 1, 0, TRUE, 2, 2},
        {"checked", 0, 0, 1, TRUE, 4, 4},
        {"disabled and checked", 0, 0, 1, FALSE, 7, 7},
        {"indeterminate and hot", 1, 0, 2, TRUE, 9, 5},
    };
    // The check box and the radio button are drawn into the same picture without clearing. Each
    // draw covers (8, 8), so each reading sees only the glyph just drawn.
    for (const auto& c : cases)
    {
        // The check-box glyph reports its 13 x 13 size whatever state it is drawn in.
        EXPECT_EQ(CSize(13, 13), m_pTheme->DrawCheckBoxGlyph(picture.DC(), rc, TRUE, c.nSelected, c.nPressed,
                                                             c.nChecked, c.bEnabled));
        EXPECT_EQ(PartColor(kCheckBox, c.nCheckBox), picture.At(8, 8)) << c.name;
        m_pTheme->DrawRadioButtonGlyph(picture.DC(), rc, TRUE, c.nSelected, c.nPressed, c.nChecked, c.bEnabled);
        // The radio rule matches the check-box rule in every row except indeterminate and hot,
        // where the radio gives state 5 and the check box gives 9.
        EXPECT_EQ(PartColor(kRadioButton, c.nRadio), picture.At(8, 8)) << c.name;
    }
}

TEST_F(RibbonControlDrawing, SplitButtonDrawsBothPartsOrNothing)
{
    CPicture picture(80, 40);
    CStateButton button;
    button.SetRect(CRect(10, 5, 60, 27));
    button.m_nSelected = 5;   // over the drop-down part
    m_pTheme->DrawControlBackdrop(picture.DC(), &button, button.GetRect());
    EXPECT_EQ(PartColor(kSplit22, 5), picture.At(20, 16)) << "command part";
    // x = 60 - 12 + 1 = 49, one pixel inside the rightmost 12 px of the 10..60 button, is read as
    // the drop-down part. It is in state 0 because the pointer is over it.
    EXPECT_EQ(PartColor(kSplitDropDown22, 0), picture.At(60 - 12 + 1, 7)) << "drop-down part";
    // Drawing the backdrop also leaves the caption colour selected in the DC.
    EXPECT_EQ(RGB(21, 66, 139), picture.DC()->GetTextColor()) << "caption colour of an enabled split button";

    // The large form's parts are not in the test skin: nothing at all.
    picture.Clear();
    // Switching to the large form changes which parts the theme asks for. Those parts are missing
    // from the test skin, so both halves stay paper.
    button.SetStyle(zmrButtonIconAndCaptionBelow);
    m_pTheme->DrawControlBackdrop(picture.DC(), &button, button.GetRect());
    EXPECT_EQ(kPaper, picture.At(20, 10));
    EXPECT_EQ(kPaper, picture.At(55, 16));
}

TEST_F(RibbonControlDrawing, SplitPopupItemDividesOnlyAbove33Pixels)
{
    CPicture picture(120, 40);
    CStateButton item;
    item.m_nSelected = 1;
    item.SetRect(CRect(0, 0, 100, 34));
    // The item is hot (selection 1), so both parts are read in state 1.
    m_pTheme->DrawPopupSplitDivider(picture.DC(), &item);
    EXPECT_EQ(PartColor(kMenuSplitItem, 1), picture.At(10, 17));
    EXPECT_EQ(PartColor(kMenuSplitDropDown, 1), picture.At(90, 17));

    picture.Clear();
    // At 33 px the item part is left out, while the drop-down part on the right is still drawn.
    item.SetRect(CRect(0, 0, 100, 33));
    m_pTheme->DrawPopupSplitDivider(picture.DC(), &item);
    EXPECT_EQ(kPaper, picture.At(10, 17));
    EXPECT_EQ(PartColor(kMenuSplitDropDown, 1), picture.At(90, 17));
}

TEST_F(RibbonControlDrawing, StateTextColoursByBar)
{
    // Turns the entry returned by GetStateTextColor into a real colour through the theme's table,
    // so the checks compare colours.
    auto colour = [this](int nSelected, BOOL bEnabled, int nBarType, int nPosition) {
        return m_pTheme->GetColor(m_pTheme->GetStateTextColor(nSelected, 0, bEnabled, 0, FALSE, nBarType, nPosition));
    };
    EXPECT_EQ(SkinColor(211, 111, 112), colour(0, TRUE, zmrBarTypePopup, zmrBarPopup))
        << "popup, enabled: MenuPopupText";
    EXPECT_EQ(RGB(167, 167, 167), colour(0, FALSE, zmrBarTypePopup, zmrBarPopup));
    EXPECT_EQ(SkinColor(205, 51, 52), colour(1, TRUE, zmrBarTypeNormal, zmrBarTop))
        << "tool bar, enabled: GroupClientText";
    EXPECT_EQ(RGB(141, 141, 141), colour(0, FALSE, zmrBarTypeNormal, zmrBarTop));
    // Without GetColor, the popup's enabled text comes back as table entry 44, not as a resolved
    // colour.
    EXPECT_EQ(CZMRPaintColor(44), m_pTheme->GetStateTextColor(0, 0, TRUE, 0, FALSE, zmrBarTypePopup, zmrBarPopup));

    // An entry, not its colour: a dark entry 46 is drawn as itself, not read
    // again as entry 30 (a right-pointing arrow takes the tool-bar text colour).
    m_pTheme->m_arrColors[46].SetCustomValue(RGB(30, 0, 0));
    CPicture picture(10, 10);
    // The arrow is drawn with no control, straight into a 10 x 10 picture, and read at its middle.
    m_pTheme->DrawPopupArrow(picture.DC(), nullptr, 4, 5, 0, FALSE, TRUE, TRUE);
    EXPECT_EQ(RGB(30, 0, 0), picture.At(5, 5));
}

TEST_F(RibbonControlDrawing, StatusSwitchesMeasureAndTakeTheirColumns)
{
    CZMRStatusBar statusBar;
    CZMRStatusBarPane* pPane = statusBar.AddPane();
    // Three switches in one pane, with ids 100 to 102.
    for (int i = 0; i < 3; i++)
        pPane->AddSwitch(100 + i);
    // With a null DC the call only measures. The first and last switches take 19 px and the middle
    // one takes 18, 56 px in all.
    EXPECT_EQ(19 + 18 + 19, m_pTheme->PaintStatusPaneSwitches(nullptr, CRect(0, 0, 100, 20), pPane));

    CPicture picture(100, 20);
    // Only the middle switch is checked, so only it should change state.
    pPane->GetSwitch(1).bChecked = TRUE;
    m_pTheme->PaintStatusPaneSwitches(picture.DC(), CRect(0, 0, 100, 20), pPane);
    // The test skin's switch part encodes the part in red, the state in green (steps of 17) and
    // the column in blue (steps of 30), so a pixel tells which state and column were drawn.
    auto column = [](int s, int c) { return RGB(20 + 4 * kStatusBarSwitches, 30 + 17 * s, 99 + 30 * c); };
    EXPECT_EQ(column(0, 0), picture.At(9, 10)) << "first switch";
    // 19 + 9 = 28 falls in the middle switch, which takes state 3 when checked.
    EXPECT_EQ(column(3, 1), picture.At(19 + 9, 10)) << "middle switch, checked";
    EXPECT_EQ(column(0, 2), picture.At(37 + 9, 10)) << "last switch";
    // x = 57 is just past the 56 px measured above, so nothing is drawn there.
    EXPECT_EQ(kPaper, picture.At(57, 10));

    CZMRStatusBarPane* pSingle = statusBar.AddPane();
    pSingle->AddSwitch(200);
    // A pane holding one switch measures 19 px and draws column 3, a column of its own, rather
    // than column 0.
    EXPECT_EQ(19, m_pTheme->PaintStatusPaneSwitches(nullptr, CRect(0, 0, 100, 20), pSingle));
    picture.Clear();
    m_pTheme->PaintStatusPaneSwitches(picture.DC(), CRect(0, 0, 100, 20), pSingle);
    EXPECT_EQ(column(0, 3), picture.At(9, 10)) << "a single switch";
}

TEST_F(RibbonControlDrawing, StatusPaneSeparatorsStopAtTheDivider)
{
    CZMRStatusBar statusBar;
    for (int i = 0; i < 3; i++)
        statusBar.AddPane();
    // With the divider at pane 1, panes 0 and 1 are up to the divider and pane 2 lies past it.
    statusBar.m_nDividerIndex = 1;
    CPicture picture(100, 30);
    const CRect rcPane(20, 4, 60, 26);
    struct
    {
        int nPane;
        BOOL bDivider, bEdge;
    } const cases[] = {{0, TRUE, TRUE}, {1, FALSE, TRUE}, {2, FALSE, FALSE}};
    for (const auto& c : cases)
    {
        picture.Clear();
        m_pTheme->PaintStatusPaneDivider(picture.DC(), rcPane, statusBar.GetPane(c.nPane), FALSE);
        // x = 59 is the last column of the 20..60 pane rectangle, where a divider would be drawn.
        EXPECT_EQ(c.bDivider ? PartColor(kStatusBarSeparator, 0) : kPaper, picture.At(59, 15)) << c.nPane;
        picture.Clear();
        m_pTheme->PaintStatusPaneEdge(picture.DC(), rcPane, statusBar.GetPane(c.nPane));
        // x = 19 is the column just left of the pane, where an edge line would be drawn.
        EXPECT_EQ(c.bEdge ? PartColor(kStatusBarSeparator, 0) : kPaper, picture.At(19, 15)) << c.nPane;
    }
}

namespace
{
// A combo box whose state the tests set.
class CStateCombo : public CZMRControlComboBox
{
public:
    // Replaces the combo box's own selection and popup tracking with fields the test sets
    // directly.
    int GetSelected() const override { return m_nSelected; }
    BOOL IsPopupOpen() const override { return m_bOpen; }
    int m_nSelected = 0;
    BOOL m_bOpen = FALSE;
};
} // namespace

TEST_F(RibbonControlDrawing, ComboBoxButtonAndFieldFollowTheState)
{
    CPicture picture(120, 30);
    CStateCombo combo;
    // With a 14-px drop-down width, the button covers x 86 to 99. (97, 3) lies inside it, and (60,
    // 2) lies in the field.
    combo.SetDropDownWidth(14);
    combo.SetRect(CRect(0, 0, 100, 22));
    struct
    {
        const char* name;
        int nSelected;
        BOOL bOpen, bEnabled;
        int nState;
        COLORREF clrField;
    } const cases[] = {
        {"at rest", 0, FALSE, TRUE, 0, SkinColor(208, 81, 82)},
        {"hot, no edit window", 1, FALSE, TRUE, 2, m_pTheme->GetColor(COLOR_WINDOW)},
        {"dropped", 1, TRUE, TRUE, 3, m_pTheme->GetColor(COLOR_WINDOW)},
        {"disabled", 0, FALSE, FALSE, 4, m_pTheme->GetColor(COLOR_BTNFACE)},
    };
    for (const auto& c : cases)
    {
        combo.m_nSelected = c.nSelected;
        combo.m_bOpen = c.bOpen;
        combo.SetEnabled(c.bEnabled);
        picture.Clear();
        // When drawing, the call returns an empty size. The button and field colours must then
        // follow the state given by the overrides and SetEnabled.
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawComboBoxItem(picture.DC(), &combo, TRUE)) << c.name;
        EXPECT_EQ(PartColor(kComboDropDown, c.nState), picture.At(100 - 3, 3)) << c.name;
        // The field shows the skin's colour at rest, the window colour when hot or dropped, and
        // the button-face colour when disabled.
        EXPECT_EQ(c.clrField, picture.At(60, 2)) << c.name;
    }
}

TEST_F(RibbonControlDrawing, ComboBoxFieldAtRestIsTheEditFieldColourItself)
{
    // A dark "ControlEditNormal" whose red is a table number fills the field
    // as it is, not as entry 9.
    m_pTheme->m_clrEditField.SetStandardValue(RGB(9, 0, 0));
    CPicture picture(120, 30);
    CStateCombo combo;
    combo.SetDropDownWidth(14);
    combo.SetRect(CRect(0, 0, 100, 22));
    // A fresh combo box is at rest, so the field gets the edit-field colour.
    m_pTheme->DrawComboBoxItem(picture.DC(), &combo, TRUE);
    EXPECT_EQ(RGB(9, 0, 0), picture.At(60, 2));
}

namespace
{
// Colour indices the edit field uses, each given a colour of its own.
const COLORREF kIndexWindow = RGB(240, 1, 5);
// Red 240 and green 1 mark these colours, and the blue channel carries the index, so a pixel read
// back tells which table entry filled it.
const COLORREF kIndexFace = RGB(240, 1, 15);
const COLORREF kIndex32 = RGB(240, 1, 32);
const COLORREF kIndex53 = RGB(240, 1, 53);

class RibbonEditDrawing : public CRibbonThemeWithSkin
{
protected:
    // The base SetUp runs first, because m_pTheme must exist before its table entries are
    // overwritten.
    void SetUp() override
    {
        CRibbonThemeWithSkin::SetUp();
        m_pTheme->m_arrColors[COLOR_WINDOW].SetStandardValue(kIndexWindow);
        m_pTheme->m_arrColors[COLOR_BTNFACE].SetStandardValue(kIndexFace);
        m_pTheme->m_arrColors[32].SetStandardValue(kIndex32);
        m_pTheme->m_arrColors[53].SetStandardValue(kIndex53);
    }
};
} // namespace

TEST_F(RibbonEditDrawing, FieldAfterTheLabelFollowsTheState)
{
    CPicture picture(160, 30);
    CStateEdit edit;
    edit.SetCaption(L"Find");
    edit.ShowLabel(TRUE);
    edit.SetRect(CRect(0, 0, 150, 22));
    struct
    {
        const char* name;
        int nSelected;
        BOOL bEnabled;
        COLORREF clrFill, clrFrame;
    } const cases[] = {
        {"at rest", 0, TRUE, SkinColor(208, 81, 82), kIndex53},
        {"hot", 1, TRUE, kIndexWindow, kIndex53},
        {"disabled", 0, FALSE, kIndexFace, kIndex53},
        {"disabled, keyboard-selected", 2, FALSE, kIndexFace, kIndex32},
    };
    for (const auto& c : cases)
    {
        edit.m_nSelected = c.nSelected;
        edit.SetEnabled(c.bEnabled);
        picture.Clear();
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawEditItem(picture.DC(), &edit, TRUE)) << c.name;
        // The field begins at the label's width. The label's size depends on the "Find" caption
        // and the font, so it is read back rather than fixed.
        const int x = edit.GetLabelWidth();
        ASSERT_GT(x, 10) << c.name << ": the label's room";
        // A disabled field starts a pixel further right.
        const int nLeft = c.bEnabled ? x : x + 1;
        // The column just left of the field stays paper, so the frame starts exactly at nLeft.
        EXPECT_EQ(kPaper, picture.At(nLeft - 1, 11)) << c.name;
        EXPECT_EQ(c.clrFrame, picture.At(nLeft, 11)) << c.name;
        // The right frame edge is x = 149, the last column of the 150-px edit. The bottom edge is
        // y = 21, read at the row below.
        EXPECT_EQ(c.clrFrame, picture.At(149, 11)) << c.name;
        EXPECT_EQ(c.clrFrame, picture.At(x + 20, 21)) << c.name;
        // Row 2 lies inside the frame, so it shows the fill. The frame is entry 53 in every case
        // except disabled and keyboard-selected, which uses entry 32.
        EXPECT_EQ(c.clrFill, picture.At(x + 20, 2)) << c.name;
    }
}

TEST_F(RibbonEditDrawing, SpinButtonsAndGlyphsByHalf)
{
    CPicture picture(110, 30);
    CStateEdit edit;
    edit.SetShowSpinButtons(TRUE);
    edit.SetRect(CRect(0, 0, 100, 22));
    // Upper button (82, 1, 99, 11), lower (82, 11, 99, 21): glyphs 5 x 3.
    struct
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nUpper, nLower, nUpperGlyph, nLowerGlyph;
    } const cases[] = {
        {"at rest", 0, 0, TRUE, 0, 5, 0, 4},
        {"hot", 1, 0, TRUE, 1, 6, 1, 5},
        {"over the upper half", 4, 0, TRUE, 2, 6, 2, 5},
        {"upper half pressed", 4, 4, TRUE, 3, 6, 2, 5},
        {"lower half pressed", 5, 5, TRUE, 1, 8, 1, 6},
        {"held on the upper half, mouse elsewhere", 1, 4, TRUE, 3, 6, 2, 5},
        {"disabled", 0, 0, FALSE, 4, 9, 3, 7},
    };
    for (const auto& c : cases)
    {
        edit.m_nSelected = c.nSelected;
        edit.m_nPressed = c.nPressed;
        edit.SetEnabled(c.bEnabled);
        picture.Clear();
        m_pTheme->DrawEditItem(picture.DC(), &edit, TRUE);
        // Upper-button states run 0 to 4 and lower-button states 5 to 9 in the spin part. Glyph
        // states run 0 to 3 (upper) and 4 to 7 (lower).
        EXPECT_EQ(PartColor(kSpinArrows, c.nUpper), picture.At(83, 2)) << c.name;
        EXPECT_EQ(PartColor(kSpinArrows, c.nLower), picture.At(83, 19)) << c.name;
        // Pressing with selection 4 keeps the upper button in its pressed state 3 even when the
        // mouse is elsewhere (selection 1). Its glyph stays at 2.
        EXPECT_EQ(PartColor(kSpinGlyphs, c.nUpperGlyph), picture.At(90, 6)) << c.name;
        EXPECT_EQ(PartColor(kSpinGlyphs, c.nLowerGlyph), picture.At(90, 16)) << c.name;
    }
    // Centred with the odd pixel below: the 3-px glyph on a 10-px button
    // takes rows 5 to 7.
    picture.Clear();
    // Resets to the at-rest, enabled state so the edge checks below read states 0 and 5.
    edit.m_nSelected = edit.m_nPressed = 0;
    edit.SetEnabled(TRUE);
    m_pTheme->DrawEditItem(picture.DC(), &edit, TRUE);
    // Row 4 lies above the glyph's rows 5 to 7, so it shows the button part.
    EXPECT_EQ(PartColor(kSpinArrows, 0), picture.At(90, 4));
    EXPECT_EQ(PartColor(kSpinGlyphs, 0), picture.At(90, 7));
    // The buttons' edges: (right - 18, top + 1, right - 1, middle) and
    // (right - 18, middle, right - 1, bottom - 1), on the field's face
    // inside its frame.
    const COLORREF clrField = SkinColor(208, 81, 82);
    // The neighbour colours are checked left, top, right and bottom. The upper button has the
    // field on its left, the frame (entry 53) above and to its right, and the lower button below.
    EXPECT_TRUE(Fills(picture, CRect(82, 1, 99, 11), PartColor(kSpinArrows, 0), clrField, kIndex53, kIndex53,
                      PartColor(kSpinArrows, 5)));
    // The lower button has the upper button above it and the frame to its right and below.
    EXPECT_TRUE(Fills(picture, CRect(82, 11, 99, 21), PartColor(kSpinArrows, 5), clrField, PartColor(kSpinArrows, 0),
                      kIndex53, kIndex53));

    // Buttons higher than 12 px take the gallery's arrows.
    picture.Clear();
    // A 28-px edit gives each spin button more than 12 px, so the gallery glyphs replace the spin
    // glyphs.
    edit.SetRect(CRect(0, 0, 100, 28));
    m_pTheme->DrawEditItem(picture.DC(), &edit, TRUE);
    EXPECT_EQ(PartColor(kGalleryGlyphs, 0), picture.At(90, 7));
    // The lower button's glyph at rest takes gallery state 4, read at row 21.
    EXPECT_EQ(PartColor(kGalleryGlyphs, 4), picture.At(90, 21));
}

// Without the skin's spin picture the spin edit keeps the parent theme's
// buttons and arrows instead of losing them.
TEST(RibbonEditWithoutSkin, SpinButtonsStayVisible)
{
    // A theme created bare, with no skin bound. RefreshMetrics is called before drawing so its
    // colours and sizes are set up.
    CZMRRibbonTheme* pTheme = new CZMRRibbonTheme;
    pTheme->RefreshMetrics();
    CPicture picture(110, 30);
    CStateEdit edit;
    edit.SetShowSpinButtons(TRUE);
    edit.m_nSelected = 1;
    edit.SetRect(CRect(0, 0, 100, 22));
    pTheme->DrawEditItem(picture.DC(), &edit, TRUE);
    // Collects every colour inside the buttons (x 84..97, y 2..19). No paper means the faces cover
    // the area. Two or more colours means an arrow sits on them.
    std::set<COLORREF> colors;
    for (int y = 2; y < 20; y++)
        for (int x = 84; x < 98; x++)
            colors.insert(picture.At(x, y));
    EXPECT_EQ(0u, colors.count(kPaper));
    EXPECT_GE(colors.size(), 2u) << "arrows on the buttons";
    // Drops the reference held by the theme created with new above.
    pTheme->InternalRelease();
}

TEST_F(RibbonControlDrawing, KeyboardTipWindowFromTheSkin)
{
    // Text and grey text get marked colours whose blue channels differ, so the letter's pixels
    // show which entry drew them.
    m_pTheme->m_arrColors[COLOR_BTNTEXT].SetStandardValue(RGB(240, 2, 18));
    m_pTheme->m_arrColors[COLOR_GRAYTEXT].SetStandardValue(RGB(240, 2, 17));
    const CRect rcTip(100, 100, 140, 124);
    // The same checks run for an enabled and a disabled tip, each with its own window.
    for (BOOL bEnabled : {TRUE, FALSE})
    {
        CZMRCommandBarKeyboardTip tip(nullptr, nullptr, L"Paste", CPoint(0, 0), 0, bEnabled);
        tip.SetTipText(L"W");
        // A real window is needed, because preparing the tip sets a window region that is then
        // read back with GetWindowRgn.
        ASSERT_TRUE(tip.CreateTipWindow(nullptr, rcTip, FALSE));

        // Preparing cuts the four corner pixels away and draws nothing.
        m_pTheme->PaintKeyboardTipWindow(nullptr, &tip, TRUE);
        // An empty region to receive the copy. GetWindowRgn returns ERROR if the window has no
        // region.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(ERROR, ::GetWindowRgn(tip.GetSafeHwnd(), hRgn));
        // Each of the four corners of the 40 x 24 tip is cut out.
        for (const POINT& pt : std::initializer_list<POINT>{{0, 0}, {39, 0}, {0, 23}, {39, 23}})
            EXPECT_FALSE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        // The pixels next to a corner and the centre stay in, so exactly one pixel per corner is
        // removed.
        for (const POINT& pt : std::initializer_list<POINT>{{1, 0}, {0, 1}, {38, 23}, {20, 12}})
            EXPECT_TRUE(::PtInRegion(hRgn, pt.x, pt.y)) << pt.x << "," << pt.y;
        ::DeleteObject(hRgn);

        CPicture picture(40, 24);
        m_pTheme->PaintKeyboardTipWindow(picture.DC(), &tip, FALSE);
        // The skin's frame part (a 3-px rim) over the gradient of the
        // "Window" section, light at the top and dark at the bottom.
        EXPECT_EQ(PartColor(kTooltipFrame, 0), picture.At(1, 12));
        EXPECT_EQ(PartColor(kTooltipFrame, 0), picture.At(20, 22));
        // Column 4 lies inside the 3-px rim, so these pixels show the gradient rather than the
        // frame.
        const COLORREF clrTop = picture.At(4, 3), clrBottom = picture.At(4, 20);
        EXPECT_NEAR(250, GetRValue(clrTop), 40);
        EXPECT_NEAR(90, GetRValue(clrBottom), 40);
        EXPECT_GT(GetRValue(clrTop), GetRValue(clrBottom));
        // The blue channel stays within 1 of 160 while red falls from top to bottom.
        EXPECT_NEAR(160, GetBValue(clrTop), 1);
        // The letter in index 18, or 17 when the tip is disabled.
        int nText = 0;
        // Counts pixels in the marked text colour inside the rim. More than three means the letter
        // was drawn in that entry.
        for (int y = 3; y < 21; y++)
            for (int x = 3; x < 37; x++)
                nText += picture.At(x, y) == (bEnabled ? RGB(240, 2, 18) : RGB(240, 2, 17)) ? 1 : 0;
        EXPECT_GT(nText, 3) << bEnabled;
        // The window is destroyed each time round, so the second tip is created fresh.
        tip.DestroyWindow();
    }
}
