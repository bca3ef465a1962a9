#include "classified/service/ReliefManager.h"

#include "classified/public/FLSDPublic.h"
#include "classified/service/KindManagers.h"
#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/accessors/RowId.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

namespace {

class TKWO_FLSD_JMSummary : public Extends<TKWO_FLSD_JMSummary, TBusinessObject, IKWO_FLSD_JMSummary> {
  public:
    TKWO_FLSD_JMSummary(std::string nsrid, std::string sdyf, std::string sdxm, int jmfs, Amount jmje)
        : nsrid_(std::move(nsrid)),
          sdyf_(std::move(sdyf)),
          sdxm_(std::move(sdxm)),
          jmfs_(jmfs),
          jmje_(jmje) {}

    std::string GetNSRID() override { return nsrid_; }
    Ref<INsrItem> GetNsr() override {
        if (!payee_)
            payee_ = FLSDPublic().GetNsrInfo(nsrid_);
        return payee_;
    }
    std::string GetSDYF() override { return sdyf_; }
    std::string GetSDXM() override { return sdxm_; }
    int GetJMFS() override { return jmfs_; }
    Amount GetJMJE() override { return jmje_; }
    std::vector<TFLSDReliefRow>& Rows() override { return rows_; }
    int GetTXZT() override {
        if (rows_.empty())
            return 1;
        Amount total;
        for (const TFLSDReliefRow& r : rows_)
            total += r.jmje;
        return total.Round(2) == jmje_.Round(2) ? 2 : 3;
    }

  private:
    std::string nsrid_, sdyf_, sdxm_;
    int jmfs_;
    Amount jmje_;
    Ref<INsrItem> payee_;
    std::vector<TFLSDReliefRow> rows_;
};

Ref<IKWO_FLSD_JMSummary> Find(const std::vector<Ref<IKWO_FLSD_JMSummary>>& list, const std::string& nsrid,
                              const std::string& sdxm, int jmfs) {
    for (const Ref<IKWO_FLSD_JMSummary>& s : list)
        if (EqualsNoCase(s->GetNSRID(), nsrid) && s->GetSDXM() == sdxm && s->GetJMFS() == jmfs)
            return s;
    return {};
}

}  // namespace

Ref<IKWO_FLSD_JMXXManager> GetKWO_FLSD_JMXXManager() noexcept {
    static CacheCell<IKWO_FLSD_JMXXManager> cell;
    return ObtainSchedule(cell, "创建减免信息管理接口失败！", "[KWO_FLSD_JMXXManager]");
}

TKWO_FLSD_JMXXManager::TKWO_FLSD_JMXXManager() : TFLSDScheduleMonth("TKWO_FLSD_JMXXManager") {}

Ref<IKWO_FLSD_JMSummary> TKWO_FLSD_JMXXManager::GetJMSummary(int index) {
    return At(main_, index);
}

Ref<IKWO_FLSD_JMSummary> TKWO_FLSD_JMXXManager::GetOtherSummary(int index) {
    return At(other_, index);
}

Ref<IKWO_FLSD_JMSummary> TKWO_FLSD_JMXXManager::FindSummary(const std::string& nsrid, const std::string& sdxm,
                                                            int jmfs) {
    return Find(main_, nsrid, sdxm, jmfs);
}

bool TKWO_FLSD_JMXXManager::GetCanDeclare() {
    for (const Ref<IKWO_FLSD_JMSummary>& s : main_)
        if (s->GetTXZT() != 2)
            return false;
    return true;
}

