#pragma once
// What every part of the restricted-stock transfer module asks alike: how an amount is rounded to a
// digit position, and which state a declaration record's three flags stand for.
//
// RoundAmount works on the exact decimal value: a product of amounts is handed over unrounded (as
// numerator and decimal scale), and a double is taken at its shortest decimal form, so no binary
// fraction shifts a half.

#include <cstdint>

#include "framework/core/Amount.h"

namespace kwo {

// Exact products of amounts, prices and shares: 64 bits hold none of them with room to spare.
__extension__ typedef __int128 Int128;

// The value numerator / 10^scale rounded at digit position `digit` (-2: hundredths): at or above zero
// cut toward zero after adding 0.500009 units of the position, below zero after subtracting 0.400009.
// `digit` from -4 to 0.
Amount RoundAmount(int digit, Int128 numerator, int scale);
// The same of a double, answered as a double; any digit position.
double RoundAmount(int8_t digit, double value);

// The state of a declaration record's SBBZ, SBFKBZ and KKFKBZ: 0 not declared, 3 being declared, 4
// waiting for the declaration feedback, 5 declared (nothing or all paid), 7/8/9 the payment states,
// 99 invalidated, -1 a combination that means nothing.
int CalcDeclareStatus(int sbbz, int sbfkbz, int kkfkbz);
// The states that count as declared for the module's rows: 3 to 98.
bool IsDeclaredStatus(int status);

}  // namespace kwo
