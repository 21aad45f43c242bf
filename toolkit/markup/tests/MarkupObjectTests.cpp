// Markup objects: reference counting, the value types and their text forms,
// the shared values and the typed collection.
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupCollection.h"
#include "CZMRMarkupColor.h"
#include "CZMRMarkupDouble.h"
#include "CZMRMarkupGradientStop.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupLinearGradientBrush.h"
#include "CZMRMarkupGradientStops.h"
#include "CZMRMarkupPoint.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "MarkupTestSupport.h"

#include <climits>
#include <cmath>
#include <vector>

namespace
{
// The object a value type makes from the text, or null.
CZMRMarkupObject* ConvertText(CZMRMarkupType* pType, LPCWSTR lpszText)
{
    // A type's blank instance does the parsing: ConvertFrom runs on the object CreateObject gives,
    // with the text wrapped as a string value. Both locals let go of their references on return,
    // and every caller wraps the result in a MarkupRef.
    MarkupRef<CZMRMarkupObject> blank(pType->CreateObject());
    MarkupRef<CZMRMarkupString> text(CZMRMarkupString::CreateValue(lpszText));
    return blank->ConvertFrom(text);
}

// Counts how often its final release runs, through an int the test owns, so the test can see the
// object end exactly once.
class CountedObject : public CZMRMarkupObject
{
public:
    // The counter is borrowed and must outlive the object.
    explicit CountedObject(int* pFinalReleases) : m_pFinalReleases(pFinalReleases) {}
    void OnFinalRelease() override
    {
        (*m_pFinalReleases)++;
        // The base call comes after the count, so nothing of the object is touched once the base
        // teardown has run.
        CZMRMarkupObject::OnFinalRelease();
    }

private:
    // Borrowed from the test and never freed here.
    int* m_pFinalReleases;
};
}

TEST_F(MarkupTest, ReleaseEndsTheObjectOnceAndIgnoresACountOfZero)
{
    int nFinalReleases = 0;
    CountedObject* pObject = new CountedObject(&nFinalReleases);
    // A new object starts with one reference, and AddRef and Release return the count they leave
    // behind: 1, then 2, then back to 1.
    EXPECT_EQ(1, pObject->GetRefCount());
    EXPECT_EQ(2, pObject->AddRef());
    EXPECT_EQ(1, pObject->Release());
    // Going from 2 to 1 does not end the object; only the step to 0 runs OnFinalRelease.
    EXPECT_EQ(0, nFinalReleases);
    // After this Release the object has had its final release, and the test no longer uses
    // pObject.
    EXPECT_EQ(0, pObject->Release());
    EXPECT_EQ(1, nFinalReleases);

    // An object whose owner keeps it alive past a count of 0 is not ended twice.
    struct KeptObject : CZMRMarkupObject
    {
        // Doing nothing here keeps the base teardown off an object that lives on the stack, so the
        // calls below can still reach it at a count of 0.
        void OnFinalRelease() override {}
    } kept;
    // A Release at 0 returns 0 and leaves the count at 0 rather than going below it, as the next
    // two lines confirm.
    EXPECT_EQ(0, kept.Release());
    EXPECT_EQ(0, kept.Release());
    EXPECT_EQ(0, kept.GetRefCount());
}

