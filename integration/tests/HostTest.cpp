// The integration host as a payroll program drives it: bound through its C interface, over a real
// encrypted database in a test installation; every answer read as the program reads it.

#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <set>

#include <gtest/gtest.h>
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/module/ServiceLocator.h"
#include "integration/crypto/RSAOpenSSL.h"

#include "framework/services/BaseFuncsIntf.h"
#include "integration/tests/PayrollProgram.h"
#include "platform/Base64.h"

namespace payroll_test {
namespace {

// The same value is used as the agent's code and as its taxpayer number, so both lookups find the
// one record that RegisterAgent writes.
constexpr const char* kAgent = "91110000MA01TEST7X";
// Requests carry the month with a hyphen, while the database rows hold it as 202406; the queries
// below use the second form.
constexpr const char* kMonth = "2024-06";
const char* const kBadParams = "当前系统参数异常，请重启软件再试或联系软件服务商协助解决。";

// Gives each test its own folder, environment, installation and bound host. The host creates its
// database only at the first event, so the helpers that open the file themselves work only after
// one. Between events the host must hold no handle on the file, and Request checks that after each
// call.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("payroll-host");
        // An empty path would make the steps below build the installation in the working
        // directory.
        ASSERT_FALSE(dir_.empty());
        // The environment is set before Bind loads the host, so nothing in the library can run
        // with another folder in view.
        kwo_test::SetHubEnvironment(dir_, "payroll");
        setenv("KWO_COMMON_DIR", (dir_ / "common").c_str(), 1);
        host_ = MakeInstallation(dir_ / "install");
        std::string error;
        // A fatal failure here keeps the test body from running with an unbound program, but
        // TearDown still runs.
        ASSERT_TRUE(program_.Bind(host_, error)) << error;
    }
    void TearDown() override {
        // The host is let go while its folder and environment still stand. Unbind checks each
        // pointer and clears it, so it copes with a half-finished Bind and with the second call
        // from the destructor.
        program_.Unbind();
        unsetenv("KWO_COMMON_DIR");
        kwo_test::ClearHubEnvironment(dir_);
    }

    // Another connection of the test's own on the client's database; it takes the file for itself, so
    // it succeeds only while the host holds nothing of it.
    kwo::Ref<kwo::IDBMechanism> OwnConnection() {
        std::string reason;
        kwo::Ref<kwo::IDBMechanism> db =
            kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
        // The ASSERT macros cannot be used in a function that returns a value, so a failed open is
        // reported here and the caller gets an empty reference.
        EXPECT_TRUE(db) << reason;
        if (db) {
            kwo::Ref<kwo::IDBCommand> lock = db->NewCommand();
            // BEGIN EXCLUSIVE fails while another connection has a lock on the file. The COMMIT at
            // once gives the lock back, and the connection is then used normally.
            EXPECT_TRUE(lock->ExecSQL("BEGIN EXCLUSIVE")) << lock->GetLastErrorText();
            EXPECT_TRUE(lock->ExecSQL("COMMIT"));
        }
        return db;
    }
    // No descriptor of this process refers to the database file.
    bool DatabaseFree() {
        // The links under /proc show resolved paths, so the file's path has to be resolved as well
        // or a symbolic link in the temporary folder would hide a match. fs::canonical throws when
        // the file does not exist yet.
        const fs::path file = fs::canonical(DatabaseFile(dir_));
        for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
            // A descriptor may close between listing and reading; the error code form then gives
            // an empty path, which matches nothing, instead of throwing.
            std::error_code ec;
            if (fs::read_symlink(fd.path(), ec) == file)
                return false;
        }
        return true;
    }
    // Writes the agent with the id 7, on which the row queries of the tests filter, and the DJXH
    // that operation 10 is expected to return. The table must exist already, so an event has to
    // come first.
    void RegisterAgent() {
        kwo::Ref<kwo::IDBMechanism> db = OwnConnection();
        ASSERT_TRUE(db);
        kwo::Ref<kwo::IDBCommand> cmd = db->NewCommand();
        ASSERT_TRUE(cmd->ExecSQL(std::string("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, NSRSBH, DJXH) "
                                             "VALUES (7, '") +
                                 kAgent + "', '测试科技有限公司', '" + kAgent + "', '10111000000000007')"))
            << cmd->GetLastErrorText();
    }
    // The environment set up and the agent entered; the first event's answer is the agent entry's.
    void Enter() {
        // Without a taxpayer number the event fails with 10000002, but it has created the schema
        // by then. That order is needed: the agent cannot be inserted before the table is there,
        // and cannot be entered before it is inserted.
        json first = program_.Event({{"khdId", 1}, {"sdyf", kMonth}});
        ASSERT_EQ(first.value("messageCode", ""), "10000002") << first.dump();
        RegisterAgent();
        json second = Request(1);
        ASSERT_TRUE(second.value("success", false)) << second.dump();
    }
    // Builds on its own copy of the members. The operation and the month are always set here,
    // while a taxpayer number given by the caller is kept, which the lookup of an unknown agent
    // relies on.
    json Request(int khdId, json members = json::object()) {
        members["khdId"] = khdId;
        if (!members.contains("nsrsbh"))
            members["nsrsbh"] = kAgent;
        members["sdyf"] = kMonth;
        json answer = program_.Event(members);
        // Checked after each request, so a connection the host forgets to close is reported with
        // the operation that left it open.
        EXPECT_TRUE(DatabaseFree()) << "khdId " << khdId;
        return answer;
    }
    static json Payee(const std::string& name, const std::string& number, json more = json::object()) {
        json p = {{"name", name},    {"identificationType", "201"},  {"identificationNo", number},
                  {"nation", "156"}, {"entranceTime", "2024-01-01"}, {"mobile", "13800138000"}};
        // Members in `more` replace the defaults of the same name and add the others, so a test
        // states only what differs.
        p.update(more);
        return p;
    }
    // Both parts go into the statement as they are, so `where` must be complete SQL with its
    // quotes.
    int Rows(const std::string& table, const std::string& where) {
        kwo::Ref<kwo::IDBMechanism> db = OwnConnection();
        kwo::Ref<kwo::IDBQuery> q = db->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT count(*) FROM " + table + " WHERE " + where)) << q->GetLastErrorText();
        // A count always gives one row, even for an empty table. The -1 therefore marks a query
        // that did not work and cannot pass for the 0 that many tests expect.
        return q->IsEof() ? -1 : q->GetFields()->GetField(0)->AsInteger();
    }
    std::string Scalar(const std::string& sql) {
        kwo::Ref<kwo::IDBMechanism> db = OwnConnection();
        kwo::Ref<kwo::IDBQuery> q = db->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        // No row and an empty value both come back as "". An expectation of "" proves something
        // only when another query shows that the row exists.
        return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
    }

    fs::path dir_, host_;
    PayrollProgram program_;
};

