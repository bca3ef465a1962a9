#include "deductions/exchange/UnitRecords.h"

#include <set>
#include <string_view>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCBaseImpl.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

using namespace zxfjkc_json;

const char* const kNoUpdateLocal = "本地已经存在无需更新。";
const char* const kNoUpdateVoid = "该记录是无效数据，无需更新。";
const char* const kNoUpdateUnknown = "无此记录，但是采集来源非纳税人或该记录是无效的，无需更新。";
const char* const kNoUpdateOlder = "有此记录，但是本地记录是最新时间，无需更新。";
const char* const kNoDate = "0100-01-01";

// Whether `set` holds `first` + "_" + `second`; the key is put together in a buffer kept for the next
// record rather than allocated for each.
bool HasKey(const std::unordered_set<std::string>& set, const std::string& first, const std::string& second) {
    thread_local std::string key;
    key.assign(first).append(1, '_').append(second);
    return set.count(key) != 0;
}

// The values every record carries, trimmed.
struct Common {
    std::string cjlsh, cjxh, kcnd, yxbz, zxgxsj, source, ywzy;
};

// One record being built. The person download's records carry their kind's keys themselves (`body` is
// the record), their year as sbkcnd and their time as the date number cjrq.
struct Ctx {
    Ctx(const ZXFJKCRecordEnv& e, const ZXFJKCStoredState& s, std::string id, const json& r)
        : env(e), state(s), nsrid(std::move(id)), record(r) {}
    const ZXFJKCRecordEnv& env;
    const ZXFJKCStoredState& state;
    Ctx(const Ctx& other)
        : env(other.env),
          state(other.state),
          nsrid(other.nsrid),
          record(other.record),
          owned(other.owned),
          body(other.body == &other.owned ? &owned : other.body),
          c(other.c),
          person(other.person),
          degree(other.degree),
          written(other.written) {}
    Ctx& operator=(const Ctx&) = delete;
    // The record's body: one parsed here, or one that outlives the record's building.
    const json& Body() const { return *body; }
    void OwnBody(json value) {
        owned = std::move(value);
        body = &owned;
    }
    void UseBody(const json& value) { body = &value; }

    std::string nsrid;
    const json& record;
    json owned;
    const json* body = &owned;
    Common c;
    bool person = false;
    int degree = -1;  // continuing education: 1 degree, 0 vocational, -1 as sfxljy says
    std::set<std::string>* written = nullptr;  // person download: co-supporters written for the payee
};

// The record's body: read in place when the download has parsed its text already, else parsed here.
void BodyOf(Ctx& x) {
    auto it = x.record.find("bmxxxx");
    if (it != x.record.end() && it->is_object())
        x.UseBody(*it);
    else
        x.OwnBody(ParseObjectAt(x.record, "bmxxxx"));
}

// The validity of a record as written: the unit download's texts (trimmed or as delivered), the person
// download's date numbers as dates (or date-times).
std::string Period(const Ctx& x, const char* key, bool trimmed, bool withTime) {
    if (x.person) {
        const DateTime d = Date(x.record, key);
        return withTime ? ZXFJKCDateTimeText(d) : ZXFJKCDateText(d);
    }
    return trimmed ? Trimmed(x.record, key) : Text(x.record, key);
}

// A value the unit download trims and the person download takes as delivered.
std::string UnitTrimmed(const Ctx& x, const json& object, const char* key) {
    return x.person ? Text(object, key) : Trimmed(object, key);
}

bool Degree(const Ctx& x) {
    return x.degree < 0 ? Truth(x.Body(), "sfxljy") : x.degree == 1;
}

// A text of the record cleaned as the environment cleans names and numbers.
std::string Cleaned(const Ctx& x, const json& object, const char* key) {
    return TextThen(object, key, x.env.clean);
}

// A flag column's integer, as the base functions write it.
int64_t Flag(const Ctx& x, bool value) {
    return x.env.flag(value);
}

Common ReadCommon(const json& record, const json& body) {
    Common c;
    c.cjlsh = Trimmed(record, "cjlsh");
    c.cjxh = Trimmed(record, "cjxh");
    c.kcnd = Trimmed(record, "kcnd");
    c.yxbz = Trimmed(record, "yxbz");
    c.zxgxsj = Trimmed(record, "zxgxsj");
    c.source = SourceFlagOf(Text(record, "cjrlxDm"));
    c.ywzy = Trimmed(body, "ywzy");
    return c;
}

// The spouse of rent, children's education and elderly support: "null" reads as empty.
struct Spouse {
    std::string poxm, pozzhm;
    int64_t pozzlx = 0;
};

Spouse SpouseOf(const Ctx& x) {
    Spouse s;
    s.poxm = x.env.clean(NotNull(x.Body(), "nsrpoxm"));
    s.pozzhm = Cleaned(x, x.Body(), "nsrposfzjhm");
    if (s.pozzhm == "null")
        s.pozzhm.clear();
    s.pozzlx = WholeNumber(Text(x.Body(), "nsrposfzjlxDm"));
    return s;
}

