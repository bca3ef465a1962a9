#include "integration/hostfactory/PayrollEventJson.h"

#include <map>

namespace kwo::payroll {

std::string MessageOf(const std::string& code, const std::string& argument) {
    static const std::map<std::string, std::string> messages = {
        {kBadParams, "当前系统参数异常，请重启软件再试或联系软件服务商协助解决。"},
        {kNoNsrsbh, "当前纳税人识别号异常，请重启软件再试或联系软件服务商协助解决。"},
        {kNoSdyf, "当前所得月份异常，请重启软件再试或联系软件服务商协助解决。"},
        {kBadMember, "当前参数【%s】异常，请重启软件再试或联系软件服务商协助解决。"},
        {kNotRegisteredDevice,
         "申报软件中还未注册当前企业，请确认是否插入正确的安全U盾。如需将企业注册至申报软件中请点击【自动注册"
         "】。"},
        {kNotRegistered, "申报软件中还未注册当前企业，如需将企业注册至申报软件中请点击【自动注册】。"},
        {kBusinessSetUp, "该企业初始化业务信息失败，请稍候再试或联系软件服务商协助解决。"},
        {kAgentRefresh, "更新企业[%s]信息失败，请稍候再试或联系软件服务商协助解决。"},
        {kRegistrationRefresh, "单位登记信息更新失败，请检查网络并重新登录系统进行重试。"},
        {kPayeeMissing, "工资表中人员添加至个税申报软件异常，请稍候再试或联系软件服务商协助解决。"},
        {kRowNotCreated, "创建工资明细数据失败，请稍候再试或联系软件服务商协助解决。"},
        {kRowsNotSaved, "工资表导入个税申报软件异常，请稍候再试或联系软件服务商协助解决。"},
        {kMonthDeclared, "您本月【%s】数据已经申报，不能修改明细数据。"},
        {kNoComprehensive, "未查询到当前月份[%s]的综合所得申报信息"},
        {kComprehensiveFile, "综合所得申报报文生成失败，请稍候再试或联系软件服务商协助解决。"},
        {kNoClassified, "未查询到当前月份[%s]的分类所得申报信息"},
        {kClassifiedFile, "分类所得所得申报报文生成失败，请稍候再试或联系软件服务商协助解决。"},
        {kNoNonResident, "未查询到当前月份[%s]的非居民申报信息"},
        {kNonResidentFile, "非居民申报报文生成失败，请稍候再试或联系软件服务商协助解决。"},
        {kComponent, "申报软件组件异常，请稍候再试或联系软件服务商协助解决。"},
    };
    auto it = messages.find(code);
    if (it == messages.end())
        return {};
    std::string text = it->second;
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

json& TEventAnswer::Data() {
    json& data = body_["data"];
    if (!data.is_object())
        data = json::object();
    return data;
}

void TEventAnswer::Fail(const std::string& code, const std::string& message) {
    body_["success"] = false;
    body_["messageCode"] = code;
    body_["message"] = message;
}

void TEventAnswer::FailWithEmptyData(const std::string& code, const std::string& message) {
    body_["data"] = json::object();
    Fail(code, message);
}

std::string TEventAnswer::Text() const {
    return WriteEnvelope(body_);
}

std::string WriteEnvelope(const json& value) {
    // Invalid UTF-8 from a stored text is replaced rather than failing the whole answer.
    return value.dump(-1, ' ', true, json::error_handler_t::replace);
}

namespace {

// The request's member |name|; null when the request is no object or has no such member.
const json* Member(const json& request, const char* name) {
    if (!request.is_object())
        return nullptr;
    auto it = request.find(name);
    return it == request.end() ? nullptr : &*it;
}

}  // namespace

std::string MemberText(const json& request, const char* name) {
    const json* it = Member(request, name);
    if (!it || it->is_null())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number_integer())
        return std::to_string(it->get<long long>());
    return it->dump();
}

int MemberInt(const json& request, const char* name, int fallback) {
    const json* it = Member(request, name);
    if (!it)
        return fallback;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (!s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(s);
    }
    return fallback;
}

bool MemberBool(const json& request, const char* name) {
    const json* it = Member(request, name);
    if (!it)
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    const std::string text = MemberText(request, name);
    return text == "true" || text == "1";
}

}  // namespace kwo::payroll
