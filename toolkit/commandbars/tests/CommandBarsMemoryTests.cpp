// Memory running out: every place where the bars make something gives back
// what it took when an allocation fails, and nothing that frees asks for
// memory.
#include "AllocationFaults.h"
#include "EachAllocationFails.h"
#include "GdiObjects.h"
#include "CZMRCommandBarList.h"
#include "CZMRDialogBar.h"
#include "CZMRDockBar.h"
#include "CZMRControlBitmap.h"
#include "CZMRControlCheckBox.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlCustom.h"
#include "CZMRControlDragHelper.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlHyperlink.h"
#include "CZMRControlLabel.h"
#include "CZMRControlMarkupLabel.h"
#include "CZMRControlOleItems.h"
#include "CZMRControlPopup.h"
#include "CZMRControlProgress.h"
#include "CZMRControlRadioButton.h"
#include "CZMRControlRecentFileList.h"
#include "CZMRControlSelector.h"
#include "CZMRControlToolbars.h"
#include "CZMRControlWindowList.h"
#include "CZMRControlWorkspaceActions.h"
#include "CZMRControls.h"
#include "CZMRMenuBar.h"
#include "CZMRMenuBarMDIMenuInfo.h"
#include "CZMRMenuBarMDIMenus.h"
#include "CZMRMeasureDC.h"
#include "CZMROriginalControls.h"
#include "CZMRPopupBar.h"
#include "CZMRMouseManager.h"
#include "CZMRKeyboardManager.h"
#include "CTestInput.h"
#include "CZMRSectionScope.h"
#include "CZMRToolBar.h"
#include "MemoryPropStore.h"
#include "CZMRPropExchangeArchive.h"
#include "tests/core/ArchiveStreams.h"
#include <functional>
#include "BarTestSupport.h"
#include "CommandBarsTestSupport.h"
#include "CFrameHost.h"
#include "CZMRBarManager.h"
#include "CZMRControlActions.h"
#include "CZMRCommandBarAnimation.h"
#include "WindowPixels.h"
#include "window/AfxThreadState.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <memory>
#include <thread>
#include <string>


namespace
{
// Two records of one MDI menu, each with one control, in a named store.
void WriteMDIMenus(CMemoryPropStore::Data& data)
{
    CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    store.WriteCount(2);
    for (int n = 0; n < 2; n++)
    {
        CString strSection;
        strSection.Format(L"MDIMenu%i", n);
        CZMRSectionScope section(store.GetSection(strSection));
        int nId = 7 + n;
        PropExchangeInt(section, L"Id", &nId, 0);
        CZMRControls* pControls = new CZMRControls;
        pControls->Add(zmrControlButton, 70 + n);
        pControls->Add(zmrControlPopup, 80 + n);
        pControls->DoPropExchange(section);
        pControls->InternalRelease();
    }
}
} // namespace

TEST(CommandBarsMemory, ABarListGoesWithoutAskingForMemory)
{
    auto* pList = new CZMRCommandBarList;
    for (int i = 0; i < 3; i++)
    {
        CZMRPopupBar* pBar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
        pList->Add(pBar);
        pBar->InternalRelease();
    }
    AllocationFaults::Arm(0);
    delete pList;   // a throw here would end the process
    EXPECT_FALSE(AllocationFaults::Disarm()) << "the list asked for memory while it went";
}

TEST(CommandBarsMemory, MakingBarsGivesBackWhatItTook)
{
    EachAllocationFails([] {
        CObject* pObject = RUNTIME_CLASS(CZMRPopupBar)->CreateObject();
        if (pObject)
            static_cast<CZMRCommandBar*>(pObject)->InternalRelease();
        CZMRToolBar toolBar;
    });
}

TEST(CommandBarsMemory, MakingEachBarsWindowGivesBackWhatItTook)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRControlDragHelper* pHelper = manager.GetDragHelper();
    const int nRegistered = pHelper->GetRegisteredCount();
    auto makeToolBar = [&]() -> CZMRCommandBar* {
        auto* pBar = static_cast<CZMRToolBar*>(RUNTIME_CLASS(CZMRToolBar)->CreateObject());
        if (pBar != nullptr)
            pBar->SetBarManager(&manager);
        return pBar;
    };
    const struct
    {
        const char* pszName;
        std::function<CZMRCommandBar*()> make;   // the bar, without its window
        std::function<void(CZMRCommandBar*)> makeWindow;
    } cases[] = {
        {"docked tool bar", makeToolBar,
         [&](CZMRCommandBar* pBar) { static_cast<CZMRToolBar*>(pBar)->SetDockState(pSite, FALSE); }},
        {"floating tool bar", makeToolBar,
         [&](CZMRCommandBar* pBar) { static_cast<CZMRToolBar*>(pBar)->SetDockState(pSite, TRUE); }},
        {"popup", [&]() -> CZMRCommandBar* { return CZMRPopupBar::CreatePopupBar(&manager); },
         [](CZMRCommandBar* pBar) { static_cast<CZMRPopupBar*>(pBar)->CreatePopupWindow(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EachAllocationFails([&] {
            CZMRCommandBar* pBar = c.make();
            if (pBar == nullptr)
                AfxThrowMemoryException();
            try
            {
                c.makeWindow(pBar);
            }
            catch (...)
            {
                EXPECT_EQ(pBar->GetSafeHwnd(), nullptr) << "the bar kept a window it could not make";
                EXPECT_EQ(pHelper->GetRegisteredCount(), nRegistered) << "the drag helper kept the bar";
                pBar->InternalRelease();
                throw;
            }
            EXPECT_NE(pBar->GetSafeHwnd(), nullptr);
            pBar->InternalRelease();
            EXPECT_EQ(pHelper->GetRegisteredCount(), nRegistered);
        });
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, ImportingAMenuGivesBackWhatItTook)
{
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 201, L"&Open");
    sub.AppendMenu(MF_SEPARATOR);
    sub.AppendMenu(MF_STRING, 202, L"E&xit");
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    menu.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), L"&File");
    menu.AppendMenu(MF_STRING, 203, L"&Help");

    EachAllocationFails([&] {
        CZMRToolBar toolBar;
        toolBar.LoadMenu(&menu, TRUE);
    });
    CZMRToolBar toolBar;
    ASSERT_TRUE(toolBar.LoadMenu(&menu, TRUE));
    EXPECT_EQ(toolBar.GetControls()->GetCount(), 2);
}

TEST(CommandBarsMemory, LoadingAMenuBarsMDIMenusGivesBackWhatItTook)
{
    CMemoryPropStore::Data data;
    WriteMDIMenus(data);
    EachAllocationFails([&] {
        CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
        CZMRMenuBar menuBar;
        menuBar.DoPropExchange(&store);
    });
    CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    CZMRMenuBar menuBar;
    menuBar.DoPropExchange(&store);
    EXPECT_EQ(menuBar.GetMDIMenus()->GetCount(), 2);
}

