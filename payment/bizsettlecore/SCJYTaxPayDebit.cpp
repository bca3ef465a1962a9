// The debit under an agreement (J100), its results (J101), the settlement state of a declaration (J102)
// and the UnionPay payment order (J128).

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/bizsettlecore/SCJYTaxPayManager.h"
#include "payment/settlecore/SettleSupport.h"

namespace kwo {

using nlohmann::json;
using nlohmann::ordered_json;
using settle::Text;

namespace {

constexpr const char* kUnknownState =
    " 缴款状态为【状态不明】，需等待系统后台处理，可隔天再重新获取反馈或与主管税务机关确认缴款结果，尽可能避"
    "免产生"
    "滞纳金";

// The levy line of a record, as J100, J128 and J104 send it.
ordered_json LevyLine(ITaxPayItem* item, bool amountsAsText) {
    auto amount = [&](Amount a) {
        return amountsAsText ? ordered_json(a.Format(2)) : ordered_json(a.ToDouble());
    };
    return {{"sbxh", item->GetDeclareInfo()->GetSBXH()}, {"ybtskxh", item->GetYBTSKXH()},
            {"sjje", amount(item->GetSJSE())},           {"znj", amount(item->GetZNJ())},
            {"skssswjgDm", item->GetSKSSSWJGDM()},       {"version", item->GetVERSION()}};
}

std::string Person(ITaxPayItem* item) {
    return item->Investor()->GetTZZXM() + "-" + item->Investor()->GetZZHM();
}

}  // namespace

std::string TSCJYTaxPayManager::NotAssessed(ITaxPayItem* item) {
    return "投资人" + item->Investor()->GetTZZXM() + "（证照号码：" + item->Investor()->GetZZHM() +
           "）在核定信息中不存在，不能缴款。";
}

ordered_json TSCJYTaxPayManager::LevyRequest(ITaxPayItem* item, ITZZXXItem* assessed, bool amountsAsText) {
    return {{"requestId", GetBaseFuncs()->NewUniqueID()},
            {"nsrdah", assessed->GetNSRDAH()},
            {"jyqdDm", "13"},
            {"kpSkDTOs", ordered_json::array({LevyLine(item, amountsAsText)})}};
}

int TSCJYTaxPayManager::BuildKKQQJson(std::string& text, ITaxPayItem* item) {
    TraceScope trace(Where("BuildKKQQJson"));
    Ref<ITZZXXItem> assessed = Assessed(item, "BuildKKQQJson");
    if (!assessed) {
        error_->SetError(1, NotAssessed(item));
        return -1;
    }
    Ref<ISCJYTaxPayXYItem> x = item->GetPayXY();
    if (!x)
        x = NewXYItem();
    const ordered_json levy = LevyRequest(item, assessed.get(), false);
    ordered_json body = {{"yblsh", item->GetYBLSH()},
                         {"requestId", levy["requestId"]},
                         {"nsrdah", levy["nsrdah"]},
                         {"jyqdDm", "13"}};
    body["sfxyInfoDTO"] = {{"djxh", x->GetDJXH()},
                           {"skssswjgdm", x->GetSKSSSWJGDM()},
                           {"sfxyh", x->GetSFXYH()},
                           {"yhhbdm", x->GetYHHBDM()},
                           {"yhyywddm", x->GetYHYYWDDM()},
                           {"xzqhszdm", x->GetXZQHSZDM()},
                           {"qsyhhh", x->GetQSYHHH()},
                           {"khyhhh", x->GetKHYHHH()},
                           {"jkzh", x->GetJKZH()},
                           {"jkzhmc", x->GetJKZHMC()},
                           {"sfxyztdm", x->GetSFXYZTDM()},
                           {"sfxyyzxx", x->GetSFXYYZXX()},
                           {"sfxyyztgrq", x->GetSFXYYZTGRQ()},
                           {"pkbz", x->GetPKBZ()}};
    body["kpSkDTOs"] = levy["kpSkDTOs"];
    text = body.dump();
    return 0;
}

int TSCJYTaxPayManager::TaxPay(ITaxPayItems* items, IProgressView* progress) {
    return GuardedShown(
        "TaxPay", items != nullptr, progress, kSendingPaymentText, 50, [&](IProgressView* view) {
            GetCAManager()->SetCAOption(1);
            for (int i = 0; i < items->GetCount(); ++i) {
                Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
                const std::string earlier = item->GetYBLSH();
                item->SetYBLSH(GetBaseFuncs()->NewUniqueID());
                // The request is made before anything is stored: a record that cannot be sent is never
                // marked as sent.
                std::string request;
                if (BuildKKQQJson(request, item.get()) != 0) {
                    item->SetYBLSH(earlier);
                    return -1;
                }
                item->SetKKFHDM("003");
                if (InTransaction([&] {
                        return UpdateWSJK(item.get()) == 0 && UpdateSBZB(item.get()) == 0 ? 0 : -1;
                    }) != 0)
                    return -1;
                std::string answer;
                if (!Post("J100", request, answer, "TaxPay"))
                    return 1;
            }
            view->SetPosition(100);
            return 0;
        });
}

int TSCJYTaxPayManager::DoFeedBack(ITaxPayItem* item, std::string& data) {
    TraceScope trace(Where("DoFeedBack"));
    data.clear();
    error_->Clear();
    std::string answer;
    const bool posted = Post("J101", json({{"yblsh", item->GetYBLSH()}}).dump(), answer, "DoFeedBack");
    const json reply = json::parse(answer, nullptr, false);
    const std::string errorCode = reply.is_object() ? Text(reply, "errorCode") : "";
    if (errorCode == "10042") {
        // Still being processed: the record keeps waiting, whatever the answer's type.
        error_->SetError(1, Text(reply, "errorMessage"));
        TraceError("[TSCJYTaxPayManager.DoFeedBack]" + error_->GetErrorMsg());
        return 1;
    }
    if (!posted) {
        if (reply.is_object()) {
            Ref<IErrorInfo> kept = NewErrorInfo();
            kept->Assign(error_.get());
            MarkPaymentFailed(item, kept->GetErrorMsg());
            error_->Assign(kept.get());
        }
        return -1;
    }
    if (!reply.is_object()) {
        error_->SetError(1, kNoPaymentResultText);
        TraceError("[TSCJYTaxPayManager.DoFeedBack]没有返回缴款结果。（LResponse = nil）");
        return -1;
    }
    if (errorCode == "10043") {
        const std::string message = Text(reply, "errorMessage");
        MarkPaymentFailed(item, message);
        error_->SetError(1, message);
        TraceError("[TSCJYTaxPayManager.DoFeedBack]" + message);
        return -1;
    }
    data = DataText(answer);
    if (!data.empty() && data != "null")
        return 0;
    data.clear();
    error_->SetError(1, kNoPaymentResultText);
    TraceError("[TSCJYTaxPayManager.DoFeedBack]没有返回缴款结果。（data = '）");
    return -1;
}

void TSCJYTaxPayManager::MarkPaymentFailed(ITaxPayItem* item, const std::string& reason) {
    item->SetKKFHDM("002");
    if (!reason.empty())
        item->SetKKFHMC(reason);
    item->SetYBLSH("");
    InTransaction([&] {
        const int stored = item->GetJKLX() == 2 ? UpdateYLJK(item) : UpdateWSJK(item);
        return stored == 0 && UpdateSBZB(item) == 0 ? 0 : -1;
    });
}

int TSCJYTaxPayManager::DealWithKKFK_JSON(ITaxPayItem* item, const std::string& data) {
    TraceScope trace(Where("DealWithKKFK_JSON"));
    error_->Clear();
    if (!item || data.empty())
        return -1;
    const json results = json::parse(data, nullptr, false);
    const json* first = results.is_array() && !results.empty() ? &results[0]
                        : results.is_object()                  ? &results
                                                               : nullptr;
    if (!first || !first->is_object())
        return -1;
    const std::string code = Text(*first, "code");
    const int outcome = code == "SUCCESS" ? 0 : code == "ZTBM" ? 1 : -1;
    item->SetKKFHDM(outcome == 0 ? "000" : outcome == 1 ? "004" : "002");
    item->SetKKFHMC(Text(*first, "message"));
    item->SetDZSPHM(Text(*first, "dzsphm"));
    const int stored = InTransaction([&] {
        if (UpdateWSJK(item) != 0)
            return -1;
        return UpdateSBZB(item);
    });
    return stored != 0 ? stored : outcome;
}

int TSCJYTaxPayManager::FollowUp(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                                 IProgressView* progress,
                                 const std::function<bool(ITaxPayItem*, std::string&)>& line) {
    error_->Clear();
    if (!items && !condition)
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    settle::FullOnExit full(view.get());
    view->Start(kFetchingFeedbackInfoText, 100, "进度");
    view->SetPosition(20);
    Ref<ITaxPayItems> list(items);
    if (!list) {
        condition->SetPayState(5);
        if (LoadObjects(list, condition, nullptr) != 0)
            return -1;
    }
    if (settle::FollowUpCount(error_.get(), "TSCJYTaxPayManager.FeedBack", list->GetCount()) != 0)
        return -1;
    view->SetText(kFetchingFeedbackText);
    view->SetPosition(50);
    std::string text;
    int unpaid = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<ITaxPayItem> item = list->GetTaxPayItem(i);
        std::string tail;
        if (!line(item.get(), tail))
            ++unpaid;
        text += "\n\r" + Person(item.get()) + tail;
    }
    error_->SetError(1, text);
    return unpaid == 0 ? 0 : unpaid == list->GetCount() ? -1 : 1;
}

