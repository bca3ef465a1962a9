#include "hub/netmanagers/XmlWireLink.h"

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <thread>

#include "framework/core/ClerkMessage.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "hub/netmanagers/AnswerPackage.h"
#include "hub/netmanagers/BureauCrypt.h"
#include "hub/netmanagers/CAManager.h"
#include "outside/ravelin/Archive.h"
#include "transport/TransportSettings.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAnswerHead = "SB_HEAD.xml";
constexpr const char* kForceCrypt = "Force_Crypt";
constexpr const char* kForcedCryptKind = "0004";

// An integer result code; -1 for a text that is none.
int ResultCode(const std::string& text) {
    std::string t(Trim(text));
    try {
        size_t used = 0;
        int v = std::stoi(t, &used);
        return used == t.size() ? v : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// SB_HEAD.xml as UTF-8 (the bureau may write it in GBK).
std::string HeadText(const std::string& bytes) {
    std::string lower = AsciiLower(bytes.substr(0, 200));
    if (lower.find("encoding=\"gbk\"") != std::string::npos ||
        lower.find("encoding=\"gb2312\"") != std::string::npos)
        if (auto utf8 = GbkToUtf8(bytes))
            return *utf8;
    return bytes;
}

}  // namespace

void TXmlWireLink::FillHead(TNetInfo& request) {
    THttpHead& head = request.Head();
    head.SetField("ACTION_CODE", request.Settings().code);
    if (Ref<IKjywrInfo> agent = hub_.GetKjywrInfo()) {
        head.SetField("KJYWRBM", agent->GetKJYWRBM());
        head.SetField("NSRSBH", agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH());
        head.SetField("NSRMC", agent->GetKJYWRMC());
        head.SetField("DJXH", agent->GetDJXH());
        head.SetField("SWJG_DM", agent->GetZGSWJG());
    }
    if (Ref<ISubAppInfo> app = hub_.GetSubAppInfo())
        head.SetField("VERSION", app->GetVersion());
    if (Ref<ICAManager> ca = hub_.GetCAManager())
        head.SetField("CAKIND", ca->GetCAKind());
}

int TXmlWireLink::Post(TNetInfo& request) {
    // Until the first post is under way, whatever fails has sent nothing.
    nothingSent_ = true;
    NetConfig config("", "");
    if (!Config(config))
        return -1;
    const ActionSettings& action = request.Settings();
    std::string url;
    Ref<IHttpClient> client = PrepareClient(config, action, url);
    if (!client)
        return -1;
    Ref<ISubAppInfo> app = hub_.GetSubAppInfo();
    Ref<IBaseFuncs> base = hub_.GetBaseFuncs();
    if (!app || !base)
        return Fail(-1, hub_.GetErrorInfo()->GetErrorMsg());
    std::string folder = request.NewWorkFolder(app->GetTempPath() + "NetInfo", base->NewUniqueID());

    THttpHead& head = request.Head();
    std::string tag = head.GetField("TAG");
    if (!HasParam(tag, "reqsource"))
        head.SetTAG(SetParamValue(tag, "reqsource", TransportSettings::Load().clientId));
    if (Ref<ICAManager> ca = hub_.GetCAManager())
        head.SetField("token", ca->GetToken());
    std::string package;
    if (!BuildPackage(request, folder, package))
        return error_->GetErrorCode();

    Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
    SetShared("MultDepartment", agent && agent->GetFBMSBSFQY() ? agent->GetBMBH() : "");
    // What changes the agent's months or payments carries the proof of its declaration password, once
    // the bureau verified the password in this run.
    if (action.code == "6047") {
        std::string message;
        if (!ProveAgentPassword(hub_, folder + "proof/", message))
            return Fail(-1, message);
    }
    if (action.code == "6012" || action.code == "6047" || action.code == "6044")
        if (Ref<ICAManager> ca = hub_.GetCAManager())
            if (const std::string digest = ca->GetProvedPasswordDigest(); !digest.empty())
                head.SetField("SBMM", digest);

    auto form = [&](bool poll, const std::string& firstSequence) {
        Ref<IMultiPartFormDataEncoder> f = client->NewFormEncoder();
        // The package goes first: the transport's encoder puts an extra line break before a file part,
        // which would end up in the value of a field written before it.
        if (!poll && !package.empty())
            f->AddFile("FILE", package);
        for (const auto& [name, value] : head.Fields())
            f->AddField(name, value);
        if (poll)
            f->AddField("ASYNC_SEQUENCEID", firstSequence);
        return f;
    };
    Ref<IVUHttpResponse> answer = client->NewResponse();
    if (!client->Post(url, form(false, "").get(), true, answer.get())) {
        nothingSent_ = client->GetNothingSent();
        return Fail(-1, client->GetErrorText());
    }
    nothingSent_ = false;
    if (action.async) {
        CommonNetSettings common = config.Common();
        std::string first = client->GetLastSequenceId();
        for (int n = 0; EqualsNoCase(Trim(answer->GetValueByName("result")), "WAIT"); ++n) {
            if (n >= common.pollCount)
                return Fail(-1, "税务机关尚未返回处理结果，请稍后再获取。");
            std::this_thread::sleep_for(std::chrono::milliseconds(common.pollIntervalMs));
            answer = client->NewResponse();
            if (!client->Post(url, form(true, first).get(), true, answer.get()))
                return Fail(-1, client->GetErrorText());
        }
    }
    std::string data = answer->GetData();
    if (data.empty()) {
        // No package: a refusal says why; an answer that reads as taken but brings no package says
        // nothing of the request's fate, so its words are no reason to show.
        int code = ResultCode(answer->GetValueByName("result"));
        std::string message = answer->GetValueByName("message");
        if (code == 0 || message.empty())
            return Fail(code == 0 ? -1 : code, "税务机关的应答不完整：应答中没有数据包。");
        return Fail(code, message);
    }
    return ReadAnswer(request, data, folder);
}

bool TXmlWireLink::BuildPackage(TNetInfo& request, const std::string& folder, std::string& package) {
    TNetFileItems& files = request.Files();
    if (files.GetCount() == 0)
        return true;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < files.GetCount(); ++i) {
        Ref<INetFileItem> item = files.GetItem(i);
        std::string name =
            item->GetName().empty() ? fs::path(item->GetFileName()).filename().string() : item->GetName();
        entries.emplace_back(name, item->GetFileName());
    }
    std::string zipName = request.Head().GetField("ZIPFILENAME");
    if (zipName.empty() || !ravelin::IsSafeEntryName(zipName) || zipName.find('/') != std::string::npos)
        zipName = request.Settings().code + ".zip";
    std::string zip = folder + zipName;
    std::string error;
    if (!WritePackage(entries, zip, error)) {
        Fail(-1, error);
        return false;
    }
    std::string sealed = folder + "send/" + zipName;
    fs::create_directories(folder + "send");
    std::string message;
    const bool forced = SharedExists(kForceCrypt);
    // An agent whose settings name no authentication kind has nothing to prove the filer with: its
    // declaration gets the bureau seal of "Force_Crypt", as an action without certificate encryption.
    // A kind whose plug-in cannot be set up still fails below and sends nothing.
    if (request.Settings().encrypt && !(forced && AgentCryptType(hub_).empty())) {
        Ref<ICAManager> ca = hub_.GetCAManager();
        if (!ca || !ca->Encrypt(zip, sealed, message)) {
            // The filer cancelled the password step: nothing went out and there is nothing to tell.
            if (HasInternalMarker(message))
                Fail(-1, "");
            else
                Fail(-1, message.empty() ? hub_.GetErrorInfo()->GetErrorMsg() : message);
            return false;
        }
        request.Head().SetField("SJJMFS", ca->GetCAKind());
        package = sealed;
    } else if (forced) {
        if (!BureauEncryptFile(zip, sealed, message)) {
            TraceError("[TXmlWireLink.BuildPackage]" + message);
            Fail(-1, "申报时总局加密失败。");
            return false;
        }
        request.Head().SetField("SJJMFS", kForcedCryptKind);
        package = sealed;
    } else {
        package = zip;
    }
    return true;
}