namespace
{
// Every kind of control, as a saved state can name it.
CRuntimeClass* const kControlKinds[] = {
    RUNTIME_CLASS(CZMRControl),           RUNTIME_CLASS(CZMRControlButton),
    RUNTIME_CLASS(CZMRControlPopup),      RUNTIME_CLASS(CZMRControlComboBox),
    RUNTIME_CLASS(CZMRControlEdit),       RUNTIME_CLASS(CZMRControlCustom),
    RUNTIME_CLASS(CZMRControlLabel),      RUNTIME_CLASS(CZMRControlCheckBox),
    RUNTIME_CLASS(CZMRControlRadioButton), RUNTIME_CLASS(CZMRControlGallery),
    RUNTIME_CLASS(CZMRControlProgress),   RUNTIME_CLASS(CZMRControlSelector),
    RUNTIME_CLASS(CZMRControlMarkupLabel), RUNTIME_CLASS(CZMRControlBitmap),
    RUNTIME_CLASS(CZMRControlHyperlink),  RUNTIME_CLASS(CZMRControlWindowList),
    RUNTIME_CLASS(CZMRControlToolbars),   RUNTIME_CLASS(CZMRControlRecentFileList),
    RUNTIME_CLASS(CZMRControlOleItems),   RUNTIME_CLASS(CZMRControlWorkspaceActions),
};

// One control of the kind with its texts set, saved alone in a collection.
void WriteControl(CRuntimeClass* pClass, CMemoryPropStore::Data& data)
{
    CZMRControls* pControls = new CZMRControls;
    CZMRControl* pControl = static_cast<CZMRControl*>(pClass->CreateObject());
    pControl->SetCaption(L"<TextBlock>Find</TextBlock>");
    pControl->SetTooltip(L"Find the text");
    pControl->SetDescription(L"Finds the text in the document");
    pControls->AddControl(pControl, 40);
    CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    pControls->DoPropExchange(&store);
    pControls->InternalRelease();
}
} // namespace

TEST(CommandBarsMemory, LoadingEachKindOfControlGivesBackWhatItTook)
{
    for (CRuntimeClass* pClass : kControlKinds)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CMemoryPropStore::Data data;
        WriteControl(pClass, data);
        EachAllocationFails([&] {
            CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
            CZMRControls* pControls = new CZMRControls;
            try
            {
                pControls->DoPropExchange(&store);
            }
            catch (...)
            {
                pControls->InternalRelease();
                throw;
            }
            pControls->InternalRelease();
        });
        if (::testing::Test::HasFailure())
            return;
    }
}

namespace
{
void RemoveBars(CZMRBarManager& manager)
{
    while (manager.GetCount() > 0)
        manager.RemoveToolBar(static_cast<CZMRToolBar*>(manager.GetBar(0)));
}

// Tool bar "A" with three captioned buttons.
CZMRToolBar* AddBarOfButtons(CZMRBarManager& manager)
{
    CZMRToolBar* pBar = manager.AddToolBar(L"A", 1);
    for (int i = 0; i < 3; i++)
        pBar->GetControls()->Add(zmrControlButton, 100 + i)->SetCaption(L"Button");
    return pBar;
}
} // namespace

// Each kind of control loaded onto a shown bar from each store, a test of its
// own: the kinds and stores are independent scenes.
class ControlLoadedOntoAShownBar : public ::testing::TestWithParam<std::tuple<CRuntimeClass*, bool>>
{
};

TEST_P(ControlLoadedOntoAShownBar, GivesBackWhatItTook)
{
    CRuntimeClass* const pClass = std::get<0>(GetParam());
    const bool bArchive = std::get<1>(GetParam());
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    // The manager is made once: the sweep is over what loading makes.
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    // A tool bar of the manager with one control of the kind, in both stores.
    CZMRToolBar* pBar = manager.AddToolBar(L"Kinds", 1);
    CZMRControl* pControl = static_cast<CZMRControl*>(pClass->CreateObject());
    pControl->SetCaption(L"Find");
    pControl->SetTooltip(L"Find the text");
    pBar->GetControls()->AddControl(pControl, 40);
    // Edit windows with the shell's completion, and a list to drop down.
    if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pControl))
    {
        pCombo->SetDropDownMode(TRUE);
        pCombo->SetShellAutoCompleteFlags(SHACF_FILESYSTEM);
        // An owner-drawn list is made as the site's child.
        auto* pList = static_cast<CZMRControlComboBoxList*>(pCombo->GetCommandBar());
        pList->DestroyWindow();
        pList->SetBarStyle(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
        for (LPCWSTR lpszItem : {L"one", L"two", L"three"})
            pList->AddString(lpszItem);
    }
    if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, pControl))
        pEdit->SetShellAutoCompleteFlags(SHACF_FILESYSTEM);
    CMemoryPropStore::Data data;
    ArchiveStreams::Bytes bytes;
    if (bArchive)
    {
        bytes = ArchiveStreams::Store([&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        });
    }
    else
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        manager.DoPropExchange(&store);
    }
    RemoveBars(manager);

    const std::function<void()> load = [&] {
        if (bArchive)
        {
            ArchiveStreams::Load(bytes, [&](CArchive& ar) {
                CZMRPropExchangeArchive px(ar);
                manager.DoPropExchange(&px);
            });
        }
        else
        {
            CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
            manager.DoPropExchange(&store);
        }
    };
    // What the program frees at its next idle time goes too.
    EachAllocationFails([&] {
        try
        {
            load();
            // Laid out now, not at the next idle time.
            for (int i = 0; i < manager.GetCount(); i++)
                manager.GetBar(i)->OnRecalcLayout();
            pSite->RecalcLayout();
            PumpPendingMessages();
        }
        catch (...)
        {
            RemoveBars(manager);
            AfxDeleteTempMaps();
            throw;
        }
        RemoveBars(manager);
        AfxDeleteTempMaps();
    });
    pSite->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(CommandBarsMemory, ControlLoadedOntoAShownBar,
                         ::testing::Combine(::testing::ValuesIn(kControlKinds), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<CRuntimeClass*, bool>>& info) {
                             return std::string(std::get<0>(info.param)->m_lpszClassName) +
                                    (std::get<1>(info.param) ? "_FromAnArchive" : "_FromANamedStore");
                         });

