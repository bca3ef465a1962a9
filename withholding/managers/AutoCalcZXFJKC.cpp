#include "withholding/managers/AutoCalcZXFJKC.h"

#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItemGZXJ.h"
#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

namespace {

std::string MonthText(DateTime d) {
    return d.Format("yyyyMM");
}

int MonthNumber(DateTime d) {
    const std::string m = MonthText(d);
    return std::stoi(m.substr(0, 4)) * 12 + std::stoi(m.substr(4, 2));
}

Amount* Slot(TAutoCalcZXFJKC::Amounts& a, const std::string& kind) {
    if (kind == "0201")
        return &a.ZNJY;
    if (kind == "0202")
        return &a.JXJY;
    if (kind == "0204")
        return &a.ZFDK;
    if (kind == "0205")
        return &a.ZFZJ;
    if (kind == "0206")
        return &a.SYLR;
    return nullptr;
}

}  // namespace

TAutoCalcZXFJKC::TAutoCalcZXFJKC(IDBMechanism* db, int agent, const std::string& month, INsrItems* payees,
                                 IProgressView* view)
    : db_(db),
      agent_(agent),
      month_(month),
      year_(month.substr(0, 4)),
      payees_(payees),
      view_(ProgressViewOrDefault(view)),
      error_(new TErrorInfo) {}

int TAutoCalcZXFJKC::DeductionMonths(int ydbz, const std::string& month, DateTime employed, DateTime left,
                                     DateTime validFrom, DateTime validTo) {
    const bool hasLeft = !left.IsNoDate() && left != DateTime();
    const std::string year = month.substr(0, 4);
    const bool applies = MonthText(employed) <= month && MonthText(validFrom) <= month &&
                         MonthText(validTo) >= MonthText(employed) &&
                         MonthText(validTo).substr(0, 4) >= year &&
                         (!hasLeft || MonthText(left).substr(0, 4) >= year);
    if (!applies)
        return 0;
    if (ydbz == 0)
        return 1;
    if (ydbz != 1)
        return 0;
    const DateTime yearStart = *DateTime::FromParts(std::stoi(year), 1, 1);
    const DateTime monthStart = *DateTime::FromParts(std::stoi(year), std::stoi(month.substr(4, 2)), 1);
    DateTime first = std::max({yearStart, employed, validFrom});
    DateTime last = std::min(validTo, monthStart);
    if (hasLeft)
        last = std::min(last, left);
    return std::max(0, MonthNumber(last) - MonthNumber(first) + 1);
}

bool TAutoCalcZXFJKC::QueryKCJEB() {
    sums_.clear();
    const std::string sql = FormatSQL(
        "SELECT b.nsrid, b.kclx, b.kcyxqq, b.kcyxqz, b.kcje, b.ydbz from KWO_YKYJ_GZXJB A, KWO_ZXFJKC_KCJEB "
        "B where "
        "a.KJYWRID = b.kjywrid and a.NSRID=b.nsrid and a.KJYWRID=%d and a.SDXM= %q and a.SDYF=%q and "
        "b.bsnd=%q and "
        "b.kclx IN ('0201','0202','0204','0205','0206')",
        {agent_, GetItemDicts()->GetZCGZXJDM(), month_, year_});
    Ref<IDBQuery> query = db_->NewQuery();
    if (!query->OpenSQL(sql)) {
        TraceError("TAutoCalcZXFJKC.QueryKCJEB 执行SQL【" + sql + "】异常，原因：" +
                   query->GetLastErrorText() + "。");
        error_->SetError(1, kDatabaseFailureText);
        return false;
    }
    view_->SetMax(std::max(0, query->GetRecordCount() - 1));
    for (int i = 0; !query->IsEof(); query->Next(), ++i) {
        Ref<IDBFields> f = query->GetFields();
        const std::string nsrid = f->GetField(0)->AsString();
        Ref<INsrItem> payee = payees_->GetNsrItem(payees_->IndexOfNSRID(nsrid));
        if (!payee)
            continue;
        const int months =
            DeductionMonths(f->GetField(5)->AsInteger(), month_, payee->GetRZSGRQ(), payee->GetLZRQ(),
                            f->GetField(2)->AsDateTime(), f->GetField(3)->AsDateTime());
        if (Amount* slot = Slot(sums_[nsrid], f->GetField(1)->AsString()))
            *slot += f->GetField(4)->AsCurrency() * months;
        view_->SetPosition(i);
    }
    // A record may count more months or a larger amount than the law allows in this month (a standard
    // that changed within the validity period); what the row check would refuse is not filled in.
    const TKWO_YKYJ_TaxItemGZXJ::Limits limits = TKWO_YKYJ_TaxItemGZXJ::LimitsOf(month_);
    for (auto& [nsrid, sums] : sums_) {
        sums.ZFDK = Amount::Min(sums.ZFDK, limits.loan);
        sums.ZFZJ = Amount::Min(sums.ZFZJ, limits.rent);
        sums.SYLR = Amount::Min(sums.SYLR, limits.elderly);
    }
    return true;
}

