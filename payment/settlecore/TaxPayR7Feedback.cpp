// The payment results: the reply of a synchronous debit, the results of asynchronous debits (J023), the
// declaring modules' own feedback, and what is left to pay when the payment screen opens.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "declaring/PaidModules.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/TesseraIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/settlecore/SettleSupport.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace kwo {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace settle;

namespace {

// What the bureau said to one J023; `made` false when the request could not even be built.
struct DebitResult {
    bool made = false;
    int code = 0;
    json reply;
};

DebitResult AskDebitResult(IWireLink* wire, ITaxPayR7PCItem* batch) {
    Ref<INetInfo> request = wire->NewNetInfo("J023");
    if (!request)
        return {};
    request->SetRequestData(json({{"yblsh", batch->GetYBLSH()}}).dump());
    const int code = wire->HttpPost(request.get());
    return {true, code, json::parse(request->GetResponseData(), nullptr, false)};
}

constexpr const char* kUnknownVoucher = "处理扣款反馈信息出错！具体信息：应征凭证序号不存在！";

// The present child elements of an XML entry, trimmed, as members.
json Members(pugi::xml_node node, std::initializer_list<std::pair<const char*, const char*>> names) {
    json out = json::object();
    for (const auto& [element, member] : names)
        if (node.child(element))
            out[member] = Trimmed(node, element);
    return out;
}

// A synchronous debit reply in the form of an asynchronous result; false when it lacks a list.
bool ReplyAsResult(pugi::xml_node root, json& result) {
    pugi::xml_node grid = root.child("yzxxGrid");
    if (!grid || !grid.child("yzxxGridlb"))
        return false;
    json entries = json::array();
    for (pugi::xml_node e : grid.children()) {
        if (e.type() != pugi::node_element)
            continue;
        json entry =
            Members(e, {{"dzsphm", "dzsphm"}, {"kkfhmc", "kkfhmc"}, {"kkfhDm", "kkfhdm"}, {"sjse", "sjse"}});
        pugi::xml_node details = e.child("szmxGrid");
        if (!details || !details.child("szmxGridlb"))
            return false;
        json list = json::array();
        for (pugi::xml_node m : details.children("szmxGridlb"))
            list.push_back(Members(m, {{"yzpzxh", "yzpzxh"},
                                       {"yzpzmxxh", "yzpzmxxh"},
                                       {"ybtse", "ybtse"},
                                       {"skgkDm", "skgkDm"},
                                       {"zsswjgDm", "zsswjgDm"},
                                       {"zspmDm", "zspmDm"},
                                       {"zspmMc", "zspmMc"},
                                       {"sl", "sl"},
                                       {"skssqq", "skssqq"},
                                       {"skssqz", "skssqz"}}));
        entry["szmxLb"] = list;
        entries.push_back(entry);
    }
    result = json{{"kkfkLb", entries}};
    return true;
}

bool Between(const std::string& month, ITaxPayR7PCQueryCondition* c) {
    return month >= c->GetSDYF_Q() && month <= c->GetSDYF_Z();
}

}  // namespace

