#include "nonresident/declaration/FJMReportFileGenerator.h"

#include <pugixml.hpp>

#include <array>

#include "declaring/DeclarationHead.h"
#include "declaring/DeclareFileSettings.h"
#include "declaring/DocumentContext.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/equity/GQZRFBDocument.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "nonresident/declaration/FJMAttachedDocuments.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/managers/FJMKindTables.h"
#include "nonresident/managers/FJMNeighboursIntf.h"

namespace kwo {

namespace {

constexpr const char* kDetailOperation = "TReportFileGenerator.DoGenerateFJMSDXMDetail";

// The columns of a detail row in the order the row reads them; the two tables fill them each their
// own way.
constexpr const char* kLabourSelect =
    "SELECT A.NSRID, A.SDXM, A.SRE IS NULL AND A.LJXQSR IS NULL AS SRE_NULL, "
    "COALESCE(A.SRE, 0) + COALESCE(A.LJXQSR, 0) AS SRE, A.MSSD, 0 AS CCYZ, A.YXKCSF, "
    "CASE WHEN A.QT IS NULL AND A.ZYCB IS NULL THEN NULL ELSE COALESCE(A.QT, 0) + COALESCE(A.ZYCB, 0) END AS "
    "QT, "
    "A.SQKCXMHJ, A.JCFY, A.ZYKCDJZE, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, A.JMSE, A.YKJSE, A.YBTSE, A.BZ, "
    "A.FY, A.XDSL, 0 AS JJBL FROM KWO_FJM_LDSDB A NOT INDEXED WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";
constexpr const char* kClassifiedSelect =
    "SELECT A.NSRID, A.SDXM, A.SRE IS NULL AS SRE_NULL, A.SRE, A.MSSD, A.CCYZ, A.YXKCSF, A.QT, A.SQKCXMHJ, "
    "A.JCFY, A.ZYKCDJZE, A.YNSSDE, A.SL, 0 AS SSKCS, A.YNSE, A.JMSE, A.YKJSE, A.YBTSE, A.BZ, 0 AS FY, "
    "A.XDSL, A.JJBL FROM KWO_FJM_FLDSDB A NOT INDEXED WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";

// The amount elements after sdxmmc (fy apart), by their column.
constexpr TAmountElement kMiddle[] = {
    {"mssr", "MSSD"},         {"ccyz", "CCYZ"}, {"yxkcdsf", "YXKCSF"},    {"qtje", "QT"},
    {"sqkcxmhj", "SQKCXMHJ"}, {"jcfy", "JCFY"}, {"zykcdjze", "ZYKCDJZE"}, {"ynssde", "YNSSDE"}};
constexpr TAmountElement kTail[] = {
    {"sskcs", "SSKCS"}, {"ynse", "YNSE"}, {"jmse", "JMSE"}, {"yikjse", "YKJSE"}, {"ybtse", "YBTSE"}};

// The totals in their order with the column each adds.
constexpr TAmountElement kTotals[kFJMTotalCount] = {
    {"hjSre", "SRE"},           {"hjFy", "FY"},         {"hjMssr", "MSSD"},         {"hjCcyz", "CCYZ"},
    {"hjYxkcdsf", "YXKCSF"},    {"hjQtje", "QT"},       {"hjSqkcxmhj", "SQKCXMHJ"}, {"hjJcfy", "JCFY"},
    {"hjZykcdjze", "ZYKCDJZE"}, {"hjYnssde", "YNSSDE"}, {"hjYnse", "YNSE"},         {"hjJmse", "JMSE"},
    {"hjYikjse", "YKJSE"},      {"hjYbtse", "YBTSE"}};

struct Source {
    const char* table;
    const char* select;
    bool labour;
};

bool IsPseudoPayee(IZZLXCodeDict* dict, const std::string& nsrid, const std::string& kjywrbm) {
    for (const std::string& pseudo :
         {dict->GetListedGroupNsrID(kjywrbm), dict->GetCreditCoopNsrID(), dict->GetSummaryNsrID()})
        if (EqualsNoCase(pseudo, nsrid))
            return true;
    return false;
}

// The columns of a page found once by name; each field reads the page's current row.
struct PageFields : TDetailPageFields<kFJMTotalCount> {
    explicit PageFields(IDBFields* f)
        : TDetailPageFields(f, kTotals),
          sreNull(f->FieldByName("SRE_NULL")),
          sre(f->FieldByName("SRE")),
          fy(f->FieldByName("FY")),
          xdsl(f->FieldByName("XDSL")),
          middle(PageColumns(f, kMiddle)),
          tail(PageColumns(f, kTail)) {}
    Ref<IDBValue> sreNull, sre, fy, xdsl;
    std::array<Ref<IDBValue>, std::size(kMiddle)> middle;
    std::array<Ref<IDBValue>, std::size(kTail)> tail;
};

// An amount of the row as the documents write it.
std::string AmountText(IDBValue* v, int divisor = 1) {
    return TFJMReportFileGenerator::ItemValue(v->IsNull(), v->AsCurrency(), divisor);
}

}  // namespace

TFJMReportFileGenerator::TFJMReportFileGenerator()
    : TReportFileGenerator(
          {"FJM", "BDA0611068", "A061005020", "v1.1", false, kFJMDocument, true, "DoGenerateFJM"}) {}

std::string TFJMReportFileGenerator::ItemValue(bool isNull, Amount value, int divisor) {
    if (isNull)
        return "0";
    if (divisor != 0 && divisor != 1)
        return ShortestText((value / divisor).Round(2));
    return ShortestText(value);
}

bool TFJMReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    const bool written = WriteMainDocument();
    if (written && progress)
        progress->SetPosition(20);
    if (!written || !WriteReliefSchedules(progress))
        return false;
    if (!Guarded("DoGenerateGQZR", [&] {
            WriteGQZRFB();
            return true;
        }))
        return false;
    if (progress)
        progress->SetPosition(80);
    return true;
}

