// A field of a tool bar (an edit, a combo box) that leaves its bar while it
// holds the focus, in the ways ordinary programs make it leave: its command,
// run by a pick in its list or by Enter, rebuilds or replaces its tool bar;
// a paste from its context menu, which lowers the count while it is up, has
// the change handler rebuild the bar; the program empties or removes the
// bar; the frame's bars are deleted and made anew. Afterwards the keys are
// back where they came from, and the thread's bars take Alt and hot-track
// the pointer again. And a bar that the site's handler of the field's lost
// focus removes while the program empties or reloads it. A field hidden
// while it has the focus (its bar hidden, the field itself, the bars
// customized) gives the focus up the same way, and so does a window of the
// program's own that a bar hosts. A field that keeps the focus as a click
// ends its bar's menu mode works as a focused field does in menu mode.
#include "KeyboardTestSupport.h"
#include "CommandBarsTestResources.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxAutoCompleteWnd.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlCustom.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRDockContext.h"
#include "CZMRKeyboardManager.h"
#include "CZMRMouseManager.h"
#include "CZMRToolBar.h"
#include "MemoryPropStore.h"
#include "CTestInput.h"
#include "CInputScript.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
const int ID_FIELD = 88;

enum FieldKind
{
    fieldEdit,
    fieldCombo
};

// Two buttons, then the field.
void FillToolBar(CZMRToolBar* pBar, FieldKind nKind)
{
    for (int nId : {10, 11})
        pBar->GetControls()->Add(zmrControlButton, nId)->SetFlags(zmrFlagManualUpdate);
    CZMRControl* pField = pBar->GetControls()->Add(nKind == fieldEdit ? zmrControlEdit : zmrControlComboBox, ID_FIELD);
    pField->SetWidth(120);
    pField->SetFlags(zmrFlagManualUpdate);
    if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pField))
    {
        pCombo->SetDropDownMode(TRUE);
        for (LPCTSTR lpszItem : {L"alpha", L"beta", L"gamma"})
            static_cast<CZMRControlComboBoxList*>(pCombo->GetCommandBar())->AddString(lpszItem);
    }
}

CPoint ScreenCentre(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.CenterPoint();
}

// Alt that the menu bar does not take opens the frame's system menu, whose
// loop waits for keys: a timer ends it while this lives.
class CSystemMenuCloser
{
public:
    CSystemMenuCloser() : m_nTimer(::SetTimer(nullptr, 0, 300, &Close)) {}
    ~CSystemMenuCloser() { ::KillTimer(nullptr, m_nTimer); }
    CSystemMenuCloser(const CSystemMenuCloser&) = delete;
    CSystemMenuCloser& operator=(const CSystemMenuCloser&) = delete;

private:
    static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }
    UINT_PTR m_nTimer;
};

class FocusedFieldLeaves : public MenuBarKeysFixture
{
protected:
    struct CWay
    {
        const char* pszWay;
        FieldKind nKind;
        std::function<void()> focus;   // gives the field the focus
        std::function<void()> leave;   // what makes it leave: run by the site's handler of what the
                                       // input below leads to (its command), else at once
        std::function<void()> input;   // none
    };

    void SetUp() override
    {
        MenuBarKeysFixture::SetUp();
        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_FIELD) || !m_command)
                return 0;
            if (int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code) != m_nCode)
                return 0;
            const std::function<void()> command = std::move(m_command);
            m_command = nullptr;
            command();
            return 1;
        };
    }
    void TearDown() override
    {
        m_command = nullptr;
        ::SetFocus(nullptr);
        MenuBarKeysFixture::TearDown();
    }

    CZMRToolBar* AddToolBar(FieldKind nKind, int nBarID = 2)
    {
        CZMRToolBar* pBar = m_pManager->AddToolBar(L"Tools", nBarID);
        FillToolBar(pBar, nKind);
        m_pSite->RecalcLayout();
        PumpKeys();
        return pBar;
    }
    CZMRControl* Field() const { return m_pTools->GetControls()->FindControlById(ID_FIELD); }
    CZMRControlComboBox* Combo() const { return DYNAMIC_DOWNCAST(CZMRControlComboBox, Field()); }
    HWND FieldWindow() const
    {
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, Field()))
            return pEdit->GetEditCtrl()->GetSafeHwnd();
        return Combo()->GetEditCtrl()->GetSafeHwnd();
    }
    CPoint OnBar(CZMRCommandBar* pBar, CPoint pt) const
    {
        pBar->ClientToScreen(&pt);
        return pt;
    }

    // ------------------------------------------------------------ what gives the field the focus

    void ClickIntoTheField()
    {
        ClickAt(ScreenCentre(FieldWindow()));
        ASSERT_TRUE(Field()->IsFocused());
    }
    // The drop-down button: the list opens and the edit part takes the focus.
    void OpenTheList()
    {
        const CRect rc = Field()->GetRect();
        ClickAt(OnBar(m_pTools, CPoint(rc.right - Combo()->GetDropDownWidth() / 2, rc.CenterPoint().y)));
        ASSERT_TRUE(Combo()->IsPopupOpen());
    }

    // ------------------------------------------------------------ what executes it

    // A right click in the field, Paste chosen in its context menu.
    void PasteFromTheContextMenu()
    {
        ASSERT_TRUE(::OpenClipboard(m_pSite->GetSafeHwnd()));
        ::EmptyClipboard();
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(L"pasted"));
        memcpy(::GlobalLock(hText), L"pasted", sizeof(L"pasted"));
        ::GlobalUnlock(hText);
        ::SetClipboardData(CF_UNICODETEXT, hText);
        ::CloseClipboard();
        // The paste changes the text: the site's handler of that makes it leave.
        m_nCode = ZMR_EN_CHANGE;
        // The menu opens inside the press; until it is up, the timer looks again.
        const UINT_PTR nInMenu = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR nId, DWORD) {
            CZMRCommandBar* pPopup = CZMRMouseManager::GetThreadMouseManager()->GetLastTracked();
            if (!pPopup || !pPopup->IsPopupBar())
                return;
            ::KillTimer(nullptr, nId);
            if (CZMRControl* pPaste = pPopup->GetControls()->FindControlById(ID_EDIT_PASTE))
                pPaste->OnExecute();
        });
        const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR nId, DWORD) {
            ::KillTimer(nullptr, nId);
            ADD_FAILURE() << "the menu was still open";
            CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked();
        });
        CTestInput::MoveTo(ScreenCentre(FieldWindow()));
        PumpPendingMessages();
        CTestInput::Button(VK_RBUTTON, true);
        PumpUntil([&] { return !m_command; }, 5000);
        CTestInput::Button(VK_RBUTTON, false);
        PumpPendingMessages();
        ::KillTimer(nullptr, nInMenu);
        ::KillTimer(nullptr, nSafety);
    }
    void PickInTheList()
    {
        auto* pList = static_cast<CZMRControlComboBoxList*>(Combo()->GetCommandBar());
        CRect rcItem;
        pList->SendMessage(LB_GETITEMRECT, 1, LPARAM(&rcItem));
        pList->ClientToScreen(&rcItem);
        CTestInput::MoveTo(CPoint(rcItem.CenterPoint().x, rcItem.top + 2));
        PumpPendingMessages();
        ClickAt(rcItem.CenterPoint());
    }

    // ------------------------------------------------------------ what makes it leave

    // Its bar is emptied and filled again.
    void RebuildTheToolBar(FieldKind nKind)
    {
        m_pTools->GetControls()->RemoveAll();
        FillToolBar(m_pTools, nKind);
        m_pTools->OnRecalcLayout();
    }
    // Another tool bar takes its bar's place.
    void ReplaceTheToolBar()
    {
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = AddToolBar(fieldEdit, 3);
    }
    // The frame's bars go; a new manager is made with bars of its own.
    void RemakeTheBars()
    {
        delete m_pManager;
        m_pManager = new CRecordingManager;
        ASSERT_TRUE(m_pManager->Attach(m_pSite));
        m_pManager->GetOptions()->bDisableWithoutHandler = FALSE;
        m_pBar = AddTestMenuBar(m_pManager, m_pSite);
        ASSERT_NE(m_pBar, nullptr);
        m_pTools = AddToolBar(fieldEdit);
    }

    void Run(const CWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        // A way that failed leaves nothing to the next.
        pMouseManager->m_nFocusCount = 0;
        m_nCode = ZMR_CN_EXECUTE;
        m_pTools = AddToolBar(way.nKind);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();

        way.focus();
        ASSERT_EQ(pMouseManager->m_nFocusCount, Combo() && Combo()->IsPopupOpen() ? 2 : 1);
        if (way.input)
        {
            m_command = way.leave;
            way.input();
            EXPECT_FALSE(m_command) << "the input did not lead there";
        }
        else
        {
            way.leave();
        }
        PumpKeys();
        EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd()) << "the keys go back where they came from";
        EXPECT_FALSE(m_pTools->IsTrackingMode()) << "a bar left taking the keys";
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";

        {
            CSystemMenuCloser closer;
            TypeKeys({VK_MENU});
            EXPECT_EQ(Describe(), "&File");
        }
        m_pManager->CancelTracking();
        PumpKeys();
        CRect rcSite;
        m_pSite->GetClientRect(rcSite);
        CTestInput::MoveTo(m_pSite->GetSafeHwnd(), CPoint(rcSite.CenterPoint().x, rcSite.bottom - 20));
        PumpPendingMessages();
        CTestInput::MoveTo(OnBar(m_pTools, m_pTools->GetControl(1)->GetRect().CenterPoint()));
        PumpPendingMessages();
        EXPECT_EQ(m_pTools->GetHotIndex(), 1);

        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }

    std::function<void()> m_command;
    int m_nCode = ZMR_CN_EXECUTE;   // the notification whose handler runs it
    CZMRToolBar* m_pTools = nullptr;
};
} // namespace