TEST_F(MarkupTest, ValueTypesReadTheirTextForms)
{
    // One conversion: the value type, the text, and whether the type's blank instance should
    // return an object.
    struct Case
    {
        CZMRMarkupType* pType;
        LPCWSTR lpszText;
        bool bConverts;
    };
    // Int reads leniently: leading spaces are skipped, trailing text such as px is ignored, and
    // text with no number reads 0. Double takes neither a space inside nor an exponent. Enum
    // converts nothing from plain text, Bool takes true or false in any case, and String makes
    // nothing from a string. Thickness takes one or four numbers with no space before a comma,
    // Color needs six hex digits, and Point needs two numbers.
    const Case cases[] = {
        {CZMRMarkupInt::GetMarkupType(), L"42", true},
        {CZMRMarkupInt::GetMarkupType(), L"  -7px", true},
        {CZMRMarkupInt::GetMarkupType(), L"none", true},          // reads 0, never fails
        {CZMRMarkupDouble::GetMarkupType(), L"1.25", true},
        {CZMRMarkupDouble::GetMarkupType(), L"1 2", false},
        {CZMRMarkupDouble::GetMarkupType(), L"1e3", false},
        {CZMRMarkupEnum::GetMarkupType(), L"0", false},           // only property converters name values
        {CZMRMarkupBool::GetMarkupType(), L"true", true},
        {CZMRMarkupBool::GetMarkupType(), L"TRUE", true},
        {CZMRMarkupBool::GetMarkupType(), L"False", true},
        {CZMRMarkupBool::GetMarkupType(), L"yes", false},
        {CZMRMarkupString::GetMarkupType(), L"text", false},
        {CZMRMarkupThickness::GetMarkupType(), L"1, 2, 3, 4", true},
        {CZMRMarkupThickness::GetMarkupType(), L"5", true},
        {CZMRMarkupThickness::GetMarkupType(), L"1, 2", false},
        {CZMRMarkupThickness::GetMarkupType(), L"1 ,2,3,4", false},
        {CZMRMarkupColor::GetMarkupType(), L"#FF0000", true},
        {CZMRMarkupColor::GetMarkupType(), L"#FFF", false},
        {CZMRMarkupPoint::GetMarkupType(), L"1.5, -2", true},
        {CZMRMarkupPoint::GetMarkupType(), L"1.5", false},
    };
    for (const Case& c : cases)
    {
        MarkupRef<CZMRMarkupObject> value(ConvertText(c.pType, c.lpszText));
        // The message names the type and the text, so a failing row can be told apart.
        EXPECT_EQ(c.bConverts, value.get() != nullptr) << c.pType->GetMarkupClassName() << " from " << c.lpszText;
        if (value)
        {
            // A non-null result must also be of the type that was asked for.
            EXPECT_TRUE(value->IsKindOf(c.pType));
        }
    }

    MarkupRef<CZMRMarkupObject> n(ConvertText(CZMRMarkupInt::GetMarkupType(), L"  -7px"));
    // Worked case: the two spaces are skipped, -7 is read, and px is dropped, giving -7.
    EXPECT_EQ(-7, static_cast<CZMRMarkupInt*>(n.get())->GetValue());
    // Four sides as stored markup has them: numbers beyond the range of int
    // saturate, and a bare 0x is 0.
    struct ThicknessCase
    {
        LPCWSTR lpszText;
        bool bConverts;
        int left, top, right, bottom;
    };
    // Worked cases: 0x10 reads as hex 16, and 2147483648, which is INT_MAX plus one, saturates to
    // INT_MAX, while -2147483649 goes to INT_MIN. 0x100000000 and 3000000000 also stop at INT_MAX
    // without disturbing the other sides. The 0x prefix is case-blind, may follow a minus sign or
    // a tab, and alone reads 0. A g after it, or a space before the comma, fails the whole
    // conversion.
    const ThicknessCase thicknesses[] = {
        {L"1,2, 3,0x10", true, 1, 2, 3, 16},
        {L"2147483648,0,0,0", true, INT_MAX, 0, 0, 0},
        {L"-2147483649,0,0,0", true, INT_MIN, 0, 0, 0},
        {L"0x100000000,0,0,0", true, INT_MAX, 0, 0, 0},
        {L"3000000000,1,1,1", true, INT_MAX, 1, 1, 1},
        {L"0x,2,3,4", true, 0, 2, 3, 4},
        {L"0x,0X, -0x,\t0x", true, 0, 0, 0, 0},
        {L"0xg,2,3,4", false, 0, 0, 0, 0},
        {L"0x ,2,3,4", false, 0, 0, 0, 0},
    };
    for (const ThicknessCase& c : thicknesses)
    {
        MarkupRef<CZMRMarkupObject> t(ConvertText(CZMRMarkupThickness::GetMarkupType(), c.lpszText));
        // A static_cast of a null pointer stays null, so the null check below still catches a
        // failed conversion.
        const CZMRMarkupThickness* pThickness = static_cast<CZMRMarkupThickness*>(t.get());
        EXPECT_EQ(c.bConverts, pThickness != nullptr) << c.lpszText;
        if (pThickness)
        {
            // Comparing all four sides as vectors prints every side of a mismatch at once.
            EXPECT_EQ(std::vector<int>({c.left, c.top, c.right, c.bottom}),
                      std::vector<int>({pThickness->left, pThickness->top, pThickness->right, pThickness->bottom}))
                << c.lpszText;
        }
    }
    // A single number sets all four sides: 5 becomes 5, 5, 5, 5, checked through IsEqual against a
    // thickness built in code.
    MarkupRef<CZMRMarkupObject> all(ConvertText(CZMRMarkupThickness::GetMarkupType(), L"5"));
    EXPECT_TRUE(all->IsEqual(MarkupRef<CZMRMarkupThickness>(new CZMRMarkupThickness(5, 5, 5, 5))));
    MarkupRef<CZMRMarkupObject> p(ConvertText(CZMRMarkupPoint::GetMarkupType(), L"1.5, -2"));
    // The comma and space between the numbers are skipped: 1.5 goes to x and -2 to y.
    EXPECT_DOUBLE_EQ(1.5, static_cast<CZMRMarkupPoint*>(p.get())->x);
    EXPECT_DOUBLE_EQ(-2.0, static_cast<CZMRMarkupPoint*>(p.get())->y);

    // The booleans are the shared objects; a source that is no string gives nothing.
    MarkupRef<CZMRMarkupObject> b(ConvertText(CZMRMarkupBool::GetMarkupType(), L"tRuE"));
    // Bool conversion returns the shared true object itself, so the pointers match even for the
    // mixed-case text tRuE.
    MarkupRef<CZMRMarkupBool> shared(CZMRMarkupBool::CreateTrueValue());
    EXPECT_EQ(shared.get(), b.get());
    MarkupRef<CZMRMarkupInt> number(new CZMRMarkupInt(1));
    // A blank Bool is asked to convert from an Int: only string sources convert, so the result is
    // null.
    MarkupRef<CZMRMarkupObject> blank(CZMRMarkupBool::GetMarkupType()->CreateObject());
    EXPECT_EQ(nullptr, blank->ConvertFrom(number));
}

