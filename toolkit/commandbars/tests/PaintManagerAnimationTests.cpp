// The popup opening animations and the unfolding of expanded rows, frame by
// frame: a clock of the test's own stands in for the system's, so nothing
// waits, and each pause between steps takes a picture of the destination.
#include "TestTheme.h"
#include "TestClock.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace
{
// The colour the destination starts with. A frame pixel that still has this colour was not written
// at that step.
const COLORREF kOld = RGB(5, 5, 5);

// The using-declaration makes CZMRPaintManager::UnfoldRows a public member of this theme, so the
// unfolding tests can call it directly. Otherwise the class is CTestTheme unchanged.
class CAnimationTheme : public CTestTheme
{
public:
    using CZMRPaintManager::UnfoldRows;
};

typedef std::vector<COLORREF> Picture;

// Reads the region row by row with y in the outer loop, so pixel (x, y) sits at index y * cx + x.
// Expected builds its pictures in the same order, so two pictures compare element by element.
Picture Snapshot(const CPixelCanvas& canvas, int cx, int cy)
{
    Picture picture;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            picture.push_back(canvas.Pixel(x, y));
    return picture;
}

// Every pixel of the source tells where it came from.
COLORREF SourcePixel(int x, int y) { return RGB(10 * x, 10 * y, 200); }

class PopupAnimation : public ::testing::Test
{
protected:
    // With 10 steps these sizes split evenly: step i covers i * W / 10 = 2i columns and i * H / 10
    // = i rows, so no frame depends on rounding.
    static const int W = 20, H = 10;

    // The source gets a distinct colour per pixel: x stays below 20 and y below 10, so 10 * x and
    // 10 * y stay at most 190 and no channel wraps. The destination is filled with kOld, so each
    // frame shows both what was copied and from where.
    PopupAnimation() : m_source(W, H), m_dest(W, H, kOld)
    {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                m_source.DC()->SetPixel(x, y, SourcePixel(x, y));
    }
    // The clock is installed globally before each test. The pause handler snapshots the
    // destination, so m_frames gets one picture per pause, in order. TearDown removes the clock so
    // the global does not keep pointing at this fixture's member.
    void SetUp() override
    {
        CZMRCommandBarClock::Set(&m_clock);
        m_clock.m_onPause = [this] { m_frames.push_back(Snapshot(m_dest, W, H)); };
    }
    void TearDown() override { CZMRCommandBarClock::Set(nullptr); }

    // The step count and total time are set on the theme just before each run, so a test can
    // change them between calls. The rectangle defaults to the whole canvas.
    void Animate(int nKind, int nSteps, int nTime, CRect rc = CRect(0, 0, W, H))
    {
        m_theme.m_nAnimationSteps = nSteps;
        m_theme.m_nAnimationTime = nTime;
        m_theme.Animate(m_dest.DC(), m_source.DC(), rc, nKind);
    }

    // The picture a frame should show: f(x, y) for each pixel.
    static Picture Expected(const std::function<COLORREF(int, int)>& f)
    {
        // Built in the same row-major order as Snapshot, so a frame and its expected picture line
        // up index by index.
        Picture picture;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                picture.push_back(f(x, y));
        return picture;
    }

    CFakeClock m_clock;
    CAnimationTheme m_theme;
    CPixelCanvas m_source;
    CPixelCanvas m_dest;
    // Gets one entry per pause. It is cleared only where a test reuses the fixture for several
    // runs.
    std::vector<Picture> m_frames;
};
} // namespace

TEST_F(PopupAnimation, UnfoldGrowsFromTheTopLeftShowingTheBottomRightOfThePicture)
{
    // 10 steps over 100 ms give 100 / 10 = 10 ms per pause, and each pause captures one frame.
    Animate(2, 10, 100);
    EXPECT_EQ(std::vector<DWORD>(10, 10), m_clock.m_pauses);
    ASSERT_EQ(10u, m_frames.size());
    for (int i = 1; i <= 10; i++)
    {
        // Frame i shows a cx by cy rectangle at the top left, filled with the source's
        // bottom-right cx by cy corner. For example, frame 3 has cx = 6 and cy = 3, and its pixel
        // (0, 0) holds source pixel (14, 7).
        const int cx = i * W / 10, cy = i * H / 10;
        EXPECT_EQ(Expected([&](int x, int y) {
                      return x < cx && y < cy ? SourcePixel(x + W - cx, y + H - cy) : kOld;
                  }),
                  m_frames[i - 1])
            << "frame " << i;
    }
    // At frame 10, cx = W and cy = H, so the offsets are zero and the picture is the whole source.
    EXPECT_EQ(Snapshot(m_source, W, H), m_frames.back()) << "the last frame is complete";
}

