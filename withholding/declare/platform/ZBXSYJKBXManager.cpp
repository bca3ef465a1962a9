#include "withholding/declare/platform/ZBXSYJKBXManager.h"

#include "declaring/DeclareInfo.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/SqlFormat.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/declare/platform/PlatformFlows.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

using namespace platform;
namespace ins = insurance;

namespace {

const TPlatformKind kHealth{
    .caption = kHealthInsuranceName,
    .table = kHealthTable,
    .column = "SYJKBX",
    .voucher = kVoucherHealth,
    .downService = "J024",
    .downOp = "DownLoadSYJKBXXX",
    .upService = "J025",
    .upOp = "UpLoadSYJKBXXX",
    .onePerPayee = true,
    .passWithWarning = false,
    .exportTemplate = "中保信商业健康保险导出模板.xlsx",
    .printLayout = "rpt_zbxsyjkbx.xml",
    .columns = {{"GH", 80},
                {"XM", 100},
                {"GJ", 100},
                {"ZZLX", 100},
                {"ZZHM", 100},
                {"SYSBM", 140},
                {"NDBF", 0},
                {"NDKDKBF", 0},
                {"YDBF", 0},
                {"YDKDKBF", 0},
                {"BDSXRQ", 140},
                {"DKZT", 140},
                {"SJXGSJ", 140}},
};

// "yyyy-MM-dd" of a stored or sent date text; the text itself when it is no date.
std::string DayOf(const std::string& text) {
    std::optional<DateTime> d = DateTime::Parse(text);
    return d ? d->DateText() : text;
}

}  // namespace

const TPlatformKind& HealthPlatform::Kind() {
    return kHealth;
}

RecordCells HealthPlatform::Cells(Item* r) {
    return {r->GetGH(),
            r->GetXM(),
            CountryName(r->GetGJ()),
            KindName(r->GetZZLX()),
            r->GetZZHM(),
            r->GetSYSBM(),
            r->GetNDBF(),
            r->GetNDKDKBF(),
            r->GetYDBF(),
            r->GetYDKDKBF(),
            r->GetBDSXRQ(),
            DKZTCaption(r->GetDKZT()),
            r->GetSJXGSJ()};
}

Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> TKWO_YKYJ_ZBXSYJKBXManager::NewQueryCondition() {
    Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> c(new TKWO_YKYJ_ZBXSYJKBXQueryCondition);
    c->SetBDZT("01");
    return c;
}

// Storage.

const char* const HealthPlatform::kFilters =
    "date(Z.BDSXRQ) <= :FIRSTDAY AND Z.SDYF = :SDYF AND (:XMF = 0 OR Z.XM LIKE :XM ESCAPE '\\') "
    "AND (:BDZTF = 0 OR Z.BDZT = :BDZT) AND (:SYSBMF = 0 OR Z.SYSBM LIKE :SYSBM ESCAPE '\\')";

std::vector<ins::SqlBinding> HealthPlatform::QueryValues(Condition* condition, const std::string& xm) {
    const std::string month = ins::CurrentMonth();
    const std::string bdzt = condition ? condition->GetBDZT() : "";
    const std::string sysbm = condition ? condition->GetSYSBM() : "";
    return {{"KJYWRID", ins::CurrentAgentId()},
            {"SDYF", month},
            {"FIRSTDAY", ins::MonthFirstDay(month).DateText()},
            {"XMF", xm.empty() ? 0 : 1},
            {"XM", LikeAnywhere(xm)},
            {"BDZTF", bdzt.empty() || bdzt == "00" ? 0 : 1},
            {"BDZT", bdzt},
            {"SYSBMF", sysbm.empty() ? 0 : 1},
            {"SYSBM", LikeAnywhere(sysbm)}};
}

void HealthPlatform::ReadStored(Item* item, IDBFields* f) {
    item->SetSYSBM(FieldText(f, "SYSBM"));
    item->SetBDSXRQ(FieldText(f, "BDSXRQ"));
    item->SetYDKDKBF(FieldMoney(f, "YDKDKBF"));
    item->SetNDKDKBF(FieldMoney(f, "NDKDKBF"));
}

