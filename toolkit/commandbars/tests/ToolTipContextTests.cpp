// The tooltip context: its settings at construction, the kinds and their
// style bits, tool records, and the messages the mouse filter sends to a
// platform tooltip window as tools come and go.
#include "CZMRColorManager.h"
#include "CZMRNonClientMetrics.h"
#include "CZMRToolTipContext.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Each entry is one tooltip message in the order the window got it. Tests compare whole vectors,
// so both the entries and their order must match.
typedef std::vector<std::wstring> Log;

// The platform tooltip window, recording the tooltip messages it gets.
class CRecordingTip : public CWnd
{
public:
    // The log is not owned here. CTestToolTipContext::CreateToolTip passes its own m_log, so that
    // is where every entry lands.
    explicit CRecordingTip(Log* pLog) : m_pLog(pLog) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // lParam is read as a TOOLINFO only in the add and delete cases. For the other messages
        // pInfo is never dereferenced.
        const TOOLINFO* pInfo = reinterpret_cast<const TOOLINFO*>(lParam);
        switch (message)
        {
        case TTM_ADDTOOLW:
            // The text is whatever the context put in the record. With TTS_NOPREFIX removed,
            // "&Save" arrives here as "Save".
            m_pLog->push_back(L"add " + std::to_wstring(pInfo->uId) + L" " + pInfo->lpszText);
            break;
        case TTM_DELTOOLW:
            m_pLog->push_back(L"delete " + std::to_wstring(pInfo->uId));
            break;
        case TTM_ACTIVATE:
            // A nonzero wParam means show the tip and zero means hide it, so one message gives two
            // different entries.
            m_pLog->push_back(wParam ? L"activate" : L"deactivate");
            break;
        case TTM_RELAYEVENT:
            m_pLog->push_back(L"relay");
            break;
        default:
            break;
        }
        // Recorded or not, every message still reaches the real tooltip control. This is why
        // TTM_GETTOOLCOUNT later answers with the tools that were actually added and deleted.
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    Log* m_pLog;
};

// Tools are chosen by the test, not by where the cursor is.
class CTestToolTipContext : public CZMRToolTipContext
{
public:
    CWnd* CreateToolTip(CWnd* pOwner) override
    {
        // The base method is called only to learn whether the current kind makes a window. Setting
        // m_bNoWindow forces the null answer a windowless kind would give.
        CWnd* pToolTip = m_bNoWindow ? nullptr : CZMRToolTipContext::CreateToolTip(pOwner);
        if (!pToolTip)
            return nullptr;
        // The base's object is discarded and a recording one takes its place, so the context
        // drives a window whose messages are logged.
        delete pToolTip;
        return new CRecordingTip(&m_log);
    }
    INT_PTR HitTestTool(CWnd* pWnd, CPoint /*point*/, TOOLINFO* pInfo) override
    {
        // The point is ignored. The tool is the rectangle (0, 0, 10, m_nToolHeight) with id
        // m_nTool. Changing only the height gives the same id a different rectangle, which the
        // filter registers again.
        if (m_nTool != -1)
            FillInToolInfo(pInfo, pWnd->GetSafeHwnd(), 0, 0, 10, m_nToolHeight, m_nTool, m_strText.c_str());
        return m_nTool;
    }
    void SetComCtlVersion(DWORD dwVersion) { m_dwComCtlVersion = dwVersion; }
    // Swapping the log out empties it, so each check sees only the messages sent since the
    // previous take.
    Log TakeLog()
    {
        Log log;
        log.swap(m_log);
        return log;
    }

    INT_PTR m_nTool = -1;
    int m_nToolHeight = 10;
    std::wstring m_strText = L"tip";
    BOOL m_bNoWindow = FALSE;   // as a context whose kind makes no window
    Log m_log;
};

// Each test gets a never-shown 100 x 100 STATIC popup to act as owner and message source. TearDown
// destroys it.
class ToolTipContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWndHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hWndHost); }
    void Move(CZMRToolTipContext& context, UINT message = WM_MOUSEMOVE)
    {
        // Sends the message at client point (5, 5) with a zero wParam. Only the message kind
        // matters, because the test hit test ignores the point.
        context.FilterMouseMessage(CWnd::FromHandle(m_hWndHost), message, 0, MAKELPARAM(5, 5));
    }

    HWND m_hWndHost = nullptr;
};
}

