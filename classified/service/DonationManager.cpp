#include "classified/service/DonationManager.h"

#include <filesystem>
#include <map>

#include "declaring/rows/DeclarationServices.h"
#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DBTransaction.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr int kNoRows = -999;

class TKWO_FLSD_JZXXItem : public Extends<TKWO_FLSD_JZXXItem, TBusinessObject, IKWO_FLSD_JZXXItem> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_JZXXItem;
    KWO_FLSD_JZXX_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)

  private:
    KWO_FLSD_JZXX_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

const PropList& TKWO_FLSD_JZXXItem::ClassProps() {
    using T = Self;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_FLSD_JZXX_FIELDS(
                                     KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY)
                                     .Build();
    return list;
}

class TKWO_FLSD_JZXXSummery : public Extends<TKWO_FLSD_JZXXSummery, TBusinessObject, IKWO_FLSD_JZXXSummery> {
  public:
    TKWO_FLSD_JZXXSummery(int agent, std::string month, std::string nsrid)
        : agent_(agent), month_(std::move(month)), nsrid_(std::move(nsrid)) {}

    int GetKJYWRID() override { return agent_; }
    std::string GetSDYF() override { return month_; }
    Ref<INsrItem> GetNsr() override {
        if (!payee_)
            payee_ = FLSDPublic().GetNsrInfo(nsrid_);
        return payee_;
    }
    std::string GetNSRID() override { return nsrid_; }
    Amount GetZYKCJZEHZ() override { return deductible_; }
    Amount GetSJJZJEHZ() override { return actual_; }
    int GetJZLXHZ() override { return method_; }
    int GetItemCount() override { return static_cast<int>(items_.size()); }
    Ref<IKWO_FLSD_JZXXItem> GetItem(int index) override {
        return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)]
                                                    : Ref<IKWO_FLSD_JZXXItem>();
    }
    void AddItem(IKWO_FLSD_JZXXItem* item) override {
        if (item)
            items_.emplace_back(item);
    }
    void ClearItems() override { items_.clear(); }
    Amount GetTotalJZJEByJZXXItems() override {
        Amount total;
        for (const Ref<IKWO_FLSD_JZXXItem>& item : items_)
            total += item->GetJZJE();
        return total;
    }
    // "Filled" is the rule the save checks: the donations add up to the actual donation.
    int GetTXZT() override {
        if (items_.empty())
            return 1;
        return GetTotalJZJEByJZXXItems().Round(2) == actual_.Round(2) ? 2 : 3;
    }

    // One of the payee's rows with a deductible donation.
    void AddRow(int method, Amount deductible, Amount actual) {
        deductible_ += deductible;
        actual_ += actual;
        if (method_ == kNoRows)
            method_ = method;
        else if (method_ != method)
            method_ = GetYXLZJZECodeDict()->GetHHCode();
    }

  private:
    int agent_;
    std::string month_, nsrid_;
    Ref<INsrItem> payee_;
    Amount deductible_, actual_;
    int method_ = kNoRows;
    std::vector<Ref<IKWO_FLSD_JZXXItem>> items_;
};

class TKWO_FLSD_JZXXQueryCondition
    : public Extends<TKWO_FLSD_JZXXQueryCondition, TQueryCondition, IKWO_FLSD_JZXXQueryCondition> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FLSD_JZXXQueryCondition;
    KWO_FLSD_JZXXCONDITION_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_FLSD_JZXXCONDITION_FIELDS(KWO_FIELD_MEMBER)
};

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_JZXXQueryCondition, TQueryCondition, KWO_FLSD_JZXXCONDITION_FIELDS)

// The payee filters of a condition: job number, name and document number contained (as typed), the
// document kind equal ignoring case; a summary whose payee is not found passes only empty filters.
bool PassesPayeeFilters(IQueryCondition& c, INsrItem* payee) {
    auto contains = [](const std::string& value, const std::string& part) {
        return part.empty() || value.find(part) != std::string::npos;
    };
    if (!payee)
        return c.GetGH().empty() && c.GetXM().empty() && c.GetZZHM().empty() && c.GetZZLX().empty();
    return contains(payee->GetGH(), c.GetGH()) && contains(payee->GetXM(), c.GetXM()) &&
           contains(payee->GetZZHM(), c.GetZZHM()) &&
           (c.GetZZLX().empty() || EqualsNoCase(payee->GetZZLX(), c.GetZZLX()));
}

int Overall(const std::vector<Ref<IKWO_FLSD_JZXXSummery>>& list) {
    bool filled = false, open = false;
    for (const Ref<IKWO_FLSD_JZXXSummery>& s : list) {
        const int state = s->GetTXZT();
        filled = filled || state != 1;
        open = open || state != 2;
    }
    return filled && open ? 3 : filled ? 2 : 1;
}

}  // namespace