namespace
{
// A dock bar's rows as text: "|" for each row end (the first entry is one),
// the bars of a row by title, a space apart.
std::wstring RowsOf(CZMRDockBar* pDock)
{
    std::wstring rows;
    for (int i = 0; i < pDock->GetArrayCount(); i++)
    {
        CZMRToolBar* pBar = pDock->GetArrayAt(i);
        if (!pBar)
        {
            rows += L"|";
            continue;
        }
        if (!rows.empty() && rows.back() != L'|')
            rows += L" ";
        rows += pBar->GetTitle().GetString();
    }
    return rows;
}

// What a failed load or docking must leave: every tool bar of the manager
// that sits on a side lies in one row of that side's dock bar, a floating one
// keeps its floating form, a bar is docked exactly where a row names it, and
// the rows hold the manager's bars alone, each once. Empty when so.
std::wstring BarsOutOfTheirRows(CZMRBarManager& manager)
{
    std::wstring faults;
    for (int i = 0; i < manager.GetCount(); i++)
    {
        CZMRToolBar* pBar = DYNAMIC_DOWNCAST(CZMRToolBar, manager.GetBar(i));
        if (!pBar)
            continue;
        const std::wstring title = pBar->GetTitle().GetString();
        const int nSide = pBar->GetPosition();
        if (nSide == zmrBarFloating && pBar->GetSafeHwnd() && (pBar->GetStyle() & WS_CHILD))
            faults += title + L" floats in the form of a docked bar; ";
        for (int nDock = zmrBarTop; nDock <= zmrBarRight; nDock++)
        {
            CZMRDockBar* pDock = manager.GetDockBar(nDock);
            if (pDock && (pDock->FindBar(pBar) != -1) != (pBar->GetDockBar() == pDock))
                faults += title + L" is docked where no row names it, or named where it is not docked; ";
        }
        if (nSide < zmrBarTop || nSide > zmrBarRight)
            continue;
        CZMRDockBar* pDock = manager.GetDockBar(nSide);
        if (!pDock || pBar->GetDockBar() != pDock || pDock->FindBar(pBar) == -1)
            faults += title + L" is in no row of its side; ";
    }
    for (int nSide = zmrBarTop; nSide <= zmrBarRight; nSide++)
    {
        CZMRDockBar* pDock = manager.GetDockBar(nSide);
        for (int i = 0; pDock && i < pDock->GetArrayCount(); i++)
        {
            CZMRToolBar* pBar = pDock->GetArrayAt(i);
            if (pBar && (manager.GetBarIndex(pBar) == -1 || pDock->FindBar(pBar, i) != -1))
                faults += L"a row names a bar that is not the manager's, or twice; ";
        }
    }
    return faults;
}
} // namespace