TEST_F(ToolTipContextTest, StartsWithTheSystemStatusFontAndDefaults)
{
    CZMRToolTipContext context;
    EXPECT_EQ(zmrToolTipStandard, context.GetStyle());
    EXPECT_EQ(static_cast<DWORD>(TTS_NOPREFIX), context.GetToolTipStyle());
    // The default maximum width is half the primary screen width, for example 960 on a 1920-pixel
    // screen.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 2, context.GetMaxTipWidth());
    EXPECT_EQ(-1, context.m_nDelayInitial);
    EXPECT_EQ(-1, context.m_nDelayReshow);
    EXPECT_EQ(-1, context.m_nDelayAutoPop);
    EXPECT_EQ(nullptr, context.GetToolTip());
    // The margin starts as an all-zero rectangle.
    EXPECT_TRUE(CRect(context.m_rcMargin).IsRectNull());

    CZMRNonClientMetrics ncm;
    LOGFONTW lfRegular = {}, lfBold = {};
    ASSERT_TRUE(::GetObjectW(static_cast<HFONT>(*context.GetFont()), sizeof(LOGFONTW), &lfRegular));
    ASSERT_TRUE(::GetObjectW(static_cast<HFONT>(*context.GetBoldFont()), sizeof(LOGFONTW), &lfBold));
    EXPECT_STREQ(ncm.lfStatusFont.lfFaceName, lfRegular.lfFaceName);
    EXPECT_EQ(ncm.lfStatusFont.lfHeight, lfRegular.lfHeight);
    EXPECT_EQ(FW_NORMAL, lfRegular.lfWeight);
    EXPECT_EQ(FW_BOLD, lfBold.lfWeight);

    // Unset colours come from the colour manager; the rounded look has its own text.
    EXPECT_EQ(GetColorManager()->GetColor(COLOR_INFOBK), context.GetTipBackColor());
    EXPECT_EQ(GetColorManager()->GetColor(COLOR_INFOTEXT), context.GetTipTextColor());
    // With no text colour set, this kind uses its own fixed dark grey rather than the colour
    // manager's info text.
    context.SetStyle(zmrToolTipOffice2007);
    EXPECT_EQ(RGB(76, 76, 76), context.GetTipTextColor());
    // Explicit colours win over both the colour manager and the kind's own text colour.
    context.m_clrText = RGB(1, 2, 3);
    context.m_clrBack = RGB(4, 5, 6);
    EXPECT_EQ(RGB(1, 2, 3), context.GetTipTextColor());
    EXPECT_EQ(RGB(4, 5, 6), context.GetTipBackColor());
}

TEST_F(ToolTipContextTest, KindsSetTheirStyleBitsAndBalloonsNeedNewCommonControls)
{
    CTestToolTipContext context;
    const struct
    {
        int nStyle;
        DWORD dwBits;
    } kinds[] = {
        {zmrToolTipFlat, TTS_NOPREFIX | 0x3000}, {zmrToolTipOffice2007, TTS_NOPREFIX | 0x4000},
        {zmrToolTipMarkup, TTS_NOPREFIX},        {zmrToolTipRichText, TTS_NOPREFIX},
        {zmrToolTipStandard, TTS_NOPREFIX},
    };
    for (const auto& kind : kinds)
    {
        context.SetStyle(kind.nStyle);
        EXPECT_EQ(kind.nStyle, context.GetStyle());
        EXPECT_EQ(kind.dwBits, context.GetToolTipStyle()) << kind.nStyle;
    }

    // MAKELONG puts 79 in the low word and 5 in the high word. That makes version 5.79, which is
    // too old for balloons, so the balloon request below falls back to the standard kind.
    context.SetComCtlVersion(MAKELONG(79, 5));
    EXPECT_FALSE(context.IsBalloonStyleSupported());
    context.SetStyle(zmrToolTipBalloon);
    EXPECT_EQ(zmrToolTipStandard, context.GetStyle());
    context.SetComCtlVersion(MAKELONG(80, 5));
    context.SetStyle(zmrToolTipBalloon);
    EXPECT_EQ(zmrToolTipBalloon, context.GetStyle());

    // The window lives while the kind stays, and goes when it changes.
    context.m_nTool = 1;
    // The window is made lazily by the first filtered mouse move, using the current kind's style
    // bits.
    Move(context);
    ASSERT_TRUE(context.GetToolTip());
    HWND hTip = context.GetToolTip()->GetSafeHwnd();
    EXPECT_TRUE(::GetWindowLongW(hTip, GWL_STYLE) & TTS_BALLOON);
    // Setting the same kind again keeps the window. Only a real change destroys it and clears
    // GetToolTip.
    context.SetStyle(zmrToolTipBalloon);
    EXPECT_TRUE(::IsWindow(hTip));
    context.SetStyle(zmrToolTipStandard);
    EXPECT_FALSE(::IsWindow(hTip));
    EXPECT_EQ(nullptr, context.GetToolTip());
}