Ref<IKWO_FLSD_JZXXManager> GetKWO_FLSD_JZXXManager() noexcept {
    static CacheCell<IKWO_FLSD_JZXXManager> cell;
    return ObtainSchedule(cell, "创建捐赠信息管理接口失败！", "[KWO_FLSD_JZXXManager]");
}

TKWO_FLSD_JZXXManager::TKWO_FLSD_JZXXManager() : TFLSDScheduleMonth("TKWO_FLSD_JZXXManager") {}

Ref<IKWO_FLSD_JZXXSummery> TKWO_FLSD_JZXXManager::GetSummery(int index) {
    return At(main_, index);
}

Ref<IKWO_FLSD_JZXXSummery> TKWO_FLSD_JZXXManager::GetUnmatched(int index) {
    return At(unmatched_, index);
}

Ref<IKWO_FLSD_JZXXSummery> TKWO_FLSD_JZXXManager::FindByNSRID(const std::string& nsrid) {
    for (const Ref<IKWO_FLSD_JZXXSummery>& s : main_)
        if (EqualsNoCase(s->GetNSRID(), nsrid))
            return s;
    return {};
}

int TKWO_FLSD_JZXXManager::GetTXZT() {
    return Overall(main_);
}

Ref<IKWO_FLSD_JZXXItem> TKWO_FLSD_JZXXManager::NewItem() {
    return Ref<IKWO_FLSD_JZXXItem>(new TKWO_FLSD_JZXXItem);
}

Ref<IKWO_FLSD_JZXXQueryCondition> TKWO_FLSD_JZXXManager::NewQueryCondition() {
    Ref<IKWO_FLSD_JZXXQueryCondition> condition(new TKWO_FLSD_JZXXQueryCondition);
    std::string month = month_;
    if (month.empty())
        try {
            month = GetSystemBusinessInfo()->GetSDYF();
        } catch (const std::exception& e) {
            TraceError(std::string("[TKWO_FLSD_JZXXManager.NewQueryCondition]") + e.what());
        }
    condition->SetSDYF(month);
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        condition->SetKJYWRID(agent->GetKJYWRID());
    return condition;
}