TEST_F(MarkupTest, EqualityAndHashKeysFollowTheValueKinds)
{
    // Strings compare and hash over their stored text, which the length form cuts: Keyboard with
    // length 3 stores Key.
    MarkupRef<CZMRMarkupString> a(new CZMRMarkupString(L"Key"));
    MarkupRef<CZMRMarkupString> b(new CZMRMarkupString(L"Keyboard", 3));
    MarkupRef<CZMRMarkupString> c(new CZMRMarkupString(L"key"));
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_EQ(a->GetHashKey(), b->GetHashKey());
    // The hash folds each character as h*33+c starting from 0. For K, e, y that is 75*33+101 =
    // 2576, then 2576*33+121 = 85129.
    EXPECT_EQ(static_cast<UINT_PTR>((L'K' * 33 + L'e') * 33 + L'y'), a->GetHashKey());
    // Comparison is case-sensitive, so Key and key differ.
    EXPECT_FALSE(a->IsEqual(c));

    MarkupRef<CZMRMarkupInt> one(new CZMRMarkupInt(1));
    MarkupRef<CZMRMarkupInt> alsoOne(new CZMRMarkupInt(1));
    MarkupRef<CZMRMarkupEnum> enumOne(new CZMRMarkupEnum(1));
    EXPECT_TRUE(one->IsEqual(alsoOne));
    // Two equal ints still give different hash keys, so for ints the key does not follow the
    // value, and a hash lookup cannot find an equal int.
    EXPECT_NE(one->GetHashKey(), alsoOne->GetHashKey());
    // An Int and an Enum holding the same number are unequal, because equality also needs the same
    // kind.
    EXPECT_FALSE(one->IsEqual(enumOne));

    MarkupRef<CZMRMarkupBool> yes(new CZMRMarkupBool(TRUE));
    // A true Bool hashes to 1, and it equals the shared true object even though it is a separate
    // instance.
    EXPECT_EQ(1u, yes->GetHashKey());
    EXPECT_TRUE(yes->IsEqual(MarkupRef<CZMRMarkupBool>(CZMRMarkupBool::CreateTrueValue())));

    MarkupRef<CZMRMarkupObject> plain(new CZMRMarkupObject());
    // A plain object has no value to compare, so it equals only itself.
    EXPECT_TRUE(plain->IsEqual(plain));
    EXPECT_FALSE(plain->IsEqual(MarkupRef<CZMRMarkupObject>(new CZMRMarkupObject())));
}

