// The spreadsheet exports of payment data: the batches due with their levy details, the history of
// batches, and one batch's levy details, each into its template of the templates folder.

#include <fstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/WholeFile.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payment/settlecore/SettleSupport.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace kwo {

using namespace settle;

namespace {

std::string Rate(Amount sl) {
    return GetBaseFuncs()->FormatMoney(2, sl) + "%";
}

std::string Money2(Amount value) {
    return GetBaseFuncs()->FormatMoney(2, value);
}

}  // namespace

int TTaxPayR7Manager::ExportTemplate(const std::string& templateName, const std::string& target, int entries,
                                     IProgressView* progress,
                                     const std::function<void(IExcelSheet*, int)>& fill) {
    if (entries == 0)
        return -1;
    Ref<IExcelService> excel = GetExcelService();
    excel->Clear();
    if (!excel->LoadFromFile(GetSubAppInfo()->GetTemplatesPath() + templateName))
        return -1;
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    if (!sheet)
        return -1;
    progress->Start("正在导出", entries, "导出进度");
    for (int i = 0; i < entries; ++i) {
        progress->SetPosition(i);
        fill(sheet.get(), i);
    }
    fill(sheet.get(), -1);  // what follows the rows
    progress->Finish();
    return excel->SaveToFile(target) ? 0 : -1;
}

int TTaxPayR7Manager::ExprotObjects(IExportInfo* info, IProgressView* progress) {
    return Guarded("ExprotObjects", [&] {
        if (!info) {
            error_->SetError(1, "参数[AInfo]为空)");
            return -1;
        }
        Ref<IItems> items = info->GetItems();
        if (!items) {
            error_->SetError(1, "数据集对象为空。");
            return -1;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        const std::string kind = info->GetExportText(), target = info->GetFileName();
        Ref<ITaxPayR7PCItems> batches = Query<ITaxPayR7PCItems>(items.get());
        Ref<ITaxPayR7ZSPMItems> details = Query<ITaxPayR7ZSPMItems>(items.get());
        int result = -1;
        if (kind == "JKMX" || kind == "LSCX_PC") {
            if (!batches) {
                error_->SetError(1, kDataSetInvalidText);
                return -1;
            }
            if (kind == "JKMX") {
                int row = 3;
                std::string first, last;
                result = ExportTemplate("缴款明细打印.xlsx", target, batches->GetCount(), view.get(),
                                        [&](IExcelSheet* s, int i) {
                                            if (i < 0) {
                                                s->SetCellText(2, 1, GetKjywrInfo()->GetKJYWRMC());
                                                s->SetCellText(6, 1, Month(first));
                                                s->SetCellText(8, 1, Month(last));
                                                return;
                                            }
                                            Ref<ITaxPayR7PCItem> b = batches->GetPCItem(i);
                                            if (i == 0)
                                                first = last = b->GetSDYF();
                                            first = std::min(first, b->GetSDYF());
                                            last = std::max(last, b->GetSDYF());
                                            s->SetCellText(0, row, std::to_string(i + 1));
                                            s->SetCellText(1, row, Month(b->GetSDYF()));
                                            s->SetCellText(2, row, GetBBLBName(b->GetBBLB()));
                                            s->SetCellText(7, row, Money2(b->GetYBTSE()));
                                            s->SetCellText(8, row, b->GetJKQX().DateText());
                                            ++row;
                                            Ref<ITaxPayR7ZSPMItems> ds = b->GetZSPMItems();
                                            for (int k = 0; k < ds->GetCount(); ++k, ++row) {
                                                Ref<ITaxPayR7ZSPMItem> d = ds->GetZSPMItem(k);
                                                s->SetCellText(3, row, d->GetZSPMMC());
                                                s->SetCellText(4, row, Rate(d->GetSL()));
                                                s->SetCellText(5, row, d->GetSKSSQ_Q().DateText());
                                                s->SetCellText(6, row, d->GetSKSSQ_Z().DateText());
                                                s->SetCellText(7, row, Money2(d->GetYBTSE()));
                                                s->SetCellText(8, row, d->GetJKQX().DateText());
                                            }
                                        });
            } else {
                result = ExportTemplate("缴款批次查询.xlsx", target, batches->GetCount(), view.get(),
                                        [&](IExcelSheet* s, int i) {
                                            if (i < 0)
                                                return;
                                            Ref<ITaxPayR7PCItem> b = batches->GetPCItem(i);
                                            s->SetCellText(0, i + 1, std::to_string(i + 1));
                                            s->SetCellText(1, i + 1, Month(b->GetSDYF()));
                                            s->SetCellText(2, i + 1, GetBBLBName(b->GetBBLB()));
                                            s->SetCellText(3, i + 1, Money2(b->GetYBTSE()));
                                            s->SetCellText(4, i + 1, Money2(b->GetSJSE()));
                                            s->SetCellText(5, i + 1, b->GetJKRQ().DateText());
                                            s->SetCellText(6, i + 1, b->GetJKZTText(b->GetJKZT()));
                                        });
            }
        } else if (kind == "LSCX_MX") {
            if (!details) {
                error_->SetError(1, kDataSetInvalidText);
                return -1;
            }
            result = ExportTemplate("缴款明细查询.xlsx", target, details->GetCount(), view.get(),
                                    [&](IExcelSheet* s, int i) {
                                        if (i < 0)
                                            return;
                                        Ref<ITaxPayR7ZSPMItem> d = details->GetZSPMItem(i);
                                        s->SetCellText(0, i + 1, d->GetZSPMMC());
                                        s->SetCellText(1, i + 1, Rate(d->GetSL()));
                                        s->SetCellText(2, i + 1, d->GetSKSSQ_Q().DateText());
                                        s->SetCellText(3, i + 1, d->GetSKSSQ_Z().DateText());
                                        s->SetCellText(4, i + 1, Money2(d->GetYBTSE()));
                                        s->SetCellText(5, i + 1, Money2(d->GetSJSE()));
                                        s->SetCellText(6, i + 1, d->GetJKQX().DateText());
                                    });
        } else {
            return -1;
        }
        if (result != 0)
            return result;
        const std::string report = GetBaseFuncs()->GetTempFileName(".~tmp");
        WriteWholeFile(report, "保存成功。文件路径：" + target);
        error_->SetError(2, report);
        return 0;
    });
}

}  // namespace kwo