TEST_F(PopupAnimation, SlideShowsTheBottomRowsFirst)
{
    // Kind 3 keeps the full width and grows only in rows.
    Animate(3, 10, 100);
    EXPECT_EQ(std::vector<DWORD>(10, 10), m_clock.m_pauses);
    ASSERT_EQ(10u, m_frames.size());
    for (int i = 1; i <= 10; i++)
    {
        // Frame i covers the top cy = i rows, showing the source's bottom cy rows. At frame 4,
        // destination row 0 holds source row 6.
        const int cy = H * i / 10;
        EXPECT_EQ(Expected([&](int x, int y) { return y < cy ? SourcePixel(x, y + H - cy) : kOld; }),
                  m_frames[i - 1])
            << "frame " << i;
    }
    EXPECT_EQ(Snapshot(m_source, W, H), m_frames.back());
}

TEST_F(PopupAnimation, FadeShowsNineMixedFramesAndLeavesTheLastPictureToTheCaller)
{
    // Mixed into the destination at the rectangle's own position.
    const CRect rc(2, 1, 18, 9);
    // The fade gets a rectangle that does not start at the origin. This checks that the mix lands
    // at the rectangle's own coordinates in the destination.
    Animate(4, 10, 100, rc);
    // Only 9 pauses of 10 ms: steps 1 to 9 each draw a mixed frame, and the tenth, fully opaque
    // step is not drawn.
    EXPECT_EQ(std::vector<DWORD>(9, 10), m_clock.m_pauses);
    ASSERT_EQ(9u, m_frames.size());
    // The weight for step i is i * 255 / 10, truncated: 1 gives 25, 3 gives 76 and 9 gives 229.
    const int weights[] = {25, 51, 76, 102, 127, 153, 178, 204, 229};
    for (int i = 0; i < 9; i++)
    {
        const int w = weights[i];
        // The mix divides by 256 (>> 8), not 255. For the blue channel at weight 25, new 200 over
        // old 5 gives (200 * 25 + 5 * 230) >> 8 = 6150 >> 8 = 24.
        auto mix = [w](int nNew, int nOld) { return (nNew * w + nOld * (255 - w)) >> 8; };
        EXPECT_EQ(Expected([&](int x, int y) {
                      // PtInRect excludes the right and bottom edges, so columns 18 and 19 and row
                      // 9 keep kOld.
                      if (!rc.PtInRect(CPoint(x, y)))
                          return kOld;
                      const COLORREF clr = SourcePixel(x, y);
                      return RGB(mix(GetRValue(clr), 5), mix(GetGValue(clr), 5), mix(GetBValue(clr), 5));
                  }),
                  m_frames[i])
            << "weight " << w;
    }
    // Nothing is drawn after the last pause: the destination still shows the ninth mix, not the
    // source.
    EXPECT_EQ(m_frames.back(), Snapshot(m_dest, W, H)) << "the full picture is not drawn";
}

// Each case gives a kind, steps and time; the pauses expected; and whether the destination ends
// equal to the source.
TEST_F(PopupAnimation, StepCountsAndKinds)
{
    struct Case
    {
        int nKind, nSteps, nTime;
        std::vector<DWORD> pauses;
        bool bLastComplete;
    } cases[] = {
        {2, 1, 100, {100}, true},   // one step: the complete picture once
        {3, 1, 100, {100}, true},
        {4, 1, 100, {}, false},     // one step: no mixed frame at all
        {2, 3, 100, {33, 33, 33}, true},
        {4, 3, 100, {33, 33}, false},
        {2, 0, 100, {}, false},
        {4, -1, 100, {}, false},
        {1, 10, 100, {}, false},    // kinds without an animation
        {5, 10, 100, {}, false},
    };
    for (const Case& c : cases)
    {
        // The cases share one fixture, so pauses, frames and the destination are reset before each
        // run.
        m_clock.m_pauses.clear();
        m_frames.clear();
        m_dest.DC()->FillSolidRect(0, 0, W, H, kOld);
        Animate(c.nKind, c.nSteps, c.nTime);
        // A pause lasts nTime / nSteps with integer division: 100 / 3 = 33. A fade of n steps
        // pauses n - 1 times, so a one-step fade does not pause at all.
        EXPECT_EQ(c.pauses, m_clock.m_pauses) << c.nKind << "/" << c.nSteps;
        if (c.bLastComplete)
        {
            EXPECT_EQ(Snapshot(m_source, W, H), Snapshot(m_dest, W, H)) << c.nKind << "/" << c.nSteps;
        }
        // With no pause, the destination must be untouched. This covers zero or negative steps,
        // kinds 1 and 5, and the one-step fade.
        if (c.pauses.empty())
        {
            EXPECT_EQ(Picture(W * H, kOld), Snapshot(m_dest, W, H)) << c.nKind << "/" << c.nSteps;
        }
    }
}

