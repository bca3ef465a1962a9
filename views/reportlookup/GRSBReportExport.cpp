// The workbook of one payee's declarations: the template's five sheets, one per kind of form, with the
// title's period, the headings and the rows from sheet row 5 (rows are inserted beyond the template's
// sixteen).

#include <exception>
#include <filesystem>
#include <sstream>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "views/reportlookup/GRSBReportDataInfo.h"
#include "views/reportlookup/GRSBSheetLayout.h"

#include <QCoreApplication>

namespace kwo::reportlookup {

namespace {

namespace fs = std::filesystem;

struct DataColumn {
    int property;
    bool text;
};

std::vector<DataColumn> ColumnsOf(const RowKind& kind, const char* spec) {
    std::vector<DataColumn> out = {{kind.props.IndexOf("SKSSQQ"), true}, {kind.props.IndexOf("SDXM"), true}};
    std::istringstream words(spec);
    for (std::string word; words >> word;) {
        const auto colon = word.find(':');
        out.push_back({kind.props.IndexOf(word.substr(0, colon)), colon != std::string::npos});
    }
    return out;
}

std::string FileNameOnly(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

// Writes one sheet of the loaded template.
class GRSBSheetWriter {
  public:
    GRSBSheetWriter(TGRSBDataProvider& provider, IExcelService& excel, IProgressView& progress)
        : p_(provider), excel_(excel), progress_(progress) {}

    int Write(int kind) {
        const GRSBSheet& layout = kGRSBSheets[kind];
        TraceScope trace(layout.writer);
        try {
            Ref<IExcelSheet> sheet = excel_.GetSheets()->GetSheet(kind);
            if (!sheet)
                throw std::runtime_error(excel_.GetLastErrorText());
            const QueryRows& rows = p_.Rows(kind);
            const int count = static_cast<int>(rows.size());
            if (count > kGRSBTemplateRows && !sheet->InsertRows(layout.insertAt, count - kGRSBTemplateRows)) {
                p_.error_->SetError(1000001, kColumnInsertFailureText);
                return -1;
            }
            WriteTitle(*sheet);
            WriteHeadings(*sheet, layout);
            const std::vector<DataColumn> columns =
                ColumnsOf(*PersonKinds()[static_cast<size_t>(kind)], layout.columns);
            for (int r = 0; r < count; ++r) {
                progress_.SetPosition(progress_.GetPosition() + 1);
                if ((r & 255) == 0)
                    QCoreApplication::processEvents();
                const TQueryRow& row = *rows[static_cast<size_t>(r)];
                for (size_t c = 0; c < columns.size(); ++c) {
                    const int col = static_cast<int>(c);
                    if (columns[c].text)
                        sheet->SetCellText(col, kGRSBFirstDataRow + r, row.TextOf(columns[c].property));
                    else
                        sheet->SetCellValue(col, kGRSBFirstDataRow + r,
                                            row.AmountOf(columns[c].property).ToDouble());
                }
            }
            return 0;
        } catch (const std::exception& e) {
            trace.Error(e.what());
            p_.error_->SetError(1000001, "[" + std::string(layout.writer) + "]" + e.what());
        }
        return -1;
    }

  private:
    void WriteTitle(IExcelSheet& sheet) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        auto month = [](const std::string& period) {
            return period.size() >= 7 ? period.substr(0, 4) + period.substr(5, 2) : period;
        };
        const std::string span =
            funcs->PeriodFirstDay(month(p_.filter_.periodFrom)).Format("yyyy年MM月dd日") + "至" +
            funcs->PeriodLastDay(month(p_.filter_.periodTo)).Format("yyyy年MM月dd日");
        std::string title = sheet.GetCellText(0, 1);
        if (const auto at = title.find(kTitlePlaceholder); at != std::string::npos)
            title.replace(at, std::string(kTitlePlaceholder).size(), span);
        sheet.SetCellText(0, 1, title);
    }

    void WriteHeadings(IExcelSheet& sheet, const GRSBSheet& layout) {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
        sheet.SetCellText(layout.agentName, 2, agent ? agent->GetKJYWRMC() : std::string());
        sheet.SetCellText(layout.agentCode, 2, agent ? agent->GetKJYWRBM() : std::string());
        sheet.SetCellText(layout.payeeName, 3, p_.filter_.name);
        sheet.SetCellText(layout.country, 3,
                          countries ? countries->GetShortNameByCode(p_.filter_.country) : "");
        sheet.SetCellText(layout.documentType, 3,
                          documents ? documents->GetNameByCode(p_.filter_.documentType) : "");
        sheet.SetCellText(layout.documentNo, 3, p_.filter_.documentNo);
    }

    TGRSBDataProvider& p_;
    IExcelService& excel_;
    IProgressView& progress_;
};

int TGRSBDataProvider::ExportObjects(const std::string& fileName, IProgressView* progress) {
    TraceScope trace("TGRSBDataProvider.ExportObjects");
    Ref<IProgressView> quiet(new TDefaultProgressView);
    IProgressView& view = progress ? *progress : *quiet;
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string templ = (app ? app->GetTemplatesPath() : std::string()) + kGRSBTemplate;
        if (!fs::is_regular_file(templ)) {
            error_->SetErrorFmt(1, kExportTemplateMissingPattern, templ);
            return -1;
        }
        if (funcs->IsFileInUse(templ)) {
            error_->SetErrorFmt(1, kTemplateInUsePattern, templ);
            return -1;
        }
        if (fs::exists(fileName)) {
            if (funcs->IsFileInUse(fileName)) {
                error_->SetErrorFmt(1, kFileInUsePattern, FileNameOnly(fileName));
                return -1;
            }
            fs::remove(fileName);
        }
        IExcelService* excel = GetDefaultExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(templ) || excel->GetSheets()->GetCount() < kGRSBKinds) {
            error_->SetErrorFmt(1, kTemplateReadFailurePattern, templ);
            return -1;
        }
        view.Start(kExportingToExcelText, RowCount(), "进度");
        int result = 0;
        GRSBSheetWriter writer(*this, *excel, view);
        // A sheet that cannot be written stops the export: a workbook missing a kind is not saved.
        for (int k = 0; k < kGRSBKinds && result == 0; ++k)
            result = writer.Write(k);
        if (result == 0 && !excel->SaveToFile(fileName)) {
            error_->SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
            result = -1;
        }
        view.Finish();
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[TGRSBDataProvider.ExportObjects]") + e.what());
    }
    view.Finish();
    return -1;
}

}  // namespace kwo::reportlookup
