#include "payees/manager/PayeeExport.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/manager/PayeeColumns.h"

namespace kwo {

namespace {

std::string ErrorText(IItems* errors, int row) {
    if (!errors)
        return {};
    Ref<IInterface> entry = errors->GetItem(row);
    if (Ref<IErrorInfo> e = Query<IErrorInfo>(entry))
        return e->GetErrorMsg();
    if (Ref<INsrItem> payee = Query<INsrItem>(entry))
        return payee->GetErrorInfo()->GetErrorMsg();
    return {};
}

}  // namespace

bool ExportPayees(ITaxNsrManager& manager, IItems& items, IColumnInfos& columns, const std::string& fileName,
                  int fileType, IItems* errors, IProgressView* view, std::string& written,
                  std::string& error) {
    namespace fs = std::filesystem;
    fs::path target = std::string(Trim(fileName));
    std::error_code ec;
    if (target.empty() ||
        !fs::is_directory(target.has_parent_path() ? target.parent_path() : fs::path("."), ec)) {
        error = "导出文件的路径不正确：" + fileName;
        return false;
    }
    if (fileType == 1 && AsciiLower(target.extension().string()) != ".xlsx")
        target.replace_extension(".xlsx");

    std::vector<Ref<IColumnInfo>> cols;
    for (int i = 0; i < columns.GetCount(); ++i)
        if (Ref<IColumnInfo> c = columns.GetItem(i); c->GetIsExport())
            cols.push_back(c);
    if (cols.empty()) {
        error = "没有要导出的列。";
        return false;
    }
    std::vector<std::string> headings;
    for (auto& c : cols)
        headings.push_back(c->GetCaption());
    if (errors)
        headings.push_back(kErrorColumnCaption);

    const int n = items.GetCount();
    if (view)
        view->SetMax(n);
    auto cells = [&](int row) {
        std::vector<std::string> out;
        Ref<INsrItem> payee = Query<INsrItem>(items.GetItem(row));
        for (auto& c : cols)
            out.push_back(payee ? manager.GetDisplayText(payee.get(), c->GetPropName()) : std::string());
        if (errors)
            out.push_back(ErrorText(errors, row));
        return out;
    };

    if (fileType == 1) {
        Ref<IExcelService> excel = NewExcelService();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        for (size_t c = 0; c < headings.size(); ++c)
            sheet->SetCellText(static_cast<int>(c), 0, headings[c]);
        for (int r = 0; r < n; ++r) {
            const auto row = cells(r);
            for (size_t c = 0; c < row.size(); ++c)
                sheet->SetCellText(static_cast<int>(c), r + 1, row[c]);
            if (view)
                view->SetPosition(r + 1);
        }
        for (size_t c = 0; c < headings.size(); ++c)
            sheet->FitColumn(static_cast<int>(c));
        if (!excel->SaveToFile(target.string())) {
            error = "导出文件失败：" + excel->GetLastErrorText();
            return false;
        }
    } else {
        std::string text;
        auto line = [&](const std::vector<std::string>& values) {
            for (size_t c = 0; c < values.size(); ++c)
                text += (c ? "\t" : "") + values[c];
            text += "\n";
        };
        line(headings);
        for (int r = 0; r < n; ++r)
            line(cells(r));
        try {
            WriteWholeFile(target, text);
        } catch (const FileWriteError& e) {
            error = std::string("导出文件失败：") + e.what();
            return false;
        }
    }
    written = target.string();
    return true;
}

}  // namespace kwo
