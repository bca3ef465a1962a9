#include "classified/screens/FLSDSchedules.h"

#include <QString>
#include <filesystem>
#include <set>

#include "declaring/DeclaringTexts.h"
#include "declaring/FillState.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/ReliefWorkbooks.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ReliefDictIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

namespace {

std::string StateText(int state) {
    return state == 1 ? "未填写" : state == 2 ? "已填写" : state == 3 ? kIncompleteFillText : std::string();
}

std::string Money(Amount value) {
    return ui::FormatAmountText(value).toStdString();
}

Amount AmountOf(const std::string& text) {
    const std::optional<Amount> value = Amount::Parse(text);
    return value ? value->Round(2) : Amount();
}

// The payee's columns every schedule shows alike.
bool PayeeText(INsrItem* payee, const std::string& prop, std::string& text) {
    if (prop == "GH" || prop == "XM" || prop == "ZZHM" || prop == "ZZLX") {
        if (!payee)
            text.clear();
        else if (prop == "ZZLX")
            text = GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
        else
            text = payee->GetPropTextByName(prop);
        return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> PayeeInfo(INsrItem* payee) {
    std::vector<std::pair<std::string, std::string>> info;
    for (const auto& [caption, prop] :
         {std::pair{"姓名", "XM"}, std::pair{"证照类型", "ZZLX"}, std::pair{"证照号码", "ZZHM"}}) {
        std::string text;
        PayeeText(payee, prop, text);
        info.emplace_back(caption, text);
    }
    return info;
}

bool Matches(INsrItem* payee, int state, const TScheduleQuery& query) {
    auto has = [](const std::string& text, const std::string& part) {
        return part.empty() || text.find(part) != std::string::npos;
    };
    return (query.txzt == 0 || query.txzt == state) &&
           (query.gh.empty() || (payee && has(payee->GetGH(), query.gh))) &&
           (query.xm.empty() || (payee && has(payee->GetXM(), query.xm))) &&
           (query.zzhm.empty() || (payee && has(payee->GetZZHM(), query.zzhm)));
}

// "a\r\nb" as its lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines.push_back(line.trimmed().toStdString());
    return lines;
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::string& codes, const std::string& names) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::vector<std::string> c = Lines(codes), n = Lines(names);
    for (size_t i = 0; i < c.size() && i < n.size(); ++i)
        pairs.emplace_back(c[i], n[i]);
    return pairs;
}

INsrItem* PayeeOf(IKWO_YKYJ_JMSummary* summary) {
    return summary->GetNsrItem().get();
}
INsrItem* PayeeOf(IKWO_FLSD_JZXXSummery* summary) {
    return summary->GetNsr().get();
}

// What both schedules answer alike: their names, their month, their manager's error, the payee's
// columns and lines, and the summary asked for by a row.
struct TScheduleTexts {
    const char* title;
    const char* list;
    const char* edit;
    const char* unmatched;
    const char* note;
    bool nextStep;
};

template <class Manager, class Summary>
class TScheduleOf : public IScheduleSource {
  public:
    TScheduleOf(TScheduleTexts texts, Ref<Manager> manager) : texts_(texts), manager_(std::move(manager)) {}
    std::string Title() override { return texts_.title; }
    std::string ListColumns() override { return texts_.list; }
    std::string EditColumns() override { return texts_.edit; }
    std::string UnmatchedColumns() override { return texts_.unmatched; }
    std::string UnmatchedNote() override { return texts_.note; }
    bool HasNextStep() override { return texts_.nextStep; }
    int Init(bool force) override {
        return manager_ ? manager_->Init(CurrentSDYF(), force ? "FORCEUPDATE" : "") : -1;
    }
    Ref<IErrorInfo> GetErrorInfo() override { return manager_ ? manager_->GetErrorInfo() : nullptr; }

