#include "filings/filingservice/DYBAManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <vector>

#include "filings/filingservice/FilingBureau.h"
#include "filings/filingservice/FilingPayees.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/DataSetPrint.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/ScreenTexts.h"

namespace kwo {

namespace {

constexpr const char* kFamily = "DYBA";
const char* const kKinds[] = {"DYBA01", "DYBA02", "DYBA03", "DYBA04"};

nlohmann::json Fields(IBusinessObject* record) {
    return FilingFields(record, {"UniqueDeclareID", "RecordKey", "KJYWRID", "SDYF", "NSRID", "SBZT", "SBSJ",
                                 "SBJG", "BABH", "FKXX", "BASJ"});
}

class TDYBAQuery : public Extends<TDYBAQuery, TBusinessObject, IKWO_YHBA_DYBAQuery> {
  public:
    KWO_DYBA_QUERY_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_DYBA_QUERY_FIELDS(KWO_FIELD_MEMBER)
};

class TDYBAOutputInfo : public Extends<TDYBAOutputInfo, TBusinessObject, IKWO_YHBA_DYBAOutputInfo> {
  public:
    // Of the filing with its rows unless told otherwise.
    TDYBAOutputInfo() { Kind_ = 1; }
    KWO_DYBA_OUTPUT_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YHBA_DYBAItems> GetItems() override { return items_; }
    void SetItems(IKWO_YHBA_DYBAItems* items) override { items_ = Ref<IKWO_YHBA_DYBAItems>(items); }

  private:
    KWO_DYBA_OUTPUT_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_YHBA_DYBAItems> items_;
};

// The template workbooks of the kinds that are imported.
std::string TemplateName(const std::string& balb) {
    if (balb == "DYBA01")
        return "非上市公司股权激励递延纳税备案导入模板.xlsx";
    if (balb == "DYBA02")
        return "上市公司股权激励延期纳税备案导入模板.xlsx";
    if (balb == "DYBA03")
        return "技术成果投资入股递延纳税备案导入模板.xlsx";
    return {};
}

// The data kinds of a filing kind, in the order of the data-kind dictionary.
std::vector<std::string> DataKinds(const std::string& balb) {
    std::vector<std::string> kinds;
    for (const char* sjlb :
         {"DYBA0101", "DYBA0102", "DYBA0103", "DYBA0201", "DYBA0202", "DYBA0203", "DYBA0301", "DYBA0401"})
        if (DYBAKindOfData(sjlb) == balb)
            kinds.emplace_back(sjlb);
    return kinds;
}

std::string DataKindName(const std::string& sjlb) {
    try {
        return GetDYBASJLBCodeDict()->GetNameByCode(sjlb);
    } catch (const std::exception&) {
        return sjlb;
    }
}

// An open filing may still be changed, deleted and sent: one not sent, or one the bureau refused.
bool Open(int sbzt, int sbjg) {
    return sbzt < dybaSent || sbjg == dybaRefused;
}

}  // namespace

class TDYBAKindManager : public Extends<TDYBAKindManager, TBusinessObject, IKWO_YHBA_DYBAKindManager> {
  public:
    TDYBAKindManager(TKWO_YHBA_DYBAManager* owner, std::string balb)
        : owner_(owner), balb_(std::move(balb)) {}
    void Detach() { owner_ = nullptr; }