ZXFJKCStatement DetailRemoval(const Ctx& x, const char* table) {
    return {
        ZXFJKCSharedText("DELETE FROM ", table,
                         " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND AND CJXH = :CJXH"),
        {int64_t{x.env.agent}, x.nsrid, x.c.kcnd, x.c.cjxh}};
}

// All of the payee's rows of the table and year.
ZXFJKCStatement RemoveOfPayee(const Ctx& x, const char* table) {
    return {ZXFJKCSharedText("DELETE FROM ", table,
                             " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND"),
            {int64_t{x.env.agent}, x.nsrid, x.c.kcnd}};
}

ZXFJKCStatement SetUpdated(const Ctx& x, const char* table) {
    return {ZXFJKCSharedText("UPDATE ", table,
                             " SET SFGX = 1 WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND"),
            {int64_t{x.env.agent}, x.nsrid, x.c.kcnd}};
}

// The head of a kind: the columns every head writes alike (a fresh serial, reported, not yet declared),
// then `own` those of its kind.
ZXFJKCStatement HeadRow(const Ctx& x, const char* table, std::initializer_list<ZXFJKCColumn> own) {
    return ReplaceInto(table,
                       {{"KJYWRID", int64_t{x.env.agent}},
                        {"NSRID", x.nsrid},
                        {"BSND", x.c.kcnd},
                        {"WYSBH", x.env.newSerial()},
                        {"YBLSH", std::string()},
                        {"SBBZ", int64_t{2}},
                        {"FKXX", std::string()},
                        {"GXSJ", x.c.zxgxsj},
                        {"SFYBS", Flag(x, true)}},
                       own);
}

// A detail row: `own` the columns of its kind, then those every detail row writes alike, the validity
// trimmed and with its time as the kind writes it.
ZXFJKCStatement DetailRow(const Ctx& x, const char* table, bool trimmed, bool withTime,
                          std::initializer_list<ZXFJKCColumn> own) {
    return ReplaceInto(table, own,
                       {{"KJYWRID", int64_t{x.env.agent}},
                        {"NSRID", x.nsrid},
                        {"WYID", x.env.newRowId()},
                        {"BSND", x.c.kcnd},
                        {"KCYXQQ", Period(x, "kcyxqq", trimmed, withTime)},
                        {"KCYXQZ", Period(x, "kcyxqz", trimmed, withTime)},
                        {"CJSJ", x.c.zxgxsj},
                        {"CJLY", x.c.source},
                        {"CZZT", int64_t{0}},
                        {"FKXX", std::string()},
                        {"SBBZ", int64_t{2}},
                        {"CJXH", x.c.cjxh},
                        {"CJYBLSH", x.c.cjlsh},
                        {"TMZY", x.c.ywzy}});
}

// The head of a kind with a spouse: children's education, housing rent.
ZXFJKCStatement SpouseHead(const Ctx& x, const char* table) {
    Spouse s = SpouseOf(x);
    return HeadRow(x, table,
                   {{"HASPO", Flag(x, Yes(Trimmed(x.Body(), "sfypo")))},
                    {"POXM", s.poxm},
                    {"POZZLX", s.pozzlx},
                    {"POZZHM", s.pozzhm},
                    {"POGJDQ", x.env.chinaCode}});
}

// Children's education.
ZXFJKCStatement SpouseUpdate(const Ctx& x, const char* table) {
    Spouse s = SpouseOf(x);
    return {ZXFJKCSharedText(
                "UPDATE ", table,
                " SET SFGX = 1, HASPO = :HASPO, POXM = :POXM, POZZLX = :POZZLX, POZZHM = :POZZHM, POGJDQ = "
                ":POGJDQ WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND"),
            {Flag(x, Yes(Trimmed(x.Body(), "sfypo"))), s.poxm, s.pozzlx, s.pozzhm, x.env.chinaCode,
             int64_t{x.env.agent}, x.nsrid, x.c.kcnd}};
}

ZXFJKCStatement ZnjyDetail(const Ctx& x, const char* table) {
    const json& b = x.Body();
    return DetailRow(x, table, false, false,
                     {{"GX", std::string()},
                      {"ZNXM", Cleaned(x, b, "xm")},
                      {"ZNZZLX", Trimmed(b, "sfzjlxDm")},
                      {"ZNZZHM", Cleaned(x, b, "sfzjhm")},
                      {"ZNCSNY", ZXFJKCDateText(Date(b, "csrq"))},
                      {"ZNGJDQ", Trimmed(b, "gjhdqszDm")},
                      {"JDGJDQ", Text(b, "jdgjhdqszDm")},
                      {"JDXX", Cleaned(x, b, "jdxx")},
                      {"SJYJD", Text(b, "sjyjdDm")},
                      {"SJYRQQ", OptionalDateText(b, "sjyrqq")},
                      {"SJYRQZ", OptionalDateText(b, "yjbysj")},
                      {"JYZZRQ", OptionalDateText(b, "zjsjysj")},
                      {"FPBL", Decimal(b, "fpbl")}});
}