    std::string SummaryText(IBusinessObject* row, const std::string& prop) override {
        return TextOf(row, prop, &TScheduleOf::Cell);
    }
    std::string UnmatchedText(IBusinessObject* row, const std::string& prop) override {
        return TextOf(row, prop, &TScheduleOf::UnmatchedCell);
    }
    std::vector<std::pair<std::string, std::string>> SummaryInfo(IBusinessObject* row) override {
        Ref<Summary> s = Query<Summary>(row);
        if (!s)
            return {};
        std::vector<std::pair<std::string, std::string>> info = PayeeInfo(PayeeOf(s.get()));
        for (auto& line : Info(*s))
            info.push_back(std::move(line));
        return info;
    }
    std::vector<TScheduleRow> Rows(IBusinessObject* row) override {
        Ref<Summary> s = Query<Summary>(row);
        return s ? RowsOf(*s) : std::vector<TScheduleRow>{};
    }
    std::vector<std::pair<std::string, std::string>> Choices(IBusinessObject* row, const TScheduleRow& detail,
                                                             const std::string& prop) override {
        Ref<Summary> s = Query<Summary>(row);
        return s ? ChoicesOf(*s, detail, prop) : std::vector<std::pair<std::string, std::string>>{};
    }
    int Save(IBusinessObject* row, const std::vector<TScheduleRow>& rows, std::string& failure) override {
        Ref<Summary> s = Query<Summary>(row);
        return s && manager_ ? SaveOf(*s, rows, failure) : -1;
    }

  protected:
    // The schedule's own columns of a summary in the list and among the unmatched ones, its own lines
    // after the payee's in the editor, its detail rows, the choices of a column, and the save.
    virtual std::string Cell(Summary& summary, const std::string& prop) = 0;
    virtual std::string UnmatchedCell(Summary& summary, const std::string& prop) = 0;
    virtual std::vector<std::pair<std::string, std::string>> Info(Summary& summary) = 0;
    virtual std::vector<TScheduleRow> RowsOf(Summary& summary) = 0;
    virtual std::vector<std::pair<std::string, std::string>> ChoicesOf(Summary& summary,
                                                                       const TScheduleRow& detail,
                                                                       const std::string& prop) = 0;
    virtual int SaveOf(Summary& summary, const std::vector<TScheduleRow>& rows, std::string& failure) = 0;

    // The summaries `get(i)` for i below `count`, of the query when one is given.
    template <class Get>
    std::vector<Ref<IBusinessObject>> Collect(int count, Get get, const TScheduleQuery* query) {
        std::vector<Ref<IBusinessObject>> rows;
        for (int i = 0; manager_ && i < count; ++i)
            if (Ref<Summary> s = get(i); s && (!query || Matches(PayeeOf(s.get()), s->GetTXZT(), *query)))
                rows.emplace_back(s.get());
        return rows;
    }
    // The summaries of a list, of the query when one is given.
    template <class List>
    std::vector<Ref<IBusinessObject>> Collect(const Ref<List>& list, const TScheduleQuery* query) {
        return Collect(
            list ? list->GetCount() : 0, [&](int i) { return list->GetSummary(i); }, query);
    }

    TScheduleTexts texts_;
    Ref<Manager> manager_;

  private:
    // The payee's columns alike, the rest as `own` says.
    std::string TextOf(IBusinessObject* row, const std::string& prop,
                       std::string (TScheduleOf::*own)(Summary&, const std::string&)) {
        Ref<Summary> s = Query<Summary>(row);
        std::string text;
        if (!s || PayeeText(PayeeOf(s.get()), prop, text))
            return text;
        return (this->*own)(*s, prop);
    }
};

class TReliefSchedule : public TScheduleOf<IKWO_FLSD_JMXXManager, IKWO_YKYJ_JMSummary> {
  public:
    TReliefSchedule()
        : TScheduleOf({kReliefScheduleName, "FLSD_QTFB_JMSXFB_List", "FLSD_QTFB_JMSXFB_JMSXEdit",
                       "FLSD_QTFB_JMSXFB_ErrInfo", ui::kReliefUnmatchedNote, true},
                      ReliefManager()) {}

    std::vector<Ref<IBusinessObject>> Summaries(const TScheduleQuery& query) override {
        return Collect(Shown(), &query);
    }

