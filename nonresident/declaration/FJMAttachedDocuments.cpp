#include "nonresident/declaration/FJMAttachedDocuments.h"

#include <filesystem>

#include "declaring/AttachedDocument.h"
#include "declaring/reliefs/JMDocumentRows.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

// A document without rows is not sent: the partial file goes with the document, an earlier file of its
// name here.
bool Keep(TAttachedDocument& doc) {
    if (doc.Rows() == 0)
        return false;
    doc.Commit();
    return true;
}

bool Dropped(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
}

}  // namespace

bool WriteFJMReliefDocument(const std::string& folder, const std::string& dataNamespace,
                            TDocumentContext& context, IKWO_FJM_JMXXManager* manager) {
    if (manager->Init(context.Month(), "") != 0) {
        Ref<IErrorInfo> error = manager->GetErrorInfo();
        throw DocumentFailure(error->GetErrorCode(), error->GetErrorMsg());
    }
    const std::string path = folder + kFJMReliefDocument;
    {
        TAttachedDocument doc(path, kReliefSchedule, kReliefScheduleSchema, dataNamespace,
                              kReliefScheduleList);
        AddReliefRows(doc, context, manager->GetJSSummarys().get(), "1");
        AddReliefRows(doc, context, manager->GetMSSummarys().get(), "2");
        if (Keep(doc))
            return true;
    }
    return Dropped(path);
}

bool WriteFJMTreatyDocument(const std::string& folder, const std::string& dataNamespace,
                            TDocumentContext& context, IKWO_FJM_JMXXManager* manager) {
    const std::string path = folder + kFJMTreatyDocument;
    Ref<IKWO_FJM_SSXDItems> rows = manager->GetSSXDItems();
    {
        TAttachedDocument doc(path, "ssxdbgbYwbw", "TaxMLBd_A061001055_v1.1.xsd", dataNamespace, "ssxdlb");
        Ref<IJMXXCodeDict> treaties = GetJMXXCodeDict();
        for (int i = 0; rows && i < rows->GetCount(); ++i) {
            Ref<IKWO_FJM_SSXDItem> r = rows->GetItem(i);
            Ref<INsrItem> payee = r->GetNsr();
            if (!payee)
                payee = context.PayeeOf(r->GetNSRID(), "TReportFileGenerator.DoGenerateSSXD");
            pugi::xml_node row = doc.NewRow("ssxdMx", "xh");
            context.AddPayee(row, "xm", payee.get());
            context.AddIncomeItem(row, r->GetSDXM());
            AddText(row, "sdlxDm", r->GetXDNR());
            AddText(row, "sdlxmc",
                    r->GetXDNR().empty() ? std::string() : treaties->GetIncomeTypeName(r->GetXDNR()));
            AddText(row, "xdgjhdqDm", r->GetXDGJDM());
            AddText(row, "xdgjhdqmc", context.CountryName(r->GetXDGJDM()));
            AddText(row, "ssxdDm", r->GetSSXDDM());
            AddText(row, "ssxdmc", r->GetSSXDMCJTK());
            AddText(row, "ssxdtk", r->GetSSXDTK());
            AddText(row, "jmse", ShortestText(r->GetJMSE()));
        }
        if (Keep(doc))
            return true;
    }
    return Dropped(path);
}

}  // namespace kwo