// Continuing education: degree rows when the body says sfxljy, else vocational rows.
ZXFJKCStatement JxjyHead(const Ctx& x, const char* table) {
    return HeadRow(x, table, {});
}

// A degree row (its validity trimmed) or a certificate row.
ZXFJKCStatement JxjyDetail(const Ctx& x, const char* table) {
    const json& b = x.Body();
    if (Degree(x))
        return DetailRow(x, table, true, true,
                         {{"JYJD", UnitTrimmed(x, b, "xljxjyjd")},
                          {"RXSJ", ZXFJKCDateText(Date(b, "rxsj"))},
                          {"BYSJ", ZXFJKCDateText(Date(b, "yjbysj"))}});
    return DetailRow(x, table, false, true,
                     {{"JXJYLX", UnitTrimmed(x, b, "fxljxjylxDm")},
                      {"ZSQDSJ", ZXFJKCDateText(Date(b, "zsqdsj"))},
                      {"ZSMC", Text(b, "zsDm")},
                      {"ZSBH", Cleaned(x, b, "zsbh")},
                      {"FZJG", Cleaned(x, b, "fzjg")}});
}

// Housing rent.
ZXFJKCStatement ZfzjDetail(const Ctx& x, const char* table) {
    const json& b = x.Body();
    const std::string czflx(Trim(TextOr(b, "czflxDm")));
    const bool person = czflx == x.env.personLessorCode;
    const RegionColumns region = SplitRegion(Trimmed(b, "fwszdDm"));
    return DetailRow(
        x, table, false, false,
        {{"GZCS", Text(b, "gzcsxzqhDm")},
         {"CZFLX", czflx},
         {"CZFZZLX", int64_t{person ? WholeNumber(TextOr(b, "czrsfzjlxDm")) : 0}},
         {"CZFTYSHXYDM", std::string(Trim(person ? TextOr(b, "czrsfzjhm") : TextOr(b, "czfdah")))},
         {"CZFMC", x.env.clean(TextOr(b, "czrxm"))},
         {"FWZSLX", Text(b, "fwzslxDm")},
         {"ZSHM", Cleaned(x, b, "zsh")},
         {"ZFZLHTBH", Cleaned(x, b, "zfzlhtbh")},
         {"FWZLDZ_SHENG", region.sheng},
         {"FWZLDZ_SHI", region.shi},
         {"FWZLDZ_QX", region.qx},
         {"FWZLDZ_JD", region.jd},
         {"FWXXDZ", Cleaned(x, b, "jzdxxdz")},
         {"ZLRQQ", ZXFJKCDateText(Date(b, "zlrqq"))},
         {"ZLRQZ", ZXFJKCDateText(Date(b, "zlrqz"))},
         {"ZJJE", Amount()}});
}

// Elderly support.
struct ElderlyHead {
    Spouse s;
    std::string nsrsf, ftfs;
    Amount amount;
};

ElderlyHead ElderlyHeadOf(const Ctx& x) {
    ElderlyHead h;
    h.s = SpouseOf(x);
    h.s.pozzlx = WholeNumber(Trimmed(x.Body(), "nsrposfzjlxDm"));
    h.nsrsf = Trimmed(x.Body(), "nsrsf");
    h.ftfs = UnitTrimmed(x, x.Body(), "ftfsDm");
    h.amount = ElderlyMonthlyAmount(h.nsrsf, x.env.onlyChildCode, Decimal(x.Body(), "ftje"),
                                    x.env.onlyChildStandard(x.c.kcnd));
    return h;
}

ZXFJKCStatement SylrHead(const Ctx& x, const char* table) {
    ElderlyHead h = ElderlyHeadOf(x);
    return HeadRow(x, table,
                   {{"BSSJ", x.c.zxgxsj},
                    {"POZZLX", h.s.pozzlx},
                    {"POZZHM", h.s.pozzhm},
                    {"POXM", h.s.poxm},
                    {"POGJDQ", x.env.chinaCode},
                    {"SFDSZN", h.nsrsf},
                    {"FTFS", h.ftfs},
                    {"BNDYKCJE", h.amount}});
}

