// Memory running out: a build gives back every object and block it made when
// an allocation fails, wherever it fails, and trees go without asking for
// memory (a throw from a destructor would end the process).
#include "AllocationFaults.h"
#include "EachAllocationFails.h"
#include "MarkupLayoutSupport.h"

#include <climits>
#include <new>

namespace
{
class MarkupMemoryTest : public MarkupTreeTest
{
};

// Elements in elements, attributes converted to their values, a property
// element.
const wchar_t kMarkup[] = L"<TestPanel Width=\"40\"><TestPanel Height=\"8\"><TestPanel/></TestPanel>"
                          L"<TestPanel.Background><SolidColorBrush Color=\"#FF0000\"/></TestPanel.Background>"
                          L"</TestPanel>";
// A text block with its inlines.
const wchar_t kText[] = L"<TestPanel><TextBlock>three <Bold>four</Bold></TextBlock></TestPanel>";
} // namespace

TEST_F(MarkupMemoryTest, MemoryRunningOutAnywhereInABuildGivesEverythingBack)
{
    EachAllocationFails([this] {
        if (CZMRMarkupObject* pRoot = Build(kMarkup))
            pRoot->Release();
    });
    CZMRMarkupObject* pRoot = Build(kMarkup);
    ASSERT_NE(pRoot, nullptr);
    pRoot->Release();
}

TEST_F(MarkupMemoryTest, MemoryRunningOutInTextGivesEverythingBack)
{
    // The values text elements make for themselves. Of those only Bold's
    // weight (700) and the run a text block makes for its Text (with its copy
    // of the text) are made anew, so only those are caught if lost: Italic's
    // style, Underline's decorations and the line break's "\n" are values the
    // whole process shares, which a lost reference leaves in place.
    const wchar_t kInlines[] = L"<TestPanel><TextBlock Text=\"one\"/><TextBlock>two<LineBreak/><Bold>three</Bold>"
                               L"<Italic>four</Italic><Underline>five</Underline></TextBlock></TestPanel>";
    EachAllocationFails([&] {
        if (CZMRMarkupObject* pRoot = Build(kInlines))
            pRoot->Release();
    });
    CZMRMarkupObject* pRoot = Build(kInlines);
    ASSERT_NE(pRoot, nullptr);
    pRoot->Release();
}

TEST_F(MarkupMemoryTest, MemoryRunningOutWhileATrimmedTextBlockMeasuresGivesEverythingBack)
{
    // Lines cut with "..." and an empty line between them, one line ended
    // inside a run: the runs and parts a text block makes for itself while it
    // measures. After a measure that ran out of memory the next one finds
    // every line.
    const wchar_t kTrimmed[] = L"<TextBlock TextTrimming=\"CharacterEllipsis\">one two three<LineBreak/><LineBreak/>"
                               L"four five six&#10;seven eight</TextBlock>";
    CZMRMarkupDrawingContext dc;
    auto measure = [&dc](CZMRMarkupTextBlock* pBlock) { pBlock->Measure(&dc, 30, INT_MAX); };
    CZMRMarkupTextBlock* pWhole = MarkupCast<CZMRMarkupTextBlock>(Build(kTrimmed));
    ASSERT_NE(pWhole, nullptr);
    measure(pWhole);
    const std::vector<std::wstring> lines = LineTexts(pWhole);
    pWhole->Release();
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(lines[1], L"");
    ASSERT_NE(lines[0].find(L"..."), std::wstring::npos);

    EachAllocationFails([&] {
        CZMRMarkupTextBlock* pBlock = MarkupCast<CZMRMarkupTextBlock>(Build(kTrimmed));
        if (!pBlock)
            return;
        try
        {
            try
            {
                measure(pBlock);
            }
            catch (CException* e)
            {
                e->Delete();
                measure(pBlock);
            }
            catch (const std::bad_alloc&)
            {
                measure(pBlock);
            }
            // Reading the lines asks for memory too, and may be what fails.
            EXPECT_EQ(LineTexts(pBlock), lines);
        }
        catch (...)
        {
            pBlock->Release();
            throw;
        }
        pBlock->Release();
    });
}

TEST_F(MarkupMemoryTest, TreesGoWithoutAskingForMemory)
{
    // Collections (the panel's items, the text block's inlines) empty
    // themselves as they go.
    CZMRMarkupObject* pRoot = Build(kText);
    ASSERT_NE(pRoot, nullptr);
    AllocationFaults::Arm(0);
    pRoot->Release();
    EXPECT_FALSE(AllocationFaults::Disarm()) << "the tree asked for memory while it went";
}
