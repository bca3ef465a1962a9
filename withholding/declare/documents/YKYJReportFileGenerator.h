#pragma once
// The withholding module's declaration file generator: the shared skeleton (envelope, requests,
// copies) with the module's business documents, written in this order into the temporary folder:
//   "TaxMLBd_A061005019.xml"  the withholding declaration (head, detail list, cumulative summary list,
//                             totals, affix)
//   "TaxMLBd_A061001054.xml"  relief items            (only with rows)
//   "TaxMLBd_BDA0610855.xml"  health insurance        (only with summaries)
//   "TaxMLBd_A061001051.xml"  pension insurance       (only with rows)
// The rows come from the declared month's calculation tables joined with its income rows, the payee
// list of the payee manager and the relief and insurance managers of the category manager, all of the
// current agent. A plain object: the declaration workflow creates one per operation.

#include <string>

#include "declaring/ReportFileGenerator.h"

namespace kwo {

// The withholding module: "YKYJ", "BDA0611062", "A061005019", "v1.1", main document
// "TaxMLBd_A061005019.xml".
const TReportModuleValues& YKYJReportValues();

class TDocumentContext;

inline constexpr const char* kYKYJDocument = "TaxMLBd_A061005019.xml";

class TYKYJReportFileGenerator : public TReportFileGenerator {
  public:
    TYKYJReportFileGenerator();

  protected:
    bool GenerateBusinessReportFile(IProgressView* progress) override;
    // Frame, head, body and affix of the withholding document at `path`; the detail count is set.
    void WriteMainDocumentAt(const std::string& path) override;

    // The writers of the business documents, run by the public operations once the declaration is
    // set; each lists its document when it wrote one. True on success, else false with the error set.
    bool DoGenerateYKYJ();
    bool DoGenerateJMSX();
    bool DoGenerateSYJKBX();
    bool DoGenerateSYYLBX();

  private:
    // An attached document under the writer's name `operation`: `write` writes it into the temporary
    // folder from the month's context and the category manager's `manager` (none: `failure`), false
    // when it has nothing to write; listed as `document` when written.
    template <class Category, class Manager>
    bool AttachDocument(const char* operation, const char* document, Ref<Manager> (Category::*manager)(),
                        const char* failure,
                        bool (*write)(const std::string& folder, const std::string& dataNamespace,
                                      TDocumentContext& context, Manager* manager));
};

}  // namespace kwo
