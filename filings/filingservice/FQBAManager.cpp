#include "filings/filingservice/FQBAManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <variant>
#include <vector>

#include "filings/filingservice/FilingPayees.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/DataSetPrint.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

class TFQBAQuery : public Extends<TFQBAQuery, TBusinessObject, IKWO_YHBA_FQBAQuery> {
  public:
    TFQBAQuery(std::string id, std::string sdyf, int kind)
        : id_(std::move(id)), sdyf_(std::move(sdyf)), kind_(kind) {}
    std::string GetUniqueDeclareID() override { return id_; }
    std::string GetSDYF() override { return sdyf_; }
    int GetFQBALB() override { return kind_; }

  private:
    std::string id_, sdyf_;
    int kind_;
};

// What a row shows in a column: the payee's own fields from the payee, amounts as amounts, dates as
// "yyyy-MM-dd" (empty when none), anything else as its text.
std::variant<std::string, Amount> RowCell(IKWO_YHBA_FQBAItem* row, INsrItem* payee, const std::string& prop) {
    if (std::optional<std::string> own = PayeeText(payee, prop))
        return *own;
    if (!row->PropExists(prop))
        return std::string();
    const int index = row->IndexOfProp(prop);
    const PropValue v = row->GetPropValue(index);
    if (const auto* a = std::get_if<Amount>(&v))
        return *a;
    if (const auto* d = std::get_if<DateTime>(&v))
        return d->IsEmptyDate() ? std::string() : d->Format("yyyy-MM-dd");
    return row->GetPropText(index);
}

// The kind's words in the filing's title.
const char* KindWord(int kind) {
    switch (kind) {
        case fqbaGPQQ:
            return kOptionOrSubscriptionKind;
        case fqbaGQJL:
            return "股权奖励";
        default:
            return "转增股本";
    }
}

}  // namespace

const FilingTable TKWO_YHBA_FQBAManager::kTable{"KWO_YHBA_FQBAMX", "RecordKey"};

Ref<IKWO_YHBA_FQBAQuery> TKWO_YHBA_FQBAManager::NewQuery(const std::string& uniqueDeclareID,
                                                         const std::string& sdyf, int kind) {
    return Ref<IKWO_YHBA_FQBAQuery>(new TFQBAQuery(uniqueDeclareID, sdyf, kind));
}

Ref<IKWO_YHBA_FQBAItems> TKWO_YHBA_FQBAManager::NewItems() {
    return Ref<IKWO_YHBA_FQBAItems>(new TFQBAItems);
}

int TKWO_YHBA_FQBAManager::LoadItems(IKWO_YHBA_FQBAQuery* query, IKWO_YHBA_FQBAItems* into,
                                     IProgressView* progress) {
    if (!query || !into)
        return Fail("没有查询条件或接收明细的列表。");
    into->Clear();
    const int kind = query->GetFQBALB();
    return LoadOwn(
        kTable,
        {{"UniqueDeclareID", query->GetUniqueDeclareID()},
         {"SDYF", query->GetSDYF()},
         {"FQBALB", int64_t{kind}}},
        "rowid", [kind](IDBFields*) { return Query<IBusinessObject>(NewFQBAItem(kind)); },
        [into](IBusinessObject* row) { into->Add(row); }, progress, "正在读取分期备案明细……",
        [this, into] {
            loaded_ = into;
            return true;
        });
}

bool TKWO_YHBA_FQBAManager::HeadOpen(const std::string& uniqueDeclareID, std::string& reason) {
    Ref<IDBQuery> q = Store().DB()->NewQuery();
    q->SetSQL("SELECT SBZT FROM KWO_YHBA_FQBAXX WHERE UniqueDeclareID = :ID");
    q->GetParams()->ParamByName("ID")->SetAsString(uniqueDeclareID);
    if (!q->Open()) {
        reason = "读取分期备案信息出错：" + q->GetLastErrorText();
        return false;
    }
    if (q->IsEof()) {
        reason = "明细所属的分期备案信息不存在，请先保存备案信息。";
        return false;
    }
    if (q->GetFields()->GetField(0)->AsInteger() != 0) {
        reason = "已申报的备案不可修改明细。";
        return false;
    }
    return true;
}

