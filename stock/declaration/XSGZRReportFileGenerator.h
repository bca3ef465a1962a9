#pragma once
// The restricted-stock transfer declaration's documents on the declaring kit's generator ("SB0636",
// "BDA0610137", "A061005002"): the transfer report "TaxMLBd_BDA0610137.xml" with one detail line per
// transfer row of the month (read a page at a time in stored order), its three totals and the
// attachment, and beside it the levy-certificate information. Every text goes through the XML writer, so a
// name reaches the UTF-8 document exactly as stored. A row's payee is the payee manager's, or a reserved
// payee with its own identity; any other row refuses the month, and so does a month without rows.

#include <string>

#include "declaring/ReportFileGenerator.h"

namespace kwo {

inline constexpr const char* kXSGZRDocument = "TaxMLBd_BDA0610137.xml";
// The levy-certificate information of the month, sent beside the report.
inline constexpr const char* kXSGZRCertificateDocument = "TaxML_I_GS_SB_010_Request.xml";
inline constexpr const char* kXSGZRNoCertificateText = "统计应征凭证信息失败。原因：没有统计到有效的数据。";
inline constexpr const char* kXSGZRBadRowText = "存在异常数据，请联系服务商。";

class TXSGZRReportFileGenerator : public TReportFileGenerator {
  public:
    TXSGZRReportFileGenerator();

  protected:
    bool GenerateBusinessReportFile(IProgressView* progress) override;
    // The transfer report.
    void WriteMainDocumentAt(const std::string& path) override;

  private:
    // The levy-certificate lines of the month (one per levy item, rate and registration type) written at
    // `path`; throws DocumentFailure when the month gives no line.
    void WriteCertificate(const std::string& path);
};

}  // namespace kwo
