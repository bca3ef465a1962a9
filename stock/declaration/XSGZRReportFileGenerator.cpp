#include "stock/declaration/XSGZRReportFileGenerator.h"

#include <pugixml.hpp>

#include <cstdio>

#include "declaring/DeclareFileSettings.h"
#include "declaring/DocumentContext.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "stock/items/XSGZRItemIntf.h"
#include "withholding/managers/ReservedPayees.h"

namespace kwo {

namespace {

constexpr const char* kOperation = "TReportFileGenerator.GenerateRptXSG";
const Amount kTotalLimit = Amount::FromUnits(99999999999999999);  // 9999999999999.9999
// The document's name of the summary payee, whose dictionary name is empty.
constexpr const char* kSummaryPayeeName = "汇总申报";

constexpr const char* kTotalsSelect =
    "SELECT COUNT(*), MIN(QSRQ), MAX(ZZRQ), SUM(YZSFHJ) + 0.00, SUM(YNSSDE) + 0.00, SUM(YNSE) + 0.00 "
    "FROM KWO_FLSD_XSGZRSDB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
constexpr const char* kRowsSelect =
    "SELECT A.NSRID, A.ZQZH, A.GPDM, A.GPMC, A.MGJSJG, A.ZRGS, A.SRE, A.YZSFHJ, A.XSGYZ, A.HLSF, A.YNSSDE, "
    "A.SL, A.YNSE FROM KWO_FLSD_XSGZRSDB A NOT INDEXED WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";

std::string Price(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.6f", value);
    return text;
}

struct MonthSums {
    int count = 0;
    std::string qsrq, zzrq;
    Amount xjhj, ynssdze, ynse;
};

MonthSums ReadTotals(IDBMechanism* db, int kjywrid, const std::string& sdyf) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL(kTotalsSelect);
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    if (!query->Open()) {
        TraceSQLError(kTotalsSelect, query->GetLastErrorText());
        throw DocumentFailure(1, kDatabaseFailureText);
    }
    Ref<IDBFields> f = query->GetFields();
    MonthSums t;
    t.count = f->GetField(0)->AsInteger();
    t.qsrq = f->GetField(1)->AsString();
    t.zzrq = f->GetField(2)->AsString();
    t.xjhj = f->GetField(3)->AsCurrency();
    t.ynssdze = f->GetField(4)->AsCurrency();
    t.ynse = f->GetField(5)->AsCurrency();
    return t;
}

// "yyyy-MM-dd" of a stored date (its text starts with it).
std::string DateOf(const std::string& stored) {
    return stored.substr(0, 10);
}

}  // namespace

const TReportModuleValues& XSGZRReportValues() {
    static const TReportModuleValues values{"SB0636", "BDA0610137",   "A061005002", "v1.0",
                                            true,     kXSGZRDocument, false};
    return values;
}

TReportFileGenerator* NewXSGZRReportFileGenerator() {
    return new TXSGZRReportFileGenerator;
}

TXSGZRReportFileGenerator::TXSGZRReportFileGenerator() : TReportFileGenerator(XSGZRReportValues()) {}

bool TXSGZRReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    const bool written = Guarded("GenerateRptXSG", [&] {
        const std::string path = TempFolder() + kXSGZRDocument;
        WriteReport(path);
        AddBusinessFile(path);
        return true;
    });
    if (written && progress)
        progress->SetPosition(80);
    return written;
}

bool TXSGZRReportFileGenerator::GenerateQueryDocument(const std::string& path) {
    return Guarded("GenerateRptXSG", [&] {
        WriteReport(path);
        return true;
    });
}

