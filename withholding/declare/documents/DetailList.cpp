#include "withholding/declare/documents/DetailList.h"

#include <sstream>

#include "declaring/DeclaringTexts.h"
#include "declaring/PagedQuery.h"
#include "declaring/ReportFileGenerator.h"
#include "framework/module/Trace.h"
#include "withholding/declare/documents/FirstIncomeText.h"
#include "withholding/declare/documents/RowLayout.h"

namespace kwo {

namespace {

// Kinds of rows, by the rules of their columns and totals.
enum Kind { W, N, B, R, E, L, S };

const TLayoutCell kDetailRow[] = {
    {"xh", {"#xh", "#xh", "#xh", "#xh", "#xh", "#xh", "#xh"}},
    {"sfmxsb", {"'1", "'1", "'1", "'1", "'1", "'1", "'0"}},
    {"nsrxm", {"#nsrxm", "#nsrxm", "#nsrxm", "#nsrxm", "#nsrxm", "#nsrxm", ""}},
    {"sfzjlxdm", {"#sfzjlxdm", "#sfzjlxdm", "#sfzjlxdm", "#sfzjlxdm", "#sfzjlxdm", "#sfzjlxdm", ""}},
    {"sfzjlxmc", {"#sfzjlxmc", "#sfzjlxmc", "#sfzjlxmc", "#sfzjlxmc", "#sfzjlxmc", "#sfzjlxmc", ""}},
    {"sfzjhm", {"#sfzjhm", "#sfzjhm", "#sfzjhm", "#sfzjhm", "#sfzjhm", "#sfzjhm", ""}},
    {"gjhdqszdm", {"#gjhdqszdm", "#gjhdqszdm", "#gjhdqszdm", "#gjhdqszdm", "#gjhdqszdm", "#gjhdqszdm", ""}},
    {"gjhdqmc", {"#gjhdqmc", "#gjhdqmc", "#gjhdqmc", "#gjhdqmc", "#gjhdqmc", "#gjhdqmc", ""}},
    {"djxh", {"#djxh", "#djxh", "#djxh", "#djxh", "#djxh", "#djxh", ""}},
    {"zrrdah", {"#zrrdah", "#zrrdah", "#zrrdah", "#zrrdah", "#zrrdah", "#zrrdah", ""}},
    {"sdxmdm", {"#sdxmdm", "#sdxmdm", "#sdxmdm", "#sdxmdm", "#sdxmdm", "#sdxmdm", "#sdxmdm"}},
    {"sdxmmc", {"#sdxmmc", "#sdxmmc", "#sdxmmc", "#sdxmmc", "#sdxmmc", "#sdxmmc", "#sdxmmc"}},
    {"bqsre", {"BQSRE?0", "SRE", "SRE", "SRE", "SRE", "BQSRE", "SRE"}},
    {"ljsre", {"LJSRE", "SRE", "SRE", "SRE", "SRE", "LJSRE", "LJSRE"}},
    {"bqfy", {"", "FY", "", "", "", "BQFY", "FY"}},
    {"bqmssr", {"BQMSSR?0", "MSSD", "MSSD", "MSSD", "MSSD", "BQMSSR", "MSSD"}},
    {"ljmssr", {"LJMSSR", "MSSD", "MSSD", "MSSD", "MSSD", "LJMSSR", "MSSD"}},
    {"yjbjcfy", {"BQJCFY?0", "'0", "JCFY", "JCFY", "'0", "BQJCFY", "YJCFY"}},
    {"ljjbjcfy", {"JCFY", "'0", "'0", "JCFY", "'0", "JCFY", "LJJCFY"}},
    {"jbylbxf", {"JBYLAOBXF?0", "'0", "'0", "'0", "'0", "'0", "JBYLAOBXF"}},
    {"jbyilbxf", {"JBYLBXF?0", "'0", "'0", "'0", "'0", "'0", "JBYLBXF"}},
    {"sybxf", {"SYBXF?0", "'0", "'0", "'0", "'0", "'0", "SYBXF"}},
    {"zfgjj", {"ZFGJJ?0", "'0", "'0", "'0", "'0", "'0", "ZFGJJ"}},
    {"bqzxkcHj", {"BQZXKCHJ?0", "'0", "'0", "'0", "'0", "'0", "BQZXKCHJ"}},
    {"ljzxkcHj", {"ZXKC", "'0", "'0", "'0", "'0", "'0", "LJZXKC"}},
    {"nj", {"NJ?0", "NJ", "NJ", "'0", "'0", "NJ", "NJ"}},
    {"syjkbx", {"SYJKBX?0", "SYJKBX", "SYJKBX", "'0", "'0", "SYJKBX", "SYJKBX"}},
    {"syylbx", {"SYYLBX?0", "SYYLBX", "SYYLBX", "'0", "'0", "SYYLBX", "SYYLBX"}},
    {"qtje", {"QTJE?0", "QTJE", "QTJE", "QT", "QT", "QTJE", "QTJE"}},
    {"bqqtkcHj", {"BQQTKCHJ?0", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "BQQTKCHJ", "BQQTKCHJ"}},
    {"ljqtkcHj", {"QTKC", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "QTKC", "LJQTKC"}},
    {"znjyzc", {"ZNJYZC?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"sylrzc", {"SYLRZC?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"zfdklxzc", {"ZFDKLXZC?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"zfzjzc", {"ZFZJZC?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"jxjyzc", {"JXJYZC?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"bqzxfjkcHj", {"BQZXFJKCHJ?0", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"ljznjyzc", {"ZNJYZCLJ?0", "'0", "'0", "'0", "'0", "'0", "ZNJYZCLJ"}},
    {"ljsylrzc", {"SYLRZCLJ?0", "'0", "'0", "'0", "'0", "'0", "SYLRZCLJ"}},
    {"ljzfdklxzc", {"ZFDKLXZCLJ?0", "'0", "'0", "'0", "'0", "'0", "ZFDKLXZCLJ"}},
    {"ljzfzjzc", {"ZFZJZCLJ?0", "'0", "'0", "'0", "'0", "'0", "ZFZJZCLJ"}},
    {"ljjxjyzc", {"JXJYZCLJ?0", "'0", "'0", "'0", "'0", "'0", "JXJYZCLJ"}},
    {"ljzxfjkcHj", {"ZXFJKCHJLJ?0", "'0", "'0", "'0", "'0", "'0", "ZXFJKCHJLJ"}},
    {"bqzykcdjze", {"ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "BQZYKCDJZE", "ZYKCDJZE"}},
    {"ljzykcdjze",
     {"ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZE", "ZYKCDJZELJ", "LJZYKCDJZE"}},
    {"ljynssde", {"YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE"}},
    {"sl1", {"#rate", "#rate", "#rate", "#rate", "#rate", "#rate", "#rate"}},
    {"sskcs", {"SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS"}},
    {"ljynse", {"YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE"}},
    {"bqjmse", {"BQJMSE?0", "JMSE", "JMSE", "JMSE", "JMSE", "BQJMSE", "JMSE"}},
    {"ljjmse", {"LJJMSE", "JMSE", "JMSE", "JMSE", "JMSE", "LJJMSE", "JMSE"}},
    {"ljyingkjse", {"YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "#pos:YINGKJSE"}},
    {"bqyiyujse", {"BQYKJSE?0", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "BQYKJSE", "YKJSE"}},
    {"ljyiyujse", {"LJYKJSE?0", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "LJYKJSE", "YKJSE"}},
    {"ybtse", {"YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE"}},
    {"bz", {"BZ", "BZ", "BZ", "BZ", "BZ", "BZ", "BZ"}},
    {"bqsbsjbz", {"#int:SBSJBZ", "'0", "'0", "'0", "'0", "'0", "'0"}},
    {"ljfy", {"'0", "FY?0", "'0", "'0", "'0", "LJFY", "LJFY"}},
    {"yxkcdsf", {"'0", "'0", "'0", "'0", "'0", "YXKCDSF", "YXKCDSF"}},
};

const TLayoutCell kTotals[] = {
    {"hjBqsre", {"BQSRE", "SRE", "SRE", "SRE", "SRE", "BQSRE", "SRE"}},
    {"hjLjsre", {"LJSRE", "SRE", "SRE", "SRE", "SRE", "LJSRE", "LJSRE"}},
    {"hjBqfy", {"", "FY", "FY", "FY", "FY", "BQFY", "FY"}},
    {"hjLjfy", {"", "FY", "", "", "", "LJFY", "LJFY"}},
    {"hjBqmssr", {"BQMSSR", "MSSD", "MSSD", "MSSD", "MSSD", "BQMSSR", "MSSD"}},
    {"hjLjmssr", {"LJMSSR", "MSSD", "MSSD", "MSSD", "MSSD", "LJMSSR", "MSSD"}},
    {"hjLjjbjcfy", {"JCFY", "", "", "JCFY", "", "JCFY", "LJJCFY"}},
    {"hjJbylbxf", {"JBYLAOBXF", "", "", "", "", "", "JBYLAOBXF"}},
    {"hjJbyilbxf", {"JBYLBXF", "", "", "", "", "", "JBYLBXF"}},
    {"hjSybxf", {"SYBXF", "", "", "", "", "", "SYBXF"}},
    {"hjZfgjj", {"ZFGJJ", "", "", "", "", "", "ZFGJJ"}},
    {"hjBqzxkcHj", {"BQZXKCHJ", "", "", "", "", "", "BQZXKCHJ"}},
    {"hjLjzxkcHj", {"ZXKC", "", "", "", "", "", "LJZXKC"}},
    {"hjNj", {"NJ", "NJ", "NJ", "NJ", "NJ", "NJ", "NJ"}},
    {"hjSyjkbx", {"SYJKBX", "SYJKBX", "SYJKBX", "SYJKBX", "SYJKBX", "SYJKBX", "SYJKBX"}},
    {"hjSyylbx", {"SYYLBX", "SYYLBX", "SYYLBX", "SYYLBX", "SYYLBX", "SYYLBX", "SYYLBX"}},
    {"hjYxkcdsf", {"", "", "", "", "", "YXKCDSF", "YXKCDSF"}},
    {"hjQtje", {"QTJE", "QTJE", "QTJE", "QT", "QT", "QTJE", "QTJE"}},
    {"hjBqqtkcHj", {"BQQTKCHJ", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "BQQTKCHJ", "BQQTKCHJ"}},
    {"hjLjqtkcHj", {"QTKC", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "QTKC", "LJQTKC"}},
    {"hjZnjyzc", {"ZNJYZC", "", "", "", "", "", ""}},
    {"hjSylrzc", {"SYLRZC", "", "", "", "", "", ""}},
    {"hjZfdklxzc", {"ZFDKLXZC", "", "", "", "", "", ""}},
    {"hjZfzjzc", {"ZFZJZC", "", "", "", "", "", ""}},
    {"hjJxjyzc", {"JXJYZC", "", "", "", "", "", ""}},
    {"hjBqzxfjkcHj", {"BQZXFJKCHJ", "", "", "", "", "", ""}},
    {"hjLjznjyzc", {"ZNJYZCLJ", "", "", "", "", "", "ZNJYZCLJ"}},
    {"hjLjsylrzc", {"SYLRZCLJ", "", "", "", "", "", "SYLRZCLJ"}},
    {"hjLjzfdklxzc", {"ZFDKLXZCLJ", "", "", "", "", "", "ZFDKLXZCLJ"}},
    {"hjLjzfzjzc", {"ZFZJZCLJ", "", "", "", "", "", "ZFZJZCLJ"}},
    {"hjLjjxjyzc", {"JXJYZCLJ", "", "", "", "", "", "JXJYZCLJ"}},
    {"hjLjzxfjkcHj", {"ZXFJKCHJLJ", "", "", "", "", "", "ZXFJKCHJLJ"}},
    {"hjBqzykcdjze", {"ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "BQZYKCDJZE", "ZYKCDJZE"}},
    {"hjLjzykcdjze",
     {"ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "LJZYKCDJZE"}},
    {"hjLjynssde", {"YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE"}},
    {"hjLjynse", {"YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE"}},
    {"hjBqjmse", {"BQJMSE", "JMSE", "JMSE", "JMSE", "JMSE", "BQJMSE", "JMSE"}},
    {"hjLjjmse", {"LJJMSE", "JMSE", "JMSE", "JMSE", "JMSE", "LJJMSE", "JMSE"}},
    {"hjLjyingkjse",
     {"YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "#pos:YINGKJSE"}},
    {"hjBqyiyujse", {"BQYKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "BQYKJSE", "YKJSE"}},
    {"hjLjyiyujse", {"LJYKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "LJYKJSE", "YKJSE"}},
    {"hjYbtse", {"YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE"}},
};
static_assert(std::size(kTotals) == kReportTotalCount);

// How a source writes sdxmdm.
enum class ItemCode { Declared, Declared0401, Unchanged };

struct TDetailSource {
    Kind kind;
    ItemCode itemCode;
    TPagedStatement statement;
};

// Statements of the sources whose rows take the payee's income rows of the item together: one result
// row per calculation row (grouped by its key), the income amounts summed over the rows and {BZ} the
// first row's remark.
const char* const kS1 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS BQSRE, A.SRE AS LJSRE, SUM(B.MSSD) AS BQMSSR, A.MSSR AS LJMSSR, "
    "A.JCFY, SUM(B.JBYLAOBXF) AS JBYLAOBXF, SUM(B.JBYLBXF) AS JBYLBXF, SUM(B.SYBXF) AS SYBXF, "
    "SUM(B.ZFGJJ) AS ZFGJJ, SUM(B.BQZXKCHJ) AS BQZXKCHJ, A.ZXKC, SUM(B.NJ) AS NJ, SUM(B.SYJKBX) AS SYJKBX, "
    "SUM(B.SYYLBX) AS SYYLBX, SUM(B.QTJE) AS QTJE, SUM(B.BQQTKCHJ) AS BQQTKCHJ, A.QTKC, "
    "SUM(B.ZNJYZC) AS ZNJYZC, SUM(B.DBYLZC) AS DBYLZC, SUM(B.SYLRZC) AS SYLRZC, "
    "SUM(B.ZFDKLXZC) AS ZFDKLXZC, SUM(B.ZFZJZC) AS ZFZJZC, SUM(B.BQZXFJKCHJ) AS BQZXFJKCHJ, A.ZXFJKC, "
    "A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS BQJMSE, A.JMSE AS LJJMSE, A.YINGKJSE, "
    "SUM(B.YKJSE) AS BQYKJSE, A.YKJSE AS LJYKJSE, A.YBTSE, {BZ} AS BZ, A.SBSJBZ, SUM(B.JCFY) AS BQJCFY, "
    "SUM(B.JXJYZC) AS JXJYZC, SUM(B.ZYKCDJZE) AS ZYKCDJZE, SUM(B.DBYLZCLJ) AS DBYLZCLJ, "
    "SUM(B.SYLRZCLJ) AS SYLRZCLJ, SUM(B.ZFDKLXZCLJ) AS ZFDKLXZCLJ, SUM(B.ZFZJZCLJ) AS ZFZJZCLJ, "
    "SUM(B.JXJYZCLJ) AS JXJYZCLJ, SUM(B.ZNJYZCLJ) AS ZNJYZCLJ, SUM(B.ZXFJKCHJLJ) AS ZXFJKCHJLJ, "
    "A.ZYKCDJZE AS ZYKCDJZELJ FROM {A} A LEFT JOIN {B} B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF "
    "AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";
const char* const kS2 =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ,YNSSDE, SL, SSKCS, YNSE, JMSE, "
    "YINGKJSE, YKJSE, YBTSE, BZ,B.FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ FROM {A} A, {B} B WHERE "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND A.WYID = B.WYID";
const char* const kS3 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS SRE, SUM(B.MSSD) AS MSSD, SUM(B.NJ) AS NJ, "
    "SUM(B.SYJKBX) AS SYJKBX, SUM(B.SYYLBX) AS SYYLBX, SUM(B.QTJE) AS QTJE, SUM(B.BQQTKCHJ) AS BQQTKCHJ, "
    "A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS JMSE, A.YINGKJSE, SUM(B.YKJSE) AS YKJSE, A.YBTSE, {BZ} "
    "AS BZ, 0.00 AS FY, "
    "SUM(B.ZYKCDJZE) AS ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, A.JCFY FROM {A} A, {B} B WHERE "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM";
const char* const kS4 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS SRE, SUM(B.MSSD) AS MSSD, 0 as NJ, 0 as SYJKBX, 0 as SYYLBX, "
    "SUM(B.QT) AS QT, SUM(B.QT) as QT2, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS JMSE, A.YINGKJSE, "
    "SUM(B.YKJSE) AS YKJSE, A.YBTSE, {BZ} AS BZ, 0.00 AS FY, SUM(B.ZYKCDJZE) AS ZYKCDJZE, "
    "A.ZYKCDJZE AS ZYKCDJZELJ, SUM(B.JCFY) AS JCFY FROM {A} A, {B} B WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND "
    "A.SDXM = B.SDXM";
const char* const kS5 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE + B.LJSRE + 0.00) as SRE, SUM(B.MSSD) AS MSSD, 0 as NJ, "
    "0 as SYJKBX, 0 as SYYLBX, SUM(B.QT) AS QT, 0 as BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, "
    "SUM(B.JMSE) AS JMSE, A.YINGKJSE, SUM(B.YKJSE) AS YKJSE, A.YBTSE, {BZ} AS BZ, 0.00 AS FY, "
    "SUM(B.ZYKCDJZE) AS ZYKCDJZE, SUM(B.ZYKCDJZE) AS ZYKCDJZELJ, 0 as JCFY FROM {A} A, {B} B WHERE "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM";
const char* const kS6 =
    "SELECT A.NSRID, A.SDXM, SUM(B.SRE) AS BQSRE, A.SRE AS LJSRE, SUM(B.MSSD) AS BQMSSR, A.MSSR AS LJMSSR, "
    "A.JCFY, SUM(B.NJ) AS NJ, SUM(B.SYJKBX) AS SYJKBX, SUM(B.SYYLBX) AS SYYLBX, SUM(B.QTJE) AS QTJE, "
    "SUM(B.BQQTKCHJ) AS BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, SUM(B.JMSE) AS BQJMSE, "
    "A.JMSE AS LJJMSE, A.YINGKJSE, SUM(B.YKJSE) AS BQYKJSE, A.YKJSE AS LJYKJSE, A.YBTSE, {BZ} AS BZ, "
    "SUM(B.JCFY) AS BQJCFY, A.ZYKCDJZE AS ZYKCDJZELJ, SUM(B.ZYKCDJZE) AS BQZYKCDJZE, SUM(B.FY) AS BQFY, "
    "A.FY AS LJFY, A.QTKC, SUM(B.YXKCDSF) AS YXKCDSF FROM {A} A LEFT JOIN {B} B ON A.KJYWRID = B.KJYWRID "
    "AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF";
// The summary rows carry no special-additional deductions of the month; only the columns the rows
// and totals use are read.
const char* const kS7 =
    "SELECT SDXM, SL, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ, NJ,SYJKBX,SYYLBX,YJCFY,FY,"
    "LJSRE,LJFY,LJJCFY,LJZXKC,LJQTKC,LJZYKCDJZE,YNSSDE,SSKCS,YNSE,YBTSE,QTJE,BQQTKCHJ,KCJJCHJ,JMSE,YKJSE,"
    "GXBZ,BZ,ZYKCDJZE,ZNJYZCLJ,DBYLZCLJ,JXJYZCLJ,SYLRZCLJ,ZFDKLXZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, YXKCDSF, "
    "(YNSE-JMSE) AS YINGKJSE FROM KWO_YKYJ_HZSJMXB A WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF";

std::string WithTables(std::string text, const std::string& a, const std::string& b) {
    text.replace(text.find("{A}"), 3, a);
    if (const size_t at = text.find("{B}"); at != std::string::npos)
        text.replace(at, 3, b);
    return text;
}

// A source whose rows join to their income row by WYID.
TDetailSource Joined(Kind kind, ItemCode itemCode, const char* sql, const std::string& a,
                     const std::string& b) {
    return {kind, itemCode, {a, {"NSRID", "SDXM", "WYID"}, WithTables(sql, a, b), {}, ", B.rowid", {}}};
}

std::vector<TDetailSource> DetailSources(TDocumentContext& context, const TIncomeTables& t,
                                         const std::string& summaryCodes) {
    // A source whose rows take the payee's income rows of the item in `b` together.
    auto grouped = [&](Kind kind, ItemCode itemCode, const char* sql, const std::string& a,
                       const std::string& b) {
        std::string text = WithTables(sql, a, b);
        text.replace(text.find("{BZ}"), 4, FirstIncomeText(context.Db(), b, "BZ", kDetailOperation));
        TDetailSource source{kind, itemCode, {a, {"NSRID", "SDXM"}, std::move(text), {}, {}, {}}};
        source.statement.perKey = true;
        return source;
    };
    std::vector<TDetailSource> sources = {
        grouped(W, ItemCode::Declared, kS1, "KWO_YKYJ_GZXJFCB", t.gzxj),
        Joined(N, ItemCode::Declared0401, kS2, "KWO_YKYJ_FGZXJJSB", t.lwbc),
        grouped(B, ItemCode::Declared, kS3, "KWO_YKYJ_QNJMXJSB", t.qnj),
        grouped(B, ItemCode::Declared, kS3, "KWO_YKYJ_NJLQJSB", t.njlq),
        grouped(B, ItemCode::Declared, kS3, "KWO_YKYJ_JCLDHTYCXBCJSB", t.jcldhtycxbc),
        grouped(R, ItemCode::Declared, kS4, "KWO_YKYJ_TQTXJSB", t.tqtx),
        grouped(E, ItemCode::Declared, kS5, "KWO_YKYJ_GRGQJLSRJSB", t.gqjl),
        grouped(L, ItemCode::Unchanged, kS6, "KWO_YKYJ_FGZXJLJJSB", t.lwbc),
    };
    // The income items declared as summaries, each a bound parameter; none: the source is not read.
    std::istringstream lines(summaryCodes);
    TPagedStatement summary{"KWO_YKYJ_HZSJMXB", {"SDXM", "SL"}, kS7, {}, {}, {}};
    for (std::string code; std::getline(lines, code);) {
        if (!code.empty() && code.back() == '\r')
            code.pop_back();
        if (code.empty())
            continue;
        const std::string name = "C" + std::to_string(summary.texts.size());
        summary.filter += (summary.texts.empty() ? " AND A.SDXM IN (:" : ", :") + name;
        summary.texts.emplace_back(name, code);
    }
    if (!summary.texts.empty()) {
        summary.filter += ")";
        sources.push_back({S, ItemCode::Unchanged, std::move(summary)});
    }
    return sources;
}

}  // namespace

int WriteDetailList(TXmlDocumentFile& file, TDocumentContext& context, const TIncomeTables& tables,
                    const std::string& summaryCodes, std::span<Amount> totals) {
    file.Write("<zhsdykyjbgbLjMxLb>");
    int xh = 0;
    for (const TDetailSource& source : DetailSources(context, tables, summaryCodes)) {
        TRowLayout row(kDetailRow, source.kind);
        TTotalsLayout sums(kTotals, source.kind);
        TPagedQuery query(context.Db(), source.statement, context.Agent(), context.Month(), kDetailOperation);
        for (Ref<IDBQuery> page; query.Next(page);) {
            row.Bind(page.get());
            sums.Bind(page.get());
            Ref<IDBFields> fields = page->GetFields();
            const TRowFields f(fields.get());
            std::string block;
            for (; !page->IsEof(); page->Next()) {
                TRowValues values;
                values.rate = RateText(f.sl->AsCurrency());
                Ref<INsrItem> payee;
                if (source.kind == S) {
                    if (values.rate == "0") {
                        TraceError(IllegalRateTrace("汇总申报数据中", values.rate));
                        throw DocumentFailure(1, kRateZeroText);
                    }
                } else {
                    payee = context.PayeeOf(f.nsrid->AsString(), kDetailOperation);
                    RefuseZeroRate(values.rate, payee.get());
                }
                values.xh = ++xh;
                values.payee = payee.get();
                const std::string code = f.sdxm->AsString();
                values.sdxmdm = source.itemCode == ItemCode::Unchanged ? code
                                : source.itemCode == ItemCode::Declared0401 && code == "0400"
                                    ? "0401"
                                    : context.SdxmDeclarationCode(code);
                values.sdxmmc = context.SdxmName(code);
                row.Append(block, "zhsdykyjbgbLjMx", values, context);
                sums.AddTo(totals);
            }
            file.Write(block);
        }
    }
    file.Write("</zhsdykyjbgbLjMxLb>");
    return xh;
}

void WriteTotals(TXmlDocumentFile& file, std::span<const Amount> totals) {
    pugi::xml_document doc;
    pugi::xml_node hj = doc.append_child("zhsdykyjbgbLjMxHj");
    for (size_t i = 0; i < std::size(kTotals); ++i)
        AddText(hj, kTotals[i].element, totals[i].Format(2));
    std::string unused;
    file.Write(hj, "", unused);
}

}  // namespace kwo