    // The reduced tax and the exempt income of the month's income rows, over both tabs: a payee with
    // both counts once, and a summary not filled in yet counts for neither.
    TScheduleHead Head() override {
        std::set<std::string> payees;
        Amount sums[2];
        for (int method = 0; manager_ && method < 2; ++method) {
            Ref<IKWO_YKYJ_JMSummarys> list =
                method == 1 ? manager_->GetMSSRSummarys() : manager_->GetJMSummarys();
            for (int i = 0; list && i < list->GetCount(); ++i)
                if (Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i); s && s->GetTXZT() != 1) {
                    payees.insert(s->GetNSRID());
                    sums[method] = sums[method] + s->GetJMJE();
                }
        }
        TScheduleHead head;
        head.payees = static_cast<int>(payees.size());
        head.totals = {{"lblJMSE", "减免税额：", Money(sums[0]), true},
                       {"lblMSSR", "免税收入：", Money(sums[1]), false}};
        return head;
    }

    std::string Cell(IKWO_YKYJ_JMSummary& s, const std::string& prop) override {
        if (prop == "SDXM")
            return GetSDXMCodeDict()->GetNameByCode(s.GetSDXM());
        if (prop == "JMJE")
            return Money(s.GetJMJE());
        if (prop == "TXZT")
            return StateText(s.GetTXZT());
        if (prop == "CZ")
            return ScheduleEditable() && s.GetTXZT() != 2 ? "填写" : "查看";
        return {};
    }

    std::vector<std::pair<std::string, std::string>> Info(IKWO_YKYJ_JMSummary& s) override {
        return {{"所得项目", GetSDXMCodeDict()->GetNameByCode(s.GetSDXM())},
                {s.GetJMFS() == 1 ? "总免税收入" : "总减免税额", Money(s.GetJMJE())}};
    }

    std::vector<TScheduleRow> RowsOf(IKWO_YKYJ_JMSummary& s) override {
        std::vector<TScheduleRow> rows;
        Ref<IKWO_YKYJ_JMItems> items = s.GetJMItems();
        for (int i = 0; items && i < items->GetCount(); ++i)
            if (Ref<IKWO_YKYJ_JMItem> r = items->GetJMItem(i))
                rows.push_back(
                    {{"JMSX", r->GetJMSX()}, {"JMXZ", r->GetJMXZ()}, {"JMJE", r->GetJMJE().Format(2)}});
        return rows;
    }
    TScheduleRow NewRow(IBusinessObject*) override { return {{"JMSX", ""}, {"JMXZ", ""}, {"JMJE", "0.00"}}; }

    std::vector<std::pair<std::string, std::string>> ChoicesOf(IKWO_YKYJ_JMSummary& s,
                                                               const TScheduleRow& detail,
                                                               const std::string& prop) override {
        try {
            Ref<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
            if (prop == "JMSX")
                return Pairs(reliefs->GetItemCodes(s.GetJMFS(), s.GetSDXM()),
                             reliefs->GetItemNames(s.GetJMFS(), s.GetSDXM()));
            if (prop == "JMXZ") {
                const std::string item = detail.count("JMSX") ? detail.at("JMSX") : std::string();
                return Pairs(reliefs->GetNatureCodes(s.GetJMFS(), s.GetSDXM(), item),
                             reliefs->GetNatureNames(s.GetJMFS(), s.GetSDXM(), item));
            }
        } catch (const std::exception& e) {
            TraceError(std::string("[TfrmFLSDJMSXEdit.CreateEditor]") + e.what());
        }
        return {};
    }
    std::vector<std::string> ClearedBy(const std::string& prop) override {
        return prop == "JMSX" ? std::vector<std::string>{"JMXZ"} : std::vector<std::string>{};
    }

