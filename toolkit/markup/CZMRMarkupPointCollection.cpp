/*
 * Turns point text such as "10,20 30,40" into a list of points and keeps a bounding rectangle that
 * grows as points are added. ConvertFrom is the entry from markup text: it hands the text to
 * ParsePoints, which reads numbers two at a time through ReadNumber and passes each pair to
 * AddPoint.
 */
#include "CZMRMarkupPointCollection.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"

#include <climits>

IMPLEMENT_MARKUPCLASS(CZMRMarkupPointCollection)

CZMRMarkupPointCollection::CZMRMarkupPointCollection()
{
    ::SetRectEmpty(&m_rcBounds);
}

CZMRMarkupObject* CZMRMarkupPointCollection::ConvertFrom(CZMRMarkupObject* pSource)
{
    CZMRMarkupString* pString = MarkupCast<CZMRMarkupString>(pSource);
    if (!pString)
        return nullptr;
    // The new collection holds one reference. Each failure path below releases it, so only a
    // successful parse hands it to the caller.
    CZMRMarkupPointCollection* pPoints = new CZMRMarkupPointCollection();
    BOOL bParsed = FALSE;
    try
    {
        bParsed = pPoints->ParsePoints(pString->GetText());
    }
    catch (...)
    {
        pPoints->Release();
        throw;
    }
    // Empty text parses to an empty collection, while null text or any malformed pair gives null.
    if (!bParsed)
    {
        pPoints->Release();
        return nullptr;
    }
    return pPoints;
}

void CZMRMarkupPointCollection::AddPoint(POINT pt)
{
    m_arrPoints.Add(pt);
    // The rectangle starts empty at the origin and only its right and bottom grow, so its left and
    // top stay 0: after (10,20) and (30,40) it runs from 0,0 to 30,40.
    if (pt.x > m_rcBounds.right)
        m_rcBounds.right = pt.x;
    if (pt.y > m_rcBounds.bottom)
        m_rcBounds.bottom = pt.y;
}

BOOL AFXAPI CZMRMarkupPointCollection::ReadNumber(LPCWSTR& lpszCursor, int& nResult)
{
    LPCWSTR p = lpszCursor;
    while (*p == L' ')
        p++;
    BOOL bNegative = FALSE;
    BOOL bRead = FALSE;   // a separator may not be the first character read
    if (*p == L'-')
    {
        bNegative = TRUE;
        bRead = TRUE;
        p++;
    }
    if (*p == 0)
        return FALSE;
    long long nValue = 0;
    // Digits are summed in 64 bits so the check below catches a value past INT_MAX before the
    // cast. The minus sign only negates, so magnitudes run up to INT_MAX.
    for (;; p++)
    {
        const WCHAR ch = *p;
        if (ch >= L'0' && ch <= L'9')
        {
            nValue = nValue * 10 + (ch - L'0');
            // A number that does not fit a coordinate fails the text.
            if (nValue > INT_MAX)
                return FALSE;
            bRead = TRUE;
        }
        else if (ch == 0)
            break;
        else if ((ch == L' ' || ch == L',') && bRead)
        {
            p++;
            break;
        }
        else
            return FALSE;
    }
    lpszCursor = p;
    nResult = static_cast<int>(bNegative ? -nValue : nValue);
    return TRUE;
}

BOOL CZMRMarkupPointCollection::ParsePoints(LPCWSTR lpszText)
{
    if (!lpszText)
        return FALSE;
    LPCWSTR p = lpszText;
    while (*p)
    {
        POINT pt;
        int x = 0;
        int y = 0;
        // An x with no y after it fails the whole text, so "1,2 3" gives no collection.
        if (!ReadNumber(p, x) || !ReadNumber(p, y))
            return FALSE;
        while (*p == L' ')
            p++;
        pt.x = x;
        pt.y = y;
        AddPoint(pt);
    }
    return TRUE;
}