    std::string GetBALB() override { return balb_; }
    Ref<IKWO_YHBA_DYBAItem> NewItem(IKWO_YHBA_DYBADeclareItem* declare, const std::string& sjlb) override {
        return DYBAKindOfData(sjlb) == balb_ ? NewDYBAItem(sjlb, declare) : Ref<IKWO_YHBA_DYBAItem>();
    }
    Ref<IKWO_YHBA_DYBADeclareItem> NewDeclareItem() override {
        return owner_ ? owner_->NewDeclare(balb_) : Ref<IKWO_YHBA_DYBADeclareItem>();
    }
    int LoadItems(IKWO_YHBA_DYBAItems* into, IKWO_YHBA_DYBAQuery* query, IProgressView* progress) override {
        return owner_ ? owner_->LoadRows(into, query, progress) : -1;
    }
    int SaveItems(IKWO_YHBA_DYBAItems* list, const std::string& params, IProgressView* progress) override {
        return owner_ ? owner_->SaveRows(balb_, list, params, progress) : -1;
    }
    Ref<IErrorInfo> GetErrorInfo() override { return owner_ ? owner_->GetErrorInfo() : NewErrorInfo(); }
    Ref<INsrItems> GetNsrItems() override {
        ITaxNsrManager* payees = FilingPayees();
        if (!payees)
            return {};
        Ref<INsrItems> all = payees->GetAllNsrItems();
        return all ? all : payees->NewNsrItems();
    }
    Ref<IColumnInfos> GetColumnInfos(const std::string& sjlb) override {
        return owner_ ? owner_->Columns(sjlb) : Ref<IColumnInfos>();
    }
    int Export(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
               IProgressView* progress) override {
        return owner_ ? owner_->ExportRows(declare, info, progress) : -1;
    }
    int Print(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
              IProgressView* progress) override {
        return owner_ ? owner_->PrintRows(declare, info, progress) : -1;
    }
    std::string GetPrintFile() override { return owner_ ? owner_->printFile_ : std::string(); }
    int ImportFile(const std::string& fileName, IKWO_YHBA_DYBADeclareItem* declare, IProgressView* progress,
                   IKWO_YHBA_DYBAItems* into) override {
        return owner_ ? owner_->ImportRows(balb_, fileName, declare, progress, into) : -1;
    }
    int SaveImportedItems(IKWO_YHBA_DYBAItems* list, const std::string& params,
                          IProgressView* progress) override {
        return SaveItems(list, params, progress);
    }
    std::string GetTemplateFile() override {
        const std::string name = TemplateName(balb_);
        return name.empty() ? std::string() : GetSubAppInfo()->GetHelpPath() + "zy/" + name;
    }

  private:
    TKWO_YHBA_DYBAManager* owner_;
    std::string balb_;
};

const FilingTable TKWO_YHBA_DYBAManager::kHeads{"KWO_YHBA_DYBAXX", "UniqueDeclareID"};
const FilingTable TKWO_YHBA_DYBAManager::kRows{"KWO_YHBA_DYBAMX", "RecordKey"};

TKWO_YHBA_DYBAManager::TKWO_YHBA_DYBAManager() {
    for (const char* balb : kKinds)
        kinds_[balb] = Ref<IKWO_YHBA_DYBAKindManager>(new TDYBAKindManager(this, balb));
}

TKWO_YHBA_DYBAManager::~TKWO_YHBA_DYBAManager() {
    // A caller may still hold a kind manager: it answers failures from now on.
    for (auto& [balb, kind] : kinds_)
        if (auto* mine = dynamic_cast<TDYBAKindManager*>(kind.get()))
            mine->Detach();
}

Ref<IKWO_YHBA_DYBAKindManager> TKWO_YHBA_DYBAManager::GetKindManager(const std::string& balb) {
    const auto it = kinds_.find(balb);
    return it == kinds_.end() ? Ref<IKWO_YHBA_DYBAKindManager>() : it->second;
}

Ref<IKWO_YHBA_DYBAQuery> TKWO_YHBA_DYBAManager::NewQuery() {
    return Ref<IKWO_YHBA_DYBAQuery>(new TDYBAQuery);
}

Ref<IKWO_YHBA_DYBAOutputInfo> TKWO_YHBA_DYBAManager::NewExportInfo() {
    return Ref<IKWO_YHBA_DYBAOutputInfo>(new TDYBAOutputInfo);
}

std::string TKWO_YHBA_DYBAManager::Title(IKWO_YHBA_DYBADeclareItem* declare) {
    std::string name = declare->GetBALB();
    try {
        name = GetDYBASBLBCodeDict()->GetNameByCode(declare->GetBALB());
    } catch (const std::exception&) {
    }
    return "[" + name + " " +
           (declare->GetBASJ().IsEmptyDate() ? std::string() : declare->GetPropTextByName("BASJ")) + "]";
}

Ref<IKWO_YHBA_DYBADeclareItem> TKWO_YHBA_DYBAManager::NewDeclare(const std::string& balb) {
    Ref<IKWO_YHBA_DYBADeclareItem> declare = NewDYBADeclareItem(balb);
    if (!declare)
        return {};
    declare->SetUniqueDeclareID(GetBaseFuncs()->NewUniqueID());
    declare->SetSDYF(GetSystemBusinessInfo()->GetSDYF());
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        declare->SetKJYWRID(agent->GetKJYWRID());
        declare->SetGS(agent->GetKJYWRMC());
        declare->SetNSRSBH(agent->GetKJYWRBM());
    }
    return declare;
}

