#include "nonresident/managers/WageRows.h"

#include "declaring/rows/RowColumns.h"
#include "declaring/rows/RowStatements.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

void ReadFJMRows(IDBQuery* query, const KindTable& table, TFJMKind kind, IKWO_FJM_TaxItems* rows) {
    RowColumns ways(table);
    RowColumns::Row values;
    for (query->First(); !query->IsEof(); query->Next()) {
        Ref<IDBFields> fields = query->GetFields();
        Ref<IKWO_FJM_TaxItem> row = NewFJMTaxItem(kind);
        ways.Bind(row.get(), values);
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (values.Has(static_cast<int>(c)))
                values.Set(static_cast<int>(c), FieldValue(table.columns[c].format,
                                                           fields->FieldByName(table.columns[c].name).get()));
        rows->AddTaxItem(row.get());
    }
}

int LoadFJMWageRows(IDBMechanism* db, int kjywrid, const std::string& nsrid, const std::string& sdyf,
                    IKWO_FJM_TaxItems* rows, std::string& error) {
    const FJMKindInfo& kind = FJMKindOf(TFJMKind::WJRZCGZXJ);
    const KindTable& table = FJMKindTable(kind.kind);
    std::string columns;
    for (const TableColumn& c : table.columns)
        columns += (columns.empty() ? "" : ",") + c.name;
    Ref<IDBQuery> query = db ? db->NewQuery(0) : Ref<IDBQuery>();
    if (!query) {
        error = kDatabaseQueryFailedText;
        return -1;
    }
    query->SetSQL("SELECT " + columns + " FROM " + table.table +
                  " WHERE KJYWRID=:KJYWRID AND NSRID=:NSRID AND SDYF=:SDYF AND SDXM=:SDXM");
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("NSRID")->SetAsString(nsrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    params->ParamByName("SDXM")->SetAsString(kind.sdxm);
    if (!query->Open()) {
        TraceSQLError(query->GetSQL(), query->GetLastErrorText());
        error = kDatabaseQueryFailedText;
        return -1;
    }
    ReadFJMRows(query.get(), table, kind.kind, rows);
    return 0;
}

FJMWageRowsLoader FJMStoredWages(IKWO_FJM_TaxItem* bonus) {
    // The loader lives in the bonus row, so the row outlives every call.
    return [bonus](const std::string& nsrid, IKWO_FJM_TaxItems* rows, std::string& error) {
        try {
            return LoadFJMWageRows(GetDBMechanism().get(), bonus->GetKJYWRID(), nsrid, bonus->GetSDYF(), rows,
                                   error);
        } catch (const std::exception& e) {
            TraceError(std::string("[TKWO_FJM_TaxItemQNJ.LoadWages]") + e.what());
            error = kDatabaseQueryFailedText;
            return -1;
        }
    };
}

}  // namespace kwo