TEST_F(MarkupTest, SharedValuesAreHandedOutWithOneMoreReference)
{
    // CreateValue for a single space returns a shared object and hands the caller a reference of
    // its own.
    CZMRMarkupString* pSpace = CZMRMarkupString::CreateValue(L" ");
    // The count is taken after the first call, so the second call must raise it by exactly one.
    long nCount = pSpace->GetRefCount();
    // The length form cuts the text first: its first character alone is a single space, which
    // gives the same shared object.
    CZMRMarkupString* pSpaceAgain = CZMRMarkupString::CreateValue(L" x", 1);
    EXPECT_EQ(pSpace, pSpaceAgain);
    EXPECT_EQ(nCount + 1, pSpace->GetRefCount());
    // Each CreateValue gave a reference, so each pointer is released once.
    pSpaceAgain->Release();
    pSpace->Release();

    MarkupRef<CZMRMarkupString> two(CZMRMarkupString::CreateValue(L"  "));
    MarkupRef<CZMRMarkupString> twoAgain(CZMRMarkupString::CreateValue(L"  "));
    // Two spaces are not shared: each call makes a new object.
    EXPECT_NE(two.get(), twoAgain.get());
    MarkupRef<CZMRMarkupString> lineFeed(CZMRMarkupString::CreateValue(L"\n"));
    MarkupRef<CZMRMarkupString> lineFeedAgain(CZMRMarkupString::CreateValue(L"\n", 1));
    // A single line feed is shared, with or without the length form.
    EXPECT_EQ(lineFeed.get(), lineFeedAgain.get());
    // A length of 0 gives empty text, whatever the source text is.
    MarkupRef<CZMRMarkupString> empty(CZMRMarkupString::CreateValue(L"abc", 0));
    EXPECT_EQ(0, empty->GetLength());
    EXPECT_STREQ(L"", empty->GetText());

    MarkupRef<CZMRMarkupEnum> three(CZMRMarkupEnum::CreateValue(3));
    MarkupRef<CZMRMarkupEnum> threeAgain(CZMRMarkupEnum::CreateValue(3));
    MarkupRef<CZMRMarkupEnum> eight(CZMRMarkupEnum::CreateValue(8));
    MarkupRef<CZMRMarkupEnum> eightAgain(CZMRMarkupEnum::CreateValue(8));
    // Enum 3 comes from the shared set and 8 does not; the test fixes no boundary between them.
    EXPECT_EQ(three.get(), threeAgain.get());
    EXPECT_NE(eight.get(), eightAgain.get());
    // The unshared 8 still holds its value.
    EXPECT_EQ(8, eight->GetValue());

    MarkupRef<CZMRMarkupThickness> zero(CZMRMarkupThickness::CreateDefaultValue());
    MarkupRef<CZMRMarkupThickness> zeroAgain(CZMRMarkupThickness::CreateDefaultValue());
    // The default thickness is shared, so every call returns the same object.
    EXPECT_EQ(zero.get(), zeroAgain.get());
}

