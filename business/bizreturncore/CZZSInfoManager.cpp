#include "business/bizreturncore/CZZSInfoManager.h"

#include "business/bizreturncore/BusinessTexts.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

// The head's amount columns in the order they are written, all with two decimals except NSTZZJE.
constexpr const char* kHeadAmounts[] = {
    "ZGFLF",    "LXZC",    "JYGYSYJZ", "ZJFY",   "SHBXF",   "GHJF",    "ZGJYJF",   "YWZDF",   "ZFGJJ",
    "WXZCTX",   "ZCSS",    "GGFYWXCF", "ZBXZC",  "JTZBJ",   "TZZGZXJ", "ZNSGPCSS", "TZZJTFY", "WGZC",
    "SSZNJ",    "ZZJZ",    "WXZCSR",   "SRZE",   "YYFY",    "GLFY",    "CWFY",     "YYSJFJ",  "YYWZC",
    "YQNDSYTZ", "JNSTJSD", "JMBKS",    "GZLXSR", "NSJSEQT", "LRZE"};

}  // namespace

// Loading a year.

int TCZZSInfoManager::GetEnterpriseInfoDataByYear(int year) {
    return TracedRecorded("TCZZSInfoManager.GetEnterpriseInfoData", [&]() -> int {
        head_->Reset();
        const std::string sql =
            FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND ZSNF = %d", {headTable_, Agent(), year});
        Ref<IDBQuery> q = db_->NewQuery();
        if (!q->OpenSQL(sql)) {
            // A year that cannot be read is a failure, not an empty declaration.
            TraceSQLError(sql, q->GetLastErrorText());
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText + q->GetLastErrorText());
            return -1;
        }
        if (!q->IsEof())
            FillFromRow(head_.get(), q->GetFields().get());
        return 0;
    });
}

int TCZZSInfoManager::GetTZZInfoDataByYear(int year) {
    return TracedRecorded("TCZZSInfoManager.GetTZZInfoData", [&]() -> int {
        const std::string sql = FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND ZSNF = %d ORDER BY ROWID",
                                          {investorTable_, Agent(), year});
        Ref<IDBQuery> q = db_->NewQuery();
        if (!q->OpenSQL(sql)) {
            TraceSQLError(sql, q->GetLastErrorText());
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText + q->GetLastErrorText());
            return -1;
        }
        if (q->IsEof())
            return 0;
        ReadInvestors(q.get(), [&](ISCJYTZZItem* row, IDBFields* f) {
            if (Ref<IDBValue> v = f->FieldByName("TZZJMFY"); !v->IsNull())
                Query<ICZZSTZZItem>(row)->SetTZZJCFY(v->AsCurrency());
            LoadReliefRows(row, 2, "[TCZZSInfoManager.GetTZZInfoData_JMSX]");
        });
        LoadAttachedRows(head_->GetID(), 2, "[TCZZSInfoManager.GetTZZInfoData_SYJKBX]");
        return 0;
    });
}

// Saving.

int TCZZSInfoManager::SaveEnterpriseData() {
    return TracedRecorded("TCZZSInfoManager.SaveEnterpriseData", [&]() -> int {
        if (DelEnterpriseInfoData() != 0)
            return -1;
        Ref<ICZZSEnterpriseInfo> h = GetCZZSEnterpriseInfo();
        std::string columns = "KJYWRID, ID, QYLX, SBFS, SBLX";
        std::string values =
            FormatSQL("%d, %d, %d, %d, %d", {Agent(), h->GetID(), h->GetQYLX(), h->GetSBFS(), h->GetSBLX()});
        auto amount = [&](const char* column, const char* property, int decimals) {
            columns += std::string(", ") + column;
            values +=
                ", " + Amount::Parse(h->GetPropTextByName(property)).value_or(Amount()).Format(decimals);
        };
        for (const char* c : kHeadAmounts)
            amount(c, c, 2);
        amount("NSTZZJE", "NSTZZJE", 4);
        amount("NSTZJSE", "NSTZJSE", 2);
        amount("JMCBFY", "JMCBFY", 2);
        columns += ", NPJZGRS";
        values += ", " + std::to_string(h->GetNPJZGRS());
        amount("GZZE", "GZZE", 2);
        columns += ", TZZRS";
        values += ", " + std::to_string(h->GetTZZRS());
        for (const char* c : {"ZJEQT", "CGGDBZKCDXMHJ", "BYXKCDXMHJ"})
            amount(c, c, 2);
        columns += ", HDXXZSFS";
        values += ", " + std::to_string(h->GetHDXXZSFS());
        amount("HDXXHDSE", "HDXXHDSE", 2);
        amount("HDXXHDSL", "HDXXHDSL", 2);
        columns += ", SBZSFS, ZSQ_Q, ZSQ_Z, ZSNF";
        values += FormatSQL(", %d, %q, %q, %d", {h->GetSBZSFS(), h->GetZSQ_Q().DateText(),
                                                 h->GetZSQ_Z().DateText(), h->GetZSNF()});
        amount("CB", "CB", 2);
        amount("SUNS", "SunS", 2);
        const std::string sql = "INSERT INTO SCJY_NDSB_CZZS_QYXX (" + columns + ") VALUES (" + values + ")";
        if (!Exec(sql)) {
            GetErrorInfo()->SetError(1, "执行数据库插入出错" + sql);
            return -1;
        }
        return 0;
    });
}