    int SaveOf(IKWO_YKYJ_JMSummary& s, const std::vector<TScheduleRow>& rows, std::string& failure) override {
        // Checked and stored as a copy: the held summary changes only with an accepted save.
        Ref<IKWO_YKYJ_JMSummary> edited = manager_->NewJMSummary();
        edited->Assign(&s);
        edited->GetJMItems()->Clear();
        for (const TScheduleRow& r : rows) {
            Ref<IKWO_YKYJ_JMItem> item = manager_->NewJMItem();
            item->SetKJYWRID(s.GetKJYWRID());
            item->SetNSRID(s.GetNSRID());
            item->SetNsrItem(s.GetNsrItem().get());
            item->SetSDYF(s.GetSDYF());
            item->SetSDXM(s.GetSDXM());
            item->SetJMFS(s.GetJMFS());
            item->SetJMSX(r.at("JMSX"));
            item->SetJMXZ(r.at("JMXZ"));
            item->SetJMJE(AmountOf(r.at("JMJE")));
            edited->GetJMItems()->Add(item.get());
        }
        if (manager_->VerifyJMSummary(edited.get()) != 0) {
            failure = "校验失败";
        } else if (manager_->SaveObject(edited.get(), "") != 0) {
            failure = "保存失败";
        } else {
            s.GetJMItems()->AssignItems(edited->GetJMItems().get());
            return 0;
        }
        return -1;
    }

    std::vector<Ref<IBusinessObject>> Unmatched() override {
        return Collect(manager_ ? manager_->GetOtherSummarys() : nullptr, nullptr);
    }
    std::string UnmatchedCell(IKWO_YKYJ_JMSummary& s, const std::string& prop) override {
        if (prop == "CWXX")
            return ui::ReliefUnmatchedText(s.GetJMFS());
        return {};
    }
    int ClearUnmatched() override {
        // One batch: a failure clears none of them.
        if (!manager_ || manager_->SaveObjects(manager_->GetOtherSummarys().get(), "SAVETYPE=DELETE;") != 0)
            return -1;
        return Init(true);
    }

    bool HasWorkbooks() override { return true; }
    void SetMethod(int method) override { method_ = method; }

    bool ImportWorkbook(QWidget* view) override {
        if (!manager_ || !ui::ImportReliefRows(view, *manager_, Shown().get()))
            return false;
        Init(true);
        return true;
    }

    void DownloadTemplate() override {
        TraceScope scope("TfrmJMSXMgr.N_MBXZClick");
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const std::string stock =
            app ? app->GetPath() + "Help/zy/" + kFLSDReliefImportTemplate : std::string();
        std::error_code ec;
        if (stock.empty() || !std::filesystem::is_regular_file(stock, ec)) {
            ui::ShowInfoMessage("分类所得减免事项附表模板文件不存在！");
            return;
        }
        const std::string target =
            ui::ReliefTargetFile("分类所得减免事项附表导入模板", "分类所得减免事项附表导入模板");
        if (target.empty() || !manager_)
            return;
        Ref<IUIService> service = GetUIService();
        ui::ShowInfoMessage(
            manager_->ExportTemplate(stock, target, service ? service->GetProgressView().get() : nullptr) == 0
                ? "分类所得减免事项附表导入模板下载成功！"
                : "分类所得减免事项附表导入模板下载失败，请稍后重新尝试下载。");
    }

    void ExportWorkbook(const TScheduleQuery& query) override {
        if (!manager_)
            return;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string month = ui::MonthCaption(CurrentSDYF()).toStdString();
        const std::string target =
            ui::ReliefTargetFile("分类所得减免事项附表导出", (agent ? agent->GetKJYWRMC() : std::string()) +
                                                                 "_" + month + "_分类所得减免事项附表");
        if (target.empty())
            return;
        Ref<IKWO_YKYJ_JMSummarys> lists[2];
        for (int method = 0; method < 2; ++method) {
            Ref<IKWO_YKYJ_JMQueryCondition> condition = manager_->NewJMQueryCondition();
            condition->SetJMFS(method);
            condition->SetTXZT(query.txzt);
            condition->SetGH(query.gh);
            condition->SetXM(query.xm);
            condition->SetZZHM(query.zzhm);
            lists[method] = manager_->NewJMSummarys();
            if (manager_->LoadObjects(condition.get(), lists[method].get()) != 0) {
                const std::string text = kReliefsReadFailureText + manager_->GetErrorInfo()->GetErrorMsg();
                TraceError(text);
                ui::ShowInfoMessage(text);
                return;
            }
        }
        if (lists[0]->GetCount() == 0 && lists[1]->GetCount() == 0) {
            ui::ShowInfoMessage(NothingToExportText(month));
            return;
        }
        if (manager_->ExportObjects(lists[0].get(), lists[1].get(), target) == 0)
            ui::ShowInfoMessage("导出成功");
        else if (manager_->GetErrorInfo()->GetErrorMsg().empty())
            ui::ShowInfoMessage(kExportFailedText);
        else
            ui::ShowErrorRecord("导出结果", manager_->GetErrorInfo().get(), "关闭");
    }