ZXFJKCStatement SylrUpdate(const Ctx& x, const char* table) {
    // The agent's record of a payee who collected one himself leaves the payee's own values.
    if (x.c.source == "1" && HasKey(x.state.payeeCollected, x.nsrid, x.env.codes.sylr))
        return SetUpdated(x, table);
    ElderlyHead h = ElderlyHeadOf(x);
    h.s.pozzlx = WholeNumber(Text(x.Body(), "nsrposfzjlxDm"));
    return {ZXFJKCSharedText("UPDATE KWO_ZXFJKC_SYLRZB SET SFGX = 1, POZZLX = :POZZLX, POZZHM = :POZZHM, "
                             "POXM = :POXM, POGJDQ = "
                             ":POGJDQ, SFDSZN = :SFDSZN, FTFS = :FTFS, BNDYKCJE = :BNDYKCJE WHERE KJYWRID = "
                             ":KJYWRID AND NSRID = "
                             ":NSRID AND BSND = :BSND"),
            {h.s.pozzlx, h.s.pozzhm, h.s.poxm, x.env.chinaCode, h.nsrsf, h.ftfs, h.amount,
             int64_t{x.env.agent}, x.nsrid, x.c.kcnd}};
}

ZXFJKCStatement SylrDetail(const Ctx& x, const char* table) {
    const json& b = x.Body();
    return DetailRow(x, table, true, false,
                     {{"ZZLX", int64_t{WholeNumber(Text(b, "sfzjlxDm"))}},
                      {"ZZHM", Cleaned(x, b, "sfzjhm")},
                      {"XM", Cleaned(x, b, "xm")},
                      {"GJDQ", Trimmed(b, "gjhdqszDm")},
                      {"CSRQ", ZXFJKCDateText(Date(b, "csrq"))},
                      {"YNSRGX", UnitTrimmed(x, b, "ynsrgxDm")}});
}

void SylrExtras(const Ctx& x, ZXFJKCEntry& entry) {
    const char* list = x.person ? "sbZxfjkcGtsyrxxDTOS" : "zxfjkcGtsyrxxYwxxDTOS";
    if (!x.Body().contains(list))
        return;
    for (const json& co : List(x.Body(), list)) {
        const std::string tmzy = Trimmed(co, "ywzy");
        // The person download removed the payee's co-supporters first and writes each once.
        if (x.written && !x.written->insert(tmzy).second)
            continue;
        if (!x.person)
            entry.push_back(
                {ZXFJKCSharedText(
                     "DELETE FROM KWO_ZXFJKC_SYLRFB WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = "
                     ":NSRID AND TMZY = :TMZY"),
                 {int64_t{x.env.agent}, x.c.kcnd, x.nsrid, tmzy}});
        entry.push_back(
            ReplaceInto("KWO_ZXFJKC_SYLRFB", {{"WYID", x.env.newRowId()},
                                              {"KJYWRID", int64_t{x.env.agent}},
                                              {"BSND", x.c.kcnd},
                                              {"NSRID", x.nsrid},
                                              {"TMZY", tmzy},
                                              {"ZZLX", int64_t{WholeNumber(Text(co, "sfzjlxDm"))}},
                                              {"ZZHM", Cleaned(x, co, "sfzjhm")},
                                              {"XM", Cleaned(x, co, "xm")},
                                              {"GJDQ", UnitTrimmed(x, co, "gjhdqszDm")},
                                              {"YNSRGX", UnitTrimmed(x, co, "ynsrgxDm")},
                                              {"CZZT", int64_t{0}},
                                              {"SBBZ", int64_t{2}}}));
    }
}

// Housing loan: all of a payee's loan rows of the year go.
ZXFJKCEntry LoanRemoval(const Ctx& x) {
    ZXFJKCEntry e;
    for (const char* table : {"KWO_ZXFJKC_ZFDKZCZB", "KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_ZFDKLXB"})
        e.push_back(RemoveOfPayee(x, table));
    return e;
}

ZXFJKCStatement LoanRow(const Ctx& x, const std::string& wyid, const std::string& dkfs,
                        const std::string& bank, const std::string& contract, const std::string& first,
                        int64_t months, const std::string& end, const std::string& from,
                        const std::string& to, const std::string& cjly) {
    return ReplaceInto("KWO_ZXFJKC_ZFDKLXB", {{"KJYWRID", int64_t{x.env.agent}},
                                              {"BSND", x.c.kcnd},
                                              {"NSRID", x.nsrid},
                                              {"WYID", wyid},
                                              {"DKFS", dkfs},
                                              {"JRJGMC", bank},
                                              {"DKHTBH", contract},
                                              {"SCHKRQ", first},
                                              {"DKQX", months},
                                              {"DKJSRQ", end},
                                              {"DKJE", Amount()},
                                              {"KCYXQQ", from},
                                              {"KCYXQZ", to},
                                              {"CJLY", cjly}});
}

