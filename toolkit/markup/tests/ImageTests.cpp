// The image element: pictures from bitmap files, from the program's
// resources and from command ids of the image manager, their sizes, how they
// are drawn, and what a source that names nothing gives.
#include "CZMRImageManager.h"
#include "CZMRMarkupImage.h"
#include "MarkupLayoutSupport.h"
#include "ZMRMarkupFacade.h"
#include "window/AfxThreadState.h"

namespace
{
const COLORREF clrWhite = RGB(255, 255, 255);
const COLORREF clrRed = RGB(255, 0, 0);

// A 24-bit bitmap file of the size in the temporary folder: its left half
// red, its right half the picture mask colour (green). Deleted at the end.
class BitmapFile
{
public:
    BitmapFile(int cx, int cy)
    {
        WCHAR szDir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szDir);
        m_strPath.Format(L"%lsmarkup-image-%lu.bmp", szDir, ::GetCurrentProcessId());
        const int nStride = (cx * 3 + 3) & ~3;
        std::vector<BYTE> pixels(static_cast<size_t>(nStride) * cy, 0);
        for (int y = 0; y < cy; y++)
        {
            for (int x = 0; x < cx; x++)
            {
                BYTE* p = &pixels[static_cast<size_t>(y) * nStride + x * 3];
                p[1] = x < cx / 2 ? 0 : 255;   // green
                p[2] = x < cx / 2 ? 255 : 0;   // red
            }
        }
        BITMAPINFOHEADER bih = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        BITMAPFILEHEADER bfh = {};
        bfh.bfType = 0x4D42;
        bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
        bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(pixels.size());
        FILE* pFile = _wfopen(m_strPath, L"wb");
        fwrite(&bfh, sizeof(bfh), 1, pFile);
        fwrite(&bih, sizeof(bih), 1, pFile);
        fwrite(pixels.data(), 1, pixels.size(), pFile);
        fclose(pFile);
    }
    ~BitmapFile() { ::DeleteFileW(m_strPath); }
    const CString& Path() const { return m_strPath; }

private:
    CString m_strPath;
};

class ImageTest : public MarkupLayoutTest
{
protected:
    CZMRMarkupImage* BuildImage(const CString& strSource)
    {
        return BuildAs<CZMRMarkupImage>(L"<Image Source=\"" + strSource + L"\"/>");
    }
    static CSize Measure(CZMRMarkupImage* pImage)
    {
        CZMRMarkupDrawingContext dc;
        pImage->Measure(&dc, 100, 100);
        return pImage->GetDesiredSize();
    }
};
}

TEST_F(ImageTest, BitmapFileIsShownAtItsSizeAndDrawnAtTheRenderSize)
{
    BitmapFile file(16, 16);
    MarkupRef<CZMRMarkupImage> image(BuildImage(L"file://" + file.Path()));
    EXPECT_EQ(CSize(16, 16), Measure(image));
    ASSERT_TRUE(image->GetIcon());
    EXPECT_NE(::GetImageManager(), image->GetImageManager()) << "a private manager";

    // The mask colour (green) is left out.
    WhiteSurface actual(40, 40);
    DrawMarkupTree(image, actual.GetDC(), CRect(0, 0, 16, 16));
    EXPECT_EQ(clrRed, actual.At(2, 8));
    EXPECT_EQ(clrWhite, actual.At(12, 8));
    EXPECT_EQ(clrWhite, actual.At(20, 8));

    WhiteSurface stretched(40, 40);
    DrawMarkupTree(image, stretched.GetDC(), CRect(0, 0, 32, 32));
    EXPECT_EQ(CSize(32, 32), image->GetRenderSize());
    EXPECT_EQ(clrRed, stretched.At(12, 20));
    EXPECT_EQ(clrWhite, stretched.At(24, 20));
}

