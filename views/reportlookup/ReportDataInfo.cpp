#include "views/reportlookup/ReportDataInfo.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "views/reportlookup/ReportAccess.h"

namespace kwo::reportlookup {

namespace {

using nlohmann::json;

void Inform(const std::string& text) {
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(text);
}

using QueryCall = int (IKWO_QueryManager::*)(const std::string&, std::string&, IProgressView*);

// One query of the manager with the user-interface service's progress view; false, with the user told
// the manager's reason, when it failed.
bool Ask(QueryCall call, const std::string& request, std::string& reply) {
    IKWO_QueryManager* manager = GetQueryManager();
    Ref<IProgressView> progress = QueryProgressView();
    if (manager && (manager->*call)(request, reply, progress.get()) == 0)
        return true;
    Ref<IErrorInfo> error;
    if (manager)
        manager->GetErrorInfo(error);
    Inform(error ? error->GetErrorMsg() : std::string("创建申报查询管理接口失败！"));
    return false;
}

// A member that every element must have: its absence ends the reading.
const json& Required(const json& element, const char* member) {
    const auto it = element.find(member);
    if (it == element.end())
        throw std::runtime_error(std::string("申报记录缺少[") + member + "]");
    return *it;
}

std::string RequiredText(const json& element, const char* member) {
    const json& v = Required(element, member);
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

// "sbsj" counts milliseconds since 1970-01-01 00:00 UTC; shown as its local day.
std::string LocalDay(const std::string& millis) {
    long long ms = 0;
    try {
        size_t used = 0;
        ms = std::stoll(millis, &used);
        if (used != millis.size())
            ms = 0;
    } catch (const std::exception&) {
        ms = 0;
    }
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

Amount AmountText(const std::string& text) {
    const std::optional<Amount> a = Amount::Parse(std::string(Trim(text)));
    if (!a && !Trim(text).empty())
        throw std::runtime_error("金额[" + text + "]无法识别");
    return a.value_or(Amount());
}

}  // namespace

std::string TDeclareReportInfo::GetReportName() const {
    std::string name;
    if (IKWO_QueryManager* manager = GetQueryManager())
        manager->GetReportName(kind, name);
    return name;
}

int TReportDataProvider::IndexOf(const std::string& periodStart) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->periodStart == periodStart)
            return static_cast<int>(i);
    return -1;
}

int TReportDataProvider::LoadData(const std::string& start, const std::string& end) {
    TraceScope trace("TReportDataProvider.LoadData");
    try {
        rows_.clear();
        std::string reply;
        if (!Ask(&IKWO_QueryManager::QueryDeclareReports,
                 nlohmann::ordered_json{{"skssqq", start}, {"skssqz", end}}.dump(), reply))
            return -1;
        return DoBuildResult(reply);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return -1;
}

int TReportDataProvider::DoBuildResult(const std::string& reply) {
    rows_.clear();
    const json answer = json::parse(reply, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
        Inform("下载报文异常。");
        return -1;
    }
    const json& data = answer["data"];
    if (data.empty()) {
        Inform("未查询到所选属期内的申报记录。");
        return 0;
    }
    try {
        IKWO_QueryManager* manager = GetQueryManager();
        std::vector<std::unique_ptr<TDeclareReportInfo>> reports;
        for (const json& element : data) {
            const std::string sbbmc(Trim(RequiredText(element, "sbbmc")));
            const std::string sblx(Trim(RequiredText(element, "sblx")));
            auto row = std::make_unique<TDeclareReportInfo>();
            row->periodStart = RequiredText(element, "skssqq");
            if (manager)
                manager->GetReportCode(sbbmc, row->kind);
            row->declareType = sblx == "0" ? "正常申报" : sblx == "1" ? "更正申报" : "";
            row->persons = static_cast<int>(AmountText(RequiredText(element, "sbrs")).ToDouble());
            row->income = AmountText(RequiredText(element, "bqsrhjhj"));
            row->tax = AmountText(RequiredText(element, "ybtsehj"));
            row->declareDate = LocalDay(RequiredText(element, "sbsj"));
            if (sbbmc == "5" || sbbmc == "综合" || sbbmc == "汇总") {
                rows_.push_back(std::move(row));
            } else {
                row->serial = RequiredText(element, "jywysbh");
                reports.push_back(std::move(row));
            }
        }
        // A report row whose period has no period row in the answer is not shown.
        for (auto& report : reports)
            if (const int at = IndexOf(report->periodStart); at >= 0)
                rows_[static_cast<size_t>(at)]->children.push_back(std::move(report));
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TReportDataProvider.DoBuildResult]") + e.what());
    }
    rows_.clear();
    return -1;
}

std::string DetailLayoutFile(const std::string& reportKind) {
    static const std::pair<const char*, const char*> files[] = {
        {"SB0701", "KWO_Query_ZHSDYKYJB.dat"},
        {"SB0702", "KWO_Query_FLSDDKDJB.dat"},
        {"SB0636", "KWO_Query_XSGZRKJB.dat"},
        {"SB0703", "KWO_Query_FJMDKDJB.dat"},
    };
    for (const auto& [kind, file] : files)
        if (reportKind == kind)
            return file;
    return std::string();
}

TDataProvider::TDataProvider(std::string reportKind)
    : columns_(new TColumnInfos), kind_(std::move(reportKind)) {}

bool TDataProvider::InitColumns() {
    TraceScope trace("TDataProvider.InitColumns");
    std::string error;
    if (LoadLayout(DetailLayoutFile(kind_), *columns_, error) == 0)
        return true;
    // The user is told without the path; the trace keeps it.
    trace.Error(error);
    Inform(error.substr(0, error.find("路径：")));
    return false;
}

int TDataProvider::LoadData(const std::string& serial, const std::string& period, const std::string& item,
                            const std::string& name, const std::string& documentKind,
                            const std::string& documentNo) {
    TraceScope trace("TDataProvider.LoadData");
    rows_.clear();
    try {
        IKWO_QueryManager* manager = GetQueryManager();
        std::string yzpzzlDm, ywlxDm, reply;
        if (manager) {
            manager->GetYzpzzlDm(kind_, yzpzzlDm);
            manager->GetYwlxDm(kind_, ywlxDm);
        }
        nlohmann::ordered_json request = nlohmann::ordered_json::object();
        for (const auto& [member, value] :
             std::initializer_list<std::pair<const char*, const std::string*>>{{"jywysbh", &serial},
                                                                               {"sdyf", &period},
                                                                               {"yzpzzlDm", &yzpzzlDm},
                                                                               {"ywlxDm", &ywlxDm},
                                                                               {"sdxmdm", &item},
                                                                               {"nsrxm", &name},
                                                                               {"sfzjlxdm", &documentKind},
                                                                               {"sfzjhm", &documentNo}})
            request[member] = *value;
        if (!Ask(&IKWO_QueryManager::QueryReportDetails, request.dump(), reply))
            return -1;
        return DoBuildResult(reply);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return -1;
}

int TDataProvider::DoBuildResult(const std::string& reply) {
    TraceScope trace("TDataProvider.DoBuildResult");
    rows_.clear();
    const RowKind* kind = DetailKind(kind_);
    try {
        const json answer = json::parse(reply);
        const json& lines = answer.at("mxdata");
        if (!kind)
            return 0;
        // Which member fills which property is the layout's, looked up once for all lines.
        const int count = kind->props.Count();
        std::vector<std::string> members(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            members[static_cast<size_t>(i)] = columns_->GetFieldNameByPropName(kind->props.At(i).name);
        rows_.reserve(lines.size());
        for (const json& line : lines) {
            Ref<TQueryRow> row(new TQueryRow(*kind));
            for (int i = 0; i < count; ++i) {
                const std::string& member = members[static_cast<size_t>(i)];
                if (member.empty())
                    continue;
                std::string error;
                if (!row->SetPropText(i, MemberText(line, member), &error))
                    throw std::runtime_error(error);
            }
            rows_.push_back(std::move(row));
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    rows_.clear();
    return -1;
}

}  // namespace kwo::reportlookup
