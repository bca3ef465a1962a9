// The prepayment computation: the head's profit and base by levy method, then each editable investor's
// taxable income, annualised income, bracket, tax, period share, tax already prepaid and tax to pay.

#include <cctype>
#include <stdexcept>

#include "business/bizreturncore/BizFigures.h"
#include "business/bizreturncore/BusinessTexts.h"
#include "business/bizreturncore/YJSBManager.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// base × percent ÷ 100, held at four decimals, ties to even.
Amount ShareEven(Amount base, Amount percent) {
    return DivideEven(Amount::FromUnits(base.Units() * percent.Units()), 100 * Amount::kScale);
}

// value ÷ (1 − rate), held at four decimals, ties to even.
Amount OverOneLess(Amount value, Amount rate) {
    return DivideEven(Amount::FromUnits(value.Units() * Amount::kScale), Amount::kScale - rate.Units());
}

}  // namespace

int TYJSBManager::ComputeEnterpriseInfo_BZ() {
    return TracedRecorded("TYJSBManager.ComputeEnterpriseInfo_BZ", [&]() -> int {
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        const int m = h->GetHDEDXX();
        if (m == 4 && h->GetHDXXHDSL() >= Amount::FromYuan(1)) {
            GetErrorInfo()->SetError(1, "核定应税所得率必须小于1，请更新核定信息后重新计算。");
            return -1;
        }
        switch (m) {
            case 1:
                h->SetBQLRZE(h->GetBQSRZE() - h->GetBQCBFYZE());
                h->SetBTZDWJYSD(h->GetBQLRZE() - h->GetYQNDKS());
                break;
            case 2:
                h->SetBQLRZE(Amount());
                break;
            case 3:
                h->SetBQLRZE(h->GetBQSRZE() - h->GetBQCBFYZE());
                h->SetBTZDWJYSD(h->GetBQSRZE());
                break;
            case 4:
                h->SetBQLRZE(Amount());
                h->SetBTZDWJYSD(OverOneLess(h->GetBQCBFYZE(), h->GetHDXXHDSL()));
                break;
            case 5:
            case 7:
                h->SetBQLRZE(h->GetBQSRZE());
                h->SetBTZDWJYSD(h->GetBQSRZE());
                break;
            case 6:
                h->SetBQLRZE(h->GetBQSRZE());
                break;
            default:
                break;
        }
        Ref<ISCJYTZZItems> items = h->GetTZZItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ISCJYTZZItem> row = items->GetTZZItem(i);
            if (row->GetSBZT() != 2 && row->GetSBZT() != 4)
                ComputeTZZInfo_BZ(row.get());
        }
        h->SetChangeMark("");
        return 0;
    });
}

