#include "platform/StageBridge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/core/ParamText.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "platform/Base64.h"
#include "platform/BridgeSettings.h"
#include "platform/CommuniObjects.h"
#include "platform/FrameMessages.h"
#include "platform/FrameProgramIntf.h"
#include "platform/FrameSql.h"
#include "platform/MsgHint.h"
#include "platform/MyDataVO.h"
#include "platform/ParamTexts.h"
#include "platform/PortalLibraries.h"
#include "platform/ProxySettings.h"

namespace kwo::stage {

namespace {

constexpr const char* kHttpCommunication = "GRSDSFSJSCOMMUNICATION";
constexpr const char* kNetSettingMenu = "01010-01-04-04-00";
constexpr size_t kUpgradeBufferSize = 1048576;

std::string Trimmed(const std::string& text) {
    return std::string(Trim(text));
}

// A secret in a log line: whether there was one, never what it was.
std::string Masked(const std::string& secret) {
    return secret.empty() ? std::string() : std::string("******");
}

Ref<IBaseFuncs> BaseFuncs() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
}

Ref<IStringList> NewStringList() {
    Ref<IListService> lists = GetListService();
    return lists ? lists->NewStringList() : Ref<IStringList>();
}

// The process's command line as one text, the arguments separated by blanks.
std::string CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!raw.empty() && raw.back() == '\0')
        raw.pop_back();
    for (char& c : raw)
        if (c == '\0')
            c = ' ';
    return raw;
}

// Menu names separated by commas or blanks; a name with blanks is written in double quotes.
std::vector<std::string> MenuNames(const std::string& text) {
    std::vector<std::string> names;
    std::string current;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ',' || c == ' ' || c == '\t')) {
            if (any)
                names.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        names.push_back(current);
    return names;
}

template <class F>
F ProgramExport(const char* name) {
    return reinterpret_cast<F>(FrameExport(name));
}

// The text of a JSON element as a text.
std::string ElementText(const nlohmann::json& element) {
    return element.is_string() ? element.get<std::string>() : element.dump();
}

}  // namespace

const PropList& TStageBridge::ClassProps() {
    static const PropList list = PropListBuilder<TStageBridge>(TBusinessObject::ClassProps())
                                     .ReadOnly("ProductCode", &TStageBridge::ProductCode)
                                     .ReadOnly("IsVerType10", &TStageBridge::IsVerType10)
                                     .Build();
    return list;
}

TStageBridge::TStageBridge() : rsa_(std::make_unique<TRSAStrEncrypt>()) {
    // Kept open for the process that shares them; a failure leaves them closed and is not reported.
    std::string ignored;
    rsaMapping_.Open(kRSAMappingName, kRSAMappingSize, ignored);
    rsaEvent_.Open(kRSAEventName, true, false, ignored);
}

TStageBridge::~TStageBridge() {
    rsaMapping_.Close();
    rsaEvent_.Close();
    rsa_.reset();
}

bool TStageBridge::Fail(const std::string& reason) {
    lastError_ = reason;
    return false;
}

void TStageBridge::SettleProductCode() {
    IsVerType10 = frame::vuAppVerTypeCode() == "10";
    for (const char* code : {"03", "57", "M9"}) {
        if (frame::CheckSubAppCanUse(code)) {
            ProductCode = code;
            return;
        }
    }
    TraceError("未找到代缴代缴系统(或采集端)，请检查安装环境是否完整。");
}

Ref<IDataVO> TStageBridge::CompanyVO() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    // The frame replaces its object when the company changes: a view of the old one is dropped.
    if (companyVO_ && companyVO_->GetDataVO() != company)
        companyVO_ = nullptr;
    if (!companyVO_ && company)
        companyVO_ = WrapDataVO(company);
    return companyVO_;
}

Ref<ICompanyInterface> TStageBridge::CompanyService() {
    sinService_ = nullptr;
    Ref<ICompanyInterface> service = GetQuillon().GetCompanyService();
    if (!service) {
        lastError_ = "企业管理组件不可用：" + GetQuillon().Path();
        return {};
    }
    sinService_ = Query<ISinCompanyInterface>(service);
    return service;
}

