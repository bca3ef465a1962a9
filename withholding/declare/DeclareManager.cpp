#include "withholding/declare/DeclareManager.h"

#include "declaring/ModuleDescription.h"
#include "framework/module/Trace.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/declare/files/AmendDeclare.h"
#include "withholding/declare/forms/GenerateReport.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

// The withholding screens reach the declare manager through the module's category manager.
Ref<IKWO_DeclareManager> CategoryDeclareManager() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    Ref<IKWO_YKYJ_CategoryManager> category = factory->Find<IKWO_YKYJ_CategoryManager>();
    if (!category)
        category = factory->Create<IKWO_YKYJ_CategoryManager>();
    return category ? Query<IKWO_DeclareManager>(category->GetDeclareManager()) : nullptr;
}

}  // namespace

const TDeclareModule& YKYJDeclareModule() {
    static const TDeclareModule module = [] {
        TDeclareModule m = DescribeModule<TYKYJDeclareManager, IYKYJDeclareManager, TYKYJDeclareInfo,
                                          IYKYJDeclareInfo, TYKYJReportFileGenerator>(
            {"TYKYJDeclareManager", kPrepayDeclarationName, "【综合所得预扣预缴】", "1",
             "参数异常，非预扣预缴报表不可保存。"},
            1);
        m.backupTables = YKYJBackupTables;
        m.lookupInvalidatedPackages = true;
        m.sharedManager = CategoryDeclareManager;
        return m;
    }();
    return module;
}

TYKYJDeclareManager::TYKYJDeclareManager() : TDeclareRoadManager(YKYJDeclareModule()) {}

void TYKYJDeclareManager::SetReportGeneratorFactory(GeneratorFactory factory) {
    kwo::SetReportGeneratorFactory(TYKYJDeclareInfo::kBBLB, std::move(factory));
}

int TYKYJDeclareManager::GenerateReport(IKWO_DeclareInfo* info, const std::string& fileName,
                                        IProgressView* progress) {
    constexpr const char* kName = "TYKYJDeclareManager.GenerateReport";
    TraceScope trace(kName);
    try {
        TKWO_YKYJ_GenerateReport generator;
        const int result = generator.GenerateReport(info, fileName, progress);
        if (result == -1)
            error_->Assign(generator.GetErrorInfo().get());
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

}  // namespace kwo
