// The tooltip context the command bars give every markup context: markup
// tips, the hovered element's ToolTip text as the tool, and no tool once the
// markup context is gone. The test names only the tooltip context's base, as
// a program that links the command bars and never names the markup hosts'
// tooltip context: it gets it all the same.
#include "CZMRMarkupContext.h"
#include "CZMRToolTipContext.h"
#include "CZMRMarkupUIElement.h"
#include "ZMRMarkupFacade.h"
#include <gtest/gtest.h>
#include <cstdlib>

TEST(MarkupToolTipContext, ShowsTheTipOfTheHoveredElementWhileItsContextLives)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CZMRMarkupContext* pContext = NewMarkupContext(hWnd);
    ASSERT_NE(nullptr, pContext);
    CZMRToolTipContext* pToolTips = dynamic_cast<CZMRToolTipContext*>(pContext->GetToolTipContext());
    ASSERT_NE(nullptr, pToolTips);
    EXPECT_EQ(zmrToolTipMarkup, pToolTips->GetStyle());

    CZMRMarkupUIElement* pRoot =
        BuildMarkupTree(pContext, L"<Canvas Width=\"100\" Height=\"100\">"
                                  L"  <Border Canvas.Left=\"10\" Canvas.Top=\"10\" Width=\"30\" Height=\"30\""
                                  L"      Background=\"Red\" ToolTip=\"left tip\"/>"
                                  L"</Canvas>");
    ASSERT_NE(nullptr, pRoot);
    pRoot->Arrange(CRect(0, 0, 100, 100));

    TOOLINFO info = {};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    CWnd* pHost = CWnd::FromHandle(hWnd);
    EXPECT_EQ(-1, pToolTips->HitTestTool(pHost, CPoint(18, 18), &info)) << "nothing hovered";

    // The host's mouse message reaches the markup, and the tool is the
    // hovered border, its address the tool id.
    LRESULT lResult = 0;
    pContext->OnWndMsg(pRoot, WM_MOUSEMOVE, 0, MAKELPARAM(18, 18), &lResult);
    const INT_PTR nId = pToolTips->HitTestTool(pHost, CPoint(18, 18), &info);
    EXPECT_NE(-1, nId);
    EXPECT_EQ(static_cast<UINT_PTR>(nId), info.uId);
    EXPECT_EQ(hWnd, info.hwnd);
    EXPECT_EQ(CRect(10, 10, 40, 40), CRect(info.rect));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"left tip", info.lpszText);
    free(info.lpszText);
    // The move reached the tooltips too: they made their tip window for the
    // host and took the border as their tool.
    EXPECT_NE(nullptr, pToolTips->GetToolTip());
    EXPECT_EQ(hWnd, pToolTips->GetLastTool().hwnd);
    EXPECT_EQ(static_cast<UINT_PTR>(nId), pToolTips->GetLastTool().uId);

    // Kept past its markup context, the tooltip context answers no tool.
    pToolTips->InternalAddRef();
    pContext->OnWndMsg(pRoot, WM_DESTROY, 0, 0, &lResult);
    DropMarkupTree(&pRoot);
    DropMarkupContext(&pContext);
    EXPECT_EQ(-1, pToolTips->HitTestTool(pHost, CPoint(18, 18), &info));
    EXPECT_EQ(1, pToolTips->GetRefCount());
    pToolTips->InternalRelease();
    ::DestroyWindow(hWnd);
}
