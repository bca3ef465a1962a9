#include "declaring/ReportFileGenerator.h"

#include <cctype>
#include <filesystem>

#include "declaring/DeclareFileSettings.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/TechnicEnvelope.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Base64.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "outside/ravelin/Archive.h"
#include "ui/views/ScreenTexts.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoBusinessFile = "组织申报文件失败。原因：没有业务报文。";
constexpr const char* kZipFailed = "组织申报文件失败。原因：压缩业务报文时失败。";

}  // namespace

bool IsFileNameSafe(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

TReportFileGenerator::TReportFileGenerator(TReportModuleValues values)
    : values_(std::move(values)), errorInfo_(NewErrorInfo()) {}

TReportFileGenerator::~TReportFileGenerator() = default;

DateTime TReportFileGenerator::Now() {
    return DateTime::Now();
}

std::string TReportFileGenerator::GetMacAddressList() {
    return GetStageBridge()->GetMacAddressList();
}

bool TReportFileGenerator::IsAppVerTypeNot10() {
    return GetStageBridge()->IsAppVerTypeNot10();
}

Ref<IKjywrInfo> TReportFileGenerator::CurrentAgent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoAgentInfoText);
    return agent;
}

TDocumentContext TReportFileGenerator::MonthContext() {
    return TDocumentContext(GetDBMechanism().get(), CurrentAgent()->GetKJYWRID(), DeclareInfo()->GetSDYF());
}

void TReportFileGenerator::StartMainDocument(TXmlDocumentFile& file, const char* rootType,
                                             const char* schemaFile, const TDeclarationHeadNames& names) {
    file.Write(TaxmlFrameStart(rootType, schemaFile, ReadDeclareFileSettings().taxmlDataNamespace, true));
    pugi::xml_document head;
    AddDeclarationHead(head, DeclareInfo(), Now().DateText(), names);
    std::string unused;
    file.Write(head.first_child(), "", unused);
}

std::string TReportFileGenerator::TempFolder() {
    std::string folder = GetSubAppInfo()->GetTempPath();
    EnsurePrivateFolder(folder);
    return folder;
}

bool TReportFileGenerator::Fail(int code, const std::string& message) {
    errorInfo_->SetError(code, message);
    return false;
}

bool TReportFileGenerator::FailOn(const char* operation, const std::exception& e) {
    const std::string text = std::string("[TReportFileGenerator.") + operation + "]" + e.what();
    TraceError(text);
    errorInfo_->SetError(kReportGeneratorError, text);
    return false;
}

void TReportFileGenerator::SetPosition(IProgressView* progress, int position) {
    if (progress)
        progress->SetPosition(position);
}

bool TReportFileGenerator::Begin(IKWO_DeclareInfo* info) {
    fileList_.clear();
    deflated_.clear();
    declareInfo_ = Ref<IKWO_DeclareInfo>(info);
    if (!info)
        return Fail(1, kNoDeclareInfoText);
    if (!IsFileNameSafe(info->GetWYSBH()))
        return Fail(1, "申报唯一识别号【" + info->GetWYSBH() + "】无效，无法生成申报文件。");
    return true;
}

bool TReportFileGenerator::GenerateReportFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                              IProgressView* progress) {
    TraceScope scope("TReportFileGenerator.GenerateReportFile");
    try {
        if (!Begin(info) || !GenerateBusinessReportFile(progress))
            return false;
        std::string path;
        if (!GenerateTechnicFile(path, 0, progress))
            return false;
        files = {path};
        SetPosition(progress, 90);
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateReportFile", e);
    }
}

bool TReportFileGenerator::GenerateInvalidFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                               IProgressView* progress) {
    TraceScope scope("TReportFileGenerator.GenerateInvalidFile");
    try {
        if (!Begin(info) || !GenerateInvalidBusinessFile())
            return false;
        SetPosition(progress, 70);
        std::string path;
        if (!GenerateTechnicFile(path, 1, progress))
            return false;
        files = {path};
        SetPosition(progress, 100);
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateInvalidFile", e);
    }
}

bool TReportFileGenerator::GenerateInvalidBusinessFile() {
    TraceScope scope("TReportFileGenerator.GenerateInvalidBusinessFile");
    try {
        const TDeclareFileSettings settings = ReadDeclareFileSettings();
        TPrivateFile file(TempFolder() + "sh_cxsb_request.xml");
        file.Append(BuildInvalidRequest(settings.taxmlDataNamespace, declareInfo_->GetWYSBH()));
        file.Commit();
        AddBusinessFile(file.Path());
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateInvalidBusinessFile", e);
    }
}