// The whole stored entry of a loan record, or false with the message when a loan has no period.
bool LoanEntry(const Ctx& x, const std::string& wyid, const json& loans, ZXFJKCEntry& e,
               std::string& message) {
    const json& b = x.Body();
    const RegionColumns region = SplitRegion(Text(b, "fwszdDm"));
    const LoanShare share = LoanShareOf(Text(b, "sfgzkc"), Text(b, "fpbl"));
    e.push_back(HeadRow(x, "KWO_ZXFJKC_ZFDKZCZB",
                        {{"HASPO", Flag(x, Yes(Trimmed(b, "sfypo")))},
                         {"POXM", Cleaned(x, b, "nsrpoxm")},
                         {"POZZLX", int64_t{WholeNumber(Text(b, "nsrposfzjlxDm"))}},
                         {"POZZHM", Cleaned(x, b, "nsrposfzjhm")},
                         {"POGJDQ", x.env.chinaCode}}));
    if (!x.person)
        for (const char* table : {"KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_ZFDKLXB"})
            e.push_back(RemoveOfPayee(x, table));
    e.push_back(
        ReplaceInto("KWO_ZXFJKC_ZFDKZCMXB", {{"KJYWRID", int64_t{x.env.agent}},
                                             {"NSRID", x.nsrid},
                                             {"WYID", wyid},
                                             {"BSND", x.c.kcnd},
                                             {"FWZLDZ_SHENG", region.sheng},
                                             {"FWZLDZ_SHI", region.shi},
                                             {"FWZLDZ_QX", region.qx},
                                             {"FWZLDZ_JD", region.jd},
                                             {"FWZLDZ_XXDZ", Cleaned(x, b, "jzdxxdz")},
                                             {"FWZSLX", Text(b, "fwzslxDm")},
                                             {"FWZSBH", Cleaned(x, b, "zsh")},
                                             {"CZZT", int64_t{0}},
                                             {"SFHQST", Flag(x, share.sfhqst)},
                                             {"SFJKR", Flag(x, Yes(Text(b, "dkrsfbr")))},
                                             {"FPBL", share.fpbl},
                                             {"SBBZ", int64_t{2}},
                                             {"FKXX", std::string()},
                                             {"CJXH", x.c.cjxh},
                                             {"CJYBLSH", x.c.cjlsh},
                                             {"TMZY", Text(b, "ywzy")},
                                             {"CJSJ", x.person ? x.c.zxgxsj : Text(x.record, "zxgxsj")}}));
    for (const json& loan : loans) {
        if (NoText(loan, "kcyxqq") || NoText(loan, "kcyxqz")) {
            message = "房贷的扣除有效期字段为空或者不存在。";
            return false;
        }
        auto period = [&](const char* key) {
            return x.person ? ZXFJKCDateTimeText(Date(loan, key)) : ZXFJKCDateText(Date(loan, key));
        };
        e.push_back(LoanRow(x, wyid, UnitTrimmed(x, loan, "fdlxDm"), Cleaned(x, loan, "dkyhmc"),
                            Cleaned(x, loan, "zfdkhtbh"), ZXFJKCDateText(Date(loan, "schkrq")),
                            WholeNumber(Text(loan, "dkys")), ZXFJKCDateText(Date(loan, "dkjsrq")),
                            period("kcyxqq"), period("kcyxqz"), x.c.source));
    }
    // One loan of one kind gets a blank row of the other kind, as the editors keep both.
    if (loans.size() == 1) {
        const std::string dkfs = Trimmed(loans[0], "fdlxDm");
        const std::string other = dkfs == x.env.gjjLoanCode          ? x.env.commercialLoanCode
                                  : dkfs == x.env.commercialLoanCode ? x.env.gjjLoanCode
                                                                     : std::string();
        const std::string none = x.person ? std::string(kNoDate) + " 00:00:00" : kNoDate;
        if (!other.empty())
            e.push_back(LoanRow(x, wyid, other, "", "", kNoDate, 0, kNoDate, none, none,
                                x.person ? x.c.source : "1"));
    }
    return true;
}

enum class Verdict { Store, Remove, Skip };

// What becomes of a record against the stored state. The payee's entry as the agent's rows are known is
// `nsrid` + "_" + `agentPart`; in a whole-year download a void loan takes all of the payee's loan rows
// (`voidRemoves`), a void record of another kind is passed over.
Verdict Decide(const ZXFJKCStoredState& state, const Common& c, const std::string& nsrid,
               const std::string& agentPart, bool voidRemoves, std::string& message) {
    const bool valid = Yes(c.yxbz);
    if (state.full) {
        if (c.source == "1" && HasKey(state.agentCollected, nsrid, agentPart)) {
            message = kNoUpdateLocal;
            return Verdict::Skip;
        }
        if (!valid && !voidRemoves) {
            message = kNoUpdateVoid;
            return Verdict::Skip;
        }
        return valid ? Verdict::Store : Verdict::Remove;
    }
    auto it = state.details.find(c.cjxh);
    if (it == state.details.end()) {
        if (c.source == "0" && valid)
            return Verdict::Store;
        message = kNoUpdateUnknown;
        return Verdict::Skip;
    }
    if (!valid)
        return Verdict::Remove;
    if (c.zxgxsj > it->second)
        return Verdict::Store;
    message = kNoUpdateOlder;
    return Verdict::Skip;
}

}  // namespace

