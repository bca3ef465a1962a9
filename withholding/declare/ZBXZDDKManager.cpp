#include "withholding/declare/ZBXZDDKManager.h"

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "transport/NetUtils.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

// The authentication kinds whose request carries a CA-encrypted file.
constexpr const char* kFileKinds = ",0014,0017,0016,0019,0020,0022,0018,4402,0015,0021,0013,0023,";

std::string ReadBytes(const std::string& file) {
    return LoadStringFromFile(file);
}

std::string Month() {
    return GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->GetSDYF();
}

}  // namespace

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_ZBXSFPZInfo, TBusinessObject, KWO_YKYJ_ZBXSFPZ_FIELDS)

TKWO_YKYJ_ZBXZDDKManager::TKWO_YKYJ_ZBXZDDKManager() : error_(NewErrorInfo()) {}

Ref<IKWO_YKYJ_ZBXSFPZInfo> TKWO_YKYJ_ZBXZDDKManager::NewSFPZInfo() {
    return Ref<IKWO_YKYJ_ZBXSFPZInfo>(new TKWO_YKYJ_ZBXSFPZInfo);
}

int TKWO_YKYJ_ZBXZDDKManager::SaveSFPZInfo(IKWO_YKYJ_ZBXSFPZInfo* info) {
    constexpr const char* kName = "TKWO_YKYJ_ZBXZDDKManager.SaveSFPZInfo";
    TraceScope trace(kName);
    try {
        // One statement over the table's key: a failing write keeps the stored voucher.
        const std::string sql = FormatSQL(
            "INSERT OR REPLACE INTO KWO_YKYJ_ZBXSFPZXXB(KJYWRID, SDYF, SFPZ, PZLX, SFSC, SCSJ)  VALUES(%d, "
            "%q, %q, "
            "%d, %d, %q)",
            {info->GetKJYWRID(), info->GetSDYF(), info->GetSFPZ(), info->GetPZLX(), info->GetSFSC(),
             info->GetSCSJ()});
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        if (!command->ExecSQL(sql)) {
            TraceError(std::string(kName) + " 执行SQL失败，原因：" + command->GetLastErrorText());
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

int TKWO_YKYJ_ZBXZDDKManager::LoadCurSFPZInfo(int kind, Ref<IKWO_YKYJ_ZBXSFPZInfo>& info) {
    constexpr const char* kName = "TKWO_YKYJ_ZBXZDDKManager.LoadCurSFPZInfo";
    TraceScope trace(kName);
    try {
        if (!info)
            info = NewSFPZInfo();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string sql =
            FormatSQL("SELECT * FROM KWO_YKYJ_ZBXSFPZXXB WHERE KJYWRID=%d AND SDYF=%q AND PZLX=%d",
                      {agent ? agent->GetKJYWRID() : 0, Month(), kind});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            TraceError(std::string(kName) + " 执行SQL【" + sql + "】失败，原因：" +
                       query->GetLastErrorText());
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        if (!query->IsEof()) {
            Ref<IDBFields> row = query->GetFields();
            info->SetKJYWRID(row->FieldByName("KJYWRID")->AsInteger());
            info->SetSDYF(row->FieldByName("SDYF")->AsString());
            info->SetSFPZ(row->FieldByName("SFPZ")->AsString());
            info->SetPZLX(row->FieldByName("PZLX")->AsInteger());
            info->SetSFSC(row->FieldByName("SFSC")->AsInteger());
            info->SetSCSJ(row->FieldByName("SCSJ")->AsString());
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

std::string TKWO_YKYJ_ZBXZDDKManager::GetCAEncryptFile() {
    constexpr const char* kName = "TZBXZDDKManager.GetCAEncryptFile";
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string base = GetSubAppInfo()->GetTempPath() + (agent ? agent->GetKJYWRBM() : "") + "_" +
                                 GetBaseFuncs()->GetTimeStamp();
        const std::string plain = base + "_SFPZ.xml";
        const std::string sealed = base + "_SFPZ_Encrpt.dat";
        SaveStringToFile(EncodeBase64Line(agent ? agent->GetDJXH() : ""), plain);
        ::chmod(plain.c_str(), 0600);
        Ref<ICAManager> ca = GetCAManager();
        if (TCANotify before = ca->GetOnBeforeEncrypt())
            before(0);
        std::string message;
        const bool ok = ca->Encrypt(plain, sealed, message);
        std::error_code ec;
        fs::remove(plain, ec);
        if (!ok) {
            TraceError(std::string("[") + kName + "]" + message);
            error_->SetError(1, message);
            return {};
        }
        ::chmod(sealed.c_str(), 0600);
        if (TCANotify after = ca->GetOnAfterEncrypt())
            after(0);
        return sealed;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kName + "]" + e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return {};
    }
}

int TKWO_YKYJ_ZBXZDDKManager::BuildSFPZRequest(const std::string& password, std::string& request) {
    constexpr const char* kName = "TKWO_YKYJ_ZBXZDDKManager.BuildSFPZRequest";
    try {
        error_->Clear();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string djxh = agent ? agent->GetDJXH() : "";
        nlohmann::ordered_json body = {{"yblsh", GetBaseFuncs()->NewUniqueID()},
                                       {"djxh", djxh},
                                       {"nsrsbh", agent ? agent->GetKJYWRBM() : ""}};
        const std::string kind = GetCAManager()->GetCurrentCrypt();
        std::string data = EncodeBase64Line(djxh);
        if (!kind.empty() && std::string(kFileKinds).find("," + kind + ",") != std::string::npos) {
            const std::string file = GetCAEncryptFile();
            if (file.empty()) {
                if (error_->GetErrorMsg().empty())
                    error_->SetErrorMsg("系统异常，加密失败。");
                TraceError(std::string("[") + kName + "] 获取CA加密文件失败。");
                return -1;
            }
            const std::string sealed = EncodeBase64Line(ReadBytes(file));
            std::error_code ec;
            fs::remove(file, ec);
            body["rzfs"] = kind == "0017" || kind == "0020" ? "0032" : kind;
            if (kind == "0013" || kind == "0023")
                data = sealed;
            else if (kind != "0017" && kind != "0020")
                body["cafile"] = sealed;
        } else if (kind == "0006") {
            body["rzfs"] = "0001";
            body["sbmm"] = password;
        }
        body["data"] = data;
        if (kind == "0013") {
            std::string serial;
            if (ISHCAManager* sh = GetSHCAManager(); sh && sh->GetCANumber(serial))
                body["caxlh"] = serial;
        }
        request = body.dump();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kName + "]" + e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

int TKWO_YKYJ_ZBXZDDKManager::DownLoadSFPZInfo(const std::string& password, int kind,
                                               IProgressView* progress) {
    constexpr const char* kName = "TKWO_YKYJ_ZBXZDDKManager.DownLoadSFPZInfo";
    TraceScope trace(kName);
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    try {
        view->Start("正在下载身份凭证信息，请稍等", 100, "进度");
        Ref<ICAManager> ca = GetCAManager();
        ca->SetCAReference(nullptr);
        ca->SetCAOption(0);
        Ref<IWireLink> wire = GetWireLinkJson();
        Ref<INetInfo> request = wire->NewNetInfo("J059");
        if (!request) {
            error_->Assign(wire->GetErrorInfo().get());
            return -1;
        }
        std::string body;
        if (BuildSFPZRequest(password, body) != 0)
            return -1;
        request->SetRequestData(body);
        const int result = wire->HttpPost(request.get());
        const std::string answer = request->GetResponseData();
        if (answer.empty() && result != 0) {
            error_->SetErrorMsg("网络异常，未收到局端反馈信息，请稍后重试。");
            return -1;
        }
        if (result != 0) {
            error_->Assign(wire->GetErrorInfo().get());
            return -1;
        }
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        std::string voucher;
        if (parsed.is_object() && parsed.contains("data"))
            voucher = parsed["data"].is_string() ? parsed["data"].get<std::string>() : parsed["data"].dump();
        if (voucher.empty() || voucher == "null" || voucher == "\"\"") {
            error_->SetError(1, "税务机关未返回身份凭证信息，请稍后重试。");
            return -1;
        }
        Ref<IKWO_YKYJ_ZBXSFPZInfo> info = NewSFPZInfo();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        info->SetKJYWRID(agent ? agent->GetKJYWRID() : 0);
        info->SetSDYF(Month());
        info->SetSFPZ(voucher);
        info->SetPZLX(kind);
        return SaveSFPZInfo(info.get());
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

}  // namespace kwo
