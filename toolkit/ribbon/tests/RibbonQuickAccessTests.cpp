// The quick-access row and the ribbon's context menu: the items each kind of
// control gets, what may be added, the offered commands of the customize
// button's menu, the commands of the items, the popup of overflowed
// controls, the row above and below the ribbon.
#include "RibbonTestSupport.h"
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControlToolbars.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CZMRPopupBar.h"
#include "CZMRRibbonBarMorePopupToolBar.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRToolBar.h"
#include "WindowPixels.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A button of fixed size that fills its rectangle with the colour its tag
// holds; copies made by class keep it (the tag is copied).
class CColorButton : public CZMRControlButton
{
    // Dynamic creation lets a copy made from the runtime class come out as a CColorButton, so a
    // quick-access copy paints the same way its source does.
    DECLARE_DYNCREATE(CColorButton)
public:
    // A fixed 20 by 20 size keeps each control's size the same whatever its caption, so the row
    // tests can look for the controls in the layout.
    CSize GetSize(CDC*) override { return CSize(20, 20); }
    // The tag is read as a COLORREF. A copy that is given a tag of its own, as in the row test,
    // paints a colour that tells it apart from its source in a frame capture.
    void Draw(CDC* pDC) override { pDC->FillSolidRect(GetRect(), COLORREF(GetTag())); }
};
IMPLEMENT_DYNCREATE(CColorButton, CZMRControlButton)

class RibbonQuickAccess : public ::testing::Test
{
protected:
    // Builds one Home tab and two loose controls in the ribbon's own control list, in no group.
    // Layout then gives them the rectangles that later tests read.
    void SetUp() override
    {
        m_pHost = CRibbonHost::Create();
        ASSERT_NE(nullptr, m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pRibbon->InsertTab(0, L"Home", 1);
        m_pRibbon->SelectTab(0);
        // Cut is red and Copy is green. The row test gives its copies other colours so that a
        // pixel search never lands on these originals.
        m_pLoose = AddLoose(500, L"Cut", RGB(250, 10, 10));
        m_pOther = AddLoose(501, L"Copy", RGB(10, 250, 10));
        m_pHost->Layout();
    }
    // A failed ASSERT in SetUp returns early and leaves the host null, and deleting a null pointer
    // does nothing.
    void TearDown() override { delete m_pHost; }

    CZMRControl* AddLoose(int nId, LPCTSTR lpszCaption, COLORREF clr)
    {
        // AddControl returns the control it added, and the caption and colour are set on that
        // returned control.
        CZMRControl* pControl = m_pRibbon->GetControls()->AddControl(new CColorButton, nId);
        pControl->SetCaption(lpszCaption);
        // The tag holds the colour that Draw fills the control with.
        pControl->SetTag(clr);
        return pControl;
    }
    // The ids of the menu's visible items, the tool-bar list left out.
    static std::vector<int> VisibleIds(CZMRCommandBar* pPopup)
    {
        // Hidden items and the tool-bar list are skipped, so each expected vector names only what
        // is shown. An item whose id is 0 appears as 0, as the customize-menu test expects for its
        // offered commands.
        std::vector<int> ids;
        for (int i = 0; i < pPopup->GetControlCount(); i++)
        {
            CZMRControl* pItem = pPopup->GetControl(i);
            if (pItem->IsVisible() && !pItem->IsKindOf(RUNTIME_CLASS(CZMRControlToolbars)))
                ids.push_back(pItem->GetID());
        }
        return ids;
    }
    static CZMRControl* Item(CZMRCommandBar* pPopup, int nId)
    {
        // Finds an item of the menu by id, whether it is shown or hidden.
        return pPopup->GetControls()->FindControlById(nId);
    }
    // The menu for a control, checked and released by the caller's step.
    void WithMenu(CZMRControl* pControl, const std::function<void(CZMRCommandBar*)>& step)
    {
        // CreateContextMenu can return null, as it does with the row hidden and no listed bar. The
        // ASSERT then ends the helper without running the step.
        CZMRCommandBar* pPopup = m_pRibbon->CreateContextMenu(pControl);
        ASSERT_NE(nullptr, pPopup);
        step(pPopup);
        // The menu is released right after the step, so a step must not keep pointers into it.
        pPopup->InternalRelease();
    }

    CRibbonHost* m_pHost = nullptr;
    CZMRRibbonBar* m_pRibbon = nullptr;
    CZMRControl* m_pLoose = nullptr;
    CZMRControl* m_pOther = nullptr;
};
} // namespace