void TXSGZRReportFileGenerator::WriteReport(const std::string& path) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error("未获取到扣缴义务人信息。");
    TDocumentContext context(GetDBMechanism().get(), agent->GetKJYWRID(), DeclareInfo()->GetSDYF());
    const MonthSums totals = ReadTotals(context.Db(), context.Agent(), context.Month());
    if (totals.count == 0)
        throw DocumentFailure(1000003, "当前月份申报数据未填写！");
    const std::pair<Amount, const char*> limits[] = {
        {totals.xjhj, "小计"}, {totals.ynssdze, "应纳税所得额"}, {totals.ynse, "应纳税额"}};
    for (const auto& [total, name] : limits)
        if (total > kTotalLimit)
            throw DocumentFailure(1, std::string("当前月份【限售股转让所得报告表】【") + name +
                                         "项】合计值超上限，本系统暂不支持申报，请至税局办税大厅处理。");
    const ReservedPayees reserved = ReservedPayees::OfAgent(agent->GetKJYWRBM());
    const std::string today = Now().DateText();

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8);
    file.Write(TaxmlFrameStart("xsgzrsdkjgrsdsbgbYwbw", "TaxMLBDA0610137_v1.0.xsd",
                               ReadDeclareFileSettings().taxmlDataNamespace));
    file.Write("\r\n <xsgzrsdkjgrsdsbgbBzds>\r\n");
    std::string unused;
    {
        pugi::xml_document doc;
        pugi::xml_node head = doc.append_child("xsgzrsdkjgrsdsbgbHead");
        const std::string clerk = agent->GetBSRXM();
        const std::pair<const char*, std::string> elements[] = {
            {"kjywrbm", agent->GetKJYWRBM()},
            {"hyDm", agent->GetHYDM()},
            {"djzclxDm", agent->GetJJLX()},
            {"kjywrdjxh", agent->GetDJXH()},
            {"tbrq", today},
            {"sbrq", today},
            {"kjrs", std::to_string(totals.count)},
            {"skssqq", DateOf(totals.qsrq)},
            {"skssqz", DateOf(totals.zzrq)},
            {"kjywrmc", agent->GetKJYWRMC()},
            {"dz", agent->GetLXDZ()},
            {"dh", agent->GetLXDH()},
            {"jbrxm", clerk.empty() ? std::string("未实名") : clerk},
            {"slrDm", "99999999999"},
            {"slrxm", "受理人"},
            {"slrq", today},
            {"slswjg", agent->GetZGSWJG()},
            {"sblxDm", std::to_string(DeclareInfo()->GetSBLX())},
            {"ssglyDm", agent->GetSSGLY_DM()},
        };
        for (const auto& [name, value] : elements)
            AddText(head, name, value);
        file.Write(head, "", unused);
    }
    file.Write("\r\n  <xsgzrsdkjgrsdsbgbBody>\r\n   <xsgzrsdkjgrsdsbgb>");

    TPagedStatement statement{kXSGZRRowTable, {"rowid"}, kRowsSelect, {}, {}, {}};
    statement.byRowid = true;
    TPagedQuery query(context.Db(), statement, context.Agent(), context.Month(), kOperation);
    int xh = 0;
    for (Ref<IDBQuery> page; query.Next(page);) {
        Ref<IDBFields> f = page->GetFields();
        pugi::xml_document block;
        for (; !page->IsEof(); page->Next()) {
            const std::string nsrid = f->FieldByName("NSRID")->AsString();
            const std::string rate = RateText(f->FieldByName("SL")->AsCurrency());
            pugi::xml_node row = block.append_child("xsgzrsdkjgrsdsbgbMx");
            AddText(row, "xh", std::to_string(xh + 1));
            if (Ref<INsrItem> payee = context.FindPayee(nsrid)) {
                const std::string name(Trim(payee->GetXM()));
                if (name.empty() || Trim(payee->GetZZLX()).empty() || Trim(payee->GetZZHM()).empty()) {
                    TraceError("姓名[" + name + "]、证照类型[" + payee->GetZZLX() + "]、证照号码[" +
                               MaskedDocumentNumber(payee->GetZZHM()) + "]为空！");
                    throw DocumentFailure(1, kXSGZRBadRowText);
                }
                AddText(row, "nsrxm", name);
                AddText(row, "sfzjlxDm", context.PayeeText("sfzjlxdm", payee.get()));
                AddText(row, "sfzjlxMc", context.PayeeText("sfzjlxmc", payee.get()));
                AddText(row, "sfzjhm", payee->GetZZHM());
                AddText(row, "nsrsbh", payee->GetNSRSBH());
                AddText(row, "djxh", context.PayeeText("djxh", payee.get()));
                AddText(row, "zrrdah", context.PayeeText("zrrdah", payee.get()));
                AddText(row, "gjhdqszdm", context.PayeeText("gjhdqszdm", payee.get()));
                AddText(row, "gjhdqmc", context.PayeeText("gjhdqmc", payee.get()));
            } else if (const ReservedPayee* virtualPayee = reserved.Find(nsrid, agent->GetSFSS())) {
                AddText(row, "nsrxm",
                        virtualPayee->name.empty() ? std::string(kSummaryPayeeName) : virtualPayee->name);
                AddText(row, "sfzjlxDm", context.ZzlxDeclarationCode(reserved.code));
                AddText(row, "sfzjlxMc", context.ZzlxName(reserved.code));
                AddText(row, "sfzjhm", virtualPayee->zzhm);
                for (const char* element : {"nsrsbh", "djxh", "zrrdah", "gjhdqszdm", "gjhdqmc"})
                    AddText(row, element, "");
            } else {
                TraceError(std::string(kOperation) + " 纳税人ID【" + nsrid + "】无对应的人员信息。");
                throw DocumentFailure(1, kXSGZRBadRowText);
            }
            if (rate == "0") {
                TraceError("纳税人ID：" + nsrid + "人员存在税率为：" + rate + "的异常数据。");
                throw DocumentFailure(1, kRateZeroText);
            }
            AddText(row, "zqzhh", f->FieldByName("ZQZH")->AsString());
            AddText(row, "gpDm", f->FieldByName("GPDM")->AsString());
            AddText(row, "gpmc", f->FieldByName("GPMC")->AsString());
            AddText(row, "mgjsjg", Price(f->FieldByName("MGJSJG")->AsFloat()));
            AddText(row, "zrgs", std::to_string(f->FieldByName("ZRGS")->AsInteger()));
            for (const auto& [element, column] :
                 {std::pair{"zrsre", "SRE"}, std::pair{"xj", "YZSFHJ"}, std::pair{"xsgyz", "XSGYZ"},
                  std::pair{"hlsf", "HLSF"}, std::pair{"ynssde", "YNSSDE"}})
                AddText(row, element, f->FieldByName(column)->AsCurrency().Format(2));
            AddText(row, "sl1", rate);
            AddText(row, "kjse", f->FieldByName("YNSE")->AsCurrency().Format(2));
            ++xh;
        }
        for (pugi::xml_node row : block.children()) {
            file.Write("\r\n    ");
            file.Write(row, "", unused);
        }
    }
    file.Write("\r\n   </xsgzrsdkjgrsdsbgb>\r\n   <xsgzrsdkjgrsdsbgbHj>\r\n    ");
    {
        pugi::xml_document doc;
        pugi::xml_node sums = doc.append_child("hj");
        AddText(sums, "xjhj", totals.xjhj.Format(2));
        AddText(sums, "ynssdehj", totals.ynssdze.Format(2));
        AddText(sums, "kjsehj", totals.ynse.Format(2));
        for (pugi::xml_node child : sums.children())
            file.Write(child, "", unused);
    }
    file.Write(
        "\r\n   </xsgzrsdkjgrsdsbgbHj>\r\n  </xsgzrsdkjgrsdsbgbBody>\r\n  <bodyAffix>text</bodyAffix>\r\n "
        "</xsgzrsdkjgrsdsbgbBzds>\r\n</taxML>");
    file.Commit();
    SetDetailCount(xh);
}

}  // namespace kwo
