#include "declaring/reliefs/JMDocumentRows.h"

#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

void AddReliefRows(TAttachedDocument& doc, TDocumentContext& context, IKWO_YKYJ_JMSummarys* summaries,
                   const char* ssyhlx) {
    Ref<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
    for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> summary = summaries->GetSummary(i);
        Ref<IKWO_YKYJ_JMItems> items = summary->GetJMItems();
        for (int j = 0; items && j < items->GetCount(); ++j) {
            Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(j);
            Ref<INsrItem> payee = item->GetNsrItem() ? item->GetNsrItem() : summary->GetNsrItem();
            if (!payee)
                payee = context.PayeeOf(item->GetNSRID(), "TReportFileGenerator.DoGenerateJMSX");
            pugi::xml_node row = doc.NewRow("jmssxMx", "xh");
            AddText(row, "xm", std::string(Trim(payee->GetXM())));
            context.AddPayeeIdentity(row, payee.get());
            AddText(row, "ssyhlx", ssyhlx);
            const std::string sdxm = item->GetSDXM();
            AddText(row, "sdxmdm", context.SdxmDeclarationCode(sdxm));
            AddText(row, "sdxmmc", context.SdxmName(sdxm));
            AddText(row, "jmsxDm", item->GetJMSX());
            AddText(row, "jmsxmc", reliefs->GetNameByCode(item->GetJMSX()));
            AddText(row, "jmxzDm", item->GetJMXZ());
            AddText(row, "jmxzmc",
                    reliefs->GetNatureName(item->GetJMFS(), sdxm, item->GetJMSX(), item->GetJMXZ()));
            AddText(row, "jmse", ShortestText(item->GetJMJE()));
        }
    }
}

}  // namespace kwo
