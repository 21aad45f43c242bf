// Compile-time checks that a drawing call takes a colour and refuses a plain
// number (a system colour constant or an entry kept in an int), an entry and
// an entry-or-colour, any of which would otherwise draw as the near-black
// colour of the entry's number. The call is written as a generic lambda
// whose return type only exists where the call compiles:
//   static_assert(TakesOnlyColours([](auto clr) -> decltype(void(dc.SetTextColor(clr))) {}));
#pragma once
#include "CZMRPaintColor.h"
#include <type_traits>

template <class TCall>
constexpr bool TakesOnlyColours(TCall)
{
    return std::is_invocable_v<TCall, COLORREF> && !std::is_invocable_v<TCall, int> &&
           !std::is_invocable_v<TCall, ZMRColorIndex> && !std::is_invocable_v<TCall, CZMRPaintColor>;
}

// Two colours: a number or an entry in either place is refused.
template <class TCall>
constexpr bool TakesOnlyColourPairs(TCall)
{
    return std::is_invocable_v<TCall, COLORREF, COLORREF> && !std::is_invocable_v<TCall, int, COLORREF> &&
           !std::is_invocable_v<TCall, COLORREF, int> && !std::is_invocable_v<TCall, int, int> &&
           !std::is_invocable_v<TCall, ZMRColorIndex, COLORREF> && !std::is_invocable_v<TCall, COLORREF, CZMRPaintColor>;
}
