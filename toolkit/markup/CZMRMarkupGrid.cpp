/*
 * A panel that places its children in cells laid out by a row definition collection and a column
 * definition collection, which it creates, holds as their logical parent and releases. Children
 * pick their cell through the attached integer properties Column, Row, ColumnSpan and RowSpan,
 * read through getters that clamp them to usable values. A change to any of these makes the
 * child's visual parent grid invalidate its measure. Markup may replace either definition
 * collection, and the grid drops the one it held. The destructor frees the cell cache and any
 * collections held in force before releasing the definitions.
 */
#include "CZMRMarkupGrid.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupColumnDefinition.h"
#include "CZMRMarkupColumnDefinitionCollection.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupRowDefinition.h"
#include "CZMRMarkupRowDefinitionCollection.h"
#include "CZMRMarkupType.h"
#include "CZMRMarkupUIElementCollection.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(CZMRMarkupGrid)

CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pColumnDefinitionsProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pRowDefinitionsProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pColumnProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pRowProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pColumnSpanProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGrid::m_pRowSpanProperty = nullptr;

void AFXAPI CZMRMarkupGrid::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupGrid::GetMarkupType();
    CZMRMarkupType* pInt = CZMRMarkupInt::GetMarkupType();
    m_pColumnDefinitionsProperty = CZMRMarkupDependencyProperty::Register(
        L"ColumnDefinitions", CZMRMarkupColumnDefinitionCollection::GetMarkupType(), pOwner);
    m_pRowDefinitionsProperty = CZMRMarkupDependencyProperty::Register(
        L"RowDefinitions", CZMRMarkupRowDefinitionCollection::GetMarkupType(), pOwner);
    CZMRMarkupDependencyProperty** ppCells[] = {&m_pColumnProperty, &m_pRowProperty, &m_pColumnSpanProperty,
                                                &m_pRowSpanProperty};
    LPCWSTR lpszCells[] = {L"Column", L"Row", L"ColumnSpan", L"RowSpan"};
    // All four attached properties are registered with the same change callback, so a change to
    // any cell property goes through OnCellPropertyChanged.
    for (int i = 0; i < 4; i++)
    {
        *ppCells[i] = CZMRMarkupDependencyProperty::RegisterAttached(
            lpszCells[i], pInt, pOwner, new CZMRMarkupPropertyMetadata(nullptr, &OnCellPropertyChanged, 0));
    }
}

CZMRMarkupGrid::CZMRMarkupGrid()
    : m_pRowDefinitions(nullptr), m_pColumnDefinitions(nullptr), m_pCellCache(nullptr),
      m_bStarCellsU(FALSE), m_bStarCellsV(FALSE), m_bList3InAutoRows(FALSE), m_pColumnsInForce(nullptr),
      m_pRowsInForce(nullptr), m_nCellCount(0), m_nCachedColumns(0), m_nCachedRows(0),
      m_szMeasureAvailable(0, 0)
{
    // Made here, so that the rows go when the columns cannot be made.
    m_pRowDefinitions = new CZMRMarkupRowDefinitionCollection();
    try
    {
        m_pColumnDefinitions = new CZMRMarkupColumnDefinitionCollection();
    }
    catch (...)
    {
        // The row collection is released before rethrowing, because a destructor does not run for
        // a constructor that throws, and the rows would otherwise leak.
        m_pRowDefinitions->Release();
        throw;
    }
    m_pRowDefinitions->SetLogicalParent(this);
    m_pColumnDefinitions->SetLogicalParent(this);
    for (int& nHead : m_nHeads)
        nHead = listEnd;
}

CZMRMarkupGrid::~CZMRMarkupGrid()
{
    FreeCellCache();
    if (m_pColumnsInForce)
        m_pColumnsInForce->Release();
    if (m_pRowsInForce)
        m_pRowsInForce->Release();
    // The logical parent is cleared before the release, so a collection still referenced elsewhere
    // does not point back at a destroyed grid.
    m_pRowDefinitions->SetLogicalParent(nullptr);
    m_pRowDefinitions->Release();
    m_pColumnDefinitions->SetLogicalParent(nullptr);
    m_pColumnDefinitions->Release();
}

