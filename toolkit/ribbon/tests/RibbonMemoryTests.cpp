// Memory running out while ribbons are made and loaded: every element a
// saved state makes (the ribbon, its tabs, groups with controls of each
// kind, the quick-access controls and the system button) is given back, and
// the failure reaches the caller.
#include "AllocationFaults.h"
#include "EachAllocationFails.h"
#include "RibbonTestSupport.h"
#include "ArchiveStreams.h"
#include "CZMRControlButton.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlEdit.h"
#include "CZMRControlGallery.h"
#include "CZMRControlLabel.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include "CZMRPaintManager.h"
#include "CZMRPropExchangeArchive.h"
#include "CZMRRibbonBarControlQuickAccessPopup.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonControlSystemPopupBarButton.h"
#include "CZMRRibbonControlSystemPopupBarListItem.h"
#include "CZMRRibbonControlSystemRecentFileList.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonGroupOption.h"
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonSystemPopupBar.h"
#include "CZMRRibbonSystemPopupBarPage.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTabPopupToolBar.h"
#include "MemoryPropStore.h"
#include "window/AfxThreadState.h"

namespace
{
// The ribbon's elements, as a saved state or a program makes them by class.
CRuntimeClass* const kRibbonElements[] = {
    RUNTIME_CLASS(CZMRRibbonBar),
    RUNTIME_CLASS(CZMRRibbonTab),
    RUNTIME_CLASS(CZMRRibbonGroup),
    RUNTIME_CLASS(CZMRRibbonControlTab),
    RUNTIME_CLASS(CZMRRibbonGroupOption),
    RUNTIME_CLASS(CZMRRibbonGroupControlPopup),
    RUNTIME_CLASS(CZMRRibbonGroupPopupToolBar),
    RUNTIME_CLASS(CZMRRibbonTabPopupToolBar),
    RUNTIME_CLASS(CZMRRibbonBarControlQuickAccessPopup),
    RUNTIME_CLASS(CZMRRibbonControlSystemButton),
    RUNTIME_CLASS(CZMRRibbonSystemPopupBar),
    RUNTIME_CLASS(CZMRRibbonSystemPopupBarPage),
    RUNTIME_CLASS(CZMRRibbonControlSystemPopupBarButton),
    RUNTIME_CLASS(CZMRRibbonControlSystemPopupBarListItem),
    RUNTIME_CLASS(CZMRRibbonControlSystemRecentFileList),
};

// The kinds of control a ribbon group holds.
CRuntimeClass* const kGroupControls[] = {
    RUNTIME_CLASS(CZMRControlButton), RUNTIME_CLASS(CZMRControlPopup), RUNTIME_CLASS(CZMRControlEdit),
    RUNTIME_CLASS(CZMRControlComboBox), RUNTIME_CLASS(CZMRControlGallery), RUNTIME_CLASS(CZMRControlLabel),
};

// A customizable ribbon with a system button, two tabs with a group each
// (one with a control of every kind), and two quick-access controls.
void FillRibbon(CZMRRibbonBar* pRibbon)
{
    pRibbon->SetCustomizable(TRUE);
    pRibbon->AddSystemButton(700)->SetCaption(L"File");
    int nId = 1000;
    for (LPCWSTR lpszTab : {L"Home", L"Insert"})
    {
        CZMRRibbonTab* pTab = pRibbon->InsertTab(-1, lpszTab, nId++);
        CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
        pGroup->SetCaption(L"Kinds");
        pGroup->SetId(nId++);
        pGroup = pTab->GetGroups()->InsertAt(-1, pGroup);
        for (CRuntimeClass* pClass : kGroupControls)
        {
            CZMRControl* pSource = static_cast<CZMRControl*>(pClass->CreateObject());
            pSource->SetID(nId++);
            pSource->SetCaption(L"Control");
            pGroup->InsertControl(pSource, -1);
            pSource->InternalRelease();
        }
    }
    for (int i = 0; i < 2; i++)
    {
        CZMRControlButton button;
        button.SetID(nId++);
        pRibbon->GetQuickAccessControls()->AddCopy(&button);
    }
}

// The first tab of a filled ribbon, as a saved state.
CMemoryPropStore::Data StoredFirstTab(CRibbonHost* pHost, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    FillRibbon(pHost->Ribbon());
    CMemoryPropStore::Data data;
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        store.m_pOwnerContext = pParam;
        pHost->Ribbon()->GetTab(0)->DoPropExchange(&store);
    }
    return data;
}

