#include "classified/service/FLSDReportFileGenerator.h"

#include <pugixml.hpp>

#include <array>

#include "classified/ClassifiedTexts.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/ReliefManagerIntf.h"
#include "declaring/AttachedDocument.h"
#include "declaring/DeclarationHead.h"
#include "declaring/DeclareFileSettings.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/DocumentContext.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/equity/GQZRFBDocument.h"
#include "declaring/reliefs/JMDocumentRows.h"
#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/rows/DeclarationServices.h"
#include "declaring/rows/ReservedPayees.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

constexpr const char* kDetailOperation = "TReportFileGenerator.DoGenerateDKDJSDXMDetail";
constexpr const char* kRowsSelect =
    "SELECT A.NSRID, A.SDXM, A.SRE, A.MSSD, A.CCYZ, A.YXKCSF, A.TZDK, A.QT, A.SQKCXMHJ, A.JCFY, A.ZYKCJZE, "
    "A.YNSSDE, A.SL, A.YNSE, A.JMSE, A.YINGKJSE, A.YKJSE, A.YBTSE, A.BZ, A.JJBL FROM KWO_FLSD_MXB A NOT "
    "INDEXED "
    "WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";

// The amounts of a detail line before and after the rate, by their column.
constexpr TAmountElement kBefore[] = {{"sre", "SRE"},           {"mssr", "MSSD"}, {"ccyz", "CCYZ"},
                                      {"yxkcdsf", "YXKCSF"},    {"tzdk", "TZDK"}, {"qtje", "QT"},
                                      {"sqkcxmhj", "SQKCXMHJ"}, {"jcfy", "JCFY"}, {"zykcdjze", "ZYKCJZE"},
                                      {"ynssde", "YNSSDE"}};
constexpr TAmountElement kAfter[] = {
    {"ynse", "YNSE"}, {"jmse", "JMSE"}, {"yingkjse", "YINGKJSE"}, {"yikjse", "YKJSE"}, {"ybtse", "YBTSE"}};
constexpr TAmountElement kTotals[kFLSDTotalCount] = {
    {"hjSre", "SRE"},           {"hjMssr", "MSSD"},     {"hjJcfy", "JCFY"},  {"hjCcyz", "CCYZ"},
    {"hjYxkcdsf", "YXKCSF"},    {"hjTzdk", "TZDK"},     {"hjQtje", "QT"},    {"hjSqkcxmhj", "SQKCXMHJ"},
    {"hjZykcdjze", "ZYKCJZE"},  {"hjYnssde", "YNSSDE"}, {"hjYnse", "YNSE"},  {"hjJmse", "JMSE"},
    {"hjYingkjse", "YINGKJSE"}, {"hjYikjse", "YKJSE"},  {"hjYbtse", "YBTSE"}};

std::string AmountText(IDBValue* v) {
    return v->IsNull() ? std::string("0") : ShortestText(v->AsCurrency());
}

// The columns of a page found once by name; each field reads the page's current row.
struct PageFields : TDetailPageFields<kFLSDTotalCount> {
    explicit PageFields(IDBFields* f)
        : TDetailPageFields(f, kTotals), before(PageColumns(f, kBefore)), after(PageColumns(f, kAfter)) {}
    std::array<Ref<IDBValue>, std::size(kBefore)> before;
    std::array<Ref<IDBValue>, std::size(kAfter)> after;
};

}  // namespace

TFLSDReportFileGenerator::TFLSDReportFileGenerator()
    : TReportFileGenerator(
          {"SB0702", "BDA0611065", "A061005018", "v1.1", true, kFLSDDocument, true, "DoGenerateDKDJ"}) {}

bool TFLSDReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    const bool written = WriteMainDocument() && Guarded("DoGenerateDKDJ", [&] {
                             const std::string reliefs = TempFolder() + kFLSDReliefDocument;
                             WriteReliefs(reliefs);
                             AddBusinessFile(reliefs);
                             WriteGQZRFB();
                             return true;
                         });
    if (written && progress)
        progress->SetPosition(80);
    return written;
}