bool TKWO_YHBA_FQBAManager::Recount(const std::string& uniqueDeclareID, std::string& reason) {
    Ref<IDBCommand> cmd = Store().DB()->NewCommand();
    cmd->SetSQL(
        "UPDATE KWO_YHBA_FQBAXX SET BARS = (SELECT count(*) FROM KWO_YHBA_FQBAMX WHERE "
        "KWO_YHBA_FQBAMX.UniqueDeclareID = :ID) WHERE UniqueDeclareID = :ID");
    cmd->GetParams()->ParamByName("ID")->SetAsString(uniqueDeclareID);
    if (cmd->Execute())
        return true;
    reason = "更新备案人数出错：" + cmd->GetLastErrorText();
    return false;
}

bool TKWO_YHBA_FQBAManager::SaveOne(IKWO_YHBA_FQBAItem* row, SaveType type, std::string& reason) {
    if (!HeadOpen(row->GetUniqueDeclareID(), reason))
        return false;
    std::string field;
    if (type != SaveType::Delete && !row->CheckData(reason, field))
        return false;
    if (type != SaveType::Delete) {
        // One row per payee and filing.
        int64_t others = 0;
        if (Store().CountOthers(kTable,
                                {{"UniqueDeclareID", row->GetUniqueDeclareID()}, {"NSRID", row->GetNSRID()}},
                                type == SaveType::Insert ? "" : row->GetRecordKey(), others) &&
            others > 0) {
            reason = "该人员已在本备案表中，不能重复添加。";
            return false;
        }
    }
    bool ok = false;
    switch (type) {
        case SaveType::Insert:
            row->SetRecordKey(GetBaseFuncs()->NewUniqueID());
            row->SetKJYWRID(Agent());
            ok = Store().Insert(kTable, row);
            break;
        case SaveType::Update:
            ok = Store().Update(kTable, row);
            break;
        case SaveType::Delete:
            ok = Store().Delete(kTable, {{"RecordKey", row->GetRecordKey()}});
            break;
        case SaveType::Unknown:
            reason = kUnknownSaveWayText;
            return false;
    }
    if (!ok) {
        reason = Store().Error();
        return false;
    }
    return Recount(row->GetUniqueDeclareID(), reason);
}

int TKWO_YHBA_FQBAManager::SaveItems(int kind, IKWO_YHBA_FQBAItems* list, const std::string& params,
                                     IProgressView* progress) {
    if (!list)
        return Fail("没有需要保存的明细。");
    const SaveType type = SaveTypeOf(params);
    return InTransaction(
        [&](std::string& reason) {
            const int count = list->GetCount();
            for (int i = 0; i < count && reason.empty(); ++i) {
                Step(progress, i, count, "正在保存分期备案明细……");
                Ref<IKWO_YHBA_FQBAItem> row = list->GetFQBAItem(i);
                if (!row)
                    continue;
                if (row->GetFQBALB() != kind)
                    reason = "明细的备案类别与保存的类别不一致。";
                else
                    SaveOne(row.get(), type, reason);
            }
            Step(progress, count, count, "");
        },
        "保存分期备案明细出错：");
}

Ref<IColumnInfos> TKWO_YHBA_FQBAManager::GetColumnInfos(int kind) {
    return ColumnLayout("KWO_YHBA_FQBAMX_" + std::to_string(kind), "分期备案明细");
}

