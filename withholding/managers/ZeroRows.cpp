#include "withholding/managers/ZeroRows.h"

#include <nlohmann/json.hpp>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/DefaultProgressView.h"

namespace kwo {

int GenerateZeroRows(TItemManagerOps& m, INsrItems* payees, IKWO_YKYJ_TaxItems* rows, IProgressView* progress,
                     const std::string& options, const ZeroRowItem& itemOf) {
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    const std::string source = GetBaseFuncs()->GetParamValue(options, "SJLY");
    Ref<IKWO_YKYJ_TaxItems> made = m.NewTaxItems();
    std::string report;
    const int count = payees ? payees->GetCount() : 0;
    view->Start(ErrorFormat(kPreparingRowsProgressPattern, 0, count), count, "进度");
    for (int i = 0; i < count; ++i) {
        view->SetPosition(i);
        Ref<INsrItem> payee = payees->GetNsrItem(i);
        std::string refusal;
        const std::string code = itemOf(payee.get(), refusal);
        if (code.empty()) {
            report += "\r\n" + refusal;
            continue;
        }
        Ref<IKWO_YKYJ_TaxItem> row;
        if (m.NewTaxItem(row, code) != 0 || !row) {
            view->Finish();
            return -1;
        }
        row->SetNsrItem(payee.get());
        row->SetGXBZ(1);
        row->SetTagValue("SAVETYPE", "INSERT");
        row->Calc("");
        if (m.VerifyObject(row.get(), std::to_string(i + 1)) != 0) {
            bool refused = false;
            nlohmann::json entries =
                nlohmann::json::parse(row->GetErrorMsg().empty() ? "[]" : row->GetErrorMsg(), nullptr, false);
            for (const auto& e : entries.is_array() ? entries : nlohmann::json::array()) {
                if (e.value("Type", "") != "Error")
                    continue;
                refused = true;
                report += "\r\n" + row->GetXM() + "：" + e.value("ErrorMsg", "");
            }
            if (refused)
                continue;
        }
        if (!source.empty())
            row->SetSJLY(std::atoi(source.c_str()));
        made->AddTaxItem(row.get());
    }
    view->Finish();
    if (made->GetCount() > 0) {
        if (const int r = m.SaveObjects(made.get(), "SAVETYPE=INSERT;", view.get()); r != 0)
            return r;
    }
    Ref<IKWO_YKYJ_TaxItems> target(rows);
    if (!target)
        target = m.GetAllItems();
    for (int i = 0; i < made->GetCount(); ++i)
        target->AddTaxItem(made->GetTaxItem(i).get());
    if (!report.empty())
        m.GetErrorInfo()->SetError(2, m.WriteReport(report));
    return 0;
}

}  // namespace kwo