TEST_F(FocusedFieldLeaves, TheBarsTakeAltAndHotTrackAgain)
{
    const auto clickIn = [this] { ClickIntoTheField(); };
    const auto openList = [this] { OpenTheList(); };
    const auto pick = [this] { PickInTheList(); };
    const auto enter = [] { TypeKeys({VK_RETURN}); };
    const auto rebuild = [this](FieldKind nKind) { return [this, nKind] { RebuildTheToolBar(nKind); }; };
    const auto replace = [this] { ReplaceTheToolBar(); };
    const CWay ways[] = {
        {"a combo box's pick in its list, whose command rebuilds its tool bar", fieldCombo, openList,
         rebuild(fieldCombo), pick},
        {"a combo box's pick in its list, whose command replaces its tool bar", fieldCombo, openList, replace, pick},
        {"Enter in a combo box, whose command rebuilds its tool bar", fieldCombo, clickIn, rebuild(fieldCombo), enter},
        {"Enter in a combo box, whose command replaces its tool bar", fieldCombo, clickIn, replace, enter},
        {"Enter in a search field, whose command swaps in another tool bar", fieldEdit, clickIn, replace, enter},
        {"Enter in an edit, whose command rebuilds its tool bar", fieldEdit, clickIn, rebuild(fieldEdit), enter},
        {"a paste from an edit's context menu, whose change handler rebuilds its tool bar", fieldEdit, clickIn,
         rebuild(fieldEdit), [this] { PasteFromTheContextMenu(); }},
        {"the program empties the bar of a focused combo box and fills it again", fieldCombo, clickIn,
         rebuild(fieldCombo), nullptr},
        {"the program removes the bar of a focused edit", fieldEdit, clickIn, replace, nullptr},
        {"the frame's bars deleted while its edit has the focus, and new ones made", fieldEdit, clickIn,
         [this] { RemakeTheBars(); }, nullptr},
        {"the frame's bars deleted while its combo box has the focus, and new ones made", fieldCombo, clickIn,
         [this] { RemakeTheBars(); }, nullptr},
    };
    for (const CWay& way : ways)
        Run(way);
}

// The program empties or reloads the bar of a focused field, or hides the
// field or the bar, and the site's handler of the lost focus, told as the
// field goes or once it is hidden, removes that bar: the call stops with the
// bar gone, which goes once, and the count is given back.
TEST_F(FocusedFieldLeaves, TheBarItsLostFocusRemovesGoesOnce)
{
    struct CCase
    {
        const char* pszWhat;
        std::function<void(CZMRToolBar*)> empty;
        bool bTakesMenuBar = false;   // the handler takes the menu bar, not the field's bar
    };
    static const UINT ids[] = {10, 0, 11};
    // The frame's bars as stored now, loaded back.
    const auto reload = [this](CZMRToolBar*) {
        CMemoryPropStore::Data data;
        CMemoryPropStore saver(&data, FALSE);
        m_pManager->DoPropExchange(&saver);
        CMemoryPropStore loader(&data, TRUE);
        m_pManager->DoPropExchange(&loader);
    };
    const auto copyInto = [](CZMRToolBar* pBar, BOOL bRecursive) {
        CZMRCommandBar* pCopy = pBar->Clone(TRUE);
        ASSERT_NE(pCopy, nullptr);
        pBar->Copy(pCopy, bRecursive);
        pCopy->InternalRelease();
    };
    const CCase cases[] = {
        {"the program empties the bar", [](CZMRToolBar* pBar) { pBar->GetControls()->RemoveAll(); }},
        {"the program loads the bar from its resource",
         [](CZMRToolBar* pBar) { EXPECT_FALSE(pBar->LoadToolBar(IDT_TEST_TOOLBAR, FALSE)); }},
        {"the program sets the bar's buttons", [](CZMRToolBar* pBar) { pBar->SetControlsFromIds(ids, 3); }},
        {"the program loads a menu into the bar",
         [](CZMRToolBar* pBar) {
             CMenu menu;
             ASSERT_TRUE(menu.CreatePopupMenu());
             menu.AppendMenu(MF_STRING, 10, L"&Open");
             EXPECT_FALSE(pBar->LoadMenu(&menu, TRUE));
         }},
        {"the program makes the field a button",
         [](CZMRToolBar* pBar) {
             CZMRControls* pControls = pBar->GetControls();
             EXPECT_EQ(pControls->ChangeControlType(pControls->FindControlById(ID_FIELD), zmrControlButton), nullptr);
         }},
        {"the program loads the frame's stored bars", reload},
        {"the program loads the frame's stored bars, the handler takes the menu bar", reload, true},
        {"the program copies a bar into the bar", [&](CZMRToolBar* pBar) { copyInto(pBar, FALSE); }},
        {"the program copies a bar into the bar with its popups", [&](CZMRToolBar* pBar) { copyInto(pBar, TRUE); }},
        // Told once the hide is done.
        {"the program hides the field",
         [](CZMRToolBar* pBar) { pBar->GetControls()->FindControlById(ID_FIELD)->SetVisible(FALSE); }},
        {"the program hides the bar", [](CZMRToolBar* pBar) { pBar->SetVisible(FALSE); }},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        for (const CCase& c : cases)
        {
            SCOPED_TRACE(std::string(nKind == fieldEdit ? "an edit: " : "a combo box: ") + c.pszWhat);
            pMouseManager->m_nFocusCount = 0;
            AllocationFaults::FreedMemoryGuard guard;
            m_pTools = AddToolBar(nKind);
            ::SetForegroundWindow(m_pSite->GetSafeHwnd());
            m_pSite->SetFocus();
            PumpKeys();
            ClickIntoTheField();
            CZMRToolBar* pBar = m_pTools;
            m_nCode = nKind == fieldEdit ? int(ZMR_EN_KILLFOCUS) : int(ZMR_CBN_KILLFOCUS);
            CZMRToolBar* pTaken = c.bTakesMenuBar ? static_cast<CZMRToolBar*>(m_pBar) : pBar;
            m_command = [this, pTaken] { m_pManager->RemoveToolBar(pTaken); };

            AllocationFaults::WatchFrees({pBar});
            c.empty(pBar);
            m_pTools = nullptr;
            PumpKeys();
            const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
            AllocationFaults::WatchFrees({});

            EXPECT_FALSE(m_command) << "the handler was not told";
            EXPECT_EQ(guard.AccessViolations(), 0) << "freed memory read";
            EXPECT_EQ(freed, std::vector<const void*>{pBar}) << "the bar goes, once";
            if (c.bTakesMenuBar)
            {
                EXPECT_EQ(m_pManager->GetBarIndex(m_pBar), -1) << "the menu bar the handler took stays out";
            }
            EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
            EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
            m_command = nullptr;
        }
    }
}

// A program with one rebuild routine (empty the bar, fill it again) runs it
// from the field's command and from the site's handler of the field's lost
// focus, or calls it itself while the field has the focus: the lost focus,
// told as the outer rebuild takes the field, rebuilds the bar inside it, once
// or twice (itself, then through a refresh that rebuilds too), the new field
// never focused. The bar ends with the controls that one rebuild gives, each
// once.
TEST_F(FocusedFieldLeaves, ARebuildThatItsLostFocusRunsToo)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    const auto ids = [this] {
        std::vector<int> result;
        for (int i = 0; i < m_pTools->GetControlCount(); i++)
            result.push_back(m_pTools->GetControl(i)->GetID());
        return result;
    };
    const struct
    {
        const char* pszWay;
        bool bByCommand;       // else the program rebuilds
        int nEachLostFocus;    // rebuilds the lost focus runs
        int nRebuilds;         // the handler's calls
    } ways[] = {
        {"Enter runs its command", true, 1, 2},
        {"the program rebuilds", false, 1, 1},
        {"the program rebuilds, the lost focus twice", false, 2, 1},
    };
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(nKind == fieldEdit ? "an edit, " : "a combo box, ") + way.pszWay);
            pMouseManager->m_nFocusCount = 0;
            m_pTools = AddToolBar(nKind);
            // What one rebuild gives, the field not focused.
            RebuildTheToolBar(nKind);
            const std::vector<int> once = ids();
            ASSERT_EQ(std::count(once.begin(), once.end(), ID_FIELD), 1);

            AllocationFaults::FreedMemoryGuard guard;
            int nRebuilds = 0;
            m_pSite->m_answer = [&, nKind](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
                if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_FIELD))
                    return 0;
                const int nCode = int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code);
                if (nCode == int(ZMR_CN_EXECUTE))
                    RebuildTheToolBar(nKind);
                else if (nCode == int(ZMR_EN_KILLFOCUS) || nCode == int(ZMR_CBN_KILLFOCUS))
                    for (int i = 0; i < way.nEachLostFocus; i++)
                        RebuildTheToolBar(nKind);
                else
                    return 0;
                nRebuilds++;
                return 1;
            };
            ::SetForegroundWindow(m_pSite->GetSafeHwnd());
            m_pSite->SetFocus();
            PumpKeys();
            ClickIntoTheField();
            if (way.bByCommand)
                TypeKeys({VK_RETURN});
            else
                RebuildTheToolBar(nKind);
            PumpKeys();
            m_pSite->m_answer = nullptr;

            EXPECT_EQ(nRebuilds, way.nRebuilds) << "the command and the lost focus each rebuild";
            EXPECT_EQ(ids(), once);
            EXPECT_EQ(guard.AccessViolations(), 0) << "freed memory read";
            EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
            EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
            m_pManager->RemoveToolBar(m_pTools);
            m_pTools = nullptr;
            PumpKeys();
        }
    }
}