// Frame information.

Ref<IDBMechanism> TStageBridge::GetDBConnection(const std::string& name) {
    std::string error;
    Ref<IDBMechanism> db = frame::GetDBConnection(name, error);
    if (!db)
        lastError_ = error;
    return db;
}

std::string TStageBridge::GetChannelID() {
    return frame::GetMainFrameDataVO().GetString("DLCS_ChannelID");
}

std::string TStageBridge::GetMicroPortalInfo(int) {
    return frame::GetMicroPortalInfo();
}

std::string TStageBridge::GetFrameAppCode() {
    std::string code = frame::vuFrameAppCode();
    std::string kindCode;
    int kind = 2;
    if (frame::GetPortalInfoByRTPosture(1, kindCode)) {
        if (kindCode == "02")
            kind = 1;
        else if (kindCode == "B1")
            kind = 3;
    }
    return kind == 3 ? std::string("A03") : code;
}

bool TStageBridge::IsRunAtXSB4() {
    return frame::ISRunAtXSB4();
}

bool TStageBridge::IsRunAtXSB5() {
    return frame::ISRunAtXSB5();
}

std::string TStageBridge::GetXZQHDM() {
    if (frame::TDataVO* company = frame::GetCompanyInfoVO()) {
        std::string code = company->GetString("XZQHDM");
        if (!code.empty())
            return code;
    }
    const std::string file = StaticSettingsFile(GetAppPath()).string();
    std::error_code ec;
    Ref<IBaseFuncs> funcs = BaseFuncs();
    if (funcs && std::filesystem::exists(file, ec))
        return funcs->ReadIniValue(file, "StaticInfo", "areaCode", "");
    return {};
}

std::string TStageBridge::GetQYID() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    return company ? Trimmed(company->GetString("QYID")) : std::string();
}

std::string TStageBridge::GetKJYWRBM() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    frame::TFrameObject* agent = company ? company->GetObject("QYDSXX") : nullptr;
    if (!agent || agent->ObjectKind() != frame::TFrameObject::Kind::DataVO)
        return {};
    return Trimmed(static_cast<frame::TDataVO*>(agent)->GetString("KJYWRBM"));
}

std::string TStageBridge::GetQYSBH() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    return company ? company->GetString("QYSBH") : std::string();
}

std::string TStageBridge::GetQYMC() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    return company ? company->GetString("QYMC") : std::string();
}

std::string TStageBridge::GetAppPath() {
    return frame::GetAppPath();
}

// Communication settings.

bool TStageBridge::GetHttpServerInfo(std::string& serverIP, std::string& serverAction, int& port,
                                     int& timeOut, const std::string& subAppCode) {
    TraceScope trace("TStageBridge.GetHttpServerInfo");
    try {
        Ref<ICommuniConfig> config = GetCommuniConfig(kHttpCommunication, subAppCode);
        if (!config) {
            trace.Error("子系统[" + subAppCode + "]没有通讯配置" + kHttpCommunication);
            return Fail("子系统[" + subAppCode + "]没有通讯配置" + std::string(kHttpCommunication) + "。");
        }
        Ref<ICommuniServer> server = config->GetServer();
        serverIP = server->GetServerIP();
        serverAction = server->GetServerAction();
        port = server->GetPort();
        timeOut = config->GetTimeOut();
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return Fail(e.what());
    }
}

Ref<ICommuniConfig> TStageBridge::GetCommuniConfig(const std::string& name, const std::string& subAppCode) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(subAppCode);
    frame::TFrameObject* object = app ? app->data.GetObject(name) : nullptr;
    if (!object || object->ObjectKind() != frame::TFrameObject::Kind::CommuniConfig)
        return {};
    return Ref<ICommuniConfig>(new TCommuniConfig(static_cast<frame::TCommuniConfigObject*>(object)));
}

Ref<ICommuniConfig> TStageBridge::GetCurCommuniConfig(const std::string& name) {
    return GetCommuniConfig(name, GetOwnSubAppCode());
}

