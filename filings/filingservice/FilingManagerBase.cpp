#include "filings/filingservice/FilingManagerBase.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/WholeFile.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

SaveType SaveTypeOf(const std::string& params) {
    const std::string type = GetParamValue(params, "SAVETYPE");
    if (type == "INSERT")
        return SaveType::Insert;
    if (type == "UPDATE")
        return SaveType::Update;
    if (type == "DELETE")
        return SaveType::Delete;
    return SaveType::Unknown;
}

FilingManagerBase::FilingManagerBase() : store_(GetDBMechanism()) {}

Ref<IErrorInfo> FilingManagerBase::Error() {
    if (!error_)
        error_ = NewErrorInfo();
    return error_;
}

int FilingManagerBase::Fail(const std::string& text) {
    Error()->SetErrorCode(1);
    Error()->SetErrorMsg(text);
    return -1;
}

void FilingManagerBase::ReportFile(const std::string& path) {
    Error()->SetErrorCode(2);
    Error()->SetErrorMsg(path);
}

void FilingManagerBase::Succeed() {
    Error()->SetErrorCode(0);
    Error()->SetErrorMsg("");
}

int FilingManagerBase::Report(const std::string& caption, const std::string& text, int result) {
    std::error_code ec;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path(ec) / (caption + "_" + GetBaseFuncs()->NewUniqueID() + ".txt");
    try {
        WriteWholeFile(file, text);
    } catch (const FileWriteError&) {
        return Fail(text);
    }
    ReportFile(file.string());
    return result;
}

int FilingManagerBase::Agent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error("没有当前扣缴义务人。");
    return agent->GetKJYWRID();
}

void FilingManagerBase::Step(IProgressView* progress, int position, int max, const std::string& text) {
    if (!progress)
        return;
    progress->SetMax(max);
    progress->SetPosition(position);
    progress->SetText(text);
}

}  // namespace kwo
