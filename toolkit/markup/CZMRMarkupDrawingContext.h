// The device context of the measure and render passes: a thin GDI wrapper
// that keeps the viewport origin and clip box the render pass moves around,
// selects markup fonts and puts back the font the DC held before. The screen
// form owns a private memory DC for measuring; the other wraps a host's DC.
#pragma once
#include "Framework.h"

class CZMRArgbBuffer;
class CZMRMarkupBrush;
class CZMRMarkupFont;

class CZMRMarkupDrawingContext
{
public:
    // The screen form: a memory DC compatible with the screen, owned.
    CZMRMarkupDrawingContext();
    // Wraps the host's DC, not owned.
    explicit CZMRMarkupDrawingContext(HDC hDC);

    // Slots 0 to 4, in this order.
    virtual ~CZMRMarkupDrawingContext();
    virtual BOOL IsScaledOutput() const;
    virtual void DrawTextLine(LPCWSTR lpszText, int nCount, LPCRECT lpRect);
    // Returns what the attribute DC held before.
    virtual HGDIOBJ SelectFontHandle(HGDIOBJ hObject);
    virtual void SetViewportOrigin(POINT pt);

    // The tallest character cell, in device pixels, whose characters are
    // handed to the platform's text drawing: it rasterises every glyph of
    // the text whole, whatever shows of it, in time and memory that grow
    // with the glyph's area. The characters of a taller font are filled from
    // their outlines, only those that come near the clip box.
    enum { tallestRasterCell = 0x800 };
    // The tallest character cell, in device pixels, whose lines are handed
    // to the platform whole: the characters of a line in a taller font that
    // lie far from the clip box are left out (their glyphs would be
    // rasterised all the same).
    enum { tallestWholeLineCell = 0x100 };
    // The most work, in square device pixels of the cells of its distinct
    // characters, for which a line no cut near the clip box leaves is handed
    // to the platform whole: it rasterises those glyphs in some tenths of a
    // second. The outlines of a line that would take more are filled near
    // the box instead.
    enum { mostWholeLineWork = 0x10000000 };

    HDC GetOutputDC() const { return m_hDC; }
    HDC GetAttributeDC() const { return m_hAttribDC; }
    CZMRMarkupFont* GetFont() const { return m_pFont; }
    const RECT& GetClipBox() const { return m_rcClipBox; }
    POINT GetViewportOrigin() const { return m_ptViewportOrigin; }

    // Null puts back the font the DC held before the first markup font.
    void SetFont(CZMRMarkupFont* pFont);
    SIZE GetTextExtent(LPCWSTR lpszText, int nCount) const;
    POINT LogicalToDevice(POINT ptOffset) const;
    // The device pixels a length of that many logical units spans along the
    // axis that the mapping mode and the world transform stretch most.
    double LengthOnDevice(int nLength) const;
    // Returns the origin to give back to RestoreViewport.
    POINT OffsetViewport(POINT ptOffset);
    void RestoreViewport(POINT ptSaved);
    // A copy of the clip region; (HRGN)-1 when the DC has none, null when no
    // region could be made.
    HRGN SaveClipRegion();
    void IntersectClipRect(LPCRECT lpRect);
    // Selects the saved region back and deletes it.
    void RestoreClipRegion(HRGN hSaved);

    // How far past the clip box a rectangle handed to the platform's drawing
    // may reach: far enough that what is drawn along its edges stays out of
    // view, even so that dotted frames keep their phase, and far from the
    // coordinates at which the platform's drawing overflows.
    enum { boundMargin = 0x10000 };
    // The part of the rectangle that lies within the clip box widened by
    // nMargin on every side, empty when none does. Render sizes saturate at
    // 0x7FFFFFFF; the elements hand the platform's drawing only this part.
    // In a scaled or mirrored DC the box is widened by a few logical units
    // more, so that it holds every device pixel of the clip region: the
    // platform answers the clip box in logical units, rounded in a scaled
    // DC (to nothing for a region narrower than a unit), and a mirrored DC's
    // ends a device pixel short of the region's edge.
    CRect BoundToClip(const RECT& rc, int nMargin = boundMargin) const;