Ref<IProxyParams> TStageBridge::GetProxyParams(const std::string& section, const std::string& fileName) {
    TProxyInfor info;
    ReadProxyInfor(section.empty() ? "PortalNetWork" : section, fileName, info);
    return Ref<IProxyParams>(new TProxyParamsImpl(std::move(info)));
}

// Crypt manager and security manager.

bool TStageBridge::CryptManagerDecrypt(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d) {
    std::string params;
    return GetCryptManageDll().Call(false, a, b, GetQYSBH(), c, d, 0, params);
}

bool TStageBridge::CryptManagerEncrypt(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d, std::string& message) {
    message.clear();
    std::string params;
    bool ok = GetCryptManageDll().Call(true, a, b, GetQYSBH(), c, d, 0, params);
    message = stage::GetParamValue(params, "ResultMsgStr");
    return ok;
}

std::string TStageBridge::GetCryptType() {
    SettleProductCode();
    TTavornDll& tavorn = GetTavornDll();
    return tavorn.GetCryptType(tavorn.IsCryptCommon(), ProductCode);
}

std::string TStageBridge::GetSubAppCryptType(const std::string& code) {
    return GetTavornDll().GetSubAppCryptType(code);
}

void TStageBridge::SetSubAppCryptType(const std::string& code, const std::string& cryptType) {
    GetTavornDll().SetSubAppCryptType(code, cryptType);
}

// Command line.

std::string TStageBridge::GetCmdLineParams() {
    const std::string line = CommandLine();
    size_t begin = line.find("VUDKDJBEGIN");
    size_t end = line.find("VUDKDJEND");
    if (begin == std::string::npos || end == std::string::npos || end < begin + 11)
        return {};
    return line.substr(begin + 11, end - begin - 11);
}

std::string TStageBridge::GetCmdLineParam(const std::string& name) {
    return kwo::GetParamValue(GetCmdLineParams(), AsciiUpper(name));
}

// Cloud backup.

void TStageBridge::CloudAppendModifyRecord(const std::string& tableName, const std::string& regId,
                                           const std::string& businessMonth, const std::string& filterKind,
                                           const std::string& nsrsbh, const std::string&) {
    const std::string table = AsciiLower(tableName);
    const std::string subGroup = "-";
    const std::string month = businessMonth.empty() ? "-" : businessMonth;
    const std::string filter = EqualsNoCase(filterKind, "FULL") ? std::string(" kjywrid=0 ")
                               : EqualsNoCase(filterKind, "SDYF")
                                   ? std::string(" kjywrid=0 and sdyf='@kjny' ")
                                   : filterKind;
    const std::string restore = "-";
    const std::string pack = "KWOKHD";
    TraceMessage("ZUCloudBackInner----------start\r\naTableName:" + table + "\r\naRegID:" + regId +
                 "\r\naSubGroupName:" + subGroup + "\r\naBusinessMonth:" + month + "\r\naFilter:" + filter +
                 "\r\naRestoreFilter:" + restore + "\r\naPackName:" + pack + "\r\naNsrsbh:" + nsrsbh +
                 "\r\nZUCloudBackInner----------end");
    using F = void (*)(const char*, std::string*, std::string*, ICloudBackup**);
    std::string params, error;
    ICloudBackup* raw = nullptr;
    if (auto f = ProgramExport<F>("GetCloudInf"))
        f("M9", &params, &error, &raw);
    Ref<ICloudBackup> backup = Ref<ICloudBackup>::Adopt(raw);
    if (!backup) {
        TraceError("取代扣代缴云备份接口返回空。errmsg:[" + error + "] sParams:[" + params + "]");
        return;
    }
    backup->AppendOrModify(table, regId, subGroup, month, filter, restore, pack, nsrsbh);
}

// Sub-applications.

bool TStageBridge::CheckSubAppCanUse(const std::string& code) {
    return frame::CheckSubAppCanUse(code);
}

std::string TStageBridge::GetSubAppName(const std::string& code) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(code);
    return app ? app->name : std::string();
}

std::string TStageBridge::GetSubAppPath(const std::string& code) {
    return frame::GetSubAppPath(code);
}