TEST_F(ToolTipContextTest, ToolRecordGetsItsFieldsAndACopyOfTheText)
{
    // A null record is accepted and nothing is written.
    CZMRToolTipContext::FillInToolInfo(nullptr, m_hWndHost, 1, 2, 3, 4, 5, L"text");
    TOOLINFO small = {};
    // A size one byte smaller than the basic record makes FillInToolInfo leave the record
    // untouched.
    small.cbSize = TTTOOLINFOW_V1_SIZE - 1;
    CZMRToolTipContext::FillInToolInfo(&small, m_hWndHost, 1, 2, 3, 4, 5, L"text");
    EXPECT_EQ(nullptr, small.hwnd);
    EXPECT_EQ(nullptr, small.lpszText);

    // Tool ids may be addresses: all their bits are kept.
    const INT_PTR nId = static_cast<INT_PTR>(0x123456789ABLL);
    WCHAR szText[] = L"text";
    TOOLINFO info = {};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    CZMRToolTipContext::FillInToolInfo(&info, m_hWndHost, 1, 2, 3, 4, nId, szText);
    EXPECT_EQ(m_hWndHost, info.hwnd);
    EXPECT_EQ(static_cast<UINT_PTR>(nId), info.uId);
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(info.rect));
    ASSERT_TRUE(info.lpszText);
    // The text is copied into a new allocation. The caller frees it with free, as done below.
    EXPECT_NE(szText, info.lpszText);
    EXPECT_STREQ(L"text", info.lpszText);
    free(info.lpszText);

    // The platform's values that stand for a text go in as they are: the
    // callback value asks the tool's window, a resource number is loaded.
    for (LPCWSTR lpszValue : {static_cast<LPCWSTR>(LPSTR_TEXTCALLBACKW), static_cast<LPCWSTR>(MAKEINTRESOURCEW(7))})
    {
        info.lpszText = nullptr;
        CZMRToolTipContext::FillInToolInfo(&info, m_hWndHost, 1, 2, 3, 4, nId, lpszValue);
        // The callback value and resource-number values are stored as they are, not copied, so
        // nothing here is freed.
        EXPECT_EQ(lpszValue, info.lpszText);
    }
}

TEST_F(ToolTipContextTest, ExtendedRecordsTakeTitleAndDescriptionOnlyTogether)
{
    const struct
    {
        UINT cbSize;
        const wchar_t* lpszTitle;
        const wchar_t* lpszDescription;
        bool bCopied;
    } cases[] = {
        {TTTOOLINFOW_V2_SIZE, L"Title", L"Description", true},
        {TTTOOLINFOW_V2_SIZE, L"Title", L"", false},
        {TTTOOLINFOW_V2_SIZE, nullptr, L"Description", false},
        {TTTOOLINFOW_V1_SIZE, L"Title", L"Description", false},   // the basic form has no extension
    };
    for (const auto& c : cases)
    {
        ZMR_TOOLINFO_EXTENDED extended = {};
        TOOLINFO info = {};
        info.cbSize = c.cbSize;
        // The extension is reached through lParam. Only a record of the V2 size has one.
        info.lParam = reinterpret_cast<LPARAM>(&extended);
        const CRect rc(1, 2, 3, 4);
        CZMRToolTipContext::FillInToolInfoEx(&info, m_hWndHost, rc, 9, L"text", c.lpszTitle, c.lpszDescription,
                                             nullptr);
        EXPECT_EQ(9u, info.uId);
        EXPECT_STREQ(L"text", info.lpszText);
        // Title and description are copied only when the record is V2 and both are non-empty. An
        // empty description or a null title leaves both fields null.
        EXPECT_EQ(c.bCopied, extended.lpszTitle != nullptr);
        if (c.bCopied)
        {
            EXPECT_STREQ(c.lpszTitle, extended.lpszTitle);
            EXPECT_STREQ(c.lpszDescription, extended.lpszDescription);
        }
        free(info.lpszText);
        free(extended.lpszTitle);
        free(extended.lpszDescription);
    }
}

