#pragma once
// Each test runs with its own data folder over the real global services (corehub loaded as a module),
// the shipped schema in a real encrypted database, agent 7 in January 2024, a real payee manager, and the
// JSON bureau link to the local bureau peer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "framework/core/Amount.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/TesseraIntf.h"
#include "payees/manager/TaxNsrManager.h"

namespace filing_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

// The application a print needs: the report painter draws in the program's interface thread.
void GuiApp();

class FilingTest : public ::testing::Test {
  protected:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202401";

    void SetUp() override;
    void TearDown() override;

    // A payee in the payee list; state 0 normal, anything else abnormal.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int state = 0);
    // A head of the kind that passes its check, not yet stored.
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> NewHead(int kind);
    // A row of the kind for the head and payee that passes its check, not yet stored.
    Ref<kwo::IKWO_YHBA_FQBAItem> NewRow(kwo::IKWO_YHBA_FQBADeclareInfo* head, kwo::INsrItem* payee);
    // Saves one head or one row with the save type ("INSERT", "UPDATE", "DELETE"); the result.
    int SaveHead(kwo::IKWO_YHBA_FQBADeclareInfo* head, const std::string& type);
    int SaveRow(kwo::IKWO_YHBA_FQBAItem* row, const std::string& type);
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> LoadHeads();
    Ref<kwo::IKWO_YHBA_FQBAItems> LoadRows(kwo::IKWO_YHBA_FQBADeclareInfo* head);

    // The text of the result file an error record names (code 2), which is then removed.
    static std::string ReadReport(kwo::IErrorInfo* error);
    std::string Scalar(const std::string& sql);
    void Exec(const std::string& sql);

    fs::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::TTaxNsrManager> payees_;
    Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr> heads_;
    Ref<kwo::IKWO_YHBA_FQBAManager> rows_;
};

}  // namespace filing_test
