#include "outside/brisden/DeclareFeedback.h"

#include "framework/services/ProgressViewIntf.h"
#include "outside/brisden/SBInfo.h"
#include "outside/corvane/KWOQueryManagerIntf.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::brisden {

std::string DeclareKindName(const std::string& kind) {
    if (kind == kSBZL_Withholding)
        return "扣缴个人所得税报告表";
    if (kind == kSBZL_RestrictedStock)
        return kRestrictedSharesReportName;
    if (kind == kSBZL_SpecificIndustry)
        return "特定行业个人所得税年度申报表";
    return kind;
}

namespace {

std::string StateText(const TOldDeclare& d) {
    if (d.sendState != 2)
        return "未申报";
    switch (d.processState) {
        case 3:
            return "申报成功";
        case 4:
            return "申报失败";
        case 5:
        case 0:
        case 1:
            return "税局处理中";
        default:
            return "已申报";
    }
}

}  // namespace

std::vector<TOldDeclare> TDeclareFeedback::GetDeclareList() {
    TContext c;
    std::string error;
    std::vector<TOldDeclare> list;
    if (!Context(c, error) || !LoadDeclares(*c.db, c.agent, "SDYF DESC, SBZL", list, error)) {
        std::lock_guard lock(mutex_);
        error_ = error;
    }
    return list;
}

int TDeclareFeedback::FetchFeedback(std::vector<TOldDeclare>& records, const TFeedbackOptions& options,
                                    IProgressView* progress) {
    TContext c;
    std::string error;
    std::vector<TOldDeclare> stored;
    if (!Context(c, error) || !LoadDeclares(*c.db, c.agent, "SDYF DESC, SBZL", stored, error)) {
        std::lock_guard lock(mutex_);
        error_ = "获取申报反馈失败：" + error;
        return -1;
    }
    if (progress && options.showProgress)
        progress->Start("正在获取申报反馈，请稍候", static_cast<int>(records.size()), "申报反馈");
    std::string text;
    int step = 0;
    for (TOldDeclare& record : records) {
        for (const TOldDeclare& s : stored)
            if (s.wysbh == record.wysbh)
                record = s;
        if (!text.empty())
            text += "\n";
        text += "所属月份" + record.sdyf + " " + DeclareKindName(record.kind) + "：" + StateText(record);
        if (record.processState == 3)
            text += "，应缴税额" + record.tax.Format(2) + "元" + (record.paid ? "（已缴款）" : "");
        if (progress && options.showProgress)
            progress->SetPosition(++step);
    }
    if (progress && options.showProgress)
        progress->Finish();
    std::lock_guard lock(mutex_);
    result_ = TFeedbackResult{1, {}, text};
    return 0;
}

TFeedbackResult TDeclareFeedback::GetResult() {
    std::lock_guard lock(mutex_);
    return result_;
}

int TDeclareFeedback::GetFeedbackDetailState(const TOldDeclare& record) {
    if (record.paid)
        return 1;
    if (record.processState == 3 && record.tax.IsZero())
        return 2;
    return 0;
}

std::string TDeclareFeedback::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace kwo::brisden
