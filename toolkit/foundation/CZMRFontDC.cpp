/*
 * Selects fonts into a device context and, on RestoreFont or destruction, selects back the font
 * that was there before the first.
 */
#include "CZMRFontDC.h"

CZMRFontDC::CZMRFontDC(CDC* pDC, CFont* pFont)
    : m_pDC(pDC), m_hOldFont(nullptr)
{
    if (pFont)
        SetFont(pFont);
}

CZMRFontDC::~CZMRFontDC()
{
    RestoreFont();
}

void CZMRFontDC::SetFont(CFont* pFont)
{
    if (!m_pDC || !m_pDC->GetSafeHdc() || !pFont || !pFont->GetSafeHandle())
        return;
    HGDIOBJ hOld = m_pDC->SelectObject(pFont->GetSafeHandle());
    // Later calls keep the first saved font.
    if (!m_hOldFont)
        m_hOldFont = hOld;
}

void CZMRFontDC::RestoreFont()
{
    if (m_pDC && m_pDC->GetSafeHdc() && m_hOldFont)
        m_pDC->SelectObject(m_hOldFont);
    m_hOldFont = nullptr;
}
