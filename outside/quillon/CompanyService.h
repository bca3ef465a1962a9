#pragma once
// The company manager's service over the client's database (CompanyStore). It also offers the
// single-company form while the frame's application version type is "10".

#include <optional>
#include <string>

#include "outside/quillon/CompanyStore.h"
#include "outside/quillon/QuillonIntf.h"

namespace kwo::quillon {

// The client's main database, empty with the reason when the global services cannot give it.
Ref<IDBMechanism> ClientDatabase(std::string& error);
// Sets "ResultMsgStr" of a parameter text.
void SetResultMsg(std::string& params, const std::string& message);

class TCompanyService : public Implements<TCompanyService, ICompanyInterface, ISinCompanyInterface> {
  public:
    bool QueryInterface(const Guid& iid, void** out) noexcept override;

    int AddBsyUser(const std::string& mobile, const std::string& validateCode, const std::string& userName,
                   const std::string& account, const std::string& address, std::string& bsyId,
                   std::string& params) override;
    int AddBsyUser(const std::string& mobile, const std::string& validateCode, const std::string& userName,
                   const std::string& account, const std::string& address, const std::string& qyid,
                   std::string& bsyId, std::string& params) override;
    int ModifyBsyUser(const std::string& bsyId, const std::string& mobile, const std::string& validateCode,
                      const std::string& userName, const std::string& account, const std::string& address,
                      std::string& params) override;
    int ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3, std::string& text4,
                             std::string& text5) override;
    int AddCompany(const std::string& agentId, const std::string& bsyId, const std::string& nsrsbh,
                   const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                   std::string& params) override;
    int AddCompany(const std::string& nsrsbh, const std::string& nsrmc, const std::string& txmm,
                   std::string& qyid, std::string& params) override;
    int DeleteCompany(const std::string& qyid, const std::string& agentId, const std::string& bsyId,
                      std::string& params) override;
    Ref<ICompanyListObject> GetCompanyListObject(int kind) override;

  private:
    // Runs `body` with the store; an unavailable database or a thrown error answers 0 with the reason.
    template <class F>
    int WithStore(std::string& params, F body) noexcept;
};

}  // namespace kwo::quillon
