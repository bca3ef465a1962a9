#include "withholding/declare/platform/ZBXSYYLBXManager.h"

#include "declaring/DeclareInfo.h"
#include "framework/module/SqlFormat.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/declare/platform/PlatformFlows.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

using namespace platform;
namespace ins = insurance;

namespace {

const TPlatformKind kPension = {
    .caption = "税延养老保险",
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

// A record's values in the columns of the export and the print.
RecordCells Cells(IKWO_YKYJ_ZBXSYYLBXItem* r) {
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

}  // namespace

TKWO_YKYJ_ZBXSYYLBXManager::TKWO_YKYJ_ZBXSYYLBXManager() : core_("TKWO_YKYJ_ZBXSYYLBXManager") {}

bool TKWO_YKYJ_ZBXSYYLBXManager::MakeUpQuerySQL(std::string& sql) {
    return RecordQuery(
        core_, kPension,
        "Z.SDYF = :SDYF AND (:XMF = 0 OR Z.XM LIKE :XM ESCAPE '\\') "
        "AND (:ZHF = 0 OR Z.SYYLZHBH LIKE :ZH ESCAPE '\\') AND (:JYMF = 0 OR Z.BSJYM LIKE :JYM ESCAPE '\\')",
        sql);
}

int TKWO_YKYJ_ZBXSYYLBXManager::LoadObjects(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items,
                                            IKWO_YKYJ_ZBXSYYLBXQueryCondition* condition,
                                            IProgressView* view) {
    auto open = [&](const std::string& sql, const std::string& xm, std::string& reason) {
        const std::string zh = condition ? condition->GetSYYLZHBH() : "";
        const std::string jym = condition ? condition->GetBSJYM() : "";
        return ins::OpenQuery(sql,
                              {{"KJYWRID", ins::CurrentAgentId()},
                               {"SDYF", ins::CurrentMonth()},
                               {"XMF", xm.empty() ? 0 : 1},
                               {"XM", LikeAnywhere(xm)},
                               {"ZHF", zh.empty() ? 0 : 1},
                               {"ZH", LikeAnywhere(zh)},
                               {"JYMF", jym.empty() ? 0 : 1},
                               {"JYM", LikeAnywhere(jym)}},
                              reason);
    };
    return LoadRecords(
        *this, core_, kPension, items, condition, view, open,
        [this](IKWO_YKYJ_ZBXSYYLBXItem* item, IDBQuery* q) { return FillItemByQuery(item, q); });
}

bool TKWO_YKYJ_ZBXSYYLBXManager::FillItemByQuery(IKWO_YKYJ_ZBXSYYLBXItem* item, IDBQuery* query) {
    return FillStoredRecord(core_, item, query, [item](IDBFields* f) {
        item->SetSYYLZHBH(FieldText(f, "SYYLZHBH"));
        item->SetBSJYM(FieldText(f, "BSJYM"));
        item->SetYDPJBF(FieldMoney(f, "YDPJBF"));
        item->SetJFQQ(FieldText(f, "JFQQ"));
        item->SetJFQZ(FieldText(f, "JFQZ"));
        item->SetSBKCYF(FieldText(f, "SBKCYF"));
    });
}

int TKWO_YKYJ_ZBXSYYLBXManager::SaveObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IProgressView*) {
    return SaveRecords(core_, kPension, items, [](IKWO_YKYJ_ZBXSYYLBXItem* r) {
        return std::vector<ins::SqlBinding>{{"SYYLZHBH", r->GetSYYLZHBH()}, {"BSJYM", r->GetBSJYM()},
                                            {"YDPJBF", r->GetYDPJBF()},     {"JFQQ", r->GetJFQQ()},
                                            {"JFQZ", r->GetJFQZ()},         {"SBKCYF", r->GetSBKCYF()}};
    });
}

bool TKWO_YKYJ_ZBXSYYLBXManager::SyncInfoFormNSRJCXXB() {
    return SyncPayeeIds(kPensionTable, core_.Error().get());
}

int TKWO_YKYJ_ZBXSYYLBXManager::DownLoadSYYLBXXX(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items, IProgressView* view) {
    auto own = [](IKWO_YKYJ_ZBXSYYLBXItem* r, const nlohmann::json& e, const std::string& month) {
        r->SetSYYLZHBH(JsonText(e, "syylzhbh"));
        r->SetBSJYM(JsonText(e, "bsjym"));
        r->SetYDPJBF(JsonAmount(e, "ydpjbf"));
        r->SetJFQQ(JsonText(e, "jfqq"));
        r->SetJFQZ(JsonText(e, "jfzq"));
        const std::string sbkcyf = JsonText(e, "sbkcyf");
        r->SetSBKCYF(sbkcyf.empty() ? month : DeductionMonth(sbkcyf));
        r->SetBQKCJE(Amount::Min(Amount::FromYuan(1000), MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())));
    };
    return DownloadRecords(*this, core_, kPension, items, view, own,
                           [this](IKWO_YKYJ_ZBXSYYLBXItems* list, IProgressView* progress) {
                               return SaveObjects(list, progress);
                           });
}

int TKWO_YKYJ_ZBXSYYLBXManager::UpLoadSYYLBXXX(IKWO_DeclareInfo* info, IProgressView* view) {
    return UploadRecords(core_, kPension, [&](std::string& body) { return GenerateData(info, body, view); });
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

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToDKDJ(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& sdxm,
                                             IProgressView* view) {
    return ImportRecords(*this, core_, kPension, items, sdxm, view,
                         [&](IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYYLBXItems* passed) {
                             return ImportToSDXMMX(rows, passed, sdxm) == 0 && ImportToSYYLMXB(passed) == 0;
                         });
}

int TKWO_YKYJ_ZBXSYYLBXManager::VerifyObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                                              Ref<IKWO_YKYJ_ZBXSYYLBXItems>& passed,
                                              const std::string& params) {
    return VerifyRecords(*this, core_, kPension, items, taxItems, passed, params);
}

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToSDXMMX(IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYYLBXItems* passed,
                                               const std::string& sdxm) {
    auto deduct = [](IKWO_YKYJ_ZBXSYYLBXItem* r, const std::vector<Ref<IKWO_YKYJ_TaxItem>>& payeeRows,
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
    };
    return DeductIntoRows(core_, rows, passed, sdxm, deduct);
}

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToSYYLMXB(IKWO_YKYJ_ZBXSYYLBXItems* passed) {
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
        core_, "ImportToSYYLMXB", "KWO_YKYJ_SYYLBXMXB", passed, insert, update,
        [](IKWO_YKYJ_ZBXSYYLBXItem* r) {
            return std::vector<ins::SqlBinding>{{"SYYLZHBH", r->GetSYYLZHBH()}, {"BSJYM", r->GetBSJYM()}};
        },
        [](IKWO_YKYJ_ZBXSYYLBXItem* r, const std::string&) {
            return std::vector<ins::SqlBinding>{{"SBKCYF", r->GetSBKCYF()},
                                                {"YDBF", MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())}};
        });
}

int TKWO_YKYJ_ZBXSYYLBXManager::ExportObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& fileName,
                                              IProgressView*) {
    return ExportRecords(core_, kPension, RecordRows(items, Cells), fileName);
}

int TKWO_YKYJ_ZBXSYYLBXManager::PrintObjects(IKWO_YKYJ_ZBXSYYLBXItems* items) {
    return PrintRecords(core_, kPension, RecordRows(items, Cells), printFile_);
}

}  // namespace kwo
