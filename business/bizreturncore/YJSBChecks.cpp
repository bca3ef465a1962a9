// The prepayment checks before a save, and the correction of one declared investor: its gates, the
// backup of its rows and of the head, and the restore of the newest backup.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "business/bizreturncore/BusinessTexts.h"
#include "business/bizreturncore/CZZSInfoManager.h"
#include "business/bizreturncore/YJSBManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/DateTime.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr const char* kAttached[] = {"SCJY_SYJKBXMXB", "SCJY_JMSXB", "SCJY_SYYLBXMXB"};

ICZZSInfoManager* gAnnualCell = nullptr;

// The module's annual manager; nothing (the reason logged) when it cannot be had.
Ref<ICZZSInfoManager> GetCZZSInfoManager() {
    try {
        return GetCachedService(gAnnualCell, "创建生产经营年度申报管理接口失败！");
    } catch (const std::exception& e) {
        TraceError(std::string("[CZZSInfoManager]") + e.what());
        return nullptr;
    }
}

// One investor's correction transaction, its start or its undoing: the progress view, finished on
// every way out; the investor's keys; statements run in one transaction, and a failure that rolls back
// what was begun and leaves its message.
class InvestorCorrection {
  public:
    InvestorCorrection(IDBMechanism* db, Ref<IErrorInfo> error, IProgressView* progress,
                       std::function<bool(const std::string&)> exec)
        : db_(db),
          error_(std::move(error)),
          view_(ProgressViewOrDefault(progress)),
          finish_(view_.get()),
          exec_(std::move(exec)) {}

    IProgressView* View() const { return view_.get(); }
    // The investor of the head `id`, and its rows' condition.
    void SetInvestor(int agent, int id, ISCJYTZZItem* row) {
        agent_ = agent;
        id_ = id;
        where_ = FormatSQL("KJYWRID = %d AND ID = %d AND ZZLX = %d AND ZZHM = %q",
                           {agent, id, row->GetZZLX(), row->GetZZHM()});
    }
    const std::string& Where() const { return where_; }
    std::string HeadWhere() const { return FormatSQL("KJYWRID = %d AND ID = %d", {agent_, id_}); }
    // The newest backup generation of the investor in the backup of `table`.
    std::string LatestGenerationSQL(const std::string& table) const {
        return FormatSQL("SELECT MAX(XZCS) FROM %s WHERE %s", {table + "BG", where_});
    }

    int Fail(const std::string& message) {
        if (open_)
            db_->RollbackTrans();
        error_->SetError(1, message);
        return -1;
    }
    bool Run(const std::string& sql) { return exec_(sql) || (Fail(kBizStatementFailureText + sql), false); }
    void Begin() {
        db_->BeginTrans();
        open_ = true;
    }
    int Commit() {
        open_ = false;
        return db_->CommitTrans() ? 0 : Fail(kBizStatementFailureText);
    }

  private:
    IDBMechanism* db_;
    Ref<IErrorInfo> error_;
    Ref<IProgressView> view_;
    FinishOnExit finish_;
    std::function<bool(const std::string&)> exec_;
    int agent_ = 0, id_ = 0;
    std::string where_;
    bool open_ = false;
};

}  // namespace

