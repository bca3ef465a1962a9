// The instalment filings' way to the bureau and back.

#include <exception>

#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/FilingBureau.h"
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

int TKWO_YHBA_FQBADeclareInfoMgr::Declare(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) {
    if (!list)
        return Fail("没有需要申报的备案信息。");
    std::string report;
    try {
        TKWO_YHBA_FQBAManager rows;
        nlohmann::json filings = nlohmann::json::array();
        std::vector<Ref<IKWO_YHBA_FQBADeclareInfo>> sending;
        const int count = list->GetCount();
        for (int i = 0; i < count; ++i) {
            Step(progress, i, count + 1, "正在准备分期备案申报数据……");
            Ref<IKWO_YHBA_FQBADeclareInfo> info = list->GetDeclareInfo(i);
            if (!info)
                continue;
            if (info->GetSBZT() != 0) {
                report += Title(info.get()) + "已申报，不再重复发送。\n";
                continue;
            }
            Ref<IKWO_YHBA_FQBAItems> items = rows.NewItems();
            Ref<IKWO_YHBA_FQBAQuery> q =
                rows.NewQuery(info->GetUniqueDeclareID(), info->GetSDYF(), info->GetFQBALB());
            if (rows.LoadItems(q.get(), items.get(), nullptr) != 0 || items->GetCount() == 0) {
                report += Title(info.get()) + "没有备案明细，未发送。\n";
                continue;
            }
            std::string missing;
            if (!AddFilingWithPayees(
                    filings, info->GetUniqueDeclareID(), info->GetFQBALB(), Fields(info.get()),
                    items->GetCount(), [&](int r) { return items->GetFQBAItem(r); },
                    [](IBusinessObject* row) { return Fields(row); }, missing)) {
                report += Title(info.get()) + missing + "，未发送。\n";
                continue;
            }
            sending.push_back(info);
        }
        const std::vector<IBusinessObject*> plain = SendingList(sending);
        FilingSendRoad road;
        road.id = [](IBusinessObject* f) {
            return Query<IKWO_YHBA_FQBADeclareInfo>(f)->GetUniqueDeclareID();
        };
        road.title = [](IBusinessObject* f) { return Title(Query<IKWO_YHBA_FQBADeclareInfo>(f).get()); };
        road.markSent = [](IBusinessObject* f) {
            Ref<IKWO_YHBA_FQBADeclareInfo> info = Query<IKWO_YHBA_FQBADeclareInfo>(f);
            info->SetSBZT(2);
            info->SetFKZT(5);
            info->SetFKXX("");
        };
        road.markRefused = [](IBusinessObject* f, const std::string& why) {
            Ref<IKWO_YHBA_FQBADeclareInfo> info = Query<IKWO_YHBA_FQBADeclareInfo>(f);
            info->SetSBZT(0);
            info->SetFKZT(4);
            info->SetFKXX(why);
        };
        return SendPrepared(kFamily, kTable, filings, plain, road, list, progress, count,
                            "正在发送分期备案申报……", "分期备案申报结果", report);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int TKWO_YHBA_FQBADeclareInfoMgr::FeedBack(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) {
    if (!list)
        return Fail("没有需要获取反馈的备案信息。");
    std::string report;
    try {
        std::vector<Ref<IKWO_YHBA_FQBADeclareInfo>> waiting;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YHBA_FQBADeclareInfo> info = list->GetDeclareInfo(i);
            if (!info)
                continue;
            if (info->GetSBZT() == 2 && info->GetFKZT() == 5) {
                waiting.push_back(info);
            } else if (info->GetSBZT() == 2 && info->GetFKZT() == 3) {
                report += Title(info.get()) + "已申报成功，备案号：" + info->GetBABH() + "。\n";
            } else {
                report += Title(info.get()) + "申报失败：" + info->GetFKXX() + "。请修改后重新申报。\n";
            }
        }
        FeedbackRoad road;
        road.id = [](IBusinessObject* f) {
            return Query<IKWO_YHBA_FQBADeclareInfo>(f)->GetUniqueDeclareID();
        };
        road.title = [](IBusinessObject* f) { return Title(Query<IKWO_YHBA_FQBADeclareInfo>(f).get()); };
        road.numberCaption = "备案号";
        road.apply = [](IBusinessObject* f, const FeedbackOutcome& outcome) {
            Ref<IKWO_YHBA_FQBADeclareInfo> info = Query<IKWO_YHBA_FQBADeclareInfo>(f);
            if (outcome.kind == FilingVerdict::Accepted) {
                info->SetFKZT(3);
                info->SetBABH(outcome.verdict.babh);
                info->SetFKXX("");
            } else if (outcome.kind == FilingVerdict::Refused) {
                info->SetSBZT(0);
                info->SetFKZT(4);
                info->SetFKXX(outcome.why);
            }
        };
        return FetchAndRecord(kFamily, kTable, SendingList(waiting), road, progress, "正在获取分期备案反馈……",
                              "分期备案反馈结果", report);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace kwo