int TSCJYTaxPayManager::FeedBack(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                                 IProgressView* progress) {
    return Guarded("FeedBack", [&] {
        return FollowUp(items, condition, progress, [&](ITaxPayItem* item, std::string& tail) {
            std::string data;
            const int fed = DoFeedBack(item, data);
            if (fed != 0) {
                tail = (fed == 1 ? " 缴款未完成，原因：" : " 缴款失败，原因：") + error_->GetErrorMsg();
                return false;
            }
            const int dealt = DealWithKKFK_JSON(item, data);
            if (dealt == -1)
                tail = " 缴款失败，原因：" + error_->GetErrorMsg();
            else if (dealt == 1)
                tail = std::string(kUnknownState) + "。";
            else
                tail = " 缴款成功。";
            return dealt == 0;
        });
    });
}

int TSCJYTaxPayManager::DoGetTaxPaymentResult(ITaxPayItem* item, const char* step) {
    TraceScope trace(Where(step));
    error_->Clear();
    Ref<ITZZXXItem> assessed = Assessed(item, step);
    if (!assessed) {
        error_->SetError(1, NotAssessed(item));
        return -1;
    }
    const ordered_json body = {{"nsrdah", assessed->GetNSRDAH()},
                               {"sbxh", item->GetDeclareInfo()->GetSBXH()}};
    std::string answer;
    if (!Post("J102", body.dump(), answer, step))
        return -1;
    const std::string dataText = DataText(answer);
    const json data = json::parse(dataText, nullptr, false);
    if (dataText.empty() || dataText == "null" || !data.is_object()) {
        error_->SetError(1, "没有返回明细状态。");
        TraceError("[" + Where(step) + "]没有返回明细状态。");
        return -1;
    }
    const std::string state = Text(data, "jsztDm");
    if (Text(data, "sfwcjs") == "Y")
        item->SetKKFHDM("000");
    else if (state == "01" || state == "02" || state == "04")
        item->SetKKFHDM("");
    else if (state == "03")
        item->SetKKFHDM("004");
    else if (state == "00" || state == "05" || state == "06" || state == "07")
        item->SetKKFHDM("000");
    else
        TraceError("[" + Where(step) + "] 局端明细状态不正确jsztDm=" + state);
    return UpdateSBZB(item) == 0 ? 0 : -1;
}