TEST(CommandBarsMemory, ALoadThatRunsOutOfMemoryLeavesEveryBarOfTheManagerInARow)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    // Three bars in two rows along the top: one alone, two side by side.
    std::unique_ptr<CZMRBarManager> pManager(new CZMRBarManager);
    ASSERT_TRUE(pManager->Attach(pSite));
    pManager->AddToolBar(L"A", 1);
    CZMRToolBar* pB = pManager->AddToolBar(L"B", 2);
    CZMRToolBar* pC = pManager->AddToolBar(L"C", 3);
    pSite->RecalcLayout();
    CZMRDockBar* pTop = pManager->GetDockBar(zmrBarTop);
    CRect rc;
    pB->GetWindowRect(&rc);
    rc.OffsetRect(rc.Width() + 20, 0);
    pManager->DockToolBar(pC, rc, pTop);
    pSite->RecalcLayout();
    const std::wstring stored = RowsOf(pTop);
    ASSERT_TRUE(stored == L"|A|B C|" || stored == L"|A|C B|") << stored;
    const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        pManager->DoPropExchange(&px);
    });
    auto load = [&] {
        ArchiveStreams::Load(bytes, [&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            pManager->DoPropExchange(&px);
        });
    };
    // Once as a program that finds its state: the lists and dock bars make
    // the room the state needs, and keep it.
    RemoveBars(*pManager);
    load();
    RemoveBars(*pManager);

    // Loaded into the manager without its bars, whose lists and dock bars
    // keep the room they had, and into a new manager for each load (a
    // program loading its state at its start), whose dock bars have the
    // room of no row yet. A load that fails leaves the stored rows whole, or
    // each bar it took in a row of its own.
    for (bool bNewManager : {false, true})
    {
        SCOPED_TRACE(bNewManager ? "a new manager" : "the manager without its bars");
        AllocationFaults::ThrowOnce();
        EachAllocationFailsDetail::DialogsRefused refused(nullptr);
        for (int nth = 0;; nth++)
        {
            SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
            if (bNewManager)
            {
                pManager.reset(new CZMRBarManager);
                ASSERT_TRUE(pManager->Attach(pSite));
            }
            EachAllocationFailsDetail::MessageBoxRefused() = false;
            const long nBefore = AllocationFaults::Live();
            bool bRaised = false;
            const bool bFailed = EachAllocationFailsDetail::RunFailing(load, nth, bRaised);
            EXPECT_FALSE(EachAllocationFailsDetail::MessageBoxRefused());
            EXPECT_EQ(BarsOutOfTheirRows(*pManager), L"");
            std::wstring ownRows = L"|";
            for (int i = 0; i < pManager->GetCount(); i++)
                ownRows += pManager->GetBar(i)->GetTitle().GetString() + std::wstring(L"|");
            const std::wstring rows = RowsOf(pManager->GetDockBar(zmrBarTop));
            // The frame's layout, at the load's end, keeps its room when it
            // runs out of memory: that load does not raise.
            if (bRaised)
                EXPECT_TRUE(rows == stored || rows == ownRows) << "rows after a failed load: " << rows;
            else
                EXPECT_EQ(rows, stored);
            RemoveBars(*pManager);
            if (bNewManager)
                pManager.reset();
            AfxDeleteTempMaps();
            EXPECT_EQ(AllocationFaults::Live(), nBefore) << "blocks kept";
            if (!bFailed || ::testing::Test::HasFailure())
                break;
        }
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, DockingABarWhileEachAllocationFailsPutsItInARowOrLeavesItWhereItWas)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    // Stored: B and C side by side along the top, A floating.
    ArchiveStreams::Bytes bytes;
    {
        CZMRBarManager manager;
        ASSERT_TRUE(manager.Attach(pSite));
        CZMRToolBar* pA = manager.AddToolBar(L"A", 1);
        CZMRToolBar* pB = manager.AddToolBar(L"B", 2);
        CZMRToolBar* pC = manager.AddToolBar(L"C", 3);
        pSite->RecalcLayout();
        CZMRDockBar* pTop = manager.GetDockBar(zmrBarTop);
        CRect rc;
        pB->GetWindowRect(&rc);
        rc.OffsetRect(rc.Width() + 20, 0);
        manager.DockToolBar(pC, rc, pTop);
        ASSERT_TRUE(manager.FloatToolBar(pA));
        pSite->RecalcLayout();
        const std::wstring stored = RowsOf(pTop);
        ASSERT_TRUE(stored == L"|B C|" || stored == L"|C B|") << stored;
        bytes = ArchiveStreams::Store([&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            manager.DoPropExchange(&px);
        });
        RemoveBars(manager);
    }
    // Each run is a program that makes its manager and bars, then docks A;
    // the dock bars of a new manager have no more room than their rows
    // took. A docking that fails leaves A in no row and where it was:
    // floating, or docked on its old side.
    const struct
    {
        const char* pszName;
        std::function<void(CZMRBarManager&)> make;
        int nSide;
        std::wstring docked;   // the rows of the side once A is docked
    } cases[] = {
        {"the state loaded, A at the end of the top", [&](CZMRBarManager& manager) {
             ArchiveStreams::Load(bytes, [&](CArchive& ar) {
                 CZMRPropExchangeArchive px(ar);
                 manager.DoPropExchange(&px);
             });
         }, zmrBarTop, L"|B C|A|"},
        {"A floating, docked at the top", [](CZMRBarManager& manager) {
             CZMRToolBar* pA = manager.AddToolBar(L"A", 1);
             manager.AddToolBar(L"B", 2);
             manager.FloatToolBar(pA);
         }, zmrBarTop, L"|B|A|"},
        {"A moved from the top to the bottom", [](CZMRBarManager& manager) {
             manager.AddToolBar(L"A", 1);
             manager.AddToolBar(L"B", 2);
         }, zmrBarBottom, L"|A|"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        bool bFirstRun = true;
        EachAllocationFails([&] {
            std::unique_ptr<CZMRBarManager> pManager(new CZMRBarManager);
            // The manager goes on every way out, once its bars were removed
            // (which may run out of memory too).
            struct CLetGo
            {
                std::unique_ptr<CZMRBarManager>& pManager;
                ~CLetGo()
                {
                    pManager.reset();
                    AfxDeleteTempMaps();
                }
            } letGoAtTheEnd{pManager};
            auto letGo = [&] { RemoveBars(*pManager); };
            bool bMade = false;
            try
            {
                if (pManager->Attach(pSite))
                {
                    c.make(*pManager);
                    for (int i = 0; i < pManager->GetCount(); i++)
                    {
                        if (pManager->GetBar(i)->GetTitle() == L"A")
                            pManager->DockToolBarSide(static_cast<CZMRToolBar*>(pManager->GetBar(i)), c.nSide);
                    }
                }
                bMade = true;
                // The checks may be where the allocation fails, too.
                EXPECT_EQ(BarsOutOfTheirRows(*pManager), L"");
                if (bFirstRun)
                {
                    std::wstring rows = RowsOf(pManager->GetDockBar(c.nSide));
                    if (rows == L"|C B|A|")
                        rows = L"|B C|A|";
                    EXPECT_EQ(c.docked, rows);
                }
                bFirstRun = false;
            }
            catch (...)
            {
                if (!bMade)
                {
                    EXPECT_EQ(BarsOutOfTheirRows(*pManager), L"");
                }
                letGo();
                throw;
            }
            letGo();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, AToolBarAddedWhileEachAllocationFailsComesWholeOrNotAtAll)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    manager.AddToolBar(L"Standard", 1);
    pSite->RecalcLayout();
    // Docked at the top, or torn off a popup and left to its caller.
    for (BOOL bTearOff : {FALSE, TRUE})
    {
        SCOPED_TRACE(bTearOff ? "torn off" : "docked");
        EachAllocationFails([&] {
            const int nBars = manager.GetCount();
            CZMRToolBar* pBar = nullptr;
            try
            {
                pBar = manager.AddToolBar(L"Added", 2, bTearOff);
            }
            catch (...)
            {
                EXPECT_EQ(nBars, manager.GetCount()) << "the manager holds a bar it could not add";
                EXPECT_EQ(BarsOutOfTheirRows(manager), L"");
                AfxDeleteTempMaps();
                throw;
            }
            EXPECT_EQ(nBars + 1, manager.GetCount());
            if (!bTearOff)
            {
                EXPECT_EQ(manager.GetDockBar(zmrBarTop), pBar->GetDockBar());
            }
            manager.RemoveToolBar(pBar);
            AfxDeleteTempMaps();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    RemoveBars(manager);
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, MakingEachTypeOfControlOnAShownBarGivesBackWhatItTook)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    manager.EnableActions();
    CZMRToolBar* pBar = manager.AddToolBar(L"Types", 1);
    for (int nType = zmrControlButton; nType <= zmrControlRadioButton; nType++)
    {
        SCOPED_TRACE(::testing::Message() << "type " << nType);
        // Made with a new action of its id, laid out on the bar, and removed
        // again with the action.
        EachAllocationFails([&] {
            CZMRControl* pControl = nullptr;
            try
            {
                pControl = pBar->GetControls()->Add(nType, 300 + nType);
                if (pControl)
                {
                    pControl->SetCaption(L"Control");
                    pBar->OnRecalcLayout();
                    pSite->RecalcLayout();
                }
            }
            catch (...)
            {
                if (pControl)
                    pBar->GetControls()->Remove(pControl);
                manager.GetActions()->RemoveAll();
                throw;
            }
            if (pControl)
                pBar->GetControls()->Remove(pControl);
            manager.GetActions()->RemoveAll();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, NewShellCompletionFlagsOfAShownFieldGiveBackWhatTheyTook)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = manager.AddToolBar(L"Fields", 1);
    auto* pEdit = static_cast<CZMRControlEdit*>(pBar->GetControls()->Add(zmrControlEdit, 41));
    auto* pCombo = static_cast<CZMRControlComboBox*>(pBar->GetControls()->Add(zmrControlComboBox, 42));
    pCombo->SetDropDownMode(TRUE);
    pBar->OnRecalcLayout();
    pSite->RecalcLayout();
    ASSERT_NE(pEdit->GetEditCtrl()->GetSafeHwnd(), nullptr);
    ASSERT_NE(pCombo->GetEditCtrl()->GetSafeHwnd(), nullptr);
    // The companion of the shell's completion made, replaced by one for
    // other flags and let go again; a failure leaves the field without one.
    EachAllocationFails([&] {
        pEdit->SetShellAutoCompleteFlags(SHACF_FILESYSTEM);
        pEdit->SetShellAutoCompleteFlags(SHACF_FILESYSTEM | SHACF_USETAB);
        pEdit->SetShellAutoCompleteFlags(0);
    });
    EachAllocationFails([&] {
        pCombo->SetShellAutoCompleteFlags(SHACF_FILESYSTEM);
        pCombo->SetShellAutoCompleteFlags(SHACF_FILESYSTEM | SHACF_USETAB);
        pCombo->SetShellAutoCompleteFlags(0);
    });
    EXPECT_EQ(pEdit->GetAutoCompleteWnd(), nullptr);
    EXPECT_EQ(pCombo->GetAutoCompleteWnd(), nullptr);
    pSite->DestroyWindow();
}

// A field with text, on a shown bar, whose window is made and goes again:
// the window's text copied as it goes may be what memory runs out on, and the
// window's own teardown still gives back what it holds, without a message box.
TEST(CommandBarsMemory, AFieldsWindowThatGoesWhileEachAllocationFailsGivesBackWhatItTookWithItsGdiObjects)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = manager.AddToolBar(L"Fields", 1);
    ASSERT_GT(LiveGdiObjects(), 0) << "the process's GDI objects cannot be counted";
    for (int nType : {int(zmrControlEdit), int(zmrControlComboBox)})
    {
        SCOPED_TRACE(::testing::Message() << "type " << nType);
        const auto makeAndLetGo = [&] {
            CZMRControl* pControl = nullptr;
            try
            {
                pControl = pBar->GetControls()->Add(nType, 41);
                if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pControl))
                {
                    pCombo->SetDropDownMode(TRUE);
                    pCombo->SetEditText(L"the text the window holds");
                }
                else
                    static_cast<CZMRControlEdit*>(pControl)->SetEditText(L"the text the window holds");
                pBar->OnRecalcLayout();
                pSite->RecalcLayout();
            }
            catch (...)
            {
                if (pControl)
                    pBar->GetControls()->Remove(pControl);
                throw;
            }
            pBar->GetControls()->Remove(pControl);
            // The bar's layout and paint that follow, now.
            PumpPendingMessages();
        };
        // What the rich edit and the bar make once are made now.
        makeAndLetGo();
        makeAndLetGo();
        EachAllocationFails([&] {
            const int nObjects = LiveGdiObjects();
            try
            {
                makeAndLetGo();
            }
            catch (...)
            {
                PumpPendingMessages();
                EXPECT_EQ(nObjects, LiveGdiObjects()) << "GDI objects";
                throw;
            }
            EXPECT_EQ(nObjects, LiveGdiObjects()) << "GDI objects";
        });
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, ExpandingEachListControlOfAMenuGivesBackWhatItTook)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    // Bars for the list of tool bars to name, each an item of its own.
    manager.AddToolBar(L"Standard", 1);
    manager.AddToolBar(L"Format", 2);
    pSite->RecalcLayout();
    CRuntimeClass* const kLists[] = {
        RUNTIME_CLASS(CZMRControlToolbars), RUNTIME_CLASS(CZMRControlOleItems),
        RUNTIME_CLASS(CZMRControlWorkspaceActions), RUNTIME_CLASS(CZMRControlWindowList),
        RUNTIME_CLASS(CZMRControlRecentFileList),
    };
    for (CRuntimeClass* pClass : kLists)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        // The list in a menu of the manager, put out into its items and let
        // go with them.
        EachAllocationFails([&] {
            auto* pPopup = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
            if (!pPopup)
                return;
            try
            {
                pPopup->SetBarManager(&manager);
                CZMRControl* pList = pPopup->GetControls()->AddControl(
                    static_cast<CZMRControl*>(pClass->CreateObject()), 60);
                if (pList)
                    pList->ExpandIntoItems(0);
            }
            catch (...)
            {
                pPopup->InternalRelease();
                throw;
            }
            pPopup->InternalRelease();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, APopupWhoseOpeningRanOutOfMemoryIsClosedAndRedrawsWhenItIsOpenedAgain)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(&manager);
    ASSERT_NE(pPopup, nullptr);
    for (int i = 0; i < 3; i++)
        pPopup->GetControls()->Add(zmrControlButton, 100 + i)->SetCaption(L"Item");
    auto close = [&] {
        if (pPopup->GetSafeHwnd())
            pPopup->SetMenuLoopActive(FALSE);
        AfxDeleteTempMaps();
    };
    // The menu opened again after a failed opening: a change to it shows.
    auto openAgain = [&] {
        close();
        pPopup->SetAnchor(CPoint(100, 100));
        ASSERT_TRUE(pPopup->OpenAsPopup(nullptr));
        const HWND hWnd = pPopup->GetSafeHwnd();
        ::UpdateWindow(hWnd);
        pPopup->Redraw();
        RECT rc;
        EXPECT_TRUE(::GetUpdateRect(hWnd, &rc, FALSE)) << "the popup's redraw was held";
        ::ValidateRect(hWnd, nullptr);
        close();
    };
    // The site hears of each opening and of each closing, a failed opening
    // included.
    static HWND s_hSite = nullptr;
    static int s_nOpening = 0, s_nClosed = 0;
    struct CNotices
    {
        static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
        {
            const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (nCode == HC_ACTION && pMessage->hwnd == s_hSite)
            {
                s_nOpening += pMessage->message == ZMR_WM_POPUPOPENING;
                s_nClosed += pMessage->message == ZMR_WM_POPUPCLOSED;
            }
            return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
        }
    };
    s_hSite = pSite->GetSafeHwnd();
    const HHOOK hNotices = ::SetWindowsHookExW(WH_CALLWNDPROC, CNotices::Hook, nullptr, ::GetCurrentThreadId());
    EachAllocationFails([&] {
        s_nOpening = s_nClosed = 0;
        try
        {
            pPopup->SetAnchor(CPoint(100, 100));
            pPopup->OpenAsPopup(nullptr);
        }
        catch (...)
        {
            EXPECT_EQ(s_nOpening, s_nClosed) << "the site heard of an opening but not of its end";
            // Nothing is left open that no one would close.
            EXPECT_FALSE(pPopup->IsTrackingMode());
            EXPECT_FALSE(manager.GetMouseManager()->IsTrackedBar(pPopup));
            EXPECT_EQ(nullptr, pPopup->GetSafeHwnd()) << "a popup window no one shows or closes";
            openAgain();
            throw;
        }
        close();
    });
    ::UnhookWindowsHookEx(hNotices);
    pPopup->InternalRelease();
    pSite->DestroyWindow();
}

namespace
{
std::function<void()> g_onTrackTimer;
void CALLBACK OnTrackTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    if (g_onTrackTimer)
        g_onTrackTimer();
}
} // namespace

TEST(CommandBarsMemory, ATrackedPopupWhoseOpeningRanOutOfMemoryKeepsNoRecordOfTheCall)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(&manager);
    ASSERT_NE(pPopup, nullptr);
    for (int i = 0; i < 3; i++)
        pPopup->GetControls()->Add(zmrControlButton, 100 + i)->SetCaption(L"Item");
    // The popup's loop, when the popup opens, ends at once: the user closed
    // it. The pointer stays away from the popup, whose hot tracking is not
    // what this sweeps.
    g_onTrackTimer = [&] { pPopup->SetMenuLoopActive(FALSE); };
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 5, ::GetSystemMetrics(SM_CYSCREEN) - 5);
    const DWORD nRefs = pPopup->InternalAddRef() - 1;
    pPopup->InternalRelease();
    EachAllocationFails([&] {
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 1, OnTrackTimer);
        try
        {
            CZMRCommandBar::TrackPopupBar(pPopup, zmrTrackReturnCmd, 100, 100, pSite);
        }
        catch (...)
        {
            ::KillTimer(nullptr, nTimer);
            // A result slot left behind would point into the call's frame.
            EXPECT_EQ(nullptr, pPopup->m_pReturnCmd);
            EXPECT_EQ(0u, pPopup->GetTrackFlags());
            EXPECT_EQ(nRefs + 1, pPopup->InternalAddRef()) << "the call kept a reference";
            pPopup->InternalRelease();
            EXPECT_FALSE(pPopup->IsTrackingMode());
            EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
            AfxDeleteTempMaps();
            throw;
        }
        ::KillTimer(nullptr, nTimer);
        AfxDeleteTempMaps();
    });
    g_onTrackTimer = nullptr;
    pPopup->InternalRelease();
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, AnEventThatRunsOutOfMemoryUnderAnOpenPopupRaisesNothingThroughTheSystem)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    // The frame's status text is not what this sweeps.
    manager.GetOptions()->bShowStatusDescriptions = FALSE;
    ::SetForegroundWindow(pSite->GetSafeHwnd());
    // The window with the focus under the menu hears of no key the menu had.
    static int s_nKeysReached = 0;
    struct CKeyCounter
    {
        static LRESULT CALLBACK Proc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
        {
            if (nMessage == WM_KEYDOWN)
                s_nKeysReached++;
            return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
        }
    };
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CKeyCounter::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZMRKeyCounter";
    ::RegisterClassW(&wc);
    const HWND hFocus = ::CreateWindowExW(0, L"ZMRKeyCounter", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                          pSite->GetSafeHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hFocus);
    ::SetFocus(hFocus);
    s_nKeysReached = 0;
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(&manager);
    ASSERT_NE(pPopup, nullptr);
    for (int i = 0; i < 3; i++)
        pPopup->GetControls()->Add(zmrControlButton, 100 + i)->SetCaption(L"Item");
    CRect rcSite;
    pSite->GetWindowRect(&rcSite);
    const CPoint ptAway(rcSite.right - 20, rcSite.bottom - 20);
    ::SetCursorPos(ptAway.x, ptAway.y);
    pPopup->SetAnchor(rcSite.TopLeft() + CSize(10, 40));
    ASSERT_TRUE(pPopup->OpenAsPopup(nullptr));
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    ASSERT_FALSE(rcPopup.PtInRect(ptAway));
    // The tracked bars hear of each event through the thread's mouse and
    // keyboard hooks, which the system calls: the pointer moving about over
    // the frame, away from the open popup, and the arrow key that moves the
    // popup's hot item.
    int nEvent = 0;
    const struct
    {
        const char* pszName;
        std::function<void()> send;
    } events[] = {
        {"the pointer moves", [&] { ::SetCursorPos(ptAway.x - nEvent % 7, ptAway.y); }},
        {"an arrow key", [] {
             CTestInput::Key(VK_DOWN, true);
             CTestInput::Key(VK_DOWN, false);
         }},
    };
    for (const auto& e : events)
    {
        SCOPED_TRACE(e.pszName);
        EachAllocationFails([&] {
            nEvent++;
            e.send();
            try
            {
                MSG msg;
                while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageW(&msg);
            }
            catch (...)
            {
                ADD_FAILURE() << "an exception came out of the system's message retrieval";
                throw;
            }
            AfxDeleteTempMaps();
        });
        EXPECT_TRUE(pPopup->IsTrackingMode());
        EXPECT_EQ(0, s_nKeysReached) << "a key the menu had reached the window under it";
        if (::testing::Test::HasFailure())
            break;
    }
    ::DestroyWindow(hFocus);
    pPopup->SetMenuLoopActive(FALSE);
    pPopup->InternalRelease();
    pSite->DestroyWindow();
}