bool TTaxPayR7Manager::ApplyDebitResult(ITaxPayR7PCItems* batches, const json& reply, int& outcome) {
    if (!reply.is_object() || !reply.contains("kkfkLb") || !reply["kkfkLb"].is_array() ||
        reply["kkfkLb"].empty()) {
        error_->SetError(2006005, kBadArrears);
        return false;
    }
    // Every entry must name a batch before anything changes: an answer that is not ours stores nothing.
    std::vector<std::pair<Ref<ITaxPayR7PCItem>, const json*>> found;
    for (const json& entry : reply["kkfkLb"]) {
        if (!entry.is_object() || !entry.contains("szmxLb") || !entry["szmxLb"].is_array() ||
            entry["szmxLb"].empty() || Text(entry["szmxLb"][0], "yzpzxh").empty()) {
            error_->SetError(2006005, kBadArrears);
            return false;
        }
        const int index = batches->IndexOfYZPZXH(Text(entry["szmxLb"][0], "yzpzxh"));
        if (index < 0) {
            error_->SetError(2006012, kUnknownVoucher);
            return false;
        }
        Ref<ITaxPayR7PCItem> b = batches->GetPCItem(index);
        if (!b) {
            error_->SetError(2006009, "处理扣款反馈信息出错！具体信息：获取缴款明细信息失败！");
            return false;
        }
        found.emplace_back(b, &entry);
    }
    std::string code;                               // an entry without a code has the previous entry's
    std::map<ITaxPayR7PCItem*, std::string> marks;  // per batch: "1" per entry debited, "0" per entry not
    for (auto& [b, entry] : found) {
        if (entry->contains("dzsphm"))
            b->SetDZSPHM(Text(*entry, "dzsphm"));
        if (entry->contains("kkfhmc"))
            b->SetKKFHMC(Text(*entry, "kkfhmc"));
        if (entry->contains("kkfhdm"))
            code = Text(*entry, "kkfhdm");
        marks[b.get()] += code == "000" ? "1" : "0";
        if (code == "000" && entry->contains("sjse"))
            b->SetSJSE(b->GetSJSE() + Money(Text(*entry, "sjse")));
        b->SetKKFKTBBZ(1);
        Ref<ITaxPayR7ZSPMItems> details = b->GetZSPMItems();
        for (const json& m : (*entry)["szmxLb"]) {
            const int number = m.contains("yzpzmxxh") ? Number(Text(m, "yzpzmxxh"), -1) : 0;
            Ref<ITaxPayR7ZSPMItem> d = details->GetZSPMItem(details->IndexOfYZPZMXXH(number));
            if (!d) {
                d = details->AddNew();
                d->SetWYSBH(b->GetWYSBH());
            }
            d->SetYZPZMXXH(number);
            FillPaid(d.get(), [&](const char* name) -> std::optional<std::string> {
                if (!m.contains(name))
                    return std::nullopt;
                return Text(m, name);
            });
        }
    }
    // Each named batch's code from its entries: all debited "000", none "002", else "001"; the outcome
    // is the last such batch's.
    outcome = 0;
    for (int i = 0; i < batches->GetCount(); ++i) {
        Ref<ITaxPayR7PCItem> b = batches->GetPCItem(i);
        auto it = marks.find(b.get());
        if (it == marks.end())
            continue;
        const bool debited = it->second.find('1') != std::string::npos;
        const bool refused = it->second.find('0') != std::string::npos;
        b->SetKKFHDM(!refused ? "000" : debited ? "001" : "002");
        outcome = !refused ? 0 : debited ? 2 : -1;
    }
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    if (UpdateJKZB(batches, nullptr) != 0 || UpadteJKZT(batches) != 0) {
        db->RollbackTrans();
        return false;
    }
    if (!db->CommitTrans()) {
        error_->SetError(1000002, kDatabaseFailureText);
        return false;
    }
    return true;
}

int TTaxPayR7Manager::DealWithKKFK_JSON(ITaxPayR7PCItems* batches, const json& reply) {
    if (!batches || reply.is_null() || reply.is_discarded())
        return -1;
    int outcome = 0;
    return ApplyDebitResult(batches, reply, outcome) ? outcome : -1;
}

int TTaxPayR7Manager::DealKKFK(ITaxPayR7PCItems* batches, const std::string& replyFile) {
    return Guarded("DealKKFK", [&] {
        if (!batches)
            return -1;
        std::error_code ec;
        if (replyFile.empty() || !fs::exists(replyFile, ec)) {
            Ref<IErrorInfo> wire = GetWireLink()->GetErrorInfo();
            if (!wire->GetErrorMsg().empty())
                error_->Assign(wire.get());
            else
                error_->SetError(2006016, "税局未收到您的扣款请求，请重新尝试扣款操作。");
            return -1;
        }
        pugi::xml_document doc;
        doc.load_file(replyFile.c_str());
        if (!doc.document_element()) {
            error_->SetError(2006006, kNoFeedbackFileText);
            return -1;
        }
        json result;
        if (!ReplyAsResult(doc.document_element(), result)) {
            error_->SetError(2006005, kBadArrears);
            return -1;
        }
        int outcome = 0;
        if (!ApplyDebitResult(batches, result, outcome))
            return -1;
        WriteLog("获取扣款反馈成功。");
        return outcome;
    });
}

int TTaxPayR7Manager::DoFeedBack(IKWO_DeclareInfos* declarations) {
    for (int i = 0; i < declarations->GetCount(); ++i) {
        Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i);
        const TDeclareModule* module = d ? PaidModuleOf(d->GetBBLB()) : nullptr;
        if (!module || !d->GetEnabledActions().Contains(daFeedback))
            continue;
        Ref<IKWO_DeclareManager> manager = module->sharedManager();
        if (!manager)
            continue;
        if (manager->FeedBack(d.get(), nullptr) != 0) {
            error_->Assign(manager->GetErrorInfo().get());
            return -1;
        }
    }
    return 0;
}

int TTaxPayR7Manager::FeedBack(ITaxPayR7PCQueryCondition* condition, IProgressView* progress) {
    return GuardedShown("FeedBack", true, progress, kFetchingFeedbackInfoText, 20, [&](IProgressView* view) {
        Ref<IKWO_DeclareInfos> all;
        if (LoadDeclareInfos(all) != 0 && all->GetCount() == 0)
            return -1;
        Ref<IKWO_DeclareInfos> kept(new TKWO_DeclareInfos);
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> d = all->GetDeclareInfo(i);
            if (d->GetSBBZ() == 2 && Between(d->GetSDYF(), condition))
                kept->AddDeclareInfo(d.get());
        }
        view->SetPosition(50);
        if (kept->GetCount() == 0) {
            error_->SetError(2002007, "不存在需要获取反馈的记录！");
            return -1;
        }
        if (DoFeedBack(kept.get()) != 0)
            return -1;
        WriteLog("用户进行了缴款反馈。");
        view->SetPosition(100);
        return 0;
    });
}

