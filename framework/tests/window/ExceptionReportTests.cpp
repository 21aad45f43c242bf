// An exception that leaves a message handler is reported in a message box,
// and the program goes on.
#include "WindowTestSupport.h"
#include "TestResources.h"
#include <gtest/gtest.h>
#include <new>

namespace
{
// Its message text is what the first case expects to see in the box.
class CTextException : public CException
{
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT = nullptr) const override
    {
        // lstrcpynW counts nMaxError in characters, terminator included, so a short buffer gets a
        // cut-off but terminated text.
        lstrcpynW(lpszError, L"The image could not be read.", (int)nMaxError);
        return TRUE;
    }
};

// Each command id from 1 to 6 selects one kind of throw, and command 4 is the one handler that
// returns normally.
class CThrowingWnd : public CWnd
{
public:
    bool m_bThrowOnCreate = false;
    // This counts the non-throwing command 4, so the tests can check that the window still handled
    // messages after each throw.
    int m_nQuiet = 0;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (m_bThrowOnCreate)
            throw new CTextException;
        return CWnd::OnCreate(lpcs);
    }
    void OnWithText() { throw new CTextException; }
    void OnWithoutText() { throw new CException; }
    // Case 3 expects no box for this exception.
    void OnUserException() { AfxThrowUserException(); }
    void OnQuiet() { ++m_nQuiet; }
    void OnFrameworkMemory() { AfxThrowMemoryException(); }
    void OnStandardMemory() { throw std::bad_alloc(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_COMMAND(1, OnWithText)
    ON_COMMAND(2, OnWithoutText)
    ON_COMMAND(3, OnUserException)
    ON_COMMAND(4, OnQuiet)
    ON_COMMAND(5, OnFrameworkMemory)
    ON_COMMAND(6, OnStandardMemory)
END_MESSAGE_MAP()
} // namespace

TEST(ExceptionReport, AHandlerExceptionIsShownAndTheProgramGoesOn)
{
    struct Case
    {
        const char* name;
        UINT nCommand;
        // With a null here, the box count must stay the same.
        const wchar_t* expectedBox;   // null: no box
    };
    const Case cases[] = {
        { "exception with its own text", 1, L"The image could not be read." },
        { "exception without text", 2, L"An unexpected error occurred; the operation was not completed." },
        { "user exception: the user knows already", 3, nullptr },
    };

    CBoxAnswerer answerer;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"thrower", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Boxes pile up across the cases, so each case checks only the growth from this count.
        size_t nBefore = answerer.Texts().size();
        wnd.SendMessage(WM_COMMAND, c.nCommand);
        auto texts = answerer.Texts();
        if (c.expectedBox == nullptr)
            EXPECT_EQ(texts.size(), nBefore);
        else
        {
            // This is an ASSERT, so texts.back() is read only when exactly one new box appeared.
            ASSERT_EQ(texts.size(), nBefore + 1);
            EXPECT_EQ(texts.back(), c.expectedBox);
        }
        // The window still serves its messages.
        wnd.SendMessage(WM_COMMAND, 4);
    }
    // Command 4 was sent once after each of the three cases: 3.
    EXPECT_EQ(wnd.m_nQuiet, 3);
    wnd.DestroyWindow();

    // Thrown while the window is being created: reported, and creation fails.
    CThrowingWnd failing;
    failing.m_bThrowOnCreate = true;
    size_t nBefore = answerer.Texts().size();
    // The OnCreate throw is expected to give one box, a failed CreateEx and a null m_hWnd.
    EXPECT_FALSE(failing.CreateEx(0, nullptr, L"thrower", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_EQ(answerer.Texts().size(), nBefore + 1);
}

TEST(ExceptionReport, TheStandardMemoryExceptionIsToldAsTheFrameworksAndGoesNoFurther)
{
    CBoxAnswerer answerer;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"thrower", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // Command 5 throws the framework's memory exception, and command 6 then throws std::bad_alloc.
    wnd.SendMessage(WM_COMMAND, 5);
    try
    {
        wnd.SendMessage(WM_COMMAND, 6);
    }
    catch (const std::bad_alloc&)
    {
        ADD_FAILURE() << "the standard memory exception crossed the system's frames";
    }
    const auto texts = answerer.Texts();
    // There is one box for each memory exception, and the second must carry the same text as the
    // first.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], texts[0]);
    wnd.SendMessage(WM_COMMAND, 4);
    EXPECT_EQ(wnd.m_nQuiet, 1);
    wnd.DestroyWindow();
}

TEST(ExceptionReport, MessageBoxFromAStringResource)
{
    // The answerer is built with IDOK, which AfxMessageBox is expected to return.
    CBoxAnswerer answerer(IDOK);
    EXPECT_EQ(AfxMessageBox(IDS_PROMPT), IDOK);
    auto texts = answerer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"Prompt from the string table");
}
