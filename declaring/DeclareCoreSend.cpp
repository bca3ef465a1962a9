// Declaring a month and the one road to the bureau (services 6012, 6022, 6047) of every declaring module.
//
// The record is stored as sent and waiting (SBBZ 2, SBFKBZ 5) only once its documents are written,
// right before they go out, and it is declarable again only when the bureau answered that it refused
// them. When the outcome is unknown (no answer, an answer that does not read, a result code that is
// no known success) the bureau may hold the declaration: the record stays sent and waiting, so that
// no second declaration can go out, and the next feedback run decides it.

#include <algorithm>
#include <filesystem>
#include <random>

#include "declaring/DeclareManagerCore.h"
#include "declaring/FeedbackPackage.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

constexpr int kSuccessCode = 0;
// What the feedback request sends in ZYXX while the record has no digest yet.
constexpr const char* kNoDigest = "000";

bool IsRefusalCode(int code) {
    return code == 8001 || code == 9001 || code == 9002 || code == 9999;
}

// A shared parameter of the service factory that exists for one scope.
class ScopedSharedParam {
  public:
    ScopedSharedParam(const char* name, const char* value) : name_(name) {
        if (IServiceFactory* f = GetServiceFactory())
            params_ = f->GetSharedParams();
        if (params_)
            params_->SetValue(name_, value);
    }
    ~ScopedSharedParam() {
        if (params_)
            params_->Remove(name_);
    }
    ScopedSharedParam(const ScopedSharedParam&) = delete;
    ScopedSharedParam& operator=(const ScopedSharedParam&) = delete;

  private:
    std::string name_;
    Ref<ISharedParams> params_;
};

std::string MonthDay(const std::string& month, bool last) {
    if (month.size() != 6)
        return {};
    const int year = std::stoi(month.substr(0, 4));
    const int m = std::stoi(month.substr(4));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = 1;
    if (last) {
        day = days[(m - 1) % 12];
        if (m == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
            day = 29;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, m, day);
    return text;
}

}  // namespace

int TDeclareManagerCore::MakeFiles(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                   IProgressView* progress) {
    const std::string kName = Named("MakeFiles");
    TraceScope trace(kName);
    ScopedSharedParam forceCrypt("Force_Crypt", "1");
    made_.Forget();
    try {
        Ref<IKWO_DeclareInfo> record = Checked(info, kName, "参数异常。");
        if (!record)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        view->Start("正在生成申报信息，请稍候...", 100, "进度");
        record->SetWYSBH(FreshStamp(record->GetWYSBH()));
        if (!GenerateReportFile(record.get(), files, view.get()))
            return -1;
        made_.Keep(record.get(), GetDBMechanism().get(), files);
        return 0;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return -1;
    }
}

int TDeclareManagerCore::Declare(IKWO_DeclareInfo* info, IProgressView* progress) {
    ScopedSharedParam forceCrypt("Force_Crypt", "1");
    return OnRecord(
        Named("Declare"), info, progress, "参数异常。",
        [this](IKWO_DeclareInfo* record) {
            return Allows(record, daDeclare, "当前申报记录不可执行申报操作。") &&
                   (!module_.beforeDeclare || module_.beforeDeclare(record, error_.get()));
        },
        [this](IKWO_DeclareInfo* record, IProgressView* view) { return DoDeclare(record, view) ? 0 : -1; });
}

bool TDeclareManagerCore::DoDeclare(IKWO_DeclareInfo* info, IProgressView* view) {
    const std::string kName = Named("DoDeclare");
    TraceScope trace(kName);
    FinishOnExit finish(view);
    bool locked = false;
    bool sending = false;
    try {
        if (Ref<ICAManager> ca = GetCAManager()) {
            ca->SetCAOption(0);
            ca->SetCAReference(nullptr);
        }
        std::vector<std::string> files;
        view->Start("正在生成申报信息，请稍候...", 100, "进度");
        std::random_device random;
        view->SetPosition(static_cast<int>(random() % 10));
        view->BeginStage(view->GetPosition(), 70);
        if (made_.Take(info, GetDBMechanism().get(), files)) {
            view->SetPosition(100);
        } else {
            // The record, and the number it was given, may have been made days before: the bureau
            // refuses a declaration number made days ago, so the files carry one stamped now.
            info->SetWYSBH(FreshStamp(info->GetWYSBH()));
            if (!GenerateReportFile(info, files, view)) {
                view->EndStage();
                return false;
            }
        }
        view->EndStage();
        view->SetText("正在发送申报信息，请稍候...");
        view->BeginStage(70, 100);
        if (!LockSBB(info))
            return false;
        locked = true;
        sending = true;
        const SendResult result = DoSendRequest(info, "6012", view, files);
        view->EndStage();
        switch (result) {
            case SendResult::Accepted:
                WriteOperationLog(info, "发送申报");
                return true;
            case SendResult::Refused:
                UnLockSBB(info);
                return false;
            case SendResult::Unknown:
                error_->SetError(
                    1, "未能确认税务机关是否已收到本次申报（" + error_->GetErrorMsg() +
                           "）。申报记录保持“申报处理中”，请稍后获取反馈确认申报结果，不要重复申报。");
                TraceError(std::string(kName) + " 申报结果未知，等待反馈：" + info->GetWYSBH());
                return false;
        }
        return false;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        // Only a declaration that never went out may be declared again.
        if (locked && !sending)
            UnLockSBB(info);
        return false;
    }
}

