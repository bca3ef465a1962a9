#pragma once
// The non-resident declaration's test world: a fresh service library with the real global services
// (corehub) and HTTP client (WireLink) over an encrypted database with the shipped schema, the
// module's declaration classes registered, a real payee manager, and the local bureau peer over HTTPS
// with its declaration desk taught the non-resident report category.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "declaring/testing/DeclaringModuleTest.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/RecordCreators.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "payees/manager/TaxNsrManager.h"

namespace fjm_declaring_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class FJMDeclaringTest : public kwo_test::DeclaringModuleTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91350200XXXX";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A payee of the agent, reported to the bureau unless `registered` is false.
    void AddPayee(const std::string& nsrid, const std::string& name = "", bool registered = true);
    // A comprehensive-income (KWO_FJM_LDSDB) or classified-income (KWO_FJM_FLDSDB) row of the month
    // with its tax; `extra` are further "COLUMN=value" pairs.
    void IncomeRow(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                   const char* sre, const char* tax,
                   const std::vector<std::pair<std::string, std::string>>& extra = {});
    // Two payees with income of both tables, summarized into the month's record.
    void SummarizedMonth();

    static std::string ReadText(const fs::path& file);

    Ref<kwo::IFJMDeclareManager> Manager() { return kwo::GetFJMDeclareManager(); }
    Ref<kwo::IFJMDeclareInfo> Current();
    Ref<kwo::IFJMDeclareInfo> Stored() { return Manager()->LoadData(kMonth); }
    std::string ErrorText() { return Manager()->GetErrorInfo()->GetErrorMsg(); }
    // The feedback report after a FeedBack (error code 2 names its file).
    std::string Report();
};

}  // namespace fjm_declaring_test
