// GDI objects: CGdiObject owns an HGDIOBJ and deletes it with the object;
// the kinds add their creation functions. FromHandle gives a temporary
// object for a handle nobody owns (freed at idle time, handle untouched).
#pragma once

#include "core/Core.h"

class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() : m_hObject(nullptr) {}
    ~CGdiObject() override;

    // Null while no GDI object is attached; whatever handle sits here when the object is destroyed
    // is deleted with it, so assigning it directly hands over ownership.
    HGDIOBJ m_hObject;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // A temporary wrapper returned here is freed at idle time, so its pointer must not be kept
    // beyond the current message.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL UnrealizeObject();
    // Called before a temporary wrapper is deleted: clearing the handle first stops the destructor
    // from deleting a GDI object the wrapper never owned.
    void ReleaseTempHandle() { m_hObject = nullptr; }

private:
    // Copying is refused because two objects holding one handle would each delete it when
    // destroyed.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // Colours are COLORREFs; a plain number is refused (see CDC).
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // An all-int call such as CPen(PS_SOLID, 1, 0) matches this deleted overload exactly, which
    // beats converting 0 to COLORREF, so it fails to compile; CPen(PS_SOLID, 1, RGB(0, 0, 0))
    // passes a COLORREF and picks the constructor above.
    CPen(int, int, int) = delete;
    static CPen* PASCAL FromHandle(HPEN hPen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // The same exact-match rule as the deleted constructor, for pens created after construction.
    BOOL CreatePen(int, int, int) = delete;
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Colours are COLORREFs; a plain number is refused (see CDC).
    explicit CBrush(COLORREF crColor);
    // Explicit and deleted together: CBrush(5) is refused outright rather than turning 5 into a
    // colour.
    explicit CBrush(int) = delete;
    CBrush(int nIndex, COLORREF crColor);
    // With this pair deleted, CBrush(HS_CROSS, 0) no longer compiles; the colour must arrive typed
    // as a COLORREF.
    CBrush(int, int) = delete;
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);
    // The cast checks nothing: it returns whatever handle m_hObject holds, null when empty,
    // whether or not it is a brush.
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateSolidBrush(int) = delete;
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    // The colour of a hatch brush is guarded the same way as that of a solid one.
    BOOL CreateHatchBrush(int, int) = delete;
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateSysColorBrush(int nIndex);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    static CFont* PASCAL FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Height in tenths of a point, for the screen (or pDC when given).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE turns the numeric id into the name form, so both overloads load through the
    // string version.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    // GetObject is handed the size of the structure, so exactly one BITMAP is filled; GetLogPen,
    // GetLogBrush and GetLogFont work the same way.
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;
    static CRgn* PASCAL FromHandle(HRGN hRgn);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL SetRectRgn(int x1, int y1, int x2, int y2);
    BOOL SetRectRgn(LPCRECT lpRect);
    int OffsetRgn(int x, int y);
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRgnBox(LPRECT lpRect) const;
};
