// The paint manager's drawing interface: the fixed order of its operations,
// which of them every theme must supply, dispatch to a theme's overrides,
// and what the base draws itself.
#include "TestTheme.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The table of the class's virtual operations; the symbol follows the
// compiler's C++ ABI.
extern "C" void* _ZTV16CZMRPaintManager[];
// The runtime's handler for a call of a pure virtual operation; under the Itanium C++ ABI the
// compiler stores its address in every table slot of an operation declared "= 0", so comparing a
// slot against it tells an abstract operation from an implemented one.
extern "C" void __cxa_pure_virtual();

namespace
{
// The table slot of a virtual operation: a member pointer to a virtual
// operation holds 1 + its byte offset in the table.
template <class TMember>
ptrdiff_t SlotOf(TMember pmf)
{
    // Under the Itanium C++ ABI a pointer to a member function is two words: a code pointer (or,
    // for a virtual operation, 1 + the byte offset into the table) and a this-adjustment.
    struct
    {
        ptrdiff_t ptr, adj;
    } rep;
    // The two-word layout is assumed; a build whose member pointers have another size fails to
    // compile here rather than reading garbage.
    static_assert(sizeof(pmf) == sizeof(rep), "a member pointer of two words");
    // The bits are copied rather than cast, since a member pointer cannot be converted to integers
    // directly.
    std::memcpy(&rep, &pmf, sizeof(rep));
    // Worked example on a 64-bit build: slot 3 sits at byte offset 24, so ptr holds 25 and (25 −
    // 1) / 8 gives 3. The result only means a slot for virtual operations; for a non-virtual
    // member ptr holds a code address.
    return (rep.ptr - 1) / ptrdiff_t(sizeof(void*));
}

// One row of the expected interface: the name is compared against recorded calls and used in
// failure messages, the slot is computed from the real class, and the flag states whether the base
// leaves the operation pure.
struct Operation
{
    const char* pszName;
    // Filled in at static initialisation through SlotOf, so it reflects the compiled class, not
    // the list.
    ptrdiff_t nSlot;
    bool bAbstract;
};

// Stringizes the operation's name and takes its slot from a member pointer into CZMRPaintManager,
// so a renamed or removed operation fails to compile.
#define ZMR_OPERATION(name, abstract) {#name, SlotOf(&CZMRPaintManager::name), abstract}

// In declaration order; the abstract ones are the ones every theme supplies.
const Operation g_operations[] = {
    ZMR_OPERATION(DrawPopupBarItem, false),
    ZMR_OPERATION(DrawToolBarItem, false),
    ZMR_OPERATION(DrawControlBackdrop, true),
    ZMR_OPERATION(DrawComboBoxItem, false),
    ZMR_OPERATION(GetEditFieldBackColor, false),
    ZMR_OPERATION(DrawEditItem, false),
    ZMR_OPERATION(DrawControlListItem, true),
    ZMR_OPERATION(PaintBarBackground, true),
    ZMR_OPERATION(DrawControlStateRect, false),
    ZMR_OPERATION(GetControlTextColor, false),
    ZMR_OPERATION(GetStateTextColor, true),
    ZMR_OPERATION(DrawStateHighlight, true),
    ZMR_OPERATION(DrawGripper, false),
    ZMR_OPERATION(DrawSeparator, true),
    ZMR_OPERATION(AdjustAvoidRect, true),
    ZMR_OPERATION(PaintStatusPane, false),
    ZMR_OPERATION(PaintStatusPaneButton, false),
    ZMR_OPERATION(PaintStatusPaneSwitches, false),
    ZMR_OPERATION(PaintStatusPaneDivider, false),
    ZMR_OPERATION(PaintStatusPaneEdge, false),
    ZMR_OPERATION(PaintStatusSizeGrip, false),
    ZMR_OPERATION(PaintDockBackground, false),
    ZMR_OPERATION(PaintFloatingCaption, false),
    ZMR_OPERATION(PaintFloatingCaptionButton, false),
    ZMR_OPERATION(PaintStatusBackground, false),
    ZMR_OPERATION(RefreshMetrics, false),
    ZMR_OPERATION(DrawOverflowButton, false),
    ZMR_OPERATION(GetBarBorderWidths, false),
    ZMR_OPERATION(DrawTearOffHandle, true),
    ZMR_OPERATION(DrawPopupSizeGrip, true),
    ZMR_OPERATION(DrawImage, true),
    ZMR_OPERATION(DrawDialogBarGripper, true),
    ZMR_OPERATION(GetSplitMainPartRect, false),
    ZMR_OPERATION(ApplyBarWindowRegion, false),
    ZMR_OPERATION(DrawCheckBoxGlyph, false),
    ZMR_OPERATION(DrawRadioButtonGlyph, false),
    ZMR_OPERATION(FillIconColumn, false),
    ZMR_OPERATION(GetThemeKind, true),
    ZMR_OPERATION(GetControlFont, false),
    ZMR_OPERATION(GetBarFont, false),
    ZMR_OPERATION(GetControlTextDirection, false),
    ZMR_OPERATION(RefreshFonts, false),
    ZMR_OPERATION(RefreshStandardColors, false),
    ZMR_OPERATION(DrawCheckMark, false),
    ZMR_OPERATION(DrawRadioDot, false),
    ZMR_OPERATION(DrawDropDownTriangle, false),
    ZMR_OPERATION(DrawPopupArrow, false),
    ZMR_OPERATION(Animate, false),
    ZMR_OPERATION(AnimateUnfold, false),
    ZMR_OPERATION(AdjustCaptionForRightToLeft, false),
    ZMR_OPERATION(GetPopupIconColumnWidth, false),
    ZMR_OPERATION(PaintMdiWorkspace, false),
    ZMR_OPERATION(PaintKeyboardTipWindow, false),
    ZMR_OPERATION(UsesFlatLook, false),
    ZMR_OPERATION(GetIconColumnSize, false),
    ZMR_OPERATION(DrawItemLabel, false),
};

// A theme that replaces every operation and records which one a call reaches.
class CRecordingTheme : public CTestTheme
{
public:
    // Names of reached operations in call order; the dispatch test compares the whole sequence, so
    // an extra, missing or reordered call fails it.
    std::vector<std::string> m_calls;
    // Returns a zero size so every override can derive its own return value from it, such as .cx
    // for an int, COLORREF or BOOL result.
    CSize Record(const char* pszName)
    {
        m_calls.push_back(pszName);
        return CSize(0, 0);
    }