bool TReportFileGenerator::BuildBody(int mode, const std::string& stamp, TextChunks& body, std::string& zip) {
    if (mode == 1) {
        body = [this](const TextSink& write) {
            for (const std::string& file : fileList_)
                write(LoadStringFromFile(file));
        };
        return true;
    }
    Ref<IBaseFuncs> base = GetBaseFuncs();
    zip = TempFolder() + stamp + "_" + GetBBLB() + ".zip";
    try {
        ravelin::ZipFiles(std::vector<fs::path>(fileList_.begin(), fileList_.end()), zip, deflated_);
    } catch (const std::exception& e) {
        TraceError(std::string(kZipFailed) + e.what());
        return Fail(kReportGeneratorError, kZipFailed);
    }
    // The deflated documents are in the zip: their bytes need not stay beside the envelope's.
    deflated_.clear();
    Ref<IKjywrInfo> agent = CurrentAgent();
    const std::string sdyf = declareInfo_->GetSDYF();
    TBusinessRequest request;
    request.jywysbh = declareInfo_->GetWYSBH();
    request.yzpzzlDm = values_.yzpzzlDm;
    request.djxh = agent->GetDJXH();
    request.sblxDm = std::to_string(declareInfo_->GetSBLX());
    request.version = values_.version;
    request.sssqq = base->MonthFirstDay(sdyf).DateText();
    request.sssqz = base->MonthLastDay(sdyf).DateText();
    request.yzpzxh = values_.yzpzxhOfDeclaration ? declareInfo_->GetYZPZXH() : std::string();
    request.ywlxDm = values_.ywlxDm;
    // The zip is read a piece at a time as the envelope is written, its Base64 made of each piece: a
    // piece of a multiple of three bytes encodes to exactly its share of the whole's Base64.
    body = [request, zip, ns = ReadDeclareFileSettings().taxmlDataNamespace](const TextSink& write) {
        WriteBusinessRequest(
            ns, request,
            [&zip](const TextSink& ywbw) {
                ReadFileInChunks(zip, size_t{3} << 18,
                                 [&ywbw](std::string_view piece) { ywbw(EncodeBase64Line(piece)); });
            },
            write);
    };
    return true;
}

bool TReportFileGenerator::GenerateTechnicFile(std::string& path, int mode, IProgressView*) {
    TraceScope scope("TReportFileGenerator.GenerateTechnicFile");
    try {
        if (fileList_.empty()) {
            TraceError(kNoBusinessFile);
            return Fail(kReportGeneratorError, kNoBusinessFile);
        }
        Ref<ISysConfig> config = GetSysConfig();
        TTechnicHead head;
        head.channelId = mode == 0 ? config->GetChannelID() : config->GetChannelID_ZF();
        head.tranId = mode == 0 ? config->GetTranID() : config->GetTranID_ZF();
        const std::string stamp = Now().Format("yyyyMMddhhnnsszzz");
        head.tranDate = stamp.substr(0, 8);
        head.tranTime = stamp.substr(8, 9);

        TextChunks body;
        std::string zip;
        // The zip holds the payees' data and has served once it is in the envelope; each envelope has
        // its own.
        struct ZipRemoval {
            const std::string& path;
            ~ZipRemoval() {
                std::error_code ec;
                if (!path.empty())
                    fs::remove(path, ec);
            }
        } removal{zip};
        if (!BuildBody(mode, stamp, body, zip))
            return false;

        Ref<IBaseFuncs> base = GetBaseFuncs();
        Ref<IHttpClient> http = GetHttpClient();
        http->SetSequenceId(base->NewUniqueID());
        const std::string sequenceId = http->GetSequenceId();
        head.tranSeq = base->NewUniqueID();

        Ref<IKjywrInfo> agent = CurrentAgent();
        const TDeclareFileSettings settings = ReadDeclareFileSettings();
        head.expands = {{"dzqjbs", settings.technicDzqjbs},
                        {"Password", settings.technicPassword},
                        {"jywysbh", declareInfo_->GetWYSBH()},
                        {"nsrsbh", agent->GetKJYWRBM()},
                        {"swjgdm", agent->GetZGSWJG()},
                        {"version", "v1.1"},
                        {"btfdwbh", agent->GetXSJGDM()},
                        {"dzbszhh", agent->GetDZBSZH()},
                        {"ProdouctVersion", GetSubAppInfo()->GetVersion()},
                        {"sequenceid", sequenceId},
                        {"sbfsdm", "32"},
                        {"dqyyh", IsAppVerTypeNot10() ? "1" : "0"},
                        {"macdz", FormatMacList(GetMacAddressList())},
                        {"ipdz", base->GetLocalIP()}};

        TPrivateFile file(TempFolder() + "technic_file_" + GetBBLB() + ".xml");
        WriteTechnicEnvelope(settings.taxmlServiceNamespace, head, body,
                             [&file](std::string_view piece) { file.Append(piece); });
        file.Commit();
        path = file.Path();
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateTechnicFile", e);
    }
}

