#include "withholding/declare/documents/SummaryList.h"

#include "declaring/PagedQuery.h"
#include "framework/module/Trace.h"
#include "withholding/declare/documents/RowLayout.h"

namespace kwo {

namespace {

const TLayoutCell kSummaryRow[] = {
    {"xh", {"#xh"}},
    {"nsrxm", {"#nsrxm"}},
    {"sfzjlxdm", {"#sfzjlxdm"}},
    {"sfzjlxmc", {"#sfzjlxmc"}},
    {"sfzjhm", {"#sfzjhm"}},
    {"gjhdqszdm", {"#gjhdqszdm"}},
    {"gjhdqmc", {"#gjhdqmc"}},
    {"djxh", {"#djxh"}},
    {"zrrdah", {"#zrrdah"}},
    {"sdxmdm", {"#sdxmdm"}},
    {"sdxmmc", {"#sdxmmc"}},
    {"ljsre", {"SRE"}},
    {"ljfy", {"FY?0"}},
    {"ljmssr", {"MSSR"}},
    {"ljjbjcfy", {"JCFY"}},
    {"ljzxkcHj", {"ZXKC"}},
    {"ljqtkcHj", {"QTKC"}},
    {"ljzxfjkcHj", {"ZXFJKC"}},
    {"ljzykcdjze", {"ZYKCDJZE?0"}},
    {"ljynssde", {"YNSSDE"}},
    {"sl1", {"#rate"}},
    {"sskcs", {"SSKCS"}},
    {"ljynse", {"YNSE"}},
    {"ljjmse", {"JMSE"}},
    {"ljyingkjse", {"YINGKJSE"}},
    {"ljyiyujse", {"YKJSE"}},
    {"ybtse", {"YBTSE"}},
};

// How a section writes sdxmdm.
enum class ItemCode { WagesGroup, Declared0401, Unchanged };

struct TSummarySection {
    ItemCode itemCode;
    TPagedStatement statement;
};

// The wages of the first section come under the wages group code, bound as :GROUP.
const char* const kH1Wages =
    "SELECT NSRID, :GROUP AS SDXM, (SRE + 0.0) AS SRE, (MSSR + 0.0) AS MSSR, (JCFY + 0.0) AS JCFY, "
    "(ZXKC + 0.0) AS ZXKC, (QTKC + 0.0) AS QTKC, (ZXFJKC + 0.0) AS ZXFJKC,(YNSSDE + 0.0) AS YNSSDE, "
    "(SL + 0.0) AS SL, (SSKCS + 0.0) AS SSKCS, (YNSE + 0.0) AS YNSE, (JMSE + 0.0) AS JMSE, "
    "(YINGKJSE + 0.0) AS YINGKJSE, (YKJSE + 0.0) AS YKJSE, (YBTSE + 0.0) AS YBTSE, "
    "(ZYKCDJZE + 0.0) AS ZYKCDJZE,0.0 as FY FROM KWO_YKYJ_GZXJJSB A WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF";
const char* const kH1Labour =
    "SELECT A.NSRID, A.SDXM, (SRE + 0.0) AS SRE, (MSSD + 0.0) AS MSSR, 0.0 AS JCFY, 0.0 AS ZXKC, "
    "(BQQTKCHJ + 0.0) AS QTKC,0.0 AS ZXFJKC, (YNSSDE + 0.0) AS YNSSDE, (SL + 0.0) AS SL, "
    "(SSKCS + 0.0) AS SSKCS, (YNSE + 0.0) AS YNSE, (JMSE + 0.0) AS JMSE, (YINGKJSE + 0.0) AS YINGKJSE, "
    "(YKJSE + 0.0) AS YKJSE, (YBTSE + 0.0) AS YBTSE, (A.ZYKCDJZE + 0.0) AS ZYKCDJZE, (B.FY + 0.0) AS FY "
    "FROM {A} A, {B} B WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND "
    "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND A.WYID = B.WYID";
// The sections below take the payee's income rows of the item together: one result row per
// calculation row (grouped by its key), the income amounts summed over the rows.
const char* const kH1Bonus =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE + 0.0) AS SRE, SUM(B.MSSD + 0.0) AS MSSR, (A.JCFY + 0.0) AS JCFY, "
    "0.0 AS ZXKC, SUM(B.BQQTKCHJ + 0.0) AS QTKC,0.0 AS ZXFJKC, (A.YNSSDE + 0.0) AS YNSSDE, "
    "(A.SL + 0.0) AS SL, (A.SSKCS + 0.0) AS SSKCS, (A.YNSE + 0.0) AS YNSE, SUM(B.JMSE + 0.0) AS JMSE, "
    "(A.YINGKJSE + 0.0) AS YINGKJSE, SUM(B.YKJSE + 0.0) AS YKJSE, (A.YBTSE + 0.0) AS YBTSE, "
    "(A.ZYKCDJZE + 0.0) AS ZYKCDJZE, 0.0 as FY FROM {A} A, {B} B WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND "
    "A.SDXM = B.SDXM";
const char* const kH2 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS SRE, SUM(B.MSSD) AS MSSR, 0.0 AS JCFY, 0.0 AS ZXKC, "
    "SUM(B.BQQTKCHJ) AS QTKC,0.0 AS ZXFJKC, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS JMSE, "
    "A.YINGKJSE, SUM(B.YKJSE) AS YKJSE, A.YBTSE, A.ZYKCDJZE, 0.0 AS FY FROM {A} A, {B} B WHERE "
    "A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID  AND A.SDXM = B.SDXM AND "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";
const char* const kH3 =
    " SELECT A.NSRID, A.SDXM, SUM(B.SRE + B.LJSRE + 0.00) AS SRE, SUM(B.MSSD) AS MSSR, 0.0 AS JCFY, "
    "0.0 AS ZXKC, SUM(B.QT) AS QTKC,  0.0 AS ZXFJKC, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS JMSE, "
    "A.YINGKJSE, SUM(B.YKJSE) AS YKJSE, A.YBTSE, SUM(B.ZYKCDJZE) AS ZYKCDJZE, 0.0 AS FY  FROM {A} A, {B} B "
    "WHERE A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID  AND A.SDXM = B.SDXM AND "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";
const char* const kH4 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS SRE, SUM(B.MSSD) AS MSSR, SUM(B.JCFY) AS JCFY, 0.0 AS ZXKC, "
    "SUM(B.QT) AS QTKC,0.0 AS ZXFJKC, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS JMSE, A.YINGKJSE, "
    "SUM(B.YKJSE) AS YKJSE, A.YBTSE, A.ZYKCDJZE, 0.0 AS FY FROM {A} A, {B} B WHERE "
    "A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID  AND A.SDXM = B.SDXM AND "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";
const char* const kH5 =
    "SELECT NSRID, SDXM, SRE, FY, MSSR, JCFY, 0.0 AS ZXKC, QTKC, 0.0 AS ZXFJKC, YNSSDE, SL, SSKCS, YNSE, "
    "JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE FROM KWO_YKYJ_FGZXJLJJSB A WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF";

std::string WithTables(std::string text, const std::string& a, const std::string& b) {
    if (const size_t at = text.find("{A}"); at != std::string::npos)
        text.replace(at, 3, a);
    if (const size_t at = text.find("{B}"); at != std::string::npos)
        text.replace(at, 3, b);
    return text;
}

TSummarySection Section(ItemCode itemCode, const char* sql, const std::string& a, const std::string& b,
                        std::vector<std::string> keys, const char* tieBreak) {
    return {itemCode, {a, std::move(keys), WithTables(sql, a, b), {}, tieBreak, {}}};
}

// A section whose rows take the payee's income rows of the item in `b` together.
TSummarySection Grouped(ItemCode itemCode, const char* sql, const std::string& a, const std::string& b) {
    TSummarySection section = Section(itemCode, sql, a, b, {"NSRID", "SDXM"}, "");
    section.statement.perKey = true;
    return section;
}

std::vector<TSummarySection> SummarySections(const TIncomeTables& t, const std::string& wagesGroup) {
    TSummarySection wages = Section(ItemCode::WagesGroup, kH1Wages, "KWO_YKYJ_GZXJJSB", "", {"NSRID"}, "");
    wages.statement.texts.emplace_back("GROUP", wagesGroup);
    return {
        wages,
        Section(ItemCode::WagesGroup, kH1Labour, "KWO_YKYJ_FGZXJJSB", t.lwbc, {"NSRID", "SDXM", "WYID"},
                ", B.rowid"),
        Grouped(ItemCode::WagesGroup, kH1Bonus, "KWO_YKYJ_QNJMXJSB", t.qnj),
        Grouped(ItemCode::Declared0401, kH2, "KWO_YKYJ_NJLQJSB", t.njlq),
        Grouped(ItemCode::Declared0401, kH2, "KWO_YKYJ_JCLDHTYCXBCJSB", t.jcldhtycxbc),
        Grouped(ItemCode::Declared0401, kH3, "KWO_YKYJ_GRGQJLSRJSB", t.gqjl),
        Grouped(ItemCode::Declared0401, kH4, "KWO_YKYJ_TQTXJSB", t.tqtx),
        Section(ItemCode::Unchanged, kH5, "KWO_YKYJ_FGZXJLJJSB", "", {"NSRID", "SDXM"}, ""),
    };
}

}  // namespace