TEST_F(RibbonQuickAccess, ContextMenuItemsFollowTheControlAndTheRibbonsSwitches)
{
    // This copy stands on the row. Its menu shows 9605 in the place of 9606, the item that adds a
    // control.
    CZMRControl* pCopy = m_pRibbon->AddQuickAccessCopy(m_pOther);
    ASSERT_NE(nullptr, pCopy);
    CZMRControl* pLocked = AddLoose(502, L"Locked", RGB(1, 1, 1));
    // zmrFlagNoMovable marks a control that is not customizable, and its menu loses 9606.
    pLocked->SetFlags(zmrFlagNoMovable);
    // The trailing TRUE adds the control as temporary. Like the locked control, its menu has no
    // 9606 item.
    CZMRControl* pTemporary = m_pRibbon->GetControls()->AddControl(new CColorButton, 503, L"", -1, TRUE);

    // Each case changes one switch before its menu is built, and the loop resets the switches
    // after it, so a case never sees the switch of an earlier one.
    struct
    {
        const char* name;
        CZMRControl* pControl;
        std::function<void()> set;
        std::vector<int> ids;
    } cases[] = {
        {"a loose control", m_pLoose, [] {}, {9606, 9607, 9608, 9612}},
        {"a quick-access copy", pCopy, [] {}, {9605, 9607, 9608, 9612}},
        {"a control that is not customizable", pLocked, [] {}, {9607, 9608, 9612}},
        {"a temporary control", pTemporary, [] {}, {9607, 9608, 9612}},
        {"the row below the ribbon", m_pLoose, [this] { m_pRibbon->ShowQuickAccessBelow(TRUE); },
         {9606, 9607, 9610, 9612}},
        {"no minimizing", m_pLoose, [this] { m_pRibbon->AllowMinimize(FALSE); }, {9606, 9607, 9608}},
        {"no customisation and no dialog", m_pLoose,
         [this] { m_pRibbon->AllowQuickAccessCustomization(FALSE); }, {9608, 9612}},
        {"no customisation but a dialog", m_pLoose,
         [this] {
             m_pRibbon->AllowQuickAccessCustomization(FALSE);
             m_pHost->Manager()->SetCustomizeAvail(TRUE);
         },
         {9607, 9608, 9612}},
    };
    for (const auto& c : cases)
    {
        c.set();
        WithMenu(c.pControl, [&](CZMRCommandBar* pPopup) {
            EXPECT_EQ(c.ids, VisibleIds(pPopup)) << c.name;
            // The tool-bar list sits at index 2 and begins a group in every case, whichever items
            // around it are hidden.
            CZMRControl* pList = pPopup->GetControl(2);
            EXPECT_TRUE(pList->IsKindOf(RUNTIME_CLASS(CZMRControlToolbars)) && pList->GetBeginGroup()) << c.name;
            // All six items exist in every menu, shown or not, and each is marked for manual
            // update, so the frame leaves their state alone.
            for (int nId : {9605, 9606, 9607, 9608, 9610, 9612})
                EXPECT_TRUE(Item(pPopup, nId)->GetFlags() & zmrFlagManualUpdate) << c.name << " " << nId;
            // Both 9606 and 9605 carry the control they act on in their tag, even when they are
            // hidden.
            EXPECT_EQ(reinterpret_cast<DWORD_PTR>(c.pControl), Item(pPopup, 9606)->GetTag()) << c.name;
            EXPECT_EQ(reinterpret_cast<DWORD_PTR>(c.pControl), Item(pPopup, 9605)->GetTag()) << c.name;
            // The customize caption is checked only in the case that makes the dialog available.
            if (m_pHost->Manager()->IsCustomizeAvail())
            {
                EXPECT_STREQ(L"&Customize...", Item(pPopup, 9607)->GetCaption()) << c.name;
            }
        });
        // Every switch goes back to the fixture's default before the next case.
        m_pRibbon->ShowQuickAccessBelow(FALSE);
        m_pRibbon->AllowMinimize(TRUE);
        m_pRibbon->AllowQuickAccessCustomization(TRUE);
        m_pHost->Manager()->SetCustomizeAvail(FALSE);
    }

    // Minimize: checked while minimized, disabled without tabs.
    m_pRibbon->SetMinimized(TRUE);
    // 9612 is the item the commands test uses to minimize. Here it is checked while the ribbon is
    // minimized.
    WithMenu(m_pLoose, [&](CZMRCommandBar* pPopup) { EXPECT_TRUE(Item(pPopup, 9612)->GetChecked()); });
    m_pRibbon->SetMinimized(FALSE);
    // After every tab of the strip is removed, the item is both unchecked and disabled.
    m_pRibbon->GetControlTab()->DeleteAllItems();
    WithMenu(m_pLoose, [&](CZMRCommandBar* pPopup) {
        EXPECT_FALSE(Item(pPopup, 9612)->GetChecked());
        EXPECT_FALSE(Item(pPopup, 9612)->GetEnabled());
    });
}