void CZMRMarkupGrid::AssignPropertyValue(CZMRMarkupBuilder* pBuilder, CZMRMarkupDependencyProperty* pProperty,
                                         CZMRMarkupObject* pValue)
{
    if (pProperty == m_pColumnDefinitionsProperty)
    {
        CZMRMarkupColumnDefinitionCollection* pColumns = MarkupCast<CZMRMarkupColumnDefinitionCollection>(pValue);
        if (!pColumns)
            RaiseMarkupError(L"CZMRMarkupColumnDefinitionCollection class expected");
        // The current collection is detached and released, and the one from markup becomes the
        // grid's logical child in its place.
        m_pColumnDefinitions->SetLogicalParent(nullptr);
        m_pColumnDefinitions->Release();
        m_pColumnDefinitions = pColumns;
        pColumns->SetLogicalParent(this);
        return;
    }
    if (pProperty == m_pRowDefinitionsProperty)
    {
        CZMRMarkupRowDefinitionCollection* pRows = MarkupCast<CZMRMarkupRowDefinitionCollection>(pValue);
        if (!pRows)
            RaiseMarkupError(L"CZMRMarkupRowDefinitionCollection class expected");
        m_pRowDefinitions->SetLogicalParent(nullptr);
        m_pRowDefinitions->Release();
        m_pRowDefinitions = pRows;
        pRows->SetLogicalParent(this);
        return;
    }
    // Any other property goes to the panel's handling.
    CZMRMarkupPanel::AssignPropertyValue(pBuilder, pProperty, pValue);
}

namespace
{
// Reads an attached integer and falls back to nDefault when the element is null, holds no value,
// or holds something other than a markup integer.
int CellValue(const CZMRMarkupObject* pElement, CZMRMarkupDependencyProperty* pProperty, int nDefault)
{
    CZMRMarkupInt* pValue = pElement ? MarkupCast<CZMRMarkupInt>(pElement->GetValue(pProperty)) : nullptr;
    return pValue ? pValue->GetValue() : nDefault;
}
}

int AFXAPI CZMRMarkupGrid::GetColumn(const CZMRMarkupObject* pElement)
{
    // Negative positions clamp to 0, so Column -3 places the child in column 0.
    return std::max(0, CellValue(pElement, m_pColumnProperty, 0));
}

int AFXAPI CZMRMarkupGrid::GetRow(const CZMRMarkupObject* pElement)
{
    return std::max(0, CellValue(pElement, m_pRowProperty, 0));
}

int AFXAPI CZMRMarkupGrid::GetColumnSpan(const CZMRMarkupObject* pElement)
{
    // Spans clamp to at least 1, so a span of 0 or -2 still covers one cell, and an unset span
    // gives 1.
    return std::max(1, CellValue(pElement, m_pColumnSpanProperty, 1));
}

int AFXAPI CZMRMarkupGrid::GetRowSpan(const CZMRMarkupObject* pElement)
{
    return std::max(1, CellValue(pElement, m_pRowSpanProperty, 1));
}

void AFXAPI CZMRMarkupGrid::OnCellPropertyChanged(CZMRMarkupObject* pElement, CZMRMarkupPropertyChange& /*change*/)
{
    // Only an element whose visual parent is a grid triggers a new measure; for an element
    // anywhere else the change has no effect here.
    CZMRMarkupUIElement* pChild = MarkupCast<CZMRMarkupUIElement>(pElement);
    CZMRMarkupGrid* pGrid = pChild ? MarkupCast<CZMRMarkupGrid>(pChild->GetVisualParent()) : nullptr;
    if (pGrid)
        pGrid->InvalidateMeasure();
}