// A picture stretched far wider than the box shows, at each pixel, the
// picture's pixel that the stretch puts there: its red left half ends at
// 100000 of 200000, the green right half is left out.
TEST_F(ImageTest, PictureStretchedFarPastTheBoxShowsItsOwnPart)
{
    BitmapFile file(16, 16);
    const struct
    {
        int nLeft;   // of the picture, from the box
        int x;       // in the box
        COLORREF clr;
    } cases[] = {
        {-90000, 10, clrRed}, {-110000, 10, clrWhite}, {-99900, 99, clrRed}, {-99900, 100, clrWhite},
        {-99900, 200, clrWhite}, {-99000, 0, clrRed}, {-99000, 999, clrRed}, {-99000, 1000, clrWhite},
    };
    for (const auto& c : cases)
    {
        for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
        {
            WhiteSurface surface(1300, 80);
            CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
            CString strMarkup;
            strMarkup.Format(L"<Canvas><Image Canvas.Left=\"%d\" Width=\"200000\" Height=\"50\" Source=\"file://%ls\"/>"
                             L"</Canvas>",
                             c.nLeft, file.Path().GetString());
            CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup);
            DropMarkupContext(&pContext);
            ASSERT_TRUE(pTree);
            MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
            const CRect rcBox(ptBox, CSize(1280, 60));
            DrawMarkupTree(pTree, surface.GetDC(), &rcBox);
            DropMarkupTree(&pTree);
            EXPECT_EQ(c.clr, surface.At(ptBox.x + c.x, ptBox.y + 25)) << c.nLeft << ", " << c.x << " at " << ptBox.x;
            EXPECT_EQ(clrWhite, surface.At(ptBox.x + c.x, ptBox.y + 55)) << "below the picture";
        }
    }
}

// The buffers the shown part is put together in, and the host's DC a whole
// picture is drawn on, are drawn into directly: no object for their DCs
// waits in the thread's map for the thread's next idle time, which a host
// drawing in a loop of its own may never reach. The host's DC here is one
// the program holds itself, which no DC object of the map holds.
TEST_F(ImageTest, APictureDrawnWholeOrWhereItShowsLeavesNoDCObjectInTheThreadsMap)
{
    BitmapFile file(16, 16);
    const struct
    {
        const char* pszName;
        LPCWSTR lpszPlace;
        POINT ptRed;
    } pictures[] = {
        {"drawn where it shows", L"Canvas.Left=\"-99000\" Width=\"200000\"", {50, 25}},
        {"drawn whole", L"Canvas.Left=\"20\" Width=\"60\"", {30, 25}},
    };
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.pszName);
        CString strMarkup;
        strMarkup.Format(L"<Canvas><Image %ls Height=\"50\" Source=\"file://%ls\"/></Canvas>", picture.lpszPlace,
                         file.Path().GetString());
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup);
        DropMarkupContext(&pContext);
        ASSERT_TRUE(pTree);
        MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
        const HDC hDC = ::CreateCompatibleDC(nullptr);
        const HBITMAP hBitmap = ::CreateBitmap(200, 80, 1, 32, nullptr);
        const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::PatBlt(hDC, 0, 0, 200, 80, WHITENESS);
        const CRect rcBox(0, 0, 180, 60);
        const size_t nTemporary = AfxGetThreadState()->m_dcs.TemporaryCount();
        for (int i = 0; i < 3; i++)
            DrawMarkupTree(pTree, hDC, &rcBox);
        EXPECT_EQ(nTemporary, AfxGetThreadState()->m_dcs.TemporaryCount());
        EXPECT_EQ(clrRed, ::GetPixel(hDC, picture.ptRed.x, picture.ptRed.y)) << "the picture's red half is shown";
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        DropMarkupTree(&pTree);
    }
}

