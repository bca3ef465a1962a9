// The judging of unit-download records and the value rules, without a database: each case a record and
// the stored state it meets, the result, the message and the statements it gives.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "deductions/exchange/UnitRecords.h"
#include "deductions/exchange/VersionText.h"
#include "deductions/exchange/testing/ExchangeFixture.h"
#include "payees/manager/NsrItem.h"

namespace exchange_test {

namespace {

using kwo::ZXFJKCEntry;

kwo::ZXFJKCRecordEnv Env() {
    kwo::ZXFJKCRecordEnv env;
    env.agent = 7;
    int n = 0;
    env.newRowId = [n]() mutable { return "W" + std::to_string(++n); };
    env.newSerial = [] { return std::string("S1"); };
    env.clean = [](const std::string& t) { return t; };
    // The law's only-child elderly support: 2,000 a month from 2019, 3,000 from 2023.
    env.onlyChildStandard = [](const std::string& year) {
        return kwo::Amount::FromYuan(year < "2023" ? 2000 : 3000);
    };
    return env;
}

Ref<kwo::INsrItem> Payee() {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID("N1");
    p->SetXM("张三");
    return Ref<kwo::INsrItem>(p.get());
}

// The statements of an entry as their first words and table: "REPLACE KWO_ZXFJKC_ZNJYZB", "DELETE ...".
std::string Shape(const ZXFJKCEntry& entry) {
    std::string out;
    for (const kwo::ZXFJKCStatement& s : entry) {
        std::istringstream words(s.sql.str());
        std::string verb, a, b, c;
        words >> verb >> a >> b >> c;
        const std::string table = verb == "UPDATE" ? a : verb == "DELETE" ? b : b;
        out += (out.empty() ? "" : ",") + verb + " " + table;
    }
    return out;
}

std::string ValueOf(const kwo::ZXFJKCStatement& s, const std::string& column) {
    // The column's position in a REPLACE's column list is its value's position.
    const std::string& sql = s.sql.str();
    const size_t open = sql.find('(');
    std::string list = sql.substr(open + 1, sql.find(')') - open - 1);
    std::istringstream names(list);
    std::string name;
    for (size_t i = 0; std::getline(names, name, ','); ++i) {
        name.erase(0, name.find_first_not_of(' '));
        if (name == column) {
            const kwo::ZXFJKCValue& v = s.values[i];
            if (const auto* t = std::get_if<std::string>(&v))
                return *t;
            if (const auto* n = std::get_if<int64_t>(&v))
                return std::to_string(*n);
            return std::get<kwo::Amount>(v).Format(2);
        }
    }
    return "<none>";
}

struct Case {
    const char* name;
    bool full;
    const char* kind;
    BureauRecord record;
    // the stored state
    bool agentCollected = false;  // NSRID_ywzy (0204 for a loan)
    std::string storedCjsj;       // the row of the record's cjxh, stored at that time
    bool storedHead = false;
    int result;
    const char* message;
    const char* shape;  // the entry's statements, "" when none was given
};

BureauRecord Rec(const char* kind, json body, const char* cjrlxDm = "01", const char* yxbz = "Y") {
    BureauRecord r;
    r.zrrdah = "DAN1";
    r.kclxdm = kind;
    r.cjxh = "C1";
    r.cjrlxDm = cjrlxDm;
    r.yxbz = yxbz;
    r.body = std::move(body);
    return r;
}

BureauRecord WithPeriod(BureauRecord r, json from, json to) {
    r.kcyxqq = std::move(from);
    r.kcyxqz = std::move(to);
    return r;
}

}  // namespace

TEST(UnitRecords, DecisionsOfEveryKind) {
    const json child = ChildBody("小明", "110105201205010011");
    const json loan = LoanBody({Loan("1"), Loan("2")});
    json noMidDate = child;
    noMidDate.erase("zjsjysj");
    json secondLoanWithout = LoanBody({Loan("1"), Loan("2")});
    secondLoanWithout["zxfjkcFdxxYwxxDTOS"][1].erase("kcyxqz");
    const std::vector<Case> cases = {
        {"full: the agent's own record is kept even when void", true, "0201", Rec("0201", child, "02", "N"),
         true, "", false, 5, "本地已经存在无需更新。", ""},
        {"full: a void record of the payee is skipped", true, "0201", Rec("0201", child, "01", "N"), false,
         "", false, 5, "该记录是无效数据，无需更新。", ""},
        {"full: a void loan takes all the payee's loan rows", true, "0204", Rec("0204", loan, "01", "N"),
         false, "", false, 0, "",
         "DELETE KWO_ZXFJKC_ZFDKZCZB,DELETE KWO_ZXFJKC_ZFDKZCMXB,DELETE KWO_ZXFJKC_ZFDKLXB"},
        {"full: a new child", true, "0201", Rec("0201", child), false, "", false, 0, "",
         "REPLACE KWO_ZXFJKC_ZNJYZB,REPLACE KWO_ZXFJKC_ZNJYMXB"},
        {"full: a stored head is updated", true, "0201", Rec("0201", child), false, "", true, 0, "",
         "UPDATE KWO_ZXFJKC_ZNJYZB,REPLACE KWO_ZXFJKC_ZNJYMXB"},
        {"incremental: unknown and collected by the agent", false, "0201", Rec("0201", child, "02"), false,
         "", false, 5, "无此记录，但是采集来源非纳税人或该记录是无效的，无需更新。", ""},
        {"incremental: unknown and void", false, "0201", Rec("0201", child, "01", "N"), false, "", false, 5,
         "无此记录，但是采集来源非纳税人或该记录是无效的，无需更新。", ""},
        {"incremental: unknown, the payee's and valid", false, "0201", Rec("0201", child), false, "", false,
         0, "", "REPLACE KWO_ZXFJKC_ZNJYZB,DELETE KWO_ZXFJKC_ZNJYMXB,REPLACE KWO_ZXFJKC_ZNJYMXB"},
        {"incremental: equal times", false, "0201", Rec("0201", child), false, "2019-02-01 10:00:00", false,
         5, "有此记录，但是本地记录是最新时间，无需更新。", ""},
        {"incremental: newer", false, "0201", Rec("0201", child), false, "2019-01-31 10:00:00", true, 0, "",
         "UPDATE KWO_ZXFJKC_ZNJYZB,DELETE KWO_ZXFJKC_ZNJYMXB,REPLACE KWO_ZXFJKC_ZNJYMXB"},
        {"incremental: known and void: its row alone goes", false, "0206",
         Rec("0206", ElderlyBody("李四", "10", "1000", {{{"ywzy", "G1"}}}), "01", "N"), false,
         "2019-01-01 00:00:00", true, 0, "", "DELETE KWO_ZXFJKC_SYLRMXB"},
        {"incremental: a known void loan takes all its rows", false, "0204", Rec("0204", loan, "01", "N"),
         false, "2019-01-01 00:00:00", true, 0, "",
         "DELETE KWO_ZXFJKC_ZFDKZCZB,DELETE KWO_ZXFJKC_ZFDKZCMXB,DELETE KWO_ZXFJKC_ZFDKLXB"},
        {"a loan without a period refuses the record", true, "0204", Rec("0204", secondLoanWithout), false,
         "", false, -1, "房贷的扣除有效期字段为空或者不存在。", ""},
        {"a loan record without loans", true, "0204", Rec("0204", LoanBody({})), false, "", false, -1,
         "房屋贷款明细信息为空。", ""},
        {"continuing education with a null period", true, "0202",
         WithPeriod(Rec("0202", DegreeBody("本科")), "null", "2019-12-31"), false, "", false, -1,
         "继续教育的扣除有效期字段为空或者不存在。", ""},
        {"rent with an empty period", true, "0205", WithPeriod(Rec("0205", RentBody("R", 0, 0)), "", "x"),
         false, "", false, -1, "住房租金的扣除有效期字段为空或者不存在。", ""},
        {"a statement that cannot be built refuses the record", true, "0201", Rec("0201", noMidDate), false,
         "", false, -1, "子女教育信息处理失败。", ""},
        {"serious illness is not stored", true, "0203", Rec("0203", child), false, "", false, -1,
         "大病医疗暂时不处理。", ""},
        {"elderly support with co-supporters", true, "0206",
         Rec("0206", ElderlyBody("李四", "20", "1000",
                                 {{{"ywzy", "G1"},
                                   {"xm", "王五"},
                                   {"sfzjlxDm", "201"},
                                   {"sfzjhm", "1"},
                                   {"gjhdqszDm", "156"},
                                   {"ynsrgxDm", "2"}}})),
         false, "", false, 0, "",
         "REPLACE KWO_ZXFJKC_SYLRZB,REPLACE KWO_ZXFJKC_SYLRMXB,DELETE KWO_ZXFJKC_SYLRFB,REPLACE "
         "KWO_ZXFJKC_SYLRFB"},
    };
    const kwo::ZXFJKCRecordEnv env = Env();
    Ref<kwo::INsrItem> payee = Payee();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kwo::ZXFJKCStoredState state;
        state.full = c.full;
        const std::string ywzy = std::string(c.kind) == "0204" ? "0204" : c.record.body.value("ywzy", "");
        if (c.agentCollected)
            state.agentCollected.insert("N1_" + ywzy);
        if (!c.storedCjsj.empty())
            state.details["C1"] = c.storedCjsj;
        if (c.storedHead)
            state.heads.insert(std::string(c.kind) + "_N1");
        kwo::ZXFJKCUnitRecords judge(env, state);
        std::vector<ZXFJKCEntry> batch;
        std::string message;
        EXPECT_EQ(judge.Deal(c.kind, payee.get(), c.record.Text(), batch, message), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(batch.empty() ? std::string() : Shape(batch[0]), c.shape);
    }
}

TEST(UnitRecords, LoanShareAndPlaceholder) {
    struct Share {
        const char *sfgzkc, *fpbl, *expectFpbl;
        int expectSfhqst;
    };
    for (const Share& s : std::vector<Share>{{"N", "50", "100.00", 0},
                                             {"", "50", "50.00", 1},
                                             {"", "60", "100.00", 0},
                                             {" Y ", "100", "50.00", 1},
                                             {"", "null", "100.00", 0}}) {
        SCOPED_TRACE(std::string(s.sfgzkc) + "/" + s.fpbl);
        kwo::ZXFJKCStoredState state;
        state.full = true;
        const kwo::ZXFJKCRecordEnv env = Env();
        kwo::ZXFJKCUnitRecords judge(env, state);
        std::vector<ZXFJKCEntry> batch;
        std::string message;
        ASSERT_EQ(judge.Deal("0204", Payee().get(),
                             Rec("0204", LoanBody({Loan("2")}, s.sfgzkc, s.fpbl)).Text(), batch, message),
                  0)
            << message;
        const ZXFJKCEntry& e = batch.at(0);
        // head, two removals, the detail, the commercial loan and the placeholder of the other kind
        ASSERT_EQ(Shape(e),
                  "REPLACE KWO_ZXFJKC_ZFDKZCZB,DELETE KWO_ZXFJKC_ZFDKZCMXB,DELETE KWO_ZXFJKC_ZFDKLXB,REPLACE "
                  "KWO_ZXFJKC_ZFDKZCMXB,REPLACE KWO_ZXFJKC_ZFDKLXB,REPLACE KWO_ZXFJKC_ZFDKLXB");
        EXPECT_EQ(ValueOf(e[3], "FPBL"), s.expectFpbl);
        EXPECT_EQ(ValueOf(e[3], "SFHQST"), std::to_string(s.expectSfhqst));
        EXPECT_EQ(ValueOf(e[3], "WYID"), ValueOf(e[4], "WYID"));
        EXPECT_EQ(ValueOf(e[4], "KCYXQQ"), "2019-01-01");
        EXPECT_EQ(ValueOf(e[5], "DKFS"), "1");
        EXPECT_EQ(ValueOf(e[5], "SCHKRQ"), "0100-01-01");
        EXPECT_EQ(ValueOf(e[5], "KCYXQZ"), "0100-01-01");
        EXPECT_EQ(ValueOf(e[5], "CJLY"), "1");
        EXPECT_EQ(ValueOf(e[5], "WYID"), ValueOf(e[3], "WYID"));
    }
    // Two loans or a loan of another kind get no placeholder.
    for (const std::vector<json>& loans :
         {std::vector<json>{Loan("1"), Loan("2")}, std::vector<json>{Loan("3")}}) {
        kwo::ZXFJKCStoredState state;
        state.full = true;
        const kwo::ZXFJKCRecordEnv env = Env();
        kwo::ZXFJKCUnitRecords judge(env, state);
        std::vector<ZXFJKCEntry> batch;
        std::string message;
        ASSERT_EQ(judge.Deal("0204", Payee().get(), Rec("0204", LoanBody(loans)).Text(), batch, message), 0);
        EXPECT_EQ(batch[0].size(), 4 + loans.size());
    }
}

TEST(UnitRecords, Figures) {
    // China time whatever the machine's zone: inside the 1988 summer time, and the null date.
    setenv("TZ", "America/New_York", 1);
    tzset();
    const int64_t summer =
        (kwo::DaysFromCivil(1988, 7, 1) - kwo::DaysFromCivil(1970, 1, 1)) * 86'400'000 - 9 * 3'600'000;
    EXPECT_EQ(kwo::ChinaTimeOfMillis(summer).DateTimeText(), "1988-07-01 00:00:00");
    EXPECT_EQ(kwo::ChinaTimeOfMillis(Ms(1988, 12, 1)).DateTimeText(), "1988-12-01 00:00:00");
    EXPECT_EQ(kwo::zxfjkc_json::Date(json({{"d", nullptr}}), "d").DateTimeText(), "1970-01-01 08:00:00");
    EXPECT_EQ(kwo::zxfjkc_json::Date(json({{"d", "abc"}}), "d").DateTimeText(), "1970-01-01 08:00:00");
    // A date is the same instant as a number or as its text; what reads as no whole number is 0.
    struct DateValue {
        json value;
        const char* date;      // Date, as date and time
        const char* optional;  // OptionalDateText
    };
    const int64_t day = Ms(1988, 12, 1);
    for (const DateValue& d :
         std::vector<DateValue>{{day, "1988-12-01 00:00:00", "1988-12-01"},
                                {" " + std::to_string(day) + " ", "1988-12-01 00:00:00", "1988-12-01"},
                                {static_cast<uint64_t>(day), "1988-12-01 00:00:00", "1988-12-01"},
                                {-8 * 3'600'000, "1970-01-01 00:00:00", "1970-01-01"},
                                {1.5, "1970-01-01 08:00:00", "1970-01-01"},
                                {std::numeric_limits<uint64_t>::max(), "1970-01-01 08:00:00", "1970-01-01"},
                                {true, "1970-01-01 08:00:00", "1970-01-01"},
                                {"null", "1970-01-01 08:00:00", ""},
                                {" ", "1970-01-01 08:00:00", ""},
                                {nullptr, "1970-01-01 08:00:00", ""}}) {
        SCOPED_TRACE(d.value.dump());
        const json object = {{"d", d.value}};
        EXPECT_EQ(kwo::zxfjkc_json::Date(object, "d").DateTimeText(), d.date);
        EXPECT_EQ(kwo::zxfjkc_json::OptionalDateText(object, "d"), d.optional);
        EXPECT_EQ(kwo::zxfjkc_json::Text(object, "d"),
                  d.value.is_string() ? d.value.get<std::string>() : d.value.dump());
    }
    EXPECT_THROW(kwo::zxfjkc_json::Date(json::object(), "d"), kwo::MissingValue);
    unsetenv("TZ");
    tzset();

    const kwo::RegionColumns six = kwo::SplitRegion("110105");
    EXPECT_EQ(six.sheng + "/" + six.shi + "/" + six.qx + "/" + six.jd, "110000/110100/110105/");
    EXPECT_EQ(kwo::SplitRegion("110105001").jd, "110105001");

    struct Elderly {
        const char* nsrsf;
        json ftje;
        const char* amount;
    };
    for (const Elderly& e : std::vector<Elderly>{
             {"10", "1000", "2000.00"}, {"20", "1000", "1000.00"}, {"20", nullptr, "0.00"}}) {
        kwo::ZXFJKCStoredState state;
        state.full = true;
        const kwo::ZXFJKCRecordEnv env = Env();
        kwo::ZXFJKCUnitRecords judge(env, state);
        std::vector<ZXFJKCEntry> batch;
        std::string message;
        ASSERT_EQ(judge.Deal("0206", Payee().get(), Rec("0206", ElderlyBody("李四", e.nsrsf, e.ftje)).Text(),
                             batch, message),
                  0)
            << message;
        EXPECT_EQ(ValueOf(batch[0][0], "BNDYKCJE"), e.amount) << e.nsrsf;
    }

    // A child's optional dates: null and "" store empty; the birth date is China's day.
    kwo::ZXFJKCStoredState state;
    state.full = true;
    const kwo::ZXFJKCRecordEnv env = Env();
    kwo::ZXFJKCUnitRecords judge(env, state);
    std::vector<ZXFJKCEntry> batch;
    std::string message;
    ASSERT_EQ(judge.Deal("0201", Payee().get(), Rec("0201", ChildBody("小明", "1")).Text(), batch, message),
              0);
    EXPECT_EQ(ValueOf(batch[0][1], "SJYRQZ"), "");
    EXPECT_EQ(ValueOf(batch[0][1], "JYZZRQ"), "");
    EXPECT_EQ(ValueOf(batch[0][1], "SJYRQQ"), "2018-09-01");
    EXPECT_EQ(ValueOf(batch[0][1], "ZNCSNY"), "2012-05-01");
    EXPECT_EQ(ValueOf(batch[0][1], "CJLY"), "0");
}

// A download's statements hold one text per statement shape; a statement that extends its text gets a
// text of its own and leaves the others' as they were.
TEST(UnitRecords, StatementsShareTheirTextsUntilOneExtendsIt) {
    const char* const table = "KWO_ZXFJKC_ZNJYMXB";
    const char* const a = "NSRID";
    const char* const b = "CJXH";
    const kwo::ZXFJKCStatement first = kwo::ReplaceInto(table, {{a, std::string("1")}, {b, int64_t{1}}});
    kwo::ZXFJKCStatement second = kwo::ReplaceInto(table, {{a, std::string("2")}, {b, int64_t{2}}});
    const std::string replace = "REPLACE INTO KWO_ZXFJKC_ZNJYMXB (NSRID, CJXH) VALUES (:NSRID, :CJXH)";
    EXPECT_EQ(first.sql.str(), replace);
    EXPECT_EQ(&first.sql.str(), &second.sql.str());
    second.sql += " -- own";
    EXPECT_EQ(first.sql.str(), replace);
    EXPECT_EQ(second.sql.str(), replace + " -- own");
    EXPECT_EQ(kwo::ReplaceInto(table, {{a, std::string("3")}, {b, int64_t{3}}}).sql.str(), replace);

    const char* const before = "DELETE FROM ";
    const char* const after = " WHERE NSRID = :NSRID";
    EXPECT_EQ(kwo::ZXFJKCSharedText(before, "KWO_ZXFJKC_ZNJYZB", after).str(),
              "DELETE FROM KWO_ZXFJKC_ZNJYZB WHERE NSRID = :NSRID");
    EXPECT_EQ(kwo::ZXFJKCSharedText(before, "KWO_ZXFJKC_SYLRZB", after).str(),
              "DELETE FROM KWO_ZXFJKC_SYLRZB WHERE NSRID = :NSRID");
}

TEST(UnitRecords, AHeadIsTakenOutOnlyWhereALaterOneOfTheSameTextPayeeAndYearOverwritesIt) {
    // A stored elderly head: the bureau's record updates its values, the agent's own (over one the payee
    // collected) only marks it, which must not take out the update before it.
    kwo::ZXFJKCRecordEnv env = Env();
    kwo::ZXFJKCStoredState state;
    state.full = true;
    state.heads = {"0206_N1"};
    state.payeeCollected = {"N1_0206"};
    kwo::ZXFJKCUnitRecords judge(env, state);
    Ref<kwo::INsrItem> payee = Payee();
    auto deal = [&](const char* kind, json body, const char* cjrlxDm, const char* year,
                    std::vector<ZXFJKCEntry>& batch) {
        BureauRecord r = Rec(kind, std::move(body), cjrlxDm);
        json record = json::parse(r.Text());
        record["kcnd"] = year;
        std::string message;
        ASSERT_EQ(judge.Deal(kind, payee.get(), record, batch, message), 0) << message;
    };
    std::vector<ZXFJKCEntry> batch;
    deal("0201", ChildBody("小一", "1"), "01", "2019", batch);
    deal("0201", ChildBody("小二", "2"), "01", "2019", batch);  // overwrites the first child's head
    deal("0201", ChildBody("小三", "3"), "01", "2020", batch);  // another year's head
    deal("0206", ElderlyBody("老人", "20", "1000"), "01", "2019", batch);
    deal("0206", ElderlyBody("老人", "20", "1000"), "02", "2019", batch);  // marks only
    judge.DropOverwrittenHeads(batch);
    std::vector<std::string> shapes;
    for (const ZXFJKCEntry& entry : batch)
        shapes.push_back(Shape(entry));
    EXPECT_EQ(shapes, (std::vector<std::string>{
                          "REPLACE KWO_ZXFJKC_ZNJYMXB",
                          "REPLACE KWO_ZXFJKC_ZNJYZB,REPLACE KWO_ZXFJKC_ZNJYMXB",
                          "REPLACE KWO_ZXFJKC_ZNJYZB,REPLACE KWO_ZXFJKC_ZNJYMXB",
                          "UPDATE KWO_ZXFJKC_SYLRZB,REPLACE KWO_ZXFJKC_SYLRMXB",
                          "UPDATE KWO_ZXFJKC_SYLRZB,REPLACE KWO_ZXFJKC_SYLRMXB",
                      }));
    EXPECT_EQ(ValueOf(batch[1][0], "BSND"), "2019");
    EXPECT_NE(batch[3][0].sql.str(), batch[4][0].sql.str());

    // A batch judged after the drop starts afresh: nothing of it is taken out for the heads before.
    std::vector<ZXFJKCEntry> next;
    deal("0201", ChildBody("小四", "4"), "01", "2019", next);
    judge.DropOverwrittenHeads(next);
    ASSERT_EQ(next.size(), 1U);
    EXPECT_EQ(Shape(next[0]), "REPLACE KWO_ZXFJKC_ZNJYZB,REPLACE KWO_ZXFJKC_ZNJYMXB");
}

TEST(UnitRecords, VersionsCompareByTheirNumbers) {
    struct V {
        const char *a, *b;
        int order;
    };
    for (const V& v : std::vector<V>{{"V3.1.10", "V3.1.9", 1},
                                     {"3.1.009", "V3.1.009", 0},
                                     {"v3.1.9", "3.1.10", -1},
                                     {"V3.1", "3.1.0", 0},
                                     {"VV3", "V3", 1}}) {
        EXPECT_EQ(kwo::CompareVersionText(v.a, v.b), v.order) << v.a << " " << v.b;
    }
    EXPECT_EQ(kwo::StripVersionPrefix("V3.1.009"), "3.1.009");
    EXPECT_EQ(kwo::StripVersionPrefix("3.V1"), "3.V1");
}

}  // namespace exchange_test