std::string TStageBridge::GetSubAppUserPath(const std::string& code) {
    return frame::GetSubAppUserPath(code);
}

std::string TStageBridge::GetSubAppNumber(const std::string& code) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(code);
    return app ? app->number : std::string();
}

std::string TStageBridge::GetSubAppVersion(const std::string& code) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(code.empty() ? GetOwnSubAppCode() : code);
    return app ? app->version : std::string();
}

std::string TStageBridge::GetSubAppVersionText(const std::string& code) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(code);
    return app ? app->versionText : std::string();
}

std::string TStageBridge::GetSubAppDBConfigFile(const std::string& code) {
    const frame::TSubAppRecord* app = frame::GetpSubAppInfo(code);
    return app ? frame::GetSubAppPath(code) + app->dbConfigFile : std::string();
}

std::string TStageBridge::GetSubAppSysConfigFile(const std::string& code) {
    return frame::GetSubAppSysConfigFile(code);
}

std::string TStageBridge::GetSubAppUserConfigFile(const std::string& code) {
    return frame::GetSubAppUserConfigFile(code);
}

std::string TStageBridge::GetCurSubAppCode() {
    return frame::GetCurSubAppCode();
}

void TStageBridge::GetAllSubAppCodes(IStringList* list) {
    if (!list)
        return;
    std::vector<std::string> codes = frame::GetALLSubAppCodeList();
    list->Clear();
    for (const std::string& c : codes)
        list->Add(c);
}

void TStageBridge::GetAllProductCodes(IStringList* list) {
    if (!list)
        return;
    std::vector<std::string> codes = frame::GetALLProductCodeList();
    list->Clear();
    for (const std::string& c : codes)
        list->Add(c);
}

Ref<IStringList> TStageBridge::GetCurSubAppList() {
    Ref<IStringList> list = NewStringList();
    if (const frame::TSubAppRecord* app = frame::GetCurSubAppInfo(); app && list)
        for (const std::string& t : app->list)
            list->Add(t);
    return list;
}

// Printing.

bool TStageBridge::PrintReport(const std::string& layoutFile, const std::string& fieldConfigFile,
                               const std::string& printerSettingsFile, uint8_t flagA, uint8_t flagB,
                               intptr_t parentWindow, IInterface* data, IStringList* params,
                               std::string& message, IStringList* secondList) {
    auto copy = [](IStringList* from) {
        Ref<IStringList> to;
        if (from && (to = NewStringList()))
            to->SetText(from->GetText());
        return to;
    };
    Ref<IStringList> first = copy(params), second = copy(secondList);
    intptr_t handle = reinterpret_cast<intptr_t>(data);
    try {
        bool ok = PrintWithReportPrinter(layoutFile, fieldConfigFile, printerSettingsFile, flagA, flagB,
                                         parentWindow, handle, first.get(), message, second.get());
        if (!ok)
            lastError_ = message;
        return ok;
    } catch (const std::exception& e) {
        message = e.what();
        return Fail(message);
    }
}

// Frame messages and frame functions.

void TStageBridge::SetMenusMsgNum(const std::string& menuNames, int number) {
    std::string text;
    for (const std::string& name : MenuNames(menuNames))
        text += name + "=" + std::to_string(number) + ";";
    SendFrameMessage(kMsgMenusMsgNum, text);
}

bool TStageBridge::ShowOnlineHelps(const std::string& helpKey, std::string& params) {
    auto f = ProgramExport<bool (*)(const char*, const char*, std::string*)>("ShowOnlineHelps");
    return f && f(GetOwnSubAppCode().c_str(), helpKey.c_str(), &params);
}

bool TStageBridge::CloseOnlineHelps(std::string& text) {
    auto f = ProgramExport<bool (*)(std::string*)>("CloseOnlineHelps");
    return f && f(&text);
}

void TStageBridge::SetParamValue(std::string& params, const std::string& name, const std::string& value) {
    params = stage::SetParamValue(params, name, value);
}

void TStageBridge::SetFrameStatusBar(int index, const std::string& text) {
    frame::SetFrameStatusBar(index, text);
}