void LoadTab(CZMRRibbonTab* pTab, CMemoryPropStore::Data& data, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    store.m_pOwnerContext = pParam;
    pTab->DoPropExchange(&store);
}

// Lets go of an element made by its class.
void ReleaseElement(CObject* pObject)
{
    if (CCmdTarget* pTarget = dynamic_cast<CCmdTarget*>(pObject))
        pTarget->InternalRelease();
    else
        delete pObject;
}
} // namespace

TEST(RibbonMemory, MakingEachElementGivesBackWhatItTook)
{
    for (CRuntimeClass* pClass : kRibbonElements)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        EachAllocationFails([&] {
            if (CObject* pObject = pClass->CreateObject())
                ReleaseElement(pObject);
        });
        if (::testing::Test::HasFailure())
            return;
    }
}

// A ribbon with every element loaded from each store, into a ribbon made by
// its class (as the manager's loading makes one) and into one made on the
// frame and shown there: a sweep of its own for each pair.
// The loads into a ribbon on the frame lay it out at each failure: their
// failure points are shared out among tests that run side by side.
struct RibbonLoadCase
{
    bool bArchive;
    bool bOnTheFrame;
    SweepShare share;
};

class RibbonLoad : public ::testing::TestWithParam<RibbonLoadCase>
{
};

TEST_P(RibbonLoad, WithEveryElementGivesBackWhatItTook)
{
    const bool bArchive = GetParam().bArchive;
    const bool bOnTheFrame = GetParam().bOnTheFrame;
    const SweepShare share = GetParam().share;
    CRibbonSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(pHost, nullptr);
    CZMRBarManager* pManager = pHost->Manager();
    ZMR_PROPEXCHANGE_PARAM param = {pManager, FALSE};
    FillRibbon(pHost->Ribbon());
    CMemoryPropStore::Data data;
    ArchiveStreams::Bytes bytes;
    if (bArchive)
    {
        bytes = ArchiveStreams::Store([&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            px.m_pOwnerContext = &param;
            pHost->Ribbon()->DoPropExchange(&px);
        });
    }
    else
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        store.m_pOwnerContext = &param;
        pHost->Ribbon()->DoPropExchange(&store);
    }
    const std::function<void(CZMRRibbonBar*)> load = [&](CZMRRibbonBar* pRibbon) {
        if (bArchive)
        {
            ArchiveStreams::Load(bytes, [&](CArchive& ar) {
                CZMRPropExchangeArchive px(ar);
                px.m_pOwnerContext = &param;
                pRibbon->DoPropExchange(&px);
            });
        }
        else
        {
            CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
            store.m_pOwnerContext = &param;
            pRibbon->DoPropExchange(&store);
        }
    };
    // The process-wide paint manager, which a ribbon whose loading failed
    // (and so has no manager) asks for as it goes, is made once per process.
    if (!CZMRPaintManager::GetCurrent())
        CZMRPaintManager::SetTheme(zmrThemeDefault);
    // The frame's record of the notifications the ribbons send keeps its
    // room; each run empties it.
    pHost->m_notifications.clear();
    pHost->m_notifications.reserve(64);
    if (!bOnTheFrame)
    {
        EachAllocationFails([&] {
            auto* pRibbon = static_cast<CZMRRibbonBar*>(RUNTIME_CLASS(CZMRRibbonBar)->CreateObject());
            if (!pRibbon)
                return;
            // What the program frees at its next idle time goes too.
            try
            {
                load(pRibbon);
            }
            catch (...)
            {
                pRibbon->InternalRelease();
                AfxDeleteTempMaps();
                throw;
            }
            pRibbon->InternalRelease();
            AfxDeleteTempMaps();
        }, nullptr, share);
    }
    else
    {
        EachAllocationFails([&] {
            auto* pRibbon = static_cast<CZMRRibbonBar*>(
                CZMRBarManager::CreateBar(RUNTIME_CLASS(CZMRRibbonBar), RUNTIME_CLASS(CZMRRibbonBar), pManager));
            if (!pRibbon)
                return;
            auto remove = [&] {
                if (pManager->GetBarIndex(pRibbon) != -1)
                    pManager->RemoveToolBar(pRibbon);
                else
                    pRibbon->InternalRelease();
                // What the program frees at its next idle time.
                AfxDeleteTempMaps();
                pHost->m_notifications.clear();
            };
            try
            {
                pManager->AddBar(pRibbon);
                pManager->DockToolBarSide(pRibbon, zmrBarBottom);
                load(pRibbon);
            }
            catch (...)
            {
                remove();
                throw;
            }
            remove();
        }, nullptr, share);
    }
    delete pHost;
}

