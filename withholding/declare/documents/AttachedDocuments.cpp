/*
 * Writes three schedules that go with a declaration (reliefs, health insurance, pension
 * insurance), each as a document of its own in the given folder. Each writer loads its manager for
 * the context's month, turns the manager's summaries into document rows and commits the document.
 * With nothing to list it removes the file at that path and returns false, while a manager that
 * can't load ends in a DocumentFailure. The two insurance writers share one row loop and differ in
 * the fields they add to a row.
 */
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

// Puts a dash between year and month: "202503" becomes "2025-03". Anything after the sixth
// character is dropped, so "20250315" gives the same result, and a text shorter than six
// characters, the empty one included, comes back unchanged.
std::string MonthText(const std::string& yyyymm) {
    return yyyymm.size() >= 6 ? yyyymm.substr(0, 4) + "-" + yyyymm.substr(4, 2) : yyyymm;
}

// The error_code overload keeps remove from throwing: a file that isn't there is no error, and a
// failed removal goes unreported.
void Forget(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Every row of every insurance summary as a document row `rowName`: the summary payee's name (else the
// row's), the identity of the row's own payee (else the summary's), then the row's own fields.
template <class Summaries, class Summary, class Items, class Item, class Fields>
void AddScheduleRows(TAttachedDocument& doc, TDocumentContext& context, Summaries* summaries,
                     Ref<Items> (Summary::*rowsOf)(), Ref<Item> (Items::*rowOf)(int), const char* rowName,
                     Fields fields) {
    // Null summaries count as none, and a summary without a row list is skipped, so callers
    // needn't test for either.
    for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
        Ref<Summary> summary = summaries->GetSummaryItem(i);
        Ref<INsrItem> summaryPayee = summary->GetNsrItem();
        Ref<Items> items = (summary.get()->*rowsOf)();
        for (int j = 0; items && j < items->GetCount(); ++j) {
            Ref<Item> item = (items.get()->*rowOf)(j);
            // Stays null when neither the row nor its summary has a payee; the row's own document
            // type and number are passed along with it below.
            Ref<INsrItem> payee = item->GetNsrItem() ? item->GetNsrItem() : summaryPayee;
            pugi::xml_node row = doc.NewRow(rowName, "mxxh");
            AddText(row, "xm", summaryPayee ? summaryPayee->GetXM() : item->GetXM());
            context.AddPayeeIdentity(row, payee.get(), item->GetZZLX(), item->GetZZHM());
            fields(row, item.get());
        }
    }
}

}  // namespace

// Returns true once the document is committed and false when the month has no relief rows.
bool WriteReliefDocument(const std::string& folder, const std::string& dataNamespace,
                         TDocumentContext& context, IKWO_YKYJ_JMXXManager* manager) {
    // Loading comes before the path is touched, so a failure here leaves a file from an earlier
    // run as it was.
    if (manager->Init(context.Month(), 0) != 0) {
        Ref<IErrorInfo> error = manager->GetLastError();
        throw DocumentFailure(error->GetErrorCode(), error->GetErrorMsg());
    }
    const std::string path = folder + kReliefDocument;
    TAttachedDocument doc(path, kReliefSchedule, kReliefScheduleSchema, dataNamespace, kReliefScheduleList);
    AddReliefRows(doc, context, manager->GetJMSummarys().get(), "1");
    // The row count is known only after AddReliefRows has run, so the document is already open
    // when this is decided.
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
    // Folder and name are simply joined, so the separator has to be part of one of them.
    const std::string path = folder + kHealthDocument;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> summaries = manager->GetSummaryItems();
    // Decided on the summaries before a document is opened, where the other two writers count rows
    // afterwards.
    if (!summaries || summaries->GetCount() == 0) {
        Forget(path);
        return false;
    }
    TAttachedDocument doc(path, "syjkbxYwbw", "TaxMLBd_BDA0610855_v1.1.xsd", dataNamespace, "syjkbxmxlb");
    AddScheduleRows(doc, context, summaries.get(), &IKWO_YKYJ_SYJKBXSummaryItem::GetSYJKBXItems,
                    &IKWO_YKYJ_SYJKBXItems::GetSYJKBXItem, "syjkbxmx",
                    [](pugi::xml_node row, IKWO_YKYJ_SYJKBXItem* item) {
                        AddText(row, "sysbh", item->GetSYSBM());
                        AddText(row, "ndbf", ShortestText(item->GetNDBF()));
                        AddText(row, "ydbf", ShortestText(item->GetYDBF()));
                        AddText(row, "bdsxrq", item->GetBDSXRQ().DateText());
                        AddText(row, "bqkcje", ShortestText(item->GetBQKCJE()));
                    });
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
    // Null summaries add no rows here and so end in the empty case below.
    AddScheduleRows(doc, context, summaries.get(), &IKWO_YKYJ_SYYLBXSummaryItem::GetSYYLBXItems,
                    &IKWO_YKYJ_SYYLBXItems::GetSYYLBXItem, "syylbxmx",
                    [](pugi::xml_node row, IKWO_YKYJ_SYYLBXItem* item) {
                        AddText(row, "syylzhbh", item->GetSYYLZHBH());
                        // The first and last month of the period go out dashed, "202501" as
                        // "2025-01".
                        AddText(row, "sbkcyfq", MonthText(item->GetSBKCYF_Q()));
                        AddText(row, "sbkcyfz", MonthText(item->GetSBKCYF_Z()));
                        AddText(row, "bsjym", item->GetBSJYM());
                        AddText(row, "ndbf", ShortestText(item->GetNDBF()));
                        AddText(row, "ydbf", ShortestText(item->GetYDBF()));
                        AddText(row, "bqkcje", ShortestText(item->GetBQKCJE()));
                    });
    if (doc.Rows() == 0) {
        Forget(path);
        return false;
    }
    doc.Commit();
    return true;
}

}  // namespace kwo
