#pragma once
// The declared-report query manager: the reports an agent declared successfully, the per-payee lines of
// one of them, and everything declared for one payee. It asks the bureau through the client's own J-code
// services CX01-CX03 (docs/BureauMessages.md, "Declared-report queries") and keeps the request and
// answer members the query screens build and read. Found by its GUID.

#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IKWO_QueryManager : public IInterface {
  public:
    KWO_INTERFACE("{9F44612C-C0F7-43D3-8D7A-B469FA2F7153}");

    // The reason of the last failed query (an empty message after a success).
    virtual void GetErrorInfo(Ref<IErrorInfo>& error) = 0;
    // The bureau's document-type and business-type codes of a report kind ("SB0701"); empty for a kind
    // the manager does not know.
    virtual void GetYzpzzlDm(const std::string& kind, std::string& code) = 0;
    virtual void GetYwlxDm(const std::string& kind, std::string& code) = 0;
    // The report kind of a report name as the bureau's answers give it ("sbbmc"); the kind itself is
    // also accepted. Empty for the period rows and for names the manager does not know.
    virtual void GetReportCode(const std::string& reportName, std::string& kind) = 0;
    // The display name of a report kind; the summary's for an empty kind.
    virtual void GetReportName(const std::string& kind, std::string& name) = 0;
    // A JSON request text in, the bureau's answer text (an object with "data" or "mxdata") out; 0 on
    // success, otherwise the reason is in GetErrorInfo. The progress view may be null.
    virtual int QueryDeclareReports(const std::string& request, std::string& reply,
                                    IProgressView* progress) = 0;
    virtual int QueryReportDetails(const std::string& request, std::string& reply,
                                   IProgressView* progress) = 0;
    virtual int QueryPersonReports(const std::string& request, std::string& reply,
                                   IProgressView* progress) = 0;
};
// The declaration query manager cannot be had from the service factory.
inline constexpr const char* kQueryManagerUnavailableText = "创建申报查询管理接口失败！";
// The restricted-share transfer report, as the query manager and the old desk's feedback name it.
inline constexpr const char* kRestrictedSharesReportName = "限售股转让所得扣缴个人所得税报告表";

}  // namespace kwo
