#pragma once
// The data behind the query of one payee's declarations: the five kinds of declaration forms, each a row
// list read through its column layout (FieldName the row's property, PropName the answer's member), the
// filter values of the last query, and the export into the five-sheet template.

#include <array>
#include <string>

#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "views/reportlookup/QueryRows.h"

namespace kwo::reportlookup {

// The five kinds, in the order every loop over them takes.
enum GRSBKind { kHZ = 0, kYKYJ, kFLSD, kXSGZR, kFJM, kGRSBKinds };

// Per kind: the answer's array, the layout file, the tab caption.
struct GRSBKindInfo {
    const char* array;
    const char* layoutFile;
    const char* caption;
};
const GRSBKindInfo& GRSBKindOf(int kind);

// The filter values of a query, kept for the export's headings.
struct GRSBFilter {
    std::string periodFrom, periodTo;  // "YYYY-MM"
    std::string name, documentType, documentNo, country;
};

class TGRSBDataProvider {
  public:
    TGRSBDataProvider();

    // The five layouts: 0, or -1 with the first failing file's message in the error record.
    int Init();
    int InitColumns(const std::string& fileName, Ref<IColumnInfos>& layout);
    // One query; 0 on success, -1 with the reason in the error record. The lists hold this query's rows
    // only: a failed query leaves them empty.
    int LoadData(const GRSBFilter& filter, const std::string& fileNumber, IProgressView* progress);
    int DoBuildResult(const std::string& answer);
    // The workbook of the last query under `fileName`: 0, or -1 with the reason in the error record.
    int ExportObjects(const std::string& fileName, IProgressView* progress);

    IErrorInfo* GetErrorInfo() const { return error_.get(); }
    const QueryRows& Rows(int kind) const { return rows_.at(static_cast<size_t>(kind)); }
    IColumnInfos* Layout(int kind) const { return layouts_.at(static_cast<size_t>(kind)).get(); }
    const GRSBFilter& Filter() const { return filter_; }
    int RowCount() const;

  private:
    friend class GRSBSheetWriter;
    void ClearRows();

    GRSBFilter filter_;
    std::array<QueryRows, kGRSBKinds> rows_;
    std::array<Ref<IColumnInfos>, kGRSBKinds> layouts_;
    Ref<IErrorInfo> error_;
};

}  // namespace kwo::reportlookup
