/*
 * A label whose caption is parsed into a markup tree each time it changes. With a tree it measures
 * and draws through the markup facade; without one it falls back to the plain label. The tree is
 * dropped before each rebuild and at destruction. Before each measure or draw, the tree's owning
 * context is given the current font and text colour.
 */
#include "CZMRControlMarkupLabel.h"
#include "CZMRCommandBar.h"
#include "CZMRPaintManager.h"
#include "CZMRStoredBounds.h"
#include "ZMRMarkupFacade.h"
#include <climits>

IMPLEMENT_SERIAL(CZMRControlMarkupLabel, CZMRControlLabel, VERSIONABLE_SCHEMA | 0x21)

CZMRControlMarkupLabel::CZMRControlMarkupLabel() : m_pMarkupElement(nullptr)
{
}

CZMRControlMarkupLabel::~CZMRControlMarkupLabel()
{
    DropMarkupTree(&m_pMarkupElement);
}

void CZMRControlMarkupLabel::OnCaptionChanged()
{
    DropMarkupTree(&m_pMarkupElement);
    // The caption is taken before the context, which nothing then holds
    // while memory may run out.
    const CString strCaption = GetCaption();
    // The element keeps its context; the label needs no hold of its own.
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    // Without a context the tree stays empty, and the label measures and draws as a plain label.
    if (!pContext)
        return;
    m_pMarkupElement = BuildMarkupTree(pContext, strCaption);
    DropMarkupContext(&pContext);
}

HFONT CZMRControlMarkupLabel::GetMarkupFont() const
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager && pPaintManager->m_fntRegular.GetSafeHandle())
        return HFONT(pPaintManager->m_fntRegular.GetSafeHandle());
    return HFONT(::GetStockObject(DEFAULT_GUI_FONT));
}

CSize CZMRControlMarkupLabel::GetSize(CDC* pDC)
{
    if (!m_pMarkupElement)
        return CZMRControlLabel::GetSize(pDC);
    SetMarkupDefaults(OwningMarkupContext(m_pMarkupElement), GetMarkupFont(), COLORREF(-1));
    // Measured with no limit on width or height, then clamped by the stored-bounds rules.
    return CZMRStoredBounds::ClampSize(MeasureMarkupTree(m_pMarkupElement, INT_MAX, INT_MAX));
}

void CZMRControlMarkupLabel::Draw(CDC* pDC)
{
    if (!m_pMarkupElement)
    {
        CZMRControlLabel::Draw(pDC);
        return;
    }
    // The system button-text colour is used when there is no paint manager.
    COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    if (CZMRPaintManager* pPaintManager = GetPaintManager())
    {
        // Without a parent bar the colour is chosen as for a normal bar at the top.
        const int nBarType = m_pParent ? m_pParent->GetType() : zmrBarTypeNormal;
        const int nBarPosition = m_pParent ? m_pParent->GetPosition() : zmrBarTop;
        clrText = pPaintManager->GetColor(
            pPaintManager->GetStateTextColor(0, 0, GetEnabled(), 0, FALSE, nBarType, nBarPosition));
    }
    SetMarkupDefaults(OwningMarkupContext(m_pMarkupElement), GetMarkupFont(), clrText);
    DrawMarkupTree(m_pMarkupElement, pDC->GetSafeHdc(), &m_rcControl);
}
