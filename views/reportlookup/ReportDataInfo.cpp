#include "views/reportlookup/ReportDataInfo.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "outside/corvane/KWOQueryManagerIntf.h"
#include "views/reportlookup/ReportAccess.h"

namespace kwo::reportlookup {

namespace {

using nlohmann::json;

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
    Inform(error ? error->GetErrorMsg() : std::string(kQueryManagerUnavailableText));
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

namespace {

// Reads the lines of a detail answer straight into rows, without the document tree: an answer of many
// thousand lines is read about twice as fast and in a fraction of the memory. It takes only the plain
// shape, {"mxdata": [{member: scalar, ...}, ...]} beside other members of any form; on anything else it
// gives up (`Unusual`) and the answer is read as a document, so both ways give the same rows.
class DetailLines : public json::json_sax_t {
  public:
    DetailLines(const RowKind& kind, const std::unordered_map<std::string, std::vector<int>>& slots,
                QueryRows& rows)
        : kind_(kind), slots_(slots), rows_(rows) {}

    bool Unusual() const { return unusual_; }
    bool Complete() const { return seen_; }
    const std::string& Error() const { return error_; }

    bool null() override { return Value(std::string()); }
    bool boolean(bool value) override { return Value(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
    // As the document would print it, not as the answer wrote it.
    bool number_float(number_float_t value, const string_t&) override { return Value(json(value).dump()); }
    bool string(string_t& value) override { return Value(value); }
    bool binary(binary_t&) override { return GiveUp(); }

    bool start_object(std::size_t) override {
        if (depth_ == 2 && inLines_) {
            row_ = Ref<TQueryRow>(new TQueryRow(kind_));
            slot_ = nullptr;
        } else if (depth_ >= 3 && inLines_) {
            return GiveUp();
        }
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        if (depth_ == 2 && inLines_) {
            rows_.push_back(std::move(row_));
            row_ = nullptr;
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 1 && key_ == "mxdata") {
            if (seen_)
                return GiveUp();
            seen_ = inLines_ = true;
        } else if (inLines_) {
            return GiveUp();
        }
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        if (depth_ == 1)
            inLines_ = false;
        return true;
    }
    bool key(string_t& name) override {
        if (depth_ == 1) {
            key_ = name;
        } else if (depth_ == 3 && inLines_) {
            const auto it = slots_.find(name);
            slot_ = it == slots_.end() ? nullptr : &it->second;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

  private:
    bool Value(const std::string& text) {
        if (depth_ == 1 && key_ == "mxdata")
            return GiveUp();  // "mxdata" that is no list
        if (depth_ == 2 && inLines_)
            return GiveUp();  // a line that is no object
        if (depth_ == 3 && inLines_ && slot_)
            for (int index : *slot_)
                if (!row_->SetPropText(index, text, &error_))
                    return false;
        return true;
    }
    bool GiveUp() {
        unusual_ = true;
        return false;
    }

    const RowKind& kind_;
    const std::unordered_map<std::string, std::vector<int>>& slots_;
    QueryRows& rows_;
    Ref<TQueryRow> row_;
    std::string key_, error_;
    int depth_ = 0;
    const std::vector<int>* slot_ = nullptr;  // the properties the current member fills
    bool inLines_ = false;
    bool seen_ = false;
    bool unusual_ = false;
};

}  // namespace

int TDataProvider::DoBuildResult(const std::string& reply) {
    TraceScope trace("TDataProvider.DoBuildResult");
    rows_.clear();
    const RowKind* kind = DetailKind(kind_);
    try {
        // Which member fills which property is the layout's, looked up once for all lines.
        const int count = kind ? kind->props.Count() : 0;
        std::vector<std::string> members(static_cast<size_t>(count));
        std::unordered_map<std::string, std::vector<int>> slots;
        for (int i = 0; i < count; ++i) {
            members[static_cast<size_t>(i)] = columns_->GetFieldNameByPropName(kind->props.At(i).name);
            if (!members[static_cast<size_t>(i)].empty())
                slots[members[static_cast<size_t>(i)]].push_back(i);
        }
        if (kind) {
            DetailLines lines(*kind, slots, rows_);
            if (json::sax_parse(reply, &lines) && lines.Complete())
                return 0;
            if (!lines.Unusual())
                throw std::runtime_error(lines.Error().empty() ? "应答中没有明细数据" : lines.Error());
            rows_.clear();
        }
        const json answer = json::parse(reply);
        const json& lines = answer.at("mxdata");
        if (!lines.is_array())
            throw std::runtime_error("明细数据不是列表");
        if (!kind)
            return 0;
        rows_.reserve(lines.size());
        for (const json& line : lines) {
            if (!line.is_object())
                throw std::runtime_error("明细数据的一行不是对象");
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