// A kind of record as both downloads store it: its tables and how its statements are built.
struct ZXFJKCUnitRecords::Kind {
    using Build = ZXFJKCStatement (*)(const Ctx&, const char* table);
    const char* method;
    const char* periodMessage;
    const char* failMessage;
    std::string ZXFJKCKindCodes::*code;
    const char* headTable;
    const char* detailTable;
    const char* vocationalTable;  // continuing education: the rows of a record that is no degree
    const char* extrasTable;      // the rows `extras` writes
    Build head, update, detail;
    void (*extras)(const Ctx&, ZXFJKCEntry&);

    const char* DetailTable(const Ctx& x) const {
        return vocationalTable && !Degree(x) ? vocationalTable : detailTable;
    }
    ZXFJKCStatement Head(const Ctx& x) const { return head(x, headTable); }
    ZXFJKCStatement Update(const Ctx& x) const { return update(x, headTable); }
    ZXFJKCStatement Removal(const Ctx& x) const { return DetailRemoval(x, DetailTable(x)); }
    ZXFJKCStatement Detail(const Ctx& x) const { return detail(x, DetailTable(x)); }
};

namespace {

const ZXFJKCUnitRecords::Kind* KindOf(const ZXFJKCKindCodes& codes, const std::string& code) {
    using Kind = ZXFJKCUnitRecords::Kind;
    static const Kind kinds[] = {
        {"DealInfo_ZNJY", kChildEducationValidityMissingText, "子女教育信息处理失败。",
         &ZXFJKCKindCodes::znjy, "KWO_ZXFJKC_ZNJYZB", "KWO_ZXFJKC_ZNJYMXB", nullptr, nullptr, SpouseHead,
         SpouseUpdate, ZnjyDetail, nullptr},
        {"DealInfo_JXJY", "继续教育的扣除有效期字段为空或者不存在。", "继续教育信息处理失败。",
         &ZXFJKCKindCodes::jxjy, "KWO_ZXFJKC_JXJYZB", "KWO_ZXFJKC_XLJYMXB", "KWO_ZXFJKC_FXLJYMXB", nullptr,
         JxjyHead, SetUpdated, JxjyDetail, nullptr},
        {"DealInfo_ZFZJ", kRentValidityMissingText, "住房租金信息处理失败。", &ZXFJKCKindCodes::zfzj,
         "KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_ZFZJZCMXB", nullptr, nullptr, SpouseHead, SpouseUpdate,
         ZfzjDetail, nullptr},
        {"DealInfo_SYLR", kElderlySupportValidityMissingText, "赡养老人信息处理失败。",
         &ZXFJKCKindCodes::sylr, "KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB", nullptr, "KWO_ZXFJKC_SYLRFB",
         SylrHead, SylrUpdate, SylrDetail, SylrExtras},
    };
    for (const Kind& kind : kinds)
        if (codes.*kind.code == code)
            return &kind;
    return nullptr;
}

// Deals with one record of the payee through `deal`: the record must be a JSON object, and a failure
// answers -1 with `failMessage`. The record names people: the trace gets its serial and the payee's id
// only.
int DealRecord(const ZXFJKCRecordEnv& env, const ZXFJKCStoredState& state, INsrItem* payee,
               const json& record, const char* method, const char* failMessage, std::string& message,
               const std::function<int(Ctx&)>& deal) {
    message.clear();
    const std::string nsrid = payee ? payee->GetNSRID() : std::string();
    std::string cjxh;
    try {
        if (!record.is_object())
            throw MissingValue("记录不是JSON对象");
        Ctx x(env, state, nsrid, record);
        cjxh = TextOr(x.record, "cjxh");
        return deal(x);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.") + method + "]" + e.what() + " cjxh:" + cjxh +
                   " NSRID:" + nsrid);
        message = failMessage;
        return -1;
    }
}

}  // namespace