INSTANTIATE_TEST_SUITE_P(RibbonMemory, RibbonLoad,
                         ::testing::Values(RibbonLoadCase{false, false, {0, 1}}, RibbonLoadCase{true, false, {0, 1}},
                                           RibbonLoadCase{true, true, {0, 2}}, RibbonLoadCase{true, true, {1, 2}},
                                           RibbonLoadCase{false, true, {0, 4}}, RibbonLoadCase{false, true, {1, 4}},
                                           RibbonLoadCase{false, true, {2, 4}}, RibbonLoadCase{false, true, {3, 4}}),
                         [](const ::testing::TestParamInfo<RibbonLoadCase>& info) {
                             const RibbonLoadCase& c = info.param;
                             std::string name = std::string(c.bArchive ? "FromAnArchive" : "FromANamedStore") +
                                                (c.bOnTheFrame ? "_IntoARibbonOnTheFrame" : "_IntoARibbonMadeByItsClass");
                             if (c.share.nCount > 1)
                                 name += "_Share" + std::to_string(c.share.nIndex + 1) + "Of" +
                                         std::to_string(c.share.nCount);
                             return name;
                         });

TEST(RibbonMemory, MakingEachKindOfControlInAShownGroupGivesBackWhatItTook)
{
    CRibbonSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(pHost, nullptr);
    CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(-1, L"Home", 2);
    pHost->Ribbon()->SelectTab(0);
    pHost->Layout();
    CZMRControls* pBarControls = pHost->Ribbon()->GetControls();
    for (CRuntimeClass* pClass : kGroupControls)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CZMRControl* pSource = static_cast<CZMRControl*>(pClass->CreateObject());
        pSource->SetID(500);
        pSource->SetCaption(L"Control");
        // Two copies of the source in a new group, whose list has no room
        // yet, laid out and removed with the group. A copy that fails is
        // neither in the group nor on the bar.
        EachAllocationFails([&] {
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(-1, new CZMRRibbonGroup);
            try
            {
                for (int i = 0; i < 2; i++)
                {
                    const int nInGroup = pGroup->GetCount();
                    const int nOnBar = pBarControls->GetCount();
                    try
                    {
                        pGroup->InsertControl(pSource, -1);
                    }
                    catch (...)
                    {
                        EXPECT_EQ(pGroup->GetCount(), nInGroup) << "a half-made copy stays in the group";
                        EXPECT_EQ(pBarControls->GetCount(), nOnBar) << "a copy stays on the bar";
                        throw;
                    }
                }
                pHost->Ribbon()->OnRecalcLayout();
            }
            catch (...)
            {
                pTab->GetGroups()->RemoveAll();
                throw;
            }
            pTab->GetGroups()->RemoveAll();
        });
        pSource->InternalRelease();
        if (::testing::Test::HasFailure())
            break;
    }
    delete pHost;
}