int TCZZSInfoManager::SaveTZZInfoData() {
    return TracedRecorded("TCZZSInfoManager.SaveTZZInfoData", [&]() -> int {
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        // The payment service's columns of each stored row, before the rows are rewritten.
        std::vector<PaidState> paid;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ISCJYTZZItem> r = items->GetTZZItem(i);
            paid.push_back(StoredPaidState(investorTable_, r->GetID(), r->GetZZLX(), r->GetZZHM()));
        }
        if (DelTZZInfoData() != 0 || DelSYJKBXInfoData() != 0 || DelSYYLBXInfoData() != 0)
            return -1;
        const int agent = Agent(), year = head_->GetZSNF();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ICZZSTZZItem> r = Query<ICZZSTZZItem>(items->GetTZZItem(i));
            const PaidState& p = paid[static_cast<size_t>(i)];
            const std::string sql = FormatSQL(
                "INSERT INTO SCJY_NDSB_CZZS_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, FPBL, YXKCFY, YNSE, "
                "TZZJMFY, "
                "QNYYJSE, YBTSE, QCWJSE, YNSSDE, QNYNSSDE, SL, SSKCS, QNYJSE, JMSE, SBZT, FKZT, ZSNF, SBCS, "
                "WYSBH, "
                "KKFKXX, SBFKXX, KKZT, SYJKBX, YHDZSPHM, TZDK, QTKC, JYSYJZ, SYYLBX, SBXH, SBLSH, KKSJ, "
                "DYCS) "
                "VALUES (%d, %d, %q, %d, %q, %.4f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, "
                "%.2f, "
                "%.2f, %.2f, %d, 1, %d, %d, %q, %q, %q, %d, %.2f, %q, %.2f, %.2f, %.2f, %.2f, %q, %q, %q, "
                "%d)",
                {agent,
                 r->GetID(),
                 r->GetTZZXM(),
                 r->GetZZLX(),
                 r->GetZZHM(),
                 r->GetFPBL(),
                 r->GetYXKCFY(),
                 r->GetYNSE(),
                 r->GetTZZJCFY(),
                 r->GetQNYYJSE(),
                 r->GetYBTSE(),
                 r->GetQCWJSE(),
                 r->GetYNSSDE(),
                 r->GetQNYNSSDE(),
                 r->GetSL(),
                 r->GetSSKCS(),
                 r->GetQNYJSE(),
                 r->GetJMSE(),
                 r->GetSBZT(),
                 year,
                 r->GetSBCS(),
                 r->GetWYSBH(),
                 r->GetKKFKXX(),
                 r->GetSBFKXX(),
                 p.kkzt,
                 r->GetSYJKBX(),
                 p.yhdzsphm.empty() ? r->GetYHDZSPHM() : p.yhdzsphm,
                 r->GetTZDK(),
                 r->GetQTKC(),
                 r->GetJYSYJZ(),
                 r->GetSYYLBX(),
                 r->GetSBXH(),
                 r->GetSBLSH(),
                 p.kksj,
                 p.dycs});
            if (!Exec(sql)) {
                GetErrorInfo()->SetError(1, "执行数据库插入出错" + sql);
                return -1;
            }
            if (!InsertAttachedRows(r.get(), r->GetID(), 2)) {
                GetErrorInfo()->SetError(1, kBizInsertFailureText);
                return -1;
            }
        }
        return 0;
    });
}

// Deleting.

int TCZZSInfoManager::DeleteRows(const std::string& table, bool attached, const char* name) {
    TraceScope trace(name);
    try {
        const std::string sql = attached
                                    ? FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d AND BLB = 2",
                                                {table, Agent(), head_->GetID()})
                                    : FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d",
                                                {table, Agent(), head_->GetID()});
        if (Exec(sql))
            return 0;
        GetErrorInfo()->SetError(
            1, attached ? std::string(kBizDeleteFailureBangText) : kBizDeleteFailureText + sql);
        return -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        GetErrorInfo()->SetError(1000001, "[" + std::string(name) + "]" + e.what());
        return -1;
    }
}

int TCZZSInfoManager::DelEnterpriseInfoData() {
    return DeleteRows(headTable_, false, "TCZZSInfoManager.DelEnterpriseInfoData");
}
int TCZZSInfoManager::DelTZZInfoData() {
    return DeleteRows(investorTable_, false, "TCZZSInfoManager.DelTZZInfoData");
}
int TCZZSInfoManager::DelJMSXInfoData() {
    return DeleteRows("SCJY_JMSXB", true, "TCZZSInfoManager.DelJMSXInfoData");
}
int TCZZSInfoManager::DelSYJKBXInfoData() {
    return DeleteRows("SCJY_SYJKBXMXB", true, "TCZZSInfoManager.DelSYJKBXInfoData");
}
int TCZZSInfoManager::DelSYYLBXInfoData() {
    return DeleteRows("SCJY_SYYLBXMXB", true, "TCZZSInfoManager.DelSYYLBXInfoData");
}

int TCZZSInfoManager::AssignNewID() {
    return NextID(headTable_, "[TCZZSInfoManager.AssignNewID]");
}

// Building the investors.

void TCZZSInfoManager::CreateInitInfo(IHDXXInfo* info) {
    try {
        TSCJYInfoManager::CreateInitInfo(info);
        Ref<IQYHDXXItem> e = info ? info->GetQYHDXXItem() : nullptr;
        AddAssessedInvestors(e ? e->GetID() : head_->GetID(), [this](ISCJYTZZItem* row) {
            LoadReliefRows(row, 2, "[TCZZSInfoManager.GetTZZInfoData_JMSX]");
        });
        head_->RefreshState();
    } catch (const std::exception& e) {
        TraceError("[TCZZSInfoManager.CreateInitInfo]" + std::string(e.what()));
    }
}

}  // namespace kwo