TEST_F(MarkupTest, DeflateRectNeverTurnsTheRectangleInsideOut)
{
    MarkupRef<CZMRMarkupThickness> eight(new CZMRMarkupThickness(8, 8, 8, 8));
    // Each side moves in by its own width, and a side that would pass its opposite stops on it.
    // For 0,0,10,10 less 8 all round, left becomes 8 and right 2, so right is held at 8; the
    // height works the same way.
    EXPECT_EQ(CRect(8, 8, 8, 8), CZMRMarkupThickness::DeflateRect(CRect(0, 0, 10, 10), eight));
    MarkupRef<CZMRMarkupThickness> sides(new CZMRMarkupThickness(1, 2, 3, 4));
    // Worked case: 10+1, 20+2, 100-3 and 100-4 give 11, 22, 97, 96.
    EXPECT_EQ(CRect(11, 22, 97, 96), CZMRMarkupThickness::DeflateRect(CRect(10, 20, 100, 100), sides));
    // A null thickness returns the rectangle unchanged.
    EXPECT_EQ(CRect(1, 2, 3, 4), CZMRMarkupThickness::DeflateRect(CRect(1, 2, 3, 4), nullptr));
}

TEST_F(MarkupTest, ColorTextInEveryNotation)
{
    struct Case
    {
        LPCWSTR lpszText;
        bool bParses;
        COLORREF clr;
    };
    // #RRGGBB lands in a COLORREF with red in the low byte, so #FF0000 is 0x0000FF. The alpha byte
    // of #AARRGGBB is dropped, and hex digits may be in any case. Other digit counts and non-hex
    // digits fail, a colour name such as Lime is looked up, and empty text fails.
    const Case cases[] = {
        {L"#FF0000", true, 0x0000FF},   {L"#80FF0000", true, 0x0000FF}, {L"#0a1B2c", true, 0x2C1B0A},
        {L"#FFF", false, 0},            {L"#FF00000", false, 0},        {L"#GG0000", false, 0},
        {L"#XX0000FF", false, 0},       {L"Lime", true, 0x00FF00},      {L"", false, 0},
    };
    for (const Case& c : cases)
    {
        // The out value is preset so the test can show that a failed parse leaves it untouched.
        COLORREF clr = 0xABCDEF;
        EXPECT_EQ(c.bParses, CZMRMarkupColor::ParseColorText(c.lpszText, clr) != FALSE) << c.lpszText;
        EXPECT_EQ(c.bParses ? c.clr : 0xABCDEF, clr) << c.lpszText;
    }
}

TEST_F(MarkupTest, ContentIsRefusedByDefaultWithTheClassName)
{
    MarkupRef<CZMRMarkupObject> plain(new CZMRMarkupObject());
    MarkupRef<CZMRMarkupString> text(new CZMRMarkupString(L"hello"));
    // Default content handling refuses text with a message naming the string and the class;
    // CaptureMarkupError returns the text of the error the call raises.
    EXPECT_STREQ(L"Cannot convert the string 'hello' into a 'CZMRMarkupObject' object",
                 CaptureMarkupError([&] { plain->AddContent(nullptr, text); }));
    MarkupRef<CZMRMarkupInt> number(new CZMRMarkupInt(5));
    // Non-string content is refused with a different message that names only the class.
    EXPECT_STREQ(L"Cannot add content to an object of type 'CZMRMarkupObject'",
                 CaptureMarkupError([&] { plain->AddContent(nullptr, number); }));

    // A colour takes colour text as content; other text is refused by name.
    MarkupRef<CZMRMarkupColor> color(new CZMRMarkupColor());
    // A colour name given as content sets the colour: Navy is RGB(0, 0, 0x80).
    color->AddContent(nullptr, new CZMRMarkupString(L"Navy"));
    EXPECT_EQ(RGB(0, 0, 0x80), color->GetValue());
    EXPECT_STREQ(L"Cannot convert the string 'hello' into a 'CZMRMarkupColor' object",
                 CaptureMarkupError([&] { color->AddContent(nullptr, text); }));
    // A refused text leaves the earlier colour in place.
    EXPECT_EQ(RGB(0, 0, 0x80), color->GetValue());
}