bool TAutoCalcZXFJKC::ReadCurrent(std::map<std::string, Amounts>& current) {
    const std::string sql = FormatSQL(
        "SELECT NSRID, ZNJYZCLJ, JXJYZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, SYLRZCLJ from KWO_YKYJ_GZXJB where "
        "KJYWRID=%d and SDXM=%q and SDYF=%q",
        {agent_, GetItemDicts()->GetZCGZXJDM(), month_});
    Ref<IDBQuery> query = db_->NewQuery();
    if (!query->OpenSQL(sql)) {
        TraceError("TAutoCalcZXFJKC.GetCurYKYJData 执行SQL【" + sql + "】异常，原因：" +
                   query->GetLastErrorText() + "。");
        return false;
    }
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        Amounts& a = current[f->GetField(0)->AsString()];
        a.ZNJY = f->GetField(1)->AsCurrency();
        a.JXJY = f->GetField(2)->AsCurrency();
        a.ZFDK = f->GetField(3)->AsCurrency();
        a.ZFZJ = f->GetField(4)->AsCurrency();
        a.SYLR = f->GetField(5)->AsCurrency();
    }
    return true;
}

int TAutoCalcZXFJKC::Write(bool overwrite) {
    std::map<std::string, Amounts> current;
    if (!ReadCurrent(current)) {
        error_->SetError(1, "获取当前预扣预缴数据失败");
        return -1;
    }
    TDBTransaction tx(db_);
    Ref<IDBCommand> command = db_->NewCommand();
    const std::string wage = GetItemDicts()->GetZCGZXJDM();
    if (overwrite) {
        std::string sql = FormatSQL(
            "UPDATE KWO_YKYJ_GZXJB SET ZNJYZCLJ = 0.0,  ZFDKLXZCLJ = 0.0,  ZFZJZCLJ = 0.0,  SYLRZCLJ = 0.0,  "
            "JXJYZCLJ = 0.0,  ZXFJKCHJLJ = 0.0,  GXBZ = %d WHERE   KJYWRID = %d AND SDYF = %q AND SDXM = %q",
            {1, agent_, month_, wage});
        if (!clearAllRows_) {
            std::string ids;
            for (int i = 0; i < payees_->GetCount(); ++i)
                ids += (ids.empty() ? "" : ",") + QuoteSQL(payees_->GetNsrItem(i)->GetNSRID());
            sql += " AND NSRID IN (" + (ids.empty() ? std::string("''") : ids) + ")";
        }
        sql += " AND ZXFJKCHJLJ > 0";
        if (!command->ExecSQL(sql)) {
            error_->SetError(1, "清除数据失败:" + command->GetLastErrorText());
            return -1;
        }
    }
    command->SetSQL(
        "UPDATE KWO_YKYJ_GZXJB SET ZNJYZCLJ = :ZNJY, ZFDKLXZCLJ = :ZFDK, ZFZJZCLJ = :ZFZJ, SYLRZCLJ = :SYLR, "
        "JXJYZCLJ = :JXJY, ZXFJKCHJLJ = :TOTAL, GXBZ = 1 WHERE KJYWRID = :AGENT AND SDYF = :SDYF AND NSRID = "
        ":NSRID "
        "AND SDXM = :SDXM");
    int written = 0, entry = 0;
    std::string conflicts, failures;
    for (const auto& [nsrid, sums] : sums_) {
        view_->SetPercent(sums_.empty() ? 100 : ++entry * 100 / static_cast<int>(sums_.size()));
        Ref<INsrItem> payee = payees_->GetNsrItem(payees_->IndexOfNSRID(nsrid));
        auto held = current.find(nsrid);
        if (!payee || held == current.end())
            continue;
        const Amounts& now = held->second;
        Amounts a = sums;
        if (!overwrite) {
            for (auto [slot, kept] :
                 {std::pair{&a.ZNJY, now.ZNJY}, std::pair{&a.JXJY, now.JXJY}, std::pair{&a.SYLR, now.SYLR}})
                if (kept > Amount())
                    *slot = kept;
            if (now.ZFDK > Amount() || now.ZFZJ > Amount()) {
                a.ZFDK = now.ZFDK > Amount() ? now.ZFDK : Amount();
                a.ZFZJ = now.ZFDK > Amount() ? Amount() : now.ZFZJ;
            }
        }
        if (a.ZFDK > Amount() && a.ZFZJ > Amount()) {
            // Both from the records: the row's own choice decides, else the user does.
            const bool loan = now.ZFDK > Amount(), rent = !loan && now.ZFZJ > Amount();
            if (!loan)
                a.ZFDK = Amount();
            if (!rent)
                a.ZFZJ = Amount();
            if (!loan && !rent)
                conflicts += "\r\n" + payee->GetXM() + "（" + payee->GetZZHM() + "）";
        }
        Ref<IDBParamList> p = command->GetParams();
        p->ParamByName("ZNJY")->SetAsCurrency(a.ZNJY.Round(2));
        p->ParamByName("ZFDK")->SetAsCurrency(a.ZFDK.Round(2));
        p->ParamByName("ZFZJ")->SetAsCurrency(a.ZFZJ.Round(2));
        p->ParamByName("SYLR")->SetAsCurrency(a.SYLR.Round(2));
        p->ParamByName("JXJY")->SetAsCurrency(a.JXJY.Round(2));
        p->ParamByName("TOTAL")->SetAsCurrency(a.Total().Round(2));
        p->ParamByName("AGENT")->SetAsInteger(agent_);
        p->ParamByName("SDYF")->SetAsString(month_);
        p->ParamByName("NSRID")->SetAsString(nsrid);
        p->ParamByName("SDXM")->SetAsString(wage);
        if (command->Execute()) {
            ++written;
        } else {
            TraceError("TAutoCalcZXFJKC.UpdateZXFJKC 执行SQL异常，原因：" + command->GetLastErrorText() +
                       "。");
            failures +=
                "\r\n" + payee->GetXM() + "（" + payee->GetZZHM() + "）：" + command->GetLastErrorText();
        }
        command->Reset();
    }
    if (!failures.empty()) {
        error_->SetError(1, "专项附加扣除自动预填失败，以下人员的数据未能写入，本次预填未保存：" + failures);
        return -1;
    }
    if (!tx.Commit()) {
        error_->SetError(1, "专项附加扣除自动预填提交失败：" + db_->GetLastErrorText());
        return -1;
    }
    std::string message = ErrorFormat(
        "专项附加扣除自动预填成功【%d】位人员，预填人员仅供参考，请自行确认无误后再申报。", written);
    if (!conflicts.empty())
        message += "\r\n以下人员同时有住房贷款利息和住房租金，未预填这两项，请确认后填写：" + conflicts;
    error_->SetError(1, message);
    return 0;
}

