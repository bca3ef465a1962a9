#pragma once
// What the category service, the chosen-payee download, the payee-list manager and the declarations of
// the deduction exchange share: the dictionary's kind codes, the record builders' environment, binding
// values, the bureau token check, a payee's monthly amounts rewritten and the temporary report file.

#include <string>
#include <vector>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "deductions/exchange/UnitRecords.h"
#include "framework/corehub/NetIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/ArchiveEntry.h"

namespace kwo {

// The kind codes of the special-deduction dictionary.
ZXFJKCKindCodes ZXFJKCCurrentKindCodes();

// The agent, kind codes, dictionary codes and fresh ids that the record builders take, read now.
ZXFJKCRecordEnv ZXFJKCCurrentRecordEnv();
// Binds a value to a parameter: an integer, a text, or an amount to the cent.
void ZXFJKCBindValue(IDBParam* p, const ZXFJKCValue& v);
// Binds the values to the parameters in order.
void ZXFJKCBind(IDBParamList* params, const std::vector<ZXFJKCValue>& values);
// The JSON link in `wire` and a new request of the bureau's service `code`; null with `error` set (code
// 1: the link's message, or `failure` without a link) when either cannot be had.
Ref<INetInfo> ZXFJKCNewRequest(const char* code, Ref<IWireLink>& wire, IErrorInfo& error,
                               const char* failure = kRequestFailureText);
// The bureau token checked; false with the reason in `error` (code 1).
bool ZXFJKCCheckToken(IProgressView* view, IErrorInfo* error);

// Writes the payee's amounts of one kind from its head, or removes them when it has none (`head` null),
// inside the caller's transaction; false with the reason. `loaded`: the head's rows are read already.
bool ZXFJKCSaveKCJEOfHead(IKWO_ZXFJKC_SBZB* head, INsrItem* payee, const std::string& code, int agent,
                          const std::string& year, std::string& reason, bool loaded = false);
// The payee's monthly amounts of one kind recomputed from its stored head of `year` (the kind's manager
// looks it up), or removed when it has none, inside the caller's transaction; false with the reason.
bool ZXFJKCSaveKCJEToDB(IKWO_ZXFJKC_Manager* manager, INsrItem* payee, const std::string& code, int agent,
                        const std::string& year, std::string& reason);
// The lines in a new temporary GBK report file (".~tmp"); its path, empty when it could not be written.
std::string ZXFJKCReportFile(const std::string& lines);
// Whether a packed answer's entry was read (`fault` None); otherwise `error` takes `missing` (no entry)
// or `broken` (any other fault, its `reason` traced under `where`).
bool ZXFJKCEntryRead(ArchiveEntryFault fault, const std::string& reason, IErrorInfo* error, const char* where,
                     const char* missing, const char* broken);

}  // namespace kwo
