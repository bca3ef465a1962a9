// The instalment filings' way to the bureau and back.

#include <exception>

#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/FilingBureau.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

constexpr const char* kFamily = "FQBA";

nlohmann::json Fields(IBusinessObject* record) {
    return FilingFields(
        record, {"UniqueDeclareID", "KJYWRID", "RecordKey", "SBZT", "FKZT", "FKXX", "BABH", "BASJ", "NSRID"});
}

std::string Title(IKWO_YHBA_FQBADeclareInfo* info) {
    return "[" + info->GetFQBALBMC() + " " + PropValueToText(PropKind::DateTime, info->GetBASJ()) + "]";
}

}  // namespace

TKWO_YHBA_FQBADeclareInfoMgr::FilingRoad TKWO_YHBA_FQBADeclareInfoMgr::Road() {
    return Describe<IKWO_YHBA_FQBADeclareInfo>(
        {.family = kFamily,
         .table = kTable,
         .preparingText = "正在准备分期备案申报数据……",
         .sendingText = "正在发送分期备案申报……",
         .declareCaption = "分期备案申报结果",
         .fetchingText = "正在获取分期备案反馈……",
         .feedbackCaption = "分期备案反馈结果",
         .numberCaption = "备案号"},
        [](IKWO_YHBA_FQBADeclareInfo* info) { return info->GetUniqueDeclareID(); }, Title,
        [](IKWO_YHBA_FQBADeclareInfo* info) {
            info->SetSBZT(2);
            info->SetFKZT(5);
            info->SetFKXX("");
        },
        [](IKWO_YHBA_FQBADeclareInfo* info, const std::string& why) {
            info->SetSBZT(0);
            info->SetFKZT(4);
            info->SetFKXX(why);
        },
        [](IKWO_YHBA_FQBADeclareInfo* info, const FeedbackOutcome& outcome) {
            if (outcome.kind == FilingVerdict::Accepted) {
                info->SetFKZT(3);
                info->SetBABH(outcome.verdict.babh);
                info->SetFKXX("");
            } else if (outcome.kind == FilingVerdict::Refused) {
                info->SetSBZT(0);
                info->SetFKZT(4);
                info->SetFKXX(outcome.why);
            }
        });
}

int TKWO_YHBA_FQBADeclareInfoMgr::Declare(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) {
    if (!list)
        return Fail(kNoFilingsToDeclareText);
    TKWO_YHBA_FQBAManager rows;
    return DeclareEach<IKWO_YHBA_FQBADeclareInfo>(
        Road(), list, progress,
        [&rows](IKWO_YHBA_FQBADeclareInfo* info, nlohmann::json& filings, std::string& report) {
            if (info->GetSBZT() != 0) {
                report += Title(info) + kNotSentAgainLine;
                return false;
            }
            Ref<IKWO_YHBA_FQBAItems> items = rows.NewItems();
            Ref<IKWO_YHBA_FQBAQuery> q =
                rows.NewQuery(info->GetUniqueDeclareID(), info->GetSDYF(), info->GetFQBALB());
            const int count = rows.LoadItems(q.get(), items.get(), nullptr) == 0 ? items->GetCount() : 0;
            return AddFilingWithPayees(
                filings, info->GetUniqueDeclareID(), info->GetFQBALB(), Fields(info), count,
                [&](int r) { return items->GetFQBAItem(r); },
                [](IBusinessObject* row) { return Fields(row); }, Title(info), report);
        });
}

int TKWO_YHBA_FQBADeclareInfoMgr::FeedBack(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) {
    if (!list)
        return Fail(kNoFilingsToFetchText);
    return FeedBackEach<IKWO_YHBA_FQBADeclareInfo>(
        Road(), list, progress, [](IKWO_YHBA_FQBADeclareInfo* info, std::string& report) {
            if (info->GetSBZT() == 2 && info->GetFKZT() == 5)
                return true;
            if (info->GetSBZT() == 2 && info->GetFKZT() == 3)
                report += Title(info) + "已申报成功，备案号：" + info->GetBABH() + "。\n";
            else
                report += Title(info) + "申报失败：" + info->GetFKXX() + "。请修改后重新申报。\n";
            return false;
        });
}

}  // namespace kwo
