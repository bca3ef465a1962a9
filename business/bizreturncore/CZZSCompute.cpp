// The annual computation and checks: the enterprise's totals, then each investor's share, deductions,
// bracket and tax, the months before October 2018 and from it taxed with their own rate tables.

#include "business/bizreturncore/BizFigures.h"
#include "business/bizreturncore/CZZSInfoManager.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

const char* kNoRateTable =
    "系统未检测到核定信息！\r\n请点击【系统设置】菜单，在【生产经营】页签点击【更新】按钮，手动下载核定信息"
    "。";

DateTime Day(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

}  // namespace

int TCZZSInfoManager::ComputeEnterpriseInfo_BZ() {
    return Traced("TCZZSInfoManager.ComputeEnterpriseInfo_BZ", [&]() -> int {
        Ref<ICZZSEnterpriseInfo> h = GetCZZSEnterpriseInfo();
        h->SetJMCBFY(h->GetYYFY() + h->GetGLFY() + h->GetCWFY() + h->GetYYSJFJ() + h->GetYYWZC() +
                     h->GetCB() + h->GetSunS());
        h->SetCGGDBZKCDXMHJ(h->GetZGFLF() + h->GetLXZC() + h->GetJYGYSYJZ() + h->GetZJFY() + h->GetZJEQT() +
                            h->GetGHJF() + h->GetSHBXF() + h->GetZGJYJF() + h->GetYWZDF() + h->GetZFGJJ() +
                            h->GetWXZCTX() + h->GetZCSS() + h->GetGGFYWXCF());
        h->SetBYXKCDXMHJ(h->GetZBXZC() + h->GetTZZGZXJ() + h->GetTZZJTFY() + h->GetJTZBJ() +
                         h->GetZNSGPCSS() + h->GetWGZC() + h->GetSSZNJ() + h->GetZZJZ() + h->GetWXZCSR());
        h->SetNSTZZJE(h->GetCGGDBZKCDXMHJ() + h->GetBYXKCDXMHJ());
        h->SetNSTZJSE(h->GetNSJSEQT());
        h->SetLRZE(h->GetSRZE() - h->GetJMCBFY() - h->GetGZLXSR());
        h->SetJNSTJSD(h->GetLRZE() + h->GetNSTZZJE() - h->GetNSTZJSE());

        const int q1 = MonthsBeforeOct2018(h->GetZSQ_Q(), h->GetZSQ_Z());
        const int q2 = MonthsFromOct2018(h->GetZSQ_Q(), h->GetZSQ_Z());
        Ref<IHDXXManager> hdxx = GetHDXXManager();
        Ref<ISLXXItem> t1 = hdxx->GetRateTable(Day(2011, 9, 1), Day(2018, 10, 1));
        Ref<ISLXXItem> t2 = hdxx->GetRateTable(Day(2018, 10, 1), Day(9999, 1, 1));
        Ref<ICZZSTZZItems> items = h->GetCZZSTZZItems();
        if ((q1 > 0 && !t1) || (q2 > 0 && !t2)) {
            // Computing on with the rates of an earlier computation would give a wrong tax silently.
            for (int i = 0; i < items->GetCount(); ++i) {
                Ref<ISCJYTZZItem> row = items->GetTZZItem(i);
                row->SetSL(Amount());
                row->SetSSKCS(Amount());
            }
            GetErrorInfo()->SetError(1, kNoRateTable);
            return -1;
        }
        const bool takeOver = h->GetChangeMark() == "FPBL" || h->GetChangeMark() == "CreateInitInfo";
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ICZZSTZZItem> r = Query<ICZZSTZZItem>(items->GetTZZItem(i));
            r->SetTZZJCFY(InvestorDeduction(h->GetZSQ_Q(), h->GetZSQ_Z()));
            r->SetYXKCFY(r->GetSYYLBX() + r->GetJYSYJZ() + r->GetSYJKBX() + r->GetTZDK() + r->GetQTKC());
            r->SetYNSSDE(
                ShareLess(h->GetJNSTJSD() - h->GetJMBKS(), r->GetFPBL(), r->GetYXKCFY() + r->GetTZZJCFY()));
            const Amount y = r->GetYNSSDE();
            Ref<ISLXXItemValue> b1 = q1 > 0 && t1 ? t1->FindValue(y) : nullptr;
            Ref<ISLXXItemValue> b2 = q2 > 0 && t2 ? t2->FindValue(y) : nullptr;
            if (q2 > 0 && b2) {
                r->SetSL(b2->GetSL());
                r->SetSSKCS(b2->GetSSKCS());
            } else if (q2 == 0 && b1) {
                r->SetSL(b1->GetSL());
                r->SetSSKCS(b1->GetSSKCS());
            }
            if (q1 > 0 && q2 > 0) {
                if (!b1 || !b2)
                    return -1;
                // (Y × s1 − q1) × Q1 / (Q1 + Q2) + (Y × s2 − q2) × Q2 / (Q1 + Q2), rounded once.
                const TaxUnits part1 = TaxUnits(y.Units()) * b1->GetSL().Units() -
                                       TaxUnits(b1->GetSSKCS().Units()) * Amount::kScale;
                const TaxUnits part2 = TaxUnits(y.Units()) * b2->GetSL().Units() -
                                       TaxUnits(b2->GetSSKCS().Units()) * Amount::kScale;
                r->SetYNSE(RoundTaxUnits(part1 * q1 + part2 * q2, TaxUnits(Amount::kScale) * (q1 + q2)));
            } else {
                r->SetYNSE(RateLess(y, r->GetSL(), r->GetSSKCS()));
            }
            r->SetQNYJSE(r->GetYNSE() - r->GetJMSE());
            if (!hdxx->GetInvestorHDXX(r->GetZZLX(), r->GetZZHM())) {
                GetErrorInfo()->SetError(1,
                                         "投资者" + r->GetTZZXM() + "在核定信息中不存在，请更新核定信息。");
                return -1;
            }
            if (takeOver)
                r->SetQNYYJSE(r->GetSJYJ() + r->GetSJYuJ());
            r->SetSJYuJ(r->GetQNYYJSE() - r->GetSJYJ());
            r->SetYBTSE(r->GetQNYJSE() - r->GetQNYYJSE());
        }
        h->SetChangeMark("");
        return 0;
    });
}

