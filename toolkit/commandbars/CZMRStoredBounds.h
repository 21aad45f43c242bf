// What a stored state may hold for sizes, counts and positions. A value read
// outside these bounds is damaged data: the loader keeps what the object has
// (for a control, its own size) instead of laying anything out from it.
#pragma once
#include "Framework.h"

class CZMRPropExchange;

class CZMRStoredBounds
{
public:
    // No bar, control or window is longer, and no coordinate lies farther
    // out; it is also the toolkit's width for "no limit".
    static constexpr int MaxLength = 0x7FFF;
    // No icon is larger (the image manager stores none larger either).
    static constexpr int MaxIconExtent = 256;

    static bool IsLength(int n) { return n >= 0 && n <= MaxLength; }
    // A measured length (markup may measure as large as an int holds) held
    // to what a bar, control or window can be, so that sums stay in range.
    static int ClampLength(int n) { return n < 0 ? 0 : (n > MaxLength ? MaxLength : n); }
    static CSize ClampSize(SIZE sz) { return CSize(ClampLength(sz.cx), ClampLength(sz.cy)); }
    static bool IsSize(CSize sz) { return IsLength(sz.cx) && IsLength(sz.cy); }
    static bool IsIconSize(CSize sz)
    {
        return sz.cx >= 0 && sz.cy >= 0 && sz.cx <= MaxIconExtent && sz.cy <= MaxIconExtent;
    }
    static bool IsCoordinate(int n) { return n >= -MaxLength && n <= MaxLength; }
    static bool IsPoint(CPoint pt) { return IsCoordinate(pt.x) && IsCoordinate(pt.y); }
    // Coordinates in bounds, not inverted, no longer than the longest length.
    static bool IsRect(const CRect& rc);
    // Four lengths (borders, margins).
    static bool IsLengths(const CRect& rc);

    // Exchanges that take a loaded value only when it is in bounds; saving
    // writes the value as it is.
    static void ExchangeLength(CZMRPropExchange* pPX, LPCTSTR lpszKey, int* pn, int nDefault);
    static void ExchangeSize(CZMRPropExchange* pPX, LPCTSTR lpszKey, CSize* psz, CSize szDefault);
    static void ExchangeIconSize(CZMRPropExchange* pPX, LPCTSTR lpszKey, CSize* psz, CSize szDefault);
    static void ExchangeLengths(CZMRPropExchange* pPX, LPCTSTR lpszKey, CRect* prc, const CRect& rcDefault);
};