int WriteSummaryList(TXmlDocumentFile& file, TDocumentContext& context, const TIncomeTables& tables) {
    file.Write("<zhsdykyjbgbLjHzMxLb>");
    const std::string wagesGroup = context.WagesGroupCode();
    TRowLayout row(kSummaryRow, 0);
    int xh = 0;
    for (const TSummarySection& section : SummarySections(tables, wagesGroup)) {
        TPagedQuery query(context.Db(), section.statement, context.Agent(), context.Month(),
                          kSummaryOperation);
        for (Ref<IDBQuery> page; query.Next(page);) {
            row.Bind(page.get());
            Ref<IDBFields> fields = page->GetFields();
            const TRowFields f(fields.get());
            std::string block;
            for (; !page->IsEof(); page->Next()) {
                Ref<INsrItem> payee = context.PayeeOf(f.nsrid->AsString(), kSummaryOperation);
                TRowValues values;
                values.xh = ++xh;
                values.rate = RateText(f.sl->AsCurrency());
                RefuseZeroRate(values.rate, payee.get());
                values.payee = payee.get();
                const std::string code = f.sdxm->AsString();
                if (section.itemCode == ItemCode::Unchanged ||
                    (section.itemCode == ItemCode::WagesGroup && code == wagesGroup))
                    values.sdxmdm = code;
                else
                    values.sdxmdm = code == "0400" ? "0401" : context.SdxmDeclarationCode(code);
                values.sdxmmc = context.SdxmName(code);
                row.Append(block, "zhsdykyjbgbLjHzMx", values, context);
            }
            file.Write(block);
        }
    }
    file.Write("</zhsdykyjbgbLjHzMxLb>");
    return xh;
}

}  // namespace kwo
