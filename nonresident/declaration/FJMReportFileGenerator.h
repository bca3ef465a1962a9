#pragma once
// The non-resident declaration's documents on the declaring kit's generator ("FJM", "BDA0611068",
// "A061005020"): the withholding report "TaxMLBd_A061005020.xml" with one detail row per income row of
// the month (first the comprehensive-income table, then the classified-income table, each read a page
// at a time in stored order), the fourteen totals and the attachment; then the reduction schedules of
// the month that has such rows (FJMAttachedDocuments.h). Every text goes through the XML writer, so a
// name reaches the UTF-8 documents exactly as stored.

#include <string>

#include "declaring/ReportFileGenerator.h"

namespace kwo {

inline constexpr const char* kFJMDocument = "TaxMLBd_A061005020.xml";
inline constexpr int kFJMTotalCount = 14;

class TFJMReportFileGenerator : public TReportFileGenerator {
  public:
    TFJMReportFileGenerator();

    // An amount of a detail row as the documents write it: null is "0"; with a divisor other than 1
    // the quotient rounded to two decimals; the shortest decimal text ("1200.5", "0.1").
    static std::string ItemValue(bool isNull, Amount value, int divisor = 1);

  protected:
    bool GenerateBusinessReportFile(IProgressView* progress) override;
    // The withholding report.
    void WriteMainDocumentAt(const std::string& path) override;

  private:
    // The reduction items and treaty rows, each listed when it has rows.
    bool WriteReliefSchedules(IProgressView* progress);
    // The equity-transfer schedule, joined to the files only when it holds rows.
    void WriteGQZRFB();
};

}  // namespace kwo