bool TStageBridge::SelectMenu(intptr_t, const std::string& menuKey, std::string& params) {
    params = kwo::SetParamValue(params, "MenuSelect", "1");
    int result = ExecuteFrameFunction(ProductCode, menuKey, params);
    if (result == -1 && params.size() >= 102400)
        return Fail("参数过长，不能执行功能。");
    return result == 0 ? true : Fail("框架未能执行功能：" + menuKey);
}

bool TStageBridge::SelectPresetMenu() {
    std::string params;
    return SelectMenu(frame::GetCurParentForm(), kNetSettingMenu, params);
}

void TStageBridge::SendFrameCommand(const std::string& command, const std::string& text) {
    if (command == "CONST_WM_USER_CloseALLForm")
        SendFrameMessage(kMsgCloseAllForm, text);
}

std::string TStageBridge::GetMainFrameInfoText() {
    return frame::GetMainFrameInfo();
}

void TStageBridge::SetAutoDBSaveRestoreEx(const std::string& params) {
    frame::SetAutoDBSaveRestoreEx(params);
}

void TStageBridge::ShowMsgHint(const std::string& text) {
    stage::ShowMsgHint(text);
}

void TStageBridge::HideMsgHint() {
    stage::HideMsgHint();
}

int TStageBridge::GetFrameInnerVer() {
    return frame::vuFrameInnerVer();
}

void TStageBridge::CloseALLOtherForm(intptr_t keep) {
    frame::CloseALLOtherForm(keep);
}

bool TStageBridge::IncMultiProcWebBrowser(intptr_t panel, const std::string& address, uint8_t flag,
                                          const std::string& option) {
    auto f = ProgramExport<bool (*)(intptr_t, const char*, uint8_t, const char*, intptr_t, intptr_t)>(
        "IncMultiProcWebBrowser");
    if (!f)
        return Fail("框架程序不支持显示网页。");
    f(panel, address.c_str(), flag, option.c_str(), 0, 0);
    return true;
}

Ref<IFunNavigation> TStageBridge::GetFunNavigation(intptr_t form, const std::string& data, uint8_t flag) {
    IFunNavigation* raw = nullptr;
    if (auto f =
            ProgramExport<void (*)(IFunNavigation**, intptr_t, const char*, uint8_t)>("GetFunNavigation"))
        f(&raw, form, data.c_str(), flag);
    return Ref<IFunNavigation>::Adopt(raw);
}

bool TStageBridge::SetCustomNavMenuStyle(const std::string& menuName, const std::string& params) {
    auto f = ProgramExport<bool (*)(const char*, const char*)>("SetCustomNavMenuStyle");
    return f && f(menuName.c_str(), params.c_str());
}

bool TStageBridge::SetChannelMenuMsgNum(const std::string& channel, int number) {
    auto f = ProgramExport<bool (*)(const char*, int)>("SetChannelMenuMsgNum");
    return f && f(channel.c_str(), number);
}

void TStageBridge::ReStart() {
    TraceMessage("重启软件[TStageBridge.ReStart]");
    SendFrameMessage(kMsgRestart, "NeedHint=0");
}

bool TStageBridge::OpenAppView(const std::string& microAppCode, const std::string& agentCode) {
    std::string token;
    if (!GetKxIODll().GetLoginToken(SwitchUser(), SwitchPassword(), "", token))
        return Fail("获取门户登录令牌失败，不能切换应用。");
    const std::string params = kwo::SetParamValue(GetCmdLineParams(), "SwitchKjywrbm", agentCode);
    // The token and the code are values of the restart text: escaped, so that neither adds a key.
    const std::string text = "InheritedCMDParams=0;CloseALLDB=1;Token=" + EscapeParamValue(token) +
                             ";NeedHint=0;frameCode=A01;MicroAppCode=" + EscapeParamValue(microAppCode) +
                             ";NeedRegNbglSvr=Nerver; VUDKDJBEGIN" + params + "VUDKDJEND   --disable-gpu";
    if (!SendFrameMessage(kMsgRestart, text))
        return Fail("未找到框架主窗口，不能切换应用。");
    return true;
}

std::string TStageBridge::GetMacAddressList() {
    return frame::GetPhysicalMacAddressListStr();
}

