#pragma once
// The company manager's tables in the client's database: the agent (KJYWRXXB), its portal row
// (UC_GROUP, STATUS '2' = deleted) and the tax officers (BSYXXB). Outside values are always bound.
// Every operation answers false with the reason in `error`.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo::quillon {

struct CompanyRow {
    int id = 0;
    std::string nsrsbh;
    std::string name;
    std::string code;  // KJYWRBM
    std::string xzqhdm;
    std::string status;
};

struct OfficerRow {
    std::string id;
    int qyid = 0;
    std::string userName;
    std::string mobile;
    std::string account;
    std::string address;
};

// Every column of the query's current row that is a property of the agent, by name; a null column
// leaves its property as it is.
void ReadAgentColumns(IDBQuery& q, IKjywrInfo& agent);

class CompanyStore {
  public:
    explicit CompanyStore(Ref<IDBMechanism> db) : db_(std::move(db)) {}

    // Companies that are not deleted, by id.
    bool List(std::vector<CompanyRow>& rows, std::string& error);
    // The company of the number (exact comparison), deleted ones included when asked.
    bool Find(const std::string& nsrsbh, bool withDeleted, std::optional<CompanyRow>& row,
              std::string& error);
    // The company of the number that is not deleted; false, also with "纳税人识别号为[…]的企业不存在。",
    // when there is none.
    bool FindExisting(const std::string& nsrsbh, std::optional<CompanyRow>& row, std::string& error);
    bool FindById(int id, std::optional<CompanyRow>& row, std::string& error);
    // A new company with the next id; false when the number is taken by a company that is not deleted.
    bool Add(const std::string& nsrsbh, const std::string& name, const std::string& xzqhdm, int& id,
             std::string& error);
    // Removes the company's rows and its officers.
    bool Remove(int id, std::string& error);
    bool ChangeNsrsbh(const std::string& oldNsrsbh, const std::string& newNsrsbh, std::string& error);
    // Writes the agent's columns of the values whose names are agent properties; others are skipped.
    bool WriteAgentValues(int id, const std::map<std::string, std::string>& values, std::string& error);
    // The whole agent record of the company into `agent`.
    bool LoadAgent(int id, IKjywrInfo& agent, std::string& error);

    bool AddOfficer(const OfficerRow& officer, std::string& error);
    bool ModifyOfficer(const OfficerRow& officer, std::string& error);
    bool FindOfficer(const std::string& id, std::optional<OfficerRow>& row, std::string& error);

  private:
    // The agent's row; null with the reason when it cannot be read or there is none.
    Ref<IDBQuery> OpenAgent(int id, std::string& error);

    Ref<IDBMechanism> db_;
};

// Makes `agent` the client's current agent. An agent entered for the first time (registered just now)
// has no income month of its own yet: it works on the month before the current one, the month that is
// declared now. So does an agent entered on a later day than the last time; the month it was left on
// is kept (kLastWorkedMonthKey) for the month box to offer.
bool EnterAgent(IKjywrInfo& agent, std::string& error);

}  // namespace kwo::quillon