    // How the output DC puts logical units on the device where a logical
    // unit spans less than a device pixel along either axis (a printer's
    // preview, a thumbnail): device = logical * scale + offset on each
    // axis, mirroring included. FALSE for any other DC, a metafile (it has
    // no pixels of its own) and a world transform that is not the identity:
    // a buffer of logical units holds no more pixels than show there.
    BOOL GetShrinkingMapping(double& dScaleX, double& dOffsetX, double& dScaleY, double& dOffsetY) const;
    // The device pixels the platform fills for the rectangle of logical
    // units, within the box of the clip region, for the mapping above.
    CRect DevicePixelsOf(const RECT& rcLogical, double dScaleX, double dOffsetX, double dScaleY,
                         double dOffsetY) const;
    // The most pixels of one buffer drawn through in device pixels: a
    // larger area is drawn in bands of rows.
    enum { largestDeviceBand = 0x100000 };

    // The rows of the clip box a painter goes through one at a time, in
    // bands: each row, or in a DC that shrinks them, the rows that land on
    // one device row together (a thousand rows of a 1000:1 DC are one).
    class CRowBands
    {
    public:
        explicit CRowBands(const CZMRMarkupDrawingContext* pDC);
        // The end of the band that starts at row y, above y and at most
        // nBottom.
        int EndOf(int y, int nBottom) const;

    private:
        // Device rows per logical row and the device row of row 0; a scale
        // of 0 for a DC that does not shrink the rows.
        double m_dScale;
        double m_dOffset;
    };

    // The output DC drawn on in device pixels for a while (its mapping and
    // origins put back after), so that a buffer of device pixels is copied
    // one to one. A mirrored DC stays mirrored: its clip region is kept as
    // the layout has it.
    class CDevicePixels
    {
    public:
        explicit CDevicePixels(HDC hDC);
        ~CDevicePixels();
        // FALSE when the DC's state could not be saved: nothing changed.
        BOOL IsActive() const { return m_nSaved != 0; }
        // The box of the clip region in device pixels.
        CRect GetClipBox() const;
        // Copies the buffer (top row first, its columns left to right on the
        // device) to the device pixels, blending by its alpha or not; the
        // buffer's rows are turned round for a mirrored DC.
        void Copy(const CRect& rcDevice, CZMRArgbBuffer& buffer, BOOL bBlend) const;

    private:
        // The DC's pixels across for a mirrored DC (which puts logical x at
        // device width - 1 - x), 0 for another.
        int MirroredWidth() const;

        HDC m_hDC;
        int m_nSaved;
    };

    void FillRect(CZMRMarkupBrush* pBrush, int nLeft, int nTop, int nRight, int nBottom);
    void FrameRect(CZMRMarkupBrush* pBrush, int nLeft, int nTop, int nRight, int nBottom);
    void FillSolidRect(int nLeft, int nTop, int nRight, int nBottom, COLORREF clr);

protected:
    void Init();
    void RefreshClipBox();
    // The characters of a font whose cell is taller than nTallestRaster
    // device pixels filled from their outlines in the text colour, placed as
    // ExtTextOutW places them from pt; FALSE, drawing nothing, for any other
    // font or a DC whose transform turns text (the platform draws those).
    BOOL DrawTextOutlines(LPCWSTR lpszText, int nCount, POINT pt, int nTallestRaster = tallestRasterCell);
    // The characters near the clip box of a line whose character cell is
    // taller than tallestWholeLineCell device pixels handed to the platform
    // where it places them drawing the whole line, cut where it shapes
    // nothing across. A line that cannot be cut so (text the platform
    // reorders, a DC that reads right to left, no cut near the box) and
    // reaches far past the box in more distinct characters than
    // mostWholeLineWork allows is filled from its outlines near the box.
    // FALSE, drawing nothing, where the line goes to the platform whole.
    BOOL DrawTextNearClip(LPCWSTR lpszText, int nCount, POINT pt);

    HDC m_hDC;
    HDC m_hAttribDC;
    CZMRMarkupFont* m_pFont;
    HFONT m_hSavedFont;
    SIZE m_szWindowExt;
    SIZE m_szViewportExt;
    POINT m_ptViewportOrigin;
    RECT m_rcClipBox;
    BOOL m_bOwnsDC;

private:
    CZMRMarkupDrawingContext(const CZMRMarkupDrawingContext&) = delete;
    CZMRMarkupDrawingContext& operator=(const CZMRMarkupDrawingContext&) = delete;
};
