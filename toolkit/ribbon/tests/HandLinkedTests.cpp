// A program built elsewhere links the toolkit by hand: the archives named on a
// plain link line, without the link options this build's library targets
// carry. What registers itself as the program starts comes in all the same:
// every theme number, the ribbon's theme and the command bars' tooltips for
// markup. Nothing here names a theme class or a registration.
#include "CFrameHost.h"
#include "CZMRBarManager.h"
#include "CZMRMarkupContext.h"
#include "CZMRPaintManager.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonTab.h"
#include "ZMRMarkupFacade.h"
#include <gtest/gtest.h>

TEST(HandLinked, EveryThemeNumberDrawsItsTheme)
{
    CZMRPaintManager::Done();
    for (int nTheme : {zmrThemeOffice, zmrThemeOffice2003, zmrThemeNativeXP, zmrThemeWhidbey, zmrThemeOffice2007,
                       zmrThemeRibbon, zmrThemeVisualStudio2008})
    {
        CZMRPaintManager::SetTheme(nTheme);
        EXPECT_EQ(nTheme, CZMRPaintManager::GetCurrent()->GetThemeKind()) << "theme " << nTheme;
        EXPECT_EQ(nTheme, CZMRPaintManager::GetCurrent()->m_nTheme) << "theme " << nTheme;
    }
    CZMRPaintManager::Done();
}

TEST(HandLinked, ARibbonDrawnByTheRibbonThemeByNumberHasItsHeight)
{
    CZMRPaintManager::SetTheme(zmrThemeRibbon);
    CFrameHost* pFrame = CFrameHost::Create(CRect(0, 0, 640, 480), L"Hand-linked ribbon");
    ASSERT_NE(nullptr, pFrame);
    auto* pManager = new CZMRBarManager;
    pManager->Attach(pFrame);
    auto* pRibbon = static_cast<CZMRRibbonBar*>(
        CZMRBarManager::CreateBar(RUNTIME_CLASS(CZMRRibbonBar), RUNTIME_CLASS(CZMRRibbonBar), pManager));
    ASSERT_NE(nullptr, pRibbon);
    pManager->AddBar(pRibbon);
    pManager->DockToolBarSide(pRibbon, zmrBarTop);
    pRibbon->LoadMenuBar(0);
    pRibbon->InsertTab(0, L"Home");
    pRibbon->SelectTab(0);
    pFrame->RecalcLayout();

    EXPECT_EQ(zmrThemeRibbon, pRibbon->GetPaintManager()->GetThemeKind());
    EXPECT_LT(0, pRibbon->GetGroupsAreaHeight()) << "the ribbon theme's groups band";
    CRect rc;
    pRibbon->GetWindowRect(&rc);
    EXPECT_EQ(pRibbon->GetTabsHeight() + pRibbon->GetCaptionHeight() + pRibbon->GetGroupsAreaHeight(), rc.Height());

    delete pManager;
    pFrame->DestroyWindow();
    CZMRPaintManager::Done();
}

TEST(HandLinked, AMarkupContextGetsTheCommandBarsToolTips)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CZMRMarkupContext* pContext = NewMarkupContext(hWnd);
    ASSERT_NE(nullptr, pContext);
    EXPECT_NE(nullptr, pContext->GetToolTipContext());
    DropMarkupContext(&pContext);
    ::DestroyWindow(hWnd);
}

// Loading saved bars finds each bar and control class by the name it was saved
// under, also one the program itself never names (a layout saved by another
// version of it, say): every class a layout may hold is registered at start.
TEST(HandLinked, EverySavedBarAndControlClassIsFoundByName)
{
    const char* const classes[] = {
        "CZMRCommandBar", "CZMRPopupBar", "CZMRPopupToolBar", "CZMRControl", "CZMRToolBar", "CZMRControlProgress",
        "CZMRControlGallery", "CZMRControlComboBoxGalleryPopupBar", "CZMRControlEdit", "CZMRControlComboBox",
        "CZMRControlComboBoxPopupBar", "CZMRControlComboBoxList", "CZMRMenuBar", "CZMRControlWindowList",
        "CZMRControlToolbars", "CZMRControlOleItems", "CZMRControlRecentFileList", "CZMRControlSelector",
        "CZMRControlWorkspaceActions", "CZMRControlLabel", "CZMRControlCheckBox", "CZMRControlRadioButton",
        "CZMRControlMarkupLabel", "CZMRControlBitmap", "CZMRControlHyperlink", "CZMRControlTabWorkspace",
        "CZMRRibbonBar", "CZMRRibbonBarControlQuickAccessPopup", "CZMRControlPopup", "CZMRControlButton",
        "CZMRRibbonTab", "CZMRRibbonGroup", "CZMRRibbonGroupOption", "CZMRRibbonGroupControlPopup",
        "CZMRControlCustom", "CZMRRibbonGroupPopupToolBar", "CZMRRibbonControlTab", "CZMRRibbonControlSystemButton",
        "CZMRRibbonSystemPopupBar", "CZMRRibbonControlSystemPopupBarButton",
        "CZMRRibbonControlSystemPopupBarListItem", "CZMRRibbonControlSystemPopupBarListCaption",
        "CZMRRibbonControlSystemRecentFileList", "CZMRRibbonSystemPopupBarPage", "CZMRDialogBar"};
    for (const char* pszClass : classes)
    {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
        EXPECT_NE(nullptr, pClass) << pszClass << " is not registered";
        if (pClass)
        {
            EXPECT_EQ(0x80000021u, pClass->m_wSchema) << pszClass;
        }
    }
}
