#pragma once
// The download of the deductions of chosen payees (J127, at most 50 a request): the request carries the
// payees' natural-person file numbers zipped in the deduction business envelope; the answer, read in
// memory, replaces each payee's stored deductions kind by kind, one transaction per payee, and clears the
// kinds the answer no longer carries.
//
// Results are 0 or -1. LastError after a download: code 1 with a message to show ("下载成功." when
// nothing was to be said), or code 2 with the path of a temporary GBK report file (".~tmp") of the
// payees that failed or brought nothing, which the caller reads and deletes.

#include <nlohmann/json.hpp>
#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// The income year ("yyyy") of the moment.
std::string ZXFJKCIncomeYear();
// A member of a bureau answer as text: strings as they are, numbers as their digits, nothing for null.
std::string ZXFJKCJsonText(const nlohmann::json& object, const char* key);

// The person-download form of the deduction business envelope around `listText` (the JSON of the person
// list): the agent's keys, `jylsh`, `jysj` and the Base64 of the zipped list. Empty after a zip failure.
std::string ZxfjkcPersonEnvelope(const std::string& listText, const std::string& jylsh,
                                 const std::string& jysj);

class TKWO_ZXFJKC_DownLoad {
  public:
    static constexpr int kMaxPersons = 50;

    TKWO_ZXFJKC_DownLoad();

    Ref<IErrorInfo> GetLastError() { return error_; }
    Ref<INsrItems> GetNsrItems() { return payees_; }
    void SetNsrItems(INsrItems* payees) { payees_ = Ref<INsrItems>(payees); }
    // The payees whose downloaded deductions were stored by the last download.
    Ref<INsrItems> GetNsrItemsWithXiaZCG() { return stored_; }

    // The bureau token checked, then DoDownLoadZXFJKCInfo; a null view shows nothing.
    int DownLoadZXFJKCInfo(const std::string& params, IProgressView* view);
    int DoDownLoadZXFJKCInfo(const std::string& params, IProgressView* view);
    // One J127 exchange for the payees.
    int DoDownLoad_TB(IProgressView* view);
    // The answer's business message (the JSON array of per-payee elements) stored payee by payee.
    int DealFKBaoWen(const std::string& text, IProgressView* view);
    // Removes the payee's rows of the year of each kind whose flag is false (in the caller's transaction).
    int DealClearInfo(INsrItem* payee, bool znjy, bool xljy, bool fxljy, bool zfdk, bool zfzj, bool sylr,
                      std::string& error);

  private:
    int DealBuildRequest_TB(std::string& request, IProgressView* view);
    int DealResponse_TB(const std::string& data, IProgressView* view);
    // One element of the answer: 0 stored, -1 failed with the report line added.
    int DealPerson(const nlohmann::json& element, std::string& report);

    Ref<IErrorInfo> error_;
    Ref<INsrItems> payees_;
    Ref<INsrItems> stored_;
};

}  // namespace kwo