int TKWO_YHBA_FQBAManager::ExportItems(int kind, const std::string& fileName, IProgressView* progress) {
    Ref<IColumnInfos> columns = GetColumnInfos(kind);
    if (!columns)
        return -1;
    try {
        Ref<IExcelService> excel = GetExcelService();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        const std::vector<Ref<IColumnInfo>> out = ExportedColumns(columns.get());
        for (size_t c = 0; c < out.size(); ++c)
            sheet->SetCellText(static_cast<int>(c), 0, out[c]->GetCaption());
        const int count = loaded_ ? loaded_->GetCount() : 0;
        for (int r = 0; r < count; ++r) {
            Step(progress, r, count, "正在导出分期备案明细……");
            Ref<IKWO_YHBA_FQBAItem> row = loaded_->GetFQBAItem(r);
            if (!row || row->GetFQBALB() != kind)
                continue;
            Ref<INsrItem> payee = row->GetNsrItem();
            for (size_t c = 0; c < out.size(); ++c) {
                const auto cell = RowCell(row.get(), payee.get(), out[c]->GetPropName());
                if (const auto* a = std::get_if<Amount>(&cell))
                    sheet->SetCellValue(static_cast<int>(c), r + 1, a->ToDouble());
                else
                    sheet->SetCellText(static_cast<int>(c), r + 1, std::get<std::string>(cell));
            }
        }
        for (size_t c = 0; c < out.size(); ++c)
            sheet->FitColumn(static_cast<int>(c));
        Step(progress, count, count, "");
        return SaveWorkbook(excel.get(), fileName);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int TKWO_YHBA_FQBAManager::PrintItems(int kind, IKWO_YHBA_FQBADeclareInfo* head, IKWO_YHBA_FQBAItems* rows,
                                      int /*copies*/, IProgressView* progress) {
    if (!head || !rows || rows->GetCount() == 0)
        return Fail(kInstalmentPrintMissingText);
    Ref<IColumnInfos> columns = GetColumnInfos(kind);
    if (!columns)
        return -1;
    try {
        Ref<IDataSet> data = NewDataSet();
        report::PrintExtras extras;
        std::vector<std::string> props;
        for (int c = 0; c < columns->GetCount(); ++c) {
            Ref<IColumnInfo> col = columns->GetItem(c);
            if (!col || !col->GetVisible())
                continue;
            const std::string prop = col->GetPropName();
            const int type = col->GetColumnType();
            // Amount columns print as numbers, right-aligned; the rest as texts.
            const bool amount = type == 2 || type == 3;
            if (amount ? !data->AddFloatField(prop) : !data->AddField(prop, col->GetWidth()))
                continue;
            props.push_back(prop);
            extras.columns.push_back({prop, col->GetCaption(), std::max(1, col->GetWidth()) / 80.0});
        }
        const int count = rows->GetCount();
        for (int r = 0; r < count; ++r) {
            Step(progress, r, count, "正在打印分期备案明细……");
            Ref<IKWO_YHBA_FQBAItem> row = rows->GetFQBAItem(r);
            if (!row || row->GetFQBALB() != kind)
                continue;
            Ref<INsrItem> payee = row->GetNsrItem();
            data->Append();
            for (const std::string& prop : props) {
                const auto cell = RowCell(row.get(), payee.get(), prop);
                if (const auto* a = std::get_if<Amount>(&cell))
                    data->Set(prop, a->ToDouble());
                else
                    data->Set(prop, std::get<std::string>(cell));
            }
        }
        for (int i = 0; i < head->GetPropCount(); ++i)
            extras.values[head->GetPropName(i)] = head->GetPropText(i);
        extras.values["BASJ"] =
            head->GetBASJ().IsEmptyDate() ? std::string() : head->GetPropTextByName("BASJ");
        extras.values["FQBALBMC"] = head->GetFQBALBMC();
        extras.values["Title"] = std::string("个人所得税分期缴纳备案表（") + KindWord(kind) + "）";
        if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
            extras.values["KJYWRMC"] = agent->GetKJYWRMC();
            extras.values["KJYWRBM"] = agent->GetKJYWRBM();
        }
        Step(progress, count, count, "");
        return PrintReport(data.get(), "FQBA", extras, printFile_);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace kwo
