#include "CZMRMarkupNesting.h"
#include "CZMRMarkupObject.h"

#include <algorithm>

namespace
{
thread_local int t_nPassLevels = 0;
} // namespace

CZMRMarkupNesting::CLevel::CLevel() : m_bTaken(t_nPassLevels < maxPassLevels)
{
    if (m_bTaken)
        t_nPassLevels++;
}

CZMRMarkupNesting::CLevel::~CLevel()
{
    if (m_bTaken)
        t_nPassLevels--;
}

void CZMRMarkupNesting::CTreeHeights::Enter(CZMRMarkupObject* pObject)
{
    m_mapHeights.emplace(pObject, 0);
    pObject->AddRef();
    m_arrEntered.push_back(pObject);
    m_arrPath.push_back(CStep{pObject, 0, pObject->GetLogicalChildrenCount(), 0});
}

int CZMRMarkupNesting::CTreeHeights::Measure(CZMRMarkupObject* pRoot, int nLimit)
{
    if (!pRoot)
        return 0;
    auto itKnown = m_mapHeights.find(pRoot);
    if (itKnown != m_mapHeights.end())
        return itKnown->second > 0 && itKnown->second <= nLimit ? itKnown->second : -1;

    // Depth first without recursion: the walk must not need the stack that a
    // too deep tree would take.
    m_arrPath.clear();
    m_arrEntered.clear();
    Enter(pRoot);
    while (!m_arrPath.empty())
    {
        CStep& step = m_arrPath.back();
        const int nLevel = static_cast<int>(m_arrPath.size());
        if (step.nNextChild < step.nChildCount)
        {
            CZMRMarkupObject* pChild = step.pObject->GetLogicalChild(step.nNextChild++);
            if (!pChild)
                continue;
            auto it = m_mapHeights.find(pChild);
            if (it == m_mapHeights.end())
            {
                if (nLevel >= nLimit)
                    return -1;
                Enter(pChild);
                continue;
            }
            // 0: the child is on the path, so it lies inside itself.
            if (it->second == 0 || nLevel + it->second > nLimit)
                return -1;
            step.nChildHeight = std::max(step.nChildHeight, it->second);
            continue;
        }
        const int nHeight = step.nChildHeight + 1;
        m_mapHeights[step.pObject] = nHeight;
        m_arrPath.pop_back();
        if (!m_arrPath.empty())
            m_arrPath.back().nChildHeight = std::max(m_arrPath.back().nChildHeight, nHeight);
    }
    // Only the root's height is kept. What lies inside it (a text block's
    // inlines) may take more content later through the root, which its owner
    // then forgets: the parts must be measured again with it.
    for (size_t i = 1; i < m_arrEntered.size(); i++)
        Forget(m_arrEntered[i]);
    m_arrEntered.clear();
    return m_mapHeights[pRoot];
}

void CZMRMarkupNesting::CTreeHeights::Forget(CZMRMarkupObject* pRoot)
{
    auto it = m_mapHeights.find(pRoot);
    if (it == m_mapHeights.end())
        return;
    m_mapHeights.erase(it);
    pRoot->Release();
}

void CZMRMarkupNesting::CTreeHeights::Forget()
{
    m_arrPath.clear();
    m_arrEntered.clear();
    // Taken out before they go: a release may end an object whose
    // destruction releases others, none of which looks at this map.
    std::unordered_map<const CZMRMarkupObject*, int> mapHeld;
    mapHeld.swap(m_mapHeights);
    for (auto& entry : mapHeld)
        const_cast<CZMRMarkupObject*>(entry.first)->Release();
}