int ZXFJKCUnitRecords::DealCommon(const Kind& kind, INsrItem* payee, const json& record,
                                  std::vector<ZXFJKCEntry>& batch, std::string& message) {
    return DealRecord(env_, state_, payee, record, kind.method, kind.failMessage, message, [&](Ctx& x) {
        const std::string& nsrid = x.nsrid;
        if (NoText(x.record, "kcyxqq") || NoText(x.record, "kcyxqz")) {
            message = kind.periodMessage;
            return -1;
        }
        BodyOf(x);
        x.c = ReadCommon(x.record, x.Body());
        switch (Decide(state_, x.c, nsrid, x.c.ywzy, false, message)) {
            case Verdict::Skip:
                return 5;
            case Verdict::Remove:
                batch.push_back({kind.Removal(x)});
                return 0;
            case Verdict::Store:
                break;
        }
        ZXFJKCEntry entry;
        entry.reserve(state_.full ? 2 : 3);  // the head, the removal of an incremental one, the row
        entry.push_back(HasKey(state_.heads, env_.codes.*kind.code, nsrid) ? kind.Update(x) : kind.Head(x));
        if (!state_.full)
            entry.push_back(kind.Removal(x));
        entry.push_back(kind.Detail(x));
        if (kind.extras)
            kind.extras(x, entry);
        const std::string* text = &entry.front().sql.str();
        std::string key = nsrid;
        key.append(1, '\0').append(x.c.kcnd).append(1, '\0');
        key.append(reinterpret_cast<const char*>(&text), sizeof text);
        heads_.push_back({batch.size(), text, std::move(key)});
        batch.push_back(std::move(entry));
        return 0;
    });
}

void ZXFJKCUnitRecords::DropOverwrittenHeads(std::vector<ZXFJKCEntry>& batch) {
    std::unordered_set<std::string_view> later;
    for (auto note = heads_.rbegin(); note != heads_.rend(); ++note) {
        if (later.insert(note->key).second || note->entry >= batch.size())
            continue;
        ZXFJKCEntry& entry = batch[note->entry];
        if (!entry.empty() && &entry.front().sql.str() == note->text)
            entry.erase(entry.begin());
    }
    heads_.clear();
}

int ZXFJKCUnitRecords::DealLoan(INsrItem* payee, const json& record, std::vector<ZXFJKCEntry>& batch,
                                std::string& message) {
    const auto deal = [&](Ctx& x) {
        const std::string& nsrid = x.nsrid;
        BodyOf(x);
        const json loans = List(x.Body(), "zxfjkcFdxxYwxxDTOS");
        if (loans.empty()) {
            message = "房屋贷款明细信息为空。";
            TraceError(nsrid + "贷款详细明细为空");
            return -1;
        }
        x.c = ReadCommon(x.record, x.Body());
        const std::string wyid = env_.newRowId();
        switch (Decide(state_, x.c, nsrid, env_.codes.zfdk, true, message)) {
            case Verdict::Skip:
                return 5;
            case Verdict::Remove:
                batch.push_back(LoanRemoval(x));
                return 0;
            case Verdict::Store:
                break;
        }
        ZXFJKCEntry entry;
        if (!LoanEntry(x, wyid, loans, entry, message))
            return -1;
        batch.push_back(std::move(entry));
        return 0;
    };
    return DealRecord(env_, state_, payee, record, "DealInfo_FDLX", "房屋贷款信息处理失败。", message, deal);
}

int ZXFJKCUnitRecords::Deal(const std::string& kclxdm, INsrItem* payee, const std::string& record,
                            std::vector<ZXFJKCEntry>& batch, std::string& message) {
    // A text that is no JSON object fails as its kind's record does.
    return Deal(kclxdm, payee, json::parse(record, nullptr, false), batch, message);
}

int ZXFJKCUnitRecords::Deal(const std::string& kclxdm, INsrItem* payee, const json& record,
                            std::vector<ZXFJKCEntry>& batch, std::string& message) {
    if (const Kind* kind = KindOf(env_.codes, kclxdm))
        return DealCommon(*kind, payee, record, batch, message);
    if (kclxdm == env_.codes.zfdk)
        return DealLoan(payee, record, batch, message);
    if (kclxdm == env_.codes.dbyl) {
        // Serious illness is neither stored nor recomputed from a download.
        message = "大病医疗暂时不处理。";
        TraceError(message);
        return -1;
    }
    message.clear();
    return -2;  // no kind of that code
}

// ---- the person download ----

namespace {

const ZXFJKCStoredState& NoState() {
    static const ZXFJKCStoredState none;
    return none;
}

// The common values of a person-download record: its year sbkcnd, its time cjrq.
Common PersonCommon(const json& record) {
    Common c;
    c.cjlsh = Trimmed(record, "cjlsh");
    c.cjxh = Trimmed(record, "cjxh");
    c.kcnd = Trimmed(record, "sbkcnd");
    c.yxbz = Trimmed(record, "yxbz");
    c.zxgxsj = ZXFJKCDateTimeText(Date(record, "cjrq"));
    c.source = SourceFlagOf(Text(record, "cjrlxDm"));
    c.ywzy = Trimmed(record, "ywzy");
    return c;
}

// Deals with one of the payee's lists through `deal` (given the payee's id): nothing to do (0) for an
// empty list; a failure answers -1 without statements, traced with the payee's id only.
int DealPersonList(INsrItem* payee, const json& list, const char* method, ZXFJKCEntry& entry,
                   std::string& message, const std::function<int(const std::string& nsrid)>& deal) {
    message.clear();
    entry.clear();
    const std::string nsrid = payee ? payee->GetNSRID() : std::string();
    if (!list.is_array() || list.empty())
        return 0;
    try {
        return deal(nsrid);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.") + method + "]" + e.what() + " NSRID:" + nsrid);
        entry.clear();
        return -1;
    }
}

}  // namespace