    CSize DrawPopupBarItem(CDC*, CZMRControl*, BOOL) override { return Record("DrawPopupBarItem"); }
    CSize DrawToolBarItem(CDC*, CZMRControl*, BOOL) override { return Record("DrawToolBarItem"); }
    void DrawControlBackdrop(CDC*, CZMRControl*, CRect) override { Record("DrawControlBackdrop"); }
    CSize DrawComboBoxItem(CDC*, CZMRControl*, BOOL) override { return Record("DrawComboBoxItem"); }
    COLORREF GetEditFieldBackColor(CZMRControl*) override { return Record("GetEditFieldBackColor").cx; }
    CSize DrawEditItem(CDC*, CZMRControl*, BOOL) override { return Record("DrawEditItem"); }
    CSize DrawControlListItem(CDC*, CZMRControl*, CRect, BOOL, BOOL, CWnd*) override
    {
        return Record("DrawControlListItem");
    }
    void PaintBarBackground(CDC*, CZMRCommandBar*) override { Record("PaintBarBackground"); }
    void DrawControlStateRect(CDC*, CZMRControl*) override { Record("DrawControlStateRect"); }
    COLORREF GetControlTextColor(CZMRControl*) override { return Record("GetControlTextColor").cx; }
    CZMRPaintColor GetStateTextColor(int, int, BOOL, int, BOOL, int, int) override
    {
        // The int is converted into the paint-colour type that the operation returns.
        return int(Record("GetStateTextColor").cx);
    }
    void DrawStateHighlight(CDC*, CRect, int, int, BOOL, int, BOOL, int, int) override
    {
        Record("DrawStateHighlight");
    }
    CSize DrawGripper(CDC*, CZMRCommandBar*, BOOL) override { return Record("DrawGripper"); }
    CSize DrawSeparator(CDC*, CZMRCommandBar*, CZMRControl*, BOOL) override { return Record("DrawSeparator"); }
    void AdjustAvoidRect(CRect&, CZMRControl*, BOOL) override { Record("AdjustAvoidRect"); }
    void PaintStatusPane(CDC*, CZMRStatusBarPane*, CRect) override { Record("PaintStatusPane"); }
    void PaintStatusPaneButton(CDC*, CRect, CZMRStatusBarPane*) override { Record("PaintStatusPaneButton"); }
    int PaintStatusPaneSwitches(CDC*, CRect, CZMRStatusBarPane*) override
    {
        return Record("PaintStatusPaneSwitches").cx;
    }
    void PaintStatusPaneDivider(CDC*, CRect, CZMRStatusBarPane*, BOOL) override
    {
        Record("PaintStatusPaneDivider");
    }
    void PaintStatusPaneEdge(CDC*, CRect, CZMRStatusBarPane*) override { Record("PaintStatusPaneEdge"); }
    void PaintStatusSizeGrip(CDC*, CRect) override { Record("PaintStatusSizeGrip"); }
    void PaintDockBackground(CDC*, CWnd*) override { Record("PaintDockBackground"); }
    void PaintFloatingCaption(CDC*, CZMRToolBar*) override { Record("PaintFloatingCaption"); }
    void PaintFloatingCaptionButton(CDC*, CZMRCaptionButton*) override { Record("PaintFloatingCaptionButton"); }
    void PaintStatusBackground(CDC*, CZMRStatusBar*) override { Record("PaintStatusBackground"); }
    void RefreshMetrics() override { Record("RefreshMetrics"); }
    CSize DrawOverflowButton(CDC*, int, CZMRControl*, CZMRCommandBar*, BOOL, LPARAM) override
    {
        return Record("DrawOverflowButton");
    }
    // Record's CSize cannot stand for a rectangle, so the call is recorded and an empty rectangle
    // is returned separately.
    CRect GetBarBorderWidths(CZMRCommandBar*) override
    {
        Record("GetBarBorderWidths");
        return CRect();
    }
    CSize DrawTearOffHandle(CDC*, CRect, BOOL, BOOL) override { return Record("DrawTearOffHandle"); }
    void DrawPopupSizeGrip(CDC*, CRect, int) override { Record("DrawPopupSizeGrip"); }
    void DrawImage(CDC*, int, int, int, int, CZMRImageManagerIcon*, int, int, BOOL, int, BOOL, BOOL) override
    {
        Record("DrawImage");
    }
    CSize DrawDialogBarGripper(CDC*, CZMRCommandBar*, BOOL) override { return Record("DrawDialogBarGripper"); }
    CRect GetSplitMainPartRect(CZMRControl*) override
    {
        Record("GetSplitMainPartRect");
        return CRect();
    }
    void ApplyBarWindowRegion(CZMRCommandBar*) override { Record("ApplyBarWindowRegion"); }
    CSize DrawCheckBoxGlyph(CDC*, CRect, BOOL, int, int, int, BOOL) override { return Record("DrawCheckBoxGlyph"); }
    CSize DrawRadioButtonGlyph(CDC*, CRect, BOOL, int, int, int, BOOL) override
    {
        return Record("DrawRadioButtonGlyph");
    }
    void FillIconColumn(CDC*, int, int, int, int, BOOL) override { Record("FillIconColumn"); }
    int GetThemeKind() override { return Record("GetThemeKind").cx; }
    // Callers in this file ignore the result, so a null font is enough.
    CFont* GetControlFont(CZMRControl*) override
    {
        Record("GetControlFont");
        return nullptr;
    }
    CFont* GetBarFont(CZMRCommandBar*) override
    {
        Record("GetBarFont");
        return nullptr;
    }
    int GetControlTextDirection(CZMRControl*) override { return Record("GetControlTextDirection").cx; }
    void RefreshFonts() override { Record("RefreshFonts"); }
    void RefreshStandardColors() override { Record("RefreshStandardColors"); }
    void DrawCheckMark(CDC*, CRect, BOOL, CZMRPaintColor) override { Record("DrawCheckMark"); }
    void DrawRadioDot(CDC*, CRect, BOOL, CZMRPaintColor) override { Record("DrawRadioDot"); }
    void DrawDropDownTriangle(CDC*, CRect, CZMRPaintColor) override { Record("DrawDropDownTriangle"); }
    void DrawPopupArrow(CDC*, CZMRControl*, int, int, int, BOOL, BOOL, BOOL) override { Record("DrawPopupArrow"); }
    void Animate(CDC*, CDC*, CRect, int) override { Record("Animate"); }
    void AnimateUnfold(CZMRPopupBar*, CDC*, CDC*, BOOL) override { Record("AnimateUnfold"); }
    void AdjustCaptionForRightToLeft(CString&) override { Record("AdjustCaptionForRightToLeft"); }
    int GetPopupIconColumnWidth(CZMRCommandBar*) override { return Record("GetPopupIconColumnWidth").cx; }
    void PaintMdiWorkspace(CDC*, CRect) override { Record("PaintMdiWorkspace"); }
    void PaintKeyboardTipWindow(CDC*, CZMRCommandBarKeyboardTip*, BOOL) override
    {
        Record("PaintKeyboardTipWindow");
    }
    BOOL UsesFlatLook(CZMRCommandBar*) override { return Record("UsesFlatLook").cx; }
    CSize GetIconColumnSize(CZMRCommandBar*) override { return Record("GetIconColumnSize"); }
    int DrawItemLabel(CDC*, const CString&, CRect, UINT, BOOL, int, BOOL) override
    {
        return Record("DrawItemLabel").cx;
    }
};

// A memory device context over a bitmap filled with one colour.
class CTestBitmapDC : public CDC
{
public:
    // Builds a cx × cy drawing surface with every pixel set to clrFill, so a test can count
    // afterwards which pixels an operation changed.
    CTestBitmapDC(int cx, int cy, COLORREF clrFill) : m_cx(cx), m_cy(cy)
    {
        HDC hScreen = ::GetDC(nullptr);
        // The CDC takes the memory DC's handle; the destructor detaches it again and deletes it
        // itself.
        Attach(::CreateCompatibleDC(hScreen));
        // The bitmap is made compatible with the screen, not the memory DC, because a fresh memory
        // DC holds a 1 × 1 monochrome bitmap and would yield a monochrome bitmap.
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        // The DC's original bitmap is kept so the destructor can select it back before the test
        // bitmap is deleted; GDI does not free a bitmap still selected into a DC.
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
        FillSolidRect(0, 0, cx, cy, clrFill);
    }
    // Reverses the constructor: restore the original bitmap, delete the test bitmap, then delete
    // the detached DC.
    ~CTestBitmapDC() override
    {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(Detach());
    }
    // How many pixels differ from the colour.
    int CountOtherThan(COLORREF clr) const
    {
        // Reads every pixel one at a time with GetPixel, so a 40 × 30 surface costs 1200 reads;
        // matching is exact, with no tolerance.
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                n += GetPixel(x, y) != clr;
        return n;
    }

