#pragma once
// What the parts of the payment services share: the texts of their errors, the guard of a step, the
// reading of bureau answers (trimmed texts, amounts, numbers, dates), the month text, and the state a
// debit code gives a batch.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/records/ServiceTexts.h"
#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {
class IErrorInfo;
class IProgressView;
}  // namespace kwo

namespace kwo::settle {

inline constexpr const char* kBadArrears = "处理欠税明细信息出错！具体信息：欠税明细文件非法！";
inline constexpr const char* kLrrDm = "99999999999";

// The bureau's key of each agreement field both taxes share, and the field it fills (the mixed case is
// the bureau's); the withheld-tax agreement also carries its office's name.
inline constexpr std::pair<const char*, const char*> kAgreementKeys[] = {{"sfxydjuuid", "SFXYDJUUID"},
                                                                         {"djxh", "DJXH"},
                                                                         {"skssswjgDm", "SKSSSWJGDM"},
                                                                         {"sfxyh", "SFXYH"},
                                                                         {"yhhbDm", "YHHBDM"},
                                                                         {"yhhbMc", "YHHBMC"},
                                                                         {"yhyywdDm", "YHYYWDDM"},
                                                                         {"xzqhszDm", "XZQHSZDM"},
                                                                         {"qsyhhh", "QSYHHH"},
                                                                         {"khyhhh", "KHYHHH"},
                                                                         {"jkzh", "JKZH"},
                                                                         {"jkzhmc", "JKZHMC"},
                                                                         {"sfxyztDm", "SFXYZTDM"},
                                                                         {"sfxyyzxx", "SFXYYZXX"},
                                                                         {"sfxyyztgRq", "SFXYYZTGRQ"},
                                                                         {"pkbz", "PKBZ"},
                                                                         {"sjtbSj", "SJTBSJ"}};
inline constexpr std::pair<const char*, const char*> kOfficeNameKey{"skssswjgMc", "SKSSSWJGMC"};

// What a guarded step does with a transaction the escaping exception left open.
enum class OpenTransaction { Keep, RollBack };
// Runs a step of a payment service as the traced operation `where` ("Class.Method"): an escaping
// exception is traced, becomes error 1000001 "[where]<what>" and gives `failure`.
int Guarded(IErrorInfo* error, const std::string& where, const std::function<int()>& body, int failure = -1,
            OpenTransaction open = OpenTransaction::Keep);
// The same for a step over records, the error cleared first (none when `present` is false: -1): the
// progress view, started under `text` at `position`, is finished on every way out.
int GuardedShown(IErrorInfo* error, const std::string& where, bool present, IProgressView* progress,
                 const char* text, int position, const std::function<int(IProgressView*)>& body,
                 OpenTransaction open = OpenTransaction::Keep);

// A follow-up of the payments in process over `count` records: 0, or for none -1 with the error
// "没有需要获取反馈的数据！", traced under `where`.
int FollowUpCount(IErrorInfo* error, const std::string& where, int count);

// Puts a progress view at its end (100) on every way out of a step; declared after the view's
// FinishOnExit, it runs before the view is finished.
class FullOnExit {
  public:
    explicit FullOnExit(IProgressView* view) : view_(view) {}
    ~FullOnExit();
    FullOnExit(const FullOnExit&) = delete;
    FullOnExit& operator=(const FullOnExit&) = delete;

  private:
    IProgressView* view_;
};

// The results of an XML post that fail it.
bool IsBureauFailure(int code);
std::string Trim(const std::string& text);
// The trimmed text of a child element, empty when there is none.
std::string Trimmed(const pugi::xml_node& parent, const char* name);
// The trimmed text of a member (numbers as written), empty when there is none.
std::string Text(const nlohmann::json& object, const char* name);
// A bureau amount, two decimals; 0 when unreadable.
Amount Money(const std::string& text);
int Number(const std::string& text, int fallback);
// A bureau date; the minimum date-time when unreadable.
DateTime Date(const std::string& text);
// "yyyyMM" as "yyyy年MM月".
std::string Month(const std::string& sdyf);
// An amount with two decimals and thousands separators ("1,234.50").
std::string Grouped(Amount value);
// The bytes of a Base64 text (blanks and line breaks skipped); empty when it is none.
std::string Unbase64(const std::string& text);
// The frame's portal code; a client started without the platform bridge has none.
std::string PortalCode();
// A line of the agent's operation log.
void WriteLog(const std::string& line);

// A value of a bureau element by name; nullopt when the element is absent.
using Values = std::function<std::optional<std::string>(const char*)>;
// A levy detail from one element of the amounts payable (6043), its children read in one pass: every
// field, WYSBH and YZPZMXXH (-1 when not a number) included; a field without its element is empty.
void FillPayable(ITaxPayR7ZSPMItem* d, const pugi::xml_node& element);
// A levy detail from one element of a debit result: the fields the element carries.
void FillPaid(ITaxPayR7ZSPMItem* d, const Values& value);

// The state and message a batch's debit code gives it and its declaration.
struct DebitState {
    int state = 0;
    std::string message;
};
DebitState StateOf(ITaxPayR7PCItem* batch);

}  // namespace kwo::settle