bool TDeclareManagerCore::LockSBB(IKWO_DeclareInfo* info) {
    Ref<IKWO_DeclareInfo> locked = CopyOf(info);
    locked->SetSBBZ(2);
    locked->SetSBSJ(DateTime::Now());
    locked->SetSBFKBZ(5);
    if (SaveDeclareInfo(locked.get()) != 0)
        return false;
    TakeOver(info, locked.get());
    return true;
}

bool TDeclareManagerCore::UnLockSBB(IKWO_DeclareInfo* info) {
    Ref<IKWO_DeclareInfo> open = CopyOf(info);
    open->SetSBFKBZ(0);
    open->SetSBBZ(1);
    open->SetSBSJ(DateTime::NoDate());
    // The reason of the failed send stays the message; a failing store adds its own trace line.
    Ref<IErrorInfo> reason(new TErrorInfo);
    reason->Assign(error_.get());
    const bool stored = SaveDeclareInfo(open.get()) == 0;
    if (stored)
        TakeOver(info, open.get());
    error_->Assign(reason.get());
    return stored;
}

bool TDeclareManagerCore::GenerateReportFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                             IProgressView* view) {
    std::unique_ptr<TReportFileGenerator> generator = NewGenerator();
    if (!generator)
        return false;
    if (!generator->GenerateReportFile(info, files, view)) {
        error_->Assign(generator->GetErrorInfo().get());
        return false;
    }
    view->SetPosition(100);
    return true;
}

TDeclareManagerCore::SendResult TDeclareManagerCore::DoSendRequest(IKWO_DeclareInfo* info,
                                                                   const std::string& action,
                                                                   IProgressView* view,
                                                                   std::vector<std::string>& files) {
    TraceScope trace(Named("DoSendRequest"));
    (void)view;
    Ref<IWireLink> wire = GetWireLink();
    Ref<INetInfo> request = wire->NewNetInfo(action);
    if (!request) {
        error_->Assign(wire->GetErrorInfo().get());
        return SendResult::Refused;  // nothing went out
    }
    Ref<IHttpHead> head = request->GetHead();
    head->SetWYSBH(info->GetWYSBH());
    head->SetZIPFILENAME(info->GetWYSBH() + ".zip");
    if (action == "6047") {
        head->SetZFPCH(info->GetZFPCH());
    } else if (action == "6022") {
        head->SetZFPCH(info->GetZFBZ() == 2 ? info->GetZFPCH() : "N");
        head->SetZYXX(info->GetMD5BM().empty() ? kNoDigest : info->GetMD5BM());
    }
    Ref<IBaseFuncs> base = GetBaseFuncs();
    std::string tag;
    tag = base->SetParamValue(tag, "QSRQ", MonthDay(info->GetSDYF(), false));
    tag = base->SetParamValue(tag, "ZZRQ", MonthDay(info->GetSDYF(), true));
    tag = base->SetParamValue(tag, "BBLB", module_.tagBblb.empty() ? module_.bblb : module_.tagBblb);
    tag = base->SetParamValue(tag, "sblxDm", std::to_string(info->GetSBLX()));
    head->SetTAG(tag);
    Ref<INetFileItems> items = request->GetFiles();
    for (const std::string& file : files) {
        Ref<INetFileItem> item = items->NewItem();
        item->SetName(fs::path(file).filename().string());
        item->SetFileName(file);
        items->Add(item.get());
    }
    const int code = wire->HttpPost(request.get());
    error_->Assign(wire->GetErrorInfo().get());
    // The request's documents carry the payees' data and have served once the send is over; a new send
    // writes them anew. Only what the client's own temporary folder holds is taken away.
    fs::path temp = fs::path(GetSubAppInfo()->GetTempPath()).lexically_normal();
    if (!temp.has_filename())
        temp = temp.parent_path();
    for (const std::string& file : files) {
        const fs::path path = fs::path(file).lexically_normal();
        if (!temp.empty() &&
            std::mismatch(temp.begin(), temp.end(), path.begin(), path.end()).first == temp.end()) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    if (code != kSuccessCode) {
        TraceError(Named("DoSendRequest") + " 业务[" + action + "]返回代码：" + std::to_string(code) + "，" +
                   error_->GetErrorMsg());
        // A declaration that provably never left stands where it stood before the send.
        return IsRefusalCode(code) || wire->GetNothingSent() ? SendResult::Refused : SendResult::Unknown;
    }
    // The answer's files go with the request: keep copies in a folder of the manager's own.
    const std::string folder = GetSubAppInfo()->GetTempPath() + "DeclareAnswer/" + base->GetTimeStamp() + "/";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    files.clear();
    Ref<INetFileItems> replies = request->GetReplyFiles();
    for (int i = 0; i < replies->GetCount(); ++i) {
        Ref<INetFileItem> reply = replies->GetItem(i);
        const fs::path target =
            fs::path(folder) / std::to_string(i) / fs::path(reply->GetFileName()).filename();
        fs::create_directories(target.parent_path());
        fs::copy_file(reply->GetFileName(), target, fs::copy_options::overwrite_existing);
        files.push_back(target.string());
    }
    return SendResult::Accepted;
}

bool TDeclareManagerCore::GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName) {
    const std::string kName = Named("GenerateQueryFile");
    TraceScope trace(kName);
    try {
        if (!info || !module_.owns(info))
            return false;
        std::unique_ptr<TReportFileGenerator> generator = NewGenerator();
        if (!generator)
            return false;
        if (!generator->GenerateQueryFile(info, fileName)) {
            error_->Assign(generator->GetErrorInfo().get());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return false;
    }
}

}  // namespace kwo
