#pragma once
// What the classified-income and the restricted-stock services share: the current months, the payee
// of a payee id including the three virtual payees of these declarations, the state of a declaration
// record and the unique number of a classified declaration.

#include <string>

#include "declaring/DeclareInfo.h"
#include "nonresident/items/FJMPublic.h"
#include "payees/manager/TaxNsrManagerIntf.h"

namespace kwo {

// The note text that marks a virtual payee record.
inline constexpr const char* kVirtualNsrMark = "this is Virtual Nsr.";
// The report category of the classified declaration, the prefix of its unique numbers.
inline constexpr const char* kFLSDReportCategory = "SB0702";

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
    // "SB0702_<agent code>_<yyyyMMddhhmmsszzz>_<SBLX>_<SBCS, two digits>"; throws without a current agent.
    std::string NewWYSBH(int sblx, int sbcs);
    std::string MakeDeclareWYSBH(IKWO_DeclareInfo* info) {
        return NewWYSBH(info->GetSBLX(), info->GetSBCS());
    }
};

// The module's instance, made on first use.
TFLSDPublic& FLSDPublic();

}  // namespace kwo