namespace
{
const int ID_VIEW_ZOOM = 708;   // View's item on the test menu bar

// A field of a tool bar, typed into, then hidden while it has the focus:
// its bar hidden, the field itself hidden, or the bars customized.
class FocusedFieldHidden : public FocusedFieldLeaves
{
protected:
    struct CHideWay
    {
        const char* pszWay;
        FieldKind nKind;
        std::function<void()> hide;
        std::function<void()> after;   // what puts the frame back for the checks that follow; none
        bool bWindowHidden = true;     // false: customize mode leaves the field in view
    };

    void SetUp() override
    {
        FocusedFieldLeaves::SetUp();
        // View's item runs the command the way gives it.
        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_VIEW_ZOOM) || !m_command ||
                int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code) != ZMR_CN_EXECUTE)
                return 0;
            const std::function<void()> command = std::move(m_command);
            m_command = nullptr;
            command();
            return 1;
        };
        // Another tool bar, at the bottom, stays in view for the hot tracking.
        m_pStandard = m_pManager->AddToolBar(L"Standard", 5);
        for (int nId : {20, 21})
            m_pStandard->GetControls()->Add(zmrControlButton, nId)->SetFlags(zmrFlagManualUpdate);
        ASSERT_TRUE(m_pManager->DockToolBarSide(m_pStandard, 1));
        m_pSite->GetWindowRect(m_rcSite);
        // Where the focus comes from: a window of the frame below its bars.
        CRect rcClient;
        m_pSite->GetClientRect(rcClient);
        const int y = rcClient.CenterPoint().y;
        ASSERT_TRUE(m_view.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, y - 10, 110, y + 10), m_pSite, 4712));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        FocusedFieldLeaves::TearDown();
    }

    CString FieldText() const
    {
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, Field()))
            return pEdit->GetEditText();
        return Combo()->GetEditText();
    }

    // The menu bar's free end right-clicked: the bars' context menu opens
    // inside the press; the entry of the tool bar "Tools" is clicked in it.
    void ClickToolsInTheBarsContextMenu()
    {
        const UINT_PTR nInMenu = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR nId, DWORD) {
            CZMRCommandBar* pPopup = CZMRMouseManager::GetThreadMouseManager()->GetLastTracked();
            if (!pPopup || !pPopup->IsPopupBar())
                return;
            ::KillTimer(nullptr, nId);
            CTestInput::Button(VK_RBUTTON, false);
            for (int i = 0; i < pPopup->GetControlCount(); i++)
            {
                CZMRControl* pEntry = pPopup->GetControl(i);
                if (pEntry->GetCaption() != L"Tools" || !pEntry->IsVisible())
                    continue;
                CPoint pt = pEntry->GetRect().CenterPoint();
                pPopup->ClientToScreen(&pt);
                CTestInput::MoveTo(pt);
                CTestInput::Button(VK_LBUTTON, true);
                CTestInput::Button(VK_LBUTTON, false);
                return;
            }
            ADD_FAILURE() << "the bars' context menu lists no Tools";
            CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked();
        });
        const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR nId, DWORD) {
            ::KillTimer(nullptr, nId);
            ADD_FAILURE() << "the bars' context menu was still open";
            CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked();
        });
        CRect rcBar;
        m_pBar->GetClientRect(rcBar);
        CTestInput::MoveTo(OnBar(m_pBar, CPoint(rcBar.right - 10, rcBar.CenterPoint().y)));
        PumpPendingMessages();
        CTestInput::Button(VK_RBUTTON, true);
        PumpUntil([&] { return !m_pTools->IsVisible(); }, 5000);
        PumpKeys();
        ::KillTimer(nullptr, nInMenu);
        ::KillTimer(nullptr, nSafety);
        // A press the menu did not see is let go all the same.
        if (::GetAsyncKeyState(VK_RBUTTON) < 0)
            CTestInput::Button(VK_RBUTTON, false);
        PumpKeys();
    }
    // View opened by a click, its item clicked: its command runs the step.
    void ClickTheViewCommand(std::function<void()> command)
    {
        m_command = std::move(command);
        ClickAt(OnBar(m_pBar, m_pBar->GetControl(2)->GetRect().CenterPoint()));
        CZMRCommandBar* pView = m_pBar->GetControl(2)->GetCommandBar();
        ASSERT_TRUE(pView && pView->IsTrackingMode());
        ClickAt(OnBar(pView, pView->GetControls()->FindControlById(ID_VIEW_ZOOM)->GetRect().CenterPoint()));
        EXPECT_FALSE(m_command) << "the command did not run";
        m_command = nullptr;
    }
    // The frame's right edge dragged to the left until the frame is that wide.
    void DragSiteToWidth(int nWidth)
    {
        CRect rc;
        m_pSite->GetWindowRect(rc);
        const CPoint ptEdge(rc.right - 2, rc.CenterPoint().y);
        ASSERT_EQ(m_pSite->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptEdge.x, ptEdge.y)), HTRIGHT);
        CTestInput::MoveTo(ptEdge);
        PumpPendingMessages();
        // All at once: the system's sizing loop starts inside the press.
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::MoveTo(CPoint(rc.left + nWidth - 2, ptEdge.y));
        CTestInput::Button(VK_LBUTTON, false);
        PumpKeys();
        m_pSite->GetWindowRect(rc);
        ASSERT_EQ(rc.Width(), nWidth) << "the drag did not size the frame";
    }
    void SetSiteWidth(int nWidth)
    {
        m_pSite->SetWindowPos(nullptr, 0, 0, nWidth, m_rcSite.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pSite->RecalcLayout();
        PumpKeys();
    }

    // A new tool bar "Tools" whose field is clicked into and typed into
    // from the view.
    void TypeIntoANewField(FieldKind nKind)
    {
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(nKind);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        ASSERT_EQ(pMouseManager->m_nFocusCount, 1);
        TypeKeys({'A'});
    }

    void Run(const CHideWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        ASSERT_NO_FATAL_FAILURE(TypeIntoANewField(way.nKind));
        const CString strTyped = FieldText();
        ASSERT_FALSE(strTyped.IsEmpty()) << "the field took no keys";

        way.hide();
        PumpKeys();
        if (way.bWindowHidden)
            ASSERT_FALSE(::IsWindowVisible(FieldWindow())) << "the way did not hide the field";
        else
            ASSERT_TRUE(m_pManager->IsCustomizeMode());
        TypeKeys({'B'});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd()) << "the keys go back where they came from";
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";
        EXPECT_EQ(Narrow(FieldText()), Narrow(strTyped)) << "typed into the hidden field";
        EXPECT_FALSE(m_pTools->IsTrackingMode()) << "a hidden bar left taking the keys";

        if (way.after)
            way.after();
        PumpKeys();
        {
            CSystemMenuCloser closer;
            TypeKeys({VK_MENU});
            EXPECT_EQ(Describe(), "&File") << "Alt";
        }
        m_pManager->CancelTracking();
        PumpKeys();
        CRect rcSite;
        m_pSite->GetClientRect(rcSite);
        CTestInput::MoveTo(m_pSite->GetSafeHwnd(), rcSite.CenterPoint());
        PumpPendingMessages();
        CTestInput::MoveTo(OnBar(m_pStandard, m_pStandard->GetControl(1)->GetRect().CenterPoint()));
        PumpPendingMessages();
        EXPECT_EQ(m_pStandard->GetHotIndex(), 1) << "hot tracking";

        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }

    CZMRToolBar* m_pStandard = nullptr;
    CRect m_rcSite;
    CEdit m_view;
};
} // namespace