TEST_F(ImageTest, ResourcesAndCommandIdsNameIcons)
{
    MarkupRef<CZMRMarkupImage> resource(BuildImage(L"res://MARKUPPICTURE"));
    EXPECT_EQ(CSize(4, 2), Measure(resource));
    WhiteSurface surface(10, 10);
    DrawMarkupTree(resource, surface.GetDC(), CRect(0, 0, 4, 2));
    EXPECT_EQ(clrRed, surface.At(3, 1));

    // A command id of the process-wide manager: its icon, shared.
    CZMRImageManager* pManager = ::GetImageManager();
    const UINT nCommand = 4711;
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(20, 12, 1, 32, nullptr));
    ASSERT_TRUE(pManager->SetIcons(bitmap, &nCommand, 1, 20, 12, ZMR_ICONSTATE_NORMAL, FALSE));
    bitmap.DeleteObject();
    CZMRImageManagerIcon* pIcon = pManager->GetImage(nCommand, 0);
    ASSERT_TRUE(pIcon);
    const long nIconRefs = pIcon->GetRefCount();
    const long nManagerRefs = pManager->GetRefCount();
    {
        MarkupRef<CZMRMarkupImage> command(BuildImage(L" +4711 and more"));
        EXPECT_EQ(CSize(20, 12), Measure(command));
        EXPECT_EQ(pIcon, command->GetIcon());
        EXPECT_EQ(pManager, command->GetImageManager());
        EXPECT_EQ(nIconRefs + 1, pIcon->GetRefCount());
        EXPECT_EQ(nManagerRefs + 1, pManager->GetRefCount());
    }
    EXPECT_EQ(nIconRefs, pIcon->GetRefCount());
    EXPECT_EQ(nManagerRefs, pManager->GetRefCount());
    pManager->RemoveAll();
}

TEST_F(ImageTest, SourcesThatNameNothingShowNothing)
{
    BitmapFile file(16, 16);
    struct
    {
        CString strSource;
        bool bManager;
    } cases[] = {
        // The prefixes are compared with case: this one reads as the number 0.
        {L"File://" + file.Path(), false},
        {L"0", false},
        {L"-3", false},
        {L"picture", false},
        {L"4712", true},   // a command the manager does not know
        {L"file://C:\\no such folder\\none.bmp", true},
        {L"res://NOSUCHPICTURE", true},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = CStringA(c.strSource).GetString();
        MarkupRef<CZMRMarkupImage> image(BuildImage(c.strSource));
        ASSERT_TRUE(image.get()) << strCase;
        EXPECT_EQ(CSize(0, 0), Measure(image)) << strCase;
        EXPECT_EQ(nullptr, image->GetIcon()) << strCase;
        EXPECT_EQ(c.bManager, image->GetImageManager() != nullptr) << strCase;
        WhiteSurface surface(20, 20);
        DrawMarkupTree(image, surface.GetDC(), CRect(0, 0, 20, 20));
        EXPECT_EQ(0, surface.CountNot(CRect(0, 0, 20, 20), clrWhite)) << strCase;
    }

}

TEST_F(ImageTest, ClearingTheSourceKeepsThePictureShown)
{
    BitmapFile file(16, 16);
    MarkupRef<CZMRMarkupImage> image(BuildImage(L"file://" + file.Path()));
    EXPECT_EQ(CSize(16, 16), Measure(image));
    CZMRImageManagerIcon* pIcon = image->GetIcon();
    ASSERT_TRUE(pIcon);
    image->SetValue(CZMRMarkupImage::m_pSourceProperty, nullptr);
    EXPECT_EQ(CSize(16, 16), Measure(image)) << "measured again without a source";
    EXPECT_EQ(pIcon, image->GetIcon());
    ASSERT_TRUE(image->GetImageManager());
    WhiteSurface surface(20, 20);
    DrawMarkupTree(image, surface.GetDC(), CRect(0, 0, 16, 16));
    EXPECT_EQ(clrRed, surface.At(2, 8));
}

TEST_F(ImageTest, AResourceThatIsNoBitmapIsLoadedAsAnIcon)
{
    // MARKUPICON is an icon group of one 4 x 4 blue image, no bitmap.
    MarkupRef<CZMRMarkupImage> image(BuildImage(L"res://MARKUPICON"));
    EXPECT_EQ(CSize(4, 4), Measure(image));
    ASSERT_TRUE(image->GetIcon());
    WhiteSurface surface(10, 10);
    DrawMarkupTree(image, surface.GetDC(), CRect(0, 0, 4, 4));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(3, 3));
    EXPECT_EQ(clrWhite, surface.At(5, 1));
}
