#pragma once
// What the classified-income and the restricted-stock services share: the current months, the payee
// of a payee id including the three virtual payees of these declarations, the state of a declaration
// record, the unique number of a classified declaration and how an amount is rounded to a digit position.
//
// RoundAmount works on the exact decimal value: a product of amounts is handed over unrounded (as
// numerator and decimal scale), and a double is taken at its shortest decimal form, so no binary
// fraction shifts a half.

#include <cstdint>
#include <string>

#include "declaring/DeclareInfo.h"
#include "declaring/rows/BusinessMonths.h"
#include "framework/core/Amount.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// The note text that marks a virtual payee record.
inline constexpr const char* kVirtualNsrMark = "this is Virtual Nsr.";
// The report category of the classified declaration, the prefix of its unique numbers.
inline constexpr const char* kDeclarationNumberCategory = "SB0702";

// Exact products of amounts, prices and shares: 64 bits hold none of them with room to spare.
__extension__ typedef __int128 Int128;

// GetKJYF and GetSDYF as the non-resident rows have them. Failures of the global services, the code
// dictionaries or the payee manager reach the caller as exceptions.
class TFLSDPublic : public TFJMPublic {
  public:
    // The payee manager's payee of the id; else the virtual payee of the id; else null. A real payee
    // always wins over a virtual id.
    Ref<INsrItem> GetNsrInfo(const std::string& nsrid);
    // A new record of the virtual payee of the id (exact letter case): the listed-company shareholder
    // group of the current agent, the rural credit cooperative or the summary declaration; else null.
    Ref<INsrItem> GetVirtualNsr(const std::string& nsrid);
    static bool IsVirtualNsr(INsrItem* payee);
    // The state of a declaration by SBBZ, SBFKBZ and KKFKBZ: 0 not declared, 3 declaring, 4 declared
    // without success, 5 declared, 7..9 by the debit's feedback, 99 invalidated, -1 what cannot be.
    static int CalcDeclareStatus(int sbbz, int sbfkbz, int kkfkbz);
    static int GetDeclareStatus(IKWO_DeclareInfo* info);
    // The states that count as declared for the restricted-stock rows: 3 to 98.
    static bool IsDeclaredStatus(int status) { return status >= 3 && status <= 98; }
    // The value numerator / 10^scale rounded at digit position `digit` (-2: hundredths): at or above
    // zero cut toward zero after adding 0.500009 units of the position, below zero after subtracting
    // 0.400009. `digit` from -4 to 0.
    static Amount RoundAmount(int digit, Int128 numerator, int scale);
    // The same of a double, answered as a double; any digit position.
    static double RoundAmount(int8_t digit, double value);
    // "SB0702_<agent code>_<yyyyMMddhhmmsszzz>_<SBLX>_<SBCS, two digits>"; throws without a current agent.
    std::string NewWYSBH(int sblx, int sbcs);
    std::string MakeDeclareWYSBH(IKWO_DeclareInfo* info) {
        return NewWYSBH(info->GetSBLX(), info->GetSBCS());
    }
};

// The module's instance, made on first use.
TFLSDPublic& FLSDPublic();

}  // namespace kwo