// A field of a tool bar, typed into, then hidden while it has the focus: the
// tool bar hidden from the bars' context menu or by a View command, the
// frame narrowed by a drag of its edge so that the field no longer fits its
// bar, the program hiding the field, the bars customized. The field gives
// the focus up: the keys typed next go back to the view the focus came from
// (the clicks that hide most of them ended the bar's menu mode first), not
// into the hidden field, the count goes down once, and the bars take Alt and
// hot-track the pointer again.
TEST_F(FocusedFieldHidden, GivesTheFocusUp)
{
    const auto contextMenu = [this] { ClickToolsInTheBarsContextMenu(); };
    const auto narrow = [this] { DragSiteToWidth(160); };
    const auto widen = [this] { SetSiteWidth(m_rcSite.Width()); };
    const auto hideField = [this] {
        Field()->SetVisible(FALSE);
        m_pTools->OnRecalcLayout();
    };
    const CHideWay ways[] = {
        {"an edit's tool bar hidden from the bars' context menu", fieldEdit, contextMenu, nullptr},
        {"a combo box's tool bar hidden from the bars' context menu", fieldCombo, contextMenu, nullptr},
        {"an edit's tool bar hidden by a View command", fieldEdit,
         [this] { ClickTheViewCommand([this] { m_pTools->SetVisible(FALSE); }); }, nullptr},
        {"an edit hidden by a View command", fieldEdit, [&] { ClickTheViewCommand(hideField); }, nullptr},
        {"the frame's edge dragged so that an edit no longer fits its bar", fieldEdit, narrow, widen},
        {"the frame's edge dragged so that a combo box no longer fits its bar", fieldCombo, narrow, widen},
        {"the program hides an edit", fieldEdit, hideField, nullptr},
        {"the program hides a combo box", fieldCombo, hideField, nullptr},
        {"the program's customize command", fieldEdit,
         [this] { ClickTheViewCommand([this] { m_pManager->SetCustomizeMode(m_pSite); }); },
         [this] { m_pManager->SetCustomizeMode(nullptr); }, false},
    };
    for (const CHideWay& way : ways)
        Run(way);
}

// The program hides the field and shows it again before the thread is back
// at its messages (one layout pass that takes it out and puts it back): the
// field keeps the focus, and the keys go on into it.
TEST_F(FocusedFieldHidden, ShownAgainAtOnceKeepsTheFocus)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    m_pTools = AddToolBar(fieldEdit);
    ClickIntoTheField();
    TypeKeys({'A'});
    Field()->SetVisible(FALSE);
    Field()->SetVisible(TRUE);
    m_pTools->OnRecalcLayout();
    PumpKeys();
    TypeKeys({'B'});
    EXPECT_EQ(::GetFocus(), FieldWindow());
    EXPECT_TRUE(Field()->IsFocused());
    EXPECT_EQ(pMouseManager->m_nFocusCount, 1);
    EXPECT_EQ(Narrow(FieldText()), "ab");
    m_pManager->RemoveToolBar(m_pTools);
    m_pTools = nullptr;
    EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
}

// A program whose handler of the field's lost focus rebuilds the bar and puts
// the focus into the new field (a field that keeps the focus until its text
// is taken) answers each removal of the focused field with another rebuild.
// The program's own rebuild, run while the field has the focus, ends: the
// list keeps what the handler's second rebuild made, its field focused, and
// the program's own controls go beside it. The handler gives up after 20
// rebuilds here; a program's would not.
TEST_F(FocusedFieldLeaves, ARebuildWhoseLostFocusFocusesTheNewFieldEnds)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    // The bar's controls but its expand button, which the bar keeps once.
    const auto ids = [this] {
        std::vector<int> result;
        for (int i = 0; i < m_pTools->GetControlCount(); i++)
            if (m_pTools->GetControl(i)->GetID() != ZMR_ID_TOOLBAR_EXPAND)
                result.push_back(m_pTools->GetControl(i)->GetID());
        return result;
    };
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        SCOPED_TRACE(nKind == fieldEdit ? "an edit" : "a combo box");
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(nKind);
        RebuildTheToolBar(nKind);
        std::vector<int> twice = ids();
        twice.insert(twice.end(), twice.begin(), twice.end());

        AllocationFaults::FreedMemoryGuard guard;
        int nRebuilds = 0;
        m_pSite->m_answer = [&, nKind](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_FIELD))
                return 0;
            const int nCode = int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code);
            if (nCode != int(ZMR_EN_KILLFOCUS) && nCode != int(ZMR_CBN_KILLFOCUS))
                return 0;
            if (++nRebuilds > 20)
                return 1;
            RebuildTheToolBar(nKind);
            ::SetFocus(FieldWindow());
            return 1;
        };
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();
        ClickIntoTheField();
        RebuildTheToolBar(nKind);
        PumpKeys();
        m_pSite->m_answer = nullptr;

        EXPECT_EQ(nRebuilds, 2) << "the handler's rebuilds went on";
        EXPECT_EQ(ids(), twice);
        EXPECT_TRUE(Field()->IsFocused());
        EXPECT_EQ(::GetFocus(), FieldWindow());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 1);
        // The field kept gives its count back as it loses the focus.
        m_pSite->SetFocus();
        PumpKeys();
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
        EXPECT_EQ(guard.AccessViolations(), 0) << "freed memory read";
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}

// A custom control of a tool bar hosts an edit window of the program's; the
// user clicks into it and types, then the window goes out of view: its bar
// hidden from the bars' context menu or by the program, the control hidden by
// the program, the frame narrowed by a drag of its edge so that the control
// no longer fits its bar. No field of the bar holds the focus, yet the keys
// typed next go back to the frame, not into the hidden window. Customize mode
// leaves a window in view its focus.
TEST_F(FocusedFieldHidden, AHostedWindowOutOfViewGivesTheFocusBack)
{
    const struct
    {
        const char* pszWay;
        std::function<void(CZMRControl* pCustom)> hide;
        std::function<void()> after;   // none
        bool bInView = false;
    } ways[] = {
        {"its bar hidden from the bars' context menu", [this](CZMRControl*) { ClickToolsInTheBarsContextMenu(); }},
        {"its bar hidden by the program", [this](CZMRControl*) { m_pTools->SetVisible(FALSE); }},
        {"the control hidden by the program",
         [this](CZMRControl* pCustom) {
             pCustom->SetVisible(FALSE);
             m_pTools->OnRecalcLayout();
         }},
        {"the frame's edge dragged so that the control no longer fits its bar",
         [this](CZMRControl*) { DragSiteToWidth(160); }, [this] { SetSiteWidth(m_rcSite.Width()); }},
        {"the bars customized", [this](CZMRControl*) { m_pManager->SetCustomizeMode(m_pSite); },
         [this] { m_pManager->SetCustomizeMode(nullptr); }, true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        m_pTools = AddToolBar(fieldEdit);
        CEdit hosted;
        ASSERT_TRUE(hosted.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 80, 18), m_pSite, 4711));
        auto* pCustom = static_cast<CZMRControlCustom*>(m_pTools->GetControls()->Add(zmrControlCustom, 55));
        pCustom->AttachWindow(hosted.GetSafeHwnd());
        m_pTools->OnRecalcLayout();
        m_pSite->RecalcLayout();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();
        ClickAt(ScreenCentre(hosted.GetSafeHwnd()));
        ASSERT_EQ(::GetFocus(), hosted.GetSafeHwnd());
        TypeKeys({'A'});

        way.hide(pCustom);
        PumpKeys();
        ASSERT_EQ(::IsWindowVisible(hosted.GetSafeHwnd()), way.bInView) << "the way did not hide the window";
        TypeKeys({'B'});
        CString strText;
        hosted.GetWindowText(strText);
        if (way.bInView)
        {
            EXPECT_EQ(::GetFocus(), hosted.GetSafeHwnd());
            EXPECT_EQ(Narrow(strText), "ab");
        }
        else
        {
            EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd()) << "the keys go back to the frame";
            EXPECT_EQ(Narrow(strText), "a") << "typed into the hidden window";
        }

        if (way.after)
            way.after();
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        m_pSite->SetFocus();
        hosted.DestroyWindow();
        PumpKeys();
    }
}

// A field of a tool bar typed into while the pointer goes away from its bar
// and rests on the frame: the field keeps the focus and the keys go on into
// it. The field is clicked into, or given the focus by the program (a
// shortcut of its own) while the pointer rests on a button of the bar, whose
// leaving the bar then hears of.
TEST_F(FocusedFieldHidden, KeepsTheFocusWhileThePointerLeavesItsBar)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        for (const bool bByProgram : {false, true})
        {
            SCOPED_TRACE(std::string(nKind == fieldEdit ? "an edit" : "a combo box") +
                         (bByProgram ? " given the focus by the program" : " clicked into"));
            pMouseManager->m_nFocusCount = 0;
            m_pTools = AddToolBar(nKind);
            ::SetForegroundWindow(m_pSite->GetSafeHwnd());
            m_pSite->SetFocus();
            PumpKeys();
            const CPoint ptButton = OnBar(m_pTools, m_pTools->GetControl(1)->GetRect().CenterPoint());
            if (bByProgram)
            {
                CTestInput::MoveTo(ptButton);
                PumpPendingMessages();
                ASSERT_EQ(m_pTools->GetHotIndex(), 1);
                ::SetFocus(FieldWindow());
                PumpKeys();
                ASSERT_TRUE(Field()->IsFocused());
            }
            else
            {
                ClickIntoTheField();
                CTestInput::MoveTo(ptButton);
                PumpPendingMessages();
            }
            TypeKeys({'A'});
            CTestInput::MoveTo(CPoint(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60));
            ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "the bar never heard the pointer leave";
            TypeKeys({'B'});
            EXPECT_EQ(::GetFocus(), FieldWindow());
            EXPECT_TRUE(Field()->IsFocused());
            EXPECT_EQ(Narrow(FieldText()), "ab");
            m_pManager->RemoveToolBar(m_pTools);
            m_pTools = nullptr;
            m_pSite->SetFocus();
            PumpKeys();
        }
    }
}

