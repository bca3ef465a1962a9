#include "nonresident/managers/FJMWhere.h"

#include "framework/core/TextCodec.h"
#include "withholding/items/TaxQueryCondition.h"

namespace kwo {

namespace {

bool TextMatches(const std::string& value, const std::string& wanted, bool precise) {
    if (wanted.empty())
        return true;
    return precise ? EqualsNoCase(value, wanted)
                   : AsciiUpper(value).find(AsciiUpper(wanted)) != std::string::npos;
}

}  // namespace

FJMWhere BuildFJMWhere(IKWO_FJM_TaxQueryCondition* c, const ReservedPayees& reserved, bool listedAgent,
                       const std::string& itemsSQL) {
    FJMWhere w;
    AddPayeeFilters(w, c, reserved, listedAgent);
    if (!c->GetNSRID().empty())
        w.Add(" AND t.NSRID=" + w.Value(c->GetNSRID()), false);
    if (!c->GetSDYF_Q().empty())
        w.Add(" AND t.SDYF>=" + w.Value(c->GetSDYF_Q()), false);
    if (!c->GetSDYF_Z().empty())
        w.Add(" AND t.SDYF<=" + w.Value(c->GetSDYF_Z()), false);
    if (!c->GetQSRQ().IsNoDate())
        w.Add(" AND t.QSRQ>=" + w.Value(c->GetQSRQ().DateText()), false);
    if (!c->GetZZRQ().IsNoDate())
        w.Add(" AND t.ZZRQ<=" + w.Value(c->GetZZRQ().DateText()), false);
    w.Add(itemsSQL.empty() ? " AND t.SDXM=" + w.Value(c->GetSDXM()) : itemsSQL, false);
    return w;
}

std::string FJMLoadSQL(const std::string& table, const FJMWhere& where) {
    return "SELECT t.* FROM " + table +
           (where.join ? " t LEFT JOIN NSRJCXXZB n ON t.KJYWRID=n.KJYWRID and t.NSRID=n.NSRID" : " t") +
           " WHERE t.KJYWRID=:KJYWRID" + where.sql + " order by t.rowid asc";
}

bool FJMRowMatches(IKWO_FJM_TaxQueryCondition* c, IKWO_FJM_TaxItem* row) {
    const bool precise = c->GetPreciseQuery();
    if (!TextMatches(row->GetGH(), c->GetGH(), precise) || !TextMatches(row->GetXM(), c->GetXM(), precise) ||
        !TextMatches(row->GetZZHM(), c->GetZZHM(), precise))
        return false;
    if ((!c->GetZZLX().empty() && row->GetZZLX() != c->GetZZLX()) ||
        (!c->GetGJ().empty() && row->GetGJ() != c->GetGJ()))
        return false;
    if (!c->GetSDXM().empty() && !EqualsNoCase(row->GetSDXM(), c->GetSDXM()))
        return false;
    if (!c->GetQSRQ().IsNoDate() && row->GetQSRQ() != c->GetQSRQ())
        return false;
    if (!c->GetZZRQ().IsNoDate() && row->GetZZRQ() != c->GetZZRQ())
        return false;
    if ((!c->GetSDYF_Q().empty() && row->GetSDYF() < c->GetSDYF_Q()) ||
        (!c->GetSDYF_Z().empty() && row->GetSDYF() > c->GetSDYF_Z()))
        return false;
    if (!c->GetNSRID().empty() && row->GetNSRID() != c->GetNSRID())
        return false;
    auto within = [](Amount value, Amount low, Amount high) {
        return (low == kNoAmountFilter || low <= value) && (high == kNoAmountFilter || value <= high);
    };
    if (!within(row->GetSRE(), c->GetSRE_Q(), c->GetSRE_Z()) ||
        !within(row->GetYBTSE(), c->GetSE_Q(), c->GetSE_Z()))
        return false;
    if (const int state = c->GetNSRZT(); state != -1) {
        Ref<INsrItem> payee = row->GetNsr();
        if (!payee || (payee->IsAbnormal() ? 1 : 0) != state)
            return false;
    }
    return true;
}

}  // namespace kwo