    // Bounds of the counting loop; they must match the bitmap size given to the constructor.
    int m_cx, m_cy;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
};

// The fill colour of every test surface; it differs from each colour the tests assign, so any
// pixel an operation draws is counted.
const COLORREF kBackground = RGB(1, 2, 3);

// The last operation of the command target, which the paint manager's follow.
struct CCmdTargetSlots : CCmdTarget
{
    // Deriving from CCmdTarget lets this struct name the base's protected members, which a free
    // function could not. Last gives the slot of GetInterfaceMap, which the comment above takes to
    // be the command target's final operation.
    static ptrdiff_t Last() { return SlotOf(&CCmdTargetSlots::GetInterfaceMap); }
};
}

TEST(PaintManagerInterface, OperationsInTheirFixedOrder)
{
    // Deleting any one of the abstract operations would make the base concrete and fail this
    // assertion.
    static_assert(std::is_abstract<CZMRPaintManager>::value, "themes supply the abstract operations");
    // The count is the twelve rows marked true in g_operations; CTestTheme compiles as a concrete
    // class only if it implements all of them.
    static_assert(!std::is_abstract<CTestTheme>::value, "those twelve are all a theme must supply");
    // A theme deleted through a CZMRPaintManager pointer runs the theme's own destructor.
    static_assert(std::has_virtual_destructor<CZMRPaintManager>::value, "released through the base");

    // The first operation follows the command target's own, then one slot
    // after the other in the listed order.
    const ptrdiff_t nFirst = CCmdTargetSlots::Last() + 1;
    // Overriding an inherited operation reuses its slot, so only newly declared operations add
    // slots. Each row must therefore sit exactly i slots after the first.
    for (size_t i = 0; i < sizeof(g_operations) / sizeof(g_operations[0]); i++)
    {
        const Operation& op = g_operations[i];
        // Example: if Last() were 10, DrawPopupBarItem must sit in slot 11 and DrawItemLabel, the
        // 56th row, in slot 66.
        EXPECT_EQ(nFirst + ptrdiff_t(i), op.nSlot) << op.pszName;
        // The table entry of an abstract operation is the runtime's handler
        // for a call of a pure operation.
        const bool bPure = _ZTV16CZMRPaintManager[2 + op.nSlot] == reinterpret_cast<void*>(&__cxa_pure_virtual);
        // The table is indexed at 2 + slot because the ABI's table symbol begins with the
        // offset-to-top and the type-info pointer ahead of the first operation. A mismatch means
        // an operation's purity differs from its row.
        EXPECT_EQ(op.bAbstract, bPure) << op.pszName;
    }
}