namespace
{
// A window whose look at a message before it is sent runs out of memory, as
// a program's accelerators or its own translation could.
class CRaisingBeforeTranslation : public CWnd
{
public:
    static const UINT kMessage = WM_APP + 7;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == kMessage)
            AfxThrowMemoryException();
        return CWnd::PreTranslateMessage(pMsg);
    }
};
} // namespace

TEST(CommandBarsMemory, ATrackedPopupWhoseLoopRaisesIsClosedAndKeepsNoRecordOfTheCall)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(&manager);
    ASSERT_NE(pPopup, nullptr);
    for (int i = 0; i < 3; i++)
        pPopup->GetControls()->Add(zmrControlButton, 100 + i)->SetCaption(L"Item");
    CRaisingBeforeTranslation raising;
    ASSERT_TRUE(raising.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), pSite, 1));
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 5, ::GetSystemMetrics(SM_CYSCREEN) - 5);
    const DWORD nRefs = pPopup->InternalAddRef() - 1;
    pPopup->InternalRelease();
    // Once the popup is open, the message comes to the loop; a safety timer
    // closes a loop it did not end.
    g_onTrackTimer = [&] { ::PostMessageW(raising.GetSafeHwnd(), CRaisingBeforeTranslation::kMessage, 0, 0); };
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 1, OnTrackTimer);
    bool bRaised = false;
    try
    {
        CZMRCommandBar::TrackPopupBar(pPopup, zmrTrackReturnCmd, 100, 100, pSite);
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        bRaised = true;
    }
    ::KillTimer(nullptr, nTimer);
    g_onTrackTimer = nullptr;
    EXPECT_TRUE(bRaised) << "the loop's exception reaches the caller";
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_EQ(nullptr, pPopup->GetSafeHwnd()) << "a popup left open with no loop to close it";
    EXPECT_EQ(nullptr, pPopup->m_pReturnCmd);
    EXPECT_EQ(nRefs + 1, pPopup->InternalAddRef()) << "the loop kept a reference";
    pPopup->InternalRelease();
    if (pPopup->GetSafeHwnd())
        pPopup->SetMenuLoopActive(FALSE);
    raising.DestroyWindow();
    pPopup->InternalRelease();
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, AThreadsManagerThatCannotBeMadeRaisesTheMemoryExceptionAndKeepsNothing)
{
    // A thread's first mouse or keyboard manager, asked for while each
    // allocation fails in turn, each time in a new thread (the test's thread
    // has its managers). A manager made goes with its thread.
    const std::function<void()> asks[] = {[] { CZMRMouseManager::GetThreadMouseManager(); },
                                          [] { CZMRKeyboardManager::GetThreadKeyboardManager(); }};
    for (const auto& ask : asks)
    {
        for (int nth = 0;; nth++)
        {
            SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
            enum { made, memory, standard, other } outcome = made;
            bool bFailed = false;
            const long nBefore = AllocationFaults::Live();
            std::thread thread([&] {
                AllocationFaults::Arm(nth);
                try
                {
                    ask();
                }
                catch (CMemoryException* e)
                {
                    e->Delete();
                    outcome = memory;
                }
                catch (const std::bad_alloc&)
                {
                    outcome = standard;
                }
                catch (CException* e)
                {
                    e->Delete();
                    outcome = other;
                }
                bFailed = AllocationFaults::Disarm();
            });
            thread.join();
            EXPECT_TRUE(outcome == made || outcome == memory) << "the framework's memory exception, or a manager";
            EXPECT_EQ(nBefore, AllocationFaults::Live()) << "blocks kept";
            if (!bFailed || ::testing::Test::HasFailure())
                break;
        }
    }
}

