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

int FilingManagerBase::SendPrepared(const std::string& family, const FilingTable& table,
                                    const nlohmann::json& bodies,
                                    const std::vector<IBusinessObject*>& sending, FilingSendRoad road,
                                    IItems* list, IProgressView* progress, int count,
                                    const std::string& sendingText, const std::string& caption,
                                    std::string& report) {
    road.store = [this, &table, &sending](std::string& error) {
        if (Store().UpdateAll(table, sending))
            return true;
        error = Store().Error();
        return false;
    };
    Step(progress, count, count + 1, sendingText);
    std::string error;
    const FilingSendResult sent =
        SendAndRecord(family, GetSystemBusinessInfo()->GetSDYF(), bodies, sending, road, list, report, error);
    if (sent == FilingSendResult::StoreFailed)
        return Fail("保存申报状态出错：" + error);
    Step(progress, count + 1, count + 1, "");
    // Only the filings the bureau has (or may have) stay in the caller's list: the wait and the
    // feedback that follow are for those alone.
    return Report(caption, report, sent == FilingSendResult::Complete ? 0 : -1);
}

int FilingManagerBase::FetchAndRecord(const std::string& family, const FilingTable& table,
                                      const std::vector<IBusinessObject*>& waiting, const FeedbackRoad& road,
                                      IProgressView* progress, const std::string& fetchingText,
                                      const std::string& caption, std::string& report) {
    if (waiting.empty())
        return Report(caption, report, 0);
    std::vector<std::string> ids;
    for (IBusinessObject* filing : waiting)
        ids.push_back(road.id(filing));
    Step(progress, 0, 1, fetchingText);
    const FilingExchange fed = FetchFeedback(family, GetSystemBusinessInfo()->GetSDYF(), ids);
    Step(progress, 1, 1, "");
    if (!fed.answered) {
        for (IBusinessObject* filing : waiting)
            report += road.title(filing) + "未取得反馈（" + fed.error + "），请稍后再试。\n";
        return Report(caption, report, -1);
    }
    for (IBusinessObject* filing : waiting) {
        const FeedbackOutcome outcome = FeedbackOutcomeOf(fed, road.id(filing), road.numberCaption);
        report += road.title(filing) + outcome.line + "\n";
        road.apply(filing, outcome);
    }
    if (!Store().UpdateAll(table, waiting))
        return Fail("保存反馈结果出错：" + Store().Error());
    return Report(caption, report, 0);
}

}  // namespace kwo