// A field clicked into and typed into; the pointer goes off its bar while
// the field keeps the focus, and rests on the frame or comes back onto the
// field or a button of the bar. Then the focus goes (Escape, or the program
// puts it into the frame): the field is no longer hot once the pointer is
// away from its bar, and the other bar alone hot-tracks the pointer.
TEST_F(FocusedFieldHidden, IsNotLeftHotOnceTheFocusWent)
{
    enum Rest { onTheFrame, onTheField, onAButton };
    struct
    {
        const char* pszWay;
        FieldKind nKind;
        bool bEscape;   // false: the program puts the focus into the frame
        Rest nRest;     // where the pointer rests as the focus goes
    } const ways[] = {
        {"an edit, Escape", fieldEdit, true, onTheFrame},
        {"an edit, the focus put into the frame", fieldEdit, false, onTheFrame},
        {"a combo box, Escape", fieldCombo, true, onTheFrame},
        {"a combo box, the focus put into the frame", fieldCombo, false, onTheFrame},
        {"an edit, Escape with the pointer back on it", fieldEdit, true, onTheField},
        {"a combo box, the focus put into the frame, the pointer on a button", fieldCombo, false, onAButton},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    const CPoint ptFrame(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60);
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        ASSERT_NO_FATAL_FAILURE(TypeIntoANewField(way.nKind));
        // The bar hears the pointer leave while the field has the focus.
        CTestInput::MoveTo(ptFrame);
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "the bar never heard the pointer leave";
        ASSERT_TRUE(Field()->IsFocused());
        if (way.nRest != onTheFrame)
        {
            CTestInput::MoveTo(way.nRest == onTheField
                                   ? ScreenCentre(FieldWindow())
                                   : OnBar(m_pTools, m_pTools->GetControl(1)->GetRect().CenterPoint()));
            PumpPendingMessages();
        }
        if (way.bEscape)
            TypeKeys({VK_ESCAPE});
        else
            m_pSite->SetFocus();
        PumpKeys();
        ASSERT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
        if (way.nRest != onTheFrame)
        {
            CTestInput::MoveTo(ptFrame);
            EXPECT_TRUE(PumpUntil([&] { return m_pTools->GetHotIndex() == -1; }, 3000))
                << "a control is left hot as the pointer leaves the bar";
        }
        EXPECT_EQ(m_pTools->GetHotIndex(), -1) << "the field is left hot";
        EXPECT_EQ(Field()->GetSelected(), 0);

        CTestInput::MoveTo(OnBar(m_pStandard, m_pStandard->GetControl(1)->GetRect().CenterPoint()));
        PumpPendingMessages();
        EXPECT_EQ(m_pStandard->GetHotIndex(), 1);
        EXPECT_EQ(m_pTools->GetHotIndex(), -1) << "two bars hot at once";
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        m_pSite->SetFocus();
        PumpKeys();
    }
}

// A combo box without an edit window focused from the keyboard (Alt,
// Ctrl+Tab to its tool bar, Tab onto it): its bar's loop alone gives it the
// keys. The program hides it and lays the bar out, the program makes the
// frame so narrow that it wraps out of its bar, or the bars are customized:
// it gives the keys up as a field whose window is hidden does. The count goes
// down once, its bar leaves its loop, and Down changes its choice no more.
TEST_F(FocusedFieldHidden, AComboBoxWithoutAnEditWindowFocusedByTheKeysGivesTheKeysUp)
{
    const CHideWay ways[] = {
        {"the program hides it", fieldCombo,
         [this] {
             Field()->SetVisible(FALSE);
             m_pTools->OnRecalcLayout();
         },
         [this] {
             Field()->SetVisible(TRUE);
             m_pTools->OnRecalcLayout();
         }},
        {"the program makes the frame narrow", fieldCombo, [this] { SetSiteWidth(160); },
         [this] { SetSiteWidth(m_rcSite.Width()); }},
        {"the bars customized", fieldCombo, [this] { m_pManager->SetCustomizeMode(m_pSite); },
         [this] { m_pManager->SetCustomizeMode(nullptr); }, false},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const CHideWay& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldCombo);
        Combo()->SetDropDownMode(FALSE);
        Combo()->SetCurSel(0);
        m_pTools->OnRecalcLayout();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();
        // The pointer rests away from the bars, which heard it leave: moved
        // over a bar in menu mode it would make its control hot.
        CTestInput::MoveTo(CPoint(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60));
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "a bar never heard the pointer leave";
        // Ctrl+Tab from the menu bar goes to the bars in the order they came:
        // "Standard", then "Tools".
        TypeKeys({VK_MENU, VK_TAB | CTRL, VK_TAB | CTRL});
        ASSERT_TRUE(m_pTools->IsTrackingMode()) << "Ctrl+Tab did not reach its bar";
        TypeKeys({VK_TAB, VK_TAB});
        ASSERT_TRUE(Field()->IsFocused()) << "Tab did not reach it";
        ASSERT_EQ(pMouseManager->m_nFocusCount, 1);
        TypeKeys({VK_DOWN});
        ASSERT_EQ(Combo()->GetCurSel(), 1) << "its keys";

        way.hide();
        PumpKeys();
        ASSERT_EQ(Field()->IsVisible() != FALSE, !way.bWindowHidden) << "the way did not hide it";
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";
        EXPECT_FALSE(m_pTools->IsTrackingMode()) << "its bar left taking the keys";
        const int nChoice = Combo()->GetCurSel();
        TypeKeys({VK_DOWN});
        EXPECT_EQ(Combo()->GetCurSel(), nChoice) << "Down changed the choice of a hidden box";
        way.after();
        PumpKeys();
        TypeKeys({VK_DOWN});
        EXPECT_EQ(Combo()->GetCurSel(), nChoice) << "Down changed its choice once it was back";

        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}

// A combo box without an edit window focused from the keyboard is hidden by
// the program; as it gives the keys up, the site's handler of what it is
// told (its choice put back, the choice cancelled, the focus lost) takes its
// bar away: nothing that went is read, the bar goes once, and the count is
// given back.
TEST_F(FocusedFieldHidden, AComboBoxWithoutAnEditWindowWhoseBarAHandlerTakesAwayAsItGivesTheKeysUp)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const int nCode : {int(ZMR_CBN_SELCHANGE), int(ZMR_CBN_SELENDCANCEL), int(ZMR_CBN_KILLFOCUS)})
    {
        SCOPED_TRACE(nCode);
        AllocationFaults::FreedMemoryGuard guard;
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldCombo);
        Combo()->SetDropDownMode(FALSE);
        Combo()->SetCurSel(0);
        m_pTools->OnRecalcLayout();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();
        CTestInput::MoveTo(CPoint(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60));
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "a bar never heard the pointer leave";
        TypeKeys({VK_MENU, VK_TAB | CTRL, VK_TAB | CTRL, VK_TAB, VK_TAB, VK_DOWN});
        ASSERT_TRUE(Field()->IsFocused());

        CZMRToolBar* pBar = m_pTools;
        bool bTaken = false;
        m_pSite->m_answer = [&](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (bTaken || msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_FIELD) ||
                int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code) != nCode)
                return 0;
            bTaken = true;
            m_pManager->RemoveToolBar(pBar);
            return 0;
        };
        AllocationFaults::WatchFrees({pBar});
        Field()->SetVisible(FALSE);
        pBar->OnRecalcLayout();
        m_pTools = nullptr;
        PumpKeys();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pSite->m_answer = nullptr;

        EXPECT_TRUE(bTaken) << "the handler was not reached";
        EXPECT_EQ(guard.AccessViolations(), 0) << "freed memory read";
        EXPECT_EQ(freed, std::vector<const void*>{pBar}) << "the bar goes, once";
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";
        EXPECT_EQ(pMouseManager->GetTrackedCount(), 0) << "a bar left taking the keys";
        PumpKeys();
    }
}

namespace
{
const int ID_FILE_SAVE_ITEM = 702;   // File's Save on the test menu bar

// A field of a tool bar clicked into from a view of the frame and typed
// into; then a click ends its bar's menu mode without taking the focus.
class FocusedFieldKept : public FocusedFieldHidden
{
protected:
    struct CKeepWay
    {
        const char* pszWay;
        std::function<void()> end;     // ends the bar's menu mode, the focus left in the field
        std::function<void()> after;   // puts the frame back; none
    };