int TXmlWireLink::ReadAnswer(TNetInfo& request, const std::string& data, const std::string& folder) {
    NetConfig config("", "");
    Config(config);
    CommonNetSettings common = config.Common();
    std::string answerFolder = folder + "answer/";
    fs::create_directories(answerFolder);
    std::vector<std::string> files;
    std::string error;
    if (!UnpackPackage(data, answerFolder, {common.answerSizeLimit, common.answerFileLimit}, files, error))
        return Fail(-1, error);
    std::string headFile;
    for (const auto& f : files) {
        request.Replies().Add(Ref<INetFileItem>(new TNetFileItem(fs::path(f).filename().string(), f)).get());
        if (EqualsNoCase(fs::path(f).filename().string(), kAnswerHead) &&
            fs::path(f).parent_path() == fs::path(answerFolder).parent_path())
            headFile = f;
    }
    if (headFile.empty())
        return Fail(-1, "税务机关返回的数据包中没有SB_HEAD.xml。");
    pugi::xml_document doc;
    std::string text = HeadText(LoadStringFromFile(headFile));
    if (!doc.load_string(text.c_str()))
        return Fail(-1, "税务机关返回的SB_HEAD.xml格式不正确。");
    pugi::xml_node root = doc.document_element();
    int code = ResultCode(root.child("RESULT").text().as_string("-1"));
    std::string message(Trim(root.child("MESSAGE").text().as_string()));
    if (code != 0)
        return Fail(code,
                    message.empty() ? "税务机关返回错误，错误代码[" + std::to_string(code) + "]。" : message);
    return 0;
}

}  // namespace kwo
