#include "withholding/managers/ItemManagerOps.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "declaring/SubTableIntf.h"
#include "declaring/rows/CellText.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/MonthDeletion.h"
#include "declaring/rows/RowColumns.h"
#include "declaring/rows/RowKeyField.h"
#include "declaring/rows/RowStatements.h"
#include "declaring/rows/RowTags.h"
#include "declaring/rows/RowTexts.h"
#include "declaring/rows/SheetColumns.h"
#include "declaring/rows/SheetExport.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/StoredSpan.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfo.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/declare/SBCBManagerIntf.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/TaxQueryCondition.h"
#include "withholding/managers/ColumnEdit.h"
#include "withholding/managers/NsrLists.h"
#include "withholding/managers/RowQuery.h"
#include "withholding/managers/SheetImport.h"

namespace kwo {

namespace {

const std::string kSeparator(51, '=');

// The export of a withholding manager's rows: the texts its grids show. `selection` as ExportItems.
int ExportRows(IKWO_YKYJ_TaxItemManagerEx& m, IExportInfo* info, IColumnInfos* selection, bool withErrors,
               IProgressView* view) {
    RowsExport source;
    source.layout = m.GetColumnInfos().get();
    source.error = m.GetErrorInfo().get();
    source.text = [&m](IInterface* item, int column, std::string& errors) -> std::optional<std::string> {
        Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(item);
        if (!row)
            return std::nullopt;
        errors = row->GetErrorMsg();
        return m.GetTextByColumn(row.get(), column);
    };
    return ExportItems(source, info, selection, withErrors, view);
}

// "201,208" as the SQL list '201','208'; a list without codes as '' (which matches nothing).
std::string QuotedList(const std::string& codes) {
    std::string out;
    size_t start = 0;
    while (start <= codes.size()) {
        const size_t end = std::min(codes.find(',', start), codes.size());
        const std::string code(Trim(codes.substr(start, end - start)));
        if (!code.empty())
            out += (out.empty() ? "" : ",") + QuoteSQL(code);
        start = end + 1;
    }
    return out.empty() ? "''" : out;
}

}  // namespace

TItemManagerOps::TItemManagerOps() : KindManagerCore("TItemManagerOps", {}) {}

// ---- context

std::string TItemManagerOps::DeclareMonth() {
    return GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->GetSDYF();
}

std::string TItemManagerOps::WriteReport(const std::string& text) {
    return WriteManagerReport(text);
}

// ---- init and layout

int TItemManagerOps::OpsInit() {
    inited_ = false;
    payees_.Forget();
    nsrItems_ = nullptr;
    if (LoadColumnLayout(columns_.get(), GetColumnConfigName(), GetCaption(), GetErrorInfo().get()) != 0)
        return -1;
    const bool pensionEditable = GetSysConfig()->GetSYYLBXEditable();
    for (int i = 0; i < columns_->GetCount(); ++i) {
        Ref<IColumnInfo> c = columns_->GetItem(i);
        if (c->GetFieldName() == "SYYLBX" && !pensionEditable)
            c->SetEditable(false);
    }
    AddSummaryColumns(GetSubAppInfo()->GetColumnInfoPath());
    if (pageInfo_->Init(GetAllItems().get(), GetPageItems().get(), ConfiguredPageSize()) != 0) {
        GetErrorInfo()->Assign(pageInfo_->GetErrorInfo().get());
        return -1;
    }
    summaryStale_ = true;
    inited_ = true;
    return 0;
}

// An income item declared in summary shows the summary layout's columns too; a summary layout that
// cannot be read leaves its reason in the error info and does not keep the manager from working.
void TItemManagerOps::AddSummaryColumns(const std::string& folder) {
    try {
        if (!GetHZSBKTXXCodeDict()->IsOpened(GetSDXM()))
            return;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + OpsClassName() + ".DoInitColumnInfos_HZXM]" + e.what());
        return;
    }
    const std::string file = folder + "KWO_YKYJ_HZSBMXB.dat";
    Ref<IColumnInfos> summary(new TColumnInfos);
    if (!std::filesystem::exists(file)) {
        GetErrorInfo()->SetError(1000003, ColumnsConfigMissingText(GetCaption()));
        return;
    }
    if (!summary->Init(file)) {
        GetErrorInfo()->SetError(1000003, ColumnsConfigFailedText(GetCaption()));
        return;
    }
    for (int i = 0; i < summary->GetCount(); ++i) {
        Ref<IColumnInfo> c = summary->GetItem(i);
        if (columns_->IndexOfPropName(c->GetPropName()) >= 0 ||
            columns_->IndexOfFieldName(c->GetPropName()) >= 0)
            continue;
        Ref<IColumnInfo> copy(new TColumnInfo);
        copy->Assign(c.get());
        columns_->Add(copy.get());
    }
}

bool TItemManagerOps::RefuseDeclaredMonth() {
    if (!GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->IsDeclared())
        return false;
    GetErrorInfo()->SetErrorFmt(2002004, kMonthDeclaredPattern, DeclareMonth());
    return true;
}

bool TItemManagerOps::EnsureInited() {
    return GetInited() || Init() == 0;
}

int TItemManagerOps::ColumnOfCaption(const std::string& caption) {
    return ColumnOfCaptionKey(columns_.get(), caption);
}

void TItemManagerOps::AddColumnInfo(IColumnInfo* column) {
    if (column)
        columns_->Add(column);
}

std::string TItemManagerOps::GetTempletFileName() {
    return GetSubAppInfo()->GetHelpPath() + "zy/综合所得预扣预缴-" + TempletCaption() + ".xlsx";
}

int TItemManagerOps::DownLoadTemplet() {
    TraceScope trace(std::string(OpsClassName()) + ".DownLoadTemplet");
    try {
        GetErrorInfo()->Clear();
        return DownloadTemplet(GetTempletFileName(), TempletCaption(), GetErrorInfo().get());
    } catch (const std::exception& e) {
        return Fail("DownLoadTemplet", e);
    }
}