// A collapsed group's button added to the row is a control of the row: it
// is placed and shown there, its menu offers "remove", and it still opens
// the group it stands for, for as long as that group exists.
TEST_F(RibbonQuickAccess, ACollapsedGroupsButtonOnTheRowStandsForItsGroup)
{
    CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
    pGroup->SetId(40);
    m_pRibbon->GetTab(0)->GetGroups()->InsertAt(0, pGroup);
    pGroup->SetCaption(L"Font");
    CColorButton button;
    pGroup->InsertControl(&button, 0);
    pGroup->InsertControl(&button, 1);
    // Layout gives the new group its place before its popup button is read.
    m_pHost->Layout();

    // This is the button that stands for the group, and it is the control being added to the row.
    CZMRControl* pButton = pGroup->GetPopupButton();
    EXPECT_TRUE(m_pRibbon->CanAddToQuickAccess(pButton));
    // The copy is a CZMRRibbonGroupControlPopup, which the casts below depend on.
    CZMRControl* pCopy = m_pRibbon->AddQuickAccessCopy(pButton);
    ASSERT_NE(nullptr, pCopy);
    m_pHost->Layout();
    EXPECT_TRUE(m_pRibbon->IsQuickAccessControl(pCopy));
    // The copy belongs to no group, yet GetGroup still leads to the group it opens, and the group
    // keeps its own button.
    EXPECT_EQ(nullptr, pCopy->GetRibbonGroup()) << "not a control of the group";
    EXPECT_EQ(pButton, pGroup->GetPopupButton());
    EXPECT_EQ(pGroup, pButton->GetRibbonGroup());
    EXPECT_EQ(pGroup, static_cast<CZMRRibbonGroupControlPopup*>(pCopy)->GetGroup());
    EXPECT_TRUE(pCopy->IsVisible());
    const CRect rcCopy = pCopy->GetRect();
    const CRect rcRow = m_pRibbon->GetQuickAccessRect();
    EXPECT_FALSE(rcCopy.IsRectEmpty());
    // The copy lies inside the row from left to right, and its centre point is inside the row.
    EXPECT_TRUE(rcCopy.left >= rcRow.left && rcCopy.right <= rcRow.right && rcRow.PtInRect(rcCopy.CenterPoint()))
        << "placed on the row";
    WithMenu(pCopy, [&](CZMRCommandBar* pPopup) {
        EXPECT_EQ(std::vector<int>({9605, 9607, 9608, 9612}), VisibleIds(pPopup));
    });
    // The group's button already has a copy on the row, so its add item is disabled.
    WithMenu(pButton, [&](CZMRCommandBar* pPopup) {
        EXPECT_FALSE(Item(pPopup, 9606)->GetEnabled()) << "a second copy is refused";
    });

    // The copy never holds a group that is gone.
    m_pRibbon->GetTab(0)->GetGroups()->RemoveAll();
    EXPECT_EQ(nullptr, static_cast<CZMRRibbonGroupControlPopup*>(pCopy)->GetGroup());
    m_pHost->Layout();
    EXPECT_TRUE(pCopy->IsVisible());
}

