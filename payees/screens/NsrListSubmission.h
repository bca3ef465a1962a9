#pragma once
// "报送" and "获取反馈" of the payee list: the due payees counted and confirmed, the certificate and
// token checks, the payees handed to the payee manager in batches, the bureau's feedback fetched, and
// the list queried again afterwards. The payee manager builds, sends and applies the messages.

#include <string>

namespace kwo::payeescreens {

class TfrmNsrMgrView;
struct TNsrListActions;

// At most this many payees go to the bureau in one call.
inline constexpr int kSubmitBatchSize = 10000;

// Sets the list's submission and feedback actions.
void InstallSubmission(TNsrListActions& actions);

void SubmitPayees(TfrmNsrMgrView& view);
void FetchPayeeFeedback(TfrmNsrMgrView& view);

// The question before a submission of `due` payees, `added` of them new, under the submission limit
// text "sbcsqz" ("D,10": ten a day; another first letter: a month; empty: no limit shown).
std::string SubmitQuestion(int due, int added, const std::string& limit);

}  // namespace kwo::payeescreens