// ---- cell texts

std::string TItemManagerOps::GetTextByColumn(IKWO_YKYJ_TaxItem* row, int index) {
    if (!row || index < 0 || index >= columns_->GetCount())
        return {};
    try {
        Ref<IColumnInfo> column = columns_->GetItem(index);
        const std::string path = column->GetPropName();
        if (row->PropExists(path))
            return DisplayText(row->GetPropTextByName(path), column.get());
        return MissingPropText(column.get(), AgentId(), row->GetSDYF(), row->GetKJYF(),
                               row->GetPropTextByName(path));
    } catch (const std::exception& e) {
        TraceError(std::string("[") + OpsClassName() + ".GetTextByColumn]" + e.what());
        return {};
    }
}

std::string TItemManagerOps::GetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption) {
    return caption.empty() ? std::string() : GetTextByColumn(row, columns_->IndexOfCaption(caption));
}

std::string TItemManagerOps::GetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name) {
    return GetTextByColumn(row, ColumnOfName(columns_.get(), name));
}

PropPath& TItemManagerOps::ColumnPath(int index, const std::string& path) {
    if (columnPaths_.size() <= static_cast<size_t>(index))
        columnPaths_.resize(static_cast<size_t>(index) + 1);
    std::optional<PropPath>& made = columnPaths_[static_cast<size_t>(index)];
    if (!made || made->Path() != path)
        made.emplace(path);
    return *made;
}

void TItemManagerOps::SetCellText(IKWO_YKYJ_TaxItem* row, int index, const std::string& text) {
    if (!row || index < 0 || index >= columns_->GetCount())
        return;
    Ref<IColumnInfo> column = columns_->GetItem(index);
    Ref<IBusinessObject> holder;
    int at = -1;
    if (!ColumnPath(index, column->GetPropName()).Reach(row, holder, at))
        return;
    std::optional<std::string> stored = StoredText(column.get(), text, MonthWithAnySeparators());
    std::string reason;
    if (!holder->SetPropText(at, stored ? *stored : text, &reason))
        throw std::runtime_error("[" + column->GetCaption() + "]的值[" + text + "]不正确：" + reason);
}

bool TItemManagerOps::SetTextByColumn(IKWO_YKYJ_TaxItem* row, int index, const std::string& text) {
    try {
        GetErrorInfo()->Clear();
        SetCellText(row, index, text);
        return true;
    } catch (const std::exception& e) {
        GetErrorInfo()->SetError(1, e.what());
        return false;
    }
}

bool TItemManagerOps::SetTextByCaption(IKWO_YKYJ_TaxItem* row, const std::string& caption,
                                       const std::string& text) {
    return SetTextByColumn(row, columns_->IndexOfCaption(caption), text);
}

bool TItemManagerOps::SetTextByPropName(IKWO_YKYJ_TaxItem* row, const std::string& name,
                                        const std::string& text) {
    const int index = ColumnToWrite(columns_.get(), name, GetErrorInfo().get());
    return index >= 0 && SetTextByColumn(row, index, text);
}

// ---- payees

int TItemManagerOps::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem*,
                                 const std::string& month) {
    return FilterPayeeMonthState(payee, month.empty() ? DeclareMonth() : month, column, GetErrorInfo().get());
}

int TItemManagerOps::UpdateNsrInfo(const std::string& key, IKWO_YKYJ_TaxItem* row, int rowNumber,
                                   bool byPayeeId) {
    try {
        GetErrorInfo()->Clear();
        return BindRowToPayee<IKWO_YKYJ_TaxItem>(*this, BindingScope(), key, row, rowNumber, byPayeeId);
    } catch (const std::exception& e) {
        return Fail("UpdateNsrInfo", e);
    }
}

const PayeeBindingTexts& TItemManagerOps::BindingTexts() {
    // A wage, labour or other withholding row is declared for a person: a reserved key (the rural
    // credit cooperative's, the summary's) is no payee of the agent and refused as any unknown one.
    static const PayeeBindingTexts texts = [] {
        PayeeBindingTexts t;
        t.reservedPayees = false;
        return t;
    }();
    return texts;
}

void TItemManagerOps::BindingRefused(IKWO_YKYJ_TaxItem* row, const std::string& column, IErrorInfo* error,
                                     int rowNumber) {
    // One reason a refused row: what an earlier binding or check left is dropped.
    row->SetErrorMsg("");
    row->AddErrorMsg(column, error->GetErrorMsg(), std::to_string(rowNumber), false);
}

int TItemManagerOps::VerifyObject(IKWO_YKYJ_TaxItem* row, const std::string& rowId) {
    if (!EnsureInited() || !row)
        return -1;
    return row->Verify(rowId);
}

Ref<IKWO_YKYJ_TaxItem> TItemManagerOps::CopyRow(IKWO_YKYJ_TaxItem* row) {
    Ref<IKWO_YKYJ_TaxItem> copy;
    if (NewTaxItem(copy, row->GetSDXM()) != 0 || !copy)
        throw std::runtime_error(GetErrorInfo()->GetErrorMsg());
    copy->AssignFrom(row);
    copy->SetNsrItem(row->GetNsrItem().get());
    return copy;
}

// ---- loading

std::string TItemManagerOps::SDXMCondition() {
    return FormatSQL(" AND SDXM=%q", {GetSDXM()});
}

std::string TItemManagerOps::FilterSQL(IKWO_YKYJ_TaxQueryCondition* c, bool& joinPayees) {
    joinPayees = false;
    std::string sql;
    const bool precise = c->GetPreciseQuery();
    auto text = [&](const char* column, const std::string& value) {
        if (value.empty())
            return;
        joinPayees = true;
        sql += precise ? FormatSQL(" AND %s=%q", {column, value})
                       : FormatSQL(" AND %s LIKE %q ESCAPE '\\'", {column, LikeAnywhere(value)});
    };
    // A name or number of a reserved payee also finds that payee's rows, which have no payee row.
    const ReservedPayees reserved = Reserved();
    auto textOrReserved = [&](const char* column, const std::string& value, const std::string& reservedId) {
        if (reservedId.empty())
            return text(column, value);
        joinPayees = true;
        sql += precise ? FormatSQL(" AND ((%s=%q) OR (t.NSRID=%q))", {column, value, reservedId})
                       : FormatSQL(" AND ((%s LIKE %q ESCAPE '\\') OR (t.NSRID=%q))",
                                   {column, LikeAnywhere(value), reservedId});
    };
    text("n.GH", c->GetGH());
    if (const std::string xm = c->GetXM(); !xm.empty()) {
        const std::string id =
            reserved.listedGroup.name.find(xm) != std::string::npos  ? reserved.listedGroup.nsrid
            : reserved.creditCoop.name.find(xm) != std::string::npos ? reserved.creditCoop.nsrid
                                                                     : std::string();
        textOrReserved("n.XM", xm, id);
    }
    if (const std::string zzlx = c->GetZZLX(); !zzlx.empty()) {
        joinPayees = true;
        sql += EqualsNoCase(zzlx, reserved.code)
                   ? FormatSQL(" AND ((n.ZZLX=%q) OR (t.NSRID=%q) OR (t.NSRID=%q))",
                               {zzlx, reserved.creditCoop.nsrid, reserved.listedGroup.nsrid})
                   : FormatSQL(" AND n.ZZLX=%q", {zzlx});
    }
    if (const std::string zzhm = c->GetZZHM(); !zzhm.empty()) {
        const std::string id = zzhm == reserved.creditCoop.zzhm    ? reserved.creditCoop.nsrid
                               : zzhm == reserved.listedGroup.zzhm ? reserved.listedGroup.nsrid
                                                                   : std::string();
        textOrReserved("n.ZZHM", zzhm, id);
    }
    if (const uint8_t relief = c->GetSFJCLSGL(); relief != kAnyFlag) {
        joinPayees = true;
        sql += relief == 1 ? " AND (n.SFCJ=1 OR n.SFGL=1 OR n.SFLS=1) "
                           : " AND n.SFCJ=0 AND n.SFGL=0 AND n.SFLS=0 ";
    }
    if (const uint8_t foreign = c->GetSFWJR(); foreign != kAnyFlag) {
        joinPayees = true;
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        sql += foreign == 1 ? FormatSQL(" AND n.ZZLX in (%s) ", {QuotedList(kinds->GetWJRZZLXList())})
                            : FormatSQL(" AND ((n.ZZLX in (%s)) or (t.NSRID like %q ESCAPE '\\'))",
                                        {QuotedList(kinds->GetFWJRZZLXList()), reserved.code + "\\_%"});
    }
    if (!c->GetGJ().empty()) {
        joinPayees = true;
        sql += FormatSQL(" AND n.GJ=%q", {c->GetGJ()});
    }
    sql += RowFilterSQL(c);
    return sql;
}

std::string TItemManagerOps::KeySQL(IKWO_YKYJ_TaxQueryCondition* c) {
    return FormatSQL("t.KJYWRID=%d", {AgentId()}) + TaxRowPeriodSQL(c, "") +
           (c->GetSDXM().empty() ? " " + SDXMCondition() : FormatSQL(" AND t.SDXM=%q", {c->GetSDXM()}));
}

std::string TItemManagerOps::RowFilterSQL(IKWO_YKYJ_TaxQueryCondition* c) {
    if (!SingleRowPerPayee() && !c->GetWYID().empty())
        return FormatSQL(" AND t.WYID=%q", {c->GetWYID()});
    return {};
}

TItemManagerOps::LoadWhere TItemManagerOps::LoadCondition(IKWO_YKYJ_TaxQueryCondition* condition) {
    Ref<IKWO_YKYJ_TaxQueryCondition> fallback;
    if (!condition) {
        fallback = NewQueryCondition();
        fallback->SetSDYF_Q(DeclareMonth());
        fallback->SetSDYF_Z(DeclareMonth());
        condition = fallback.get();
    }
    LoadWhere where;
    where.filter = FilterSQL(condition, where.join);
    where.keyed = KeySQL(condition);
    return where;
}

std::string TItemManagerOps::LoadSQL(const LoadWhere& where, bool count, bool scan) {
    // The count reads the key's index alone. The rows are read in stored order, which is also the
    // order they are listed in: no sort of whole rows, and no page read again for every row once a
    // month outgrows the page cache. They are chosen through the key, or by the one pass over the
    // table that reads them anyway when they are most of it.
    const bool scanned = scan && !count && !where.join;
    const std::string from = " FROM " + GetTableName() + " t" + (scanned ? " NOT INDEXED" : "") +
                             (where.join ? payee_tables::JoinRowsToPayees() : std::string()) + " WHERE ";
    if (count)
        return "SELECT count(*)" + from + where.keyed + where.filter;
    return "SELECT t.rowid AS KWO_STORED_ROW, t.*" + from +
           (scanned ? where.stretch + where.keyed : StoredOrderRows(GetTableName(), "t", where.keyed)) +
           where.filter + " order by t.rowid asc";
}

