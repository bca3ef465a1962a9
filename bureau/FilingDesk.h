#pragma once
// The bureau's desk for preferential filings (services YHBA01 send and YHBA02 feedback, as
// docs/BureauMessages.md gives them). It checks each request body (the agent, the month, every filing's
// id, the head its family needs and rows with the payee's identity), keeps what it received, and answers per
// filing as the test scripted it (accepted by default).

#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace kwo::localbureau {

struct FilingAnswer {
    enum Kind { Accept, RefuseOnSend, RefuseLater, Processing } kind = Accept;
    std::vector<std::string> reasons = {"备案资料不全"};
    std::string babh = "BA-0001";
};

class FilingDesk {
  public:
    void SetAnswer(const std::string& id, FilingAnswer answer);
    // How many times each filing id was received by the send service.
    std::map<std::string, int> Received() const;
    // The business answer of a YHBA service: an empty `error` and the data, or the error.
    void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                std::string& data);

    // What requests made of the desk, for a snapshot of the bureau (see DeclarationDesk::State).
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, FilingAnswer> answers_;
    std::map<std::string, int> received_;
};

}  // namespace kwo::localbureau