TEST_F(RibbonQuickAccess, ASecondCopyIsRefusedUnlessDuplicatesAreAllowed)
{
    EXPECT_TRUE(m_pRibbon->CanAddToQuickAccess(m_pLoose));
    // Null can never be added.
    EXPECT_FALSE(m_pRibbon->CanAddToQuickAccess(nullptr));
    m_pRibbon->AddQuickAccessCopy(m_pLoose);
    // Once a copy exists on the row, adding another is refused, and the menu shows 9606 disabled
    // rather than hiding it.
    EXPECT_FALSE(m_pRibbon->CanAddToQuickAccess(m_pLoose));
    WithMenu(m_pLoose, [&](CZMRCommandBar* pPopup) {
        EXPECT_TRUE(Item(pPopup, 9606)->IsVisible());
        EXPECT_FALSE(Item(pPopup, 9606)->GetEnabled());
    });
    // Allowing duplicates lifts the refusal for a control that is already on the row.
    m_pRibbon->AllowQuickAccessDuplicates(TRUE);
    EXPECT_TRUE(m_pRibbon->CanAddToQuickAccess(m_pLoose));
    // A copy that only lacks room still counts; one taken off the row does not.
    m_pRibbon->AllowQuickAccessDuplicates(FALSE);
    CZMRControl* pCopy = m_pRibbon->GetQuickAccessControls()->FindCopyOf(m_pLoose);
    ASSERT_NE(nullptr, pCopy);
    // zmrHideWrap hides a copy only because the row has no room, so it still counts and adding
    // stays refused. zmrHideCustomize takes it off the row, and adding is allowed again.
    pCopy->SetHideFlags(zmrHideWrap);
    EXPECT_FALSE(m_pRibbon->CanAddToQuickAccess(m_pLoose));
    pCopy->SetHideFlags(zmrHideCustomize);
    EXPECT_TRUE(m_pRibbon->CanAddToQuickAccess(m_pLoose));
}

TEST_F(RibbonQuickAccess, TheItemsCommandsAddRemoveAndMinimize)
{
    CZMRRibbonQuickAccessControls* pQuickAccess = m_pRibbon->GetQuickAccessControls();
    // The source begins a group and is hidden. The copy made by 9606 begins no group and is
    // visible, so neither state passes to it.
    m_pLoose->SetBeginGroup(TRUE);
    m_pLoose->SetVisible(FALSE);
    WithMenu(m_pLoose, [&](CZMRCommandBar* pPopup) { Item(pPopup, 9606)->OnExecute(); });
    ASSERT_EQ(1, pQuickAccess->GetCount());
    CZMRControl* pCopy = pQuickAccess->GetAt(0);
    EXPECT_EQ(500, pCopy->GetID());
    EXPECT_FALSE(pCopy->GetBeginGroup());
    EXPECT_TRUE(pCopy->IsVisible(zmrHideWrap | zmrHideDock));
    // A button copy gets the automatic style.
    EXPECT_EQ(zmrButtonAutomatic, pCopy->GetOwnerStyle());
    // The row's copy is also found through the ribbon's own control list.
    EXPECT_EQ(pCopy, m_pRibbon->GetControls()->GetAt(m_pRibbon->GetControls()->FindControlById(500)->GetIndex()))
        << "the copy is also the ribbon's";

    // A popup comes small onto the row.
    CZMRControl* pPopupControl = m_pRibbon->GetControls()->Add(zmrControlPopup, 504);
    WithMenu(pPopupControl, [&](CZMRCommandBar* pPopup) { Item(pPopup, 9606)->OnExecute(); });
    ASSERT_EQ(2, pQuickAccess->GetCount());
    EXPECT_EQ(zmrButtonIcon, pQuickAccess->GetAt(1)->GetOwnerStyle());

    // Executing 9605 on the copy removes it from the row and from the ribbon's controls, one
    // control fewer in each.
    const int nRibbonControls = m_pRibbon->GetControlCount();
    WithMenu(pCopy, [&](CZMRCommandBar* pPopup) { Item(pPopup, 9605)->OnExecute(); });
    EXPECT_EQ(1, pQuickAccess->GetCount());
    EXPECT_EQ(nRibbonControls - 1, m_pRibbon->GetControlCount());

    // 9612 toggles: the first run minimizes the ribbon and the second run restores it.
    WithMenu(m_pOther, [&](CZMRCommandBar* pPopup) { Item(pPopup, 9612)->OnExecute(); });
    EXPECT_TRUE(m_pRibbon->IsMinimized());
    WithMenu(m_pOther, [&](CZMRCommandBar* pPopup) { Item(pPopup, 9612)->OnExecute(); });
    EXPECT_FALSE(m_pRibbon->IsMinimized());
}