TEST_F(PopupAnimation, FadePausesOnlyForWhatIsLeftOfEachStep)
{
    struct Case
    {
        DWORD dwPerReading;
        std::vector<DWORD> pauses;
    } cases[] = {
        {4, std::vector<DWORD>(9, 6)},   // a blend that takes 4 ms leaves 6 of the 10
        {10, {}},                         // a step that takes all its time does not pause
        {25, {}},
    };
    for (const Case& c : cases)
    {
        m_clock.m_pauses.clear();
        // Sets how far the clock moves per reading, which becomes the measured cost of a step. As
        // the first case reckons, 4 leaves 10 - 4 = 6 ms to wait. At 10 or more nothing is left,
        // and the pause is skipped, not recorded as zero. The setting carries over to later cases.
        m_clock.m_dwPerReading = c.dwPerReading;
        Animate(4, 10, 100);
        EXPECT_EQ(c.pauses, m_clock.m_pauses) << c.dwPerReading;
    }
}

TEST_F(PopupAnimation, FadeOverAScreenThatCannotBeReadStillRunsEveryStep)
{
    // The null display driver cannot read the screen back; the fade then
    // mixes over whatever it got and still paces every step.
    CDC screen;
    // ::GetDC(nullptr) gives a device context for the whole screen, which the fade reads back as
    // its old picture.
    screen.Attach(::GetDC(nullptr));
    ASSERT_TRUE(screen.GetSafeHdc());
    m_theme.m_nAnimationSteps = 10;
    m_theme.m_nAnimationTime = 100;
    m_theme.Animate(&screen, m_source.DC(), CRect(0, 0, W, H), 4);
    m_theme.Animate(&screen, m_source.DC(), CRect(0, 0, W, H), 2);
    ::ReleaseDC(nullptr, screen.Detach());
    // The nine fade pauses plus the ten unfold pauses make 19: pacing does not depend on reading
    // the screen.
    EXPECT_EQ(19u, m_clock.m_pauses.size());
}

TEST_F(PopupAnimation, FadeOfAnEmptyRectangleDrawsNothing)
{
    // The rectangle has zero width (left and right are both 3). The fade still paces all nine
    // steps but changes no pixel.
    Animate(4, 10, 100, CRect(3, 3, 3, 8));
    EXPECT_EQ(9u, m_clock.m_pauses.size());
    for (const Picture& frame : m_frames)
        EXPECT_EQ(Picture(W * H, kOld), frame);
}

// ---------------------------------------------------------------- unfolding expanded rows

namespace
{
// What a destination row of the first frame shows.
struct Segment
{
    // Half-open range [nFrom, nTo) of destination rows.
    int nFrom, nTo;   // destination rows
    char kind;        // 'c' copied from nSource on, 's' squeezed from source rows, 'o' old
    // The first source row copied into nFrom. It is used only by 'c' segments.
    int nSource;
};

// Each row gets its own green (10 * y, at most 190 for 20 rows), while red and blue are fixed. A
// row squeezed from several source rows therefore still has red 50 and blue 100, whatever green it
// ends up with.
COLORREF RowPixel(int y) { return RGB(50, 10 * y, 100); }
} // namespace