int TTaxPayR7Manager::AutoFeedBack(ITaxPayR7PCQueryCondition* condition, bool& canPay,
                                   IProgressView* progress) {
    return GuardedShown(
        "AutoFeedBack", true, progress, kFetchingFeedbackInfoText, 20, [&](IProgressView* view) {
            canPay = true;
            Ref<IKWO_DeclareInfos> declarations;
            // A failing module is named; the others' declarations are still looked at.
            const bool loaded = LoadDeclareInfos(declarations) == 0;
            const std::string moduleFailure = loaded ? "" : error_->GetErrorMsg();
            if (!loaded && declarations->GetCount() == 0)
                return -1;
            using Group = std::vector<Ref<IKWO_DeclareInfo>>;
            Group all, undeclared, unsettled, paid, noNeed, inProgress, toPay;
            for (int i = 0; i < declarations->GetCount(); ++i) {
                Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i);
                if (!Between(d->GetSDYF(), condition) || d->GetSBRS() == 0)
                    continue;
                all.push_back(d);
                const int kk = d->GetKKFKBZ(), sb = d->GetSBBZ();
                if ((kk == 0 || kk == 2) && (sb == 0 || sb == 1))
                    undeclared.push_back(d);
                else if ((kk == 0 || kk == 2) && sb == 2)
                    unsettled.push_back(d);
                else if (kk == 1)
                    paid.push_back(d);
                else if (kk == 3)
                    noNeed.push_back(d);
                else if (kk == 5)
                    inProgress.push_back(d);
            }
            const std::string period = GetPeriodText(condition);
            auto tell = [&](const std::string& message) {
                error_->SetError(2002007, moduleFailure.empty() ? message : message + "\n\r" + moduleFailure);
            };
            if (all.empty() || undeclared.size() == all.size()) {
                tell(period + "申报未完成，暂无需缴款。");
                return -1;
            }
            if (paid.size() + noNeed.size() + inProgress.size() == all.size()) {
                tell(period + (noNeed.size() == all.size() ? "税款不足一元，无需缴款。"
                               : inProgress.empty()        ? "缴款已经完成，暂无需缴款。"
                                                    : "缴款未完成，请点击【缴款反馈】按钮查询缴款结果。"));
                canPay = false;
                return 0;
            }
            if (!unsettled.empty()) {
                Ref<IKWO_DeclareInfos> asked(new TKWO_DeclareInfos);
                for (const auto& d : unsettled)
                    asked->AddDeclareInfo(d.get());
                if (DoFeedBack(asked.get()) != 0)
                    return -1;
                for (auto it = unsettled.end(); it != unsettled.begin();) {
                    --it;
                    Group* to = (*it)->GetKKFKBZ() == 1   ? &paid
                                : (*it)->GetKKFKBZ() == 3 ? &noNeed
                                : (*it)->GetSBFKBZ() == 3 ? &toPay
                                                          : nullptr;
                    if (to) {
                        to->push_back(*it);
                        it = unsettled.erase(it);
                    }
                }
            }
            if (undeclared.size() + unsettled.size() == all.size()) {
                tell(period + "申报未完成，暂无需缴款。");
                return -1;
            }
            if (toPay.empty()) {
                std::string message;
                auto lines = [&](const Group& group, const char* sentence) {
                    for (const auto& d : group)
                        message += "\n\r" + Month(d->GetSDYF()) + GetBBLBName(d->GetBBLB()) + sentence;
                };
                lines(paid, "缴款已经完成，暂无需缴款。");
                lines(noNeed, "税款不足一元，无需缴款。");
                lines(unsettled, "申报未完成，暂无需缴款。");
                lines(undeclared, "申报未完成，暂无需缴款。");
                tell(message);
                canPay = false;
            } else if (!moduleFailure.empty()) {
                error_->SetError(2000020, moduleFailure);
            }
            view->SetPosition(100);
            return 0;
        });
}

void TTaxPayR7Manager::MarkFailed(ITaxPayR7PCItem* batch) {
    batch->SetKKFHDM("002");
    batch->SetYBLSH("");
    Ref<ITaxPayR7PCItems> one = NewPCItems();
    one->Add(batch);
    Ref<IErrorInfo> kept = NewErrorInfo();
    kept->Assign(error_.get());
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    if (UpdateJKZB(one.get(), nullptr) == 0 && UpadteJKZT(one.get()) == 0)
        db->CommitTrans();
    else
        db->RollbackTrans();
    error_->Assign(kept.get());
}

