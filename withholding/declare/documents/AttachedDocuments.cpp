#include "withholding/declare/documents/AttachedDocuments.h"

#include <filesystem>

#include "declaring/AttachedDocument.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/reliefs/JMDocumentRows.h"
#include "framework/core/ItemAmounts.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

std::string MonthText(const std::string& yyyymm) {
    return yyyymm.size() >= 6 ? yyyymm.substr(0, 4) + "-" + yyyymm.substr(4, 2) : yyyymm;
}

void Forget(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

bool WriteReliefDocument(const std::string& folder, const std::string& dataNamespace,
                         TDocumentContext& context, IKWO_YKYJ_JMXXManager* manager) {
    if (manager->Init(context.Month(), 0) != 0) {
        Ref<IErrorInfo> error = manager->GetLastError();
        throw DocumentFailure(error->GetErrorCode(), error->GetErrorMsg());
    }
    const std::string path = folder + kReliefDocument;
    TAttachedDocument doc(path, kReliefSchedule, kReliefScheduleSchema, dataNamespace, kReliefScheduleList);
    AddReliefRows(doc, context, manager->GetJMSummarys().get(), "1");
    if (doc.Rows() == 0) {
        Forget(path);
        return false;
    }
    doc.Commit();
    return true;
}

bool WriteHealthDocument(const std::string& folder, const std::string& dataNamespace,
                         TDocumentContext& context, IKWO_YKYJ_SYJKBXManager* manager) {
    if (manager->Init(context.Month(), 0, true) != 0) {
        Ref<IErrorInfo> error = manager->GetErrorInfo();
        throw DocumentFailure(error->GetErrorCode(), error->GetErrorMsg());
    }
    const std::string path = folder + kHealthDocument;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> summaries = manager->GetSummaryItems();
    if (!summaries || summaries->GetCount() == 0) {
        Forget(path);
        return false;
    }
    TAttachedDocument doc(path, "syjkbxYwbw", "TaxMLBd_BDA0610855_v1.1.xsd", dataNamespace, "syjkbxmxlb");
    for (int i = 0; i < summaries->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> summary = summaries->GetSummaryItem(i);
        Ref<INsrItem> summaryPayee = summary->GetNsrItem();
        Ref<IKWO_YKYJ_SYJKBXItems> items = summary->GetSYJKBXItems();
        for (int j = 0; items && j < items->GetCount(); ++j) {
            Ref<IKWO_YKYJ_SYJKBXItem> item = items->GetSYJKBXItem(j);
            Ref<INsrItem> payee = item->GetNsrItem() ? item->GetNsrItem() : summaryPayee;
            pugi::xml_node row = doc.NewRow("syjkbxmx", "mxxh");
            AddText(row, "xm", summaryPayee ? summaryPayee->GetXM() : item->GetXM());
            context.AddPayeeIdentity(row, payee.get(), item->GetZZLX(), item->GetZZHM());
            AddText(row, "sysbh", item->GetSYSBM());
            AddText(row, "ndbf", ShortestText(item->GetNDBF()));
            AddText(row, "ydbf", ShortestText(item->GetYDBF()));
            AddText(row, "bdsxrq", item->GetBDSXRQ().DateText());
            AddText(row, "bqkcje", ShortestText(item->GetBQKCJE()));
        }
    }
    doc.Commit();
    return true;
}

bool WritePensionDocument(const std::string& folder, const std::string& dataNamespace,
                          TDocumentContext& context, IKWO_YKYJ_SYYLBXManager* manager) {
    if (manager->Init(context.Month(), true) != 0) {
        Ref<IErrorInfo> error = manager->GetErrorInfo();
        throw DocumentFailure(error->GetErrorCode(), error->GetErrorMsg());
    }
    const std::string path = folder + kPensionDocument;
    TAttachedDocument doc(path, "syylbxYwbw", "TaxMLBd_A061001051_v1.1.xsd", dataNamespace, "syylbxmxlb");
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> summaries = manager->GetSummaryItems();
    for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> summary = summaries->GetSummaryItem(i);
        Ref<INsrItem> summaryPayee = summary->GetNsrItem();
        Ref<IKWO_YKYJ_SYYLBXItems> items = summary->GetSYYLBXItems();
        for (int j = 0; items && j < items->GetCount(); ++j) {
            Ref<IKWO_YKYJ_SYYLBXItem> item = items->GetSYYLBXItem(j);
            Ref<INsrItem> payee = item->GetNsrItem() ? item->GetNsrItem() : summaryPayee;
            pugi::xml_node row = doc.NewRow("syylbxmx", "mxxh");
            AddText(row, "xm", summaryPayee ? summaryPayee->GetXM() : item->GetXM());
            context.AddPayeeIdentity(row, payee.get(), item->GetZZLX(), item->GetZZHM());
            AddText(row, "syylzhbh", item->GetSYYLZHBH());
            AddText(row, "sbkcyfq", MonthText(item->GetSBKCYF_Q()));
            AddText(row, "sbkcyfz", MonthText(item->GetSBKCYF_Z()));
            AddText(row, "bsjym", item->GetBSJYM());
            AddText(row, "ndbf", ShortestText(item->GetNDBF()));
            AddText(row, "ydbf", ShortestText(item->GetYDBF()));
            AddText(row, "bqkcje", ShortestText(item->GetBQKCJE()));
        }
    }
    if (doc.Rows() == 0) {
        Forget(path);
        return false;
    }
    doc.Commit();
    return true;
}

}  // namespace kwo