    void SetUp() override
    {
        FocusedFieldHidden::SetUp();
        // The shell's completion stands in: its companion listens as the
        // field has the focus, the shell itself shows nothing.
        CZMRControlComboBoxAutoCompleteWnd::s_fnShellAutoComplete = [](HWND, DWORD) { return S_OK; };
    }
    void TearDown() override
    {
        CZMRControlComboBoxAutoCompleteWnd::s_fnShellAutoComplete =
            &CZMRControlComboBoxAutoCompleteWnd::CallShellAutoComplete;
        FocusedFieldHidden::TearDown();
    }
    void SetCompletion(DWORD dwFlags)
    {
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, Field()))
            pEdit->SetShellAutoCompleteFlags(dwFlags);
        else
            Combo()->SetShellAutoCompleteFlags(dwFlags);
    }

    // A press that starts a loop of its own (the system's move or sizing
    // loop, a bar's drag): the pointer goes to ptTo and the button up from
    // inside the loop.
    void PressAndReleaseOnTheFrame(CPoint pt, LRESULT nHit, CPoint ptTo)
    {
        ASSERT_EQ(m_pSite->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), nHit);
        CInputScript script;
        script.PressAndPlay(pt, {MoveTo(ptTo), Do(CInputStep::release)}, nullptr);
        PumpKeys();
    }
    CPoint Caption() const
    {
        return CPoint(m_rcSite.left + 150,
                      m_rcSite.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2);
    }
    CPoint RightBorder() const { return CPoint(m_rcSite.right - 2, m_rcSite.CenterPoint().y); }
    // Between the tool bar's edge and its first control.
    CPoint Gripper() const
    {
        const CRect rc = m_pTools->GetControl(0)->GetRect();
        return OnBar(m_pTools, CPoint(rc.left / 2, rc.CenterPoint().y));
    }
    // The menu bar's File opened by a click, the pointer moved onto Save:
    // whether Save lights.
    bool SaveLightsUnderThePointer()
    {
        ClickAt(OnBar(m_pBar, m_pBar->GetControl(0)->GetRect().CenterPoint()));
        CZMRCommandBar* pFile = OpenPopupOf(m_pBar);
        if (!pFile)
        {
            ADD_FAILURE() << "File did not open";
            return false;
        }
        CZMRControl* pSave = pFile->GetControls()->FindControlById(ID_FILE_SAVE_ITEM);
        CTestInput::MoveTo(OnBar(pFile, pSave->GetRect().CenterPoint()));
        PumpPendingMessages();
        return pFile->GetHotIndex() == pSave->GetIndex();
    }

    void Run(const CKeepWay& way, FieldKind nKind, bool bCompletion)
    {
        SCOPED_TRACE(std::string(nKind == fieldEdit ? "an edit" : "a combo box") +
                     (bCompletion ? " with the shell's completion: " : ": ") + way.pszWay);
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(nKind);
        if (bCompletion)
            SetCompletion(SHACF_FILESYSTEM);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        TypeKeys({'A'});
        ASSERT_TRUE(m_pTools->IsTrackingMode());

        way.end();
        PumpKeys();
        ASSERT_FALSE(m_pTools->IsTrackingMode()) << "the way left the bar in menu mode";
        ASSERT_EQ(::GetFocus(), FieldWindow()) << "the way took the focus";
        TypeKeys({'B'});
        EXPECT_EQ(Narrow(FieldText()), "ab");
        TypeKeys({VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd()) << "Escape gives the focus back where it came from";
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";
        EXPECT_EQ(Narrow(FieldText()), "") << "Escape brings back the text the field had as the focus came";
        EXPECT_FALSE(m_pTools->IsTrackingMode());
        EXPECT_FALSE(CZMRKeyboardManager::GetThreadKeyboardManager()->IsHooked()) << "no bar takes the keys";

        if (way.after)
            way.after();
        PumpKeys();
        // The pointer rests away from the bars, which heard it leave: over
        // the menu bar it would make another menu hot.
        CTestInput::MoveTo(CPoint(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60));
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "a bar never heard the pointer leave";
        {
            CSystemMenuCloser closer;
            TypeKeys({VK_MENU});
            EXPECT_EQ(Describe(), "&File") << "Alt";
        }
        m_pManager->CancelTracking();
        PumpKeys();
        EXPECT_TRUE(SaveLightsUnderThePointer()) << "a menu opened by a click";
        m_pManager->CancelTracking();
        PumpKeys();
        CTestInput::MoveTo(m_rcSite.CenterPoint());
        PumpPendingMessages();
        CTestInput::MoveTo(OnBar(m_pStandard, m_pStandard->GetControl(1)->GetRect().CenterPoint()));
        PumpPendingMessages();
        EXPECT_EQ(m_pStandard->GetHotIndex(), 1) << "hot tracking";

        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        m_pSite->SetFocus();
        PumpKeys();
    }
    // Each way for an edit and a combo box, without and with the shell's
    // completion, whose companion listens for keys beside the bars.
    template <size_t N>
    void RunAll(const CKeepWay (&ways)[N])
    {
        for (bool bCompletion : {false, true})
            for (FieldKind nKind : {fieldEdit, fieldCombo})
                for (const CKeepWay& way : ways)
                    Run(way, nKind, bCompletion);
    }
};
} // namespace

// The frame's caption clicked, its border clicked, its edge dragged: the
// field keeps the focus and the keys, and Escape gives the focus back to the
// view it came from, as in menu mode; the count goes down once, and the bars
// take Alt and hot-track again.
TEST_F(FocusedFieldKept, ClicksOnTheFrame)
{
    const CKeepWay ways[] = {
        {"its caption clicked", [this] { PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption()); }},
        {"its border clicked", [this] { PressAndReleaseOnTheFrame(RightBorder(), HTRIGHT, RightBorder()); }},
        {"its edge dragged",
         [this] {
             PressAndReleaseOnTheFrame(RightBorder(), HTRIGHT, RightBorder() + CSize(60, 0));
         },
         [this] { SetSiteWidth(m_rcSite.Width()); }},
    };
    RunAll(ways);
}

// A button of another bar clicked; a View command clicked.
TEST_F(FocusedFieldKept, ClicksOnOtherBars)
{
    const CKeepWay ways[] = {
        {"a button of another bar clicked",
         [this] {
             // A button tracks its press in a loop of its own: the release
             // goes with the press.
             CTestInput::MoveTo(OnBar(m_pStandard, m_pStandard->GetControl(0)->GetRect().CenterPoint()));
             PumpPendingMessages();
             CTestInput::Button(VK_LBUTTON, true);
             CTestInput::Button(VK_LBUTTON, false);
             PumpKeys();
         }},
        {"a View command clicked", [this] { ClickTheViewCommand([] {}); }},
    };
    RunAll(ways);
}

// The menu bar's File opened by a click over the field works as any menu:
// the item under the pointer lights, and Escape or Alt close it; so does a
// release, away from the menus, of the press that opened it.
TEST_F(FocusedFieldKept, AMenuOpenedOverIt)
{
    const CKeepWay ways[] = {
        {"a menu of the menu bar opened by a click and closed by Escape",
         [this] {
             EXPECT_TRUE(SaveLightsUnderThePointer()) << "the menu opened over the field";
             TypeKeys({VK_ESCAPE, VK_ESCAPE});
             EXPECT_EQ(Describe(), "-");
         }},
        {"a menu of the menu bar opened by a click and closed by Alt",
         [this] {
             EXPECT_TRUE(SaveLightsUnderThePointer()) << "the menu opened over the field";
             TypeKeys({VK_MENU});
             EXPECT_EQ(Describe(), "-");
         }},
        {"a menu of the menu bar opened by a press let go on the frame",
         [this] {
             CTestInput::MoveTo(OnBar(m_pBar, m_pBar->GetControl(0)->GetRect().CenterPoint()));
             PumpPendingMessages();
             CTestInput::Button(VK_LBUTTON, true);
             PumpPendingMessages();
             EXPECT_TRUE(OpenPopupOf(m_pBar)) << "File did not open";
             CTestInput::MoveTo(CPoint(m_rcSite.CenterPoint().x, m_rcSite.bottom - 60));
             PumpPendingMessages();
             CTestInput::Button(VK_LBUTTON, false);
             PumpPendingMessages();
             EXPECT_EQ(Describe(), "-");
         }},
    };
    RunAll(ways);
}

// The bar dragged by its gripper along its row, or floated by a double
// click on the gripper: the field keeps the focus on the bar that floats.
TEST_F(FocusedFieldKept, ItsBarsGripper)
{
    const CKeepWay ways[] = {
        {"the bar dragged by its gripper",
         [this] {
             CRect rcBefore, rcAfter;
             m_pTools->GetWindowRect(rcBefore);
             PressAndReleaseOnTheFrame(Gripper(), HTCLIENT, Gripper() + CSize(40, 0));
             m_pTools->GetWindowRect(rcAfter);
             EXPECT_EQ(rcAfter.left, rcBefore.left + 40) << "the bar did not move";
         }},
        {"a double click on the bar's gripper, which floats it",
         [this] {
             m_pManager->GetOptions()->bFloatByDoubleClick = TRUE;
             DoubleClickAt(Gripper());
             EXPECT_EQ(m_pTools->GetPosition(), zmrBarFloating) << "the bar did not float";

         },
         [this] {
             // Docked back: floating where it lay docked, it covers the menu bar.
             EXPECT_TRUE(m_pTools->GetDockContext()->ToggleDocking());
             m_pManager->GetOptions()->bFloatByDoubleClick = FALSE;
         }},
    };
    RunAll(ways);
}

// The view the focus came from goes, or is hidden, while the field keeps the
// focus out of menu mode: Escape gives the focus to the frame, and the field
// gives it up all the same.
TEST_F(FocusedFieldKept, AViewGoneMeanwhileLeavesTheFocusToTheFrame)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const bool bDestroyed : {true, false})
    {
        SCOPED_TRACE(bDestroyed ? "the view destroyed" : "the view hidden");
        CEdit other;
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(120, 100, 200, 120), m_pSite, 4713));
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldEdit);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        other.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
        ASSERT_EQ(::GetFocus(), FieldWindow());
        if (bDestroyed)
            other.DestroyWindow();
        else
            other.ShowWindow(SW_HIDE);
        PumpKeys();
        TypeKeys({VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        if (other.GetSafeHwnd())
            other.DestroyWindow();
        PumpKeys();
    }
}

