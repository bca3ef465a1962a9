#include "declaring/rows/LoadConditionSQL.h"

#include "declaring/rows/RowFilters.h"
#include "framework/core/TextCodec.h"
#include "payees/intf/PayeeTables.h"

namespace kwo {

ConditionWhere BuildConditionWhere(IKWO_FJM_TaxQueryCondition* c, const ReservedPayees& reserved,
                                   bool listedAgent, const std::string& itemsSQL) {
    ConditionWhere w;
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

namespace {

std::string Select(const char* columns, const std::string& table, const ConditionWhere& where) {
    return std::string("SELECT ") + columns + " FROM " + table +
           (where.join ? " t" + payee_tables::JoinRowsToPayees() : std::string(" t")) +
           " WHERE t.KJYWRID=:KJYWRID" + where.sql + " order by " +
           (where.order.empty() ? std::string("t.rowid asc") : where.order);
}

}  // namespace

std::string ConditionLoadSQL(const std::string& table, const ConditionWhere& where) {
    return Select("t.*", table, where);
}

std::string ConditionRowIdSQL(const std::string& table, const ConditionWhere& where) {
    return Select("t.WYID", table, where);
}

bool AddConditionOrder(ConditionWhere& w, IKWO_FJM_TaxQueryCondition* c, const KindTable& table) {
    const std::string prop = c ? c->GetOrderProp() : std::string();
    if (prop.empty())
        return true;
    std::string column;
    bool numeric = false;
    for (const TableColumn& stored : table.columns)
        if (EqualsNoCase(stored.property.empty() ? stored.name : stored.property, prop)) {
            column = "t." + stored.name;
            numeric = stored.format == ColumnFormat::Amount || stored.format == ColumnFormat::Decimal ||
                      stored.format == ColumnFormat::Integer;
            break;
        }
    bool payeeColumn = false;
    if (column.empty())
        for (const char* name : {"GH", "XM", "ZZLX", "ZZHM", "GJ"})
            if (EqualsNoCase(prop, name)) {
                column = std::string("n.") + name;
                payeeColumn = true;
                break;
            }
    if (column.empty())
        return false;
    // A missing value sorts as the row shows it: 0, or an empty text.
    const std::string key =
        numeric ? "CAST(IFNULL(" + column + ", 0) AS REAL)" : "IFNULL(" + column + ", '')";
    const char* direction = c->GetOrderAscending() ? " asc" : " desc";
    w.order = key + direction + ", t.rowid asc";
    if (payeeColumn)
        w.join = true;
    return true;
}

KindWhereBuilder ConditionWhereOf(IKWO_FJM_TaxQueryCondition* c, const KindTable* orderTable) {
    return [c, orderTable](const ReservedPayees& reserved, bool listed, const std::string& items) {
        ConditionWhere w = BuildConditionWhere(c, reserved, listed, items);
        if (orderTable)
            AddConditionOrder(w, c, *orderTable);
        return w;
    };
}

}  // namespace kwo
