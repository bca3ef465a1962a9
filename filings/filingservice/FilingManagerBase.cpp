#include "filings/filingservice/FilingManagerBase.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/WholeFile.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/DataSetPrint.h"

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
        throw std::runtime_error(kNoCurrentAgentErrorText);
    return agent->GetKJYWRID();
}

void FilingManagerBase::Step(IProgressView* progress, int position, int max, const std::string& text) {
    if (!progress)
        return;
    progress->SetMax(max);
    progress->SetPosition(position);
    progress->SetText(text);
}

int FilingManagerBase::LoadOwn(const FilingTable& table, const FilingWhere& where, const std::string& orderBy,
                               const std::function<Ref<IBusinessObject>(IDBFields*)>& make,
                               const std::function<void(IBusinessObject*)>& add, IProgressView* progress,
                               const std::string& text, const std::function<bool()>& then) {
    try {
        Step(progress, 0, 1, text);
        FilingWhere own{{"KJYWRID", int64_t{Agent()}}};
        own.insert(own.end(), where.begin(), where.end());
        const bool ok = Store().Load(table, own, orderBy, make, add) && (!then || then());
        Step(progress, 1, 1, "");
        if (!ok)
            return Fail(Store().Error());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    Succeed();
    return 0;
}

int FilingManagerBase::InTransaction(const std::function<void(std::string& reason)>& work,
                                     const std::string& commitFailure) {
    IDBMechanism* db = Store().DB();
    std::string reason;
    bool began = false;
    try {
        db->BeginTrans();
        began = true;
        work(reason);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (!reason.empty()) {
        if (began)
            db->RollbackTrans();
        return Fail(reason);
    }
    if (!db->CommitTrans())
        return Fail(commitFailure + db->GetLastErrorText());
    Succeed();
    return 0;
}

Ref<IColumnInfos> FilingManagerBase::ColumnLayout(const std::string& name, const std::string& what) {
    try {
        const std::string file = GetSubAppInfo()->GetColumnInfoPath() + name + ".dat";
        Ref<IColumnInfos> columns = NewColumnInfos();
        std::string reason;
        // The name comes from a record's kind: it names a file of the layout folder, never a path.
        if (name.find_first_of("/\\.") != std::string::npos || !std::filesystem::exists(file) ||
            !columns->Init(file, &reason)) {
            Fail(what + "的列信息配置不存在或无法读取，请检查系统环境是否完整。" + reason);
            return {};
        }
        Succeed();
        return columns;
    } catch (const std::exception& e) {
        Fail(e.what());
        return {};
    }
}

std::vector<Ref<IColumnInfo>> FilingManagerBase::ExportedColumns(IColumnInfos* columns) {
    std::vector<Ref<IColumnInfo>> out;
    for (int c = 0; c < columns->GetCount(); ++c)
        if (Ref<IColumnInfo> col = columns->GetItem(c); col && col->GetIsExport())
            out.push_back(col);
    return out;
}

int FilingManagerBase::SaveWorkbook(IExcelService* excel, const std::string& fileName) {
    if (!excel->SaveToFile(fileName))
        return Fail("导出文件[" + fileName + "]失败：" + excel->GetLastErrorText());
    Succeed();
    return 0;
}

int FilingManagerBase::PrintReport(IDataSet* data, const std::string& layout,
                                   const report::PrintExtras& extras, std::string& pdf) {
    const std::string reports = GetSubAppInfo()->GetReportsPath();
    std::string file, error;
    if (!report::PrintDataSet(data, reports + "rpt_" + layout + ".rav", reports + "rpt_" + layout + ".xml",
                              reports + "PrinterSet.xml", file, error, extras))
        return Fail(error);
    pdf = file;
    Succeed();
    return 0;
}

int FilingManagerBase::DeclareAll(
    const FilingRoad& road, IItems* list, IProgressView* progress,
    const std::function<bool(IBusinessObject*, nlohmann::json&, std::string&)>& prepare) {
    std::string report;
    try {
        nlohmann::json filings = nlohmann::json::array();
        std::vector<IBusinessObject*> sending;
        std::vector<Ref<IBusinessObject>> keep;  // the list is emptied while they go
        const int count = list->GetCount();
        for (int i = 0; i < count; ++i) {
            Step(progress, i, count + 1, road.preparingText);
            Ref<IBusinessObject> filing = Query<IBusinessObject>(list->GetItem(i));
            if (!filing || !prepare(filing.get(), filings, report))
                continue;
            keep.push_back(filing);
            sending.push_back(filing.get());
        }
        FilingSendRoad send{road.id, road.title, road.markSent, road.markRefused,
                            [this, &road, &sending](std::string& error) {
                                if (Store().UpdateAll(road.table, sending))
                                    return true;
                                error = Store().Error();
                                return false;
                            }};
        Step(progress, count, count + 1, road.sendingText);
        std::string error;
        const FilingSendResult sent = SendAndRecord(road.family, GetSystemBusinessInfo()->GetSDYF(), filings,
                                                    sending, send, list, report, error);
        if (sent == FilingSendResult::StoreFailed)
            return Fail("保存申报状态出错：" + error);
        Step(progress, count + 1, count + 1, "");
        // Only the filings the bureau has (or may have) stay in the caller's list: the wait and the
        // feedback that follow are for those alone.
        return Report(road.declareCaption, report, sent == FilingSendResult::Complete ? 0 : -1);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int FilingManagerBase::FeedBackAll(const FilingRoad& road, IItems* list, IProgressView* progress,
                                   const std::function<bool(IBusinessObject*, std::string&)>& waits) {
    std::string report;
    try {
        std::vector<Ref<IBusinessObject>> keep;
        std::vector<IBusinessObject*> waiting;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IBusinessObject> filing = Query<IBusinessObject>(list->GetItem(i));
            if (filing && waits(filing.get(), report)) {
                keep.push_back(filing);
                waiting.push_back(filing.get());
            }
        }
        if (waiting.empty())
            return Report(road.feedbackCaption, report, 0);
        std::vector<std::string> ids;
        for (IBusinessObject* filing : waiting)
            ids.push_back(road.id(filing));
        Step(progress, 0, 1, road.fetchingText);
        const FilingExchange fed = FetchFeedback(road.family, GetSystemBusinessInfo()->GetSDYF(), ids);
        Step(progress, 1, 1, "");
        if (!fed.answered) {
            for (IBusinessObject* filing : waiting)
                report += road.title(filing) + "未取得反馈（" + fed.error + "），请稍后再试。\n";
            return Report(road.feedbackCaption, report, -1);
        }
        for (IBusinessObject* filing : waiting) {
            const FeedbackOutcome outcome = FeedbackOutcomeOf(fed, road.id(filing), road.numberCaption);
            report += road.title(filing) + outcome.line + "\n";
            road.apply(filing, outcome);
        }
        if (!Store().UpdateAll(road.table, waiting))
            return Fail("保存反馈结果出错：" + Store().Error());
        return Report(road.feedbackCaption, report, 0);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace kwo
