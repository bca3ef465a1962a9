#include "business/bizreturncore/YJSBManager.h"

#include <cmath>

#include "business/bizreturncore/BusinessTexts.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

bool Editable(ISCJYTZZItem* row) {
    return row->GetSBZT() == 1 || row->GetSBZT() == 3;
}

// A stored fraction or amount read as a floating value, held at whole ten-thousandths.
Amount TenThousandths(IDBValue* v) {
    return Amount::FromUnits(std::llround(v->AsFloat() * Amount::kScale));
}

}  // namespace

void TYJSBManager::CreateInitInfo(IHDXXInfo* info) {
    try {
        TSCJYInfoManager::CreateInitInfo(info);
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        Ref<IQYHDXXItem> e = info ? info->GetQYHDXXItem() : nullptr;
        if (!e)
            return;
        h->SetYSSDL(e->GetHDSL());
        h->SetHDSE(e->GetHDSE());
        h->SetQTFFQDYNSSDE(e->GetHDSE());
        AddAssessedInvestors(e->GetID(), [](ISCJYTZZItem* row) { row->SetSBLX(0); });
        h->RefreshState();
    } catch (const std::exception& e) {
        TraceError("[TYJSBManager.CreateInitInfo]" + std::string(e.what()));
    }
}

bool TYJSBManager::LoadEnterpriseInfoByHDXX(bool isNew) {
    if (!TSCJYInfoManager::LoadEnterpriseInfoByHDXX(isNew))
        return false;
    GetYJSBEnterpriseInfo()->SetYSSDL(head_->GetHDXXHDSL());
    return true;
}

bool TYJSBManager::LoadEnterpriseInfoByHDXX_BZ(bool isNew) {
    if (!TSCJYInfoManager::LoadEnterpriseInfoByHDXX_BZ(isNew))
        return false;
    GetYJSBEnterpriseInfo()->SetYSSDL(head_->GetHDXXHDSL());
    return true;
}

// Loading.

int TYJSBManager::LoadHead(const std::string& sql, int* id, bool* found) {
    return Traced("TYJSBManager.GetEnterpriseInfoData", [&]() -> int {
        Ref<IDBQuery> q = db_->NewQuery();
        if (!q->OpenSQL(sql)) {
            // A head that cannot be read is a failure, not an empty declaration.
            TraceSQLError(sql, q->GetLastErrorText());
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText + q->GetLastErrorText());
            return -1;
        }
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        h->Reset();
        if (q->IsEof())
            return 0;
        Ref<IDBFields> f = q->GetFields();
        if (found) {
            *found = true;
            *id = f->FieldByName("ID")->AsInteger();
            h->SetENDDATE(f->FieldByName("ENDDATE")->AsDateTime());
            h->SetBEGINDATE(f->FieldByName("BEGINDATE")->AsDateTime());
        }
        FillFromRow(h.get(), f.get());
        h->SetHDXXHDSL(TenThousandths(f->FieldByName("HDXXHDSL").get()));
        h->SetYSSDL(TenThousandths(f->FieldByName("YSSDL").get()));
        h->SetSNDYNSSDE(TenThousandths(f->FieldByName("SNDYNSSDE").get()));
        return 0;
    });
}

int TYJSBManager::GetEnterpriseInfoData(int& id, bool& found, DateTime, DateTime end) {
    return LoadHead(FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND ENDDATE = %q",
                              {headTable_, Agent(), end.DateText()}),
                    &id, &found);
}

int TYJSBManager::GetEnterpriseInfoData(int id) {
    return LoadHead(FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND ID = %d", {headTable_, Agent(), id}),
                    nullptr, nullptr);
}

int TYJSBManager::GetTZZInfoData(int id, DateTime, DateTime end) {
    return Traced("TYJSBManager.GetTZZInfoData", [&]() -> int {
        const std::string month = end.Format("yyyy-MM");
        // Each investor once, whatever number of assessment rows cover the month.
        const std::string sql = FormatSQL(
            "SELECT T.* FROM SCJY_YJSB_TZZXX T WHERE T.KJYWRID = %d AND T.ID = %d AND EXISTS (SELECT 1 FROM "
            "SCJY_HDXX_TZZXX H WHERE H.KJYWRID = T.KJYWRID AND H.ZZLX = T.ZZLX AND H.ZZHM = T.ZZHM AND "
            "substr(H.YXQQ, 1, 7) <= %q AND substr(H.YXQZ, 1, 7) >= %q) ORDER BY T.ROWID",
            {Agent(), id, month, month});
        Ref<IDBQuery> q = db_->NewQuery();
        if (!q->OpenSQL(sql)) {
            TraceError("[TYJSBManager.GetTZZInfoData]加载投资者信息失败：" + sql);
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText + q->GetLastErrorText());
            return -1;
        }
        ReadInvestors(q.get(), [](ISCJYTZZItem* row, IDBFields* f) {
            if (!f->FieldByName("FPBL")->IsNull())
                row->SetFPBL(TenThousandths(f->FieldByName("FPBL").get()));
        });
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        for (int i = 0; i < items->GetCount(); ++i)
            LoadReliefRows(items->GetTZZItem(i).get(), 1, "[TYJSBManager.GetTZZInfoData]加载减免事项失败：");
        LoadAttachedRows(id, 1, "[TYJSBManager.GetTZZInfoData]加载商业健康保险失败：");
        return 0;
    });
}

// Saving: only the investors that are still editable, and the head while all of them are.

int TYJSBManager::SaveEnterpriseData() {
    return Traced("TYJSBManager.SaveEnterpriseData", [&]() -> int {
        const int agent = Agent();
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        Ref<ISCJYTZZItems> items = h->GetTZZItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ISCJYTZZItem> r = items->GetTZZItem(i);
            if (!Editable(r.get()))
                continue;
            for (const char* t : {"SCJY_SYJKBXMXB", "SCJY_JMSXB", "SCJY_SYYLBXMXB"})
                if (!Exec(FormatSQL(
                        "DELETE FROM %s WHERE KJYWRID = %d AND ID = %d AND BLB = 1 AND ZZLX = %d AND "
                        "ZZHM = %q",
                        {t, agent, r->GetID(), r->GetZZLX(), r->GetZZHM()}))) {
                    GetErrorInfo()->SetError(1, kBizDeleteFailureBangText);
                    return -1;
                }
        }
        if (!h->AllUndeclared())
            return 0;
        if (!Exec(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ENDDATE = %q",
                            {headTable_, agent, h->GetENDDATE().DateText()}))) {
            GetErrorInfo()->SetError(1, kBizDeleteFailureBangText);
            return -1;
        }
        const std::string sql = FormatSQL(
            "INSERT INTO SCJY_YJSB_QYXX (KJYWRID, ID, SBZSFS, QYLX, SBFS, SBLX, HDEDXX, HDXXHDSE, HDXXHDSL, "
            "HDXXZSFS, BQLRZE, BQSRZE, BQCBFYZE, QTFFQDYNSSDE, SNDYNSSDE, YSSDL, HDSE, YQNDKS, ENDDATE, "
            "BEGINDATE, "
            "BTZDWJYSD) VALUES (%d, %d, %d, %d, %d, %d, %d, %.4f, %.4f, %d, %.2f, %.2f, %.2f, %.4f, %.2f, "
            "%.4f, "
            "%.4f, %.2f, %q, %q, %.2f)",
            {agent,
             h->GetID(),
             h->GetSBZSFS(),
             h->GetQYLX(),
             h->GetSBFS(),
             h->GetSBLX(),
             h->GetHDEDXX(),
             h->GetHDXXHDSE(),
             h->GetHDXXHDSL(),
             h->GetHDXXZSFS(),
             h->GetBQLRZE(),
             h->GetBQSRZE(),
             h->GetBQCBFYZE(),
             h->GetQTFFQDYNSSDE(),
             h->GetSNDYNSSDE(),
             h->GetYSSDL(),
             h->GetHDSE(),
             h->GetYQNDKS(),
             h->GetENDDATE().DateText(),
             h->GetBEGINDATE().DateText(),
             h->GetBTZDWJYSD()});
        if (!Exec(sql)) {
            GetErrorInfo()->SetError(1, kBizInsertFailureText);
            return -1;
        }
        return 0;
    });
}

