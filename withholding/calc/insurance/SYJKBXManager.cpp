#include "withholding/calc/insurance/SYJKBXManager.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

using namespace insurance;

namespace {

// The policies of the agents' payees in their normal state of a month: a policy belongs to one person.
std::string CodeOwnersSQL() {
    return "SELECT A.NSRID, A.SYSBM FROM KWO_YKYJ_SYJKBXMXB A" + payee_tables::NormalInRowMonthFrom("B") +
           " WHERE " + payee_tables::NormalInRowMonthWhere("A", "B") + " AND A.SDYF = :SDYF";
}

// The income rows' health insurance totals per payee of an agent and month.
constexpr const char* kSummarySQL =
    "SELECT NSRID, SUM(SYJKBX) + 0.00 AS BXHJ FROM ("
    "SELECT NSRID, SYJKBX FROM KWO_YKYJ_FGZXJB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_GZXJB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYJKBX "
    "<> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_QNJMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND "
    "SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_JCLDHTYCXBCB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF "
    "AND SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_NJLQMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND "
    "SYJKBX <> 0"
    ") GROUP BY NSRID";

}  // namespace

const char* HealthSchedule::SummarySQL() {
    return kSummarySQL;
}

void HealthSchedule::FillSummary(Summary* summary, IDBFields* f, const std::string&) {
    summary->SetBXHJ(f->FieldByName("BXHJ")->AsCurrency());
}

std::function<void(IKWO_YKYJ_SYJKBXItem*)> HealthSchedule::IntoMonth(const std::string& month) {
    const DateTime first = MonthFirstDay(month), last = MonthLastDay(month);
    return [month, first, last](IKWO_YKYJ_SYJKBXItem* row) {
        row->SetSDYF(month);
        row->SetQSRQ(first);
        row->SetZZRQ(last);
    };
}

bool TKWO_YKYJ_SYJKBXManager::Carries(IKWO_YKYJ_SYJKBXSummaryItem* carried) {
    std::string field;
    return VerifyObject(carried, field, true) == 0;
}

void TKWO_YKYJ_SYJKBXManager::PrepareCarries(const std::string& month) {
    carryCodes_.reset();
    std::string reason;
    // Without it each carried row asks the database, as any other check does.
    Ref<IDBQuery> q = OpenQuery(CodeOwnersSQL(), {{"SDYF", month}}, reason);
    if (!q)
        return;
    CarryCodes codes{month, {}};
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        codes.owners[f->FieldByName("SYSBM")->AsString()].push_back(f->FieldByName("NSRID")->AsString());
    }
    carryCodes_ = std::move(codes);
}

std::string TKWO_YKYJ_SYJKBXManager::CarryCodeOwner(const std::string& nsrid,
                                                    const std::string& sysbm) const {
    auto it = carryCodes_->owners.find(sysbm);
    if (it == carryCodes_->owners.end())
        return {};
    for (const std::string& owner : it->second)
        if (owner != nsrid)
            return owner;
    return {};
}

std::string TKWO_YKYJ_SYJKBXManager::CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm,
                                                     const std::string& month) {
    TraceScope trace(Op("CheckFoundSYSBH"));
    try {
        if (carryCodes_ && carryCodes_->month == month) {
            const std::string owner = CarryCodeOwner(nsrid, sysbm);
            if (owner.empty())
                return {};
            Ref<INsrItem> other = payees_.Find(owner);
            return other ? other->GetXM() : std::string();
        }
        std::string reason;
        // Every agent's payees in their normal state of the month: a policy belongs to one person.
        Ref<IDBQuery> q =
            OpenQuery("SELECT A.NSRID FROM KWO_YKYJ_SYJKBXMXB A" + payee_tables::NormalInRowMonthFrom("B") +
                          " WHERE " + payee_tables::NormalInRowMonthWhere("A", "B") +
                          " AND A.SYSBM = :SYSBM AND A.SDYF = :SDYF AND A.NSRID <> :NSRID",
                      {{"SYSBM", sysbm}, {"SDYF", month}, {"NSRID", nsrid}}, reason);
        if (!q) {
            error_->SetError(1000002, kDatabaseFailureText);
            return {};
        }
        if (q->IsEof())
            return {};
        Ref<INsrItem> other = payees_.Find(q->GetFields()->FieldByName("NSRID")->AsString());
        return other ? other->GetXM() : std::string();
    } catch (const std::exception& e) {
        Fail("CheckFoundSYSBH", e);
        return {};
    }
}

int TKWO_YKYJ_SYJKBXManager::VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                                          std::string& field) {
    TraceScope trace(Op("VerifyObject"));
    try {
        if (item->Verify(field, message, 0) == -1)
            return -1;
        if (checkCode) {
            const std::string name =
                CheckFoundSYSBH(item->GetNsrItem()->GetNSRID(), item->GetSYSBM(), item->GetSDYF());
            if (!name.empty()) {
                message = IErrorInfo::FormatText("税优识别码[%s]已经被姓名[%s]使用，不允许重复添加，请修改。",
                                                 item->GetSYSBM(), name);
                return -1;
            }
        }
        const Amount cap = HealthInsuranceCap(GetItemDicts().get(), item->GetSDYF());
        if (cap < item->GetBQKCJE()) {
            message = IErrorInfo::FormatText(
                "姓名：%s  证照类型：%s  证照号码：%s "
                "你填写的【商业健康保险费】超过上限[%s]元，请确认是否已正确填写？",
                item->GetXM(), KindName(item->GetZZLX()), item->GetZZHM(), PlainNumber(cap));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("VerifyObject", e);
        message = error_->GetErrorMsg();
        return -1;
    }
}

int TKWO_YKYJ_SYJKBXManager::VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field,
                                          bool checkCode) {
    TraceScope trace(Op("VerifyObject"));
    try {
        field.clear();
        Ref<IKWO_YKYJ_SYJKBXItems> items = summary->GetSYJKBXItems();
        if (items->GetCount() == 0) {
            error_->SetError(1, "商业健康保险附表未填写完整，请补充完整后再进行申报。");
            return -1;
        }
        std::unordered_set<std::string> codes;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXItem> row = items->GetSYJKBXItem(i);
            const std::string n = std::to_string(i + 1);
            std::string message, rowField;
            if (VerifyObject(row.get(), message, checkCode, rowField) == -1) {
                field = rowField + n;
                error_->SetError(1, message);
                return -1;
            }
            if (!codes.insert(AsciiUpper(row->GetSYSBM())).second) {
                field = "SYSBM" + n;
                error_->SetErrorFmt(1, "税优识别码【%s】已存在，不允许重复添加。", row->GetSYSBM());
                return -1;
            }
        }
        if (summary->GetBXHJ() != summary->GetItemsBQKCJE()) {
            field = "BQKCJE";
            error_->SetError(1, "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。");
            return -1;
        }
        const Amount monthly = HealthInsuranceCap(GetItemDicts().get(), CurrentMonth());
        if (summary->GetBXHJ() > monthly) {
            field = "BQKCJE";
            error_->SetError(1, "当前月份商业保险之和超过" + monthly.Format(2) + "，请注意。");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("VerifyObject", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYJKBXManager::CheckSYJKBXExist() {
    return RowsExist("CheckSYJKBXExist", "查询商业健康保险明细表失败。");
}

}  // namespace kwo
