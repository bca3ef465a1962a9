#include "withholding/managers/RowQuery.h"

#include "framework/core/TextCodec.h"
#include "framework/records/QueryCondition.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// Passes when the filter is "any", else when (filter is 1) equals the flag.
bool FlagMatches(uint8_t filter, bool flag) {
    return filter == kAnyFlag || (filter == 1) == flag;
}

}  // namespace

RowQuery::RowQuery(IKWO_YKYJ_TaxQueryCondition* condition, IBaseFuncs* funcs)
    : c_(condition), funcs_(funcs), today_(DateTime::Today()) {}

bool RowQuery::TextMatches(const std::string& value, const std::string& wanted) const {
    if (wanted.empty())
        return true;
    if (c_->GetPreciseQuery())
        return EqualsNoCase(value, wanted);
    return funcs_->MatchesMask(value, "*" + wanted + "*");
}

bool RowQuery::Matches(IKWO_YKYJ_TaxItem* row) const {
    IKWO_YKYJ_TaxQueryCondition& c = *c_;
    if (!TextMatches(row->GetGH(), c.GetGH()) || !TextMatches(row->GetXM(), c.GetXM()) ||
        !TextMatches(row->GetZZHM(), c.GetZZHM()))
        return false;
    if ((!c.GetZZLX().empty() && c.GetZZLX() != row->GetZZLX()) ||
        (!c.GetGJ().empty() && c.GetGJ() != row->GetGJ()))
        return false;

    Ref<INsrItem> payee = row->GetNsrItem();
    if (c.GetNSRZT() != -1 && (!payee || payee->GetNSRZT() != c.GetNSRZT()))
        return false;
    if (!FlagMatches(c.GetSFJCLSGL(), payee && payee->GetReliefFlag()) ||
        !FlagMatches(c.GetSFGDTZZ(), payee && payee->GetSFGDTZZ()) ||
        !FlagMatches(c.GetSFWJR(), payee && payee->IsJWRY()))
        return false;
    if (c.GetSFGY() != -1 && (!payee || payee->GetSFGY() != c.GetSFGY()))
        return false;
    if (c.GetXB() != -1 && (!payee || payee->GetXB() != std::to_string(c.GetXB())))
        return false;
    // An unknown birth date (reserved payees, no payee) passes only the open age range.
    const DateTime born = payee ? payee->GetCSRQ() : DateTime::NoDate();
    if (born.IsEmptyDate() || born.IsNoDate()) {
        if (c.GetAGE_Q() > 0 || c.GetAGE_Z() < 300)
            return false;
    } else {
        const int age = static_cast<int>((today_.ToDayNumber() - born.ToDayNumber()) / 365.25);
        if (age < c.GetAGE_Q() || age > c.GetAGE_Z())
            return false;
    }

    if (!c.GetSDXM().empty() && c.GetSDXM() != row->GetSDXM())
        return false;
    if ((!c.GetQSRQ().IsNoDate() && c.GetQSRQ() != row->GetQSRQ()) ||
        (!c.GetZZRQ().IsNoDate() && c.GetZZRQ() != row->GetZZRQ()))
        return false;
    if ((!c.GetSDYF_Q().empty() && row->GetSDYF() < c.GetSDYF_Q()) ||
        (!c.GetSDYF_Z().empty() && row->GetSDYF() > c.GetSDYF_Z()))
        return false;
    if (!c.GetNSRID().empty() && c.GetNSRID() != row->GetNSRID())
        return false;
    if ((c.GetSRE_Q() != kNoAmountFilter && row->GetSRE() < c.GetSRE_Q()) ||
        (c.GetSRE_Z() != kNoAmountFilter && row->GetSRE() > c.GetSRE_Z()))
        return false;
    return true;
}

}  // namespace kwo
