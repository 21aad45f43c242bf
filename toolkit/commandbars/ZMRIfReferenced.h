// What a call holds for its length (CZMRHeldReference) when a handler it
// reaches may let the object go: the object, or none when it has no
// reference left. A bar in its final release, whose window's last messages
// come from its own end, is not taken up again.
#pragma once

template <class T>
T* ZMRIfReferenced(T* pObject)
{
    return pObject && pObject->GetRefCount() > 0 ? pObject : nullptr;
}