bool TReportFileGenerator::GenerateFeedBackFile(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                                IProgressView*) {
    TraceScope scope("TReportFileGenerator.GenerateFeedBackFile");
    try {
        if (!Begin(info))
            return false;
        Ref<IKjywrInfo> agent = CurrentAgent();
        Ref<IBaseFuncs> base = GetBaseFuncs();
        TFeedbackRequest request{agent->GetKJYWRBM(), agent->GetKJYWRMC(), agent->GetSWDJZH(),
                                 info->GetSDYF(), base->RequestDateText()};
        std::string error;
        for (const auto& [text, owner] : {std::pair{&request.kjywrbm, "扣缴义务人识别号"},
                                          {&request.kjywrmc, ui::kAgentNameColumn},
                                          {&request.swdjzh, "税务登记证号"},
                                          {&request.ffyf, "所得月份"}})
            if (!GbkTextOf(*text, owner, error))
                return Fail(1, error);
        const std::optional<std::string> gbk = Utf8ToGbk(BuildFeedbackRequest(request));
        if (!gbk)
            return Fail(1, "反馈请求文件不能以GBK编码写入。");
        TPrivateFile file(TempFolder() + "Request_" + kFeedbackFileCode + "_" + base->GetTimeStamp() +
                          ".xml");
        file.Append(*gbk);
        file.Commit();
        files = {file.Path()};
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateFeedBackFile", e);
    }
}

void TReportFileGenerator::SaveReportCopy() {
    if (!values_.reportCopy || detailCount_ > kMaxReportCopyDetails)
        return;
    const std::string document = TempFolder() + values_.mainDocument;
    if (!fs::exists(document))
        return;
    const std::string folder = GetSubAppInfo()->GetUserDataPath() + "Logs/Reports/";
    EnsurePrivateFolder(folder);
    const std::string target = folder + declareInfo_->GetWYSBH() + ".zip";
    fs::remove(target);
    if (!GetBaseFuncs()->EncryptFile(document, target, 0, GetGlobalVars()->GetCryptKey()))
        TraceError("组织申报文件失败，原因：总局加密失败。");
}

bool TReportFileGenerator::GenerateQueryDocument(const std::string& path) {
    return Guarded(values_.mainOperation.c_str(), [&] {
        WriteMainDocumentAt(path);
        return true;
    });
}

bool TReportFileGenerator::WriteMainDocument() {
    return Guarded(values_.mainOperation.c_str(), [&] {
        const std::string path = TempFolder() + values_.mainDocument;
        // A month's main document is gigabytes for a large agent: deflated on threads beside its writing
        // it is packed by the time it is written, instead of being read back and packed after.
        mainDeflater_ = ravelin::EntryDeflater();
        struct Spent {
            std::unique_ptr<ravelin::ChunkedDeflater>& deflater;
            ~Spent() { deflater.reset(); }
        } spent{mainDeflater_};
        WriteMainDocumentAt(path);
        deflated_.push_back({path, mainDeflater_->Finish()});
        AddBusinessFile(path);
        SaveReportCopy();
        return true;
    });
}

bool TReportFileGenerator::GenerateQueryFile(IKWO_DeclareInfo* info, std::string& path) {
    TraceScope scope("TReportFileGenerator.GenerateQueryFile");
    path.clear();
    try {
        declareInfo_ = Ref<IKWO_DeclareInfo>(info);
        if (!info)
            return Fail(1, kNoDeclareInfoText);
        if (!IsFileNameSafe(info->GetWYSBH()))
            return Fail(1, "申报唯一识别号【" + info->GetWYSBH() + "】无效，无法生成申报文件。");
        const std::string document = TempFolder() + values_.mainDocument;
        if (!GenerateQueryDocument(document))
            return false;
        SaveReportCopy();

        Ref<IBaseFuncs> base = GetBaseFuncs();
        const std::string zip = TempFolder() + base->NewUniqueID() + ".dat";
        // The base functions' reason (a full disk, a folder gone) goes with the failure.
        if (!base->ZipFiles(document, zip))
            return Fail(1, "系统异常，压缩报文失败。" + base->GetLastErrorText());
        const std::string target = GetSubAppInfo()->GetQueryDataPath() + info->GetWYSBH() + ".dat";
        const bool encrypted = base->EncryptFile(zip, target, 1, GetGlobalVars()->GetCryptKey());
        const std::string reason = encrypted ? std::string() : base->GetLastErrorText();
        std::error_code ec;
        fs::remove(zip, ec);
        if (!encrypted)
            return Fail(1, "系统异常，加密报文失败。" + reason);
        path = target;
        return true;
    } catch (const std::exception& e) {
        return FailOn("GenerateQueryFile", e);
    }
}

}  // namespace kwo