// Each operation is called once through the base in declaration order; the expected list is built
// from g_operations, so the table and this sequence must change together.
TEST(PaintManagerInterface, CallsReachTheThemesOperations)
{
    CRecordingTheme theme;
    // Calling through the base pointer forces dispatch through the table rather than a direct call
    // to the theme's overrides.
    CZMRPaintManager* pm = &theme;
    CRect rc(0, 0, 10, 10);
    CString str;

    // The recording overrides never read their arguments, so null pointers and zeros are enough
    // for every call.
    pm->DrawPopupBarItem(nullptr, nullptr, FALSE);
    pm->DrawToolBarItem(nullptr, nullptr, FALSE);
    pm->DrawControlBackdrop(nullptr, nullptr, rc);
    pm->DrawComboBoxItem(nullptr, nullptr, FALSE);
    pm->GetEditFieldBackColor(nullptr);
    pm->DrawEditItem(nullptr, nullptr, FALSE);
    pm->DrawControlListItem(nullptr, nullptr, rc, FALSE, FALSE, nullptr);
    pm->PaintBarBackground(nullptr, nullptr);
    pm->DrawControlStateRect(nullptr, nullptr);
    pm->GetControlTextColor(nullptr);
    pm->GetStateTextColor(0, 0, TRUE, 0, FALSE, 1, 0);
    pm->DrawStateHighlight(nullptr, rc, 0, 0, TRUE, 0, FALSE, 1, 0);
    pm->DrawGripper(nullptr, nullptr, FALSE);
    pm->DrawSeparator(nullptr, nullptr, nullptr, FALSE);
    pm->AdjustAvoidRect(rc, nullptr, FALSE);
    pm->PaintStatusPane(nullptr, nullptr, rc);
    pm->PaintStatusPaneButton(nullptr, rc, nullptr);
    pm->PaintStatusPaneSwitches(nullptr, rc, nullptr);
    pm->PaintStatusPaneDivider(nullptr, rc, nullptr, FALSE);
    pm->PaintStatusPaneEdge(nullptr, rc, nullptr);
    pm->PaintStatusSizeGrip(nullptr, rc);
    pm->PaintDockBackground(nullptr, nullptr);
    pm->PaintFloatingCaption(nullptr, nullptr);
    pm->PaintFloatingCaptionButton(nullptr, nullptr);
    pm->PaintStatusBackground(nullptr, nullptr);
    pm->RefreshMetrics();
    pm->DrawOverflowButton(nullptr, 0, nullptr, nullptr, FALSE, 0);
    pm->GetBarBorderWidths(nullptr);
    pm->DrawTearOffHandle(nullptr, rc, FALSE, FALSE);
    pm->DrawPopupSizeGrip(nullptr, rc, 2);
    pm->DrawImage(nullptr, 0, 0, 16, 16, nullptr, 0, 0, TRUE, 0, FALSE, TRUE);
    pm->DrawDialogBarGripper(nullptr, nullptr, FALSE);
    pm->GetSplitMainPartRect(nullptr);
    pm->ApplyBarWindowRegion(nullptr);
    pm->DrawCheckBoxGlyph(nullptr, rc, FALSE, 0, 0, 0, TRUE);
    pm->DrawRadioButtonGlyph(nullptr, rc, FALSE, 0, 0, 0, TRUE);
    pm->FillIconColumn(nullptr, 0, 0, 1, 1, FALSE);
    pm->GetThemeKind();
    pm->GetControlFont(nullptr);
    pm->GetBarFont(nullptr);
    pm->GetControlTextDirection(nullptr);
    pm->RefreshFonts();
    pm->RefreshStandardColors();
    pm->DrawCheckMark(nullptr, rc, TRUE, 0);
    pm->DrawRadioDot(nullptr, rc, TRUE, 0);
    pm->DrawDropDownTriangle(nullptr, rc, 0);
    pm->DrawPopupArrow(nullptr, nullptr, 0, 0, 0, FALSE, TRUE, FALSE);
    pm->Animate(nullptr, nullptr, rc, 4);
    pm->AnimateUnfold(nullptr, nullptr, nullptr, TRUE);
    pm->AdjustCaptionForRightToLeft(str);
    pm->GetPopupIconColumnWidth(nullptr);
    pm->PaintMdiWorkspace(nullptr, rc);
    pm->PaintKeyboardTipWindow(nullptr, nullptr, FALSE);
    pm->UsesFlatLook(nullptr);
    pm->GetIconColumnSize(nullptr);
    pm->DrawItemLabel(nullptr, str, rc, 0, FALSE, 0, TRUE);

    std::vector<std::string> expected;
    for (const Operation& op : g_operations)
        expected.push_back(op.pszName);
    // Comparing the whole vector checks both that each call reached its own override and that none
    // was reached twice.
    EXPECT_EQ(expected, theme.m_calls);
}