int TSCJYTaxPayManager::GetTaxPaymentResult(ITaxPayItem* item, IProgressView* progress) {
    return GuardedShown("GetTaxPaymentResult", item != nullptr, progress, "正在获取缴款明细结果", 20,
                        [&](IProgressView*) { return DoGetTaxPaymentResult(item, "GetTaxPaymentResult"); });
}

int TSCJYTaxPayManager::GetTaxPaymentResults(ITaxPayItems* items, ISCJYTaxPayCondition* condition,
                                             IProgressView* progress) {
    return Guarded("GetTaxPaymentResults", [&] {
        return FollowUp(items, condition, progress, [&](ITaxPayItem* item, std::string& tail) {
            if (DoGetTaxPaymentResult(item, "DoGetTaxPaymentResult") != 0) {
                tail = " 缴款失败，原因：" + error_->GetErrorMsg();
                return false;
            }
            const std::string code = item->GetKKFHDM();
            if (code.empty())
                tail = " 当前还未缴款，请先缴款后再获取反馈";
            else if (code == "004")
                tail = kUnknownState;
            else
                tail = " 缴款成功。";
            return !code.empty() && code != "004";
        });
    });
}

int TSCJYTaxPayManager::PayTax_YLJK(ITaxPayItem* item, std::string& content, IProgressView* progress) {
    content.clear();
    return GuardedShown(
        "PayTax_YLJK", item != nullptr, progress, kSendingPaymentText, 50, [&](IProgressView* view) {
            GetCAManager()->SetCAOption(1);
            Ref<ITZZXXItem> assessed = Assessed(item, "BuildYLJKQQJson");
            if (!assessed) {
                error_->SetError(1, NotAssessed(item));
                return -1;
            }
            ordered_json body = LevyRequest(item, assessed.get(), false);
            ordered_json order = {{"requestId", body["requestId"]},
                                  {"nsrdah", body["nsrdah"]},
                                  {"nsrMc", assessed->GetXM()},
                                  {"jyqdDm", "13"},
                                  {"yhhbDm", ""},
                                  {"yhyywdDm", ""},
                                  {"yhzh", ""},
                                  {"kpSkDTOs", body["kpSkDTOs"]}};
            item->SetKKFHDM("003");
            item->SetYBLSH(GetBaseFuncs()->NewUniqueID());
            if (InTransaction([&] { return UpdateYLJK(item); }) != 0)
                return -1;
            std::string answer;
            const bool posted = Post("J128", order.dump(), answer, "PayTax_YLJK");
            const json reply = json::parse(answer, nullptr, false);
            // The order is the payer's payment page: only its outcome goes to the trace log.
            TraceMessage(
                "[TSCJYTaxPayManager.PayTax_YLJK]type=" + (reply.is_object() ? Text(reply, "type") : "") +
                " errorCode=" + (reply.is_object() ? Text(reply, "errorCode") : ""));
            int result = -1;
            if (!posted) {
                result = 1;
                if (!reply.is_object()) {
                    TraceError("[TSCJYTaxPayManager.PayTax_YLJK]  " + error_->GetErrorMsg());
                    return result;
                }
                if (Text(reply, "type") != "SUCCESS") {
                    const std::string code = Text(reply, "errorCode");
                    std::string message = "缴款失败，请稍候再缴款。";
                    if (code == "LW_WBJR_KP_UNION_PAY_LOCKED") {
                        message =
                            "因您之前在银联缴款界面未成功缴款，造成银联端锁定，需30分钟后才能解锁，请稍候再缴"
                            "款"
                            "。";
                    } else if (code == "LW_WBJR_KP_PAYED") {
                        message = "该笔记录已缴款成功，无需再次缴款。";
                        item->SetKKFHDM("000");
                        UpdateSBZB(item);
                    } else if (code == "LW_WBJR_KP_EXISTS_SP") {
                        message = "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。";
                    }
                    error_->SetError(1, message);
                    TraceError("[TSCJYTaxPayManager.PayTax_YLJK]" + message);
                    return result;
                }
            }
            const std::string data = DataText(answer);
            if (!answer.empty() && answer != "null" && !data.empty() && data != "null") {
                content = data;
                view->SetPosition(100);
                return 0;
            }
            error_->SetError(1, "没有返回银联信息。");
            TraceError("[TSCJYTaxPayManager.PayTax_YLJK]没有返回银联信息。");
            return result;
        });
}

}  // namespace kwo