int TKWO_FLSD_JMXXManager::Init(const std::string& sdyf, const std::string& mode) {
    TraceScope trace("TKWO_FLSD_JMXXManager.Init");
    try {
        if (!Begin(sdyf, mode))
            return 0;
        main_.clear();
        other_.clear();
        if (!Load())
            return -1;
        inited_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

bool TKWO_FLSD_JMXXManager::Load() {
    auto open = [this](const char* sql, const char* failure) { return OpenMonth(sql, 1, failure); };
    Ref<IDBQuery> sums = open(
        "SELECT NSRID, SDXM, SUM(JMSE) * 1.00 FROM KWO_FLSD_MXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF "
        "AND "
        "JMSE <> 0 GROUP BY NSRID, SDXM ORDER BY MIN(rowid)",
        "查询减免信息失败。");
    if (!sums)
        return false;
    for (Ref<IDBFields> f = sums->GetFields(); !sums->IsEof(); sums->Next())
        if (const Amount jmje = f->GetField(2)->AsCurrency(); jmje != Amount())
            main_.emplace_back(new TKWO_FLSD_JMSummary(f->GetField(0)->AsString(), month_,
                                                       f->GetField(1)->AsString(), 0, jmje));
    Ref<IDBQuery> rows = open(
        "SELECT NSRID, SDXM, JMSX, JMXZ, JMJE, JMFS FROM KWO_FLSD_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = "
        ":SDYF "
        "ORDER BY rowid",
        "查询减免事项明细失败。");
    if (!rows)
        return false;
    for (Ref<IDBFields> f = rows->GetFields(); !rows->IsEof(); rows->Next()) {
        const std::string nsrid = f->GetField(0)->AsString(), sdxm = f->GetField(1)->AsString();
        const int jmfs = f->GetField(5)->AsInteger();
        if (jmfs != 0 && jmfs != 1) {
            error_->SetErrorFmt(1000003, "有异常数据【减免方式:%d】", jmfs);
            return false;
        }
        Ref<IKWO_FLSD_JMSummary> s = Find(main_, nsrid, sdxm, jmfs);
        if (!s) {
            s = Find(other_, nsrid, sdxm, jmfs);
            if (!s) {
                s = Ref<IKWO_FLSD_JMSummary>(new TKWO_FLSD_JMSummary(nsrid, month_, sdxm, jmfs, Amount()));
                other_.push_back(s);
            }
        }
        s->Rows().push_back(
            {f->GetField(2)->AsString(), f->GetField(3)->AsString(), f->GetField(4)->AsCurrency()});
    }
    return true;
}

int TKWO_FLSD_JMXXManager::VerifyJMSummary(IKWO_FLSD_JMSummary* summary) {
    TraceScope trace("TKWO_FLSD_JMXXManager.VerifyJMSummary");
    try {
        error_->Clear();
        if (!summary)
            return -1;
        Amount total;
        const std::vector<TFLSDReliefRow>& rows = summary->Rows();
        for (size_t j = 0; j < rows.size(); ++j) {
            const int n = static_cast<int>(j) + 1;
            for (const auto& [empty, caption] :
                 {std::pair{rows[j].jmsx.empty(), "减免事项"}, std::pair{rows[j].jmxz.empty(), "减免性质"},
                  std::pair{rows[j].jmje == Amount(), "减免税额"}})
                if (empty) {
                    error_->SetErrorFmt(1, "行【%d】【%s】未填写，无法保存。", n, std::string(caption));
                    return -1;
                }
            for (size_t k = 0; k < j; ++k)
                if (rows[k].jmsx == rows[j].jmsx) {
                    error_->SetErrorFmt(1, "行【%d】与行【%d】【减免事项】重复，请勿重复添加。", n,
                                        static_cast<int>(k) + 1);
                    return -1;
                }
            total += rows[j].jmje;
        }
        const std::string item = GetSDXMCodeDict()->GetNameByCode(summary->GetSDXM());
        const std::string method = JMTypeText(summary->GetJMFS() == 1);
        Ref<IKWO_FLSD_JMSummary> expected =
            Find(main_, summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS());
        if (!expected) {
            error_->SetErrorFmt(1, "未在【%s】中填写%s，无需填写减免事项附表。", item, method);
            return -1;
        }
        if (expected->GetJMJE().Round(2) != total.Round(2)) {
            error_->SetErrorFmt(
                1, "共填写了【%d】条减免事项，但总减免税额[%s]元与【%s】中的减免税额[%s]元不一致，请修改。",
                static_cast<int>(rows.size()), total.Format(2), item, expected->GetJMJE().Format(2));
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("VerifyJMSummary", e);
    }
}

int TKWO_FLSD_JMXXManager::SaveObject(IKWO_FLSD_JMSummary* summary, const std::string& params) {
    TraceScope trace("TKWO_FLSD_JMXXManager.SaveObject");
    try {
        error_->Clear();
        if (!summary)
            return -1;
        Ref<IDBMechanism> db = GetDBMechanism();
        // Nests in a batch the caller began: a failure undoes this summary, the caller decides the rest.
        NestedTransaction tx(db.get());
        auto run = [&](Ref<IDBCommand> command) {
            if (command->Execute())
                return true;
            TraceSQLError(command->GetSQL(), command->GetLastErrorText());
            error_->SetError(1, "保存减免事项失败：" + command->GetLastErrorText());
            return false;
        };
        Ref<IDBCommand> erase = db->NewCommand();
        erase->SetSQL(
            "DELETE FROM KWO_FLSD_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID "
            "= "
            ":NSRID AND JMFS = :JMFS");
        Ref<IDBParamList> e = erase->GetParams();
        e->ParamByName("KJYWRID")->SetAsInteger(agent_);
        e->ParamByName("SDYF")->SetAsString(summary->GetSDYF());
        e->ParamByName("SDXM")->SetAsString(summary->GetSDXM());
        e->ParamByName("NSRID")->SetAsString(summary->GetNSRID());
        e->ParamByName("JMFS")->SetAsInteger(summary->GetJMFS());
        if (!run(erase))
            return -1;
        if (GetBaseFuncs()->GetParamValue(params, "SAVETYPE") != "DELETE") {
            Ref<IDBCommand> insert = db->NewCommand();
            insert->SetSQL(
                "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMFS, JMSX, JMXZ, JMJE) "
                "VALUES "
                "(:KJYWRID, :WYID, :NSRID, :SDYF, :SDXM, :JMFS, :JMSX, :JMXZ, :JMJE)");
            Ref<IDBParamList> p = insert->GetParams();
            for (const TFLSDReliefRow& row : summary->Rows()) {
                insert->Reset();
                p->ParamByName("KJYWRID")->SetAsInteger(agent_);
                p->ParamByName("WYID")->SetAsString(NewRowId());
                p->ParamByName("NSRID")->SetAsString(summary->GetNSRID());
                p->ParamByName("SDYF")->SetAsString(summary->GetSDYF());
                p->ParamByName("SDXM")->SetAsString(summary->GetSDXM());
                p->ParamByName("JMFS")->SetAsInteger(summary->GetJMFS());
                p->ParamByName("JMSX")->SetAsString(row.jmsx);
                p->ParamByName("JMXZ")->SetAsString(row.jmxz);
                p->ParamByName("JMJE")->SetAsCurrency(row.jmje.Round(2));
                if (!run(insert))
                    return -1;
            }
        }
        if (!tx.Commit()) {
            error_->SetError(1, "保存减免事项时提交事务失败。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObject", e);
    }
}

std::string TKWO_FLSD_JMXXManager::GetUnfinishedText() {
    std::string text;
    for (const Ref<IKWO_FLSD_JMSummary>& s : main_) {
        const int state = s->GetTXZT();
        if (state == 2)
            continue;
        Ref<INsrItem> payee = s->GetNsr();
        text += "【" + (payee ? payee->GetXM() : s->GetNSRID()) + ":" +
                (payee ? payee->GetZZHM() : std::string()) + "】" + JMTypeText(s->GetJMFS() == 1) + "【" +
                GetSDXMCodeDict()->GetNameByCode(s->GetSDXM()) + "】" + FillStateText(state) + "。\r\n";
    }
    return text;
}

}  // namespace kwo