std::string ZXFJKCPersonRecords::LatestCollection(const nlohmann::json& list, const std::string& from) {
    std::string latest = from;
    for (const json& record : list)
        if (record.is_object() && record.contains("cjrq"))
            latest = std::max(latest, ZXFJKCDateTimeText(Date(record, "cjrq")));
    return latest;
}

int ZXFJKCPersonRecords::DealList(const char* method, std::string ZXFJKCKindCodes::*code, INsrItem* payee,
                                  const nlohmann::json& list, int degree, bool writeHead,
                                  const std::string& latest, ZXFJKCEntry& entry, std::string& message) {
    return DealPersonList(payee, list, method, entry, message, [&](const std::string& nsrid) {
        const ZXFJKCUnitRecords::Kind& kind = *KindOf(env_.codes, env_.codes.*code);
        std::set<std::string> written;
        std::vector<Ctx> records;
        records.reserve(list.size());
        for (const json& record : list) {
            Ctx& x = records.emplace_back(env_, NoState(), nsrid, record);
            x.person = true;
            x.degree = degree;
            x.written = &written;
            x.UseBody(record);
            x.c = PersonCommon(record);
        }
        // The removal and the head take the year and values of the last record, the head the latest time.
        Ctx last = records.back();
        last.c.zxgxsj = LatestCollection(list, latest);
        for (const char* table : {kind.headTable, kind.DetailTable(last), kind.extrasTable})
            if (table)
                entry.push_back(RemoveOfPayee(last, table));
        if (writeHead)
            entry.push_back(kind.Head(last));
        for (const Ctx& x : records) {
            entry.push_back(kind.Detail(x));
            if (kind.extras)
                kind.extras(x, entry);
        }
        return 0;
    });
}

int ZXFJKCPersonRecords::DealZFZJKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry,
                                        std::string& message) {
    return DealList("DealZFZJKCInfo", &ZXFJKCKindCodes::zfzj, payee, list, -1, true, "", entry, message);
}

int ZXFJKCPersonRecords::DealZNJYKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry,
                                        std::string& message) {
    return DealList("DealZNJYKCInfo", &ZXFJKCKindCodes::znjy, payee, list, -1, true, "", entry, message);
}

int ZXFJKCPersonRecords::DealSYLRKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry,
                                        std::string& message) {
    return DealList("DealSYLRKCInfo", &ZXFJKCKindCodes::sylr, payee, list, -1, true, "", entry, message);
}

int ZXFJKCPersonRecords::DealXueLKCInfo(INsrItem* payee, const nlohmann::json& list, bool writeHead,
                                        const std::string& latest, ZXFJKCEntry& entry, std::string& message) {
    return DealList("DealXueLKCInfo", &ZXFJKCKindCodes::jxjy, payee, list, 1, writeHead, latest, entry,
                    message);
}

int ZXFJKCPersonRecords::DealFXueLKCInfo(INsrItem* payee, const nlohmann::json& list,
                                         const std::string& latest, ZXFJKCEntry& entry,
                                         std::string& message) {
    return DealList("DealFXueLKCInfo", &ZXFJKCKindCodes::jxjy, payee, list, 0, true, latest, entry, message);
}

int ZXFJKCPersonRecords::DealZFDKKCInfo(INsrItem* payee, const nlohmann::json& list, ZXFJKCEntry& entry,
                                        std::string& message) {
    return DealPersonList(payee, list, "DealZFDKKCInfo", entry, message, [&](const std::string& nsrid) {
        const json* chosen = &list[0];
        int own = 0;
        for (const json& record : list)
            if (std::string(Trim(Text(record, "cjrlxDm"))) == "01") {
                ++own;
                chosen = &record;
            }
        if (own >= 2) {
            message = "纳税人采集的贷款住房信息存在多条。";
            return -1;
        }
        Ctx x(env_, NoState(), nsrid, *chosen);
        x.person = true;
        x.UseBody(*chosen);
        x.c = PersonCommon(*chosen);
        // A void record leaves the payee without a housing loan of the year; the other kinds go on.
        entry = LoanRemoval(x);
        if (!Yes(x.c.yxbz))
            return 0;
        if (!x.Body().contains("sbZxfjkcFdxxDTOS"))
            throw MissingValue("缺少sbZxfjkcFdxxDTOS");
        if (!LoanEntry(x, env_.newRowId(), List(x.Body(), "sbZxfjkcFdxxDTOS"), entry, message)) {
            entry.clear();
            return -1;
        }
        return 0;
    });
}

}  // namespace kwo