  private:
    Ref<IKWO_YKYJ_JMSummarys> Shown() {
        return !manager_ ? nullptr : method_ == 1 ? manager_->GetMSSRSummarys() : manager_->GetJMSummarys();
    }

    int method_ = 0;
};

class TDonationSchedule : public TScheduleOf<IKWO_FLSD_JZXXManager, IKWO_FLSD_JZXXSummery> {
  public:
    TDonationSchedule()
        : TScheduleOf(
              {"捐赠情况附表", "FLSD_QTFB_JZQKFB_List", "FLSD_QTFB_JZQKFB_Edit", "FLSD_QTFB_JZQKFB_ErrorInfo",
               "以下纳税人未填写准予扣除的捐赠额，但填写了捐赠情况附表，请处理：", false},
              DonationManager()) {}

    std::vector<Ref<IBusinessObject>> Summaries(const TScheduleQuery& query) override {
        return Collect(
            manager_ ? manager_->GetSummeryCount() : 0, [this](int i) { return manager_->GetSummery(i); },
            &query);
    }

    static std::string MethodText(int code) {
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        if (code == methods->GetHHCode())
            return "全额+限额";
        if (code == methods->GetQEKCCode())
            return "全额扣除的教育和公益事业捐赠";
        if (code == methods->GetXEKCCode())
            return "限额扣除的教育和公益事业捐赠";
        return {};
    }

    std::string Cell(IKWO_FLSD_JZXXSummery& s, const std::string& prop) override {
        if (prop == "JZLX")
            return MethodText(s.GetJZLXHZ());
        if (prop == "SJJZJEHZ")
            return Money(s.GetSJJZJEHZ());
        if (prop == "ZYKCJZEHZ")
            return Money(s.GetZYKCJZEHZ());
        if (prop == "TXZT")
            return StateText(s.GetTXZT());
        if (prop == "CZ")
            return ScheduleEditable() ? "填写" : "查看";
        return {};
    }

    std::vector<std::pair<std::string, std::string>> Info(IKWO_FLSD_JZXXSummery& s) override {
        return {{"捐赠类型", MethodText(s.GetJZLXHZ())},
                {kActualDonationFigure, Money(s.GetSJJZJEHZ())},
                {"允许扣除的捐赠额", Money(s.GetZYKCJZEHZ())}};
    }

    std::vector<TScheduleRow> RowsOf(IKWO_FLSD_JZXXSummery& s) override {
        std::vector<TScheduleRow> rows;
        for (int i = 0; i < s.GetItemCount(); ++i)
            if (Ref<IKWO_FLSD_JZXXItem> item = s.GetItem(i))
                rows.push_back({{"JZLX", std::to_string(item->GetJZLX())},
                                {"XMMC", item->GetXMMC()},
                                {"SJZDWMC", item->GetSJZDWMC()},
                                {"SJZDWKJYWRBM", item->GetSJZDWKJYWRBM()},
                                {"JZPZH", item->GetJZPZH()},
                                {"JZJE", item->GetJZJE().Format(2)}});
        return rows;
    }
    TScheduleRow NewRow(IBusinessObject* row) override {
        Ref<IKWO_FLSD_JZXXSummery> s = Query<IKWO_FLSD_JZXXSummery>(row);
        // A mixed summary leaves each donation's type to the clerk.
        const int method = s ? s->GetJZLXHZ() : -1;
        return {{"JZLX", method == GetYXLZJZECodeDict()->GetHHCode() ? "" : std::to_string(method)},
                {"XMMC", ""},
                {"SJZDWMC", ""},
                {"SJZDWKJYWRBM", ""},
                {"JZPZH", ""},
                {"JZJE", "0.00"}};
    }