// The field keeps the focus out of menu mode until a click into another
// window takes it; clicked into again from there, it gives the focus back
// to that window, not to the view it came from the first time.
TEST_F(FocusedFieldKept, TakenFromByAClickItForgetsWhereTheFocusCameFrom)
{
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(120, 100, 200, 120), m_pSite, 4713));
    CRect rcOther;
    other.GetWindowRect(rcOther);
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        SCOPED_TRACE(nKind == fieldEdit ? "an edit" : "a combo box");
        CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount = 0;
        m_pTools = AddToolBar(nKind);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
        ASSERT_EQ(::GetFocus(), FieldWindow());
        ClickAt(rcOther.CenterPoint());
        ASSERT_EQ(::GetFocus(), other.GetSafeHwnd());
        EXPECT_FALSE(Field()->IsFocused());
        // The hooks that held the field's keys go at the next key.
        TypeKeys({'X'});
        EXPECT_FALSE(CZMRKeyboardManager::GetThreadKeyboardManager()->IsHooked());
        ClickIntoTheField();
        TypeKeys({VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), other.GetSafeHwnd()) << "the focus goes back where it came from last";
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
    other.DestroyWindow();
}

// A field keeps the focus as a click on the frame's caption ends its bar's
// menu mode; then a key typed into it, and Escape. The program's handler of
// the menu mode the key starts, the site's handler of the key told to it as
// the bar takes the keys again, or of the focus the field loses, takes the
// field or its bar away: nothing that went is read, the bar goes once, and
// the count is given back.
TEST_F(FocusedFieldKept, AHandlerOfItsKeysTakesItOrItsBarAway)
{
    enum Handler
    {
        menuMode,    // the manager told the bar entered menu mode
        key,         // the key told to the frame
        killFocus,   // the field's lost focus told to the frame
    };
    const struct
    {
        const char* pszWay;
        Handler nHandler;
        bool bBar;   // else the field
    } ways[] = {
        {"the menu mode's handler takes the bar away", menuMode, true},
        {"the menu mode's handler takes the field off the bar", menuMode, false},
        {"the key's handler takes the bar away", key, true},
        {"the key's handler takes the field off the bar", key, false},
        {"the lost focus's handler takes the bar away", killFocus, true},
        {"the lost focus's handler takes the field off the bar", killFocus, false},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(nKind == fieldEdit ? "an edit: " : "a combo box: ") + way.pszWay);
            AllocationFaults::FreedMemoryGuard guard;
            pMouseManager->m_nFocusCount = 0;
            m_pTools = AddToolBar(nKind);
            ::SetForegroundWindow(m_pSite->GetSafeHwnd());
            m_view.SetFocus();
            PumpKeys();
            ClickIntoTheField();
            PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
            ASSERT_EQ(::GetFocus(), FieldWindow());

            CZMRToolBar* pBar = m_pTools;
            bool bTaken = false;
            const auto takeAway = [&] {
                bTaken = true;
                if (way.bBar)
                {
                    m_pManager->RemoveToolBar(pBar);
                    m_pTools = nullptr;
                }
                else
                    pBar->GetControls()->Remove(pBar->GetControls()->FindControlById(ID_FIELD));
            };
            m_pManager->m_onTrackingModeChanged = [&](CZMRCommandBar* pChanged, int bMode) {
                if (way.nHandler == menuMode && !bTaken && pChanged == pBar && bMode)
                    takeAway();
            };
            m_pSite->m_answer = [&, nKind](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
                if (bTaken || way.nHandler == menuMode)
                    return 0;
                if (way.nHandler == killFocus)
                {
                    const int nCode = nKind == fieldEdit ? int(ZMR_EN_KILLFOCUS) : int(ZMR_CBN_KILLFOCUS);
                    if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || msg.wParam != WPARAM(ID_FIELD) ||
                        int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code) != nCode)
                        return 0;
                }
                else if (msg.nMessage != ZMR_WM_TRACKINGKEYDOWN)
                    return 0;
                takeAway();
                return 0;
            };
            AllocationFaults::WatchFrees({pBar});
            TypeKeys({'B', VK_ESCAPE});
            const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
            AllocationFaults::WatchFrees({});
            m_pSite->m_answer = nullptr;
            m_pManager->m_onTrackingModeChanged = nullptr;

            EXPECT_TRUE(bTaken) << "the handler was not reached";
            EXPECT_EQ(guard.AccessViolations(), 0) << "freed memory read";
            EXPECT_EQ(freed, way.bBar ? std::vector<const void*>{pBar} : std::vector<const void*>{})
                << "the bar goes, once";
            EXPECT_EQ(pMouseManager->m_nFocusCount, 0) << "given back, once";
            EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd()) << "the keys go back where they came from";
            if (m_pTools)
            {
                EXPECT_FALSE(m_pTools->IsTrackingMode());
                m_pManager->RemoveToolBar(m_pTools);
                m_pTools = nullptr;
            }
            PumpKeys();
        }
    }
}

// The program's frame has an accelerator for Delete (its document's items
// deleted), and its message loop lets the windows translate the keys first.
// A field that kept the focus out of menu mode takes the first Delete as it
// does in menu mode, before the frame's accelerators: the text chosen in the
// field goes.
TEST_F(FocusedFieldKept, TakesTheEditKeysBeforeTheFramesAccelerators)
{
    const WORD ID_DELETE_ITEMS = 0x7F01;   // the document's command
    ACCEL accel = {FVIRTKEY, VK_DELETE, ID_DELETE_ITEMS};
    const HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    ASSERT_NE(hAccel, nullptr);
    m_pSite->m_hAccelTable = hAccel;
    // A program's message loop.
    const auto pump = [] {
        for (int nRound = 0; nRound < 3; nRound++)
        {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                if (!AfxPreTranslateMessage(&msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    };
    for (FieldKind nKind : {fieldEdit, fieldCombo})
    {
        SCOPED_TRACE(nKind == fieldEdit ? "an edit" : "a combo box");
        CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount = 0;
        m_pTools = AddToolBar(nKind);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        // Typed, then chosen whole.
        TypeKeys({'A', VK_HOME | SHIFTED});
        PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
        ASSERT_EQ(::GetFocus(), FieldWindow());
        {
            CHeldKeys keys;
            keys.Type(VK_DELETE);
            pump();
        }
        EXPECT_EQ(Narrow(FieldText()), "");
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
    m_pSite->m_hAccelTable = nullptr;
    ::DestroyAcceleratorTable(hAccel);
}

// A field keeps the focus as a click on the frame's caption ends its bar's
// menu mode; then a loop that holds the capture runs over it and Escape is
// pressed inside: the frame moved by its caption (the move is undone), its
// bar dragged by its gripper (the drag ends where it is), the frame's system
// menu opened by a click on its icon. The key is that loop's: the field
// keeps the focus and the text typed into it.
TEST_F(FocusedFieldKept, ALoopThatHoldsTheCaptureReadsItsKeys)
{
    const struct
    {
        const char* pszWay;
        std::function<void()> loop;   // Escape pressed inside
    } ways[] = {
        {"the frame moved by its caption",
         [this] {
             // Away from the click that ended menu mode: no double click.
             const CPoint pt = Caption() + CSize(60, 0);
             CInputScript script;
             script.PressAndPlay(pt,
                                 {MoveTo(pt + CSize(60, 0)), Do(CInputStep::wait), Type(VK_ESCAPE),
                                  Do(CInputStep::wait), Do(CInputStep::release)},
                                 nullptr);
             CRect rc;
             m_pSite->GetWindowRect(rc);
             EXPECT_EQ(rc, m_rcSite) << "Escape undoes the move";
         }},
        {"the field's bar dragged by its gripper",
         [this] {
             CRect rcBefore, rcAfter;
             m_pTools->GetWindowRect(rcBefore);
             CInputScript script;
             script.PressAndPlay(Gripper(),
                                 {MoveTo(Gripper() + CSize(40, 0)), Do(CInputStep::wait), Type(VK_ESCAPE),
                                  Do(CInputStep::wait), MoveTo(Gripper() + CSize(80, 0)), Do(CInputStep::release)},
                                 nullptr);
             m_pTools->GetWindowRect(rcAfter);
             EXPECT_EQ(rcAfter.left, rcBefore.left + 40) << "Escape ends the drag";
         }},
        {"the frame's system menu opened by a click on its icon",
         [this] {
             const CPoint ptIcon(m_rcSite.left + ::GetSystemMetrics(SM_CXFRAME) + 8,
                                 m_rcSite.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2);
             ASSERT_EQ(m_pSite->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptIcon.x, ptIcon.y)), HTSYSMENU);
             // The menu's loop runs inside the click: a timer types into it,
             // and another ends it.
             const UINT_PTR nKeys = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR nId, DWORD) {
                 ::KillTimer(nullptr, nId);
                 CTestInput::Key(VK_ESCAPE, true);
                 CTestInput::Key(VK_ESCAPE, false);
             });
             const UINT_PTR nEnd = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR nId, DWORD) {
                 ::KillTimer(nullptr, nId);
                 ::EndMenu();
             });
             ClickAt(ptIcon);
             PumpKeys();
             ::KillTimer(nullptr, nKeys);
             ::KillTimer(nullptr, nEnd);
         }},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldEdit);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        TypeKeys({'A'});
        PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
        ASSERT_EQ(::GetFocus(), FieldWindow());

        way.loop();
        PumpKeys();
        EXPECT_EQ(::GetFocus(), FieldWindow()) << "the field keeps the focus";
        EXPECT_EQ(Narrow(FieldText()), "a") << "and its text";
        EXPECT_EQ(pMouseManager->m_nFocusCount, 1);
        TypeKeys({VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd()) << "Escape typed into the field gives the focus back";

        m_pSite->SetWindowPos(nullptr, m_rcSite.left, m_rcSite.top, m_rcSite.Width(), m_rcSite.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}

// A field clicked into from a view, then another field clicked into: one of
// another tool bar, or a second field of the same bar. Escape in the second
// field gives the focus to the frame, not back to the first field, which
// would take it again and send it back there at the next Escape: the keys
// leave the fields, and the count is back at 0.
TEST_F(FocusedFieldKept, EscapeInAFieldTheFocusCameToFromAnotherLeavesTheFields)
{
    const int ID_SECOND = 89;
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const bool bSameBar : {false, true})
    {
        SCOPED_TRACE(bSameBar ? "a field of the same bar" : "a field of another bar");
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldEdit);
        CZMRToolBar* pOther = bSameBar ? m_pTools : AddToolBar(fieldEdit, 3);
        CZMRControl* pSecond = pOther->GetControls()->Add(zmrControlEdit, ID_SECOND);
        pSecond->SetWidth(120);
        pSecond->SetFlags(zmrFlagManualUpdate);
        m_pSite->RecalcLayout();
        PumpKeys();
        const HWND hWndSecond = static_cast<CZMRControlEdit*>(pSecond)->GetEditCtrl()->GetSafeHwnd();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();

        ClickIntoTheField();
        TypeKeys({'A'});
        ClickAt(ScreenCentre(hWndSecond));
        ASSERT_EQ(::GetFocus(), hWndSecond);
        TypeKeys({'B', VK_ESCAPE});
        EXPECT_NE(::GetFocus(), FieldWindow()) << "the focus went back to the first field";
        EXPECT_NE(::GetFocus(), hWndSecond);
        EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_FALSE(pSecond->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);

        if (!bSameBar)
            m_pManager->RemoveToolBar(pOther);
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}