int TItemManagerOps::OpsLoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems* rejected,
                                    IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition,
                                    bool checkPayees) {
    TraceScope trace(std::string(OpsClassName()) + ".LoadObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        GetErrorInfo()->Clear();
        if (!EnsureInited())
            return -1;
        Ref<IKWO_YKYJ_TaxItems> target(items);
        if (!target)
            target = GetAllItems();
        if (clearFirst)
            target->Clear();
        view->Start(ReadingRowsText(GetCaption()), 100, "进度");
        // How the rows are chosen first, and the progress's measure; the rows then a window at a time,
        // so that only the rows made of them take memory, not the stored result as well.
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetForwardOnly(true);
        auto failed = [&](const std::string& text, const std::string& reason) {
            TraceSQLError(text, reason);
            GetErrorInfo()->SetError(2002007, kDatabaseQueryFailureText);
            view->Finish();
            return -1;
        };
        LoadWhere where = LoadCondition(condition);
        std::optional<StoredSpan> span;
        if (!where.join) {
            StoredSpanFailure failure;
            span = ProbeStoredSpan(DB().get(), GetTableName(), "t", where.keyed + where.filter, failure);
            // A later month is a small part of the year's table, but its save appended it in one stretch:
            // one pass over that stretch reads it as January's one pass over the table does.
            if (span && !span->mostly && span->length > 0) {
                span = ProbeStoredSpan(DB().get(), GetTableName(), "t", where.keyed + where.filter, failure,
                                       where.keyed);
                if (span && span->mostly)
                    where.stretch = FormatSQL("t.rowid BETWEEN %d AND %d AND ",
                                              {span->first, span->first + span->length - 1});
            }
            if (!span)
                return failed(failure.statement, failure.reason);
        }
        // A pass over the table goes on by stored number; rows chosen through the key by their count.
        const bool scan = span && span->mostly;
        int64_t measure = scan ? span->length : 0;
        if (!scan) {
            Ref<IDBQuery> counted = DB()->NewQuery();
            const std::string countSql = LoadSQL(where, true);
            if (!counted->OpenSQL(countSql))
                return failed(countSql, counted->GetLastErrorText());
            measure = counted->GetFields()->GetField(0)->AsInt64();
        }
        const std::string sql = LoadSQL(where, false, scan);
        if (!query->OpenSQL(sql))
            return failed(sql, query->GetLastErrorText());
        Ref<IDBValue> sdxmField, nsridField;
        const std::vector<MappedField> mapped = MapResultFields(query.get(), Table(), sdxmField, nsridField);
        RowColumns columns(Table());
        RowColumns::Row values;
        Ref<IDBValue> storedRow = query->GetFields()->FieldByName("KWO_STORED_ROW");
        view->SetMax(static_cast<int>(std::max<int64_t>(measure - 1, 0)));
        int skipped = 0;
        RowTags loadedTags({{"STATE", "0"}, {"EDITSTATE", "0"}});
        for (int i = 0; !query->IsEof(); query->Next(), ++i) {
            view->SetPosition(scan ? static_cast<int>(storedRow->AsInt64() - span->first) : i);
            const std::string sdxm = sdxmField ? sdxmField->AsString() : GetSDXM();
            Ref<IKWO_YKYJ_TaxItem> row = sdxm.empty() ? Ref<IKWO_YKYJ_TaxItem>() : NewStoredRow(sdxm);
            if (!row) {
                // Kept in the table and counted, so that the caller can tell the user.
                TraceError("[" + std::string(OpsClassName()) + ".LoadObjects]" +
                           GetErrorInfo()->GetErrorMsg());
                ++skipped;
                continue;
            }
            columns.Bind(row.get(), values);
            for (const MappedField& m : mapped)
                if (!m.value->IsNull())
                    values.Set(m.column, FieldValue(m.format, m.value.get()));
            const std::string nsrid = nsridField ? nsridField->AsString() : std::string();
            if (checkPayees) {
                if (UpdateNsrInfo(nsrid, row.get(), -1, true) != 0) {
                    if (rejected)
                        rejected->AddTaxItem(row.get());
                    continue;
                }
            } else {
                row->SetNSRID(nsrid);
                if (!nsrid.empty())
                    row->SetNsrItem(FindPayee(nsrid).get());
            }
            loadedTags.Apply(row.get());
            target->AddTaxItem(row.get());
        }
        // A step that failed on the way ended the rows early: the list is not the stored one.
        if (!query->GetLastErrorText().empty()) {
            if (clearFirst)
                target->Clear();
            return failed(sql, query->GetLastErrorText());
        }
        view->Finish();
        if (target.get() == GetAllItems().get())
            pageInfo_->RefreshPage();
        if (skipped > 0)
            GetErrorInfo()->SetErrorFmt(1, kUnknownItemRowsPattern, skipped);
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

int TItemManagerOps::LoadExistData(IKWO_YKYJ_TaxItem* row, bool& found) {
    found = false;
    try {
        if (!row)
            return -1;
        Ref<IKWO_YKYJ_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(row->GetSDYF());
        c->SetSDYF_Z(row->GetSDYF());
        c->SetNSRID(row->GetNSRID());
        c->SetSDXM(row->GetSDXM());
        c->SetPreciseQuery(true);
        c->SetWYID(row->GetWYID());
        Ref<IKWO_YKYJ_TaxItems> list = NewTaxItems();
        if (OpsLoadObjects(list.get(), true, nullptr, nullptr, c.get(), false) != 0) {
            GetErrorInfo()->SetErrorFmt(2002035, kPayeeRowsQueryFailurePattern, row->GetXM(), row->GetZZHM(),
                                        GetCaption());
            return -1;
        }
        if (list->GetCount() > 0) {
            Ref<IKWO_YKYJ_TaxItem> stored = list->GetTaxItem(0);
            Ref<INsrItem> payee = row->GetNsrItem();
            row->AssignFrom(stored.get());
            if (payee)
                row->SetNsrItem(payee.get());
            found = true;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("LoadExistData", e);
    }
}

// ---- saving

int TItemManagerOps::SaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                                 IProgressView* progress) {
    TraceScope trace(std::string(OpsClassName()) + ".SaveObjects");
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        Ref<IDBMechanism> db = DB();
        savedRows_.clear();
        TDBTransaction tx(db.get());
        if (!tx.Began()) {
            GetErrorInfo()->SetError(1, kTransactionFailureText + db->GetLastErrorText());
            return -1;
        }
        int result = DoSaveObjects(rows, options, view.get());
        if (result != 0)
            return result;  // the transaction rolls back
        if (!tx.Commit()) {
            GetErrorInfo()->SetError(1, kSaveCommitFailureText + db->GetLastErrorText());
            return -1;
        }
        RowTags savedTags({{"STATE", "0"}, {"SAVERESULT", "1"}, {"EDITSTATE", "0"}});
        for (const Ref<IKWO_YKYJ_TaxItem>& row : savedRows_)
            savedTags.Apply(row.get());
        savedRows_.clear();
        summaryStale_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObjects", e);
    }
}

int TItemManagerOps::SaveObject(IKWO_YKYJ_TaxItem* row, const std::string& options) {
    if (!row) {
        GetErrorInfo()->SetError(1, kNothingToProcessText);
        return kNothingToDo;
    }
    const char* refusal = SingleRowRefusal();
    if (refusal && !IsKindRow(row)) {
        GetErrorInfo()->SetError(1, refusal);
        return -1;
    }
    Ref<IKWO_YKYJ_TaxItems> list = NewTaxItems();
    list->AddTaxItem(row);
    if (!refusal)
        return SaveObjects(list.get(), options, nullptr);
    // A single row's failure is told as such, not as a list's report file.
    const std::string type = GetBaseFuncs()->GetParamValue(options, "SAVETYPE");
    if (type != "INSERT" && type != "UPDATE" && type != "DELETE") {
        GetErrorInfo()->SetError(1, kDataSaveFailedText);
        return -1;
    }
    const int result = SaveObjects(list.get(), options, nullptr);
    if (result == kSaveRowsRefused) {
        TraceError(std::string(OpsClassName()) + ".SaveObject报错：" + lastRowError_);
        GetErrorInfo()->SetError(1, kDataSaveFailedText);
        return -1;
    }
    if (result == 0 && GetErrorInfo()->GetErrorCode() == 2) {
        std::error_code ec;
        std::filesystem::remove(GetErrorInfo()->GetErrorMsg(), ec);
        GetErrorInfo()->Clear();
    }
    return result;
}

int TItemManagerOps::DoSaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                                   IProgressView* view) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string type = funcs->GetParamValue(options, "SAVETYPE");
    if (type == "DELFFYF" || type == "DELETEBySJLY") {
        std::string month = funcs->GetParamValue(options, "DELSDYF");
        if (month.empty())
            month = DeclareMonth();
        const std::string range = type == "DELETEBySJLY" ? funcs->GetParamValue(options, "DELSJLY") : "";
        if (const int r = DoDeleteObjectsBySDYF(month, range, view); r != 0)
            return r;
    } else if (type == "INSERT" || type == "UPDATE" || type == "DELETE") {
        if (!rows || rows->GetCount() == 0) {
            GetErrorInfo()->SetError(2002011, kNothingToProcessText);
            return kNothingToDo;
        }
        if (DoBeforeSaveObjects(type, rows, options, view) != 0)
            return -1;
        if (const int r = DoSaveObjectsByList(rows, options, view); r != 0)
            return r;
        if (DoAfterSaveObjects(rows, options, view) != 0)
            return -1;
    } else {
        GetErrorInfo()->SetErrorFmt(2002009, kUnknownSaveTypePattern, type);
        return -1;
    }
    summaryStale_ = true;
    // The list save leaves its report (code 2) in the error info; the refresh must not replace it.
    Ref<IErrorInfo> report = NewErrorInfo();
    report->Assign(GetErrorInfo().get());
    if (UpdateSBCB() != 0)
        return -1;
    GetErrorInfo()->Assign(report.get());
    return 0;
}