int TAutoCalcZXFJKC::AutoDeduct() {
    TraceScope trace("TAutoCalcZXFJKC.AutoDeduct");
    try {
        view_->Start("正在准备专项附加扣除自动抵扣，请稍候...", 100, "进度");
        const bool read = QueryKCJEB();
        view_->Finish();
        if (!read)
            return -1;
        view_->Start("正在进行专项附加扣除自动抵扣，请稍候...", 100, "进度");
        const int result = Write(true);
        view_->Finish();
        return result;
    } catch (const std::exception& e) {
        error_->SetError(1000001, std::string("[TAutoCalcZXFJKC.AutoDeduct]") + e.what());
        TraceError(error_->GetErrorMsg());
        return -1;
    }
}

int TAutoCalcZXFJKC::AutoDeductNoCover() {
    TraceScope trace("TAutoCalcZXFJKC.AutoDeductNoCover");
    try {
        view_->Start("正在进行专项附加扣除自动抵扣，请稍候...", 100, "进度");
        const bool read = QueryKCJEB();
        const int result = read ? Write(false) : -1;
        view_->Finish();
        return result;
    } catch (const std::exception& e) {
        error_->SetError(1000001, std::string("[TAutoCalcZXFJKC.AutoDeductNoCover]") + e.what());
        TraceError(error_->GetErrorMsg());
        return -1;
    }
}

}  // namespace kwo
