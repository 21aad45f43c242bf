// A colour as the paint manager's drawing takes it: an entry of its colour
// table or a colour itself, and the table entry alone. Each says which it is,
// so an entry can never be drawn as the near-black colour of its number and a
// dark colour is never read back as an entry.
#pragma once
#include "Framework.h"

// An entry of the paint manager's colour table: 0 black, 1 to 29 the system
// colours of those numbers, 30 to 62 the colour manager's derived colours.
// It converts to nothing: CZMRPaintManager::GetColor gives its colour.
enum class ZMRColorIndex : int
{
};

class CZMRPaintColor
{
public:
    // A table entry, written as a number (the system colour constants
    // COLOR_3DFACE and the like) or as a ZMRColorIndex. -1 is no colour.
    constexpr CZMRPaintColor(int nIndex) : m_dwValue(DWORD(nIndex)), m_bIndex(true) {}
    constexpr CZMRPaintColor(ZMRColorIndex nIndex) : m_dwValue(DWORD(nIndex)), m_bIndex(true) {}
    // A colour itself, drawn as it is whatever its value.
    explicit constexpr CZMRPaintColor(COLORREF clr) : m_dwValue(clr), m_bIndex(false) {}
    // Any other type (a colour reference, unsigned or enumerated numbers)
    // must say which of the two it is.
    template <class T>
    CZMRPaintColor(T) = delete;

    constexpr BOOL IsIndex() const { return m_bIndex; }
    // The entry's number, or the colour reference.
    constexpr DWORD GetValue() const { return m_dwValue; }
    // -1 as an entry or as a colour: nothing is drawn with it.
    constexpr BOOL IsNone() const { return m_dwValue == DWORD(-1); }

    constexpr bool operator==(const CZMRPaintColor& other) const
    {
        return m_dwValue == other.m_dwValue && m_bIndex == other.m_bIndex;
    }
    constexpr bool operator!=(const CZMRPaintColor& other) const { return !(*this == other); }

private:
    DWORD m_dwValue;
    bool m_bIndex;
};