namespace {

std::string PeriodText(IKWO_YKYJ_TaxItem* row) {
    return row->GetQSRQ().DateText() + "至" + row->GetZZRQ().DateText();
}

}  // namespace

// The key a row is stored under, as the save filter holds the stored rows' keys.
std::string TItemManagerOps::GetSaveKey(IKWO_YKYJ_TaxItem* row) {
    std::string key = row->GetItemKey();
    if (Table().periodInKey) {
        const DateTime from = row->GetQSRQ(), to = row->GetZZRQ();
        if (keyPeriod_.text.empty() || from != keyPeriod_.from || to != keyPeriod_.to)
            keyPeriod_ = {from, to, "_" + from.DateText() + "_" + to.DateText()};
        key += keyPeriod_.text;
    }
    return AsciiUpper(key);
}

bool TItemManagerOps::LoadStoredKeys(std::unordered_map<std::string, StoredRow>& stored,
                                     IProgressView* view) {
    const KindTable& t = Table();
    std::string columns;
    for (const std::string& k : t.filterKey)
        columns += (columns.empty() ? "" : ", ") + k;
    if (t.periodInKey)
        columns += ", QSRQ, ZZRQ";
    columns += t.newRowIdOnInsert ? ", SRE, WYID" : ", SRE";
    Ref<IDBQuery> query = DB()->NewQuery();
    query->SetSQL("SELECT " + columns + " FROM " + GetTableName() + " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF");
    Ref<IDBParamList> p = query->GetParams();
    p->ParamByName("KJYWRID")->SetAsInteger(AgentId());
    p->ParamByName("SDYF")->SetAsString(DeclareMonth());
    if (!query->Open()) {
        TraceSQLError(query->GetSQL(), query->GetLastErrorText());
        GetErrorInfo()->SetError(2002007, kDatabaseQueryFailureText);
        return false;
    }
    if (view)
        view->Start(kLoadingSaveFilterText, query->GetRecordCount(), "进度");
    const int keyFields = static_cast<int>(t.filterKey.size());
    const int after = keyFields + (t.periodInKey ? 2 : 0);
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        std::string key;
        for (int i = 0; i < keyFields; ++i)
            key += (i ? "_" : "") + f->GetField(i)->AsString();
        if (t.periodInKey)
            key += "_" + f->GetField(keyFields)->AsDateTime().DateText() + "_" +
                   f->GetField(keyFields + 1)->AsDateTime().DateText();
        stored[AsciiUpper(key)] = {t.newRowIdOnInsert ? f->GetField(after + 1)->AsString() : std::string(),
                                   f->GetField(after)->AsCurrency()};
    }
    if (view)
        view->Finish();
    return true;
}

