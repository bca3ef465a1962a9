#pragma once
// The withholding declaration manager: the declaring road (declaring/DeclareRoadManager.h) over
// KWO_YKYJ_SBZB with the withholding records, documents, month tables, checks and form.

#include <functional>
#include <memory>

#include "declaring/DeclareRoadManager.h"
#include "withholding/declare/DeclareManagerIntf.h"

namespace kwo {

// The withholding module as the declaring road sees it.
const TDeclareModule& YKYJDeclareModule();

class TYKYJDeclareManager : public TDeclareRoadManager<IYKYJDeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_YKYJ_SBZB";

    TYKYJDeclareManager();

    bool CanDeclare() override;
    int GenerateReport(IKWO_DeclareInfo* info, const std::string& fileName, IProgressView* progress) override;
    int CanDeclare(IProgressView* progress, const std::string& params) override;

    // The whole-staff check: 1 with the result file (error code 2) that lists every employee without a
    // wage row and every commission earner without a commission row of the month (empty when nobody
    // is missing; a month without any rows lists everyone); -1 on failure.
    int WholeClerkCheck(IProgressView* progress, const std::string& params);

    // The declaration-file generator, made anew for each operation: the withholding documents'
    // (TYKYJReportFileGenerator) unless another factory is set.
    using GeneratorFactory = std::function<std::unique_ptr<TReportFileGenerator>()>;
    static void SetReportGeneratorFactory(GeneratorFactory factory);
};

}  // namespace kwo
