#pragma once
// The declared-report query manager over the J-code services CX01-CX03.

#include "outside/corvane/KWOQueryManagerIntf.h"

namespace kwo::corvane {

class TKWOQueryManager : public Implements<TKWOQueryManager, IKWO_QueryManager> {
  public:
    TKWOQueryManager();

    void GetErrorInfo(Ref<IErrorInfo>& error) override { error = error_; }
    void GetYzpzzlDm(const std::string& kind, std::string& code) override;
    void GetYwlxDm(const std::string& kind, std::string& code) override;
    void GetReportCode(const std::string& reportName, std::string& kind) override;
    void GetReportName(const std::string& kind, std::string& name) override;
    int QueryDeclareReports(const std::string& request, std::string& reply, IProgressView* progress) override;
    int QueryReportDetails(const std::string& request, std::string& reply, IProgressView* progress) override;
    int QueryPersonReports(const std::string& request, std::string& reply, IProgressView* progress) override;

  private:
    // Posts one service with the agent's registration serial added to the request, and answers the
    // whole answer object as text ({"data": ...}).
    int Query(const char* service, const char* caption, const std::string& request, std::string& reply,
              IProgressView* progress);

    Ref<IErrorInfo> error_;
};

}  // namespace kwo::corvane