namespace exchange_test {

namespace {

// A record of the person download: the kind's keys and the common ones in one object.
json PersonLoan(const std::string& cjxh, const char* cjrlxDm, const char* yxbz = "Y") {
    json body = LoanBody({Loan("2")});
    body["sbZxfjkcFdxxDTOS"] = body["zxfjkcFdxxYwxxDTOS"];
    body.erase("zxfjkcFdxxYwxxDTOS");
    return PersonRecord(body, cjxh, cjrlxDm, Ms(2019, 2, 1), yxbz);
}

}  // namespace

TEST(PersonRecords, HousingLoanOfThePayee) {
    const kwo::ZXFJKCRecordEnv env = Env();
    kwo::ZXFJKCPersonRecords person(env);
    Ref<kwo::INsrItem> payee = Payee();
    ZXFJKCEntry entry;
    std::string message;

    EXPECT_EQ(person.DealZFDKKCInfo(payee.get(), json::array({PersonLoan("A", "01"), PersonLoan("B", "01")}),
                                    entry, message),
              -1);
    EXPECT_EQ(message, "纳税人采集的贷款住房信息存在多条。");
    EXPECT_TRUE(entry.empty());

    // The payee's own record of two wins over the agent's; its rows replace all of the year.
    ASSERT_EQ(person.DealZFDKKCInfo(payee.get(), json::array({PersonLoan("A", "02"), PersonLoan("B", "01")}),
                                    entry, message),
              0)
        << message;
    EXPECT_EQ(Shape(entry),
              "DELETE KWO_ZXFJKC_ZFDKZCZB,DELETE KWO_ZXFJKC_ZFDKZCMXB,DELETE KWO_ZXFJKC_ZFDKLXB,REPLACE "
              "KWO_ZXFJKC_ZFDKZCZB,REPLACE KWO_ZXFJKC_ZFDKZCMXB,REPLACE KWO_ZXFJKC_ZFDKLXB,REPLACE "
              "KWO_ZXFJKC_ZFDKLXB");
    EXPECT_EQ(ValueOf(entry[4], "CJXH"), "B");
    EXPECT_EQ(ValueOf(entry[4], "CJSJ"), "2019-02-01 00:00:00");
    EXPECT_EQ(ValueOf(entry[3], "GXSJ"), "2019-02-01 00:00:00");
    EXPECT_EQ(ValueOf(entry[5], "KCYXQQ"), "2019-01-01 00:00:00");
    EXPECT_EQ(ValueOf(entry[6], "KCYXQQ"), "0100-01-01 00:00:00");
    EXPECT_EQ(ValueOf(entry[6], "CJLY"), "0");

    // A void record clears the payee's housing loan of the year and lets the other kinds go on.
    ASSERT_EQ(person.DealZFDKKCInfo(payee.get(), json::array({PersonLoan("A", "01", "N")}), entry, message),
              0);
    EXPECT_EQ(Shape(entry),
              "DELETE KWO_ZXFJKC_ZFDKZCZB,DELETE KWO_ZXFJKC_ZFDKZCMXB,DELETE KWO_ZXFJKC_ZFDKLXB");

    // Without a loan list the record is refused with an empty message; an empty one writes no loan rows.
    json without = PersonLoan("A", "01");
    without.erase("sbZxfjkcFdxxDTOS");
    EXPECT_EQ(person.DealZFDKKCInfo(payee.get(), json::array({without}), entry, message), -1);
    EXPECT_EQ(message, "");
    json empty = PersonLoan("A", "01");
    empty["sbZxfjkcFdxxDTOS"] = json::array();
    ASSERT_EQ(person.DealZFDKKCInfo(payee.get(), json::array({empty}), entry, message), 0);
    EXPECT_EQ(entry.size(), 5u);
}

TEST(PersonRecords, ListsOfTheOtherKinds) {
    const kwo::ZXFJKCRecordEnv env = Env();
    kwo::ZXFJKCPersonRecords person(env);
    Ref<kwo::INsrItem> payee = Payee();
    ZXFJKCEntry entry;
    std::string message;

    // Rent: every record a row, the head once with the latest collection time.
    json rents = json::array(
        {PersonRecord(RentBody("R1", Ms(2019, 1, 1), Ms(2019, 6, 30)), "R1", "01", Ms(2019, 3, 5)),
         PersonRecord(RentBody("R2", Ms(2019, 7, 1), Ms(2019, 12, 31)), "R2", "01", Ms(2019, 2, 1))});
    ASSERT_EQ(person.DealZFZJKCInfo(payee.get(), rents, entry, message), 0) << message;
    EXPECT_EQ(Shape(entry),
              "DELETE KWO_ZXFJKC_ZFZJZCZB,DELETE KWO_ZXFJKC_ZFZJZCMXB,REPLACE KWO_ZXFJKC_ZFZJZCZB,REPLACE "
              "KWO_ZXFJKC_ZFZJZCMXB,REPLACE KWO_ZXFJKC_ZFZJZCMXB");
    EXPECT_EQ(ValueOf(entry[2], "GXSJ"), "2019-03-05 00:00:00");
    EXPECT_EQ(ValueOf(entry[3], "KCYXQQ"), "2019-01-01");
    EXPECT_EQ(ValueOf(entry[4], "CJSJ"), "2019-02-01 00:00:00");

    // Elderly support: a co-supporter named by two records is written once, without removals of its own.
    const json co = {{"ywzy", "G1"},  {"xm", "王五"},       {"sfzjlxDm", "201"},
                     {"sfzjhm", "1"}, {"gjhdqszDm", "156"}, {"ynsrgxDm", "2"}};
    json a = ElderlyBody("李四", "20", "1000");
    a["sbZxfjkcGtsyrxxDTOS"] = json::array({co});
    json b = ElderlyBody("李五", "20", "500");
    b["sbZxfjkcGtsyrxxDTOS"] = json::array({co});
    ASSERT_EQ(person.DealSYLRKCInfo(payee.get(), json::array({PersonRecord(a, "E1"), PersonRecord(b, "E2")}),
                                    entry, message),
              0)
        << message;
    EXPECT_EQ(
        Shape(entry),
        "DELETE KWO_ZXFJKC_SYLRZB,DELETE KWO_ZXFJKC_SYLRMXB,DELETE KWO_ZXFJKC_SYLRFB,REPLACE "
        "KWO_ZXFJKC_SYLRZB,REPLACE KWO_ZXFJKC_SYLRMXB,REPLACE KWO_ZXFJKC_SYLRFB,REPLACE KWO_ZXFJKC_SYLRMXB");
    EXPECT_EQ(ValueOf(entry[3], "BNDYKCJE"), "500.00");  // the last record's

    // Continuing education: degree and vocational lists, one head with the latest time of both.
    json degrees = json::array({PersonRecord(DegreeBody("本科"), "X1", "01", Ms(2019, 1, 10))});
    json certificate = {{"fxljxjylxDm", "21"},
                        {"zsqdsj", Ms(2019, 1, 5)},
                        {"zsDm", "Z1"},
                        {"zsbh", "No.1"},
                        {"fzjg", "人社局"}};
    json vocational = json::array({PersonRecord(certificate, "F1", "01", Ms(2019, 4, 1))});
    ASSERT_EQ(person.DealXueLKCInfo(payee.get(), degrees, false, "", entry, message), 0) << message;
    EXPECT_EQ(Shape(entry), "DELETE KWO_ZXFJKC_JXJYZB,DELETE KWO_ZXFJKC_XLJYMXB,REPLACE KWO_ZXFJKC_XLJYMXB");
    EXPECT_EQ(ValueOf(entry[2], "KCYXQQ"), "2019-01-01 00:00:00");
    const std::string latest = kwo::ZXFJKCPersonRecords::LatestCollection(degrees, "");
    ASSERT_EQ(person.DealFXueLKCInfo(payee.get(), vocational, latest, entry, message), 0) << message;
    EXPECT_EQ(Shape(entry),
              "DELETE KWO_ZXFJKC_JXJYZB,DELETE KWO_ZXFJKC_FXLJYMXB,REPLACE KWO_ZXFJKC_JXJYZB,REPLACE "
              "KWO_ZXFJKC_FXLJYMXB");
    EXPECT_EQ(ValueOf(entry[2], "GXSJ"), "2019-04-01 00:00:00");
    EXPECT_EQ(ValueOf(entry[3], "ZSQDSJ"), "2019-01-05");

    // A record that lacks a key gives no entry and an empty message.
    json child = ChildBody("小明", "1");
    child.erase("jdxx");
    EXPECT_EQ(person.DealZNJYKCInfo(payee.get(), json::array({PersonRecord(child, "C1")}), entry, message),
              -1);
    EXPECT_TRUE(entry.empty());
    EXPECT_EQ(message, "");
}

}  // namespace exchange_test