std::vector<ins::SqlBinding> HealthPlatform::StoredValues(Item* r) {
    return {{"SYSBM", r->GetSYSBM()},
            {"NDKDKBF", r->GetNDKDKBF()},
            {"YDKDKBF", r->GetYDKDKBF()},
            {"BDSXRQ", r->GetBDSXRQ()}};
}

// Exchange with the platform.

void HealthPlatform::ReadDownloaded(Item* r, const nlohmann::json& e, const std::string&) {
    r->SetSYSBM(JsonText(e, "ssyhm"));
    r->SetNDKDKBF(JsonAmount(e, "ndkdkbf"));
    r->SetYDKDKBF(JsonAmount(e, "ydkdkbf"));
    r->SetBDSXRQ(JsonText(e, "bdsxrq"));
    r->SetBQKCJE(r->GetYDKDKBF());
}

int TKWO_YKYJ_ZBXSYJKBXManager::GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView*) {
    Ref<IKWO_YKYJ_SYJKBXManager> schedule = GetKWO_YKYJ_CategoryManager()->GetSYJKBXManager();
    // The schedule is brought up to date first: rows of payees without an amount are not reported.
    auto init = [&schedule](const std::string& month) { return schedule->Init(month, 0, false); };
    if (!PrepareSchedule(core_, kHealth, schedule.get(), init))
        return -1;
    const std::string sql =
        "SELECT S.NDBF, S.YDBF, S.BDSXRQ, S.SYSBM, S.BQKCJE, P.XM, P.ZZLX, P.ZZHM, P.GJ FROM "
        "KWO_YKYJ_SYJKBXMXB S" +
        payee_tables::JoinMain("JOIN", "S", "P") +
        " WHERE S.KJYWRID = :KJYWRID AND S.SDYF = :SDYF ORDER BY S.ROWID";
    auto own = [](IDBFields* f, nlohmann::json& row) {
        row["ssyhm"] = FieldText(f, "SYSBM");
        row["bdsxrq"] = DayOf(FieldText(f, "BDSXRQ"));
    };
    return UploadBody(core_, kHealth, info, sql, own, nlohmann::json::object(), body);
}

// Automatic deduction.

void HealthPlatform::Deduct(Item* r, const std::vector<Ref<IKWO_YKYJ_TaxItem>>& payeeRows,
                            IKWO_YKYJ_TaxItems* changed) {
    for (const Ref<IKWO_YKYJ_TaxItem>& row : payeeRows) {
        SetRowAmount(row.get(), "BQQTKC.SYJKBX", r->GetBQKCJE());
        row->Calc("");
        row->SetGXBZ(1);
        KeepChanged(changed, row.get());
    }
}

int HealthPlatform::WriteScheduleRows(TPlatformCore& core, Items* passed) {
    const char* insert =
        "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
        "BDSXRQ, SJLY, LSID) VALUES (:KJYWRID, :SYSBM, :SDYF, :NSRID, :QSRQ, :ZZRQ, '', :NDBF, :YDBF, "
        ":BQKCJE, "
        ":BDSXRQ, 0, :LSID)";
    const char* update =
        "UPDATE KWO_YKYJ_SYJKBXMXB SET QSRQ = :QSRQ, ZZRQ = :ZZRQ, BZ = '', NDBF = :NDBF, YDBF = :YDBF, "
        "BQKCJE = :BQKCJE, BDSXRQ = :BDSXRQ, SJLY = 0, LSID = :LSID";
    return WriteSchedule(
        core, "ImportToSYJKMXB", "KWO_YKYJ_SYJKBXMXB", passed, insert, update,
        [](IKWO_YKYJ_ZBXSYJKBXItem* r) {
            return std::vector<ins::SqlBinding>{{"SYSBM", r->GetSYSBM()}};
        },
        [](IKWO_YKYJ_ZBXSYJKBXItem* r, const std::string& month) {
            return std::vector<ins::SqlBinding>{{"QSRQ", ins::MonthFirstDay(month).DateText()},
                                                {"ZZRQ", ins::MonthLastDay(month).DateText()},
                                                {"YDBF", r->GetYDBF()},
                                                {"BDSXRQ", DayOf(r->GetBDSXRQ())}};
        });
}

}  // namespace kwo