TEST_F(MarkupTest, CollectionKeepsItsItemsTypedAndParented)
{
    // GradientStops accepts only gradient stops. AddContent and Add both append, and each item
    // gets the collection as its logical parent.
    MarkupRef<CZMRMarkupCollection> stops(new CZMRMarkupGradientStops());
    CZMRMarkupGradientStop* pFirst = new CZMRMarkupGradientStop(RGB(255, 0, 0), 0.0);
    CZMRMarkupGradientStop* pSecond = new CZMRMarkupGradientStop(RGB(0, 0, 255), 1.0);
    // HoldsContent is false while the collection is empty and true once it has items.
    EXPECT_FALSE(stops->HoldsContent());
    stops->AddContent(nullptr, pFirst);
    EXPECT_TRUE(stops->Add(pSecond));
    EXPECT_TRUE(stops->HoldsContent());
    // Items keep the order in which they were added: the stop added second is child 1.
    ASSERT_EQ(2, stops->GetLogicalChildrenCount());
    EXPECT_EQ(pSecond, stops->GetLogicalChild(1));
    EXPECT_EQ(stops.get(), pFirst->GetLogicalParent());

    // In code a wrong item is ignored and stays the caller's; through the
    // builder it is refused with the three names.
    MarkupRef<CZMRMarkupInt> number(new CZMRMarkupInt(1));
    // Add returns false for an item of the wrong type or for null, and leaves the count and the
    // item's parent as they were.
    EXPECT_FALSE(stops->Add(number));
    EXPECT_FALSE(stops->Add(nullptr));
    EXPECT_EQ(2, stops->GetCount());
    EXPECT_EQ(nullptr, number->GetLogicalParent());
    EXPECT_STREQ(L"'CZMRMarkupInt' object cannot be added to 'CZMRMarkupCollection'. Object cannot be converted "
                 L"to type 'CZMRMarkupGradientStop'",
                 CaptureMarkupError([&] { stops->AddContent(nullptr, number); }));
    // The refused item keeps its single reference: the collection neither kept it nor released it.
    EXPECT_EQ(1, number->GetRefCount());

    // A bare collection accepts nothing.
    MarkupRef<CZMRMarkupCollection> bare(new CZMRMarkupCollection());
    EXPECT_FALSE(bare->Add(number));

    // The extra reference keeps the first stop alive through RemoveAt, which drops the
    // collection's reference and clears the parent. The count of 1 left afterwards shows the
    // collection held exactly one reference, the one it took over from new.
    pFirst->AddRef();
    stops->RemoveAt(0);
    EXPECT_EQ(nullptr, pFirst->GetLogicalParent());
    EXPECT_EQ(1, pFirst->GetRefCount());
    // This release is the last one and ends the stop.
    pFirst->Release();
    stops->RemoveAt(1);   // past the end: nothing
    // The count stays 1, and the remaining stop has moved down to index 0.
    EXPECT_EQ(1, stops->GetCount());
    EXPECT_EQ(pSecond, stops->GetItem(0));

    bool bRaised = false;
    try
    {
        // GetItem checks its index: 1 is past the end of a one-item collection, so it throws.
        stops->GetItem(1);
    }
    catch (CInvalidArgException* e)
    {
        bRaised = true;
        // MFC exception objects are heap-allocated and are freed with Delete, not delete.
        e->Delete();
    }
    EXPECT_TRUE(bRaised);
}