TEST(PopupUnfold, RarelyUsedRowsGrowWhileTheOthersKeepTheirHeight)
{
    const int W = 4, H = 20;
    // Each row gives a source band [top, bottom) and whether it grows during the unfolding (TRUE).
    // The first frame lays out the other bands at full height.
    typedef CZMRPaintManager::CUnfoldRow Row;
    struct Case
    {
        const char* pszName;
        std::vector<Row> rows;
        BOOL bTopDown;
        std::vector<Segment> firstFrame;
    } cases[] = {
        {"top-down",
         {{0, 5, FALSE}, {5, 10, TRUE}, {10, 15, TRUE}, {15, 20, FALSE}},
         TRUE,
         {{0, 5, 'c', 0}, {5, 10, 's', 0}, {10, 15, 'c', 15}, {15, 20, 'o', 0}}},
        {"bottom-up",
         {{0, 5, FALSE}, {5, 10, TRUE}, {10, 15, TRUE}, {15, 20, FALSE}},
         FALSE,
         {{0, 5, 'o', 0}, {5, 10, 'c', 0}, {10, 15, 's', 0}, {15, 20, 'c', 15}}},
        {"top-down, rarely used first",
         {{0, 8, TRUE}, {8, 20, FALSE}},
         TRUE,
         {{0, 4, 's', 0}, {4, 16, 'c', 8}, {16, 20, 'o', 0}}},
        {"bottom-up, rarely used last",
         {{0, 12, FALSE}, {12, 20, TRUE}},
         FALSE,
         {{0, 4, 'o', 0}, {4, 16, 'c', 0}, {16, 20, 's', 0}}},
        {"nothing rarely used", {{0, 10, FALSE}, {10, 20, FALSE}}, TRUE, {{0, 20, 'c', 0}}},
        {"nothing rarely used, bottom-up", {{0, 10, FALSE}, {10, 20, FALSE}}, FALSE, {{0, 20, 'c', 0}}},
    };

    for (const Case& c : cases)
    {
        // Each case builds its own canvases, clock and theme, so no state passes between cases.
        CPixelCanvas source(W, H), dest(W, H, kOld);
        for (int y = 0; y < H; y++)
            source.DC()->FillSolidRect(0, y, W, 1, RowPixel(y));

        CFakeClock clock;
        std::vector<Picture> frames;
        clock.m_onPause = [&] { frames.push_back(Snapshot(dest, W, H)); };
        CZMRCommandBarClock::Set(&clock);
        CAnimationTheme theme;
        theme.m_nAnimationSteps = 2;
        theme.m_nAnimationTime = 100;
        // Two steps over 100 ms. In the first frame the growing rows take half their height. In
        // the top-down case, rows 5 to 15 (10 rows) shrink to 5: dest 0-5 copies source 0-5, 5-10
        // is squeezed from 5-15, 10-15 copies 15-20, and 15-20 still shows the old picture.
        // Bottom-up shifts this down by the 5 rows not yet shown.
        theme.UnfoldRows(dest.DC(), source.DC(), CSize(W, H), c.rows.data(), int(c.rows.size()), c.bTopDown);
        CZMRCommandBarClock::Set(nullptr);

        // Each of the two steps pauses for 100 / 2 = 50 ms.
        EXPECT_EQ((std::vector<DWORD>{50, 50}), clock.m_pauses) << c.pszName;
        ASSERT_EQ(2u, frames.size()) << c.pszName;
        for (const Segment& s : c.firstFrame)
        {
            for (int y = s.nFrom; y < s.nTo; y++)
            {
                // Each source row is one colour, so column 0 (index y * W) stands for the whole
                // row.
                const COLORREF clr = frames[0][y * W];
                if (s.kind == 'c')
                    EXPECT_EQ(RowPixel(s.nSource + y - s.nFrom), clr) << c.pszName << ", row " << y;
                else if (s.kind == 'o')
                    EXPECT_EQ(kOld, clr) << c.pszName << ", row " << y;
                else
                    EXPECT_TRUE(GetRValue(clr) == 50 && GetBValue(clr) == 100) << c.pszName << ", row " << y;
            }
        }
        // The second and last step lays every row out at full height, which equals the source.
        EXPECT_EQ(Snapshot(source, W, H), frames[1]) << c.pszName << ": the last step shows every row";
    }
}

TEST(PopupUnfold, NoStepsNoUnfolding)
{
    // The source is filled with one colour, unlike the row-coloured sources above; only the
    // destination is checked here.
    CPixelCanvas source(4, 4, RGB(9, 9, 9)), dest(4, 4, kOld);
    CFakeClock clock;
    CZMRCommandBarClock::Set(&clock);
    CAnimationTheme theme;
    // With zero steps, UnfoldRows neither pauses nor draws, even though the single row is a
    // growing one. The animation time is left at the theme's value.
    theme.m_nAnimationSteps = 0;
    const CZMRPaintManager::CUnfoldRow rows[] = {{0, 4, TRUE}};
    theme.UnfoldRows(dest.DC(), source.DC(), CSize(4, 4), rows, 1, TRUE);
    CZMRCommandBarClock::Set(nullptr);
    EXPECT_TRUE(clock.m_pauses.empty());
    EXPECT_EQ(Picture(16, kOld), Snapshot(dest, 4, 4));
}
