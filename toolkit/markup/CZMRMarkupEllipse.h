// An ellipse that fills its slot, drawn with a GDI pen and brush of the
// stroke and fill colours; only points inside the ellipse hit it.
#pragma once
#include "CZMRMarkupShape.h"

class CZMRMarkupEllipse : public CZMRMarkupShape
{
    DECLARE_MARKUPCLASS(CZMRMarkupEllipse)
public:
    void OnRender(CZMRMarkupDrawingContext* pDC) override;
    CZMRMarkupInputElement* HitTestCore(CPoint pt) override;

protected:
    // An ellipse reaching far past the clip box (a saturated size is more
    // than the platform's drawing takes) with a pen up to widestOutlinedPen
    // device pixels wide is drawn as the polygon of its outline near the
    // clip box; any ellipse with a wider pen row by row across the clip box.
    void DrawOutlineNearClip(CZMRMarkupDrawingContext* pDC, int nPen);
    void DrawRowsOfClip(CZMRMarkupDrawingContext* pDC, int nPen);
};
