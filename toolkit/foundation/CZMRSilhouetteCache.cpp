/*
 * Holds every kept shape in one map from owner to that owner's latest entries, behind a single
 * critical section. Find scans the owner's short vector for an equal key, Add deletes and drops
 * the oldest mask once the owner has kPerOwner of them, and Drop deletes all of an owner's masks
 * and its map slot.
 */
#include "CZMRSilhouetteCache.h"
#include "CZMRLockGuard.h"

#include <new>
#include <unordered_map>
#include <vector>

namespace
{
// An icon draws the shapes of its normal and its checked picture.
const size_t kPerOwner = 2;

// Once Add succeeds, the entry owns hMask; eviction or Drop deletes it.
struct CEntry
{
    CZMRSilhouetteCache::CKey key;
    HBITMAP hMask;
};

// Icons may be drawn from more than one thread.
class CStore
{
public:
    CStore() { ::InitializeCriticalSection(&m_cs); }
    CRITICAL_SECTION m_cs;
    std::unordered_map<const void*, std::vector<CEntry>> m_owners;
};

// Never destroyed: icons released at exit still drop their shapes.
CStore& Store()
{
    // Created on the first call, which C++ makes safe across threads, and never deleted.
    static CStore* pStore = new CStore;
    return *pStore;
}
} // namespace

bool CZMRSilhouetteCache::CKey::operator==(const CKey& other) const
{
    return pOwner == other.pOwner && pHandle == other.pHandle && hIcon == other.hIcon && hBitmap == other.hBitmap &&
           pRInfo == other.pRInfo && cx == other.cx && cy == other.cy && bComposited == other.bComposited &&
           bRTL == other.bRTL && nBitsPixel == other.nBitsPixel;
}

HBITMAP CZMRSilhouetteCache::Find(const CKey& key)
{
    CStore& store = Store();
    CZMRLockGuard lock(&store.m_cs);
    auto it = store.m_owners.find(key.pOwner);
    if (it == store.m_owners.end())
        return nullptr;
    for (const CEntry& entry : it->second)
        if (entry.key == key)
            return entry.hMask;
    // Also null when the owner has entries but none of them match every key field.
    return nullptr;
}

bool CZMRSilhouetteCache::Add(const CKey& key, HBITMAP hMask)
{
    CStore& store = Store();
    CZMRLockGuard lock(&store.m_cs);
    try
    {
        // operator[] makes an empty vector for a new owner, and push_back can then throw
        // bad_alloc.
        std::vector<CEntry>& entries = store.m_owners[key.pOwner];
        // Example: a third Add for one owner deletes the first mask, leaving the second and third.
        if (entries.size() >= kPerOwner)
        {
            ::DeleteObject(entries.front().hMask);
            entries.erase(entries.begin());
        }
        entries.push_back(CEntry{key, hMask});
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // An owner whose first shape found no room is no entry.
        auto it = store.m_owners.find(key.pOwner);
        if (it != store.m_owners.end() && it->second.empty())
            store.m_owners.erase(it);
        return false;
    }
}

void CZMRSilhouetteCache::Drop(const void* pOwner)
{
    CStore& store = Store();
    CZMRLockGuard lock(&store.m_cs);
    auto it = store.m_owners.find(pOwner);
    if (it == store.m_owners.end())
        return;
    for (CEntry& entry : it->second)
        ::DeleteObject(entry.hMask);
    store.m_owners.erase(it);
}