// A field clicked into from a view; Ctrl+Tab takes the keys on to the next
// tool bar, and Tab into that bar's field: the focus came to it from the
// first field, whose bar entered no menu mode for it. Escape there leaves
// the fields, as it does when the second field is clicked into.
TEST_F(FocusedFieldKept, EscapeInAFieldReachedByCtrlTabLeavesTheFields)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    pMouseManager->m_nFocusCount = 0;
    m_pTools = AddToolBar(fieldEdit);
    CZMRToolBar* pOther = AddToolBar(fieldEdit, 3);
    CZMRControl* pSecond = pOther->GetControls()->FindControlById(ID_FIELD);
    const HWND hWndSecond = static_cast<CZMRControlEdit*>(pSecond)->GetEditCtrl()->GetSafeHwnd();
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    m_view.SetFocus();
    PumpKeys();

    ClickIntoTheField();
    TypeKeys({'A', VK_TAB | CTRL});
    ASSERT_TRUE(pOther->IsTrackingMode()) << "Ctrl+Tab did not reach the other bar";
    TypeKeys({VK_TAB, VK_TAB});
    ASSERT_EQ(::GetFocus(), hWndSecond) << "Tab did not reach the other bar's field";
    TypeKeys({'B', VK_ESCAPE});
    EXPECT_NE(::GetFocus(), FieldWindow()) << "the focus went back to the first field";
    EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
    EXPECT_FALSE(Field()->IsFocused());
    EXPECT_FALSE(pSecond->IsFocused());
    EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
    EXPECT_FALSE(m_pTools->IsTrackingMode());
    EXPECT_FALSE(pOther->IsTrackingMode());

    m_pManager->RemoveToolBar(pOther);
    m_pManager->RemoveToolBar(m_pTools);
    m_pTools = nullptr;
    PumpKeys();
}

// A field clicked into from a view and typed into; then the keys go on to
// the next field of the same bar while the bar stays in menu mode: by Tab,
// or by a click into it while the first field's list is open. The bar's
// menu mode came from the view and keeps it: Escape in the second field
// gives the focus back there, and the count is back at 0.
TEST_F(FocusedFieldKept, EscapeInTheNextFieldOfABarThatStayedInMenuModeGoesBackWhereTheKeysCameFrom)
{
    const int ID_SECOND = 89;
    const struct
    {
        const char* pszWay;
        FieldKind nKind;
        bool bListOpen;   // else Tab
    } ways[] = {
        {"Tab from an edit", fieldEdit, false},
        {"Tab from a combo box", fieldCombo, false},
        {"a click from a combo box whose list is open", fieldCombo, true},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(way.nKind);
        auto* pSecond = static_cast<CZMRControlEdit*>(m_pTools->GetControls()->Add(zmrControlEdit, ID_SECOND));
        pSecond->SetWidth(120);
        pSecond->SetFlags(zmrFlagManualUpdate);
        m_pSite->RecalcLayout();
        PumpKeys();
        const HWND hWndSecond = pSecond->GetEditCtrl()->GetSafeHwnd();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();

        if (way.bListOpen)
            OpenTheList();
        else
            ClickIntoTheField();
        TypeKeys({'A'});
        if (way.bListOpen)
            ClickAt(ScreenCentre(hWndSecond));
        else
            TypeKeys({VK_TAB});
        ASSERT_EQ(::GetFocus(), hWndSecond);
        ASSERT_TRUE(m_pTools->IsTrackingMode());
        TypeKeys({'B', VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd());
        EXPECT_EQ(Narrow(pSecond->GetEditText()), "");
        EXPECT_FALSE(Field()->IsFocused());
        EXPECT_FALSE(pSecond->IsFocused());
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
        EXPECT_FALSE(m_pTools->IsTrackingMode());

        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}

namespace
{
bool g_bWindowMenuOpen = false;
bool IsInSystemMenu()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}
} // namespace

// A field clicked into and typed into, its bar in menu mode or left by a
// click on the caption; Alt+Space opens the frame's window menu, and Escape
// pressed in it twice closes it. The keys are the menu's: the field keeps
// its text and the focus, and its own Escape gives the focus back.
TEST_F(FocusedFieldKept, TheWindowMenuOpenedByAltSpaceReadsItsKeys)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const bool bKept : {false, true})
    {
        SCOPED_TRACE(bKept ? "its bar's menu mode ended by a click" : "its bar in menu mode");
        pMouseManager->m_nFocusCount = 0;
        m_pTools = AddToolBar(fieldEdit);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_view.SetFocus();
        PumpKeys();
        ClickIntoTheField();
        TypeKeys({'A'});
        if (bKept)
            PressAndReleaseOnTheFrame(Caption(), HTCAPTION, Caption());
        ASSERT_EQ(::GetFocus(), FieldWindow());

        // The menu's loop runs inside the key: a timer types into it, and
        // another ends it should it still be open.
        g_bWindowMenuOpen = false;
        const UINT_PTR nKeys = ::SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR nId, DWORD) {
            ::KillTimer(nullptr, nId);
            g_bWindowMenuOpen = IsInSystemMenu();
            for (int i = 0; i < 2; i++)
            {
                CTestInput::Key(VK_ESCAPE, true);
                CTestInput::Key(VK_ESCAPE, false);
            }
        });
        const UINT_PTR nEnd = ::SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR nId, DWORD) {
            ::KillTimer(nullptr, nId);
            if (IsInSystemMenu())
            {
                ADD_FAILURE() << "Escape did not close the window menu";
                ::EndMenu();
            }
        });
        CTestInput::Key(VK_MENU, true);
        CTestInput::Key(VK_SPACE, true);
        CTestInput::Key(VK_SPACE, false);
        CTestInput::Key(VK_MENU, false);
        PumpUntil([] { return g_bWindowMenuOpen && !IsInSystemMenu(); }, 1000);
        PumpKeys();
        ::KillTimer(nullptr, nKeys);
        ::KillTimer(nullptr, nEnd);
        EXPECT_TRUE(g_bWindowMenuOpen) << "Alt+Space opened no window menu";
        EXPECT_EQ(::GetFocus(), FieldWindow()) << "the field keeps the focus";
        EXPECT_EQ(Narrow(FieldText()), "a") << "and its text";
        EXPECT_EQ(pMouseManager->m_nFocusCount, 1);
        TypeKeys({VK_ESCAPE});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd()) << "Escape typed into the field gives the focus back";
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);

        m_pManager->CancelTracking();
        m_pManager->RemoveToolBar(m_pTools);
        m_pTools = nullptr;
        PumpKeys();
    }
}