bool TKWO_YHBA_DYBAManager::StoredState(const std::string& id, int& sbzt, std::string& basj) {
    Ref<IDBQuery> q = Store().DB()->NewQuery();
    q->SetSQL("SELECT SBZT, SBJG, BASJ FROM KWO_YHBA_DYBAXX WHERE UniqueDeclareID = :ID");
    q->GetParams()->ParamByName("ID")->SetAsString(id);
    if (!q->Open())
        throw std::runtime_error(q->GetLastErrorText());
    if (q->IsEof())
        return false;
    const int state = static_cast<int>(q->GetFields()->GetField(0)->AsInteger());
    const int result = static_cast<int>(q->GetFields()->GetField(1)->AsInteger());
    // A refused filing counts as not sent: it may be corrected and sent again.
    sbzt = Open(state, result) ? dybaNotSent : state;
    basj = q->GetFields()->GetField(2)->AsString();
    return true;
}

int TKWO_YHBA_DYBAManager::LoadDeclareItems(IKWO_YHBA_DYBADeclareItems* into, IKWO_YHBA_DYBAQuery* query,
                                            IProgressView* progress) {
    if (!into)
        return Fail("没有接收递延备案信息的列表。");
    into->Clear();
    FilingWhere where;
    if (query) {
        WhereGiven(where, "UniqueDeclareID", query->GetDeclareID());
        WhereGiven(where, "BALB", query->GetBALB());
        WhereGiven(where, "BABH", query->GetBABH());
        WhereGiven(where, "SDYF", query->GetPeriod());
    }
    return LoadOwn(
        kHeads, where, "BASJ, rowid",
        [](IDBFields* f) {
            return Query<IBusinessObject>(NewDYBADeclareItem(f->FieldByName("BALB")->AsString()));
        },
        [into](IBusinessObject* record) { into->Add(record); }, progress, "正在读取递延备案信息……");
}

bool TKWO_YHBA_DYBAManager::Recount(const std::string& id, std::string& reason) {
    // Persons of the filing; the equity-award count of a non-listed company's filing counts only its
    // equity-award rows.
    Ref<IDBCommand> q = Store().DB()->NewCommand();
    q->SetSQL(
        "UPDATE KWO_YHBA_DYBAXX SET "
        "BARS = (SELECT COUNT(DISTINCT NSRID) FROM KWO_YHBA_DYBAMX M WHERE M.UniqueDeclareID = :ID), "
        "NSRS = CASE BALB WHEN 'DYBA01' THEN (SELECT COUNT(DISTINCT NSRID) FROM KWO_YHBA_DYBAMX M "
        "WHERE M.UniqueDeclareID = :ID AND M.SJLB = 'DYBA0102') "
        "WHEN 'DYBA03' THEN (SELECT COUNT(DISTINCT NSRID) FROM KWO_YHBA_DYBAMX M WHERE M.UniqueDeclareID = "
        ":ID) "
        "ELSE NSRS END WHERE UniqueDeclareID = :ID");
    q->GetParams()->ParamByName("ID")->SetAsString(id);
    if (!q->Execute()) {
        reason = "统计备案人数出错：" + q->GetLastErrorText();
        return false;
    }
    return true;
}