TEST(CommandBarsMemory, AMeasuringContextTheMapCannotTakeGivesTheScreensBack)
{
    // A screen context of the system's cache that was given back is the one
    // asked for next; one still held, or deleted, is not.
    auto nextDC = [] {
        HDC h = ::GetDC(nullptr);
        ::ReleaseDC(nullptr, h);
        return h;
    };
    const HDC hFirst = nextDC();
    EachAllocationFails([&] {
        try
        {
            CZMRMeasureDC dc(nullptr);
        }
        catch (...)
        {
            EXPECT_EQ(nextDC(), hFirst) << "the screen's context was not given back";
            throw;
        }
        EXPECT_EQ(nextDC(), hFirst);
    });
}

TEST(CommandBarsMemory, CopyingAPopupWithItsBarGivesBackWhatItTook)
{
    CZMRToolBar toolBar;
    CZMRControl* pPopup = toolBar.GetControls()->Add(zmrControlPopup, 90);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_NE(pPopup->GetCommandBar(), nullptr);
    pPopup->SetCaption(L"Tools");
    pPopup->GetCommandBar()->GetControls()->Add(zmrControlButton, 91);
    pPopup->GetCommandBar()->GetControls()->Add(zmrControlPopup, 92);
    // The copy of the control, of its bar and of the bar's controls.
    EachAllocationFails([&] {
        if (CZMRControl* pCopy = pPopup->Clone(TRUE))
            pCopy->InternalRelease();
    });
    CZMRControl* pCopy = pPopup->Clone(TRUE);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pCopy->GetCommandBar(), pPopup->GetCommandBar());
    EXPECT_EQ(pCopy->GetCommandBar()->GetControlCount(), 2);
    pCopy->InternalRelease();
}

