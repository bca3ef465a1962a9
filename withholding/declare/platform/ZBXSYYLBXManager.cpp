#include "withholding/declare/platform/ZBXSYYLBXManager.h"

#include "declaring/DeclareInfo.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/SqlFormat.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/declare/platform/PlatformFlows.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

using namespace platform;
namespace ins = insurance;

namespace {

const TPlatformKind kPension{
    .caption = kDeferredPensionName,
    .table = kPensionTable,
    .column = "SYYLBX",
    .voucher = kVoucherPension,
    .downService = "J060",
    .downOp = "DownLoadSYYLBXXX",
    .upService = "J061",
    .upOp = "UpLoadSYYLBXXX",
    .onePerPayee = false,
    .passWithWarning = true,
    .exportTemplate = "中保信税延养老保险导出模板.xlsx",
    .printLayout = "rpt_zbxsyylbx.xml",
    .columns = {{"GH", 80},
                {"XM", 100},
                {"GJ", 100},
                {"ZZLX", 100},
                {"ZZHM", 100},
                {"SYYLZHBH", 140},
                {"BSJYM", 100},
                {"YDBF", 0},
                {"NDBF", 0},
                {"YDPJBF", 0},
                {"JFQQ", 100},
                {"JFQZ", 100},
                {"SBKCYF", 100},
                {"DKZT", 100},
                {"SJXGSJ", 140}},
};

// The month "yyyyMM" of the platform's declared-deduction date; the text itself when it is no date.
std::string DeductionMonth(const std::string& text) {
    const DateTime d = GetBaseFuncs()->StrToDateTimeEx(text, DateTime::NoDate());
    return d.IsEmptyDate() ? text : d.MonthText();
}

}  // namespace

const TPlatformKind& PensionPlatform::Kind() {
    return kPension;
}

RecordCells PensionPlatform::Cells(Item* r) {
    return {r->GetGH(),
            r->GetXM(),
            CountryName(r->GetGJ()),
            KindName(r->GetZZLX()),
            r->GetZZHM(),
            r->GetSYYLZHBH(),
            r->GetBSJYM(),
            r->GetYDBF(),
            r->GetNDBF(),
            r->GetYDPJBF(),
            r->GetJFQQ(),
            r->GetJFQZ(),
            r->GetSBKCYF(),
            DKZTCaption(r->GetDKZT()),
            r->GetSJXGSJ()};
}

// Storage.

const char* const PensionPlatform::kFilters =
    "Z.SDYF = :SDYF AND (:XMF = 0 OR Z.XM LIKE :XM ESCAPE '\\') "
    "AND (:ZHF = 0 OR Z.SYYLZHBH LIKE :ZH ESCAPE '\\') AND (:JYMF = 0 OR Z.BSJYM LIKE :JYM ESCAPE '\\')";

std::vector<ins::SqlBinding> PensionPlatform::QueryValues(Condition* condition, const std::string& xm) {
    const std::string zh = condition ? condition->GetSYYLZHBH() : "";
    const std::string jym = condition ? condition->GetBSJYM() : "";
    return {{"KJYWRID", ins::CurrentAgentId()}, {"SDYF", ins::CurrentMonth()}, {"XMF", xm.empty() ? 0 : 1},
            {"XM", LikeAnywhere(xm)},           {"ZHF", zh.empty() ? 0 : 1},   {"ZH", LikeAnywhere(zh)},
            {"JYMF", jym.empty() ? 0 : 1},      {"JYM", LikeAnywhere(jym)}};
}

void PensionPlatform::ReadStored(Item* item, IDBFields* f) {
    item->SetSYYLZHBH(FieldText(f, "SYYLZHBH"));
    item->SetBSJYM(FieldText(f, "BSJYM"));
    item->SetYDPJBF(FieldMoney(f, "YDPJBF"));
    item->SetJFQQ(FieldText(f, "JFQQ"));
    item->SetJFQZ(FieldText(f, "JFQZ"));
    item->SetSBKCYF(FieldText(f, "SBKCYF"));
}

std::vector<ins::SqlBinding> PensionPlatform::StoredValues(Item* r) {
    return {{"SYYLZHBH", r->GetSYYLZHBH()}, {"BSJYM", r->GetBSJYM()}, {"YDPJBF", r->GetYDPJBF()},
            {"JFQQ", r->GetJFQQ()},         {"JFQZ", r->GetJFQZ()},   {"SBKCYF", r->GetSBKCYF()}};
}

// Exchange with the platform.

