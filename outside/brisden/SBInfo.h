#pragma once
// The old-rules declarations over the table SBZB (docs/OldRulesServices.md).

#include <mutex>
#include <string>

#include "outside/brisden/Context.h"
#include "outside/brisden/SBInfoIntf.h"

namespace kwo::brisden {

// Reads one SBZB row of the current query position.
TOldDeclare ReadDeclare(IDBQuery& q);
// The current agent's declarations, ordered as `orderBy` says; false with the reason.
bool LoadDeclares(IDBMechanism& db, int agent, const char* orderBy, std::vector<TOldDeclare>& out,
                  std::string& error);
// Whether a month reads "yyyyMM" with a month 01 to 12.
bool IsMonthText(const std::string& month);
// The month before ("201901" -> "201812").
std::string MonthBefore(const std::string& month);

class TSBInfo : public Implements<TSBInfo, ISBInfo>, public TContextual {
  public:
    // `today` ("yyyyMM") stands for the calendar month; empty takes the clock's.
    explicit TSBInfo(std::string today = {}) : today_(std::move(today)) {}

    int Load() override;
    std::string GetSDYF() override;
    int SetSDYF(const std::string& month) override;
    std::string GetReferenceMonth() override;
    std::vector<TOldDeclare> GetDeclareInfos() override;
    int GetCount() override;
    std::optional<TOldDeclare> FindDeclare(const std::string& kind, const std::string& month) override;
    std::optional<TOldDeclare> GetCurrentDeclare() override;
    int CreateMonth(const std::string& month, const std::string& kind, int type) override;
    int SaveDeclare(const TOldDeclare& declare) override;
    std::string GetErrorText() override;

  private:
    int Fail(std::string text);

    std::recursive_mutex mutex_;
    std::string today_;
    bool loaded_ = false;
    int agent_ = -1;
    std::string sdyf_;
    std::vector<TOldDeclare> declares_;
    std::string error_;
};

// A month given in a form it cannot have: "所得月份[<month>]不是有效的月份。".
inline std::string InvalidIncomeMonthText(const std::string& month) {
    return "所得月份[" + month + "]不是有效的月份。";
}

}  // namespace kwo::brisden
