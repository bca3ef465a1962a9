#pragma once
// The payee messages with the bureau (docs/BureauMessages.md, "Payee services"): five J-code services
// of the JSON message manager, whose bodies and answers this unit writes and reads. It changes no
// payee; the manager applies what it reads.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/corehub/NetIntf.h"
#include "payees/manager/NsrItem.h"

namespace kwo {

inline constexpr const char* kNsrSubmitService = "J801";     // 报送人员信息
inline constexpr const char* kNsrFeedbackService = "J802";   // 获取人员信息报送反馈
inline constexpr const char* kNsrVerifyService = "J803";     // 获取身份验证结果
inline constexpr const char* kNsrCollectedService = "J804";  // 查询人员采集信息
inline constexpr const char* kNsrNameService = "J805";       // 获取登记姓名

// The bureau's word on one submitted payee.
struct NsrFeedback {
    std::string nsrid;
    int sbzt = 1;  // 1 not yet decided, 2 registered, 3 refused
    std::string reason;
    std::string djxh;    // registration serial (registered)
    std::string zrrdah;  // natural-person file number (registered)
    int rzzt = -1;       // identity verification state; -1 when the answer gives none
};

struct NsrVerifyResult {
    std::string nsrid;
    int rzzt = 1;
};

// What the bureau collected of the person at a position of the asked list.
struct NsrCollected {
    bool collected = false;
    std::string xm, zzlx, zzhm, gj;
};

class NsrExchange {
  public:
    explicit NsrExchange(Ref<IWireLink> link) : link_(std::move(link)) {}

    // Each answers true when the bureau accepted the request and its answer reads; false with the
    // reason otherwise.
    bool Submit(const std::vector<TNsrItem*>& payees, std::string& error);
    bool Feedback(const std::vector<TNsrItem*>& waiting, std::vector<NsrFeedback>& out, std::string& error);
    bool VerifyResults(const std::vector<TNsrItem*>& payees, std::vector<NsrVerifyResult>& out,
                       std::string& error);
    // `kind` 1: by resident identity card (name and number); 2: by taxpayer number, name and
    // nationality. One entry per asked payee, in order.
    bool Collected(int kind, const std::vector<TNsrItem*>& payees, std::vector<NsrCollected>& out,
                   std::string& error);
    bool RegisteredName(TNsrItem& payee, std::string& name, std::string& error);
    // The name of the first field ("XM") of the payee that Submit would send and that holds a text the
    // bureau cannot take (no UTF-8, control characters); empty when there is none.
    static std::string UnsendableField(const TNsrItem& payee);

  private:
    // Posts the body; the answer's data object, or false with the reason.
    bool Post(const char* service, const std::string& body, std::string& data, std::string& error);
    // Posts the body; the entries of the answer's list `list` (kBadAnswer without one, or with another
    // count than `count` when that is not -1), or false with the reason.
    bool PostForEntries(const char* service, const nlohmann::json& body, const char* list,
                        std::vector<nlohmann::json>& entries, std::string& error, long count = -1);

    Ref<IWireLink> link_;
};

}  // namespace kwo
