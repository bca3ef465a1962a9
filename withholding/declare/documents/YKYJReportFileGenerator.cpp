#include "withholding/declare/documents/YKYJReportFileGenerator.h"

#include <pugixml.hpp>

#include "declaring/DeclarationHead.h"
#include "declaring/DeclareFileSettings.h"
#include "declaring/DocumentContext.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "withholding/declare/documents/AttachedDocuments.h"
#include "withholding/declare/documents/DetailList.h"
#include "withholding/declare/documents/IncomeTables.h"
#include "withholding/declare/documents/SummaryList.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

namespace {

Ref<IKWO_YKYJ_CategoryManager> Category() {
    Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
    if (!category)
        throw std::runtime_error(kItemManagerUnavailableText);
    return category;
}

template <class M>
Ref<M> Required(Ref<M> manager, const char* failure) {
    if (!manager)
        throw std::runtime_error(failure);
    return manager;
}

}  // namespace

const TReportModuleValues& YKYJReportValues() {
    static const TReportModuleValues values{
        "YKYJ", "BDA0611062", "A061005019", "v1.1", false, "TaxMLBd_A061005019.xml", true, "DoGenerateYKYJ"};
    return values;
}

TYKYJReportFileGenerator::TYKYJReportFileGenerator() : TReportFileGenerator(YKYJReportValues()) {}

bool TYKYJReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    auto position = [progress](int value) {
        if (progress)
            progress->SetPosition(value);
    };
    if (!DoGenerateYKYJ())
        return false;
    position(20);
    if (!DoGenerateJMSX())
        return false;
    position(40);
    if (!DoGenerateSYJKBX())
        return false;
    position(60);
    if (!DoGenerateSYYLBX())
        return false;
    position(70);
    position(80);
    return true;
}

bool TYKYJReportFileGenerator::DoGenerateYKYJ() {
    Totals().fill(Amount());
    return WriteMainDocument();
}

void TYKYJReportFileGenerator::WriteMainDocumentAt(const std::string& path) {
    TDocumentContext context = MonthContext();
    const TIncomeTables tables = ReadIncomeTables();
    const std::string summaryCodes = GetHZSBKTXXCodeDict()->GetText();

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8, MainDocumentDeflater());
    StartMainDocument(file, "zhsdykyjbgbYwbw", "TaxMLBd_A061005019_v1.1.xsd", {"zgswjgDm", "zgswjgMc", "无"});

    file.Write("<body>");
    SetDetailCount(WriteDetailList(file, context, tables, summaryCodes, Totals()));
    WriteSummaryList(file, context, tables);
    WriteTotals(file, Totals());
    file.Write("</body><bodyAffix>text</bodyAffix></taxML>");
    file.Commit();
}

template <class CategoryIntf, class Manager>
bool TYKYJReportFileGenerator::AttachDocument(const char* operation, const char* document,
                                              Ref<Manager> (CategoryIntf::*manager)(), const char* failure,
                                              bool (*write)(const std::string&, const std::string&,
                                                            TDocumentContext&, Manager*)) {
    return Guarded(operation, [&] {
        TDocumentContext context = MonthContext();
        Ref<Manager> source = Required((Category().get()->*manager)(), failure);
        if (write(TempFolder(), ReadDeclareFileSettings().taxmlDataNamespace, context, source.get()))
            AddBusinessFile(TempFolder() + document);
        return true;
    });
}

bool TYKYJReportFileGenerator::DoGenerateJMSX() {
    return AttachDocument("DoGenerateJMSX", kReliefDocument, &IKWO_YKYJ_CategoryManager::GetJMXXManager,
                          kReliefManagerUnavailableText, WriteReliefDocument);
}

bool TYKYJReportFileGenerator::DoGenerateSYJKBX() {
    return AttachDocument("DoGenerateSYJKBX", kHealthDocument, &IKWO_YKYJ_CategoryManager::GetSYJKBXManager,
                          "创建商业健康保险管理接口失败！", WriteHealthDocument);
}

bool TYKYJReportFileGenerator::DoGenerateSYYLBX() {
    return AttachDocument("DoGenerateSYYLBX", kPensionDocument, &IKWO_YKYJ_CategoryManager::GetSYYLBXManager,
                          "创建税延养老保险管理接口失败！", WritePensionDocument);
}

}  // namespace kwo