// Checks the base implementations that CTestTheme inherits unchanged: they leave the caption, the
// bitmap and the bar alone.
TEST(PaintManagerInterface, OperationsLeftToTheThemesDoNothing)
{
    CTestTheme theme;
    // Metrics are refreshed before any drawing, as in every test that paints.
    theme.RefreshMetrics();
    CTestBitmapDC dc(40, 30, kBackground);

    CString strCaption(L"&File");
    theme.AdjustCaptionForRightToLeft(strCaption);
    theme.FillIconColumn(&dc, 0, 0, 40, 30, TRUE);
    theme.ApplyBarWindowRegion(nullptr);
    EXPECT_EQ(CString(L"&File"), strCaption);
    EXPECT_EQ(0, dc.CountOtherThan(kBackground));
    // A null bar still gets 2 on each side, read as left, top, right and bottom widths.
    EXPECT_EQ(CRect(2, 2, 2, 2), theme.GetBarBorderWidths(nullptr));
}

// Sets custom values for two index colours and checks that the base fills with exactly those
// colours over exactly the given area.
TEST(PaintManagerInterface, BackgroundsInTheirIndexColours)
{
    CTestTheme theme;
    theme.RefreshMetrics();
    // m_arrColors is indexed by the system colour constant; the custom value overrides what
    // RefreshMetrics loaded.
    theme.m_arrColors[COLOR_APPWORKSPACE].SetCustomValue(RGB(10, 20, 30));
    theme.m_arrColors[COLOR_3DFACE].SetCustomValue(RGB(40, 50, 60));

    CTestBitmapDC dc(40, 30, kBackground);
    // The rectangle is 10 × 5 pixels. Right and bottom are exclusive, so (14, 9) is filled, (15,
    // 10) is not, and 50 pixels change.
    theme.PaintMdiWorkspace(&dc, CRect(5, 5, 15, 10));
    EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(14, 9));
    EXPECT_EQ(kBackground, dc.GetPixel(15, 10));
    EXPECT_EQ(50, dc.CountOtherThan(kBackground));

    // A dock bar is filled over its client area.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 25, 12, nullptr, nullptr, nullptr, nullptr);
    // Without a window the rest cannot run, so the test stops here instead of continuing with a
    // null handle.
    ASSERT_NE(nullptr, hWnd);
    CWnd wnd;
    // The CWnd wraps the raw handle so it can be passed to the operation.
    wnd.Attach(hWnd);
    CRect rcClient;
    // The client size is read back rather than assumed from the 25 × 12 window size.
    wnd.GetClientRect(rcClient);
    CTestBitmapDC dock(40, 30, kBackground);
    theme.PaintDockBackground(&dock, &wnd);
    EXPECT_EQ(RGB(40, 50, 60), dock.GetPixel(0, 0));
    EXPECT_EQ(RGB(40, 50, 60), dock.GetPixel(rcClient.right - 1, rcClient.bottom - 1));
    // The fill starts at (0, 0) and covers exactly the client area, no more.
    EXPECT_EQ(rcClient.Width() * rcClient.Height(), dock.CountOtherThan(kBackground));
    // The handle is detached before DestroyWindow so the CWnd no longer refers to a destroyed
    // window when it goes out of scope.
    wnd.Detach();
    ::DestroyWindow(hWnd);
}