bool TFJMReportFileGenerator::WriteReliefSchedules(IProgressView* progress) {
    // Without the form's manager (a host that does not load it) the month has no reduction form.
    Ref<IKWO_FJM_JMXXManager> reliefs = ObtainFJMJMXXManager();
    if (!reliefs)
        return true;
    const std::string folder = TempFolder();
    const std::string dataNamespace = ReadDeclareFileSettings().taxmlDataNamespace;
    auto write = [&](const char* operation, auto writer, const char* document) {
        return Guarded(operation, [&] {
            TDocumentContext context = MonthContext();
            if (writer(folder, dataNamespace, context, reliefs.get()))
                AddBusinessFile(folder + document);
            return true;
        });
    };
    if (!write("DoGenerateJMSX", &WriteFJMReliefDocument, kFJMReliefDocument))
        return false;
    if (progress)
        progress->SetPosition(40);
    return write("DoGenerateSSXD", &WriteFJMTreatyDocument, kFJMTreatyDocument);
}

void TFJMReportFileGenerator::WriteGQZRFB() {
    TDocumentContext context = MonthContext();
    AddBusinessFile(WriteMonthGQZRDocument(TempFolder(), GetFJM_GQZRFB_Manager().get(),
                                           kFJMEquityFormUnavailableText, context));
}

void TFJMReportFileGenerator::WriteMainDocumentAt(const std::string& path) {
    Ref<IKjywrInfo> agent = CurrentAgent();
    TDocumentContext context = MonthContext();
    Ref<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
    const std::string kjywrbm = agent->GetKJYWRBM();

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8, MainDocumentDeflater());
    StartMainDocument(file, "fjmdkdjbgbYwbw", "TaxMLBd_A061005020_v1.1.xsd",
                      {"slswjgDm", "slswjgMc", "未实名"});

    file.Write("<body><fjmdkdjbgbMxLb>");
    std::array<Amount, kFJMTotalCount> totals{};
    int xh = 0;
    for (const Source& source :
         {Source{"KWO_FJM_LDSDB", kLabourSelect, true}, Source{kFJM_FLDSDB, kClassifiedSelect, false}}) {
        WriteDetailPages<PageFields>(
            file, context, source.table, source.select, kDetailOperation,
            [&](pugi::xml_document& block, const PageFields& f) {
                const std::string nsrid = f.nsrid->AsString();
                const std::string sdxm = f.sdxm->AsString();
                Ref<INsrItem> payee;
                if (source.labour || !IsPseudoPayee(zzlx.get(), nsrid, kjywrbm))
                    payee = context.PayeeOf(nsrid, kDetailOperation);
                const std::string rate = RateText(f.sl->AsCurrency());
                RefuseZeroRate(rate, payee.get());
                pugi::xml_node row = block.append_child("fjmdkdjbgbMx");
                AddText(row, "xh", std::to_string(++xh));
                context.AddPayee(row, "nsrxm", payee.get());
                AddText(row, "sdxmdm",
                        source.labour && sdxm == "0400" ? std::string("0401")
                                                        : context.SdxmDeclarationCode(sdxm));
                AddText(row, "sdxmmc", context.SdxmName(sdxm));
                // The labour table adds two columns into SRE: null only when both are.
                AddText(row, "sre", ItemValue(f.sreNull->AsInteger() != 0, f.sre->AsCurrency()));
                const bool withCost =
                    source.labour && (sdxm.compare(0, 2, "04") == 0 || sdxm == "0501" || sdxm == "0601");
                AddText(row, "fy", withCost ? AmountText(f.fy.get()) : std::string());
                for (size_t i = 0; i < std::size(kMiddle); ++i)
                    AddText(row, kMiddle[i].element, AmountText(f.middle[i].get()));
                AddText(row, "sl1", rate);
                for (size_t i = 0; i < std::size(kTail); ++i)
                    AddText(row, kTail[i].element, AmountText(f.tail[i].get()));
                AddText(row, "bz", f.bz->AsString());
                const bool noTreaty = f.xdsl->IsNull() || f.xdsl->AsCurrency() == Amount::FromYuan(-1);
                AddText(row, "xdsl", noTreaty ? std::string() : AmountText(f.xdsl.get(), 100));
                AddText(row, "jjbl",
                        sdxm == "0701" || sdxm == "0702" ? AmountText(f.jjbl.get(), 100) : std::string());
                f.AddTotals(totals);
            });
    }
    file.Write("</fjmdkdjbgbMxLb>");
    EndMainDocument(file, "fjmdkdjbgbMxHj", kTotals, totals, xh);
}

}  // namespace kwo