TEST_F(RibbonQuickAccess, TheCustomizeButtonsMenuOffersTheRowsCommands)
{
    CZMRRibbonQuickAccessControls* pQuickAccess = m_pRibbon->GetQuickAccessControls();
    m_pRibbon->AddQuickAccessCopy(m_pLoose);
    m_pRibbon->AddQuickAccessCopy(m_pOther);
    // CreateOriginalControls records the row's controls, Cut and Copy, as the offered list.
    // Removing index 1 then takes Copy off the row, so Copy is offered unchecked while Cut stays
    // checked.
    pQuickAccess->CreateOriginalControls();
    pQuickAccess->Remove(pQuickAccess->GetAt(1));

    CZMRControl* pCustomize = m_pRibbon->GetQuickAccessCustomizeButton();
    WithMenu(pCustomize, [&](CZMRCommandBar* pPopup) {
        // In this menu the tool-bar list comes first, not third as in a control's menu.
        EXPECT_TRUE(pPopup->GetControl(0)->IsKindOf(RUNTIME_CLASS(CZMRControlToolbars)));
        // Heading, the two offered commands, 9607 (named 9616 by the menu), below, minimize.
        EXPECT_EQ((std::vector<int>{9614, 0, 0, 9607, 9608, 9612}), VisibleIds(pPopup));
        CZMRControl* pHeading = Item(pPopup, 9614);
        EXPECT_EQ(zmrControlLabel, pHeading->GetType());
        EXPECT_TRUE(pHeading->IsDefaultItem());
        // The heading skips focus and keeps the state it was built with.
        EXPECT_EQ(DWORD(zmrFlagSkipFocus | zmrFlagManualUpdate), pHeading->GetFlags());
        // The offered commands follow the list and the heading, at indices 2 and 3, in the order
        // of the offered list.
        auto* pCut = static_cast<CZMRRibbonBar::CControlQuickAccessCommand*>(pPopup->GetControl(2));
        auto* pCopyItem = static_cast<CZMRRibbonBar::CControlQuickAccessCommand*>(pPopup->GetControl(3));
        EXPECT_STREQ(L"Cut", pCut->GetCaption());
        EXPECT_TRUE(pCut->GetChecked());
        EXPECT_TRUE(pCut->IsTemporary());
        EXPECT_STREQ(L"Copy", pCopyItem->GetCaption());
        EXPECT_FALSE(pCopyItem->GetChecked());

        // Executing an item puts its command on the row or takes it off.
        pCopyItem->OnExecute();
        pCut->OnExecute();
    });
    ASSERT_EQ(1, pQuickAccess->GetCount());
    EXPECT_EQ(501, pQuickAccess->GetAt(0)->GetID());

    // Without the offered list only the fixed items stay.
    pQuickAccess->SetOriginalControls(nullptr);
    WithMenu(pCustomize, [&](CZMRCommandBar* pPopup) {
        EXPECT_EQ((std::vector<int>{9607, 9608, 9612}), VisibleIds(pPopup));
    });
}

TEST_F(RibbonQuickAccess, WithoutTheRowTheManagersMenuShows)
{
    m_pRibbon->ShowQuickAccess(FALSE);
    // With the row hidden and no bar for the manager to list, no menu is built.
    EXPECT_EQ(nullptr, m_pRibbon->CreateContextMenu(m_pLoose)) << "no bar for the manager to list";
    // A closeable bar with a context-menu entry, listed by the manager's menu.
    auto* pToolBar = static_cast<CZMRToolBar*>(RUNTIME_CLASS(CZMRToolBar)->CreateObject());
    pToolBar->SetTitle(L"Standard");
    m_pHost->Manager()->AddBar(pToolBar);
    ASSERT_EQ(1, CZMRControlToolbars::GetListedBarCount(m_pHost->Manager()));
    // The menu then holds the tool-bar list and nothing else.
    WithMenu(m_pLoose, [&](CZMRCommandBar* pPopup) {
        EXPECT_EQ(1, pPopup->GetControlCount());
        EXPECT_TRUE(pPopup->GetControl(0)->IsKindOf(RUNTIME_CLASS(CZMRControlToolbars)));
    });
}