    std::vector<std::pair<std::string, std::string>> ChoicesOf(IKWO_FLSD_JZXXSummery& s, const TScheduleRow&,
                                                               const std::string& prop) override {
        if (prop != "JZLX")
            return {};
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        const std::vector<int> codes = s.GetJZLXHZ() == methods->GetHHCode()
                                           ? std::vector<int>{methods->GetQEKCCode(), methods->GetXEKCCode()}
                                           : std::vector<int>{s.GetJZLXHZ()};
        std::vector<std::pair<std::string, std::string>> choices;
        for (int code : codes)
            choices.emplace_back(std::to_string(code), methods->GetNameOfMethod(code));
        return choices;
    }
    std::vector<std::string> ClearedBy(const std::string& prop) override {
        return prop == "JZLX" ? std::vector<std::string>{"SJZDWMC"} : std::vector<std::string>{};
    }

    int SaveOf(IKWO_FLSD_JZXXSummery& s, const std::vector<TScheduleRow>& rows,
               std::string& failure) override {
        std::vector<Ref<IKWO_FLSD_JZXXItem>> before;
        for (int i = 0; i < s.GetItemCount(); ++i)
            before.push_back(s.GetItem(i));
        s.ClearItems();
        for (const TScheduleRow& r : rows) {
            Ref<IKWO_FLSD_JZXXItem> item = manager_->NewItem();
            item->SetKJYWRID(s.GetKJYWRID());
            item->SetNSRID(s.GetNSRID());
            item->SetSDYF(s.GetSDYF());
            item->SetJZLX(r.at("JZLX").empty() ? -1 : std::atoi(r.at("JZLX").c_str()));
            item->SetXMMC(r.at("XMMC"));
            item->SetSJZDWMC(r.at("SJZDWMC"));
            item->SetSJZDWKJYWRBM(r.at("SJZDWKJYWRBM"));
            item->SetJZPZH(r.at("JZPZH"));
            item->SetJZJE(AmountOf(r.at("JZJE")));
            s.AddItem(item.get());
        }
        if (manager_->VerifyJZXXSummary(&s) != 0) {
            failure = "校验失败";
        } else if (manager_->SaveObject(&s) != 0) {
            failure = "保存失败";
        } else {
            return 0;
        }
        s.ClearItems();
        for (const Ref<IKWO_FLSD_JZXXItem>& item : before)
            s.AddItem(item.get());
        return -1;
    }

    std::vector<Ref<IBusinessObject>> Unmatched() override {
        return Collect(
            manager_ ? manager_->GetUnmatchedCount() : 0, [this](int i) { return manager_->GetUnmatched(i); },
            nullptr);
    }
    std::string UnmatchedCell(IKWO_FLSD_JZXXSummery& s, const std::string& prop) override {
        if (prop == "CWXX")
            return "未填写准予扣除的捐赠额，无需填写捐赠情况附表";
        if (prop == "JZJE")
            return Money(s.GetZYKCJZEHZ());
        return {};
    }
    int ClearUnmatched() override {
        if (!manager_ || manager_->DeleteUseLessData(CurrentSDYF()) != 0)
            return -1;
        return Init(true);
    }
};

}  // namespace

TScheduleHead IScheduleSource::Head() {
    TScheduleHead head;
    head.payees = static_cast<int>(Summaries({}).size());
    return head;
}

bool ScheduleEditable() {
    std::string message;
    Ref<IKWO_FLSD_DeclareManager> declare = DeclareManager(message);
    Ref<IKWO_DeclareInfo> info = declare ? declare->GetCurrentDeclareInfo() : nullptr;
    return info && info->GetEnabledActions().Contains(daDeclare);
}

std::unique_ptr<IScheduleSource> NewReliefSchedule() {
    return std::make_unique<TReliefSchedule>();
}

std::unique_ptr<IScheduleSource> NewDonationSchedule() {
    return std::make_unique<TDonationSchedule>();
}

}  // namespace kwo::flsdscreens