void PensionPlatform::ReadDownloaded(Item* r, const nlohmann::json& e, const std::string& month) {
    r->SetSYYLZHBH(JsonText(e, "syylzhbh"));
    r->SetBSJYM(JsonText(e, "bsjym"));
    r->SetYDPJBF(JsonAmount(e, "ydpjbf"));
    r->SetJFQQ(JsonText(e, "jfqq"));
    r->SetJFQZ(JsonText(e, "jfzq"));
    const std::string sbkcyf = JsonText(e, "sbkcyf");
    r->SetSBKCYF(sbkcyf.empty() ? month : DeductionMonth(sbkcyf));
    r->SetBQKCJE(Amount::Min(PensionInsuranceCap(GetItemDicts().get(), month),
                             MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())));
}

int TKWO_YKYJ_ZBXSYYLBXManager::GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView*) {
    Ref<IKWO_YKYJ_SYYLBXManager> schedule = GetKWO_YKYJ_CategoryManager()->GetSYYLBXManager();
    auto init = [&schedule](const std::string& month) { return schedule->Init(month, false); };
    if (!PrepareSchedule(core_, kPension, schedule.get(), init))
        return -1;
    const std::string sql =
        "SELECT S.NDBF, S.YDBF, S.SYYLZHBH, S.BSJYM, S.SBKCYF_Q, S.SBKCYF_Z, S.BQKCJE, P.XM, P.ZZLX, P.ZZHM, "
        "P.GJ "
        "FROM KWO_YKYJ_SYYLBXMXB S" +
        payee_tables::JoinMain("JOIN", "S", "P") +
        " WHERE S.KJYWRID = :KJYWRID AND S.SDYF = :SDYF ORDER BY S.ROWID";
    auto own = [](IDBFields* f, nlohmann::json& row) {
        row["syylzhbh"] = FieldText(f, "SYYLZHBH");
        row["bsjym"] = FieldText(f, "BSJYM");
        row["sbkcyfq"] = ins::MonthFirstDay(FieldText(f, "SBKCYF_Q")).DateText();
        row["sbkcyfz"] = ins::MonthLastDay(FieldText(f, "SBKCYF_Z")).DateText();
    };
    return UploadBody(core_, kPension, info, sql, own, {{"tbrsf", "扣缴义务人"}}, body);
}

// Automatic deduction.

void PensionPlatform::Deduct(Item* r, const std::vector<Ref<IKWO_YKYJ_TaxItem>>& payeeRows,
                             IKWO_YKYJ_TaxItems* changed) {
    if (payeeRows.empty())
        return;
    // The month's one cap of the payee, over its whole income of the item, on its first row only.
    Amount income;
    for (const Ref<IKWO_YKYJ_TaxItem>& row : payeeRows)
        income += row->GetSRE();
    IKWO_YKYJ_TaxItem* first = payeeRows.front().get();
    SetRowAmount(first, "BQQTKC.SYYLBX", Amount::Min(PensionCap(income), r->GetBQKCJE()));
    first->Calc("");
    r->SetBQKCJE(RowAmount(first, "BQQTKC.SYYLBX"));
    // The month's calculation finds its work by this flag: without it a row deducted after a run
    // would keep its old tax.
    first->SetGXBZ(1);
    KeepChanged(changed, first);
}

int PensionPlatform::WriteScheduleRows(TPlatformCore& core, Items* passed) {
    const char* insert =
        "INSERT INTO KWO_YKYJ_SYYLBXMXB (KJYWRID, SYYLZHBH, SDYF, NSRID, BSJYM, SBKCYF_Q, SBKCYF_Z, NDBF, "
        "YDBF, "
        "BQKCJE, SJLY, LSID) VALUES (:KJYWRID, :SYYLZHBH, :SDYF, :NSRID, :BSJYM, :SBKCYF, :SBKCYF, :NDBF, "
        ":YDBF, :BQKCJE, 0, :LSID)";
    const char* update =
        "UPDATE KWO_YKYJ_SYYLBXMXB SET SBKCYF_Q = :SBKCYF, SBKCYF_Z = :SBKCYF, NDBF = :NDBF, YDBF = :YDBF, "
        "BQKCJE = :BQKCJE, SJLY = 0, LSID = :LSID";
    // The row is found and replaced by the same keys, the check code among them.
    return WriteSchedule(
        core, "ImportToSYYLMXB", "KWO_YKYJ_SYYLBXMXB", passed, insert, update,
        [](IKWO_YKYJ_ZBXSYYLBXItem* r) {
            return std::vector<ins::SqlBinding>{{"SYYLZHBH", r->GetSYYLZHBH()}, {"BSJYM", r->GetBSJYM()}};
        },
        [](IKWO_YKYJ_ZBXSYYLBXItem* r, const std::string&) {
            return std::vector<ins::SqlBinding>{{"SBKCYF", r->GetSBKCYF()},
                                                {"YDBF", MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())}};
        });
}

}  // namespace kwo