const TItemManagerOps::StoredRow* TItemManagerOps::ReplacedBy(
    IKWO_YKYJ_TaxItem* row, const std::unordered_map<std::string, StoredRow>& stored) {
    const auto at = stored.find(GetSaveKey(row));
    if (at == stored.end())
        return nullptr;
    const KindTable& t = Table();
    if (std::find(t.filterKey.begin(), t.filterKey.end(), "NSRID") == t.filterKey.end())
        return nullptr;
    const bool fromStore = row->GetTagValue("STATE") == "0";
    if (fromStore && (!t.newRowIdOnInsert || row->GetWYID() == at->second.wyid))
        return nullptr;
    return &at->second;
}

int TItemManagerOps::CountStoredRows(IKWO_YKYJ_TaxItems* rows, int& replaced) {
    replaced = 0;
    try {
        if (!EnsureInited())
            return -1;
        std::unordered_map<std::string, StoredRow> stored;
        if (!LoadStoredKeys(stored, nullptr))
            return -1;
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (ReplacedBy(rows->GetTaxItem(i).get(), stored))
                ++replaced;
        return 0;
    } catch (const std::exception& e) {
        return Fail("CountStoredRows", e);
    }
}

int TItemManagerOps::DoBeforeSaveObjects(const std::string& type, IKWO_YKYJ_TaxItems* rows,
                                         const std::string& options, IProgressView* view) {
    GetErrorInfo()->Clear();
    const KindTable& t = Table();
    std::unordered_map<std::string, StoredRow> stored;
    if (type == "INSERT" && !LoadStoredKeys(stored, view))
        return -1;
    // Two rows of one key in one save would store one of them, or none: refused before anything is
    // written, naming both rows. Row-id kinds hold many rows per payee and month.
    if (type != "DELETE" && t.filterKey != std::vector<std::string>{"WYID"}) {
        std::unordered_map<std::string, int> seen;
        seen.reserve(static_cast<size_t>(rows->GetCount()));
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
            const auto [at, added] = seen.emplace(GetSaveKey(row.get()), i);
            if (added)
                continue;
            const std::string period = t.periodInKey ? "所得期间[" + PeriodText(row.get()) + "]" : "";
            GetErrorInfo()->SetErrorFmt(1,
                                        "纳税人[%s]证照号码[%s]在[%s]月份%s的数据有两行（第%d行与第%"
                                        "d行），同一纳税人同一%s只能保存一行，请合并后再保存。",
                                        row->GetXM(), row->GetZZHM(), row->GetSDYF(), period, at->second + 1,
                                        i + 1, t.periodInKey ? "所得期间" : "所得月份");
            return -1;
        }
    }
    // A new row meeting a stored one would take its place unseen (the stored income gone from the
    // month): only a caller that asked writes over it.
    const bool overwrite = GetBaseFuncs()->GetParamValue(options, "OVERWRITE") == "1";
    RowTags asType({{"SAVETYPE", type}, {"SAVERESULT", ""}, {"OVERWRITE", ""}});
    RowTags asUpdate({{"SAVETYPE", "UPDATE"}, {"SAVERESULT", ""}, {"OVERWRITE", ""}});
    RowTags asOverwrite({{"SAVETYPE", "UPDATE"}, {"SAVERESULT", ""}, {"OVERWRITE", "1"}});
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
        // A month with no stored row (a first import) has none to meet: no key to make.
        const bool stays = type == "INSERT" && !stored.empty() && stored.count(GetSaveKey(row.get()));
        const StoredRow* replaced = stays ? ReplacedBy(row.get(), stored) : nullptr;
        if (replaced && !overwrite) {
            const std::string period = t.periodInKey ? "所得期间[" + PeriodText(row.get()) + "]" : "";
            GetErrorInfo()->SetErrorFmt(
                1,
                "纳税人[%s]证照号码[%s]在[%s]月份%s已保存有一行[%s]数据（收入额[%s]元），新增的数据不会覆盖"
                "已保存的数据，本次未保存。如需修改，请在列表中选中该纳税人的这一行，点击【修改】后保存。",
                row->GetXM(), row->GetZZHM(), row->GetSDYF(), period, GetCaption(),
                replaced->income.Format(2));
            return -1;
        }
        (replaced ? asOverwrite : stays ? asUpdate : asType).Apply(row.get());
    }
    return type == "DELETE" ? 0 : DoVerifySaveRows(rows);
}

int TItemManagerOps::DoSaveObjectsByList(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                                         IProgressView* view) {
    const std::string type = GetBaseFuncs()->GetParamValue(options, "SAVETYPE");
    const int count = rows->GetCount();
    SaveReport report(GetCaption());
    view->Start("", count > 0 ? count - 1 : 0, "进度");
    RowStatements statements(Table(), DB().get());
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            view->SetPosition(i);
            view->SetText(ErrorFormat(kSavingProgressPattern, i + 1, count));
        }
        Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
        const std::string rowType = row->GetTagValue("SAVETYPE");
        std::string error;
        if (statements.Execute(rowType, row.get(), error)) {
            report.Saved(row->GetTagValue("OVERWRITE") == "1" ? "OVERWRITE" : rowType);
            savedRows_.push_back(row);
            continue;
        }
        ++report.refused;
        lastRowError_ = error;
        report.text += "\r\n纳税人[" + row->GetXM() + "]证照号码[" + row->GetZZHM() + "]：" +
                       SaveReport::Word(rowType) + "出错:" + error;
    }
    view->Finish();
    report.Close(count);
    report.Log(DeclareMonth(), GetCaption(), count);
    GetErrorInfo()->SetError(2, WriteReport(report.text));
    if (report.refused > 0) {
        savedRows_.clear();
        return kSaveRowsRefused;
    }
    return 0;
}

