/*
 * Checks rectangles against the stored bounds and runs the bounded exchanges. Each exchange copies
 * the field into a local, lets the property exchange read or write that copy, and copies it back
 * only when the matching check passes. A loaded value out of range therefore leaves the caller's
 * field as it was.
 */
#include "CZMRStoredBounds.h"
#include "CZMRPropExchange.h"

bool CZMRStoredBounds::IsRect(const CRect& rc)
{
    // The size check catches extents that the coordinate checks allow: left -0x7FFF with right
    // 0x7FFF gives a width of 0xFFFE, which is above MaxLength, so the rect is rejected.
    return IsCoordinate(rc.left) && IsCoordinate(rc.top) && IsCoordinate(rc.right) && IsCoordinate(rc.bottom) &&
           rc.left <= rc.right && rc.top <= rc.bottom && IsSize(rc.Size());
}

bool CZMRStoredBounds::IsLengths(const CRect& rc)
{
    return IsLength(rc.left) && IsLength(rc.top) && IsLength(rc.right) && IsLength(rc.bottom);
}

void CZMRStoredBounds::ExchangeLength(CZMRPropExchange* pPX, LPCTSTR lpszKey, int* pn, int nDefault)
{
    int n = *pn;
    PropExchangeInt(pPX, lpszKey, &n, nDefault);
    if (IsLength(n))
        *pn = n;
}

void CZMRStoredBounds::ExchangeSize(CZMRPropExchange* pPX, LPCTSTR lpszKey, CSize* psz, CSize szDefault)
{
    CSize sz = *psz;
    PropExchangeSize(pPX, lpszKey, &sz, szDefault);
    if (IsSize(sz))
        *psz = sz;
}

void CZMRStoredBounds::ExchangeIconSize(CZMRPropExchange* pPX, LPCTSTR lpszKey, CSize* psz, CSize szDefault)
{
    CSize sz = *psz;
    PropExchangeSize(pPX, lpszKey, &sz, szDefault);
    if (IsIconSize(sz))
        *psz = sz;
}

void CZMRStoredBounds::ExchangeLengths(CZMRPropExchange* pPX, LPCTSTR lpszKey, CRect* prc, const CRect& rcDefault)
{
    CRect rc = *prc;
    PropExchangeRect(pPX, lpszKey, &rc, rcDefault);
    if (IsLengths(rc))
        *prc = rc;
}
