// kwo-payroll as its own process against a real encrypted database: it binds the host, adds payees,
// writes a month of wages, reads them back, reads the declaration state and refreshes the registration;
// between two requests the test takes the database file with a connection of its own.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "bureau/BureauPeer.h"
#include "framework/core/TextCodec.h"
#include "integration/testing/PayrollProgram.h"
#include "tests/support/SmallDisk.h"
#include "transport/NetUtils.h"

namespace payroll_test {
namespace {

constexpr const char* kAgent = "91110000MA01TEST7X";

// One child-education record of 2024 for the payee with the natural-person file number `zrrdah`, in a
// package as the bureau's unit download returns it (GBK text of the lists, the records zipped).
std::string DeductionPackage(const std::string& zrrdah, const std::string& bodyText = "") {
    constexpr int64_t kDay = 86400000;
    const json body = {{"nsrpoxm", "null"},
                       {"nsrposfzjlxDm", "201"},
                       {"nsrposfzjhm", "null"},
                       {"sfypo", "N"},
                       {"xm", "小明"},
                       {"sfzjlxDm", "201"},
                       {"sfzjhm", IdCard("11010520150501001")},
                       {"gjhdqszDm", "156"},
                       {"csrq", 16556 * kDay},
                       {"jdxx", "实验小学"},
                       {"jdgjhdqszDm", "156"},
                       {"sjyjdDm", "20"},
                       {"sjyrqq", 19236 * kDay},
                       {"yjbysj", nullptr},
                       {"zjsjysj", ""},
                       {"fpbl", "100"},
                       {"ywzy", "小明"}};
    const json record = {{"zrrdah", zrrdah},
                         {"kclxdm", "0201"},
                         {"cjxh", "C01"},
                         {"cjlsh", "LS1"},
                         {"kcnd", "2024"},
                         {"yxbz", "Y"},
                         {"zxgxsj", "2024-02-01 10:00:00"},
                         {"cjrlxDm", "01"},
                         {"kcyxqq", "2024-01-01"},
                         {"kcyxqz", "2024-12-31"},
                         {"bmxxxx", bodyText.empty() ? body.dump() : bodyText}};
    const std::string zip = kwo::localbureau::ZipEntries({{"list.json", json::array({record}).dump()}});
    const json lists = json::array(
        {{{"xh", 1},
          {"fkmx", {{"bcjls", 1}, {"zjls", 1}, {"compressZxfjkcMxListBase64", kwo::EncodeBase64(zip)}}}}});
    return *kwo::Utf8ToGbk(lists.dump());
}

class PayrollClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("payroll-cli");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "payroll");
        setenv("KWO_COMMON_DIR", (dir_ / "common").c_str(), 1);
        host_ = MakeInstallation(dir_ / "install");
    }
    void TearDown() override {
        unsetenv("KWO_COMMON_DIR");
        kwo_test::ClearHubEnvironment(dir_);
    }

    // The client's database with the schema and the agent, as the client leaves it after registering.
    void PrepareDatabase() {
        // A first run sets up the schema; the agent is not registered yet.
        std::ofstream(dir_ / "empty.json") << R"({"staff": []})";
        std::vector<std::string> lines;
        EXPECT_EQ(Run({"--input", (dir_ / "empty.json").string()}, lines), 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("10000202"), std::string::npos) << lines[0];
        std::string reason;
        auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
        ASSERT_TRUE(db) << reason;
        auto cmd = db->NewCommand();
        ASSERT_TRUE(
            cmd->ExecSQL(std::string("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, NSRSBH, DJXH) VALUES "
                                     "(7, '") +
                         kAgent + "', '测试科技有限公司', '" + kAgent + "', '10111000000000007')"));
    }

    // Runs kwo-payroll with the agent, the month and `args`; its answer lines (without the "ready"
    // ones) and its exit code; what it wrote to its standard error is in errors_. With `step`, the
    // database is taken by another connection between every two requests. A non-zero addressSpace_
    // bounds the program's memory, so that one reading without bound fails instead of filling the machine.
    int Run(std::vector<std::string> args, std::vector<std::string>& lines, bool step = false,
            std::function<void(int)> between = nullptr) {
        args.insert(args.begin(), {"--nsrsbh", kAgent, "--sdyf", "2024-06", "--host", host_.string()});
        if (step)
            args.push_back("--step");
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return -1;
        const fs::path errors = dir_ / "stderr.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0)
                dup2(err, 2);
            if (addressSpace_ != 0) {
                const rlimit bound{addressSpace_, addressSpace_};
                setrlimit(RLIMIT_AS, &bound);
            }
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            static std::string program = KWO_STAGE_DIR "/kwo-payroll";
            argv.push_back(program.data());
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        FILE* out = fdopen(fromChild[0], "r");
        char buffer[1 << 16];
        while (fgets(buffer, sizeof buffer, out)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            if (line == "ready") {
                // No descriptor of the client refers to the database file.
                const fs::path file = fs::canonical(DatabaseFile(dir_));
                for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
                    std::error_code ec;
                    EXPECT_NE(fs::read_symlink(fd.path(), ec), file) << "after answer " << steps_;
                }
                // The host holds nothing of the file: another connection takes it for itself.
                std::string reason;
                auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
                EXPECT_TRUE(db) << reason;
                if (db) {
                    auto lock = db->NewCommand();
                    EXPECT_TRUE(lock->ExecSQL("BEGIN EXCLUSIVE")) << lock->GetLastErrorText();
                    EXPECT_TRUE(lock->ExecSQL("COMMIT"));
                    db->Close();
                }
                if (between)
                    between(steps_);
                ++steps_;
                if (write(toChild[1], "\n", 1) != 1)
                    ADD_FAILURE() << "cannot answer the client";
                continue;
            }
            lines.push_back(line);
        }
        fclose(out);
        close(toChild[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream said(errors, std::ios::binary);
        errors_.assign(std::istreambuf_iterator<char>(said), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Between two requests of a run: after the rows were read back (the third request) the month is
    // declared, as the client would have done.
    void DeclareAfterReadBack(int done) {
        if (done != 2)
            return;
        std::string reason;
        auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
        ASSERT_TRUE(db) << reason;
        ASSERT_TRUE(
            db->NewCommand()->ExecSQL("UPDATE KWO_YKYJ_SBZB SET SBBZ = 2, SBFKBZ = 3, KKFKBZ = 0, "
                                      "WYSBH = 'KWO20240600007' WHERE KJYWRID = 7 AND SDYF = '202406'"));
        db->Close();
    }

    // The answer of the line of an operation.
    static json AnswerOf(const std::vector<std::string>& lines, int khdId) {
        const std::string prefix = std::to_string(khdId) + " ";
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0)
                return json::parse(l.substr(prefix.size()));
        return json();
    }

    fs::path dir_, host_;
    int steps_ = 0;
    std::string errors_;
    rlim_t addressSpace_ = 0;
};

TEST_F(PayrollClientTest, AMonthOfWagesGoesInFromACsvFileAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    std::ofstream(dir_ / "june.csv")
        << "\xEF\xBB\xBFname,identificationType,identificationNo,nation,entranceTime,mobile,payment,"
           "endowmentInsurance,childrenDeduct\n"
        << "张三,201," << IdCard("11010519800101001") << ",156,2024-01-01,13800138000,20000,800,2000\n"
        << "\"李四\",201," << IdCard("11010519850202002") << ",156,2024-03-01,13900139000,15000.5,600,\n";
    std::vector<std::string> lines;
    // After the rows were read back (the third request) the client declares the month.
    auto declare = [&](int done) { DeclareAfterReadBack(done); };
    const int code = Run({"--input", (dir_ / "june.csv").string(), "--declaration",
                          (dir_ / "query.dat").string(), "--registration"},
                         lines, true, declare);
    for (const std::string& l : lines)
        SCOPED_TRACE(l);
    EXPECT_EQ(AnswerOf(lines, 3), json({{"success", true}}));
    EXPECT_EQ(AnswerOf(lines, 8), json({{"success", true}}));
    json read = AnswerOf(lines, 7);
    ASSERT_EQ(read["data"]["taxList"].size(), 2u) << read.dump();
    std::set<std::string> payments;
    for (const json& row : read["data"]["taxList"])
        payments.insert(row["payment"].get<std::string>());
    EXPECT_EQ(payments, (std::set<std::string>{"20000.00", "15000.50"}));
    EXPECT_TRUE(AnswerOf(lines, 6).value("success", false)) << AnswerOf(lines, 6).dump();
    EXPECT_EQ(AnswerOf(lines, 10), json({{"success", true}, {"data", {{"djxh", "10111000000000007"}}}}));
    EXPECT_EQ(steps_, static_cast<int>(lines.size()));
    EXPECT_EQ(AnswerOf(lines, 6)["data"].value("batchNumber", ""), "KWO20240600007");
    EXPECT_TRUE(AnswerOf(lines, 9).value("success", false));
    std::ifstream file(dir_ / "query.dat", std::ios::binary);
    std::ifstream stored(dir_ / "data/KWOKHD/QueryData/KWO20240600007.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              std::string(std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()));
    EXPECT_EQ(code, 0);
}

TEST_F(PayrollClientTest, ADeclarationFileThatDoesNotFitOnTheDiskFailsTheRunAndLeavesNothing) {
    kwo_test::SmallDisk disk(dir_ / "full");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    std::ofstream(dir_ / "june.csv")
        << "name,identificationType,identificationNo,nation,entranceTime,mobile,payment\n"
        << "张三,201," << IdCard("11010519800101001") << ",156,2024-01-01,13800138000,20000\n";
    auto declare = [&](int done) { DeclareAfterReadBack(done); };
    std::vector<std::string> lines;
    const int code = Run(
        {"--input", (dir_ / "june.csv").string(), "--declaration", (disk.Folder() / "query.dat").string()},
        lines, true, declare);
    ASSERT_TRUE(AnswerOf(lines, 9).value("success", false)) << AnswerOf(lines, 9).dump();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(disk.Files().empty());
}

// The client's own folder of declaration files full: the declaration file cannot be made, and the answer
// says why, beyond the kind's words that it failed.
TEST_F(PayrollClientTest, ADeclarationFileTheFullDataFolderCannotTakeIsRefusedNamingTheCause) {
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    kwo_test::SmallDisk disk(dir_ / "data/KWOKHD/QueryData");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    std::ofstream(dir_ / "june.csv")
        << "name,identificationType,identificationNo,nation,entranceTime,mobile,payment\n"
        << "张三,201," << IdCard("11010519800101001") << ",156,2024-01-01,13800138000,20000\n";
    auto declare = [&](int done) { DeclareAfterReadBack(done); };
    std::vector<std::string> lines;
    const int code =
        Run({"--input", (dir_ / "june.csv").string(), "--declaration", (dir_ / "query.dat").string()}, lines,
            true, declare);
    const json file = AnswerOf(lines, 9);
    EXPECT_FALSE(file.value("success", true)) << file.dump();
    const std::string message = file.value("message", "");
    const std::string said = "综合所得申报报文生成失败，请稍候再试或联系软件服务商协助解决。原因：";
    ASSERT_EQ(message.rfind(said, 0), 0u) << message;
    EXPECT_GT(message.size(), said.size() + std::string("系统异常，加密报文失败。").size()) << message;
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(disk.Files().empty());
    EXPECT_FALSE(fs::exists(dir_ / "query.dat"));
}

TEST_F(PayrollClientTest, DeductionsHandedOverAreStoredWithTheirMonthlyAmounts) {
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    std::ofstream(dir_ / "staff.csv")
        << "name,identificationType,identificationNo,nation,entranceTime,mobile\n"
        << "张三,201," << IdCard("11010519800101001") << ",156,2024-01-01,13800138000\n";
    std::vector<std::string> lines;
    ASSERT_EQ(Run({"--input", (dir_ / "staff.csv").string()}, lines), 0);
    {
        // The bureau's file number reached the payee in the client.
        std::string reason;
        auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
        ASSERT_TRUE(db) << reason;
        ASSERT_TRUE(db->NewCommand()->ExecSQL("UPDATE NSRJCXXZB SET ZZRDZDAH = 'DA01' WHERE KJYWRID = 7"));
        db->Close();
    }
    std::ofstream(dir_ / "deductions.dat") << Sealed(DeductionPackage("DA01"));
    lines.clear();
    EXPECT_EQ(
        Run({"--input", (dir_ / "staff.csv").string(), "--deductions", (dir_ / "deductions.dat").string()},
            lines),
        0);
    EXPECT_EQ(AnswerOf(lines, 5), json({{"success", true}}));
    std::string reason;
    auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
    ASSERT_TRUE(db) << reason;
    auto count = [&](const std::string& sql) {
        auto q = db->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        return q->IsEof() ? -1 : q->GetFields()->GetField(0)->AsInteger();
    };
    EXPECT_EQ(count("SELECT count(*) FROM KWO_ZXFJKC_ZNJYMXB WHERE CJXH = 'C01' AND KJYWRID = 7"), 1);
    EXPECT_GT(count("SELECT count(*) FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = 7"), 0);
    db->Close();

    // Content that does not read stores nothing, and the run fails saying why.
    std::ofstream(dir_ / "broken.dat") << Sealed("[{");
    lines.clear();
    EXPECT_EQ(Run({"--input", (dir_ / "staff.csv").string(), "--deductions", (dir_ / "broken.dat").string()},
                  lines),
              1);
    EXPECT_EQ(AnswerOf(lines, 5).value("messageCode", ""), "10000901");

    // A record whose body nests too deep fails the run by name instead of being left out unsaid.
    std::ofstream(dir_ / "deep.dat") << Sealed(
        DeductionPackage("DA01", std::string(100000, '[') + std::string(100000, ']')));
    lines.clear();
    EXPECT_EQ(
        Run({"--input", (dir_ / "staff.csv").string(), "--deductions", (dir_ / "deep.dat").string()}, lines),
        1);
    const json deep = AnswerOf(lines, 5);
    EXPECT_EQ(deep.value("messageCode", ""), "10000901") << deep.dump();
    EXPECT_NE(deep.value("message", "").find("嵌套超过了64层"), std::string::npos) << deep.dump();
}

TEST_F(PayrollClientTest, AFaultyStaffListFailsTheRunAndSavesNobody) {
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    std::ofstream(dir_ / "staff.json") << json({{"staff",
                                                 {{{"name", "张三"},
                                                   {"identificationType", "201"},
                                                   {"identificationNo", IdCard("11010519800101001")},
                                                   {"entranceTime", "2024-01-01"},
                                                   {"mobile", "13800138000"}},
                                                  {{"name", "王五"},
                                                   {"identificationType", "201"},
                                                   {"identificationNo", "110105199003030020"}}}}})
                                              .dump();
    std::vector<std::string> lines;
    EXPECT_EQ(Run({"--input", (dir_ / "staff.json").string()}, lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(AnswerOf(lines, 3)["data"]["employeeList"].size(), 1u) << lines[0];
    std::string reason;
    auto db = kwo::OpenDBMechanism(DatabaseFile(dir_).string(), "payroll-db-key", reason);
    ASSERT_TRUE(db) << reason;
    auto q = db->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT count(*) FROM NSRJCXXZB"));
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 0);
    q->Close();
    db->Close();
    std::ofstream(dir_ / "bad.csv") << "name,identificationType,identificationNo,payment\n张三,201,1,abc\n";
    lines.clear();
    EXPECT_EQ(Run({"--input", (dir_ / "bad.csv").string()}, lines), 2);
    EXPECT_TRUE(lines.empty());
    // A staff list nested far deeper than any payee is refused before it is read, not a crash.
    std::ofstream(dir_ / "deep.json")
        << "{\"staff\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    lines.clear();
    EXPECT_EQ(Run({"--input", (dir_ / "deep.json").string()}, lines), 2);
    EXPECT_TRUE(lines.empty());
}

// Writes `bytes` into the named pipe `fifo` once a reader opens it; a reader that stops early ends it.
class PipeWriter {
  public:
    PipeWriter(const fs::path& fifo, std::string bytes) {
        mkfifo(fifo.c_str(), 0600);
        writer_ = std::thread([fifo, bytes = std::move(bytes)] {
            const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            for (size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            close(fd);
        });
    }
    ~PipeWriter() { writer_.join(); }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

  private:
    std::thread writer_;
};

// An input that is no file to read, or a stream without end, is refused by name with exit 2 before the
// host is bound (no answer line), instead of ending the program; its memory stays bounded meanwhile.
TEST_F(PayrollClientTest, AnInputThatIsNoReadableFileOrPassesTheLimitIsRefusedByName) {
    signal(SIGPIPE, SIG_IGN);
    std::ofstream(dir_ / "staff.json") << R"({"staff": []})";
    fs::create_directories(dir_ / "folder.json");
    const std::string limit = "文件超过了67108864字节的限制：";
    const std::string endless = std::string(size_t{65} << 20, ' ');
    struct Case {
        const char* option;
        fs::path file;
        const char* pipe;  // bytes a named pipe of that name carries, when it is one
        std::string said;
    } cases[] = {
        {"--input", dir_ / "folder.json", nullptr, "这是一个文件夹，不是文件："},
        {"--input", dir_ / "missing.json", nullptr, "文件不存在："},
        {"--input", "/dev/zero", nullptr, limit},
        {"--input", dir_ / "endless.json", endless.c_str(), limit},
        {"--deductions", dir_ / "folder.json", nullptr, "这是一个文件夹，不是文件："},
        {"--deductions", dir_ / "missing.dat", nullptr, "文件不存在："},
        {"--deductions", "/dev/zero", nullptr, limit},
    };
    addressSpace_ = rlim_t{1} << 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.file.string());
        std::optional<PipeWriter> writer;
        if (c.pipe)
            writer.emplace(c.file, c.pipe);
        std::vector<std::string> args = {c.option, c.file.string()};
        if (std::string(c.option) != "--input")
            args.insert(args.end(), {"--input", (dir_ / "staff.json").string()});
        std::vector<std::string> lines;
        EXPECT_EQ(Run(args, lines), 2) << errors_;
        EXPECT_NE(errors_.find(c.said + c.file.string()), std::string::npos) << errors_;
        EXPECT_TRUE(lines.empty());
        if (writer) {
            writer.reset();
            fs::remove(c.file);
        }
    }
    addressSpace_ = 0;

    // Within the limit a stream is read as a file is.
    ASSERT_NO_FATAL_FAILURE(PrepareDatabase());
    const json staff = {{"staff",
                         {{{"name", "张三"},
                           {"identificationType", "201"},
                           {"identificationNo", IdCard("11010519800101001")},
                           {"nation", "156"},
                           {"entranceTime", "2024-01-01"},
                           {"mobile", "13800138000"}}}}};
    {
        PipeWriter writer(dir_ / "piped.json", staff.dump());
        std::vector<std::string> lines;
        EXPECT_EQ(Run({"--input", (dir_ / "piped.json").string()}, lines), 0) << errors_;
        EXPECT_EQ(AnswerOf(lines, 3), json({{"success", true}}));
    }
}

}  // namespace
}  // namespace payroll_test