bool TYJSBManager::ComputeTZZInfo_BZ(ISCJYTZZItem* item) {
    Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
    Ref<IYJSBTZZItem> r = Query<IYJSBTZZItem>(item);
    if (!r)
        throw std::runtime_error("投资者记录不是预缴申报的记录");
    Ref<IHDXXManager> hdxx = GetHDXXManager();
    Ref<IHDXXInfo> assessment =
        hdxx->GetEnterpriseHDXX(h->GetBEGINDATE().DateText(), h->GetENDDATE().DateText());
    Ref<IQYHDXXItem> e = assessment ? assessment->GetQYHDXXItem() : nullptr;
    if (!e)
        throw std::runtime_error(kNoAssessmentText);
    r->SetSNDYNSSDE(Amount());
    r->SetBQSJJSYNSSDE(Amount());
    r->SetQNYNSSDE(Amount());
    r->SetSL(Amount());
    r->SetSSKCS(Amount());
    Ref<ITZZXXItem> investor = hdxx->GetInvestorHDXX(r->GetZZLX(), r->GetZZHM());
    if (!investor)
        throw std::runtime_error("投资者" + r->GetTZZXM() + "在核定信息中不存在");
    const std::string key = investor->GetKey();

    const int m = h->GetHDEDXX();
    const bool created = h->GetChangeMark() == "CreateInitInfo";
    const bool reshared = created || h->GetChangeMark() == "FPBL";
    const int n = h->GetENDDATE().Month() - h->GetBEGINDATE().Month() + 1;
    const Amount fpbl = r->GetFPBL(), rate = h->GetHDXXHDSL();
    const Amount a = r->SumSpecialDeductions(), b = r->SumOtherDeductions();
    switch (m) {
        case 1:
            if (created)
                r->SetTZZJCFY(InvestorDeduction(h->GetBEGINDATE(), h->GetENDDATE()));
            r->SetYNSSDE(ShareLess(h->GetBQLRZE() - h->GetYQNDKS(), fpbl, r->GetTZZJCFY() + a + b));
            r->SetBQSJJSYNSSDE(r->GetYNSSDE());
            break;
        case 2:
            r->SetTZZJCFY(Amount());
            if (created) {
                Amount income;
                if (Ref<ILastYearIncomeList> list = hdxx->GetLastYearIncomeList())
                    list->Find(key, income);
                r->SetYNSSDE(income * n);
            }
            r->SetSNDYNSSDE(r->GetYNSSDE());
            break;
        case 3:
            r->SetTZZJCFY(Amount());
            r->SetYNSSDE(RateShareLess(h->GetBQSRZE(), rate, fpbl, a + b));
            break;
        case 4: {
            r->SetTZZJCFY(Amount());
            // costs × rate × share ÷ (1 − rate) − deductions, rounded once.
            const TaxUnits den = TaxUnits(100) * Amount::kScale * (Amount::kScale - rate.Units());
            r->SetYNSSDE(RoundTaxUnits(TaxUnits(h->GetBQCBFYZE().Units()) * rate.Units() * fpbl.Units() -
                                           TaxUnits((a + b).Units()) * den,
                                       den));
            break;
        }
        case 5:
            if (created)
                r->SetTZZJCFY(InvestorDeduction(h->GetBEGINDATE(), h->GetENDDATE()));
            r->SetYNSSDE(RateShareLess(h->GetBQSRZE(), rate, fpbl, r->GetTZZJCFY() + a + b));
            break;
        case 6:
            r->SetTZZJCFY(Amount());
            if (created)
                r->SetYNSSDE(ShareLess(h->GetHDXXHDSE() * n, fpbl));
            break;
        case 7:
            r->SetTZZJCFY(Amount());
            break;
        default:
            break;
    }
    std::string code = e->GetSBQXDM();
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int periods = code == "08" ? 4 : code == "09" ? 2 : 12;
    r->SetQNYNSSDE(RoundTax(r->GetYNSSDE() * periods));

    Ref<ISLXXItem> table =
        hdxx->GetRateTable(*DateTime::FromParts(2018, 10, 1), *DateTime::FromParts(9999, 1, 1));
    if (!table)
        throw std::runtime_error("系统未检测到核定信息！");
    Amount tax;
    if (m == 7) {
        const Amount w = ShareEven(RateLess(h->GetBQSRZE(), rate), fpbl);
        for (int i = 0; i < table->GetCount(); ++i) {
            Ref<ISLXXItemValue> v = table->GetValue(i);
            const Amount low = v->GetXX() * v->GetSL() - v->GetSSKCS();
            const Amount high = v->GetSX() * v->GetSL() - v->GetSSKCS();
            if (low <= w && (v->GetSX().IsZero() || w <= high) && !v->GetSL().IsZero()) {
                r->SetSL(v->GetSL());
                r->SetSSKCS(v->GetSSKCS());
                tax = RoundTax(w);
                r->SetYNSSDE(RoundTaxUnits(TaxUnits(v->GetSSKCS().Units() + tax.Units()) * Amount::kScale,
                                           v->GetSL().Units()));
                break;
            }
        }
    } else {
        if (Ref<ISLXXItemValue> v = table->FindValue(r->GetYNSSDE())) {
            r->SetSL(v->GetSL());
            r->SetSSKCS(v->GetSSKCS());
        }
        tax = RateLess(r->GetYNSSDE(), r->GetSL(), r->GetSSKCS());
    }
    r->SetYNSE(RoundTax(tax));
    r->SetBQYJSE(RoundTaxUnits(tax.Units(), periods));
    r->SetBQSJYJSE(r->GetBQYJSE() - r->GetJMSE());

    if (reshared) {
        r->SetYYJSE(Amount());
        Ref<IPrepaidTaxList> list = hdxx->GetPrepaidTaxList();
        if (Ref<IPrepaidTax> p = list ? list->Find(key) : nullptr) {
            const Amount shared = ShareEven(p->GetJE(1) + p->GetJE(3), fpbl) - p->GetJE(4);
            r->SetSJYuJ(r->GetSBLX() == 0 ? shared
                                          : Amount::Min(p->GetJE(1) + p->GetJE(5), shared + p->GetJE(5)));
            r->SetSJYJ(p->GetJE(2));
            r->SetYYJSE(r->GetSJYJ() + r->GetSJYuJ());
        }
    }
    Amount y = r->GetYNSE() - r->GetJMSE() - r->GetYYJSE();
    if (y < Amount() && (m == 1 || m == 2 || h->GetENDDATE().Month() != 12))
        y = Amount();
    r->SetYBTSE(y);
    return true;
}

}  // namespace kwo
