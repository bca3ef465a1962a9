#pragma once
// The data behind the report query screen: the reports an agent declared over a range of periods,
// grouped into one period row per tax period with its report rows, and the per-payee lines of one
// declared report read through the report kind's column layout.

#include <memory>
#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "views/reportlookup/QueryRows.h"

namespace kwo::reportlookup {

// A period row (its report rows in `children`) or a report row.
struct TDeclareReportInfo {
    std::string periodStart;  // "skssqq" as received
    std::string kind;         // the report kind of "sbbmc"; empty for a period row
    std::string declareType;  // "正常申报", "更正申报" or empty
    std::string declareDate;  // "yyyy-MM-dd" in local time
    int persons = 0;
    Amount income;
    Amount tax;
    std::string serial;  // "jywysbh" of a report row
    std::vector<std::unique_ptr<TDeclareReportInfo>> children;

    std::string GetReportName() const;
};

class TReportDataProvider {
  public:
    int Count() const { return static_cast<int>(rows_.size()); }
    TDeclareReportInfo* GetItem(int index) const { return rows_.at(static_cast<size_t>(index)).get(); }
    int IndexOf(const std::string& periodStart) const;

    // One query of the periods ("yyyyMM"): 0 when the answer was read, -1 otherwise (the user has been
    // told). The rows are those of this answer only: a failed query leaves none.
    int LoadData(const std::string& start, const std::string& end);
    int DoBuildResult(const std::string& reply);

  private:
    std::vector<std::unique_ptr<TDeclareReportInfo>> rows_;
};

class TDataProvider {
  public:
    explicit TDataProvider(std::string reportKind);

    // The kind's layout ("KWO_Query_….dat"); false, with the user told, when missing or unreadable.
    bool InitColumns();
    // One query of the report's lines; each load replaces the lines of the last (none after a failure).
    int LoadData(const std::string& serial, const std::string& period, const std::string& item,
                 const std::string& name, const std::string& documentKind, const std::string& documentNo);
    int DoBuildResult(const std::string& reply);

    int Count() const { return static_cast<int>(rows_.size()); }
    const QueryRows& Rows() const { return rows_; }
    IColumnInfos* Columns() const { return columns_.get(); }
    const std::string& ReportKind() const { return kind_; }

  private:
    Ref<IColumnInfos> columns_;
    std::string kind_;
    QueryRows rows_;
};

// The layout file of a report kind; empty for a kind without one.
std::string DetailLayoutFile(const std::string& reportKind);

}  // namespace kwo::reportlookup