int TItemManagerOps::DoDeleteObjectsBySDYF(const std::string& month, const std::string& range,
                                           IProgressView* view) {
    GetErrorInfo()->Clear();
    if (month.empty()) {
        GetErrorInfo()->SetError(1, kClearMonthWithoutMonthText);
        return -1;
    }
    if (GetSDXM().empty() && &Table() != &SummaryTable()) {  // the summary table holds every item
        GetErrorInfo()->SetError(1, kSaveWithoutItemText);
        return -1;
    }
    MonthDeletion what;
    what.table = GetTableName();
    what.agent = AgentId();
    what.month = month;
    what.itemsSQL = SDXMCondition();
    what.range = range;
    if (GetRowKeyField(DB().get(), what.table).empty())
        what.agentCode = GetKjywrInfo()->GetKJYWRBM();
    if (DeleteMonthRows(DB().get(), what, GetSysConfig()->GetBlockSize(), view, GetErrorInfo().get()) != 0)
        return -1;
    GetGlobalVars()->WriteDKDJLog(ErrorFormat(kMonthClearedPattern, month, GetCaption()));
    summaryStale_ = true;
    return 0;
}

// ---- month totals

std::string TItemManagerOps::SummarySQL() {
    return FormatSQL(
        "select sum(SRE) SRE, sum(KCJJCHJ) KCJJCHJ, sum(MSSD) MSSD, count(*) SBRC, count(distinct "
        "NSRID) SBRS from %s WHERE KJYWRID = %d and SDYF = %q %s",
        {GetTableName(), AgentId(), DeclareMonth(), SDXMCondition()});
}

bool TItemManagerOps::QueryTotals(Totals& totals) {
    totals = Totals{};
    const std::string sql = SummarySQL();
    Ref<IDBQuery> query = DB()->NewQuery();
    if (!query->OpenSQL(sql)) {
        TraceSQLError(sql, query->GetLastErrorText());
        GetErrorInfo()->SetError(1, kDataQueryFailedText);
        return false;
    }
    if (!query->IsEof()) {
        Ref<IDBFields> f = query->GetFields();
        totals.income = f->FieldByName("SRE")->AsCurrency();
        totals.deductions = f->FieldByName("KCJJCHJ")->AsCurrency();
        totals.freeIncome = f->FieldByName("MSSD")->AsCurrency();
        totals.rows = f->FieldByName("SBRC")->AsInteger();
        totals.payees = f->FieldByName("SBRS")->AsInteger();
    }
    return true;
}

// The kind's row of the declaration sub-table, which every save of the month refreshes.
bool TItemManagerOps::SBCBTotals(Totals& totals) {
    totals = Totals{};
    Ref<IKWO_YKYJ_SBCBManager> sbcb = GetKWO_YKYJ_SBCBManager();
    if (!sbcb) {
        GetErrorInfo()->SetError(1, kSubTableManagerUnavailableText);
        return false;
    }
    Ref<IKWO_YKYJ_SBCBItems> rows;
    if (sbcb->GetSBCBItems(rows, DeclareMonth()) != 0) {
        GetErrorInfo()->Assign(sbcb->GetErrorInfo().get());
        return false;
    }
    Ref<IKWO_YKYJ_SBCBItem> item;
    for (int i = 0; rows && i < rows->GetCount() && !item; ++i) {
        if (Ref<IKWO_YKYJ_SBCBItem> row = rows->GetSBCBItemAt(i); row && row->GetSDXM() == GetSDXM())
            item = row;
    }
    // Rows stored before the sub-table was kept, or copied in from another installation, have no
    // sub-table row yet: their totals come from the kind's own table.
    if (!item)
        return QueryTotals(totals);
    totals.payees = item->GetSBRS();
    totals.rows = item->GetSBRC();
    totals.income = item->GetSRE();
    totals.freeIncome = item->GetMSSD();
    totals.deductions = item->GetKCJJCHJ();
    return true;
}

const TItemManagerOps::Totals& TItemManagerOps::MonthTotals() {
    if (summaryStale_ && (KeepsSBCBRow() ? SBCBTotals(totals_) : QueryTotals(totals_)))
        summaryStale_ = false;
    return totals_;
}

