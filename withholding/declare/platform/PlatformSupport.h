#pragma once
// What both platform managers share: the income month and its days, the agent's payees by identity
// document, the month's voucher for the platform, the tax-risk post, the income-item managers of the
// deduction import, the captions of the status codes, and the amount rules of the records.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/Amount.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/declare/ZBXZDDKManagerIntf.h"
#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::platform {

inline constexpr const char* kHealthTable = "KWO_YKYJ_SYJKBXMXB_ZBX";
inline constexpr const char* kPensionTable = "KWO_YKYJ_SYYLBXMXB_ZBX";

// The income items whose rows take the deductions, in the order the managers start with.
SDXMTables DefaultSDXMTables();

// A member of a platform record as text (numbers and texts alike); empty when missing or null.
std::string JsonText(const nlohmann::json& object, const char* key);
// A member read as a decimal number rounded to four decimals; 0 when it is not one.
Amount JsonAmount(const nlohmann::json& object, const char* key);
// A stored amount (REAL) read exactly, to four decimals.
Amount Money4(Amount value);

// The agent's payee of an identity document: its id and job number; false (both emptied) when the
// agent has none.
bool FindPayee(const std::string& zzlx, const std::string& zzhm, std::string& nsrid, std::string& gh);
// "<type>=<number>": how rows and records are matched to one payee.
std::string DocumentKey(const std::string& zzlx, const std::string& zzhm);

// Fills empty payee ids of the agent's stored records from the agent's own payees of the same identity
// document (another agent's payee of the same document never answers). False with code 1.
bool SyncPayeeIds(const char* table, IErrorInfo* error);

// The month's voucher of a kind; -1 with the voucher manager's error taken over.
int LoadVoucher(int kind, Ref<IKWO_YKYJ_ZBXSFPZInfo>& voucher, IErrorInfo* error);
// Marks the voucher as used by an upload now and stores it; -1 with the voucher manager's error.
int MarkUploaded(IKWO_YKYJ_ZBXSFPZInfo* voucher, IErrorInfo* error);
// Posts the body to the tax-risk service with the voucher; 0 with the reply text, else the message
// manager's error taken over.
int PostToPlatform(const std::string& service, const std::string& body, const std::string& sfpz,
                   std::string& reply, IErrorInfo* error);

// The item manager of the wage ("0100") or labour-remuneration ("0401") code; null for any other code.
Ref<IKWO_YKYJ_TaxItemManagerEx> ItemManagerOf(const std::string& sdxm);
// The name of an income item, of a document type, and the alternative name of a country.
std::string ItemName(const std::string& sdxm);
std::string KindName(const std::string& zzlx);
std::string CountryName(const std::string& gj);

// "0" 未抵扣, "1" 已抵扣 and back; empty for anything else.
std::string DKZTCaption(const std::string& code);
std::string DKZTCode(const std::string& caption);

// The check of the policy amounts: "项目[<caption>]..." when not above 0 or beyond the range.
std::string CheckPremium(Amount value, const char* caption);

// The month's pension premium of a platform record: the monthly premium when the policy has one,
// else its monthly average. Both describe the same month, so they never add up.
Amount MonthlyPremium(Amount ydbf, Amount ydpjbf);
// The pension deduction of the current month: at most the dictionary's rate of the income (to the cent)
// and its largest monthly deduction.
Amount PensionCap(Amount income);
// The deduction of an insurance column ("SYYLBX", "SYJKBX") that the payee's stored income rows of the
// month already carry, in any income item (one deduction per payee and month, whichever item takes
// it): the item with the largest part and that part; an empty item when there is none. False when the
// rows could not be read.
bool StoredDeduction(const char* column, const std::string& nsrid, std::string& sdxm, Amount& amount);

// The rows of the list whose payee has the identity document, in list order.
std::vector<Ref<IKWO_YKYJ_TaxItem>> RowsOfPayee(IKWO_YKYJ_TaxItems* rows, const std::string& zzlx,
                                                const std::string& zzhm);
// A deduction of a row by path ("BQQTKC.SYJKBX"): 0 when it is not a number.
Amount RowAmount(IKWO_YKYJ_TaxItem* row, const char* path);
void SetRowAmount(IKWO_YKYJ_TaxItem* row, const char* path, Amount value);
// Sets the deduction, recalculates and checks the row; on an error the row gets its old deduction back
// (recalculated) and the answer is every message of its check, each between line breaks.
bool TryDeduction(IKWO_YKYJ_TaxItem* row, const char* path, Amount value, std::string& errors);
// The income item code a Verify parameter text names ("SDXM").
std::string ParamSDXM(const std::string& params);

// A record's Verify: `check` its own fields first (a record that cannot qualify never touches a row),
// then `deduct` tries it on the payee's rows with the name of the income item of `params`. -1 with an
// empty message when either throws (traced under `operation`).
int VerifyRecord(const char* operation, std::string& field, const std::string& params, std::string& message,
                 const std::function<std::string(std::string&)>& check,
                 const std::function<int(const std::string&)>& deduct);

// Traces a caught exception of an operation and keeps it as code 1000001.
void Fail(IErrorInfo* error, const std::string& operation, const std::exception& e);

}  // namespace kwo::platform