std::string TStageBridge::GetMainFrameVersion() {
    return frame::GetMainFrameVersion();
}

bool TStageBridge::GetBsyUserInfo(std::string& bsyId, std::string& userName, std::string& mobile,
                                  std::string& account, std::string& address) {
    const frame::TDataVO& user = frame::GetUserInfoVO();
    bsyId = user.GetString("BSYID");
    userName = user.GetString("YHM");
    mobile = user.GetString("SJHM");
    account = user.GetString("ZH");
    address = user.GetString("DZ");
    return !bsyId.empty();
}

// String and RSA encryption.

bool TStageBridge::EncryptString(const std::string& text, std::string& encrypted) {
    std::string cipher;
    if (GetOrmsby().EncryptBlock(StringCryptKey(), StringCryptIV(), text, cipher) != 0)
        return Fail("字符串加密失败：" + GetOrmsby().Path());
    std::string out;
    if (TBase64::Encode(cipher, out))
        return Fail("字符串编码失败。");
    encrypted = out;
    return true;
}

bool TStageBridge::DecryptString(const std::string& encrypted, std::string& text) {
    std::string cipher;
    if (TBase64::Decode(encrypted, cipher) != 0)
        return Fail("密文不是有效的Base64文本。");
    std::string plain;
    if (GetOrmsby().DecryptBlock(StringCryptKey(), StringCryptIV(), cipher, plain) != 0)
        return Fail("字符串解密失败。");
    text = plain;
    return true;
}

bool TStageBridge::RSAEncrypt(const std::string& text, std::string& encrypted) {
    encrypted.clear();
    try {
        std::string error;
        if (!rsa_->RSAStringEncrypt(text, encrypted, error))
            return Fail(error);
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("TStageBridge.RSAEncrypt ") + e.what());
        return Fail(e.what());
    }
}

// Company context.

int TStageBridge::SwitchCompanyContext(const std::string& nsrsbh) {
    TraceScope trace("TStageBridge.SwitchCompanyContext");
    try {
        TraceError("切换门户企业信息[TStageBridge.SwitchCompanyContext]:ANSRSBH=" + nsrsbh);
        int result = frame::SwitchCompanyContext(nsrsbh, "UseCache=0");
        SendFrameMessage(kMsgCompanyContext, "");
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return 0;
    }
}