TEST(CommandBarsMemory, AControlTheSiteGivesForAMenuItemIsLetGoOnceWhenTheBarCannotTakeIt)
{
    CRecordingWnd site;
    ASSERT_TRUE(site.Create());
    site.m_messages.reserve(64);   // so that recording asks for no memory below
    CZMRBarManager* pManager = new CZMRBarManager;
    pManager->SetSite(&site);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 601, L"&Given");
    // The site hands the bar a reference of its control for the item; the
    // test keeps one of its own, the only one left after each run.
    CZMRControl* pGiven = new CZMRControlLabel;
    site.m_answer = [&](UINT nMessage, WPARAM, LPARAM lParam) -> LRESULT {
        if (nMessage != ZMR_WM_BEFORECREATECONTROL)
            return 0;
        pGiven->InternalAddRef();
        reinterpret_cast<ZMR_CREATECONTROL_RECORD*>(lParam)->pControl = pGiven;
        return 1;
    };
    const auto references = [&] {
        pGiven->InternalAddRef();
        return pGiven->InternalRelease();
    };
    int nRunsAmiss = 0;
    // A new bar each time, whose collection must grow for the item.
    EachAllocationFails([&] {
        site.m_messages.clear();
        try
        {
            CZMRToolBar toolBar;
            toolBar.SetBarManager(pManager);
            toolBar.GetControls()->AddMenuItem(&menu, 0);
        }
        catch (...)
        {
            nRunsAmiss += references() != 1;
            throw;
        }
        nRunsAmiss += references() != 1;
    });
    EXPECT_EQ(nRunsAmiss, 0) << "the site's reference was kept or let go twice";
    if (nRunsAmiss == 0)
        pGiven->InternalRelease();
    pManager->InternalRelease();
}

namespace
{
// The controls of a collection, their popups' bars and the controls of
// those, and its original controls, all the way down.
int CountControls(CZMRControls* pControls)
{
    int nCount = 0;
    for (int i = 0; pControls && i < pControls->GetCount(); i++)
    {
        CZMRCommandBar* pBar = pControls->GetAt(i)->GetCommandBar();
        nCount += 1 + (pBar ? 1 + CountControls(pBar->GetControls()) : 0);
    }
    if (pControls && pControls->GetOriginalControls())
        nCount += CountControls(pControls->GetOriginalControls());
    return nCount;
}

// A control of every kind with its texts, and a popup with a bar of its own.
void FillWithEveryKind(CZMRCommandBar* pBar)
{
    int nId = 40;
    for (CRuntimeClass* pClass : kControlKinds)
    {
        CZMRControl* pControl = static_cast<CZMRControl*>(pClass->CreateObject());
        pControl->SetCaption(L"Find");
        pControl->SetTooltip(L"Find the text");
        pBar->GetControls()->AddControl(pControl, nId++);
    }
    auto* pPopup = static_cast<CZMRControlPopup*>(pBar->GetControls()->Add(zmrControlPopup, nId++));
    auto* pSub = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    pSub->GetControls()->Add(zmrControlButton, nId++);
    pSub->GetControls()->Add(zmrControlButton, nId++);
    pPopup->SetCommandBar(pSub);
    pSub->InternalRelease();
}
} // namespace

