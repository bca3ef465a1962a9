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
            nlohmann::json filing = {{"id", info->GetUniqueDeclareID()},
                                     {"kind", info->GetFQBALB()},
                                     {"head", Fields(info.get())},
                                     {"rows", nlohmann::json::array()}};
            std::string missing;
            for (int r = 0; r < items->GetCount(); ++r) {
                Ref<IKWO_YHBA_FQBAItem> row = items->GetFQBAItem(r);
                Ref<INsrItem> payee = row->GetNsrItem();
                if (!payee) {
                    missing = "明细第" + std::to_string(r + 1) + "行的人员信息已不存在";
                    break;
                }
                nlohmann::json fields = Fields(row.get());
                fields["XM"] = payee->GetXM();
                fields["ZZLX"] = payee->GetZZLX();
                fields["ZZHM"] = payee->GetZZHM();
                filing["rows"].push_back(fields);
            }
            if (!missing.empty()) {
                report += Title(info.get()) + missing + "，未发送。\n";
                continue;
            }
            filings.push_back(filing);
            sending.push_back(info);
        }
        std::vector<IBusinessObject*> plain;
        for (const auto& info : sending)
            plain.push_back(info.get());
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
        road.store = [this, &sending](std::string& error) {
            if (Store().UpdateAll(kTable, sending))
                return true;
            error = Store().Error();
            return false;
        };
        Step(progress, count, count + 1, "正在发送分期备案申报……");
        std::string error;
        const FilingSendResult sent = SendAndRecord(kFamily, GetSystemBusinessInfo()->GetSDYF(), filings,
                                                    plain, road, list, report, error);
        if (sent == FilingSendResult::StoreFailed)
            return Fail("保存申报状态出错：" + error);
        Step(progress, count + 1, count + 1, "");
        // Only the filings the bureau has (or may have) stay in the caller's list.
        return Report("分期备案申报结果", report, sent == FilingSendResult::Complete ? 0 : -1);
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
        std::vector<std::string> ids;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YHBA_FQBADeclareInfo> info = list->GetDeclareInfo(i);
            if (!info)
                continue;
            if (info->GetSBZT() == 2 && info->GetFKZT() == 5) {
                waiting.push_back(info);
                ids.push_back(info->GetUniqueDeclareID());
            } else if (info->GetSBZT() == 2 && info->GetFKZT() == 3) {
                report += Title(info.get()) + "已申报成功，备案号：" + info->GetBABH() + "。\n";
            } else {
                report += Title(info.get()) + "申报失败：" + info->GetFKXX() + "。请修改后重新申报。\n";
            }
        }
        if (waiting.empty())
            return Report("分期备案反馈结果", report, 0);
        Step(progress, 0, 1, "正在获取分期备案反馈……");
        const FilingExchange fed = FetchFeedback(kFamily, GetSystemBusinessInfo()->GetSDYF(), ids);
        Step(progress, 1, 1, "");
        if (!fed.answered) {
            for (const auto& info : waiting)
                report += Title(info.get()) + "未取得反馈（" + fed.error + "），请稍后再试。\n";
            return Report("分期备案反馈结果", report, -1);
        }
        for (const auto& info : waiting) {
            const FeedbackOutcome outcome = FeedbackOutcomeOf(fed, info->GetUniqueDeclareID(), "备案号");
            report += Title(info.get()) + outcome.line + "\n";
            if (outcome.kind == FilingVerdict::Accepted) {
                info->SetFKZT(3);
                info->SetBABH(outcome.verdict.babh);
                info->SetFKXX("");
            } else if (outcome.kind == FilingVerdict::Refused) {
                info->SetSBZT(0);
                info->SetFKZT(4);
                info->SetFKXX(outcome.why);
            }
        }
        if (!Store().UpdateAll(kTable, waiting))
            return Fail("保存反馈结果出错：" + Store().Error());
        return Report("分期备案反馈结果", report, 0);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace kwo