int TKWO_FLSD_JZXXManager::LoadObjects(IKWO_FLSD_JZXXQueryCondition* condition,
                                       std::vector<Ref<IKWO_FLSD_JZXXSummery>>& target,
                                       IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JZXXManager.LoadObjects");
    try {
        error_->Clear();
        if (!condition)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        if (!inited_ && Init(condition->GetSDYF(), "") != 0)
            return -1;
        const int count = static_cast<int>(main_.size());
        view->Start("正在加载数据，请稍等", count, "进度");
        for (int i = 0; i < count; ++i) {
            view->SetPosition(i);
            view->SetText(IErrorInfo::FormatText("正在加载数据[%d/%d]，请稍等", i + 1, count));
            const Ref<IKWO_FLSD_JZXXSummery>& s = main_[static_cast<size_t>(i)];
            if (PassesPayeeFilters(*condition, s->GetNsr().get()) &&
                (condition->GetTXZT() == 0 || s->GetTXZT() == condition->GetTXZT()))
                target.push_back(s);
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("LoadObjects", e);
    }
}

int TKWO_FLSD_JZXXManager::Init(const std::string& sdyf, const std::string& flag) {
    return InitMonth(
        sdyf, flag,
        [this] {
            main_.clear();
            unmatched_.clear();
        },
        [this] { return Load(); });
}

bool TKWO_FLSD_JZXXManager::Load() {
    std::map<std::string, Ref<TKWO_FLSD_JZXXSummery>> byPayee;
    std::vector<Ref<TKWO_FLSD_JZXXSummery>> order;
    auto summaryOf = [&](const std::string& nsrid) {
        auto& s = byPayee[AsciiUpper(nsrid)];
        if (!s) {
            s = Ref<TKWO_FLSD_JZXXSummery>(new TKWO_FLSD_JZXXSummery(agent_, month_, nsrid));
            order.push_back(s);
        }
        return s;
    };
    auto open = [this](const char* sql) { return OpenMonth(sql, 1000002, kDatabaseFailureText); };
    Ref<IDBQuery> rows = open(
        "SELECT NSRID, JZLX, ZYKCJZE, SJJZE FROM KWO_FLSD_MXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND "
        "ZYKCJZE > 0 ORDER BY rowid");
    if (!rows)
        return false;
    for (Ref<IDBFields> f = rows->GetFields(); !rows->IsEof(); rows->Next())
        summaryOf(f->GetField(0)->AsString())
            ->AddRow(f->GetField(1)->AsInteger(), f->GetField(2)->AsCurrency(), f->GetField(3)->AsCurrency());
    Ref<IDBQuery> donations =
        open("SELECT * FROM KWO_FLSD_JZMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF ORDER BY rowid");
    if (!donations)
        return false;
    Ref<IDBFields> f = donations->GetFields();
    for (; !donations->IsEof(); donations->Next()) {
        Ref<IKWO_FLSD_JZXXItem> item = NewItem();
        for (int c = 0; c < f->GetCount(); ++c) {
            Ref<IDBValue> field = f->GetField(c);
            if (item->PropExists(field->GetFieldName()))
                item->SetPropTextByName(field->GetFieldName(), field->AsString());
        }
        summaryOf(item->GetNSRID())->AddItem(item.get());
    }
    for (const Ref<TKWO_FLSD_JZXXSummery>& s : order)
        (s->GetJZLXHZ() == kNoRows ? unmatched_ : main_).emplace_back(s.get());
    return true;
}

int TKWO_FLSD_JZXXManager::VerifyJZXXSummary(IKWO_FLSD_JZXXSummery* summary) {
    TraceScope trace("TKWO_FLSD_JZXXManager.VerifyJZXXSummary");
    error_->Clear();
    if (!summary)
        return -1;
    Ref<IColumnInfos> columns = NewColumnInfos();
    const std::string layout = GetSubAppInfo()->GetColumnInfoPath() + "FLSD_QTFB_JZQKFB_Edit.dat";
    if (!std::filesystem::exists(layout)) {
        error_->SetErrorFmt(1000003, "%s文件不存在。", layout);
        return -1;
    }
    if (!columns || !columns->Init(layout)) {
        error_->SetErrorFmt(1000003, "%s文件加载失败。", layout);
        return -1;
    }
    Amount total;
    for (int i = 0; i < summary->GetItemCount(); ++i) {
        Ref<IKWO_FLSD_JZXXItem> item = summary->GetItem(i);
        const int n = i + 1;
        if (!CheckRowColumns(*item, n, *columns))
            return -1;
        // A donation is a payment made: none below zero.
        if (item->GetJZJE() < Amount()) {
            error_->SetErrorFmt(1000003, "行【%d】【捐赠金额】必须大于0。", n);
            return -1;
        }
        for (int j = 0; j < i; ++j)
            if (EqualsNoCase(summary->GetItem(j)->GetJZPZH(), item->GetJZPZH())) {
                error_->SetErrorFmt(1000003, "【行%d】与【行%d】的捐赠凭证号相同，请勿重复添加。", j + 1, n);
                return -1;
            }
        total += item->GetJZJE();
    }
    if (total.Round(2) != summary->GetSJJZJEHZ().Round(2)) {
        error_->SetError(1000003, "捐赠金额总额不等于【实际捐赠额】，无法保存。");
        return -1;
    }
    return 0;
}

bool TKWO_FLSD_JZXXManager::CheckRowColumns(IKWO_FLSD_JZXXItem& item, int row, IColumnInfos& columns) {
    for (int c = 0; c < columns.GetCount(); ++c) {
        Ref<IColumnInfo> column = columns.GetItem(c);
        const std::string prop = column->GetPropName();
        if (prop == "XH" || prop == "CZ" || !item.PropExists(prop))
            continue;
        const bool empty = prop == "JZJE" ? item.GetJZJE() == Amount()
                                          : std::string(Trim(item.GetPropTextByName(prop))).empty();
        if (empty) {
            error_->SetErrorFmt(1000003, "行【%d】【%s】未填写，无法保存", row, column->GetCaption());
            return false;
        }
    }
    return true;
}

int TKWO_FLSD_JZXXManager::Verify() {
    for (const Ref<IKWO_FLSD_JZXXSummery>& s : main_)
        if (VerifyJZXXSummary(s.get()) != 0)
            return -1;
    return 0;
}

int TKWO_FLSD_JZXXManager::SaveObject(IKWO_FLSD_JZXXSummery* summary) {
    TraceScope trace("TKWO_FLSD_JZXXManager.SaveObject");
    try {
        error_->Clear();
        if (!summary)
            return -1;
        return SaveInTransaction([&](IDBMechanism& db) { return DoSaveObject(db, summary); });
    } catch (const std::exception& e) {
        return Fail("SaveObject", e);
    }
}

int TKWO_FLSD_JZXXManager::SaveObjects(const std::vector<Ref<IKWO_FLSD_JZXXSummery>>& summaries,
                                       IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JZXXManager.SaveObjects");
    try {
        error_->Clear();
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        const int count = static_cast<int>(summaries.size());
        view->Start("正在保存数据，请稍等", count, "进度");
        return SaveInTransaction([&](IDBMechanism& db) {
            for (int i = 0; i < count; ++i) {
                view->SetPosition(i);
                view->SetText(IErrorInfo::FormatText("正在保存数据[%d/%d]，请稍等", i + 1, count));
                if (!summaries[static_cast<size_t>(i)] ||
                    !DoSaveObject(db, summaries[static_cast<size_t>(i)].get()))
                    return false;
            }
            return true;
        });
    } catch (const std::exception& e) {
        return Fail("SaveObjects", e);
    }
}

int TKWO_FLSD_JZXXManager::SaveInTransaction(const std::function<bool(IDBMechanism&)>& save) {
    Ref<IDBMechanism> db = GetDBMechanism();
    TDBTransaction tx(db.get());
    if (!save(*db))
        return -1;
    if (!tx.Commit()) {
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    return 0;
}

bool TKWO_FLSD_JZXXManager::DoSaveObject(IDBMechanism& db, IKWO_FLSD_JZXXSummery* summary) {
    TraceScope trace("TKWO_FLSD_JZXXManager.DoSaveObject");
    auto run = [&](Ref<IDBCommand> command) {
        if (command->Execute())
            return true;
        TraceSQLError(command->GetSQL(), command->GetLastErrorText());
        error_->SetError(1000002, kDatabaseFailureText);
        return false;
    };
    Ref<IDBCommand> erase = db.NewCommand();
    erase->SetSQL("DELETE FROM KWO_FLSD_JZMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID");
    erase->GetParams()->ParamByName("KJYWRID")->SetAsInteger(summary->GetKJYWRID());
    erase->GetParams()->ParamByName("SDYF")->SetAsString(summary->GetSDYF());
    erase->GetParams()->ParamByName("NSRID")->SetAsString(summary->GetNSRID());
    if (!run(erase))
        return false;
    Ref<IDBCommand> insert = db.NewCommand();
    insert->SetSQL(
        "INSERT INTO KWO_FLSD_JZMXB (KJYWRID, NSRID, SDYF, JZLX, XMMC, SJZDWMC, SJZDWKJYWRBM, JZPZH, JZJE) "
        "VALUES (:KJYWRID, :NSRID, :SDYF, :JZLX, :XMMC, :SJZDWMC, :SJZDWKJYWRBM, :JZPZH, :JZJE)");
    Ref<IDBParamList> p = insert->GetParams();
    for (int i = 0; i < summary->GetItemCount(); ++i) {
        Ref<IKWO_FLSD_JZXXItem> item = summary->GetItem(i);
        insert->Reset();
        // The summary's agent, month and payee: a donation is read back only with them.
        p->ParamByName("KJYWRID")->SetAsInteger(summary->GetKJYWRID());
        p->ParamByName("NSRID")->SetAsString(summary->GetNSRID());
        p->ParamByName("SDYF")->SetAsString(summary->GetSDYF());
        p->ParamByName("JZLX")->SetAsInteger(item->GetJZLX());
        p->ParamByName("XMMC")->SetAsString(item->GetXMMC());
        p->ParamByName("SJZDWMC")->SetAsString(item->GetSJZDWMC());
        p->ParamByName("SJZDWKJYWRBM")->SetAsString(item->GetSJZDWKJYWRBM());
        p->ParamByName("JZPZH")->SetAsString(item->GetJZPZH());
        p->ParamByName("JZJE")->SetAsCurrency(item->GetJZJE().Round(2));
        if (!run(insert))
            return false;
    }
    return true;
}

int TKWO_FLSD_JZXXManager::DeleteUseLessData(const std::string& sdyf) {
    TraceScope trace("TKWO_FLSD_JZXXManager.DeleteUseLessData");
    try {
        if (!inited_ && Init(sdyf, "") != 0)
            return -1;
        // Exactly the unmatched payees: no row of theirs in the month carries a deductible donation.
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        command->SetSQL(
            "DELETE FROM KWO_FLSD_JZMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID NOT IN (SELECT "
            "M.NSRID FROM KWO_FLSD_MXB M WHERE M.KJYWRID = :KJYWRID AND M.SDYF = :SDYF AND M.ZYKCJZE > 0)");
        command->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent_);
        command->GetParams()->ParamByName("SDYF")->SetAsString(sdyf);
        if (!command->Execute()) {
            TraceSQLError(command->GetSQL(), command->GetLastErrorText());
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        if (sdyf == month_)
            unmatched_.clear();
        return 0;
    } catch (const std::exception& e) {
        return Fail("DeleteUseLessData", e);
    }
}

}  // namespace kwo
