// CPoint: a position over the system's POINT.
#pragma once

#include "core/CSize.h"

// Deriving from tagPOINT adds no data, so a CPoint can be passed wherever a POINT or a pointer to
// one is asked for, and x and y are the base's own fields.
class CPoint : public tagPOINT
{
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
    // A size becomes the point at that distance from the origin: cx goes to x and cy goes to y.
    CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
    // x in the low word, y in the high word (signed), as in mouse messages.
    CPoint(LPARAM dwPoint) noexcept { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    // Subtraction reuses Offset with the parts negated. For example, (5, 5) -= (2, 7) gives (3,
    // -2).
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // Unlike the other binary operators, point minus point gives a CSize, the distance between the
    // two: (10, 20) - (4, 5) is a size of (6, 15).
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
};