TEST(CommandBarsMemory, CopyingEachKindOfControlAndABarGivesBackWhatItTookOrAWholeCopy)
{
    CRuntimeClass* const kBars[] = {RUNTIME_CLASS(CZMRToolBar), RUNTIME_CLASS(CZMRMenuBar),
                                    RUNTIME_CLASS(CZMRDialogBar)};
    for (CRuntimeClass* pBarClass : kBars)
    {
        SCOPED_TRACE(pBarClass->m_lpszClassName);
        auto* pBar = static_cast<CZMRCommandBar*>(pBarClass->CreateObject());
        FillWithEveryKind(pBar);
        // A dialog bar's copy takes its caption too.
        CZMRDialogBar* pDialogBar = DYNAMIC_DOWNCAST(CZMRDialogBar, pBar);
        if (pDialogBar)
            pDialogBar->SetCaption(L"Form");
        // Its original controls, made and let go; then kept, as a
        // customizable bar keeps them.
        EachAllocationFails([&] {
            pBar->GetControls()->CreateOriginalControls();
            pBar->GetControls()->SetOriginalControls(nullptr);
        });
        pBar->GetControls()->CreateOriginalControls();
        // The bar: a copy has every control, or the failure reaches the
        // caller and nothing of the copy is kept.
        EachAllocationFails([&] {
            CZMRCommandBar* pClone = pBar->Clone(TRUE);
            if (!pClone)
            {
                ADD_FAILURE() << "no copy, and no word of it";
                return;
            }
            EXPECT_EQ(CountControls(pClone->GetControls()), CountControls(pBar->GetControls()))
                << "the copy lacks a control";
            if (pDialogBar)
            {
                EXPECT_EQ(static_cast<CZMRDialogBar*>(pClone)->GetCaption(), L"Form");
            }
            pClone->InternalRelease();
        });
        // Each control, alone and into a collection, which keeps no
        // half-made copy.
        for (int i = 0; i < pBar->GetControls()->GetCount() && !::testing::Test::HasFailure(); i++)
        {
            CZMRControl* pSource = pBar->GetControls()->GetAt(i);
            SCOPED_TRACE(pSource->GetRuntimeClass()->m_lpszClassName);
            EachAllocationFails([&] {
                CZMRControl* pClone = pSource->Clone(TRUE);
                if (!pClone)
                {
                    ADD_FAILURE() << "no copy, and no word of it";
                    return;
                }
                EXPECT_EQ(pClone->GetRuntimeClass(), pSource->GetRuntimeClass());
                pClone->InternalRelease();
            });
            EachAllocationFails([&] {
                CZMRControls* pControls = new CZMRControls;
                try
                {
                    EXPECT_NE(pControls->AddCopy(pSource, -1, TRUE), nullptr) << "no copy, and no word of it";
                }
                catch (...)
                {
                    EXPECT_EQ(pControls->GetCount(), 0) << "a half-made copy stays in the collection";
                    pControls->InternalRelease();
                    throw;
                }
                EXPECT_EQ(pControls->GetCount(), 1);
                pControls->InternalRelease();
            });
        }
        pBar->InternalRelease();
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(CommandBarsMemory, TheBackgroundOfTheFrameADockBarOrABarIsErasedWithoutAskingForMemory)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = manager.AddToolBar(L"A", 1);
    pSite->RecalcLayout();
    // Erased while windows go or move, in the middle of a load or a layout:
    // a failure there would reach no caller.
    const struct
    {
        const char* pszName;
        HWND hWnd;
    } windows[] = {
        {"frame", pSite->GetSafeHwnd()},
        {"dock bar", manager.GetDockBar(zmrBarTop)->GetSafeHwnd()},
        {"tool bar", pBar->GetSafeHwnd()},
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.pszName);
        HDC hDC = ::GetDC(w.hWnd);
        const LRESULT lErased = ::SendMessageW(w.hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
        AfxDeleteTempMaps();
        EachAllocationFails([&] {
            EXPECT_EQ(lErased, ::SendMessageW(w.hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0));
            AfxDeleteTempMaps();
        });
        ::ReleaseDC(w.hWnd, hDC);
    }
    RemoveBars(manager);
    pSite->DestroyWindow();
}

namespace
{
// Whether the window's client area shows these pixels (row by row), read
// without asking for memory.
bool ShowsPixels(HWND hWnd, SIZE sz, const std::vector<COLORREF>& pixels)
{
    HDC hDC = ::GetDC(hWnd);
    bool bSame = true;
    for (int y = 0; y < sz.cy && bSame; y++)
    {
        for (int x = 0; x < sz.cx && bSame; x++)
            bSame = ::GetPixel(hDC, x, y) == pixels[size_t(y) * size_t(sz.cx) + size_t(x)];
    }
    ::ReleaseDC(hWnd, hDC);
    return bSame;
}
} // namespace

TEST(CommandBarsMemory, ABarOrADockBarWhosePaintRunsOutOfMemoryAsksNothingAndIsDrawnWholeNextTime)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = AddBarOfButtons(manager);
    // Painted through its kept picture, as an animated bar is.
    pBar->GetAnimation()->SetEnabled(TRUE);
    pSite->RecalcLayout();
    CZMRDockBar* pDock = manager.GetDockBar(zmrBarTop);
    const struct
    {
        const char* pszName;
        HWND hWnd;
        std::function<void()> redraw;
    } windows[] = {
        {"tool bar", pBar->GetSafeHwnd(), [&] { pBar->Redraw(); }},
        {"dock bar", pDock->GetSafeHwnd(), [&] { pDock->Invalidate(FALSE); }},
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.pszName);
        // Redrawn whole; then a corner and the whole window, with the windows
        // in it, as the system asks when they are uncovered.
        auto paint = [&] {
            w.redraw();
            ::UpdateWindow(w.hWnd);
            const RECT rcCorner = {0, 0, 1, 1};
            ::RedrawWindow(w.hWnd, &rcCorner, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ::RedrawWindow(w.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        };
        paint();
        SIZE sz;
        const std::vector<COLORREF> drawn = ReadWindow(w.hWnd, sz, TRUE);
        AfxDeleteTempMaps();
        EachAllocationFails([&] {
            paint();
            // The paint after the one that failed shows all of it.
            const bool bFailedBefore = AllocationFaults::FailedCaller() != nullptr;
            ::RedrawWindow(w.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            if (bFailedBefore || !AllocationFaults::FailedCaller())
            {
                EXPECT_TRUE(ShowsPixels(w.hWnd, sz, drawn)) << "the window's pixels after its next paint";
            }
            // The picture the run made goes with the run.
            w.redraw();
            ::ValidateRect(w.hWnd, nullptr);
            AfxDeleteTempMaps();
        });
    }
    RemoveBars(manager);
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, ABarOrADockBarAskedForItsPictureWhileEachAllocationFailsAsksNothingAndKeepsTheDC)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = AddBarOfButtons(manager);
    pSite->RecalcLayout();
    // As a window that prints its children asks for their pictures, into a
    // DC it goes on drawing into.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateBitmap(400, 100, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const struct
    {
        const char* pszName;
        HWND hWnd;
    } windows[] = {
        {"tool bar", pBar->GetSafeHwnd()},
        {"dock bar", manager.GetDockBar(zmrBarTop)->GetSafeHwnd()},
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.pszName);
        EachAllocationFails([&] {
            ::SendMessageW(w.hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
            AfxDeleteTempMaps();
            RECT rcClip;
            ::GetClipBox(hDC, &rcClip);
            EXPECT_EQ(CRect(0, 0, 400, 100), CRect(rcClip)) << "the clip of the caller's DC";
        });
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    RemoveBars(manager);
    pSite->DestroyWindow();
}

TEST(CommandBarsMemory, GalleryEntriesAddedWhileEachAllocationFailsAreKeptOrLetGo)
{
    EachAllocationFails([] {
        CZMRControlGalleryItems* pItems = new CZMRControlGalleryItems;
        try
        {
            pItems->AddItem(1, L"Entry");
            pItems->AddLabel(L"Label");
        }
        catch (...)
        {
            pItems->InternalRelease();
            throw;
        }
        EXPECT_EQ(2, pItems->GetItemCount());
        pItems->InternalRelease();
    });
}

TEST(CommandBarsMemory, ABarWhoseLayoutRanOutOfMemoryLaysItselfOutAgain)
{
    CFrameHost* pSite = CFrameHost::Create();
    ASSERT_NE(pSite, nullptr);
    CZMRBarManager manager;
    ASSERT_TRUE(manager.Attach(pSite));
    CZMRToolBar* pBar = AddBarOfButtons(manager);
    pSite->RecalcLayout();
    // Docked, the bar is laid out by the frame's layout; floating, by its
    // own window's size. After a layout that raised, the program adds a
    // control and the bar lays itself out: it grows by the control.
    for (BOOL bFloating : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        if (bFloating)
        {
            ASSERT_TRUE(manager.FloatToolBar(pBar));
        }
        auto addControl = [&] {
            CRect rcBefore, rcAfter;
            pBar->GetWindowRect(&rcBefore);
            CZMRControl* pAdded = pBar->GetControls()->Add(zmrControlButton, 200);
            pAdded->SetCaption(L"Added");
            pBar->OnRecalcLayout();
            pBar->GetWindowRect(&rcAfter);
            EXPECT_GT(rcAfter.Width(), rcBefore.Width()) << "the bar did not lay itself out";
            pBar->GetControls()->Remove(pAdded);
            pBar->OnRecalcLayout();
        };
        // Once before: the bar's lists make the room of the added control.
        addControl();
        EachAllocationFails([&] {
            try
            {
                pBar->OnRecalcLayout();
            }
            catch (...)
            {
                addControl();
                AfxDeleteTempMaps();
                throw;
            }
            AfxDeleteTempMaps();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    RemoveBars(manager);
    pSite->DestroyWindow();
}
