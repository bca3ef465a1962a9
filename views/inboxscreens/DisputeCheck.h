#pragma once
// The checks of the feedback to a dispute before it is sent: the feedback person's name and telephone,
// and the detail lines' answers, which become the detail JSON the bureau receives.

#include <string>
#include <vector>

namespace kwo::inbox {

// One detail line of a dispute (the members of its JSON array, in this order).
struct TDisputeMxInfo {
    std::string ssmxxh, sdxmMc, skssq, sre, yjse, sbrq;
    std::string czbz;  // "Y" the income exists, "N" it does not, anything else not answered
};

// The lines of a dispute's detail text; none when the text is no JSON array.
std::vector<TDisputeMxInfo> ReadDisputeLines(const std::string& detailJson);

// 0 when the feedback person's name passes; -1 with the reason in `message`.
int CheckChineseXM(const std::string& name, std::string& message);
// A mainland mobile number as the feedback asks for it.
bool IsFeedbackMobile(const std::string& phone);

// What the form holds when "提交" is pressed.
struct DisputeFeedback {
    std::string typeCode;  // "10" income dispute, "30" employment dispute, others
    std::string number;    // the dispute number
    std::string note, person, phone;
    std::string detailJson;  // the dispute's detail text as loaded
    std::vector<TDisputeMxInfo> lines;
    int employed = -1;  // type "30": 1 "是", 0 "否", -1 none checked
};

// The field the failing check points at, for the focus.
enum class DisputeField { None, Note, Person, Phone, Lines, Employed };

// True with the detail JSON to send; false with the message and the field to focus.
bool CheckDisputeFeedback(const DisputeFeedback& feedback, std::string& detailJson, std::string& message,
                          DisputeField& field);

}  // namespace kwo::inbox
