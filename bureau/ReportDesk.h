#pragma once
// The bureau's desk for the declared-report queries (services CX01 reports of a period range, CX02 the
// lines of one report, CX03 everything declared for one payee, as docs/BureauMessages.md gives them) and
// for the agents' report J117. CX01 answers what the declaration desk holds of the agent (the
// declarations that stand), or the rows a test scripts for it; the others answer from what a test
// scripts. Each is filtered by the request's periods and filters; a request without the members its
// service needs is refused ("请求报文不完整").

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "bureau/JsonDesk.h"

namespace kwo::localbureau {

class DeclarationDesk;

class ReportDesk : public JsonDesk {
  public:
    // CX01, CX02, CX03 and J117.
    bool Serves(const std::string& service) const override;

    // The desk whose declarations CX01 answers for an agent nobody scripted rows for.
    void Attach(const DeclarationDesk* declarations) { declarations_ = declarations; }

    // The declared reports of an agent (by registration serial): a JSON array of CX01 rows; a row's
    // "skssqq" ("yyyy-MM-dd") decides whether a query's periods take it.
    void SetReports(const std::string& djxh, const std::string& rowsJson);
    // The lines of one declared report (by "jywysbh"): a JSON array of objects. A query's filters keep
    // the lines whose "sdxmdm", "xm" and "zzhm" equal the non-empty filters.
    void SetDetails(const std::string& jywysbh, const std::string& linesJson);
    // What was declared for one payee (by document number): a JSON object of the five arrays; the
    // elements whose "skssqq" falls in the asked periods are answered.
    void SetPersonReports(const std::string& sfzjhm, const std::string& dataJson);
    // The bodies of J117 received, in order.
    std::vector<std::string> ReportedAgents() const;

    void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                std::string& data) override;

    nlohmann::json State() const override;
    void Restore(const nlohmann::json& state) override;

  private:
    std::map<std::string, std::string> reports_, details_, persons_;
    std::vector<std::string> agents_;
    const DeclarationDesk* declarations_ = nullptr;
};

}  // namespace kwo::localbureau
