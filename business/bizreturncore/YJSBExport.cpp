// The prepayment form A workbook of one investor: the form on sheet 0 and, when the investor has such
// rows, its pension, health insurance and relief schedules on sheets 1 to 3, filled into a copy of the
// template "生产经营A表.xlsx".

#include "business/bizreturncore/YJSBManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/views/ScreenTexts.h"

namespace kwo {

namespace {

// Each schedule sheet of the template has this many data rows.
constexpr int kTemplateRows = 20;

const char* kUnitText = "                     金额单位：人民币元（列至角分）";

std::string LevyMethodLine(int hdedxx) {
    const char* names[5] = {"查账征收（据实预缴）", "查账征收（按上年应纳税所得额预缴）",
                            "核定应税所得率征收", "核定应纳税所得额征收", "税务机关认可的其他方式"};
    int marked = 0;
    std::string last = " ______ ";
    switch (hdedxx) {
        case 2:
            marked = 1;
            break;
        case 3:
        case 4:
            marked = 2;
            break;
        case 6:
            marked = 3;
            break;
        case 5:
            marked = 4;
            last = "（所得率）";
            break;
        case 7:
            marked = 4;
            last = "（征收率）";
            break;
        default:
            break;
    }
    const int gaps[4] = {5, 16, 7, 24};
    std::string line;
    for (int i = 0; i < 5; ++i) {
        line += (i == marked ? "■" : "□") + std::string(names[i]);
        if (i < 4)
            line += std::string(static_cast<size_t>(gaps[i]), ' ');
    }
    return line + last;
}

std::string DeclarantLine(int qylx) {
    switch (qylx) {
        case 2:
            return "■ 个人独资企业投资者        □ 合伙企业自然人合伙人       □ 其他";
        case 3:
            return "□ 个人独资企业投资者        ■ 合伙企业自然人合伙人       □ 其他";
        default:
            return "□ 个人独资企业投资者        □ 合伙企业自然人合伙人       ■ 其他";
    }
}

// Makes room for `count` entries from `first`: rows are inserted after the template's data rows when
// there are more, so nothing below is written over; the empty data rows are deleted when there are fewer.
// The row after the last entry.
int FitRows(IExcelSheet* sheet, int first, int count) {
    const int last = first + kTemplateRows - 1;
    if (count > kTemplateRows)
        sheet->InsertRows(last + 1, count - kTemplateRows);
    const int after = first + count;
    if (after <= last)
        sheet->DeleteRows(after, last);
    return after;
}

}  // namespace

int TYJSBManager::ExportObjects(const std::string& fileName, ISCJYTZZItem* item, IProgressView*) {
    TraceScope trace("TYJSBManager.ExportObjects");
    Ref<IErrorInfo> error = GetErrorInfo();
    error->Clear();
    try {
        Ref<IYJSBTZZItem> r = Query<IYJSBTZZItem>(item);
        if (!r) {
            error->SetError(1, kDataSetInvalidText);
            TraceError("[TYJSBManager.ExportObjects]数据集对象不正确。");
            return -1;
        }
        Ref<ITZZXXItem> investor = GetHDXXManager()->GetInvestorHDXX(r->GetZZLX(), r->GetZZHM());
        if (!investor) {
            TraceError("[TYJSBManager.ExportObjects] + 投资者在核定信息找不到ZZLX:" +
                       std::to_string(r->GetZZLX()) + ";ZZHM:" + r->GetZZHM());
            error->SetError(1, "投资者在核定信息中找不到，请更新核定信息。");
            return -1;
        }
        Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string agentName = agent ? agent->GetKJYWRMC() : std::string();
        const std::string agentCode = agent ? agent->GetKJYWRBM() : std::string();
        const std::string period =
            ui::kTaxPeriodCaption + DateCn(h->GetBEGINDATE()) + "-" + DateCn(h->GetENDDATE());
        const std::string zzlxName = ZZLXName(r->GetZZLX());

        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        excel->LoadFromFile(GetSubAppInfo()->GetTemplatesPath() + "生产经营A表.xlsx");
        Ref<IExcelSheets> sheets = excel->GetSheets();
        Ref<IExcelSheet> s = sheets->GetSheet(0);
        if (!s) {
            error->SetError(1, "导出模板不正确：" + excel->GetLastErrorText());
            return -1;
        }
        s->SetCellText(0, 1, period);
        s->SetCellText(1, 2, investor->GetXM());
        s->SetCellText(0, 3, ui::kTaxNumberCaption + investor->GetNSRSBH() + kUnitText);
        s->SetCellText(2, 4, agentName);
        s->SetCellText(5, 4, agentCode);
        s->SetCellText(1, 5, LevyMethodLine(h->GetHDEDXX()));
        const Amount special = r->SumSpecialDeductions(), other = r->SumOtherDeductions();
        const Amount column6[] = {h->GetBQSRZE(),
                                  h->GetBQCBFYZE(),
                                  h->GetBQLRZE(),
                                  h->GetYQNDKS(),
                                  h->GetYSSDL(),
                                  r->GetFPBL(),
                                  r->GetTZZJCFY() + special + other,
                                  r->GetTZZJCFY(),
                                  special,
                                  r->GetJBYLAOBXF(),
                                  r->GetJBYLBXF(),
                                  r->GetSYBXF(),
                                  r->GetZFGJJ(),
                                  other,
                                  r->GetSYJKBX(),
                                  r->GetSYYLBX(),
                                  r->GetQTKC(),
                                  r->GetYNSSDE(),
                                  r->GetSL(),
                                  r->GetSSKCS(),
                                  r->GetYNSE(),
                                  r->GetJMSE(),
                                  r->GetYYJSE(),
                                  r->GetYBTSE()};
        int row = 8;
        for (Amount value : column6)
            s->SetCellAmount(6, row++, value);

        Ref<ISCJYSYYLBXItems> pension = r->GetSYYLBXItems();
        if (pension && pension->GetCount() > 0) {
            Ref<IExcelSheet> p = sheets->GetSheet(1);
            p->SetCellText(0, 1, period + kUnitText);
            if (h->GetQYLX() == 0)
                p->SetCellText(3, 3, "□ 扣缴义务人                ■ 个体工商户和承包承租经营者");
            else
                p->SetCellText(3, 4, DeclarantLine(h->GetQYLX()));
            p->SetCellText(3, 5, agentName);
            p->SetCellText(10, 5, agentCode);
            FitRows(p.get(), 10, pension->GetCount());
            for (int i = 0; i < pension->GetCount(); ++i) {
                Ref<ISCJYSYYLBXItem> e = pension->GetSCJYSYYLBXItem(i);
                const int at = 10 + i;
                p->SetCellText(0, at, std::to_string(i + 1));
                p->SetCellText(1, at, r->GetTZZXM());
                p->SetCellText(2, at, zzlxName);
                p->SetCellText(4, at, r->GetZZHM());
                p->SetCellText(5, at, e->GetSYYLZHBH());
                p->SetCellText(8, at, e->GetSBKCYF_Q() + "-" + e->GetSBKCYF_Z());
                p->SetCellText(9, at, e->GetBSJYM());
                p->SetCellAmount(10, at, e->GetNDBF());
                p->SetCellAmount(11, at, e->GetYDBF());
                p->SetCellAmount(12, at, e->GetBQKCJE());
            }
        }
        Ref<ISYJKBXItems> health = r->GetSYJKBXItems();
        if (health && health->GetCount() > 0) {
            Ref<IExcelSheet> k = sheets->GetSheet(2);
            k->SetCellText(0, 1, period + kUnitText);
            k->SetCellText(1, 3, agentName);
            k->SetCellText(8, 3, agentCode);
            FitRows(k.get(), 7, health->GetCount());
            for (int i = 0; i < health->GetCount(); ++i) {
                Ref<ISYJKBXItem> e = health->GetSYJKBXItem(i);
                const int at = 7 + i;
                k->SetCellText(0, at, std::to_string(i + 1));
                k->SetCellText(1, at, r->GetTZZXM());
                k->SetCellText(2, at, zzlxName);
                k->SetCellText(4, at, r->GetZZHM());
                k->SetCellText(6, at, e->GetSYSBM());
                k->SetCellText(8, at, DateCn(e->GetBDSXRQ()));
                k->SetCellAmount(10, at, e->GetNDBF());
                k->SetCellAmount(11, at, e->GetYDBF());
                k->SetCellAmount(12, at, e->GetJZBQKCJE());
            }
        }
        Ref<ISCJYJMSXItems> reliefs = r->GetJMSXItems();
        if (reliefs && reliefs->GetCount() > 0) {
            Ref<IExcelSheet> j = sheets->GetSheet(3);
            std::string incomeItem = GetSDXMCodeDict()->NameByCode("0201");
            if (incomeItem.empty())
                incomeItem = "经营所得";
            Ref<IJMXXYHCodeDict> names = GetJMXXYHCodeDict();
            const int after = FitRows(j.get(), 3, reliefs->GetCount());
            Amount sum;
            for (int i = 0; i < reliefs->GetCount(); ++i) {
                Ref<ISCJYJMSXItem> e = reliefs->GetSCJYJMSXItem(i);
                const int at = 3 + i;
                j->SetCellText(0, at, std::to_string(i + 1));
                j->SetCellText(2, at, incomeItem);
                j->SetCellText(4, at, names->GetNameByCode(e->GetJMSXDM()));
                j->SetCellAmount(6, at, e->GetJMSE());
                j->SetCellText(7, at, "");
                sum += e->GetJMSE();
            }
            j->SetCellAmount(6, after, sum);
        }
        if (!excel->SaveToFile(fileName)) {
            error->SetError(1, kExportSaveFailurePrefix + excel->GetLastErrorText());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error->SetError(1000001, "[TYJSBManager.ExportObjects]" + std::string(e.what()));
        return -1;
    }
}

}  // namespace kwo
