#pragma once
// A payee condition read once into plain values, and the test of one payee against it.
//
// Texts: exact with PreciseQuery, else contained (ASCII letters without regard to case); an empty text
// filters nothing. Numbers: -1 (NSRZT, SFGY, XB, and "-1" for RZZT and SBZT) filters nothing; the
// yes/no bytes (SFJCLSGL: disabled, lonely elderly or martyr's family; SFGDTZZ; SFWJR: document
// of a person from outside the mainland) filter nothing at 255. GXSJ bounds of 0100-01-01 and
// 9999-12-31 are no bounds; AGE 0 to 300 is none; GH_Q and GH_Z bound the job number.

#include <optional>
#include <string>

#include "framework/core/DateTime.h"
#include "framework/services/BaseFuncsIntf.h"
#include "payees/manager/NsrItem.h"

namespace kwo {

class NsrFilter {
  public:
    // `baseFuncs` orders job numbers for the GH range (may be null: texts compare as they are).
    NsrFilter(IQueryCondition& condition, IBaseFuncs* baseFuncs);

    bool Matches(TNsrItem& item) const;

  private:
    bool TextMatches(std::string_view value, const std::string& wanted) const;

    std::string gh_, xm_, zzlx_, zzhm_, gj_, nsrsbh_, ghFrom_, ghTo_, xb_;
    bool precise_ = false;
    int nsrzt_ = -1, sfgy_ = -1, rzzt_ = -1, sbzt_ = -1;
    int sfjclsgl_ = 255, sfgdtzz_ = 255, sfwjr_ = 255;
    std::optional<DateTime> changedFrom_, changedTo_;
    std::optional<DateTime> bornAfter_, bornBefore_;
    IBaseFuncs* baseFuncs_;
};

}  // namespace kwo