int TTaxPayR7Manager::DoFeedBack_YB(ITaxPayR7PCItem* batch, std::string& data) {
    data.clear();
    Ref<IWireLink> wire = GetWireLinkJson();
    const DebitResult asked = AskDebitResult(wire.get(), batch);
    if (!asked.made) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    const int code = asked.code;
    const json& reply = asked.reply;
    const std::string errorCode = Text(reply, "errorCode");
    if (errorCode == "10042" || errorCode == "10043") {
        // 10042: still being processed, the batch waits; 10043: the bureau never received the debit,
        // so it can be paid again.
        if (errorCode == "10043")
            MarkFailed(batch);
        error_->SetError(1, Text(reply, "errorMessage"));
        TraceError("[TTaxPayR7Manager.DoFeedBack_YB]" + error_->GetErrorMsg());
        return -1;
    }
    if (code != 0) {
        // Any other refusal says nothing of the debit: the batch keeps waiting rather than be offered
        // for a second payment.
        error_->Assign(wire->GetErrorInfo().get());
        TraceError("TTaxPayR7Manager.DoFeedBack_YB  " + error_->GetErrorMsg());
        return -1;
    }
    if (!reply.is_object()) {
        error_->SetError(1, kNoPaymentResultText);
        TraceError("[TTaxPayR7Manager.DoFeedBack_YB]没有返回缴款结果。（LResponse = nil）");
        return -1;
    }
    const json& d = reply.contains("data") ? reply["data"] : json();
    data = d.is_string() ? d.get<std::string>() : d.is_null() ? "" : d.dump();
    if (data.empty() || data == "null") {
        data.clear();
        error_->SetError(1, kNoPaymentResultText);
        TraceError("[TTaxPayR7Manager.DoFeedBack_YB]没有返回缴款结果。（data = '）");
        return -1;
    }
    return 0;
}

int TTaxPayR7Manager::FeedBack_YB(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* batches,
                                  IProgressView* progress) {
    return GuardedShown(
        "FeedBack_YB", condition || batches, progress, kFetchingFeedbackInfoText, 20,
        [&](IProgressView* view) {
            Ref<ITaxPayR7PCItems> list(batches);
            if (!list) {
                condition->SetJKZT(5);
                if (LoadObjects(list, condition, nullptr) != 0)
                    return -1;
            }
            if (FollowUpCount(error_.get(), "TTaxPayR7Manager.FeedBack_YB", list->GetCount()) != 0)
                return -1;
            view->SetText(kFetchingFeedbackText);
            view->SetPosition(50);
            int failures = 0;
            std::string summary;
            for (int i = 0; i < list->GetCount(); ++i) {
                Ref<ITaxPayR7PCItem> b = list->GetPCItem(i);
                std::string data;
                int result = DoFeedBack_YB(b.get(), data);
                if (result == 0) {
                    b->SetKKFHDM("");
                    Ref<ITaxPayR7PCItems> one = NewPCItems();
                    one->Add(b.get());
                    result = DealWithKKFK_JSON(one.get(), json::parse(data, nullptr, false));
                }
                if (result != 0) {
                    ++failures;
                    summary += "\n\r" + error_->GetErrorMsg();
                }
            }
            if (failures == 0)
                error_->SetError(1, "缴款成功！");
            else if (failures == list->GetCount())
                error_->SetError(1, "缴款失败！" + summary);
            else
                error_->SetError(1, "缴款已完成！" + summary);
            WriteLog("用户进行了异步缴款反馈。");
            view->SetPosition(100);
            return failures == 0 ? 0 : failures == list->GetCount() ? -1 : 1;
        });
}

bool TTaxPayR7Manager::DebitResultsIn(ITaxPayR7PCItems* batches) {
    try {
        Ref<IWireLink> wire = GetWireLinkJson();
        for (int i = 0; batches && i < batches->GetCount(); ++i) {
            const DebitResult asked = AskDebitResult(wire.get(), batches->GetPCItem(i).get());
            const std::string errorCode = Text(asked.reply, "errorCode");
            // 10043 is an answer too: the bureau never received the debit.
            if (!asked.made || errorCode == "10042" || (asked.code != 0 && errorCode != "10043"))
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxPayR7Manager.DebitResultsIn]") + e.what());
        return false;
    }
}

bool TTaxPayR7Manager::CanFeedBack() {
    try {
        Ref<IKWO_DeclareInfos> declarations;
        if (LoadDeclareInfos(declarations) != 0)
            return false;
        for (int i = 0; i < declarations->GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i);
            if (d->GetKKFKBZ() == 5 && d->GetSBFKBZ() == 3)
                return true;
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxPayR7Manager.CanFeedBack]") + e.what());
    }
    return false;
}

}  // namespace kwo
