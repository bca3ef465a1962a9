#pragma once
// What the old-rules desk (income months up to 2018) decides from the declarations of its month: the
// state each report kind shows, whether a kind is shown at all, the state of the month as a whole, the
// months of a period that hold declarations, and what choosing another month in the desk's picker
// does.

#include <QDate>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kwo::olddesk {

// The report kinds of the desk: withholding, restricted stock, specific industries.
inline constexpr const char* kKindWithholding = "SB0603";
inline constexpr const char* kKindRestrictedStock = "SB0636";
inline constexpr const char* kKindSpecificIndustry = "SB0611";

// A declaration of the desk's month as its record gives it.
struct TDeclareRecord {
    int sendState = 0;     // 2: sent
    int processState = 0;  // the bureau's processing: below 2 or 5 still in hand
    int detailCount = 0;   // lines of the declaration
};

class TMainFrameBusiness {
  public:
    // The days to a deadline without one.
    static constexpr int kNoDeadline = -999;

    explicit TMainFrameBusiness(QDate today = QDate::currentDate()) : today_(today) {}

    // The record of a kind for the desk's month; none when the month has no declaration of it.
    void SetDeclareInfo(const std::string& kind, std::optional<TDeclareRecord> record);
    void SetDeadline(const std::string& kind, std::optional<QDate> deadline);
    // Whether the restricted-stock and specific-industry kinds are offered in this installation.
    void SetShownKinds(bool restrictedStock, bool specificIndustry);

    const TDeclareRecord* GetDeclareInfo(const std::string& kind) const;
    // "未报送", "处理中", "已报送", "将逾期" (0 to 2 days left) or "已逾期".
    std::string GetDeclareState(const std::string& kind) const;
    int GetDaysToDeadline(const std::string& kind) const;
    bool NeedShowDeclareInfo(const std::string& kind) const;
    // 4 no kind to show, 2 every shown kind sent or in hand, 1 some, 0 none.
    int GetTotalDeclareState() const;

  private:
    QDate today_;
    std::map<std::string, TDeclareRecord> records_;
    std::map<std::string, QDate> deadlines_;
    bool restrictedStock_ = false;
    bool specificIndustry_ = false;
};

// The months ("yyyyMM") of a period that appear among `periods`, each once in their order, joined by ","
// with ",full" after them; empty when none. `months` above 2000 is a year, otherwise a number of months
// ending with `currentMonth` ("yyyyMM").
std::string GetDataBusinessMonths(int months, const std::string& currentMonth,
                                  const std::vector<std::string>& periods);

// What choosing a month in the desk's picker does.
enum class TMonthPick {
    Nothing,   // the desk's month again
    TooEarly,  // before the earliest month: "您选择的所得月份[…]小于系统最小可用月份，请重新选择。"
    OfferNewDesk,  // from 2019 on with the new client installed: ask to switch
    NotSupported,  // from 2019 on without it: "抱歉，系统尚不支持计算该属期税款。"
    Change,        // change the desk's month
};

struct TMonthPickContext {
    std::string currentMonth;  // the desk's month, "yyyyMM"
    bool newClientInstalled = false;
    std::string areaCode;        // the platform's area
    int declareMode = 0;         // the agent's declaration mode (1 online)
    std::string taxOfficeCode;   // the agent's tax office
    std::string systemEarliest;  // the setting of the earliest usable month ("yyyyMM"), may be empty
};

TMonthPick DecideMonthPick(const std::string& chosen, const TMonthPickContext& context);
// The message of a refused month, with the month written "yyyy年MM月".
std::string TooEarlyMessage(const std::string& chosen);

}  // namespace kwo::olddesk