namespace
{
// An item that, as it goes, checks that its collection no longer lists it
// and then does something to the collection.
class CItemThatTouchesItsCollection : public CZMRMarkupObject
{
public:
    // What the item does to its collection during its own final release.
    enum Action { nothing, removeFirst, addAnother, removeAll };
    // The collection and both counters are borrowed and must outlive every item, including the
    // ones made by addAnother.
    CItemThatTouchesItsCollection(CZMRMarkupCollection* pCollection, Action nAction, int* pEnded, int* pListedWhileEnding)
        : m_pCollection(pCollection), m_nAction(nAction), m_pEnded(pEnded), m_pListedWhileEnding(pListedWhileEnding)
    {
    }
    void OnFinalRelease() override
    {
        (*m_pEnded)++;
        // Counts how often the ending item is still listed in its collection. The test expects
        // none, so the collection must take an item out before releasing it.
        for (int i = 0; i < m_pCollection->GetCount(); i++)
            if (m_pCollection->GetItem(i) == this)
                (*m_pListedWhileEnding)++;
        switch (m_nAction)
        {
        case removeFirst:
            m_pCollection->RemoveAt(0);
            break;
        case addAnother:
            // The new item does nothing when it ends, so each original adds exactly one. The 5
            // items then end 10 times in all, once the running RemoveAll also ends the added ones.
            m_pCollection->Add(
                new CItemThatTouchesItsCollection(m_pCollection, nothing, m_pEnded, m_pListedWhileEnding));
            break;
        case removeAll:
            // Reenters RemoveAll while an outer RemoveAll is still running.
            m_pCollection->RemoveAll();
            break;
        default:
            break;
        }
        // The base call runs last, after the item is done with the collection.
        CZMRMarkupObject::OnFinalRelease();
    }

private:
    CZMRMarkupCollection* m_pCollection;
    Action m_nAction;
    int* m_pEnded;
    int* m_pListedWhileEnding;
};
} // namespace

