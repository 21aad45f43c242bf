// Markup whose measured size saturates (as large as an int holds) in the
// command bars' hosts of markup: the tool bar label, the markup tip and a
// status pane with an icon keep sane geometry instead of wrapping around.
#include "ToolBarTestSupport.h"
#include "CFrameHost.h"
#include "CZMRControlMarkupLabel.h"
#include "CZMRControls.h"
#include "CZMRDefaultTheme.h"
#include "CZMRImageManager.h"
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"
#include "CZMRStoredBounds.h"
#include "CZMRToolTipContext.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>

namespace
{
// Texts whose desired size saturates in both directions.
const wchar_t* const kSaturatingTexts[] = {
    L"<Button Padding=\"1000000000\">x</Button>",
    L"<Button><Border BorderThickness=\"2147483647\"/></Button>",
};

const COLORREF kIconColour = RGB(255, 0, 0);

// A 16 x 16 icon, opaque and of one colour.
HICON CreateSolidIcon()
{
    BYTE andMask[16 * 16 / 8] = {};
    DWORD colour[16 * 16];
    for (DWORD& dw : colour)
        dw = 0xFF0000;
    return ::CreateIcon(nullptr, 16, 16, 1, 32, andMask, reinterpret_cast<const BYTE*>(colour));
}

class CIconPane : public CZMRStatusBarPane
{
public:
    CIconPane(CZMRStatusBar* pStatusBar, CZMRImageManagerIcon* pIcon) : CZMRStatusBarPane(pStatusBar, 0), m_pIcon(pIcon)
    {
    }
    CZMRImageManagerIcon* GetPaneIcon() override { return m_pIcon; }

private:
    CZMRImageManagerIcon* m_pIcon;
};

void CheckLabelOnAToolBar(LPCWSTR lpszText)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(nullptr, pHost);
    CPlacedToolBar* pBar = new CPlacedToolBar;
    CZMRDefaultTheme* pTheme = new CZMRDefaultTheme;
    pBar->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 100);
    auto* pLabel = new CZMRControlMarkupLabel;
    pBar->GetControls()->AddControl(pLabel, 101);
    pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 102);
    pLabel->SetCaption(lpszText);
    ASSERT_NE(nullptr, pLabel->GetMarkupElement());
    pBar->Place(zmrBarTop);
    ASSERT_TRUE(pBar->SetDockState(pHost, FALSE));
    pHost->RecalcLayout();

    // The bar keeps its strip and its first button; the label, too large to
    // fit, goes out of the strip with what follows it, and every rect stays
    // well formed.
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    const CRect rcFirst = pBar->GetControls()->GetAt(0)->GetRect();
    const CRect rcLabel = pLabel->GetRect();
    const CRect rcLast = pBar->GetControls()->GetAt(2)->GetRect();
    EXPECT_GT(rcBar.Height(), 20) << "the docked bar keeps its strip";
    EXPECT_LT(rcBar.Height(), 100);
    EXPECT_GT(rcBar.Width(), 100);
    EXPECT_EQ(CSize(20, 20), rcFirst.Size());
    EXPECT_TRUE(rcBar.Height() > rcFirst.bottom && rcFirst.top >= 0);
    for (const CRect& rc : {rcLabel, rcLast})
    {
        EXPECT_LE(rc.left, rc.right);
        EXPECT_LE(rc.top, rc.bottom);
        EXPECT_LE(rc.Width(), CZMRStoredBounds::MaxLength);
        EXPECT_LE(rc.Height(), CZMRStoredBounds::MaxLength);
    }
    pBar->InternalRelease();
    pHost->DestroyWindow();
}

void CheckMarkupTip(LPCWSTR lpszText)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CZMRToolTipContext context;
    context.SetStyle(zmrToolTipMarkup);
    auto* pTip = static_cast<CZMRToolTipContextToolTip*>(context.CreateToolTip(&owner));
    ASSERT_NE(nullptr, pTip);
    ASSERT_TRUE(pTip->CreateTipWindow(&owner, 0));
    CZMRToolTipContextToolTip::TOOLITEM tool;
    tool.strText = lpszText;
    const CSize sz = pTip->CalcTipSize(&tool);
    // The tip is as wide as the tips may be and as high as a window can be,
    // its margins around that.
    EXPECT_GT(sz.cx, 0);
    EXPECT_LE(sz.cx, pTip->GetMaxTipWidth());
    EXPECT_GE(sz.cy, CZMRStoredBounds::MaxLength);
    EXPECT_LT(sz.cy, CZMRStoredBounds::MaxLength + 100);
    pTip->DestroyWindow();
    delete pTip;
    owner.DestroyWindow();
}

// Content wider than the pane stays where it starts, whatever the pane's
// alignment: the icon at the pane's left edge.
void CheckStatusPaneWithAnIcon(LPCWSTR lpszText)
{
    CZMRDefaultTheme theme;
    theme.RefreshMetrics();
    CZMRStatusBar statusBar;
    statusBar.EnableMarkup();
    CZMRImageManager* pImages = new CZMRImageManager;
    CZMRIconHandle handle;
    handle.TakeIcon(CreateSolidIcon());
    pImages->SetIcon(handle, 7, 16, 16, ZMR_ICONSTATE_NORMAL);
    CIconPane* pPane = new CIconPane(&statusBar, pImages->GetImage(7, 16));
    pPane->SetText(lpszText);
    ASSERT_NE(nullptr, pPane->GetMarkupElement());
    for (int nAlignment : {0, 1, 2})
    {
        pPane->m_nTextAlignment = nAlignment;
        CPixelCanvas canvas(120, 20, RGB(1, 1, 1));
        theme.PaintStatusPane(canvas.DC(), pPane, CRect(0, 0, 120, 20));
        EXPECT_EQ(kIconColour, canvas.Pixel(pPane->m_rcPadding.left + 8, 10)) << "alignment " << nAlignment;
    }
    pPane->InternalRelease();
    pImages->InternalRelease();
}
} // namespace

TEST(SaturatedMarkupHost, HostsKeepTheirGeometry)
{
    const struct
    {
        const char* pszHost;
        void (*pfnCheck)(LPCWSTR);
    } hosts[] = {
        {"label on a tool bar in a frame", CheckLabelOnAToolBar},
        {"markup tip", CheckMarkupTip},
        {"status pane with an icon", CheckStatusPaneWithAnIcon},
    };
    for (const auto& host : hosts)
        for (LPCWSTR lpszText : kSaturatingTexts)
        {
            SCOPED_TRACE(testing::Message() << host.pszHost << ": " << CStringA(lpszText).GetString());
            host.pfnCheck(lpszText);
        }
}
