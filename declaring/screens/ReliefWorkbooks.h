#pragma once
// What the reduction screens of the declaring modules do alike: tell of the summaries no reduced tax or
// exempt income stands behind, and with workbooks ask for the file an export or template download
// writes, and run an import from its report to the save the clerk confirms.

#include <QWidget>
#include <functional>
#include <string>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo::ui {

// The line above the summaries no reduced tax or exempt income stands behind, and the error text of
// one by its method (0 reduced tax, 1 exempt income; empty for any other).
inline constexpr const char* kReliefUnmatchedNote =
    "以下纳税人未填写减免税额或免税所得，但填写了减免事项附表，请处理：";
std::string ReliefUnmatchedText(int method);

// The .xlsx file the clerk chooses under `caption`, proposed as `proposed`; empty when cancelled,
// refused by the path check, or in use (said to the clerk).
std::string ReliefTargetFile(const std::string& caption, const std::string& proposed);

// A manager's import and list save, as the import flow calls them.
struct TReliefImportOps {
    std::function<int(const std::string&, Ref<IKWO_YKYJ_JMSummarys>&, IProgressView*)> import;
    std::function<int(IKWO_YKYJ_JMSummarys*, IProgressView*)> save;
    std::function<Ref<IErrorInfo>()> error;
};

// Asks for a workbook, imports it into `list`, shows the report with "继续导入;取消" and saves the
// accepted summaries on the first. True when they were saved ("导入成功" said).
bool ImportReliefWorkbook(QWidget* view, IKWO_YKYJ_JMSummarys* list, const TReliefImportOps& ops);

// The same with a reduction manager's import and save, into a new list of the summaries `shown` (none:
// an empty one), so that what the list shows changes only when the manager loads again.
template <class Manager>
bool ImportReliefRows(QWidget* view, Manager& manager, IKWO_YKYJ_JMSummarys* shown) {
    Ref<IKWO_YKYJ_JMSummarys> list = manager.NewJMSummarys();
    for (int i = 0; shown && i < shown->GetCount(); ++i)
        list->Add(shown->GetItem(i).get());
    TReliefImportOps ops;
    ops.import = [&manager](const std::string& file, Ref<IKWO_YKYJ_JMSummarys>& out,
                            IProgressView* progress) {
        return manager.ImportJMFromFile(file, out, progress);
    };
    ops.save = [&manager](IKWO_YKYJ_JMSummarys* out, IProgressView* progress) {
        return manager.SaveObjects(out, "SAVETYPE=UPDATE;", progress);
    };
    ops.error = [&manager] { return manager.GetErrorInfo(); };
    return ImportReliefWorkbook(view, list.get(), ops);
}

}  // namespace kwo::ui