bool IsAscii(const std::string& text) {
    // The characters are taken as unsigned; where char is signed, a byte such as 0xE5 would be
    // negative and never reach 0x80.
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// The two exports and the callback record, before and after binding.
TEST(HostExportsTest, TheClassIsRegisteredOnceAndTheManagerIsOne) {
    // Works on the exports directly instead of through PayrollProgram, because Bind and Unbind
    // would add references and registrations of their own to the ones counted here.
    const fs::path dir = kwo_test::NewTestFolder("payroll-exports");
    ASSERT_FALSE(dir.empty());
    const fs::path host = MakeInstallation(dir / "install");
    void* library = dlopen((host / "hostfactory.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    auto init = reinterpret_cast<KwoKhdInitServiceFactoryFn>(dlsym(library, "InitServiceFactory"));
    auto un = reinterpret_cast<KwoKhdUnServiceFactoryFn>(dlsym(library, "UnServiceFactory"));
    ASSERT_TRUE(init && un);
    EXPECT_EQ(un(), 0);  // nothing registered yet
    EXPECT_EQ(KwoFindGlobalClass(KWO_KHD_CLASS), nullptr);
    // A second call with the class already registered succeeds as well and must not register it
    // twice.
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(init(), 1);
    auto* record = static_cast<KwoKhdFactoryRecord*>(KwoFindGlobalClass(KWO_KHD_CLASS));
    ASSERT_TRUE(record);
    KwoKhdManager *first = nullptr, *second = nullptr;
    // Both calls hand out the same manager, and each adds a reference that the caller has to
    // release.
    record->GetManager(&first);
    record->GetManager(&second);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->vtbl->AddRef(first), 4u);  // the library's, two of the caller's and this one
    // Three releases answer the AddRef above and the two GetManager calls, which takes the count
    // from 4 down to the library's own 1.
    first->vtbl->Release(first);
    first->vtbl->Release(first);
    second->vtbl->Release(second);
    record->ReleaseManager();
    EXPECT_EQ(un(), 1);
    EXPECT_EQ(KwoFindGlobalClass(KWO_KHD_CLASS), nullptr);
    EXPECT_EQ(un(), 1);  // once unregistered, it says so again
    // Registering again after an unregistration must work, since a payroll program may bind more
    // than once in one process. The library is not closed here.
    EXPECT_EQ(init(), 1);
    // With an error code the removal does not throw, so a leftover file cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(HostTest, TheEnvelopeAnswersUnknownOperationsAndEntersTheAgentOnceItIsThere) {
    // The first event sets up the environment; without a taxpayer number the agent entry fails.
    bool result = true;
    // The flag starts as true, so the false checked below must have come from the event. The text
    // is taken through Send because the escapes and line breaks are lost once it is parsed.
    const std::string first = program_.Send(R"({"khdId":1,"sdyf":"2024-06"})", false, &result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(IsAscii(first)) << first;
    EXPECT_NE(first.find("\\u5f53\\u524d"), std::string::npos) << first;  // "当前" escaped
    // The whole answer is one line.
    EXPECT_EQ(first.find('\n'), std::string::npos);
    EXPECT_EQ(json::parse(first),
              json({{"success", false},
                    {"messageCode", "10000002"},
                    {"message", "当前纳税人识别号异常，请重启软件再试或联系软件服务商协助解决。"}}));
    EXPECT_TRUE(DatabaseFree());
    // The schema stands: the agent can be registered by another connection meanwhile.
    RegisterAgent();
    json listed = Request(1);
    // An agent without payees is a success with an empty array, not an error and not a missing
    // member.
    EXPECT_EQ(listed, json({{"success", true}, {"data", {{"employeeList", json::array()}}}}));

    // One answer serves an operation that is unknown, missing or sent through the wrong entry
    // point.
    const json unknown = {
        {"data", json::object()}, {"success", false}, {"messageCode", "10000001"}, {"message", kBadParams}};
    // The flag picks the entry point, and each knows its own operations: 20 is refused as a local
    // event, and 1, which lists payees locally, is refused as a net event.
    struct Case {
        const char* request;
        bool net;
    } cases[] = {
        {R"({"khdId":0})", false},  {R"({"sdyf":"2024-06"})", false}, {R"({"khdId":20})", false},
        {R"({"khdId":12})", false}, {R"({"khdId":1})", true},         {R"({})", true},
    };
    for (const Case& c : cases) {
        const std::string text = program_.Send(c.request, c.net, &result);
        EXPECT_FALSE(result) << c.request;
        EXPECT_TRUE(IsAscii(text)) << text;
        EXPECT_EQ(json::parse(text), unknown) << c.request << (c.net ? " (net)" : "");
    }
    // A pass-through borrows the running service library and leaves it running for the next request.
    EXPECT_EQ(program_.NetEvent({{"khdId", 20}, {"header", ""}, {"body", ""}}), unknown);
    EXPECT_TRUE(Request(1).value("success", false));
}

TEST_F(HostTest, ARequestThatIsNoJsonObjectWithinTheLimitsIsAnsweredWithTheReasonEvenFirst) {
    // The arrays are balanced and the other members valid, so this is correct JSON and only the
    // depth limit of 64 can refuse it.
    const std::string deep = R"({"khdId":1,"nsrsbh":"91110000MA01TEST7X","sdyf":"2024-06","x":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}";
    // The requests are raw strings for Send: json::dump could not produce broken JSON and throws
    // on the bytes FF FE, which never occur in UTF-8. "[1,2]" parses but is an array, so it gets
    // the same reason as text that does not parse.
    struct Case {
        std::string request;
        const char* reason;
    } cases[] = {
        {deep, "嵌套超过了64层"},      {"[1,2]", "不是JSON对象"},
        {"{not json", "不是JSON对象"}, {"{\"khdId\":1,\"name\":\"\xff\xfe\"}", "不是UTF-8"},
        {"", "不是JSON对象"},
    };
    for (bool net : {false, true})
        for (const Case& c : cases) {
            bool result = true;
            const std::string text = program_.Send(c.request, net, &result);
            EXPECT_FALSE(result);
            EXPECT_TRUE(IsAscii(text)) << text;
            // Parsing without exceptions turns a bad answer into a value that is no object, so the
            // next line reports the case instead of the test ending in a throw.
            const json answer = json::parse(text, nullptr, false);
            ASSERT_TRUE(answer.is_object()) << c.reason << (net ? " (net)" : "");
            EXPECT_EQ(answer.value("messageCode", ""), "10000001") << text;
            EXPECT_EQ(answer["data"], json::object()) << text;
            const std::string message = answer.value("message", "");
            // The message is a fixed opening followed by the reason, and the two are checked
            // separately.
            EXPECT_TRUE(message.starts_with("个税申报软件拒绝了工资软件的请求：")) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    // The environment was never touched: the first real request sets it up as ever.
    json first = program_.Event({{"khdId", 1}, {"sdyf", kMonth}});
    EXPECT_EQ(first.value("messageCode", ""), "10000002") << first.dump();
}

TEST_F(HostTest, PayeeTextsWithControlCharactersOrBeyondTheLimitAreNotStored) {
    // A fatal failure inside Enter only returns from Enter; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Enter());
    // IdCard adds the check character: the weighted digits of the first number sum to 116, 116 %
    // 11 is 6, and position 6 of its table is '6', so the number ends in 0016.
    const std::string a = IdCard("11010519800101001"), b = IdCard("11010519850202002");
    // Texts with a NUL are built with an explicit length, 3 + 1 + 4 = 8 bytes for the first name.
    // Without it the string would end at the NUL and the case would test an ordinary name.
    struct Case {
        json payee;
        const char* reason;
    } cases[] = {
        {Payee(std::string("张\0../x", 8), a), "参数[name]含有控制字符"},
        {Payee("张\x01三", a), "参数[name]含有控制字符"},
        {Payee("张\t三", a), "参数[name]含有控制字符"},
        {Payee(std::string(10 * 1024 * 1024, 'A'), a), "参数[name]超过了1024字节的限制"},
        {Payee("张三", a, {{"mobile", std::string("138\0", 4)}}), "参数[mobile]含有控制字符"},
    };
    for (const Case& c : cases) {
        // Both the adding and the checking operation must refuse the text. The second payee is
        // valid, so exactly one entry may come back.
        for (int khdId : {3, 4}) {
            const json answer = Request(khdId, {{"employeeList", {c.payee, Payee("李四", b)}}});
            ASSERT_EQ(answer["data"]["employeeList"].size(), 1u)
                << c.reason << " " << answer.dump().substr(0, 400);
            const json& entry = answer["data"]["employeeList"][0];
            EXPECT_NE(entry.value("error", "").find(c.reason), std::string::npos)
                << entry.dump().substr(0, 400);
            EXPECT_LE(entry.dump().size(), 1024u);  // the faulty text is not echoed back
        }
        // The valid payee is not stored either: one refused entry holds back the whole list.
        EXPECT_EQ(Rows("NSRJCXXZB", "KJYWRID = 7"), 0) << c.reason;
    }
    // A payee who is there is not changed by such a text either.
    ASSERT_EQ(Request(3, {{"employeeList", {Payee("张三", a)}}}), json({{"success", true}}));
    // The number belongs to the payee just stored, so the update would find its row if the name
    // were accepted.
    const json update = Request(2, {{"employeeList", {Payee(std::string("张\0x", 5), a)}}});
    ASSERT_EQ(update["data"]["employeeList"].size(), 1u) << update.dump();
    EXPECT_EQ(Scalar("SELECT XM FROM NSRJCXXZB WHERE KJYWRID = 7"), "张三");
}

TEST_F(HostTest, NewPayeesAreCheckedTogetherAndMappedAsThePayrollSendsThem) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // The 17th digit gives the sex, odd for a man and even for a woman, and digits 7 to 14 the
    // birth date. Checks further down compare the members sent with both.
    const std::string a = IdCard("11010519800101001"), b = IdCard("11010519850202002"),
                      c = IdCard("11010519900303002");  // a woman
    // One of three fails its check: none is saved, the one is named.
    json answer = Request(
        3, {{"employeeList", {Payee("张三", a), Payee("李四", "110105198502020021"), Payee("王五", c)}}});
    // A success here means that the request was processed. Payees that failed their check appear
    // only in employeeList, so a caller has to read both.
    EXPECT_TRUE(answer.value("success", false)) << answer.dump();
    ASSERT_EQ(answer["data"]["employeeList"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["data"]["employeeList"][0]["name"], "李四");
    EXPECT_FALSE(answer["data"]["employeeList"][0].value("error", "").empty());
    EXPECT_EQ(Rows("NSRJCXXZB", "KJYWRID = 7"), 0);

    // Entries that name what is wrong: a foreign passport, a sex that is neither, a bad start date.
    answer = Request(
        4, {{"employeeList",
             {Payee("John", "E12345678", {{"identificationType", "208"}}), Payee("赵六", b, {{"sex", "男"}}),
              Payee("钱七", c, {{"entranceTime", "2024/13/45"}})}}});
    ASSERT_EQ(answer["data"]["employeeList"].size(), 3u) << answer.dump();
    EXPECT_NE(
        answer["data"]["employeeList"][0]["error"].get<std::string>().find("外籍人员无法申报正常工资薪金"),
        std::string::npos);
    EXPECT_NE(answer["data"]["employeeList"][1]["error"].get<std::string>().find("sex"), std::string::npos);
    EXPECT_EQ(answer["data"]["employeeList"][2]["error"],
              "任职受雇日期[2024/13/45]转为日期失败，当前日期格式为yyyy-mm-dd");

    answer = Request(3, {{"employeeList",
                          {Payee("张三", a,
                                 {{"sex", "1"},
                                  {"hired", "0"},
                                  {"addressCode", "110105123"},
                                  {"householdAddressCode", "110105"},
                                  {"personalInvestment", "**********"},
                                  {"personalInvestmentRate", "12.5"},
                                  {"employeeNo", "A001"}}),
                           Payee("李四", b, {{"employeeNo", "A002"}}),
                           Payee("王五", c, {{"employeeNo", "A003"}, {"sex", "0"}})}}});
    // When nothing failed, the answer has no data member at all.
    EXPECT_EQ(answer, json({{"success", true}})) << answer.dump();
    EXPECT_EQ(Rows("NSRJCXXZB", "KJYWRID = 7"), 3);
    // The nine-digit code is spread over four levels: 110105123 gives the province 110000, the
    // city 110100, the district 110105 and the street 110105123 itself.
    EXPECT_EQ(
        Scalar("SELECT LXDZ_SHENG || ',' || LXDZ_SHI || ',' || LXDZ_QX || ',' || LXDZ_JD FROM NSRJCXXZB "
               "WHERE ZZHM = '" +
               a + "'"),
        "110000,110100,110105,110105123");
    // A payee already there is passed over on add.
    answer = Request(3, {{"employeeList", {Payee("张三", a)}}});
    EXPECT_EQ(answer, json({{"success", true}}));

    json listed = Request(1);
    ASSERT_EQ(listed["data"]["employeeList"].size(), 3u) << listed.dump();
    const json& first = listed["data"]["employeeList"][0];
    EXPECT_EQ(first["sex"], "1");
    EXPECT_EQ(listed["data"]["employeeList"][2]["sex"], "0");
    // The value is not returned as it was sent: "0" went in and "29" comes out, and the filter
    // below finds the payee under "29".
    EXPECT_EQ(first["hired"], "29");
    EXPECT_EQ(first["addressCode"], "110105123");
    EXPECT_EQ(first["householdAddressCode"], "110105");
    // Compared as amounts, so the test does not depend on how many decimals the zero is written
    // with.
    EXPECT_EQ(kwo::Amount::Parse(first["personalInvestment"].get<std::string>()), kwo::Amount());
    EXPECT_EQ(first["employStatus"], "1");
    EXPECT_EQ(first["identificationType"], "201");
    // This mode returns a short form of each payee with six members.
    EXPECT_EQ(Request(1, {{"mode", "1"}})["data"]["employeeList"][0].size(), 6u);
    // The three filters split the same list: "1" finds the two payees sent without the member,
    // "29" the one sent with "0", and "2" all three.
    EXPECT_EQ(Request(1, {{"hired", "1"}})["data"]["employeeList"].size(), 2u);
    EXPECT_EQ(Request(1, {{"hired", "29"}})["data"]["employeeList"].size(), 1u);
    EXPECT_EQ(Request(1, {{"hired", "2"}})["data"]["employeeList"].size(), 3u);

    // Update: the passing changes are saved, the failing one is named; "**********" stores 0.
    answer = Request(2, {{"employeeList",
                          {{{"name", "张三"},
                            {"identificationType", "201"},
                            {"identificationNo", a},
                            {"mobile", "13900139000"},
                            {"personalInvestmentRate", "**********"},
                            {"addressCode", "110105"}},
                           {{"name", "李四"},
                            {"identificationType", "201"},
                            {"identificationNo", b},
                            {"dateOfBirth", "1999-09-09"},
                            {"mobile", "13600136000"}},
                           {{"name", "王五"},
                            {"identificationType", "201"},
                            {"identificationNo", c},
                            {"mobile", "13700137000"}}}}});
    EXPECT_TRUE(answer.value("success", false)) << answer.dump();
    ASSERT_EQ(answer["data"]["employeeList"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["data"]["employeeList"][0]["name"], "李四");
    EXPECT_EQ(Scalar("SELECT LXDH FROM NSRJCXXZB WHERE ZZHM = '" + a + "'"), "13900139000");
    EXPECT_EQ(Scalar("SELECT LXDH FROM NSRJCXXZB WHERE ZZHM = '" + c + "'"), "13700137000");
    // Still the default number that Payee gave on adding, so no part of the refused change was
    // written.
    EXPECT_EQ(Scalar("SELECT LXDH FROM NSRJCXXZB WHERE ZZHM = '" + b + "'"), "13800138000");
    // The new code 110105 ends at the district, so the street stored before must be cleared and
    // not left from the old address. COALESCE lets NULL and an empty text both pass.
    EXPECT_EQ(Scalar("SELECT COALESCE(LXDZ_JD, '') FROM NSRJCXXZB WHERE ZZHM = '" + a + "'"), "");
    // A payee the client does not hold stops the update.
    answer = Request(2, {{"employeeList", {Payee("孙八", IdCard("11010519950505005"))}}});
    // This is an error for the whole request, not an entry in the list as with a failed check.
    EXPECT_EQ(answer.value("messageCode", ""), "10000301");

    // Registration numbers: a wrong nationality leaves the payee out.
    answer = Request(
        11,
        {{"employeeList",
          {{{"name", "张三"}, {"identificationType", "201"}, {"identificationNo", a}, {"nation", "156"}},
           {{"name", "李四"}, {"identificationType", "201"}, {"identificationNo", b}, {"nation", "840"}}}}});
    ASSERT_EQ(answer["data"]["employeeList"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["data"]["employeeList"][0]["identificationNo"], a);
}

TEST_F(HostTest, WageRowsAreWrittenOnceAndReadBackAsTheirTexts) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const std::string a = IdCard("11010519800101001"), b = IdCard("11010519850202002");
    ASSERT_EQ(Request(3, {{"employeeList", {Payee("张三", a), Payee("李四", b)}}}),
              json({{"success", true}}));
    // Amounts are sent as JSON numbers here, while the read operation returns them as texts with
    // two decimals.
    auto wage = [](const std::string& name, const std::string& number, double payment) {
        return json{{"name", name},           {"identificationType", "201"}, {"identificationNo", number},
                    {"payment", payment},     {"endowmentInsurance", 800},   {"medicalInsurance", 200.5},
                    {"childrenDeduct", 2000}, {"remark", "六月工资"}};
    };
    json answer =
        Request(8, {{"sdxm", "0101"}, {"taxList", {wage("张三", a, 20000), wage("李四", b, 15000.25)}}});
    EXPECT_EQ(answer, json({{"success", true}})) << answer.dump();
    // The same table again replaces the rows: nothing doubles.
    answer = Request(8, {{"sdxm", "0101"}, {"taxList", {wage("张三", a, 21000), wage("李四", b, 15000.25)}}});
    EXPECT_EQ(answer, json({{"success", true}})) << answer.dump();
    // The two tables of two rows leave two rows, so the second request replaced the first one's.
    EXPECT_EQ(Rows("KWO_YKYJ_GZXJB", "KJYWRID = 7 AND SDYF = '202406'"), 2);
    EXPECT_EQ(Rows("KWO_YKYJ_GZXJB", "KJYWRID = 7 AND SJLY = 3000"), 2);
    // The period is derived from the request's month: June runs from its first day to the 30th.
    EXPECT_EQ(Scalar("SELECT substr(QSRQ, 1, 10) || '/' || substr(ZZRQ, 1, 10) FROM KWO_YKYJ_GZXJB LIMIT 1"),
              "2024-06-01/2024-06-30");

    json read = Request(7, {{"sdxm", "0101"}});
    ASSERT_TRUE(read.value("success", false)) << read.dump();
    ASSERT_EQ(read["data"]["taxList"].size(), 2u);
    // Keyed by identity number, so the checks do not depend on the order in which the rows are
    // returned.
    std::map<std::string, json> rows;
    for (const json& r : read["data"]["taxList"])
        rows[r["identificationNo"]] = r;
    EXPECT_EQ(rows[a]["payment"], "21000.00");
    EXPECT_EQ(rows[b]["payment"], "15000.25");
    // 200.5 was sent and comes back filled to two decimals.
    EXPECT_EQ(rows[a]["medicalInsurance"], "200.50");
    // Members that were not sent read back as a zero amount rather than being left out.
    EXPECT_EQ(rows[a]["housingFund"], "0.00");
    EXPECT_EQ(rows[a]["taxFreeIncome"], "0.00");
    EXPECT_EQ(rows[a]["childrenDeduct"], "2000.00");
    EXPECT_EQ(rows[a]["annuity"], "0.00");
    EXPECT_EQ(rows[a]["remark"], "六月工资");
    EXPECT_EQ(rows[a]["identificationType"], "201");

    // A row whose check only warns (commercial health insurance over its cap) is saved.
    json warned = wage("张三", a, 21000);
    warned["healthInsurance"] = 300;
    EXPECT_EQ(Request(8, {{"sdxm", "0101"}, {"taxList", {warned}}}), json({{"success", true}}));
    // The request held one payee only, yet the other's row is still there: rows are replaced for
    // each payee sent, not for the month as a whole.
    EXPECT_EQ(Rows("KWO_YKYJ_GZXJB", "KJYWRID = 7"), 2);
    for (const json& r : Request(7, {{"sdxm", "0101"}})["data"]["taxList"]) {
        if (r["identificationNo"] == a) {
            EXPECT_EQ(r["healthInsurance"], "300.00");
        }
    }

    // Items the integration does not write or read, and a payee the client does not hold.
    EXPECT_EQ(Request(8, {{"sdxm", "0401"}, {"taxList", {wage("张三", a, 1)}}}), json({{"success", true}}));
    // The request was answered with success although nothing was written, so success alone does
    // not show that an item is supported.
    EXPECT_EQ(Rows("KWO_YKYJ_FGZXJB", "KJYWRID = 7"), 0);
    EXPECT_EQ(Request(7, {{"sdxm", "0402"}}),
              json({{"success", true}, {"data", {{"taxList", json::array()}}}}));
    answer = Request(8, {{"sdxm", "0101"}, {"taxList", {wage("孙八", IdCard("11010519950505005"), 1)}}});
    EXPECT_EQ(answer.value("messageCode", ""), "10000301");
    // A bonus row that fails its check is never saved.
    answer = Request(
        8, {{"sdxm", "0103"},
            {"taxList",
             {{{"name", "张三"}, {"identificationType", "201"}, {"identificationNo", a}, {"payment", -5}}}}});
    // As with payees, the request succeeds and the refused row is named in data. The list is
    // called employeeList here too, although the rows were sent as taxList.
    EXPECT_TRUE(answer.value("success", false)) << answer.dump();
    EXPECT_EQ(answer["data"]["employeeList"].size(), 1u) << answer.dump();
    EXPECT_EQ(Rows("KWO_YKYJ_QNJMXB", "KJYWRID = 7"), 0);
}

TEST_F(HostTest, DeclarationKindsRegistrationAndDeductionsAnswerWhatTheClientHolds) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    json state = Request(6, {{"bblb", 1}});
    EXPECT_TRUE(state.value("success", false)) << state.dump();
    EXPECT_FALSE(state["data"].value("declareStatus", "").empty()) << state.dump();
    // Kinds 1 to 3 are known to this query; another value is answered with the name of the faulty
    // member.
    EXPECT_EQ(Request(6, {{"bblb", 4}}).value("message", ""),
              "当前参数【bblb】异常，请重启软件再试或联系软件服务商协助解决。");
    // A month without classified rows has no classified declaration.
    EXPECT_EQ(Request(6, {{"bblb", 2}}).value("message", ""), "未查询到当前月份[2024-06]的分类所得申报信息");
    // The non-resident module keeps a record for every month it is asked about.
    json nonResident = Request(6, {{"bblb", 3}});
    EXPECT_TRUE(nonResident.value("success", false)) << nonResident.dump();
    EXPECT_EQ(nonResident["data"].value("declareStatus", ""), "未申报") << nonResident.dump();
    // An unknown kind names the member, as the state query does.
    EXPECT_EQ(Request(9, {{"bblb", 5}}).value("messageCode", ""), "10000004");
    // Kind 2 is known, so this is a different code from the one above: the month has no such
    // declaration to fetch.
    EXPECT_EQ(Request(9, {{"bblb", 2}}).value("messageCode", ""), "10000503");

    // The client declares the month meanwhile (the record as a sent and accepted declaration leaves it):
    // the host reads the record again and refuses to change the month's rows.
    {
        // The block closes the connection before the next request, because Request expects no open
        // descriptor on the file afterwards.
        kwo::Ref<kwo::IDBMechanism> db = OwnConnection();
        kwo::Ref<kwo::IDBCommand> cmd = db->NewCommand();
        // An UPDATE that matches no row succeeds too. The batch number read back further down
        // shows that the record for the month did exist.
        ASSERT_TRUE(
            cmd->ExecSQL("UPDATE KWO_YKYJ_SBZB SET SBBZ = 2, SBFKBZ = 3, KKFKBZ = 0, "
                         "WYSBH = 'KWO20240600007' WHERE KJYWRID = 7 AND SDYF = '202406'"))
            << cmd->GetLastErrorText();
    }
    const std::string a = IdCard("11010519800101001");
    // Payees can still be added in a declared month; only the month's detail rows are closed to
    // changes.
    ASSERT_EQ(Request(3, {{"employeeList", {Payee("张三", a)}}}), json({{"success", true}}));
    json declared = Request(
        8,
        {{"sdxm", "0101"},
         {"taxList",
          {{{"name", "张三"}, {"identificationType", "201"}, {"identificationNo", a}, {"payment", 9000}}}}});
    EXPECT_EQ(declared.value("message", ""), "您本月【2024-06】数据已经申报，不能修改明细数据。")
        << declared.dump();
    // The refusal comes before anything is written, so the table has no row at all.
    EXPECT_EQ(Rows("KWO_YKYJ_GZXJB", "KJYWRID = 7"), 0);
    state = Request(6, {{"bblb", 1}});
    EXPECT_EQ(state["data"].value("batchNumber", ""), "KWO20240600007") << state.dump();
    EXPECT_NE(state["data"].value("declareStatus", ""), "未申报");
    json file = Request(9, {{"bblb", 1}, {"companyId", "C1"}, {"operatorId", "OP"}});
    ASSERT_TRUE(file.value("success", false)) << file.dump();
    EXPECT_EQ(file["data"]["companyId"], "C1");
    EXPECT_EQ(file["data"]["operatorId"], "OP");
    EXPECT_EQ(file["data"]["declareMonth"], "2024-06");
    EXPECT_EQ(file["data"]["batchNumber"], "KWO20240600007");
    std::string bytes;
    // Decode returns 0 when the text was valid Base64.
    ASSERT_EQ(kwo::stage::TBase64::Decode(file["data"]["qv8Xml"], bytes), 0);
    EXPECT_FALSE(bytes.empty());
    // The file is named after the record's batch number, the value set in the UPDATE above, and
    // the answer carries exactly its bytes.
    std::ifstream stored(dir_ / "data/KWOKHD/QueryData/KWO20240600007.dat", std::ios::binary);
    ASSERT_TRUE(stored) << "the query file of the record";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()), bytes);

    json djxh = Request(10, {{"nsrsbh", kAgent}});
    EXPECT_EQ(djxh, json({{"success", true}, {"data", {{"djxh", "10111000000000007"}}}})) << djxh.dump();
    // Request leaves the given number in place, so the lookup runs for an agent that was never
    // registered.
    EXPECT_EQ(Request(10, {{"nsrsbh", "91110000NOTTHERE"}}).value("messageCode", ""), "10000202");

    // No content: the deduction service's own reason.
    json deductions = Request(5, {{"zxfjkcList", ""}});
    EXPECT_EQ(deductions.value("messageCode", ""), "10000901");
    EXPECT_NE(deductions.value("message", "").find("下载报文中没有数据。"), std::string::npos)
        << deductions.dump();
}

TEST_F(HostTest, TheHostsOwnBridgeAnswersFromTheInstallation) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // The host's modules live in this process, so the test can ask for the same services the host
    // uses. Enter has to come first, so that the environment and the agent are set up.
    kwo::IServiceFactory* factory = kwo::GetServiceFactory();
    ASSERT_TRUE(factory);
    kwo::Ref<kwo::IStageBridge> bridge = factory->Find<kwo::IStageBridge>();
    ASSERT_TRUE(bridge);
    const fs::path root = dir_ / "install";
    // The installation's areaCode of 11 is filled on the right with zeros to four digits.
    EXPECT_EQ(bridge->GetXZQHDM(), "1100");
    // The file is rewritten while the host stays bound. The new values must show at the next call,
    // so the bridge may not keep what it read before.
    std::ofstream(root / "AppComs/Main/KxStatic.cfg") << "[StaticInfo]\nareaCode=32\nInnerVerType=7\n";
    EXPECT_EQ(bridge->GetXZQHDM(), "3200");
    EXPECT_EQ(bridge->GetFrameInnerVer(), 7);
    std::ofstream(root / "AppComs/Main/KxStatic.cfg") << "[StaticInfo]\n";
    // Without an area code the filling gives four zeros, not an empty text.
    EXPECT_EQ(bridge->GetXZQHDM(), "0000");
    // Paths are compared with their trailing separator, which fs::path treats as significant;
    // `root / ""` adds one. Callers can append a file name directly.
    EXPECT_EQ(fs::path(bridge->GetSubAppPath("57")), root / "");
    EXPECT_EQ(fs::path(bridge->GetSubAppPath("")), root / "AppModules/KWOKHD/");
    EXPECT_EQ(fs::path(bridge->GetSubAppPath("M9")), root / "AppModules/KWOKHD/");
    EXPECT_EQ(bridge->GetSubAppVersion(""), "3.0.000");
    EXPECT_EQ(bridge->GetMicroPortalInfo(0), "XSB2");
    // The id and the code are those of the agent that Enter registered.
    EXPECT_EQ(bridge->GetQYID(), "7");
    EXPECT_EQ(bridge->GetKJYWRBM(), kAgent);

    // No proxy file, no proxy; a file without a port gives 80, a mode outside 0-2 reads as HTTP.
    EXPECT_FALSE(bridge->GetProxyParams("", ""));
    // This is the folder SetUp named in KWO_COMMON_DIR. It is created only now, so the call above
    // ran with no folder there at all.
    fs::create_directories(dir_ / "common");
    std::ofstream(dir_ / "common/proxy.ini")
        << "[PortalNetWork]\nProxyEnable=1\nProxyMode=5\nProxyServer=px\n";
    kwo::Ref<kwo::IProxyParams> proxy = bridge->GetProxyParams("", "");
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->GetEnable());
    EXPECT_EQ(proxy->GetPort(), 80);
    EXPECT_EQ(proxy->GetMode(), 0);
    EXPECT_EQ(proxy->GetServer(), "px");

    // The bureau's RSA form with the key file of sub-application M9, enciphered as installations keep it.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), &EVP_PKEY_free);
    BIO* mem = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(mem, key.get());
    char* data = nullptr;
    const std::string pem(data, static_cast<size_t>(BIO_get_mem_data(mem, &data)));
    BIO_free(mem);
    std::string sealedKey;
    ASSERT_TRUE(factory->FindNamed<kwo::IBaseFuncs>("Default")->EncryptText(pem, 0, "pmzr6184", sealedKey));
    std::string encrypted;
    // The key file is not written yet, so this must fail. The success after the next line shows
    // that the failure is not remembered.
    EXPECT_FALSE(bridge->RSAEncrypt("短文本", encrypted));
    std::ofstream(root / "AppModules/KWOKHD/kwom9.pm", std::ios::binary) << sealedKey;
    ASSERT_TRUE(bridge->RSAEncrypt("短文本", encrypted));
    // The same size as for any 1024-bit key in this form: 172 Base64 characters and three line
    // feeds.
    EXPECT_EQ(encrypted.size(), 175u);
    EXPECT_FALSE(bridge->PrintReport("", "", "", 0, 0, 0, nullptr, nullptr, encrypted, nullptr));
}

}  // namespace
}  // namespace payroll_test