TEST(RibbonMemory, OpeningTheGroupAndTabPopupsOfARibbonGivesBackWhatItTook)
{
    CRibbonSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(pHost, nullptr);
    FillRibbon(pHost->Ribbon());
    pHost->Ribbon()->SelectTab(0);
    pHost->Layout();
    CZMRRibbonTab* pTab = pHost->Ribbon()->GetTab(0);
    ASSERT_NE(pTab, nullptr);
    CZMRRibbonGroup* pGroup = pTab->GetGroups()->GetAt(0);
    ASSERT_NE(pGroup, nullptr);
    // The popups a collapsed group and a minimized ribbon's tab open, each
    // a copy of the real group or tab, laid out and let go.
    const std::function<CZMRPopupToolBar*()> popups[] = {
        [&] { return new CZMRRibbonGroupPopupToolBar(pGroup); },
        [&] { return new CZMRRibbonTabPopupToolBar(pTab); },
    };
    for (const auto& make : popups)
    {
        EachAllocationFails([&] {
            CZMRPopupToolBar* pPopup = make();
            try
            {
                pPopup->CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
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
    delete pHost;
}

TEST(RibbonMemory, LoadingATabOutsideARibbonGivesBackWhatItTookAndAFailedLoadKeepsTheOldGroups)
{
    CRibbonSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(pHost, nullptr);
    ZMR_PROPEXCHANGE_PARAM param = {pHost->Manager(), FALSE};
    CMemoryPropStore::Data data = StoredFirstTab(pHost, &param);
    const auto load = [&](CZMRRibbonTab* pTab) { LoadTab(pTab, data, &param); };
    // With no bar to host them, the tab's groups keep their controls
    // themselves.
    EachAllocationFails([&] {
        auto* pTab = static_cast<CZMRRibbonTab*>(RUNTIME_CLASS(CZMRRibbonTab)->CreateObject());
        if (!pTab)
            return;
        try
        {
            load(pTab);
        }
        catch (...)
        {
            pTab->InternalRelease();
            throw;
        }
        pTab->InternalRelease();
    });
    auto* pTab = static_cast<CZMRRibbonTab*>(RUNTIME_CLASS(CZMRRibbonTab)->CreateObject());
    load(pTab);
    ASSERT_EQ(pTab->GetGroups()->GetCount(), 1);
    EXPECT_EQ(pTab->GetGroups()->GetAt(0)->GetCount(), int(std::size(kGroupControls)));
    pTab->InternalRelease();

    // Into a tab with groups: a load that fails leaves them as they were.
    // Five old groups fill the list's room: the loaded group needs more.
    const int kOld = 5;
    EachAllocationFails([&] {
        auto* pTab = static_cast<CZMRRibbonTab*>(RUNTIME_CLASS(CZMRRibbonTab)->CreateObject());
        if (!pTab)
            return;
        try
        {
            CZMRRibbonGroup* old[kOld] = {};
            for (CZMRRibbonGroup*& pGroup : old)
                pGroup = pTab->GetGroups()->InsertAt(-1, new CZMRRibbonGroup);
            try
            {
                load(pTab);
            }
            catch (...)
            {
                EXPECT_EQ(pTab->GetGroups()->GetCount(), kOld) << "the old groups went";
                for (int i = 0; i < kOld && i < pTab->GetGroups()->GetCount(); i++)
                    EXPECT_EQ(pTab->GetGroups()->GetAt(i), old[i]);
                throw;
            }
            EXPECT_EQ(pTab->GetGroups()->GetCount(), 1);
        }
        catch (...)
        {
            pTab->InternalRelease();
            throw;
        }
        pTab->InternalRelease();
    });
    delete pHost;
}

namespace
{
// What a copy of a ribbon must hold: its tabs, their groups and the groups'
// controls, the system button and the quick-access controls.
std::vector<int> ShapeOf(CZMRRibbonBar* pRibbon)
{
    std::vector<int> shape = {pRibbon->GetTabCount(), pRibbon->GetSystemButton() != nullptr,
                              pRibbon->GetQuickAccessControls()->GetCount()};
    for (int i = 0; i < pRibbon->GetTabCount(); i++)
    {
        CZMRRibbonGroups* pGroups = pRibbon->GetTab(i)->GetGroups();
        shape.push_back(pGroups->GetCount());
        for (int j = 0; j < pGroups->GetCount(); j++)
            shape.push_back(pGroups->GetAt(j)->GetCount());
    }
    return shape;
}
} // namespace

TEST(RibbonMemory, CopyingARibbonAndItsOwnControlsGivesBackWhatItTookOrAWholeCopy)
{
    CRibbonSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(pHost, nullptr);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    FillRibbon(pRibbon);
    pRibbon->SelectTab(0);
    pHost->Layout();
    // A copy has every tab, group and control, or the failure reaches the
    // caller and nothing of the copy is kept, once the program has freed
    // what it frees at its next idle time.
    const std::vector<int> shape = ShapeOf(pRibbon);
    EachAllocationFails([&] {
        CZMRCommandBar* pClone = nullptr;
        auto release = [&] {
            if (pClone)
                pClone->InternalRelease();
            AfxDeleteTempMaps();
        };
        try
        {
            pClone = pRibbon->Clone(TRUE);
            if (!pClone)
            {
                ADD_FAILURE() << "no copy, and no word of it";
            }
            else
            {
                EXPECT_EQ(ShapeOf(static_cast<CZMRRibbonBar*>(pClone)), shape) << "the copy lacks a part";
            }
        }
        catch (...)
        {
            release();
            throw;
        }
        release();
    });
    // A control copied onto the quick-access row of a new ribbon, whose
    // lists have no room yet, is on the row and on the bar, or on neither.
    CZMRControlButton button;
    button.SetID(950);
    EachAllocationFails([&] {
        auto* pNew = static_cast<CZMRRibbonBar*>(RUNTIME_CLASS(CZMRRibbonBar)->CreateObject());
        if (!pNew)
            return;
        CZMRRibbonQuickAccessControls* pQuickAccess = pNew->GetQuickAccessControls();
        const int nOnBar = pNew->GetControlCount();
        try
        {
            pQuickAccess->AddCopy(&button);
        }
        catch (...)
        {
            EXPECT_EQ(pQuickAccess->GetCount(), 0) << "a copy stays on the row";
            EXPECT_EQ(pNew->GetControlCount(), nOnBar) << "a copy stays on the bar";
            pNew->InternalRelease();
            throw;
        }
        pNew->InternalRelease();
    });
    // The ribbon's own kinds of control, each copied alone.
    CZMRControl* const sources[] = {
        pRibbon->GetSystemButton(), pRibbon->GetQuickAccessCustomizeButton(), pRibbon->GetControlTab(),
        pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetOptionButton(),
        pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetPopupButton(),
    };
    for (CZMRControl* pSource : sources)
    {
        SCOPED_TRACE(pSource->GetRuntimeClass()->m_lpszClassName);
        EachAllocationFails([&] {
            CZMRControl* pClone = pSource->Clone(TRUE);
            if (!pClone)
            {
                ADD_FAILURE() << "no copy, and no word of it";
                return;
            }
            if (auto* pTabs = dynamic_cast<CZMRRibbonControlTab*>(pClone))
            {
                EXPECT_EQ(pTabs->GetItemCount(), pRibbon->GetTabCount()) << "the copy lacks a tab";
            }
            pClone->InternalRelease();
        });
        if (::testing::Test::HasFailure())
            break;
    }
    delete pHost;
}

namespace
{
// What a ribbon holds, in order: the ids of the controls on its bar that
// belong to no group and of those that belong to one, of its quick-access
// controls, of its system button (0 for none) and of its tabs, and the
// selected tab's index; -1 ends each part.
std::vector<int> HeldIds(CZMRRibbonBar* pRibbon)
{
    std::vector<int> ids;
    for (BOOL bOfGroups : {FALSE, TRUE})
    {
        for (int i = 0; i < pRibbon->GetControlCount(); i++)
        {
            if ((pRibbon->GetControl(i)->GetRibbonGroup() != nullptr) == bOfGroups)
                ids.push_back(pRibbon->GetControl(i)->GetID());
        }
        ids.push_back(-1);
    }
    for (int i = 0; i < pRibbon->GetQuickAccessControls()->GetCount(); i++)
        ids.push_back(pRibbon->GetQuickAccessControls()->GetAt(i)->GetID());
    ids.push_back(-1);
    ids.push_back(pRibbon->GetSystemButton() ? pRibbon->GetSystemButton()->GetID() : 0);
    ids.push_back(-1);
    for (int i = 0; i < pRibbon->GetTabCount(); i++)
        ids.push_back(pRibbon->GetTab(i)->GetId());
    ids.push_back(-1);
    ids.push_back(pRibbon->GetControlTab()->GetCurSel());
    return ids;
}

// Puts a group with a button into the tab; the group's option and popup
// buttons carry its id.
void AddGroupWithButton(CZMRRibbonTab* pTab, int nGroupId, int nButtonId)
{
    CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
    pGroup->SetId(nGroupId);
    pGroup = pTab->GetGroups()->InsertAt(-1, pGroup);
    CZMRControlButton source;
    source.SetID(nButtonId);
    pGroup->InsertControl(&source, -1);
}

// A customizable ribbon with a system button, two tabs (the first selected,
// with a group), a control of its own and a quick-access control; or with
// none of these.
void FillOwnState(CZMRRibbonBar* pRibbon, BOOL bOwnState)
{
    pRibbon->SetCustomizable(TRUE);
    if (!bOwnState)
        return;
    pRibbon->AddSystemButton(900);
    AddGroupWithButton(pRibbon->InsertTab(-1, L"Own1", 901), 940, 930);
    pRibbon->InsertTab(-1, L"Own2", 902);
    pRibbon->SelectTab(0);
    pRibbon->GetControls()->Add(zmrControlButton, 910);
    CZMRControlButton button;
    button.SetID(920);
    pRibbon->GetQuickAccessControls()->AddCopy(&button);
}
} // namespace

TEST(RibbonMemory, ALoadThatRunsOutOfMemoryLeavesTheRibbonAsItWasOrTakesAllOfTheState)
{
    // A customizable ribbon with a system button, tabs (the second
    // selected, with a group), controls of its own and quick-access
    // controls, more of each than the ribbons loading them have.
    auto* pSaved = static_cast<CZMRRibbonBar*>(RUNTIME_CLASS(CZMRRibbonBar)->CreateObject());
    pSaved->SetCustomizable(TRUE);
    pSaved->AddSystemButton(700);
    for (int i = 0; i < 3; i++)
        pSaved->InsertTab(-1, L"Tab", 701 + i);
    AddGroupWithButton(pSaved->GetTab(1), 750, 760);
    pSaved->SelectTab(1);
    for (int i = 0; i < 6; i++)
    {
        pSaved->GetControls()->Add(zmrControlButton, 800 + i);
        CZMRControlButton button;
        button.SetID(850 + i);
        pSaved->GetQuickAccessControls()->AddCopy(&button);
    }
    const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        pSaved->DoPropExchange(&px);
    });
    pSaved->InternalRelease();
    auto load = [&](CZMRRibbonBar* pRibbon) {
        ArchiveStreams::Load(bytes, [&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            pRibbon->DoPropExchange(&px);
        });
    };

    // The whole stored state in its places: on the bar the system button,
    // the quick-access controls behind it, the two group scroll buttons (id
    // 0), the quick-access customize and more buttons, the tab strip, and
    // the loaded controls; the stored group's button and its option and
    // popup buttons; then the quick-access controls, the system button, the
    // tabs and the selected tab.
    const std::vector<int> loadedIds = {
        700, 850, 851, 852, 853, 854, 855, 0, 0, 9603, 9611, 9604, 800, 801, 802, 803, 804, 805, -1,
        760, 750, 750, -1,
        850, 851, 852, 853, 854, 855, -1,
        700, -1,
        701, 702, 703, -1,
        1};

    // Loaded into a ribbon with a state of its own, and into one without:
    // its system button then needs a place of its own on the bar. A load
    // that fails leaves every part of the ribbon as it was; one that does
    // not fail takes every part of the state.
    for (BOOL bOwnState : {TRUE, FALSE})
    {
        SCOPED_TRACE(bOwnState ? "a ribbon with a state of its own" : "a ribbon with nothing of its own");
        EachAllocationFails([&] {
            auto* pRibbon = static_cast<CZMRRibbonBar*>(RUNTIME_CLASS(CZMRRibbonBar)->CreateObject());
            if (!pRibbon)
                return;
            std::vector<int> ownIds;
            BOOL bLoading = FALSE;
            try
            {
                FillOwnState(pRibbon, bOwnState);
                ownIds = HeldIds(pRibbon);
                bLoading = TRUE;
                load(pRibbon);
                bLoading = FALSE;
                EXPECT_EQ(HeldIds(pRibbon), loadedIds) << "a load took part of the state";
            }
            catch (...)
            {
                if (bLoading)
                {
                    EXPECT_EQ(HeldIds(pRibbon), ownIds) << "a failed load changed the ribbon";
                }
                pRibbon->InternalRelease();
                AfxDeleteTempMaps();
                throw;
            }
            pRibbon->InternalRelease();
            AfxDeleteTempMaps();
        });
        if (::testing::Test::HasFailure())
            break;
    }
}

namespace
{
// The ribbon's answer to its controls' notifications, called as the
// executed control calls it, so that what it raises reaches the test.
struct CRibbonNotifications : CZMRRibbonBar
{
    static LRESULT Notify(CZMRRibbonBar* pRibbon, WPARAM wParam, NMZMRCONTROL* pNM)
    {
        return (pRibbon->*&CRibbonNotifications::OnControlNotify)(wParam, reinterpret_cast<LPARAM>(pNM));
    }
};
} // namespace

namespace
{
// A shown ribbon of the program's own state whose second tab has a group,
// both tabs laid out once, on the first; the frame's record of
// notifications keeps its room, so that a run's notices ask for no memory.
CRibbonHost* ShownWithTwoTabsLaidOut()
{
    CRibbonHost* pHost = CRibbonHost::Create();
    if (!pHost)
        return nullptr;
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    FillOwnState(pRibbon, TRUE);
    AddGroupWithButton(pRibbon->GetTab(1), 941, 931);
    pRibbon->SelectTab(1);
    pHost->Layout();
    pRibbon->SelectTab(0);
    pHost->Layout();
    pHost->m_notifications.clear();
    pHost->m_notifications.reserve(64);
    return pHost;
}
} // namespace

TEST(RibbonMemory, AddingToTheQuickAccessRowWhileEachAllocationFailsLetsTheControlGoAndTheRibbonLayItselfOut)
{
    CRibbonSkinBound skin;
    std::unique_ptr<CRibbonHost> pHost(ShownWithTwoTabsLaidOut());
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    // The context menu's "add" command, on a control of the ribbon made for
    // each run: the run lets it go at its end, so a reference the command
    // kept would keep its blocks. After a failure the user chooses the
    // other tab: its groups are laid out.
    EachAllocationFails([&] {
        CZMRControlButton item;
        CZMRControl* pTarget = pRibbon->GetControls()->Add(zmrControlButton, 960);
        item.SetTag(reinterpret_cast<DWORD_PTR>(pTarget));
        NMZMRCONTROL nm = {};
        nm.hdr.code = UINT(ZMR_CN_EXECUTE);
        nm.pControl = &item;
        auto letGo = [&] {
            if (CZMRControl* pCopy = pRibbon->GetQuickAccessControls()->FindCopyOf(pTarget))
                pRibbon->GetQuickAccessControls()->Remove(pCopy);
            pRibbon->GetControls()->Remove(pTarget);
            // The ribbon's picture, drawn again in the run, goes with it; the
            // frame's record of notifications keeps its room.
            pRibbon->Redraw();
            ::ValidateRect(pRibbon->GetSafeHwnd(), nullptr);
            pHost->m_notifications.clear();
            AfxDeleteTempMaps();
        };
        try
        {
            CRibbonNotifications::Notify(pRibbon, ZMR_ID_RIBBONQUICKACCESSADD, &nm);
        }
        catch (...)
        {
            // The other tab's controls had places from an earlier layout.
            CZMRRibbonGroup* pGroup = pRibbon->GetTab(1)->GetGroups()->GetAt(0);
            for (int i = 0; i < pGroup->GetCount(); i++)
                pGroup->GetAt(i)->SetRect(CRect());
            pRibbon->SelectTab(1);
            CRibbonHost::Pump();
            EXPECT_TRUE(SelectedGroupsPlaced(pRibbon)) << "the groups of the tab chosen after the failure";
            pRibbon->SelectTab(0);
            pHost->Layout();
            letGo();
            throw;
        }
        EXPECT_NE(nullptr, pRibbon->GetQuickAccessControls()->FindCopyOf(pTarget));
        letGo();
    });
}

TEST(RibbonMemory, ChoosingATabWhileEachAllocationFailsLeavesTheRibbonRedrawingAndTheChosenTabLaidOut)
{
    CRibbonSkinBound skin;
    std::unique_ptr<CRibbonHost> pHost(ShownWithTwoTabsLaidOut());
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    const HWND hRibbon = pRibbon->GetSafeHwnd();
    // The user chooses the second tab; each run ends on the first again.
    EachAllocationFails([&] {
        auto back = [&] {
            pRibbon->SelectTab(0);
            pHost->Layout();
            // The ribbon's picture, drawn again in the run, goes with it.
            pRibbon->Redraw();
            ::ValidateRect(hRibbon, nullptr);
            pHost->m_notifications.clear();
            AfxDeleteTempMaps();
        };
        try
        {
            pRibbon->SelectTab(1);
        }
        catch (...)
        {
            ::ValidateRect(hRibbon, nullptr);
            pRibbon->Redraw();
            RECT rcUpdate;
            EXPECT_TRUE(::GetUpdateRect(hRibbon, &rcUpdate, FALSE)) << "the ribbon's redraws are held";
            pHost->Layout();
            EXPECT_TRUE(SelectedGroupsPlaced(pRibbon)) << "the groups of the tab the ribbon shows as chosen";
            back();
            throw;
        }
        back();
    });
}

namespace
{
// The ribbon's rebuilding of its context headers, as its arrangement calls it.
struct CRibbonContextHeaders : CZMRRibbonBar
{
    static void Reposition(CZMRRibbonBar* pRibbon)
    {
        (pRibbon->*&CRibbonContextHeaders::RepositionContextHeaders)();
    }
};
} // namespace

TEST(RibbonMemory, ContextHeadersRebuiltWhileEachAllocationFailsGiveBackWhatTheyTook)
{
    std::unique_ptr<CRibbonHost> pHost(ShownWithTwoTabsLaidOut());
    ASSERT_TRUE(pHost);
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    pRibbon->GetTab(1)->SetContextColor(3);
    pRibbon->GetTab(1)->SetContextCaption(L"Table Tools");
    pHost->Layout();
    ASSERT_EQ(1, pRibbon->GetContextHeaders()->GetCount());
    // The headers a run made go at its end; the tabs let go of them first.
    auto letGo = [&] {
        for (int i = 0; i < pRibbon->GetTabCount(); i++)
            pRibbon->GetTab(i)->SetContextHeader(nullptr);
        pRibbon->GetContextHeaders()->RemoveAll();
    };
    EachAllocationFails([&] {
        try
        {
            CRibbonContextHeaders::Reposition(pRibbon);
        }
        catch (...)
        {
            letGo();
            throw;
        }
        EXPECT_EQ(1, pRibbon->GetContextHeaders()->GetCount());
        letGo();
    });
}
