#include "stock/declaration/XSGZRReportFileGenerator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "declaring/DeclareFileSettings.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/DocumentContext.h"
#include "declaring/MonthTotals.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/ReservedPayees.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"
#include "payees/intf/PayeeTables.h"
#include "stock/items/XSGZRItemIntf.h"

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

const std::string& CertificateSelect() {
    static const std::string sql =
        "SELECT A.SDXM, A.SL, B.ZZLX, COUNT(1) + 0, SUM(A.SRE) + 0.00, SUM(A.YNSE) + 0.00, SUM(A.JMSE) + "
        "0.00, "
        "SUM(A.YNSSDE) + 0.00, SUM(A.YSBSE) + 0.00 FROM KWO_FLSD_XSGZRSDB A" +
        payee_tables::JoinMain("LEFT JOIN", "A", "B") +
        " WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF GROUP BY A.SDXM, A.SL, B.ZZLX ORDER BY A.SDXM";
    return sql;
}

// One levy-certificate line: the rows of one levy item, rate and registration type.
struct CertificateLine {
    std::string zspmdm, sdxm, registration;
    Amount sl;
    int taxed = 0, rows = 0;
    Amount ynse, jmse, sre, ynssde, yjse;
};

// The lines of the month; document kinds of one registration type and items of one levy item are
// merged.
std::vector<CertificateLine> CertificateLines(IDBMechanism* db, int kjywrid, const std::string& sdyf) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL(CertificateSelect());
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    query->GetParams()->ParamByName("SDYF")->SetAsString(sdyf);
    if (!query->Open()) {
        TraceSQLError(CertificateSelect(), query->GetLastErrorText());
        throw DocumentFailure(1, kDatabaseFailureText);
    }
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    std::vector<CertificateLine> lines;
    for (Ref<IDBFields> f = query->GetFields(); !query->IsEof(); query->Next()) {
        CertificateLine row;
        row.sdxm = f->GetField(0)->AsString();
        row.zspmdm = items->GetZspmdm(row.sdxm);
        row.sl = f->GetField(1)->AsCurrency();
        row.registration = kinds->GetZRRDJZCLXByCode(f->GetField(2)->AsString());
        row.rows = f->GetField(3)->AsInteger();
        row.taxed = row.sl.IsZero() ? 0 : row.rows;
        row.sre = f->GetField(4)->AsCurrency();
        row.ynse = f->GetField(5)->AsCurrency();
        row.jmse = f->GetField(6)->AsCurrency();
        row.ynssde = f->GetField(7)->AsCurrency();
        row.yjse = f->GetField(8)->AsCurrency();
        auto same = [&](const CertificateLine& l) {
            return EqualsNoCase(l.zspmdm, row.zspmdm) && l.sl == row.sl && l.registration == row.registration;
        };
        const auto at = std::find_if(lines.begin(), lines.end(), same);
        if (at == lines.end()) {
            lines.push_back(row);
            continue;
        }
        at->rows += row.rows;
        at->taxed = row.sl.IsZero() ? 0 : at->taxed + row.rows;
        at->sre += row.sre;
        at->ynse += row.ynse;
        at->jmse += row.jmse;
        at->ynssde += row.ynssde;
        at->yjse += row.yjse;
    }
    return lines;
}

// "yyyy-MM-dd" of a stored date (its text starts with it).
std::string DateOf(const std::string& stored) {
    return stored.substr(0, 10);
}

}  // namespace