void TFLSDReportFileGenerator::WriteMainDocumentAt(const std::string& path) {
    Ref<IKjywrInfo> agent = CurrentAgent();
    TDocumentContext context = MonthContext();
    const ReservedPayees reserved = ReservedPayees::OfAgent(agent->GetKJYWRBM());

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8, MainDocumentDeflater());
    TDeclarationHeadNames names{"slswjgDm", "slswjgMc", "未实名"};
    names.departments = false;
    StartMainDocument(file, "flsddkdjbgbYwbw", "TaxMLBd_A061005018_v1.1.xsd", names);
    file.Write("<body><flsddkdjbgbMxLb>");
    std::array<Amount, kFLSDTotalCount> totals{};
    std::string refused;
    int xh = 0;
    WriteDetailPages<PageFields>(
        file, context, "KWO_FLSD_MXB", kRowsSelect, kDetailOperation,
        [&](pugi::xml_document& block, const PageFields& f) {
            const std::string nsrid = f.nsrid->AsString();
            const std::string sdxm = f.sdxm->AsString();
            const ReservedPayee* virtualPayee = reserved.Find(nsrid, agent->GetSFSS());
            Ref<INsrItem> payee = virtualPayee ? Ref<INsrItem>() : context.FindPayee(nsrid);
            if (!virtualPayee && !payee) {
                TraceError(std::string(kDetailOperation) + " 纳税人ID【" + nsrid +
                           "】不存在对应的人员信息。");
                refused += "纳税人ID【" + nsrid + "】不存在对应的人员信息。\r\n";
                return;
            }
            if (payee && payee->IsAbnormal()) {
                TraceError("姓名：" + payee->GetXM() + "，证照类型：" + payee->GetZZLX() + "，证照号码：" +
                           MaskedDocumentNumber(payee->GetZZHM()) + "人员状态为非正常，但又存在收入。");
                refused += AbnormalPayeeIncomeLine(payee->GetXM(), payee->GetZZHM(), context.SdxmName(sdxm));
                return;
            }
            const std::string rate = RateText(f.sl->AsCurrency());
            if (rate == "0") {
                TraceError(
                    IllegalRateTrace("姓名：" + (payee ? payee->GetXM() : std::string()) + "人员", rate));
                throw DocumentFailure(1, kRateZeroText);
            }
            pugi::xml_node row = block.append_child("flsddkdjbgbMx");
            AddText(row, "xh", std::to_string(++xh));
            AddText(row, "sfmxsb", virtualPayee ? "0" : "1");
            context.AddPayee(row, "nsrxm", payee.get());
            context.AddIncomeItem(row, sdxm);
            for (size_t i = 0; i < std::size(kBefore); ++i)
                AddText(row, kBefore[i].element, AmountText(f.before[i].get()));
            AddText(row, "sl1", rate);
            for (size_t i = 0; i < std::size(kAfter); ++i)
                AddText(row, kAfter[i].element, AmountText(f.after[i].get()));
            AddText(row, "bz", f.bz->AsString());
            AddText(row, "jjbl",
                    sdxm == "0701" || sdxm == "0702" ? ShortestText((f.jjbl->AsCurrency() / 100).Round(2))
                                                     : std::string());
            f.AddTotals(totals);
        });
    file.Write("</flsddkdjbgbMxLb>");
    if (!refused.empty())
        throw DocumentFailure(1, std::string(Trim(refused)));
    EndMainDocument(file, "flsddkdjbgbMxHj", kTotals, totals, xh);
}

void TFLSDReportFileGenerator::WriteGQZRFB() {
    TDocumentContext context = MonthContext();
    AddBusinessFile(WriteMonthGQZRDocument(TempFolder(), GetFLSD_GQZRFB_Manager().get(),
                                           kFLSDEquityFormUnavailableText, context));
}

void TFLSDReportFileGenerator::WriteReliefs(const std::string& path) {
    TDocumentContext context = MonthContext();
    Ref<IKWO_FLSD_JMXXManager> manager = GetKWO_FLSD_JMXXManager();
    if (!manager)
        throw std::runtime_error(kReliefManagerUnavailableText);
    if (manager->Init(context.Month(), "") != 0)
        throw DocumentFailure(manager->GetErrorInfo()->GetErrorCode(),
                              manager->GetErrorInfo()->GetErrorMsg());
    // Sent also when it lists nothing.
    TAttachedDocument doc(path, kReliefSchedule, kReliefScheduleSchema,
                          ReadDeclareFileSettings().taxmlDataNamespace, kReliefScheduleList);
    AddReliefRows(doc, context, manager->GetJMSummarys().get(), "1");
    doc.Commit();
}

}  // namespace kwo