void TStageBridge::ChangeCompany(int qyid, const std::string& subAppCode) {
    TraceScope trace("TStageBridge.ChangeCompany");
    try {
        const std::string text = "QYID=" + std::to_string(qyid) + ";NeedReload=1";
        TraceError("切换企业[TStageBridge.ChangeCompany]:" + text + ";SubAPPCode=" + subAppCode);
        SendFrameMessage(kMsgChangeCompany, text);
        companyVO_ = nullptr;
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

bool TStageBridge::GetCompanyParam(const std::string& name, std::string& value) {
    Ref<IDataVO> vo = CompanyVO();
    if (!vo) {
        value = "获取企业参数VO异常。";
        return Fail(value);
    }
    value = vo->GetString(name, "");
    return true;
}

// Company manager.

bool TStageBridge::IsAppVerTypeNot10() {
    return frame::vuAppVerTypeCode() != "10";
}

bool TStageBridge::GetCompanyInfoList(IStringList* list) {
    if (!list)
        return Fail("未提供企业列表。");
    list->Clear();
    if (IsAppVerTypeNot10()) {
        Ref<ICompanyInterface> service = CompanyService();
        Ref<ICompanyListObject> companies = service ? service->GetCompanyListObject(1) : nullptr;
        if (!companies)
            return true;
        companies->Load();
        Ref<IStringList> lines = NewStringList();
        if (!lines)
            return true;
        companies->Fill(0, 0, lines.get());
        for (int i = 0; i < lines->GetCount(); ++i) {
            std::string line = lines->Get(i);
            for (auto [from, to] : {std::pair{"qyid=", "QYID="}, {"nsrsbh=", "QYSBH="}, {"qymc=", "QYMC="}})
                for (size_t at; (at = line.find(from)) != std::string::npos;)
                    line.replace(at, std::strlen(from), to);
            list->Add(line);
        }
        if (lines->GetCount() == 0)
            TraceError("[调用门户GetCompanyInfoList2]接口取得的企业信息为空");
        return true;
    }
    std::string line = stage::SetParamValue("", "QYID", GetQYID());
    line = stage::SetParamValue(line, "QYSBH", GetQYSBH());
    line = stage::SetParamValue(line, "QYMC", GetQYMC());
    list->Add(line);
    return true;
}

std::string TStageBridge::GetQyidByNsrsbh(const std::string& nsrsbh) {
    TraceScope trace("TStageBridge.GetQyidByNsrsbh");
    try {
        Ref<IStringList> lines = NewStringList();
        if (!lines || !GetCompanyInfoList(lines.get())) {
            TraceError("[TStageBridge.GetQyidByNsrsbh]:企业信息列表为空。");
            return {};
        }
        for (int i = 0; i < lines->GetCount(); ++i) {
            const std::string line = lines->Get(i);
            if (stage::GetParamValue(line, "QYSBH") == nsrsbh)
                return stage::GetParamValue(line, "QYID");
        }
        return {};
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return {};
    }
}

int TStageBridge::ChangeNsrsbh(const std::string& oldNsrsbh, const std::string& newNsrsbh,
                               std::string& params) {
    TraceScope trace("TStageBridge.ChangeNsrsbh");
    try {
        TraceError("换证[TStageBridge.ChangeNsrsbh]:ANsrsbh=" + oldNsrsbh + ";ANewNsrsbh" + newNsrsbh +
                   ";AFuncParams=" + params);
        struct Enabled {
            Enabled() { frame::EnableMainForm(false); }
            ~Enabled() { frame::EnableMainForm(true); }
        } disabledForTheCall;
        return GetQuillon().ChangeNsrsbh(oldNsrsbh, newNsrsbh, params);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return 0;
    }
}

int TStageBridge::ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3,
                                       std::string& text4, std::string& text5) {
    Ref<ICompanyInterface> service = CompanyService();
    if (!service)
        return 0;
    if (UseSingleForm())
        return sinService_->ExchangeCompanyTexts(text1, text2, text3, text4, text5);
    return service->ExchangeCompanyTexts(text1, text2, text3, text4, text5);
}

int TStageBridge::AddBsyUser(const std::string& mobile, const std::string& validateCode,
                             const std::string& userName, const std::string& account,
                             const std::string& address, const std::string& qyid, std::string& bsyId,
                             std::string& params) {
    bsyId.clear();
    TraceError("增加办税员信息[TStageBridge.AddBsyUser]:aMobile=" + mobile +
               ";aValidateCode=" + Masked(validateCode) + ";aUserName=" + userName + ";aAccount=" + account +
               ";address=" + address + ";aQyid=" + qyid + ";aBysId=" + bsyId + ";aFuncParams=" + params);
    Ref<ICompanyInterface> service = CompanyService();
    if (!service)
        return 0;
    if (IsVerType10) {
        if (!sinService_) {
            TraceError("企业新增办税员信息失败。门户依赖版本不存在。");
            lastError_ = "企业新增办税员信息失败。门户依赖版本不存在。";
            return 0;
        }
        return sinService_->AddBsyUser(mobile, validateCode, userName, account, address, qyid, bsyId, params);
    }
    return service->AddBsyUser(mobile, validateCode, userName, account, address, bsyId, params);
}

int TStageBridge::AddCompany(const std::string& agentId, const std::string& bsyId, const std::string& nsrsbh,
                             const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                             std::string& params) {
    TraceScope trace("TStageBridge.AddCompany");
    try {
        qyid.clear();
        TraceError("新增企业[TStageBridge.AddCompany]:aAgentId=" + agentId + ";aBsyId=" + bsyId +
                   ";aNsrsbh=" + nsrsbh + ";aNsrsmc=" + nsrmc + ";aTxmm=" + Masked(txmm) + ";aQyId=" + qyid +
                   ";aFuncParam=" + params);
        Ref<ICompanyInterface> service = CompanyService();
        if (!service)
            return 0;
        if (UseSingleForm())
            return sinService_->AddCompany(nsrsbh, nsrmc, txmm, qyid, params);
        return service->AddCompany(agentId, bsyId, nsrsbh, nsrmc, txmm, qyid, params);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return 0;
    }
}

int TStageBridge::DeleteCompany(const std::string& qyid, const std::string& agentId, const std::string& bsyId,
                                std::string& params) {
    TraceScope trace("TStageBridge.DeleteCompany");
    bool single = false;
    try {
        TraceError("删除企业[TStageBridge.DeleteCompany]:aQyid=" + qyid + ";aAgentId=" + agentId +
                   ";aBsyId=" + bsyId + ";aFuncParam=" + params);
        Ref<ICompanyInterface> service = CompanyService();
        if (!service)
            return 0;
        single = UseSingleForm();
        if (single) {
            TSimAdoQuery run(1);
            std::string error;
            if (!ExecFrameSQL("KxAccountMainCon", "UPDATE UC_GROUP SET STATUS = '2' WHERE G_ID = :G_ID",
                              {{"G_ID", qyid}}, run, error, false)) {
                lastError_ = error;
                return 1;
            }
            return 0;
        }
        return service->DeleteCompany(qyid, agentId, bsyId, params);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        lastError_ = e.what();
        // In the single-company form 0 would say "removed".
        return single ? 1 : 0;
    }
}

int TStageBridge::ModifyBsyUser(const std::string& bsyId, const std::string& mobile,
                                const std::string& validateCode, const std::string& userName,
                                const std::string& account, const std::string& address, std::string& params) {
    TraceScope trace("TStageBridge.ModifyBsyUser");
    try {
        TraceError("修改办税人员信息[TStageBridge.ModifyBsyUser]:aBysId=" + bsyId + "aMobile=" + mobile +
                   ";aValidateCode=" + Masked(validateCode) + ";aUserName=" + userName +
                   ";aAccount=" + account + ";address=" + address + ";aFuncParams=" + params);
        Ref<ICompanyInterface> service = CompanyService();
        if (!service)
            return 0;
        if (UseSingleForm())
            return sinService_->ModifyBsyUser(bsyId, mobile, validateCode, userName, account, address,
                                              params);
        return service->ModifyBsyUser(bsyId, mobile, validateCode, userName, account, address, params);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return 0;
    }
}

int TStageBridge::UpgradeApp(std::string& text) {
    TraceScope trace("TStageBridge.UpgradeApp");
    try {
        if (text.size() >= kUpgradeBufferSize) {
            lastError_ = "升级参数过长。";
            return -1;
        }
        std::vector<char> buffer(kUpgradeBufferSize, '\0');
        std::copy(text.begin(), text.end(), buffer.begin());
        int result = GetQuillon().UpgradeApp(buffer.data());
        buffer.back() = '\0';
        text = buffer.data();
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TStageBridge::WriteCompanyInfo(const std::string& text, uint8_t kind, std::string& json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        json = "参数列表异常，不是标准的JSon格式。";
        return 0;
    }
    Ref<IDataVO> target;
    if (kind == 1)
        target = CompanyVO();
    else if (kind == 2)
        target = NewDataVO();
    else {
        json = "无效的类型参数。";
        return 0;
    }
    if (!target)
        return 0;
    auto store = [&](const nlohmann::json& element) {
        const std::string pair = ElementText(element);
        const size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        if (name.empty())
            return;
        target->SetString(name, eq == std::string::npos ? std::string() : pair.substr(eq + 1));
    };
    if (parsed.is_array() || parsed.is_object())
        for (const auto& element : parsed)
            store(element);
    else
        store(parsed);
    return kind == 1 ? GetQuillon().CallBackToWriteQYJCXX(text, target->GetDataVO())
                     : GetQuillon().CallBackToWriteQYDSXX(text, target->GetDataVO());
}

int TStageBridge::DoInvoiceInfoEx(const std::string& argument) {
    return GetQuillon().DoInvoiceInfoEx(argument);
}

}  // namespace kwo::stage