int TYJSBManager::SaveTZZInfoData() {
    return Traced("TYJSBManager.SaveTZZInfoData", [&]() -> int {
        const int agent = Agent();
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IYJSBTZZItem> r = Query<IYJSBTZZItem>(items->GetTZZItem(i));
            if (!Editable(r.get()))
                continue;
            // A corrected investor may have been paid: its payment columns stay as the payment wrote them.
            const PaidState p = StoredPaidState(investorTable_, head_->GetID(), r->GetZZLX(), r->GetZZHM());
            if (!Exec(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d AND ZZLX = %d AND ZZHM = %q",
                                {investorTable_, agent, head_->GetID(), r->GetZZLX(), r->GetZZHM()}))) {
                GetErrorInfo()->SetError(1, kBizDeleteFailureBangText);
                return -1;
            }
            const std::string sql = FormatSQL(
                "INSERT INTO SCJY_YJSB_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, FPBL, YNSSDE, QNYNSSDE, "
                "BQSJJSYNSSDE, "
                "SNDYNSSDE, BQSJYJSE, SL, SSKCS, BQYJSE, JMSE, SBZT, FKZT, SBCS, WYSBH, KKFKXX, SBFKXX, "
                "KKZT, YNSE, "
                "YYJSE, YBTSE, SJYJ, SJYuJ, TZZJCFY, SYJKBX, YHDZSPHM, TZDK, QTKC, SYYLBX, SBXH, SBLSH, "
                "JBYLAOBXF, "
                "JBYLBXF, SYBXF, ZFGJJ, NJ, ZYKCDJZE, ZFZT, SBLX, KKSJ, DYCS) VALUES (%d, %d, %q, %d, %q, "
                "%.4f, "
                "%.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, %d, 1, %d, %q, %q, %q, %d, %.2f, "
                "%.2f, %.2f, "
                "%.2f, %.2f, %.2f, %.2f, %q, %.2f, %.2f, %.2f, %q, %q, %.2f, %.2f, %.2f, %.2f, %.2f, %.2f, "
                "-2, %d, "
                "%q, %d)",
                {agent,
                 head_->GetID(),
                 r->GetTZZXM(),
                 r->GetZZLX(),
                 r->GetZZHM(),
                 r->GetFPBL(),
                 r->GetYNSSDE(),
                 r->GetQNYNSSDE(),
                 r->GetBQSJJSYNSSDE(),
                 r->GetSNDYNSSDE(),
                 r->GetBQSJYJSE(),
                 r->GetSL(),
                 r->GetSSKCS(),
                 r->GetBQYJSE(),
                 r->GetJMSE(),
                 r->GetSBZT(),
                 r->GetSBCS(),
                 r->GetWYSBH(),
                 r->GetKKFKXX(),
                 r->GetSBFKXX(),
                 p.kkzt,
                 r->GetYNSE(),
                 r->GetYYJSE(),
                 r->GetYBTSE(),
                 r->GetSJYJ(),
                 r->GetSJYuJ(),
                 r->GetTZZJCFY(),
                 r->GetSYJKBX(),
                 p.yhdzsphm.empty() ? r->GetYHDZSPHM() : p.yhdzsphm,
                 r->GetTZDK(),
                 r->GetQTKC(),
                 r->GetSYYLBX(),
                 r->GetSBXH(),
                 r->GetSBLSH(),
                 r->GetJBYLAOBXF(),
                 r->GetJBYLBXF(),
                 r->GetSYBXF(),
                 r->GetZFGJJ(),
                 r->GetNJ(),
                 r->GetZYKCDJZE(),
                 r->GetSBLX(),
                 p.kksj,
                 p.dycs});
            if (!Exec(sql) || !InsertAttachedRows(r.get(), head_->GetID(), 1)) {
                GetErrorInfo()->SetError(1, kBizInsertFailureText);
                return -1;
            }
        }
        return 0;
    });
}

int TYJSBManager::DelEnterpriseInfoData() {
    return Traced("TYJSBManager.DelEnterpriseInfoData", [&]() -> int {
        const int agent = Agent();
        const std::string end = head_->GetENDDATE().DateText();
        Ref<IDBQuery> q = Open(
            FormatSQL("SELECT ID FROM %s WHERE KJYWRID = %d AND ENDDATE = %q", {headTable_, agent, end}));
        if (!q) {
            GetErrorInfo()->SetError(1, kBizDeleteFailureText);
            return -1;
        }
        if (q->IsEof())
            return 0;
        const int id = q->GetFields()->GetField(0)->AsInteger();
        for (const char* t : {"SCJY_SYJKBXMXB", "SCJY_JMSXB", "SCJY_SYYLBXMXB"})
            if (!Exec(
                    FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d AND BLB = 1", {t, agent, id}))) {
                GetErrorInfo()->SetError(1, kBizDeleteFailureBangText);
                return -1;
            }
        if (!Exec(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d", {investorTable_, agent, id})) ||
            !Exec(
                FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ENDDATE = %q", {headTable_, agent, end}))) {
            GetErrorInfo()->SetError(1, kBizDeleteFailureText);
            return -1;
        }
        return 0;
    });
}

int TYJSBManager::AssignNewID() {
    return NextID(headTable_, "[TYJSBManager.AssignNewID]");
}

}  // namespace kwo