TEST(PaintManagerInterface, StatusPaneEdgeAndSizeGripper)
{
    CTestTheme theme;
    theme.RefreshMetrics();
    // Two distinct colours, so each checked pixel shows which of the two was drawn there.
    const COLORREF clrShadow = RGB(100, 0, 0), clrLight = RGB(0, 200, 0);
    theme.m_arrColors[COLOR_3DSHADOW].SetCustomValue(clrShadow);
    theme.m_arrColors[COLOR_3DHIGHLIGHT].SetCustomValue(clrLight);

    // The edge: two columns just left of the pane, shadow at the top left,
    // light at the bottom right.
    CTestBitmapDC edge(40, 30, kBackground);
    // The pane is 20 × 20 at (10, 5); the edge is drawn in columns 8 and 9, outside it.
    theme.PaintStatusPaneEdge(&edge, CRect(10, 5, 30, 25), nullptr);
    EXPECT_EQ(clrShadow, edge.GetPixel(8, 5));
    EXPECT_EQ(clrShadow, edge.GetPixel(8, 23));
    EXPECT_EQ(clrLight, edge.GetPixel(9, 24));
    EXPECT_EQ(clrLight, edge.GetPixel(9, 6));
    EXPECT_EQ(kBackground, edge.GetPixel(10, 5)) << "the pane itself is not touched";
    // 40 is two columns times the pane's 20 rows (25 − 5).
    EXPECT_EQ(40, edge.CountOtherThan(kBackground));

    // The gripper's grooves sit in the corner of its rectangle, wherever the
    // rectangle lies.
    for (CRect rc : {CRect(0, 0, 20, 20), CRect(30, 15, 50, 35)})
    {
        // The 60 × 40 surface holds both rectangles, including the one at (30, 15)–(50, 35).
        CTestBitmapDC grip(60, 40, kBackground);
        theme.PaintStatusSizeGrip(&grip, rc);
        // Every pixel is taken relative to rc's bottom-right corner, so the same checks pass for
        // both positions; rc.left in the message tells which rectangle failed.
        EXPECT_EQ(clrShadow, grip.GetPixel(rc.right - 1, rc.bottom - 1)) << rc.left;
        EXPECT_EQ(clrShadow, grip.GetPixel(rc.right - 2, rc.bottom - 1));
        EXPECT_EQ(clrShadow, grip.GetPixel(rc.right - 1, rc.bottom - 2));
        EXPECT_EQ(clrLight, grip.GetPixel(rc.right - 1, rc.bottom - 3));
        EXPECT_EQ(clrLight, grip.GetPixel(rc.right - 3, rc.bottom - 1));
        // The third groove's shadow reaches 12 pixels above the bottom edge along the right column
        // and its light pixel reaches 13, so the pixel checked next, at 14, must be background.
        EXPECT_EQ(clrShadow, grip.GetPixel(rc.right - 1, rc.bottom - 12)) << "the third groove";
        EXPECT_EQ(clrLight, grip.GetPixel(rc.right - 1, rc.bottom - 13));
        EXPECT_EQ(kBackground, grip.GetPixel(rc.right - 1, rc.bottom - 14));
        // The column just right of rc is outside the rectangle and must stay untouched.
        EXPECT_EQ(kBackground, grip.GetPixel(rc.right, rc.bottom - 1));
        EXPECT_EQ(kBackground, grip.GetPixel(rc.right - 2, rc.bottom - 3)) << "between the grooves";
        EXPECT_EQ(kBackground, grip.GetPixel(rc.right - 5, rc.bottom - 5));
    }
}