int TKWO_YHBA_DYBAManager::SaveDeclareItems(IKWO_YHBA_DYBADeclareItems* list, const std::string& params,
                                            IProgressView* progress) {
    if (!list)
        return Fail("没有需要保存的递延备案信息。");
    const SaveType type = SaveTypeOf(params);
    if (type == SaveType::Unknown)
        return Fail("保存方式不正确：" + params);
    std::vector<std::pair<Ref<IKWO_YHBA_DYBADeclareItem>, bool>> work;  // the filing, stored
    try {
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YHBA_DYBADeclareItem> declare = list->GetDeclareItem(i);
            if (!declare)
                continue;
            int sbzt = dybaNotSent;
            std::string basj;
            const bool stored = StoredState(declare->GetDeclareID(), sbzt, basj);
            if (!Open(sbzt, declare->GetSBJG()) || (!stored && declare->GetSBZT() >= dybaSent))
                return Fail(Title(declare.get()) + kDeclaredUnchangeableInfix +
                            (type == SaveType::Delete ? "删除。" : "修改。"));
            if (type != SaveType::Delete) {
                std::string message, field;
                if (!declare->CheckData(message, field))
                    return Fail(message);
                declare->SetKJYWRID(Agent());
                if (declare->GetSDYF().empty())
                    declare->SetSDYF(GetSystemBusinessInfo()->GetSDYF());
                // Stamped on the first store, so that every filing has a filing time to be found by.
                declare->SetPropTextByName(
                    "BASJ", stored ? basj : PropValueToText(PropKind::DateTime, DateTime::Now()));
            }
            work.emplace_back(declare, stored);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const int saved = InTransaction(
        [&](std::string& reason) {
            for (size_t i = 0; reason.empty() && i < work.size(); ++i) {
                Step(progress, static_cast<int>(i), static_cast<int>(work.size()), "正在保存递延备案信息……");
                IKWO_YHBA_DYBADeclareItem* declare = work[i].first.get();
                const std::string id = declare->GetDeclareID();
                bool ok;
                if (type == SaveType::Delete)
                    ok = Store().Delete(kRows, {{"UniqueDeclareID", id}}) &&
                         Store().Delete(kHeads, {{"UniqueDeclareID", id}});
                else
                    ok = (work[i].second ? Store().Update(kHeads, declare)
                                         : Store().Insert(kHeads, declare)) &&
                         Recount(id, reason);
                if (!ok && reason.empty())
                    reason = Store().Error();
            }
        },
        "保存递延备案信息出错：");
    if (saved != 0)
        return saved;
    Step(progress, 1, 1, "");
    // The counts the store keeps are read back into the records the caller holds.
    if (type != SaveType::Delete)
        for (int i = 0; i < list->GetCount(); ++i)
            if (Ref<IKWO_YHBA_DYBADeclareItem> declare = list->GetDeclareItem(i)) {
                Ref<IKWO_YHBA_DYBADeclareItems> fresh = NewDeclareItems();
                Ref<IKWO_YHBA_DYBAQuery> q = NewQuery();
                q->SetDeclareID(declare->GetDeclareID());
                if (LoadDeclareItems(fresh.get(), q.get(), nullptr) == 0 && fresh->GetCount() == 1) {
                    declare->SetBARS(fresh->GetDeclareItem(0)->GetBARS());
                    if (declare->PropExists("NSRS"))
                        declare->SetPropTextByName("NSRS",
                                                   fresh->GetDeclareItem(0)->GetPropTextByName("NSRS"));
                }
            }
    Succeed();
    return 0;
}

int TKWO_YHBA_DYBAManager::LoadRows(IKWO_YHBA_DYBAItems* into, IKWO_YHBA_DYBAQuery* query,
                                    IProgressView* progress) {
    if (!into || !query)
        return Fail("没有接收递延备案明细的列表或查询条件。");
    into->Clear();
    FilingWhere where{{"UniqueDeclareID", query->GetDeclareID()}};
    WhereGiven(where, "SDYF", query->GetPeriod());
    WhereGiven(where, "BALB", query->GetBALB());
    return LoadOwn(
        kRows, where, "rowid",
        [](IDBFields* f) {
            return Query<IBusinessObject>(NewDYBAItem(f->FieldByName("SJLB")->AsString(), nullptr));
        },
        [into](IBusinessObject* record) {
            Ref<IKWO_YHBA_DYBAItem> row = Query<IKWO_YHBA_DYBAItem>(record);
            row->MarkStored();
            into->AddDYBAItem(row.get());
        },
        progress, "正在读取递延备案明细……");
}

void TKWO_YHBA_DYBAManager::SaveRow(IKWO_YHBA_DYBAItem* row, SaveType type,
                                    std::vector<Ref<IKWO_YHBA_DYBAItem>>& keyed, std::string& reason) {
    if (type == SaveType::Delete) {
        if (!Store().Delete(kRows, {{"RecordKey", row->GetRecordKey()}}))
            reason = Store().Error();
        return;
    }
    // One row per person and data kind in a filing.
    int64_t others = 0;
    if (!Store().CountOthers(kRows,
                             {{"UniqueDeclareID", row->GetUniqueDeclareID()},
                              {"SJLB", row->GetSJLB()},
                              {"NSRID", row->GetNSRID()}},
                             row->GetRecordKey(), others)) {
        reason = Store().Error();
        return;
    }
    if (others > 0) {
        Ref<INsrItem> payee = row->GetNsrItem();
        reason = "人员[" + (payee ? payee->GetXM() : row->GetNSRID()) + "]在该备案表中已有[" +
                 DataKindName(row->GetSJLB()) + "]数据，不能重复添加。";
        return;
    }
    row->SetKJYWRID(Agent());
    // A row never stored is inserted whatever the save type: an editor that had to add a row for a
    // newly chosen kind saves it beside the rows it updates.
    const bool stored = !row->GetRecordKey().empty();
    if (!stored) {
        row->SetRecordKey(GetBaseFuncs()->NewUniqueID());
        keyed.emplace_back(row);
    }
    if (!(stored ? Store().Update(kRows, row) : Store().Insert(kRows, row)))
        reason = Store().Error();
}

int TKWO_YHBA_DYBAManager::SaveRows(const std::string& balb, IKWO_YHBA_DYBAItems* list,
                                    const std::string& params, IProgressView* progress) {
    if (!list)
        return Fail("没有需要保存的递延备案明细。");
    const SaveType type = SaveTypeOf(params);
    if (type == SaveType::Unknown)
        return Fail("保存方式不正确：" + params);
    std::set<std::string> heads;
    try {
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YHBA_DYBAItem> row = list->GetDYBAItem(i);
            if (!row)
                continue;
            if (DYBAKindOfData(row->GetSJLB()) != balb)
                return Fail("明细的数据类型[" + row->GetSJLB() + "]不属于该备案类别。");
            int sbzt = dybaNotSent;
            std::string basj;
            if (!StoredState(row->GetUniqueDeclareID(), sbzt, basj))
                return Fail("明细所属的递延备案表尚未保存，请先保存备案表。");
            if (sbzt >= dybaSent)
                return Fail("备案表已申报，其明细不可" +
                            std::string(type == SaveType::Delete ? "删除。" : "修改。"));
            if (type != SaveType::Delete) {
                std::string message, field;
                if (!row->CheckData(message, field)) {
                    Ref<INsrItem> payee = row->GetNsrItem();
                    return Fail((payee ? "[" + payee->GetXM() + "]" : std::string()) + message);
                }
            }
            heads.insert(row->GetUniqueDeclareID());
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::vector<Ref<IKWO_YHBA_DYBAItem>> keyed;  // rows this save gives their key
    const int saved = InTransaction(
        [&](std::string& reason) {
            const int count = list->GetCount();
            for (int i = 0; reason.empty() && i < count; ++i) {
                Step(progress, i, count, "正在保存递延备案明细……");
                Ref<IKWO_YHBA_DYBAItem> row = list->GetDYBAItem(i);
                if (row)
                    SaveRow(row.get(), type, keyed, reason);
            }
            for (const std::string& id : heads)
                if (reason.empty())
                    Recount(id, reason);
        },
        "保存递延备案明细出错：");
    if (saved != 0) {
        // Rows given a key by this failed save are still not stored.
        for (const auto& row : keyed)
            row->SetRecordKey("");
        return saved;
    }
    if (type != SaveType::Delete)
        for (int i = 0; i < list->GetCount(); ++i)
            if (Ref<IKWO_YHBA_DYBAItem> row = list->GetDYBAItem(i))
                row->MarkStored();
    Step(progress, 1, 1, "");
    Succeed();
    return 0;
}

Ref<IColumnInfos> TKWO_YHBA_DYBAManager::Columns(const std::string& sjlb) {
    return ColumnLayout("KWO_YHBA_DYBAMX_" + sjlb, "递延备案明细");
}

namespace {

// The head fields a filing's form shows, by kind, with their captions.
std::vector<std::pair<const char*, const char*>> HeadCaptions(const std::string& balb) {
    std::vector<std::pair<const char*, const char*>> captions = {{"LXR", "联系人"}, {"LXDH", "联系电话"}};
    if (balb == "DYBA01")
        captions.insert(captions.end(), {{"NSRS", "股权奖励人数"},
                                         {"LYPJRS", "近6个月平均人数"},
                                         {"BDGSMC", "标的公司名称"},
                                         {"BDGSNSRSBH", "标的公司纳税人识别号"}});
    else if (balb == "DYBA02")
        captions.emplace_back("GPDM", "股票代码");
    else if (balb == "DYBA03")
        captions.insert(captions.end(), {{"JSCGMC", "技术成果名称"},
                                         {"FZBM", "发证部门"},
                                         {"JSCGZSBH", "技术成果证书编号"},
                                         {"NSRS", "涉及人数"},
                                         {"PGJ", "评估价"},
                                         {"JSCGYZ", "技术成果原值"},
                                         {"HLSF", "合理税费"}});
    captions.insert(captions.end(), {{"BABH", "备案编号"}, {"BASJ", "备案时间"}});
    return captions;
}

// The rows of the description, grouped by data kind in the kind's order.
std::vector<std::pair<std::string, std::vector<Ref<IKWO_YHBA_DYBAItem>>>> ByDataKind(
    const std::string& balb, IKWO_YHBA_DYBAItems* items) {
    std::vector<std::pair<std::string, std::vector<Ref<IKWO_YHBA_DYBAItem>>>> groups;
    for (const std::string& sjlb : DataKinds(balb)) {
        std::vector<Ref<IKWO_YHBA_DYBAItem>> rows;
        for (int i = 0; items && i < items->GetCount(); ++i)
            if (Ref<IKWO_YHBA_DYBAItem> row = items->GetDYBAItem(i); row && row->GetSJLB() == sjlb)
                rows.push_back(row);
        if (!rows.empty())
            groups.emplace_back(sjlb, rows);
    }
    return groups;
}

}  // namespace

int TKWO_YHBA_DYBAManager::ExportRows(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                                      IProgressView* progress) {
    if (!declare || !info)
        return Fail("没有需要导出的递延备案信息。");
    const auto groups = ByDataKind(declare->GetBALB(), info->GetItems().get());
    if (groups.empty())
        return Fail(kNoDetailsToExportText);
    try {
        Ref<IExcelService> excel = GetExcelService();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        int line = 0;
        sheet->SetCellText(0, line++, GetDYBASBLBCodeDict()->GetNameByCode(declare->GetBALB()));
        sheet->SetCellText(0, line, ui::kAgentNameColumn);
        sheet->SetCellText(1, line++, declare->GetGS());
        sheet->SetCellText(0, line, ui::kTaxNumberColumn);
        sheet->SetCellText(1, line++, declare->GetNSRSBH());
        for (const auto& [name, caption] : HeadCaptions(declare->GetBALB())) {
            sheet->SetCellText(0, line, caption);
            sheet->SetCellText(1, line++, declare->GetPropTextByName(name));
        }
        int widest = 2;
        for (size_t g = 0; g < groups.size(); ++g) {
            Step(progress, static_cast<int>(g), static_cast<int>(groups.size()), "正在导出递延备案明细……");
            const auto& [sjlb, rows] = groups[g];
            Ref<IColumnInfos> columns = Columns(sjlb);
            if (!columns)
                return -1;
            const std::vector<Ref<IColumnInfo>> out = ExportedColumns(columns.get());
            widest = std::max(widest, static_cast<int>(out.size()));
            ++line;
            sheet->SetCellText(0, line++, DataKindName(sjlb));
            for (size_t c = 0; c < out.size(); ++c)
                sheet->SetCellText(static_cast<int>(c), line, out[c]->GetCaption());
            ++line;
            for (const auto& row : rows) {
                for (size_t c = 0; c < out.size(); ++c) {
                    const std::string prop = out[c]->GetPropName();
                    const int type = out[c]->GetColumnType();
                    const std::string text = row->GetShowText(prop);
                    if (type >= 1 && type <= 3 && !text.empty())
                        sheet->SetCellValue(static_cast<int>(c), line, std::stod(text));
                    else
                        sheet->SetCellText(static_cast<int>(c), line, text);
                }
                ++line;
            }
        }
        for (int c = 0; c < widest; ++c)
            sheet->FitColumn(c);
        Step(progress, 1, 1, "");
        return SaveWorkbook(excel.get(), info->GetFileName());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int TKWO_YHBA_DYBAManager::PrintRows(IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAOutputInfo* info,
                                     IProgressView* progress) {
    if (!declare || !info)
        return Fail("递延备案数据不存在，无法打印。");
    const auto groups = ByDataKind(declare->GetBALB(), info->GetItems().get());
    if (groups.empty())
        return Fail("没有可打印的备案明细。");
    try {
        // One table for the filing: the data kind first, then the columns of every data kind present,
        // each once.
        Ref<IDataSet> data = NewDataSet();
        report::PrintExtras extras;
        std::vector<std::string> props;
        data->AddField("SJLBMC", 120);
        extras.columns.push_back({"SJLBMC", "激励方式", 1.5});
        for (const auto& [sjlb, rows] : groups) {
            Ref<IColumnInfos> columns = Columns(sjlb);
            if (!columns)
                return -1;
            for (int c = 0; c < columns->GetCount(); ++c) {
                Ref<IColumnInfo> col = columns->GetItem(c);
                if (!col || !col->GetVisible() ||
                    std::find(props.begin(), props.end(), col->GetPropName()) != props.end())
                    continue;
                const std::string prop = col->GetPropName();
                if (!data->AddField(prop, col->GetWidth()))
                    continue;
                props.push_back(prop);
                extras.columns.push_back({prop, col->GetCaption(), std::max(1, col->GetWidth()) / 80.0});
            }
        }
        int count = 0;
        for (const auto& [sjlb, rows] : groups)
            for (const auto& row : rows) {
                Step(progress, count++, info->GetItems()->GetCount(), "正在打印递延备案明细……");
                data->Append();
                data->Set("SJLBMC", DataKindName(sjlb));
                for (const std::string& prop : props)
                    data->Set(prop, row->GetShowText(prop));
            }
        for (const auto& [name, caption] : HeadCaptions(declare->GetBALB()))
            extras.values[name] = declare->GetPropTextByName(name);
        extras.values["BASJ"] =
            declare->GetBASJ().IsEmptyDate() ? std::string() : declare->GetPropTextByName("BASJ");
        extras.values["Title"] = GetDYBASBLBCodeDict()->GetNameByCode(declare->GetBALB());
        extras.values["KJYWRMC"] = declare->GetGS();
        extras.values["KJYWRBM"] = declare->GetNSRSBH();
        extras.values["SDYF"] = declare->GetSDYF();
        return PrintReport(data.get(), "DYBA", extras, printFile_);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int TKWO_YHBA_DYBAManager::ImportRows(const std::string& balb, const std::string& fileName,
                                      IKWO_YHBA_DYBADeclareItem* declare, IProgressView* progress,
                                      IKWO_YHBA_DYBAItems* into) {
    if (!declare || !into)
        return Fail("没有导入明细所属的递延备案表。");
    if (balb == "DYBA04" || declare->GetBALB() != balb)
        return Fail("该备案类别不支持导入。");
    into->Clear();
    std::string report;
    try {
        Ref<IExcelService> excel = GetExcelService();
        if (!excel->LoadFromFile(fileName))
            return Fail("读取文件[" + fileName + "]失败：" + excel->GetLastErrorText());
        ITaxNsrManager* payeeManager = FilingPayees();
        Ref<INsrItems> payees = payeeManager ? payeeManager->GetAllNsrItems() : Ref<INsrItems>();
        if (!payees)
            return Fail("无法读取人员信息。");
        bool anySheet = false;
        for (const std::string& sjlb : DataKinds(balb)) {
            // The sheet of a data kind is named after it, less the company kind before the "-".
            std::string name = DataKindName(sjlb);
            if (const size_t dash = name.find('-'); dash != std::string::npos)
                name = name.substr(dash + 1);
            Ref<IExcelSheet> sheet;
            for (int s = 0; s < excel->GetSheets()->GetCount(); ++s)
                if (Ref<IExcelSheet> candidate = excel->GetSheets()->GetSheet(s);
                    candidate->GetName() == name)
                    sheet = candidate;
            if (!sheet)
                continue;
            anySheet = true;
            Ref<IColumnInfos> columns = Columns(sjlb);
            if (!columns)
                return -1;
            // The heading row names the columns; a leading "*" marks a required one.
            std::map<int, Ref<IColumnInfo>> byCol;
            for (int c = 0; c < sheet->GetColCount(); ++c) {
                std::string caption = sheet->GetCellText(c, 0);
                if (!caption.empty() && caption[0] == '*')
                    caption.erase(0, 1);
                const int index = columns->IndexOfCaption(caption);
                if (index >= 0 && columns->GetItem(index)->GetIsImport())
                    byCol[c] = columns->GetItem(index);
            }
            const int last = sheet->GetRowCount();
            for (int r = 1; r < last; ++r) {
                Step(progress, r, last, "正在导入[" + name + "]……");
                if (sheet->IsRowEmpty(r))
                    continue;
                const std::string place = "[" + name + "]第" + std::to_string(r + 1) + "行：";
                std::map<std::string, std::string> values;
                for (const auto& [c, col] : byCol) {
                    std::string text = sheet->GetCellText(c, r);
                    if (col->GetColumnType() == 6)
                        if (const auto d = sheet->GetCellDate(c, r))
                            text = d->Format("yyyy-MM-dd");
                    values[col->GetPropName()] = text;
                }
                const std::string zzlx = GetZZLXCodeDict()->GetCodeByName(values["ZZLX"]);
                const int at = payees->FindByDocument(zzlx, values["ZZHM"]);
                if (at < 0) {
                    report += place + "证照类型[" + values["ZZLX"] + "]、证照号码[" + values["ZZHM"] +
                              "]的人员不在人员信息中，未导入。\n";
                    continue;
                }
                Ref<IKWO_YHBA_DYBAItem> row = NewDYBAItem(sjlb, declare);
                row->SetNsrItem(payees->GetNsrItem(at).get());
                std::string why;
                for (const auto& [prop, text] : values)
                    if (prop != "XM" && prop != "ZZLX" && prop != "ZZHM" && row->PropExists(prop) &&
                        !row->SetPropTextByName(prop, text.empty() ? std::string("0") : text) && why.empty())
                        why = "[" + columns->GetCaptionByPropName(prop) + "]的值[" + text + "]不正确";
                // Dates left empty stay empty, not "0".
                for (const auto& [prop, text] : values)
                    if (text.empty() && row->PropExists(prop) &&
                        row->GetPropKind(row->IndexOfProp(prop)) == PropKind::String)
                        row->SetPropTextByName(prop, "");
                std::string message, field;
                if (why.empty() && !row->CheckData(message, field))
                    why = message;
                if (!why.empty()) {
                    report += place + why + "，未导入。\n";
                    continue;
                }
                into->AddDYBAItem(row.get());
                report += place + "[" + values["XM"] + "]读取成功。\n";
            }
        }
        if (!anySheet)
            return Fail("文件[" + fileName + "]不是该备案类别的导入模板，请先下载模板。");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    report += "共读取" + std::to_string(into->GetCount()) + "条明细。\n";
    return Report("递延备案导入结果", report, 0);
}

TKWO_YHBA_DYBAManager::FilingRoad TKWO_YHBA_DYBAManager::Road() {
    return Describe<IKWO_YHBA_DYBADeclareItem>(
        {.family = kFamily,
         .table = kHeads,
         .preparingText = kPreparingDeclarationText,
         .sendingText = "正在发送递延备案申报……",
         .declareCaption = "递延备案申报结果",
         .fetchingText = "正在获取递延备案反馈……",
         .feedbackCaption = "递延备案反馈结果",
         .numberCaption = "备案编号"},
        [](IKWO_YHBA_DYBADeclareItem* declare) { return declare->GetDeclareID(); },
        [this](IKWO_YHBA_DYBADeclareItem* declare) { return Title(declare); },
        [](IKWO_YHBA_DYBADeclareItem* declare) {
            declare->SetSBZT(dybaSent);
            declare->SetSBJG(dybaProcessing);
            declare->SetSBSJ(DateTime::Now());
            declare->SetFKXX("");
        },
        [](IKWO_YHBA_DYBADeclareItem* declare, const std::string& why) {
            declare->SetSBZT(dybaNotSent);
            declare->SetSBJG(dybaRefused);
            declare->SetFKXX(why);
        },
        [](IKWO_YHBA_DYBADeclareItem* declare, const FeedbackOutcome& outcome) {
            if (outcome.kind == FilingVerdict::Accepted) {
                declare->SetSBJG(dybaAccepted);
                declare->SetBABH(outcome.verdict.babh);
                declare->SetFKXX("");
            } else if (outcome.kind == FilingVerdict::Refused) {
                declare->SetSBJG(dybaRefused);
                declare->SetFKXX(outcome.why);
            } else {
                declare->SetSBJG(dybaProcessing);
            }
        });
}

int TKWO_YHBA_DYBAManager::Declare(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) {
    if (!list)
        return Fail("没有需要申报的递延备案信息。");
    return DeclareEach<IKWO_YHBA_DYBADeclareItem>(
        Road(), list, progress,
        [this](IKWO_YHBA_DYBADeclareItem* declare, nlohmann::json& filings, std::string& report) {
            int sbzt = dybaNotSent;
            std::string basj;
            if (!StoredState(declare->GetDeclareID(), sbzt, basj)) {
                report += Title(declare) + "尚未保存，未发送。\n";
                return false;
            }
            if (sbzt >= dybaSent) {
                report += Title(declare) + kNotSentAgainLine;
                return false;
            }
            std::string message, field;
            if (!declare->CheckData(message, field)) {
                report += Title(declare) + message + "未发送。\n";
                return false;
            }
            Ref<IKWO_YHBA_DYBAItems> rows = NewItems();
            Ref<IKWO_YHBA_DYBAQuery> q = NewQuery();
            q->SetDeclareID(declare->GetDeclareID());
            const int count = LoadRows(rows.get(), q.get(), nullptr) == 0 ? rows->GetCount() : 0;
            return AddFilingWithPayees(
                filings, declare->GetDeclareID(), declare->GetBALB(), Fields(declare), count,
                [&](int r) { return rows->GetDYBAItem(r); }, [](IBusinessObject* row) { return Fields(row); },
                Title(declare), report);
        });
}

int TKWO_YHBA_DYBAManager::FeedBack(IKWO_YHBA_DYBADeclareItems* list, IProgressView* progress) {
    if (!list)
        return Fail("没有需要获取反馈的递延备案信息。");
    return FeedBackEach<IKWO_YHBA_DYBADeclareItem>(
        Road(), list, progress, [this](IKWO_YHBA_DYBADeclareItem* declare, std::string& report) {
            if (declare->GetSBZT() == dybaSent && declare->GetSBJG() != dybaRefused)
                return true;
            report += Title(declare) +
                      (declare->GetSBZT() == dybaSent ? "申报失败：" + declare->GetFKXX()
                                                      : std::string("尚未申报")) +
                      "。\n";
            return false;
        });
}

}  // namespace kwo