bool TCZZSInfoManager::CheckData() {
    TraceScope trace("TCZZSInfoManager.CheckData");
    try {
        std::vector<std::string> findings;
        Ref<ICZZSEnterpriseInfo> h = GetCZZSEnterpriseInfo();
        Ref<ICZZSTZZItems> items = h->GetCZZSTZZItems();
        Amount ratios;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ICZZSTZZItem> r = Query<ICZZSTZZItem>(items->GetTZZItem(i));
            const std::string n = r->GetTZZXM();
            ratios += r->GetFPBL();
            Amount health;
            Ref<ISYJKBXItems> rows = r->GetSYJKBXItems();
            for (int j = 0; rows && j < rows->GetCount(); ++j) {
                Ref<ISYJKBXItem> row = rows->GetSYJKBXItem(j);
                health += row->GetJZBQKCJE();
                if (row->GetSYSBM().empty()) {
                    findings.push_back(n + " 没有填写商业健康附表");
                    break;
                }
            }
            Ref<ISCJYJMSXItems> reliefs = r->GetJMSXItems();
            const Amount reliefSum = reliefs ? reliefs->SumOfProp("JMSE") : Amount();
            if (r->GetJMSE() != reliefSum)
                findings.push_back(n + " [减免税额]与[减免事项附表]-[截止本期扣除金额]不一致，请修改。");
            if (health.Format(2) != r->GetPropTextByName("SYJKBX"))
                findings.push_back(n + " [商业健康险]与[商业健康附表]-[截止本期扣除金额]不一致，请修改。");
        }
        if (h->GetQYLX() == 3 && ratios > Amount::FromYuan(100))
            findings.push_back("分配比例合计不能大于100%");
        if (findings.empty())
            return true;
        GetErrorInfo()->SetErrorMsg(JoinFindings(findings) + "。");
        return false;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

}  // namespace kwo