TEST_F(RibbonQuickAccess, TrackingLowersOnlyAFocusCountThatIsRaised)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (int nFocus : {1, 0})
    {
        // The thread's focus count is set by hand, first raised to 1 and then left at 0.
        pMouseManager->m_nFocusCount = nFocus;
        int nInside = -1;
        int nTracked = 0;
        {
            // The step runs inside the menu's loop. It records the count and the number of tracked
            // bars, then cancels tracking so that ShowContextMenu returns.
            CInMenuStep inMenu([&] {
                nInside = pMouseManager->m_nFocusCount;
                nTracked = pMouseManager->GetTrackedCount();
                m_pHost->Manager()->CancelTracking();
            });
            m_pRibbon->ShowContextMenu(m_pLoose->GetRect().CenterPoint(), m_pLoose);
        }
        // Only the menu is tracked, and inside it the count reads 0 whether or not it started
        // raised.
        EXPECT_EQ(1, nTracked) << nFocus;
        EXPECT_EQ(0, nInside) << nFocus;
        EXPECT_EQ(nFocus, pMouseManager->m_nFocusCount) << "put back as it was";
    }
    // The count is thread-wide, so it goes back to zero for the tests that follow.
    pMouseManager->m_nFocusCount = 0;
}

TEST_F(RibbonQuickAccess, TheMorePopupListsTheOverflowedControlsThenTheCustomizeButton)
{
    CZMRRibbonQuickAccessControls* pQuickAccess = m_pRibbon->GetQuickAccessControls();
    m_pRibbon->AddQuickAccessCopy(m_pLoose);
    m_pRibbon->AddQuickAccessCopy(m_pOther);
    m_pRibbon->AddQuickAccessCopy(AddLoose(505, L"Paste", RGB(1, 2, 3)));
    // The second and third copies are hidden for lack of room, so they are the overflow the popup
    // lists.
    pQuickAccess->GetAt(1)->SetHideFlags(zmrHideWrap);
    pQuickAccess->GetAt(2)->SetHideFlags(zmrHideWrap);
    CZMRCommandBar* pMore = m_pRibbon->CreateQuickAccessMorePopup();
    ASSERT_NE(nullptr, pMore);
    EXPECT_EQ(zmrBarTypeNormal, pMore->GetType());
    EXPECT_EQ(300, pMore->GetMRUWidth());
    // Copy and Paste come first, in row order, followed by 9603 last.
    EXPECT_EQ((std::vector<int>{501, 505, 9603}), VisibleIds(pMore));
    // Every item is a new control, never the row's own copy. i % 3 keeps the row index within its
    // three copies.
    for (int i = 0; i < pMore->GetControlCount(); i++)
        EXPECT_NE(pQuickAccess->GetAt(i % 3), pMore->GetControl(i)) << "copies";
    pMore->InternalRelease();
}

// This ribbon binds no skin: an open popup, the customize button's menu and
// the popup of overflowed controls alike, is filled with the popup face
// inside its frame, never left showing what lay under it.
TEST_F(RibbonQuickAccess, WithoutASkinPopupsHaveThePopupFace)
{
    // Two copies are added and the second is wrapped, so the more button has a control to show.
    m_pRibbon->AddQuickAccessCopy(m_pLoose);
    m_pRibbon->AddQuickAccessCopy(m_pOther);
    m_pHost->Layout();
    m_pRibbon->GetQuickAccessControls()->GetAt(1)->SetHideFlags(zmrHideWrap);
    for (CZMRControl* pOpener : {m_pRibbon->GetQuickAccessCustomizeButton(), m_pRibbon->GetQuickAccessMoreButton()})
    {
        ASSERT_NE(nullptr, pOpener);
        const bool bMore = pOpener == m_pRibbon->GetQuickAccessMoreButton();
        const char* pszName = bMore ? "more popup" : "customize menu";
        // ShowPopup opens the opener's popup, and Pump lets it appear before it is checked.
        ASSERT_TRUE(pOpener->ShowPopup(TRUE)) << pszName;
        CRibbonHost::Pump();
        CZMRCommandBar* pPopup = pOpener->GetCommandBar();
        ASSERT_TRUE(pPopup && pPopup->GetSafeHwnd() && pPopup->IsWindowVisible()) << pszName;
        EXPECT_EQ(bMore, bool(pPopup->IsKindOf(RUNTIME_CLASS(CZMRRibbonBarMorePopupToolBar)))) << pszName;

        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        SIZE sz;
        const std::vector<COLORREF> pixels = ReadWindow(pPopup->GetSafeHwnd(), sz, TRUE);
        // Sizes above 8 keep the corner points, one in from each edge, apart from the edge
        // midpoints.
        ASSERT_GT(sz.cx, 8) << pszName;
        ASSERT_GT(sz.cy, 8) << pszName;
        auto at = [&](int x, int y) { return pixels[size_t(y * sz.cx + x)]; };
        // The ribbon theme's popup face, inside a frame in its popup frame
        // colour (the opener's side of the frame may be left open).
        const COLORREF clrFace = RGB(250, 250, 250), clrFrame = RGB(134, 134, 134);
        // The point one pixel in from each corner must be the face colour.
        for (const POINT& pt : {POINT{1, 1}, POINT{sz.cx - 2, 1}, POINT{1, sz.cy - 2}, POINT{sz.cx - 2, sz.cy - 2}})
            EXPECT_EQ(clrFace, at(pt.x, pt.y)) << pszName << ": inside the frame at " << pt.x << "," << pt.y;
        // Only the left, right and bottom midpoints are checked for the frame colour. The top edge
        // is not sampled.
        for (const POINT& pt : {POINT{0, sz.cy / 2}, POINT{sz.cx - 1, sz.cy / 2}, POINT{sz.cx / 2, sz.cy - 1}})
            EXPECT_EQ(clrFrame, at(pt.x, pt.y)) << pszName << ": the frame at " << pt.x << "," << pt.y;
        // Tracking is cancelled so that each opener starts with no popup open.
        m_pHost->Manager()->CancelTracking();
        CRibbonHost::Pump();
    }
}

