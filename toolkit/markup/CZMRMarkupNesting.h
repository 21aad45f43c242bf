// How deep a markup tree may grow. Every pass over a tree (styles, layout,
// drawing, hit testing, its release) recurses once per level, so the stack of
// the thread that paints carries only so many levels: the builder refuses a
// tree deeper than maxDepth, and a pass that meets a tree grown deeper since
// (a style or trigger that puts an element inside itself) stops descending at
// maxPassLevels.
#pragma once
#include "Framework.h"

#include <unordered_map>
#include <vector>

class CZMRMarkupObject;

class CZMRMarkupNesting
{
public:
    enum
    {
        // Levels of the logical tree, and open elements while it is built.
        maxDepth = 4096,
        // Levels of passes at once on one thread: a measure that climbs from
        // a deep element to the root and measures down again takes two per
        // level of the tree.
        maxPassLevels = 2 * maxDepth
    };

    // One level of a pass on this thread's stack, for as long as it lives;
    // false when the levels already taken leave no room for it.
    class CLevel
    {
    public:
        CLevel();
        ~CLevel();
        explicit operator bool() const { return m_bTaken; }

    private:
        CLevel(const CLevel&) = delete;
        CLevel& operator=(const CLevel&) = delete;
        bool m_bTaken;
    };

    // Heights of logical trees. The height of each tree measured stays known
    // (its root held with a reference until it is forgotten) and is used
    // again where a later Measure meets that tree; what lies inside it is
    // measured again with it. A tree that changes after it was measured must
    // be forgotten before it is met again.
    class CTreeHeights
    {
    public:
        CTreeHeights() = default;
        ~CTreeHeights() { Forget(); }

        // The levels of the tree under pRoot (pRoot counts one), or -1 when it
        // has more than nLimit or an element inside itself. After -1 the
        // object is of no further use but to Forget.
        int Measure(CZMRMarkupObject* pRoot, int nLimit);
        // Lets go of the height known for the tree under pRoot, if any.
        void Forget(CZMRMarkupObject* pRoot);
        // Lets go of every height known and the objects held for them.
        void Forget();

    private:
        CTreeHeights(const CTreeHeights&) = delete;
        CTreeHeights& operator=(const CTreeHeights&) = delete;

        struct CStep
        {
            CZMRMarkupObject* pObject;
            int nNextChild;
            int nChildCount;
            int nChildHeight;
        };
        // Starts the walk of an object not seen yet; its height reads 0 (being walked).
        void Enter(CZMRMarkupObject* pObject);

        std::unordered_map<const CZMRMarkupObject*, int> m_mapHeights;
        std::vector<CStep> m_arrPath;
        std::vector<CZMRMarkupObject*> m_arrEntered;   // by the current Measure
    };
};
