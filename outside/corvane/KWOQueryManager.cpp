#include "outside/corvane/KWOQueryManager.h"

#include <nlohmann/json.hpp>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/corvane/BureauService.h"
#include "outside/corvane/KWOQueryManagerIntf.h"

namespace kwo::corvane {

namespace {

// The report kinds the bureau answers for, with the names its answers give them.
struct ReportKind {
    const char* kind;
    const char* name;
    const char* yzpzzlDm;
    const char* ywlxDm;
};

constexpr ReportKind kKinds[] = {
    {"SB0701", "综合所得个人所得税预扣预缴报告表", "BDA0611062", "A061005019"},
    {"SB0702", "分类所得个人所得税代扣代缴报告表", "BDA0611063", "A061005021"},
    {"SB0636", kRestrictedSharesReportName, "BDA0610137", "A061005002"},
    {"SB0703", "非居民个人所得税代扣代缴报告表", "BDA0611068", "A061005020"},
};

const ReportKind* KindOf(const std::string& kind) {
    for (const ReportKind& k : kKinds)
        if (kind == k.kind)
            return &k;
    return nullptr;
}

}  // namespace

TKWOQueryManager::TKWOQueryManager() : error_(new TErrorInfo) {}

void TKWOQueryManager::GetYzpzzlDm(const std::string& kind, std::string& code) {
    const ReportKind* k = KindOf(kind);
    code = k ? k->yzpzzlDm : "";
}

void TKWOQueryManager::GetYwlxDm(const std::string& kind, std::string& code) {
    const ReportKind* k = KindOf(kind);
    code = k ? k->ywlxDm : "";
}

void TKWOQueryManager::GetReportCode(const std::string& reportName, std::string& kind) {
    kind.clear();
    for (const ReportKind& k : kKinds)
        if (reportName == k.name || reportName == k.kind)
            kind = k.kind;
}

void TKWOQueryManager::GetReportName(const std::string& kind, std::string& name) {
    const ReportKind* k = KindOf(kind);
    name = k ? k->name : "汇总";
}

int TKWOQueryManager::QueryDeclareReports(const std::string& request, std::string& reply,
                                          IProgressView* progress) {
    return Query("CX01", "正在查询申报记录，请稍候...", request, reply, progress);
}

int TKWOQueryManager::QueryReportDetails(const std::string& request, std::string& reply,
                                         IProgressView* progress) {
    return Query("CX02", "正在查询申报明细，请稍候...", request, reply, progress);
}

int TKWOQueryManager::QueryPersonReports(const std::string& request, std::string& reply,
                                         IProgressView* progress) {
    return Query("CX03", "正在查询员工申报情况，请稍候...", request, reply, progress);
}

int TKWOQueryManager::Query(const char* service, const char* caption, const std::string& request,
                            std::string& reply, IProgressView* progress) {
    reply.clear();
    error_->SetError(0, "");
    nlohmann::json body = nlohmann::json::parse(request, nullptr, false);
    if (!body.is_object()) {
        error_->SetError(1, "查询请求不是有效的JSON对象。");
        return -1;
    }
    if (!body.contains("djxh"))
        body["djxh"] = CurrentAgentSerial();
    if (progress)
        progress->Start(caption, 1, "查询");
    std::string data, error;
    const int result = PostBureauService(service, body.dump(), data, error);
    if (progress)
        progress->Finish();
    if (result != 0) {
        error_->SetError(result, error);
        return result;
    }
    // The details come as the object that holds "mxdata"; the lists under "data".
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    if (std::string(service) == "CX02")
        reply = data;
    else
        reply = parsed.is_object() && parsed.empty() ? std::string("{}")
                                                     : nlohmann::json{{"data", parsed}}.dump();
    return 0;
}

}  // namespace kwo::corvane