int TItemManagerOps::UpdateSBCB() {
    TraceScope trace(std::string(OpsClassName()) + ".UpdateSBCB");
    Totals totals;
    if (!QueryTotals(totals))
        return -1;
    Ref<IKWO_YKYJ_SBCBManager> sbcb = GetKWO_YKYJ_SBCBManager();
    if (!sbcb) {
        GetErrorInfo()->SetError(1, kSubTableManagerUnavailableText);
        return -1;
    }
    const std::string month = DeclareMonth();
    Ref<IKWO_YKYJ_SBCBItem> item;
    if (sbcb->GetSBCBItem(item, month, GetSDXM()) != 0) {
        GetErrorInfo()->Assign(sbcb->GetErrorInfo().get());
        return -1;
    }
    item->SetKJYF(month);
    item->SetSBRC(totals.rows);
    item->SetSBRS(totals.payees);
    item->SetSRE(totals.income);
    item->SetMSSD(totals.freeIncome);
    item->SetKCJJCHJ(totals.deductions);
    item->SetGXBZ(1);
    if (sbcb->SaveObject(item.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        GetErrorInfo()->Assign(sbcb->GetErrorInfo().get());
        return -1;
    }
    // The caller's transaction may still roll back: the getters read the row again when asked.
    summaryStale_ = true;
    return 0;
}

int TItemManagerOps::GetSBRS() {
    return MonthTotals().payees;
}
int TItemManagerOps::GetSBRC() {
    return MonthTotals().rows;
}
Amount TItemManagerOps::GetSRE() {
    return MonthTotals().income;
}
Amount TItemManagerOps::GetMSSD() {
    return MonthTotals().freeIncome;
}
Amount TItemManagerOps::GetKCJJCHJ() {
    return MonthTotals().deductions;
}

// ---- the units of the other operations

int TItemManagerOps::ImportExcelObjects(const std::string& fileName, IKWO_YKYJ_TaxItems* good,
                                        IProgressView* progress, const std::vector<ImportColumn>& mapping,
                                        bool reread, IKWO_YKYJ_TaxItems* errors) {
    TraceScope trace(std::string(OpsClassName()) + ".ImportExcelObjects");
    try {
        GetErrorInfo()->Clear();
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return ImportSheet(*this, view.get(), fileName, good, mapping, reread, errors, importCounts_);
    } catch (const std::exception& e) {
        return Fail("ImportExcelObjects", e);
    }
}

int TItemManagerOps::MapExcelColumns(const std::string& fileName, std::vector<ImportColumn>& mapping) {
    try {
        GetErrorInfo()->Clear();
        if (!EnsureInited())
            return -1;
        return MapSheetColumns(GetColumnInfos().get(), GetErrorInfo().get(), fileName, mapping);
    } catch (const std::exception& e) {
        return Fail("MapExcelColumns", e);
    }
}

Ref<IExportInfo> TItemManagerOps::NewItemsExportInfo() {
    Ref<IExportInfo> info(new TExportInfo);
    info->SetItems(NewTaxItems().get());
    return info;
}

int TItemManagerOps::ExportObjects(IExportInfo* info, IProgressView* progress) {
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return ExportRows(*this, info, nullptr, false, view.get());
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

int TItemManagerOps::ExportSelectedObjects(IExportInfo* info, IColumnInfos* columns,
                                           IProgressView* progress) {
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return ExportRows(*this, info, columns, false, view.get());
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

int TItemManagerOps::ExportErrorObjects(IExportInfo* info, IProgressView* progress) {
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return ExportRows(*this, info, nullptr, true, view.get());
    } catch (const std::exception& e) {
        return Fail("ExportErrorObjects", e);
    }
}

int TItemManagerOps::ModifyEntireColumn(IKWO_YKYJ_TaxItems* rows, const std::string& op,
                                        IProgressView* progress, const std::string& operand,
                                        const std::string& caption) {
    TraceScope trace(std::string(OpsClassName()) + ".ModifyEntireColumn");
    try {
        if (!EnsureInited())
            return -1;
        if (RefuseDeclaredMonth())
            return -1;
        if (!rows || rows->GetCount() == 0) {
            GetErrorInfo()->SetError(1, kNothingToProcessText);
            return kNothingToDo;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return EditColumn(*this, rows, op, operand, caption, view.get()) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Fail("ModifyEntireColumn", e);
    }
}

int TItemManagerOps::LoadNsrByOption(INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                                     IProgressView* progress, int option, const std::string& month) {
    TraceScope trace(std::string(OpsClassName()) + ".LoadNsrByOption");
    try {
        if (!EnsureInited())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return LoadPayeeList(*this, list, clearFirst, rows, view.get(), option, month);
    } catch (const std::exception& e) {
        return Fail("LoadNsrByOption", e);
    }
}

int TItemManagerOps::QueryNsrInfos(const std::string& options, INsrItems* list) {
    TraceScope trace(std::string(OpsClassName()) + ".QueryNsrInfos");
    try {
        GetErrorInfo()->Clear();
        return kwo::QueryPayees(*this, options, list);
    } catch (const std::exception& e) {
        return Fail("QueryNsrInfos", e);
    }
}

Ref<INsrItems> TItemManagerOps::GetNsrItems() {
    try {
        if (!nsrItems_) {
            nsrItems_ = NsrManager()->NewNsrItems();
            if (kwo::QueryPayees(*this, "", nsrItems_.get()) != 0)
                TraceError("[QueryNsrInfos]" + GetErrorInfo()->GetErrorMsg());
        }
    } catch (const std::exception& e) {
        Fail("GetNsrItems", e);
    }
    return nsrItems_;
}

int TItemManagerOps::QueryObjects(IKWO_YKYJ_TaxItems* result, IKWO_YKYJ_TaxItems* source,
                                  IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition, bool,
                                  bool) {
    TraceScope trace(std::string(OpsClassName()) + ".QueryObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        GetErrorInfo()->Clear();
        if (!EnsureInited())
            return -1;
        if (!source) {
            GetErrorInfo()->SetError(1, kNothingToProcessText);
            return -1;
        }
        Ref<IKWO_YKYJ_TaxItems> target(result ? result : GetAllItems().get());
        Ref<IKWO_YKYJ_TaxQueryCondition> c(condition ? condition : GetQueryCondition().get());
        const RowQuery query(c.get(), GetBaseFuncs().get());
        // Found first, so that the source may be the result list itself.
        std::vector<Ref<IKWO_YKYJ_TaxItem>> found;
        const int count = source->GetCount();
        view->Start(ReadingRowsText(GetCaption()), count > 0 ? count - 1 : 0, "进度");
        for (int i = 0; i < count; ++i) {
            view->SetPosition(i);
            Ref<IKWO_YKYJ_TaxItem> row = source->GetTaxItem(i);
            if (row && query.Matches(row.get()))
                found.push_back(row);
        }
        for (const Ref<IKWO_YKYJ_TaxItem>& row : found)
            target->AddTaxItem(row.get());
        view->Finish();
        if (target.get() == GetAllItems().get())
            pageInfo_->RefreshPage();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("QueryObjects", e);
    }
}

}  // namespace kwo
