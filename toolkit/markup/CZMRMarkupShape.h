// The base of the vector figures drawn with GDI inside the layout: a fill
// brush, a stroke brush with its width, and the stretch mode. Rectangle and
// ellipse fill the slot they are given; line, polyline and polygon desire
// the extent of their coordinates.
#pragma once
#include "CZMRMarkupFrameworkElement.h"

class CZMRMarkupBrush;

class CZMRMarkupShape : public CZMRMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CZMRMarkupShape)
public:
    enum { stretchNone = 0, stretchFill = 1, stretchUniform = 2, stretchUniformToFill = 3 };

    static void AFXAPI RegisterMarkupProperties();
    static CZMRMarkupDependencyProperty* m_pFillProperty;
    static CZMRMarkupDependencyProperty* m_pStrokeProperty;
    static CZMRMarkupDependencyProperty* m_pStrokeThicknessProperty;
    static CZMRMarkupDependencyProperty* m_pStretchProperty;

    CZMRMarkupBrush* GetFill() const;
    CZMRMarkupBrush* GetStroke() const;
    // 1 when unset.
    int GetStrokeThickness() const;
    int GetStretch() const;

protected:
    // The widest pen handed to the platform where a figure reaches past the
    // clip box: the platform strokes a wider one in time that grows with its
    // width and the length stroked, so the band is painted row by row
    // across the clip box instead.
    enum { widestOutlinedPen = 0x400 };

    // Draws the lines between the points, one after another, with the pen
    // selected into the DC. Lines that reach far past the clip box are cut
    // there first: the platform's drawing overflows on coordinates near the
    // limit of an int, and nothing past the clip box shows; the cut lies
    // far enough out that the pen of that width stays out of view there.
    // A pen wider than widestOutlinedPen is painted row by row across the
    // clip box, with round ends and joins as the platform draws them.
    static void AFXAPI DrawLines(CZMRMarkupDrawingContext* pDC, const POINT* pPoints, int nCount, int nPenWidth);
    // How far past the clip box a figure drawn with a pen of that width may
    // be cut without the cut showing: the bound margin and half the pen.
    static int AFXAPI PenReachMargin(int nPenWidth);
    // How far past the clip box an area without a pen may be cut without the
    // cut showing: the bound margin, or as many device pixels in a DC that
    // scales up (the platform's fill takes time that grows with the area's
    // size on the device, and draws nothing past its coordinates there).
    static int AFXAPI AreaMargin(CZMRMarkupDrawingContext* pDC);

    // The stroke pen (a solid GDI pen of the stroke width and colour, or the
    // stock null pen) and the fill brush (a solid GDI brush of the fill
    // colour, or the stock null brush) selected into a DC for one drawing;
    // the previous ones are selected back and the made ones deleted.
    class CGdiTools
    {
    public:
        CGdiTools(HDC hDC, const CZMRMarkupShape* pShape, BOOL bFill);
        ~CGdiTools();

    private:
        HDC m_hDC;
        HPEN m_hPen;
        HBRUSH m_hBrush;
        HGDIOBJ m_hOldPen;
        HGDIOBJ m_hOldBrush;
    };
};
