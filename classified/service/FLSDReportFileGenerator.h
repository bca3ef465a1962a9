#pragma once
// The classified income declaration's documents on the declaring kit's generator ("SB0702",
// "BDA0611065", "A061005018", the record's YZPZXH): the withholding report "TaxMLBd_A061005018.xml"
// with one detail line per row of the month (read a page at a time in stored order) and its fifteen
// totals, and the reductions schedule "TaxMLBd_A061001054.xml" (sent also when it lists nothing).
// Rows of payees that are missing or abnormal are gathered into one message that refuses the month
// after the whole list was read; a rate of 0 refuses it at once. A virtual payee's line is marked
// "sfmxsb" 0 and carries no person elements.

#include <string>

#include "declaring/ReportFileGenerator.h"

namespace kwo {

inline constexpr const char* kFLSDDocument = "TaxMLBd_A061005018.xml";
inline constexpr const char* kFLSDReliefDocument = "TaxMLBd_A061001054.xml";
inline constexpr int kFLSDTotalCount = 15;

class TFLSDReportFileGenerator : public TReportFileGenerator {
  public:
    TFLSDReportFileGenerator();

  protected:
    bool GenerateBusinessReportFile(IProgressView* progress) override;
    // The withholding report.
    void WriteMainDocumentAt(const std::string& path) override;

  private:
    // The reductions schedule written at `path`; throws DocumentFailure or std::exception.
    void WriteReliefs(const std::string& path);
    // The equity-transfer schedule "TaxMLBd_A061001056.xml", joined to the files only when it holds
    // rows.
    void WriteGQZRFB();
};

}  // namespace kwo
