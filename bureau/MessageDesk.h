#pragma once
// The bureau's desk for the message centre (services XX01 new notices, XX02 a dispute, XX03 the agent's
// feedback to it, as docs/BureauMessages.md gives them). It answers from what a test scripts and
// refuses a request without the members its service needs ("请求报文不完整").

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "bureau/JsonDesk.h"

namespace kwo::localbureau {

class MessageDesk : public JsonDesk {
  public:
    // XX01, XX02 and XX03.
    bool Serves(const std::string& service) const override;

    // The notices XX01 answers an agent (by registration serial): a JSON array of notices.
    void SetNotices(const std::string& djxh, const std::string& noticesJson);
    // The notices XX01 answers an agent without notices of its own (none unless set).
    void SetStandingNotices(const std::string& noticesJson);
    // The dispute XX02 answers for a message id: a JSON object of the dispute's members. After a
    // feedback XX03 accepted, it is answered submitted with the feedback's members and date.
    void SetDispute(const std::string& xxid, const std::string& disputeJson);
    // The feedback date XX03 answers (today's "yyyy-MM-dd" unless set).
    void SetFeedbackDate(const std::string& date);
    // The bodies of XX03 received, in order.
    std::vector<std::string> Feedbacks() const;

    void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                std::string& data) override;

    nlohmann::json State() const override;
    void Restore(const nlohmann::json& state) override;

  private:
    std::map<std::string, std::string> notices_, disputes_;
    std::string standing_ = "[]";
    std::string feedbackDate_;
    std::vector<std::string> feedbacks_;
};

}  // namespace kwo::localbureau