TEST_F(RibbonQuickAccess, TheRowMovesBelowTheRibbonAndBack)
{
    // The copies in colours of their own, apart from the tab row's originals.
    m_pRibbon->AddQuickAccessCopy(m_pLoose)->SetTag(RGB(250, 10, 250));
    // The copies get colours of their own so the search finds them and not the tab row's
    // originals.
    m_pRibbon->AddQuickAccessCopy(m_pOther)->SetTag(RGB(10, 250, 250));
    m_pHost->Layout();
    // Where each copy's colour shows in the frame's client area.
    auto findColor = [&](COLORREF clr) {
        // Scans the capture row by row and returns the first pixel of the colour, or (-1,-1) when
        // the colour is not there.
        CSize sz;
        const std::vector<COLORREF> pixels = m_pHost->CaptureFrame(sz);
        for (int y = 0; y < sz.cy; y++)
            for (int x = 0; x < sz.cx; x++)
                if (pixels[size_t(y) * sz.cx + x] == clr)
                    return CPoint(x, y);
        return CPoint(-1, -1);
    };
    // The ribbon's place in the frame turns a captured point into a ribbon client point.
    const CRect rcRibbon = m_pHost->RibbonRectInFrame();
    CRect rcGroups = m_pRibbon->GetGroupsRect();

    const CPoint ptAbove = findColor(RGB(250, 10, 250));
    // With the row above, the copy shows inside the caption area.
    EXPECT_TRUE(m_pRibbon->GetCaptionRect().PtInRect(CPoint(ptAbove.x - rcRibbon.left, ptAbove.y - rcRibbon.top)))
        << ptAbove.x << "," << ptAbove.y;
    EXPECT_LT(ptAbove.x, findColor(RGB(10, 250, 250)).x) << "in the order of the row";
    m_pHost->SavePicture(L"ribbon_quick_access_above.png");

    // The command moves the row below the ribbon, and Layout applies the move.
    m_pRibbon->SendMessage(WM_COMMAND, ZMR_ID_RIBBONQUICKACCESSBELOW);
    m_pHost->Layout();
    EXPECT_TRUE(m_pRibbon->IsQuickAccessBelow());
    rcGroups = m_pRibbon->GetGroupsRect();
    const CPoint ptBelow = findColor(RGB(250, 10, 250));
    // Below, the copy lies under the groups and inside the row's rectangle.
    EXPECT_GE(ptBelow.y - rcRibbon.top, rcGroups.bottom) << "under the groups";
    EXPECT_TRUE(m_pRibbon->GetQuickAccessRect().PtInRect(CPoint(ptBelow.x - rcRibbon.left, ptBelow.y - rcRibbon.top)));
    m_pHost->SavePicture(L"ribbon_quick_access_below.png");

    // Moving the row back above puts the copy on the very same pixel as before.
    m_pRibbon->SendMessage(WM_COMMAND, ZMR_ID_RIBBONQUICKACCESSABOVE);
    m_pHost->Layout();
    EXPECT_FALSE(m_pRibbon->IsQuickAccessBelow());
    EXPECT_EQ(ptAbove, findColor(RGB(250, 10, 250)));
}