bool TYJSBManager::CheckData() {
    TraceScope trace("TYJSBManager.CheckData");
    try {
        std::vector<std::string> f;
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        const Amount zero;
        switch (h->GetHDEDXX()) {
            case 1:
                if (h->GetBQSRZE() < zero)
                    f.push_back("收入总额小于0");
                if (h->GetBQCBFYZE() < zero)
                    f.push_back("成本费用小于0");
                break;
            case 3:
                if (h->GetBQSRZE() < zero)
                    f.push_back("收入总额小于0");
                break;
            case 4:
                if (h->GetBQCBFYZE() < zero)
                    f.push_back("成本费用小于0");
                break;
            case 6:
                if (h->GetQTFFQDYNSSDE() < zero)
                    f.push_back("成本费用小于0");
                break;
            default:
                break;
        }
        Ref<ISCJYTZZItems> items = h->GetTZZItems();
        Amount ratios;
        for (int i = 0; i < items->GetCount(); ++i)
            ratios += items->GetTZZItem(i)->GetFPBL();
        if (h->GetQYLX() == 3 && ratios > Amount::FromYuan(100))
            f.push_back("当前投资者分配比例合计超过100%，请修改分配比例。");
        if (h->GetBQLRZE() < zero && h->GetYQNDKS() > zero)
            f.push_back("[利润总额]为负数，[弥补以前年度亏损]只能填0。");
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        // The pension limit's standards: the largest monthly deductions of the year's months to the
        // period's end, and the rate of the income in the end month.
        const int year = h->GetENDDATE().Year(), endMonth = h->GetENDDATE().Month();
        Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
        auto monthText = [year](int month) {
            std::optional<DateTime> first = DateTime::FromParts(year, month, 1);
            return first ? first->MonthText() : std::string();
        };
        Amount pensionMaximum;
        for (int month = 1; month <= endMonth; ++month)
            pensionMaximum += standards->GetZHCSBySDYF("SYYLBXSX", monthText(month));
        const Amount pensionRate = standards->GetZHCSBySDYF("SYYLBXBL", monthText(endMonth));
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IYJSBTZZItem> r = Query<IYJSBTZZItem>(items->GetTZZItem(i));
            const std::string n = r->GetTZZXM();
            if (h->GetHDEDXX() == 2 && r->GetSNDYNSSDE() < zero)
                f.push_back(n + " 的上年度应纳税所得额" + "小于0");
            if (r->GetJMSE() > Amount::Parse(r->GetPropTextByName("YNSE")).value_or(zero))
                f.push_back(n + " [减免税额]不能超过[应纳税额]。");
            Ref<ISCJYJMSXItems> reliefs = r->GetJMSXItems();
            if (funcs->FormatMoney(2, reliefs ? reliefs->SumOfProp("JMSE") : zero) !=
                r->GetPropTextByName("JMSE"))
                f.push_back(n + " [减免税额]的主、附表填写金额不一致。");
            Amount health;
            bool missing = false;
            Ref<ISYJKBXItems> rows = r->GetSYJKBXItems();
            for (int j = 0; rows && j < rows->GetCount(); ++j) {
                Ref<ISYJKBXItem> row = rows->GetSYJKBXItem(j);
                health += row->GetJZBQKCJE();
                if (row->GetSYSBM().empty()) {
                    f.push_back(n + " [商业健康险]的附表未填写。");
                    missing = true;
                    break;
                }
            }
            if (!missing && funcs->FormatMoney(2, health) != r->GetPropTextByName("SYJKBX"))
                f.push_back(n + " [商业健康险]的主、附表填写金额不一致。");
            const Amount limit = Amount::Min(
                pensionMaximum, funcs->RoundMoney(2, ShareOf(h->GetBQSRZE(), r->GetFPBL(), pensionRate)));
            if (Amount::Parse(r->GetPropTextByName("SYYLBX")).value_or(zero) > limit)
                f.push_back(n + " [税延养老保险]不能超过Min（收入总额*分配比例*6%，12000）！");
            Ref<ISCJYSYYLBXItems> pension = r->GetSYYLBXItems();
            if (funcs->FormatMoney(2, pension ? pension->SumOfProp("BQKCJE") : zero) !=
                r->GetPropTextByName("SYYLBX"))
                f.push_back(n + " [税延养老险]的主、附表填写金额不一致。");
        }
        if (f.empty())
            return true;
        GetErrorInfo()->SetErrorMsg(JoinFindings(f));
        return false;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

Amount TYJSBManager::ShareOf(Amount income, Amount percent, Amount rate) {
    // income × percent ÷ 100 × rate, exactly, to four decimals (toward zero).
    __extension__ typedef __int128 Wide;
    const Wide scale = Amount::kScale;
    return Amount::FromUnits(static_cast<int64_t>(static_cast<Wide>(income.Units()) * percent.Units() *
                                                  rate.Units() / (100 * scale * scale)));
}

int TYJSBManager::CheckCanRunXZ(ISCJYTZZItem* row) {
    TraceScope trace("TYJSBManager.CheckCanRunXZ");
    Ref<IErrorInfo> error = GetErrorInfo();
    try {
        error->Clear();
        Ref<ICZZSInfoManager> annual = GetCZZSInfoManager();
        if (!annual || annual->LoadData(head_->GetENDDATE().Year()) != 0)
            return -1;
        Ref<ISCJYTZZItems> annualRows = annual->GetEnterpriseInfo()->GetTZZItems();
        for (int i = 0; i < annualRows->GetCount(); ++i) {
            Ref<ISCJYTZZItem> a = annualRows->GetTZZItem(i);
            if ((a->GetSBZT() == 2 || a->GetSBZT() == 4) && a->GetZZLX() == row->GetZZLX() &&
                a->GetZZHM() == row->GetZZHM()) {
                error->SetError(1, "已提交年度申报表，不能启动更正预缴申报。");
                return -1;
            }
        }
        if (row->GetSBZT() != 4) {
            error->SetError(1, "未申报成功，不能启动更正预缴申报。");
            return -1;
        }
        if (row->GetZFZT() == 2) {
            error->SetError(1, "作废处理中，不能启动更正预缴申报。");
            return -1;
        }
        const std::string sql = FormatSQL(
            "SELECT YHDZSPHM, TZZXM, ZZHM FROM %s WHERE KJYWRID = %d AND ID = %d AND ZZLX = %d AND ZZHM = %q "
            "AND "
            "SBZT = 4 AND KKZT IN (0, 2, 5)",
            {investorTable_, Agent(), head_->GetID(), row->GetZZLX(), row->GetZZHM()});
        TraceSQL(sql);
        Ref<IDBQuery> q = Open(sql);
        if (q && !q->IsEof() && !q->GetFields()->GetField(0)->AsString().empty()) {
            error->SetError(1, "需要先将打印的银行端缴款凭证作废掉，才能进行更正。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TYJSBManager::DoRunXZ(const std::string& h, const std::string& t, ISCJYTZZItem* row,
                          IProgressView* progress) {
    TraceScope trace("TYJSBManager.DoRunXZ");
    InvestorCorrection x(db_.get(), GetErrorInfo(), progress,
                         [this](const std::string& sql) { return Exec(sql); });
    try {
        x.View()->Start(kBackingUpDataText, 4, "进度");
        x.SetInvestor(Agent(), head_->GetID(), row);
        Ref<IDBQuery> q =
            IsDeclarationTable(h) && IsDeclarationTable(t) ? Open(x.LatestGenerationSQL(h)) : nullptr;
        if (!q) {
            TraceError("[TYJSBManager.DoRunXZ]找不到备份表" + h + "BG");
            return x.Fail(kBackupTableMissingPrefix + h + "BG");
        }
        const int n = q->IsEof() || q->GetFields()->GetField(0)->IsNull()
                          ? 1
                          : q->GetFields()->GetField(0)->AsInteger() + 1;
        const std::string headColumns = ColumnList(h);
        if (headColumns.empty())
            return x.Fail("查询表" + h + "失败");
        x.Begin();
        if (!x.Run(FormatSQL(
                "INSERT INTO %s(%s,XZCS,ZZLX,ZZHM) SELECT %s, %d, %d, %q FROM %s WHERE %s",
                {h + "BG", headColumns, headColumns, n, row->GetZZLX(), row->GetZZHM(), h, x.HeadWhere()})))
            return -1;
        x.View()->SetPosition(1);
        const std::string columns = ColumnList(t);
        if (columns.empty())
            return x.Fail("查询表" + t + "失败");
        if (!x.Run(FormatSQL("INSERT INTO %s(%s,XZCS) SELECT %s, %d FROM %s WHERE %s",
                             {t + "BG", columns, columns, n, t, x.Where()})))
            return -1;
        const std::string attached = x.Where() + " AND BLB = 1";
        for (const char* sub : kAttached) {
            if (!x.Run(FormatSQL("DELETE FROM %s WHERE %s", {std::string(sub) + "BG", attached})))
                return -1;
            const std::string subColumns = ColumnList(sub);
            if (subColumns.empty())
                return x.Fail("查询表" + std::string(sub) + "失败");
            if (!x.Run(FormatSQL("INSERT INTO %s(%s) SELECT %s FROM %s WHERE %s",
                                 {std::string(sub) + "BG", subColumns, subColumns, sub, attached})))
                return -1;
        }
        x.View()->SetPosition(2);
        if (!x.Run(FormatSQL("UPDATE %s SET SBZT = 1, SBLX = 1 WHERE %s", {t, x.Where()})))
            return -1;
        x.View()->SetPosition(3);
        return x.Commit();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return x.Fail(e.what());
    }
}

int TYJSBManager::CheckCanRollBackXZ(ISCJYTZZItem* row) {
    TraceScope trace("TYJSBManager.CheckCanRollBackXZ");
    Ref<IErrorInfo> error = GetErrorInfo();
    try {
        if (row->GetSBLX() != 1) {
            error->SetError(1, "未启动更正，无需撤销更正。");
            return -1;
        }
        if (row->GetSBZT() == 2) {
            error->SetError(1, "申报待反馈，请先获取反馈后再撤销更正。");
            return -1;
        }
        if (row->GetSBZT() == 4) {
            error->SetError(1, "申报成功，不能撤销更正。");
            return -1;
        }
        const int a = Agent();
        Ref<IDBQuery> backup =
            Open(FormatSQL("SELECT BQSRZE, BQCBFYZE, YQNDKS, BTZDWJYSD FROM SCJY_YJSB_QYXXBG WHERE KJYWRID = "
                           "%d AND ID = %d AND "
                           "ZZLX = %d AND ZZHM = %q ORDER BY XZCS DESC LIMIT 1",
                           {a, row->GetID(), row->GetZZLX(), row->GetZZHM()}));
        if (!backup) {
            error->SetError(1, "查询更正表失败。");
            return -1;
        }
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        bool changed = false;
        if (!backup->IsEof()) {
            Ref<IDBFields> f = backup->GetFields();
            changed = h->GetBQSRZE() != f->GetField(0)->AsCurrency() ||
                      h->GetBQCBFYZE() != f->GetField(1)->AsCurrency() ||
                      h->GetYQNDKS() != f->GetField(2)->AsCurrency() ||
                      h->GetBTZDWJYSD() != f->GetField(3)->AsCurrency();
        }
        Ref<IDBQuery> sent =
            Open(FormatSQL("SELECT COUNT(1) FROM %s WHERE KJYWRID = %d AND ID = %d AND SBZT IN (2, 4)",
                           {investorTable_, a, row->GetID()}));
        if (!sent) {
            error->SetError(1, "查询投资者信息失败。");
            return -1;
        }
        if (!changed)
            return 0;
        if (sent->GetFields()->GetField(0)->AsInteger() > 0) {
            error->SetError(
                1, "公共部分信息已被修改，且存在修改公共信息后申报成功或待反馈的记录，不可撤销更正。");
            return -1;
        }
        error->SetError(1,
                        "当前勾选的记录公共部分信息被修改了，若继续撤销更正，则当前税款所属期内的所有记录都将"
                        "恢复到启动更正前，"
                        "是否继续？");
        return 1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TYJSBManager::DoRollBackXZ(const std::string& h, const std::string& t, ISCJYTZZItem* row,
                               IProgressView* progress) {
    TraceScope trace("TYJSBManager.DoRollBackXZ");
    InvestorCorrection x(db_.get(), GetErrorInfo(), progress,
                         [this](const std::string& sql) { return Exec(sql); });
    try {
        x.View()->Start(kRestoringDataText, 6, "进度");
        x.View()->SetPosition(0);
        x.SetInvestor(Agent(), head_->GetID(), row);
        const std::string sql = x.LatestGenerationSQL(h);
        Ref<IDBQuery> q = IsDeclarationTable(h) && IsDeclarationTable(t) ? Open(sql) : nullptr;
        if (!q)
            return x.Fail(kBizStatementFailureText + sql);
        if (q->IsEof() || q->GetFields()->GetField(0)->IsNull()) {
            TraceError("[TYJSBManager.DoRollBackXZ]表" + h + kNoBackupSuffix);
            return x.Fail("表" + h + kNoBackupSuffix);
        }
        const int n = q->GetFields()->GetField(0)->AsInteger();
        const std::string generation = x.Where() + FormatSQL(" AND XZCS = %d", {n});
        const std::string attached = x.Where() + " AND BLB = 1";
        struct Restore {
            std::string table, live, backup;
        };
        const Restore steps[] = {{h, x.HeadWhere(), generation},
                                 {t, x.Where(), generation},
                                 {kAttached[0], attached, attached},
                                 {kAttached[1], attached, attached},
                                 {kAttached[2], attached, attached}};
        x.Begin();
        for (const Restore& s : steps) {
            if (!x.Run(FormatSQL("DELETE FROM %s WHERE %s", {s.table, s.live})))
                return -1;
            x.View()->SetPosition(x.View()->GetPosition() + 1);
            const std::string columns = ColumnList(s.table);
            if (columns.empty())
                return x.Fail("查询表" + s.table + "失败");
            if (!x.Run(FormatSQL("INSERT INTO %s(%s) SELECT %s FROM %s WHERE %s",
                                 {s.table, columns, columns, s.table + "BG", s.backup})) ||
                !x.Run(FormatSQL("DELETE FROM %s WHERE %s", {s.table + "BG", s.backup})))
                return -1;
        }
        return x.Commit();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return x.Fail(e.what());
    }
}

}  // namespace kwo