TEST_F(ToolTipContextTest, FilterRegistersEachNewToolBeforeTheOldOneLeaves)
{
    CTestToolTipContext context;
    // No tool: the window is made and stays inactive.
    Move(context);
    ASSERT_TRUE(context.GetToolTip());
    EXPECT_EQ(m_hWndHost, ::GetWindow(context.GetToolTip()->GetSafeHwnd(), GW_OWNER));
    // With no tool the window is created, owned by the host, and only told to deactivate.
    EXPECT_EQ((Log{L"deactivate"}), context.TakeLog());

    context.m_nTool = 1;
    Move(context);
    EXPECT_EQ((Log{L"add 1 tip", L"relay"}), context.TakeLog());
    // The same tool only relays; a moved rectangle registers it again.
    Move(context);
    EXPECT_EQ((Log{L"relay"}), context.TakeLog());
    context.m_nToolHeight = 20;
    Move(context);
    // The same id with a new rectangle is deleted and added again before the relay.
    EXPECT_EQ((Log{L"delete 1", L"add 1 tip", L"relay"}), context.TakeLog());

    context.m_nTool = 2;
    Move(context);
    // The new tool is added and relayed before the old one is deleted, so the tip never has zero
    // tools during the switch. The tool count afterwards is 1.
    EXPECT_EQ((Log{L"add 2 tip", L"relay", L"delete 1"}), context.TakeLog());
    EXPECT_EQ(2u, context.GetLastTool().uId);
    EXPECT_EQ(1, ::SendMessageW(context.GetToolTip()->GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0));

    // Keys and presses hide the tip; other messages leave it.
    for (UINT message : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_NCLBUTTONDOWN})
        Move(context, message);
    Move(context, WM_TIMER);
    // Each of the four key or button messages deactivates once. WM_TIMER adds nothing.
    EXPECT_EQ((Log{L"deactivate", L"deactivate", L"deactivate", L"deactivate"}), context.TakeLog());

    context.m_nTool = -1;
    Move(context, WM_MOUSELEAVE);
    // Leaving every tool deactivates, relays, then deletes the last tool, so the control ends with
    // no tools.
    EXPECT_EQ((Log{L"deactivate", L"relay", L"delete 2"}), context.TakeLog());
    EXPECT_EQ(0, ::SendMessageW(context.GetToolTip()->GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0));

    // Without the no-prefix style the tip loses its mnemonic markers; the
    // style change makes a new window.
    context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
    // Changing the tooltip style drops the window. The next move makes a new one with the new
    // style.
    EXPECT_EQ(nullptr, context.GetToolTip());
    context.m_nTool = 3;
    context.m_strText = L"&Save";
    Move(context);
    // The new window starts with a deactivate. Without TTS_NOPREFIX the mnemonic marker is
    // stripped from the text.
    EXPECT_EQ((Log{L"deactivate", L"add 3 Save", L"relay"}), context.TakeLog());
}

TEST_F(ToolTipContextTest, ContextWhoseKindMakesNoWindowSendsNothing)
{
    CTestToolTipContext context;
    context.m_bNoWindow = TRUE;
    context.m_nTool = 1;
    Move(context);
    EXPECT_EQ(nullptr, context.GetToolTip());
    // When no window is made, the filter sends nothing and logs nothing, even though a tool is
    // under the cursor.
    EXPECT_EQ(Log{}, context.TakeLog());
}

TEST_F(ToolTipContextTest, WindowsAnswerForTheirOwnToolsAndOnlyTheOwnersMessagesCount)
{
    // A framework window with tooltips, its child control being a tool.
    CWnd owner;
    // Only visible children are tools.
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    owner.EnableToolTips(TRUE);
    HWND hWndChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner.m_hWnd,
                                       reinterpret_cast<HMENU>(42), ::GetModuleHandleW(nullptr), nullptr);
    CZMRToolTipContext plain;
    TOOLINFO info = {};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    // A plain context falls back to the window's own tool hit test. The visible child with control
    // id 42 is the tool, and its HWND becomes uId.
    EXPECT_EQ(42, plain.HitTestTool(&owner, CPoint(10, 10), &info));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(hWndChild), info.uId);
    // (60, 60) lies outside the 50 x 50 child, so no tool is found. A null window also answers -1.
    EXPECT_EQ(-1, plain.HitTestTool(&owner, CPoint(60, 60), &info));
    EXPECT_EQ(-1, plain.HitTestTool(nullptr, CPoint(10, 10), &info));

    // Messages of another window's tools are ignored; the child's count.
    CTestToolTipContext context;
    context.m_nTool = 1;
    MSG msg = {};
    msg.message = WM_MOUSEMOVE;
    msg.hwnd = m_hWndHost;
    // The message comes from a window that is neither the owner nor its child, so it is ignored
    // and no tip window is made.
    context.FilterToolTipMessage(&owner, &msg, FALSE);
    EXPECT_EQ(nullptr, context.GetToolTip());
    msg.hwnd = hWndChild;
    context.FilterToolTipMessage(&owner, &msg, FALSE);
    ASSERT_TRUE(context.GetToolTip());
    EXPECT_EQ(1u, context.GetLastTool().uId);
    owner.DestroyWindow();
}
