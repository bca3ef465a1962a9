#include "nonresident/items/TaxItemQNJ.h"

#include "declaring/rows/RowTexts.h"
#include "framework/core/TaxRounding.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// 财政部 税务总局公告2019年第35号 第二条(二), from 2019-01-01.
constexpr const char* kSixMonthsFrom = "201901";

}  // namespace

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemQNJ, TKWO_FJM_TaxItem, KWO_FJM_QNJ_FIELDS)

int TKWO_FJM_TaxItemQNJ::LoadWages(Ref<IKWO_FJM_TaxItems>& rows, std::string& error) {
    rows = Ref<IKWO_FJM_TaxItems>(new TKWO_FJM_TaxItems);
    if (!wages_) {
        error = "创建外籍人员正常工资薪金管理接口失败！";
        return -1;
    }
    return wages_(GetNSRID(), rows.get(), error) == 0 ? 0 : -1;
}

int TKWO_FJM_TaxItemQNJ::CalcJCFY() {
    try {
        Ref<IKWO_FJM_TaxItems> rows;
        std::string error;
        if (LoadWages(rows, error) != 0) {
            AddErrorMsg("YGZXJSDYJCFYECE", error, "", false);
            return -1;
        }
        if (rows->GetCount() == 0) {
            DYGZ_ = DYGZJCFY_ = JCFY_ = YGZXJSDYJCFYECE_ = Amount();
            return 0;
        }
        Ref<IKWO_FJM_TaxItem> wage = Query<IKWO_FJM_TaxItemWJRZCGZXJ>(rows->GetTaxItem(0));
        if (wage) {
            DYGZ_ = wage->GetSRE();
            DYGZJCFY_ = wage->GetJCFY();
            YGZXJSDYJCFYECE_ =
                Amount::Max(Amount(), DYGZJCFY_ - DYGZ_ + wage->GetMSSD() + wage->GetSQKCXMHJ());
            JCFY_ = YGZXJSDYJCFYECE_;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FJM_TaxItemQNJ.CalcJCFY]") + e.what());
        return -1;
    }
}

int TKWO_FJM_TaxItemQNJ::CheckGzxjExist(std::string& message) {
    message.clear();
    try {
        Ref<IKWO_FJM_TaxItems> rows;
        if (LoadWages(rows, message) != 0)
            return -1;
        if (rows->GetCount() > 0)
            return 0;
        message = kNoWagesText;
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FJM_TaxItemQNJ.CheckGzxjExist]") + e.what());
        return -1;
    }
}

bool TKWO_FJM_TaxItemQNJ::TaxedOverSixMonths() const {
    return SDYF_ >= kSixMonthsFrom;
}

int TKWO_FJM_TaxItemQNJ::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    const bool sixMonths = TaxedOverSixMonths();
    if (sixMonths)
        DYGZ_ = DYGZJCFY_ = JCFY_ = YGZXJSDYJCFYECE_ = Amount();
    else if (CalcJCFY() != 0)
        return -1;
    SQKCXMHJ_ = YXKCSF_ + QT_;
    CalcZYKCJZE();
    MSXMHJ_ = SQKCXMHJ_ + MSSD_ + ZYKCDJZE_ + YGZXJSDYJCFYECE_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    const int64_t months = sixMonths ? 6 : 12;
    Amount tax, rate, quick;
    if (LookUpTax(GetSDXMCodeDict()->GetZCGZXJDM(), YNSSDE_ / months, tax, rate, quick)) {
        SL_ = rate * 100;
        SSKCS_ = quick;
    }
    // A twelfth's rate over the whole bonus with the quick deduction taken once; from 2019 the tax of a
    // sixth, six times.
    YNSE_ = sixMonths ? SpreadTax(YNSSDE_, SL_ / 100, SSKCS_, 6) : TaxOfRate(YNSSDE_, SL_, SSKCS_);
    YINGKJSE_ = YNSE_ - JMSE_;
    YBTSE_ = Amount::Max(Amount(), YNSE_ - JMSE_) - YKJSE_;
    SRE_ = SREHS_;
    KCJJCXMHJ_ = MSXMHJ_ - MSSD_;
    return 0;
}

void TKWO_FJM_TaxItemQNJ::DoVerify(const std::string& id) {
    std::string message;
    if (!TaxedOverSixMonths() && CheckGzxjExist(message) != 0) {
        AddErrorMsg("", kNoWagesText, "", false);
        return;
    }
    TKWO_FJM_TaxItem::DoVerify(id);
}

int TKWO_FJM_TaxItemQNJ::GetSLList(std::string& list, int& defaultIndex) {
    TraceScope trace("TKWO_FJM_TaxItemQNJ.GetSLList");
    try {
        list = FormatSLList(
            GetJSGSCodeDict()->GetSLListText(GetSDXMCodeDict()->GetZCGZXJDM(), QSRQ_.MonthText()));
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo
