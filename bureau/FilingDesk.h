#pragma once
// The bureau's desk for preferential filings (services YHBA01 send and YHBA02 feedback, as
// docs/BureauMessages.md gives them). It checks each request body (the agent, the month, every filing's
// id, the head its family needs and rows with the payee's identity), keeps what it received, and answers per
// filing as the test scripted it (accepted by default).

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "bureau/JsonDesk.h"

namespace kwo::localbureau {

struct FilingAnswer {
    enum Kind { Accept, RefuseOnSend, RefuseLater, Processing } kind = Accept;
    std::vector<std::string> reasons = {"备案资料不全"};
    std::string babh = "BA-0001";
};

class FilingDesk : public JsonDesk {
  public:
    // YHBA01 and YHBA02.
    bool Serves(const std::string& service) const override;
    void SetAnswer(const std::string& id, FilingAnswer answer);
    // How many times each filing id was received by the send service.
    std::map<std::string, int> Received() const;
    void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                std::string& data) override;

    nlohmann::json State() const override;
    void Restore(const nlohmann::json& state) override;

  private:
    std::map<std::string, FilingAnswer> answers_;
    std::map<std::string, int> received_;
};

}  // namespace kwo::localbureau