// Emptying a collection ends every item once, even when an item's end takes
// another item out, adds one or empties the collection itself.
TEST_F(MarkupTest, CollectionEmptiedWhileItsItemsTouchIt)
{
    using Item = CItemThatTouchesItsCollection;
    // Expected number of final releases for each action: 5 for the 5 items, or 10 when each ending
    // item adds one more.
    const struct
    {
        const char* pszCase;
        Item::Action nAction;
        int nEnded;
    } cases[] = {
        {"plain items", Item::nothing, 5},
        {"each takes the first out", Item::removeFirst, 5},
        {"each adds another", Item::addAnother, 10},
        {"each empties the collection", Item::removeAll, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        // Typed on the base object type, this collection accepts any markup object, unlike a bare
        // one.
        MarkupRef<CZMRMarkupCollection> collection(new CZMRMarkupCollection(CZMRMarkupObject::GetMarkupType()));
        int nEnded = 0, nListedWhileEnding = 0;
        for (int i = 0; i < 5; i++)
            ASSERT_TRUE(collection->Add(new Item(collection, c.nAction, &nEnded, &nListedWhileEnding)));
        collection->RemoveAll();
        // RemoveAll must leave nothing behind, even when items were added during it.
        EXPECT_EQ(0, collection->GetCount());
        EXPECT_EQ(c.nEnded, nEnded);
        EXPECT_EQ(0, nListedWhileEnding);
    }
}

TEST_F(MarkupTest, CollectionThatDoesNotParentLeavesItemsAlone)
{
    // FALSE makes a collection that does not parent its items.
    MarkupRef<CZMRMarkupCollection> chain(new CZMRMarkupCollection(CZMRMarkupObject::GetMarkupType(), FALSE));
    MarkupRef<CZMRMarkupObject> owner(new CZMRMarkupObject());
    CZMRMarkupObject* pItem = new CZMRMarkupObject();
    // The item has its own parent before it is added.
    pItem->SetLogicalParent(owner);
    // The extra reference keeps the item alive after RemoveAll, so its parent can still be
    // checked.
    pItem->AddRef();
    chain->Add(pItem);
    // Adding leaves the existing parent in place.
    EXPECT_EQ(owner.get(), pItem->GetLogicalParent());
    chain->RemoveAll();
    // Removal does not clear a parent this collection never set.
    EXPECT_EQ(owner.get(), pItem->GetLogicalParent());
    EXPECT_EQ(0, chain->GetCount());
    pItem->Release();
}

TEST_F(MarkupTest, GradientBrushTakesItsStopsAsContent)
{
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(new CZMRMarkupLinearGradientBrush());
    // AddContent on the brush appends the stop to its gradient stops, and the stop's colour and
    // 0.5 offset come through unchanged.
    brush->AddContent(nullptr, new CZMRMarkupGradientStop(RGB(1, 2, 3), 0.5));
    ASSERT_EQ(1, brush->GetGradientStops()->GetCount());
    CZMRMarkupGradientStop* pStop = brush->GetGradientStops()->GetStop(0);
    EXPECT_EQ(RGB(1, 2, 3), pStop->GetColor());
    EXPECT_DOUBLE_EQ(0.5, pStop->GetOffset());
    // A gradient brush reports colour 0, since it has no single colour.
    EXPECT_EQ(0u, brush->GetColor());

    MarkupRef<CZMRMarkupGradientStop> unset(new CZMRMarkupGradientStop());
    // A stop made with no arguments has colour 0 and offset 0.
    EXPECT_EQ(0u, unset->GetColor());
    EXPECT_DOUBLE_EQ(0.0, unset->GetOffset());
}

TEST_F(MarkupTest, BrushTextBecomesASolidColorBrush)
{
    // The blank instance of the brush type does the conversion and returns a SolidColorBrush.
    MarkupRef<CZMRMarkupObject> blank(CZMRMarkupBrush::GetMarkupType()->CreateObject());
    for (LPCWSTR lpszText : {L"Red", L"#FF0000"})
    {
        // A colour name and the hex form of the same colour give brushes of the same colour.
        MarkupRef<CZMRMarkupObject> brush(blank->ConvertFrom(MarkupRef<CZMRMarkupString>(new CZMRMarkupString(lpszText))));
        ASSERT_TRUE(brush.get()) << lpszText;
        EXPECT_TRUE(brush->IsKindOf(CZMRMarkupSolidColorBrush::GetMarkupType()));
        EXPECT_EQ(RGB(255, 0, 0), static_cast<CZMRMarkupBrush*>(brush.get())->GetColor());
    }
    // Text that is not a colour gives null rather than a brush.
    EXPECT_EQ(nullptr, blank->ConvertFrom(MarkupRef<CZMRMarkupString>(new CZMRMarkupString(L"Reddish"))));

    MarkupRef<CZMRMarkupSolidColorBrush> red(new CZMRMarkupSolidColorBrush(RGB(255, 0, 0)));
    MarkupRef<CZMRMarkupSolidColorBrush> alsoRed(new CZMRMarkupSolidColorBrush(RGB(255, 0, 0)));
    MarkupRef<CZMRMarkupSolidColorBrush> empty(new CZMRMarkupSolidColorBrush());
    // Solid brushes compare by colour.
    EXPECT_TRUE(red->IsEqual(alsoRed));
    // A brush with no colour set equals no coloured brush, and it reports HasColor as false.
    EXPECT_FALSE(red->IsEqual(empty));
    EXPECT_FALSE(empty->HasColor());
}
