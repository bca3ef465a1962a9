#include "nonresident/managers/FJMWhere.h"

#include "framework/core/TextCodec.h"
#include "withholding/items/TaxQueryCondition.h"

namespace kwo {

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

KindWhereBuilder FJMWhereOf(IKWO_FJM_TaxQueryCondition* c) {
    return [c](const ReservedPayees& reserved, bool listed, const std::string& items) {
        return BuildFJMWhere(c, reserved, listed, items);
    };
}

bool FJMRowMatches(IKWO_FJM_TaxQueryCondition* c, IKWO_FJM_TaxItem* row) {
    return RowMeetsCondition(c, row, [row] { return row->GetNsr(); });
}

}  // namespace kwo