void TXSGZRReportFileGenerator::WriteCertificate(const std::string& path) {
    Ref<IKjywrInfo> agent = CurrentAgent();
    const std::string sdyf = DeclareInfo()->GetSDYF();
    std::vector<CertificateLine> lines = CertificateLines(GetDBMechanism().get(), agent->GetKJYWRID(), sdyf);
    // Lines without income are left out when the setting says so; the last is kept when it is the only
    // one left.
    if (GetSysConfig()->isKickOutZeroIncome()) {
        std::vector<CertificateLine> kept;
        for (size_t i = 0; i < lines.size(); ++i) {
            const CertificateLine& l = lines[i];
            if ((l.sre + l.ynssde).Units() > 0 || (i + 1 == lines.size() && kept.empty()))
                kept.push_back(l);
        }
        lines = std::move(kept);
    }
    // An empty certificate would let the declaration go to the bureau without its levy lines.
    if (lines.empty()) {
        TraceMessage(kXSGZRNoCertificateText);
        throw DocumentFailure(1000001, kXSGZRNoCertificateText);
    }
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string first = funcs->MonthFirstDay(sdyf).DateText(),
                      last = funcs->MonthLastDay(sdyf).DateText();
    const std::string today = Now().DateText();
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8);
    file.Write(TaxmlFrameStart("sbbyzxxbcrequest", "TaxML_I_GS_SB_010_Request_V1.0.xsd",
                               ReadDeclareFileSettings().taxmlDataNamespace));
    file.Write("<sbbyzxxHead>  <sfmxsb>1</sfmxsb></sbbyzxxHead>");
    std::string unused;
    int xh = 0;
    for (const CertificateLine& l : lines) {
        pugi::xml_document doc;
        pugi::xml_node line = doc.append_child("sbbyzxx");
        const std::pair<const char*, std::string> elements[] = {
            {"xh", std::to_string(++xh)},
            {"kjywrdjxh", agent->GetDJXH()},
            {"kjywrsbh", agent->GetKJYWRBM()},
            {"kjywrmc", agent->GetKJYWRMC()},
            {"zsjgDm", ""},
            {"zgswjgDm", agent->GetZGSWJG()},
            {"zgswskfjDm", agent->GetZGSWSKFJ_DM()},
            {"djzclxDm", agent->GetJJLX()},
            {"dwlsgxDm", agent->GetDWLSGX_DM()},
            {"zsxmDm", "10106"},
            {"grsdssdxmDm", items->GetSdxmdmnew(l.sdxm)},
            {"zspmDm", l.zspmdm},
            {"skssqq", first},
            {"skssqz", last},
            {"hssrtjlx", l.registration},
            {"sl1", RateText(l.sl)},
            {"yjse", ShortestText(l.yjse)},
            {"ybtse", ShortestText(l.ynse)},
            {"ynssde", ShortestText(l.ynssde)},
            {"ynse", ShortestText(l.ynse)},
            {"jmse", ShortestText(l.jmse)},
            {"mssre", "0"},
            {"sre", ShortestText(l.sre)},
            {"yzpzzlDm", "BDA0610137"},
            {"jkqx", ""},
            {"yskmDm", ""},
            {"ysfpblDm", ""},
            {"skgkDm", ""},
            {"zsdlfsDm", ""},
            {"nssbrq", today},
            {"skzlDm", ""},
            {"sksxDm", ""},
            {"sbfsDm", "32"},
            {"yjkqx", ""},
            {"yzfsrq", ""},
            {"hyDm", agent->GetHYDM()},
            {"zsfsDm", ""},
            {"zzsnsrlxDm", ""},
            {"kssl", "0"},
            {"kjskrc", std::to_string(l.taxed)},
            {"zfsrrc", std::to_string(l.rows)},
            {"jsyj", ""},
            {"kcse", ""},
            {"jdxzDm", agent->GetJDXZDM()},
            {"ssglyDm", agent->GetSSGLY_DM()},
            {"skssswjgDm", ""},
            {"lrrDm", "99999999999"},
            {"zcbbtzsxh", ""},
        };
        for (const auto& [name, value] : elements)
            AddText(line, name, value);
        file.Write(" ");
        file.Write(line, "", unused);
        file.Write("\r\n");
    }
    file.Write("</taxML>");
    file.Commit();
}

TXSGZRReportFileGenerator::TXSGZRReportFileGenerator()
    : TReportFileGenerator(
          {"SB0636", "BDA0610137", "A061005002", "v1.0", true, kXSGZRDocument, false, "GenerateRptXSG"}) {}

bool TXSGZRReportFileGenerator::GenerateBusinessReportFile(IProgressView* progress) {
    const bool written = Guarded("GenerateRptXSG", [&] {
        const std::string path = TempFolder() + kXSGZRDocument;
        WriteMainDocumentAt(path);
        AddBusinessFile(path);
        const std::string certificate = TempFolder() + kXSGZRCertificateDocument;
        WriteCertificate(certificate);
        AddBusinessFile(certificate);
        return true;
    });
    if (written && progress)
        progress->SetPosition(80);
    return written;
}

void TXSGZRReportFileGenerator::WriteMainDocumentAt(const std::string& path) {
    Ref<IKjywrInfo> agent = CurrentAgent();
    TDocumentContext context = MonthContext();
    const MonthSums totals = ReadTotals(context.Db(), context.Agent(), context.Month());
    if (totals.count == 0)
        throw DocumentFailure(1000003, kNoMonthRowsText);
    const std::pair<Amount, const char*> limits[] = {
        {totals.xjhj, "小计"}, {totals.ynssdze, kTaxableIncomeFigure}, {totals.ynse, "应纳税额"}};
    for (const auto& [total, name] : limits)
        if (total > kTotalLimit)
            throw DocumentFailure(1, std::string("当前月份【限售股转让所得报告表】【") + name +
                                         "项】合计值超上限，本系统暂不支持申报，请至税局办税大厅处理。");
    const ReservedPayees reserved = ReservedPayees::OfAgent(agent->GetKJYWRBM());
    const std::string today = Now().DateText();

    TXmlDocumentFile file(path, TXmlDocumentFile::Encoding::Utf8);
    // This report's layout names its version, and in its own order: xmlbh "v1.0" before bbh.
    const std::string dataNamespace = ReadDeclareFileSettings().taxmlDataNamespace;
    file.Write(XmlDeclaration("UTF-8") + "\r\n" +
               StartTag("taxML", {{"xsi:type", "xsgzrsdkjgrsdsbgbYwbw"},
                                  {"xmlbh", "v1.0"},
                                  {"bbh", "String"},
                                  {"xmlmc", "String"},
                                  {"xsi:schemaLocation", dataNamespace + " TaxMLBDA0610137_v1.0.xsd"},
                                  {"xmlns", dataNamespace},
                                  {"xmlns:xsi", kXsiNamespace}}));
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
                TraceError(PayeeMissingTrace(kOperation, nsrid));
                throw DocumentFailure(1, kXSGZRBadRowText);
            }
            if (rate == "0") {
                TraceError(IllegalRateTrace("纳税人ID：" + nsrid + "人员", rate));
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
