/*
 * Drives the process-wide hub, hub_, through the fixture's service factory and checks object
 * identity, start-up, keys, database rekeying and folder layout. The probe module looks at the
 * same hub through its own accessors, so a value written here and read there shows that both share
 * one object. Tests that change environment variables or files read at start-up do so between
 * Stop() and Start(). Failures are read from the error record behind GetErrorInfo(), which a later
 * failing call overwrites, so a message has to be checked before the next such call.
 */
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "framework/accessors/DefaultServices.h"
#include "hub/corehub/tests/CorehubFixture.h"

namespace {

using kwo::Ref;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using HubTest = CorehubTest;

TEST_F(HubTest, GettersAnswerTheSameObjectEveryTime) {
    // Records and settings are identified by GetObject(), services by their interface pointer; the
    // table reduces both to an untyped address so that one loop can compare them.
    const std::vector<std::pair<const char*, std::function<const void*()>>> getters = {
        {"GetKjywrInfo", [&] { return hub_->GetKjywrInfo()->GetObject(); }},
        {"GetSubAppInfo", [&] { return hub_->GetSubAppInfo()->GetObject(); }},
        {"GetSCJYAppInfo", [&] { return hub_->GetSCJYAppInfo()->GetObject(); }},
        {"GetAppInfoB2", [&] { return hub_->GetAppInfoB2()->GetObject(); }},
        {"GetSysConfig", [&] { return hub_->GetSysConfig()->GetObject(); }},
        {"GetUserConfig", [&] { return hub_->GetUserConfig()->GetObject(); }},
        {"GetUserDBConfig", [&] { return hub_->GetUserDBConfig()->GetObject(); }},
        {"GetSystemBusinessInfo", [&] { return hub_->GetSystemBusinessInfo()->GetObject(); }},
        {"GetDBMechanism", [&] { return static_cast<const void*>(hub_->GetDBMechanism().get()); }},
        {"GetDBQuery", [&] { return static_cast<const void*>(hub_->GetDBQuery().get()); }},
        {"GetUIService", [&] { return static_cast<const void*>(hub_->GetUIService().get()); }},
        {"GetBaseFuncs", [&] { return static_cast<const void*>(hub_->GetBaseFuncs().get()); }},
        {"GetTextService", [&] { return static_cast<const void*>(hub_->GetTextService().get()); }},
        {"GetExcelService", [&] { return static_cast<const void*>(hub_->GetExcelService().get()); }},
    };
    for (const auto& [name, get] : getters) {
        // The Ref a getter returned is already released when its address arrives here, so the
        // address may only be compared, not dereferenced.
        const void* first = get();
        EXPECT_NE(first, nullptr) << name << ": " << hub_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(get(), first) << name;
    }
    // The sub-applications are distinct records.
    EXPECT_NE(hub_->GetSubAppInfo()->GetObject(), hub_->GetSCJYAppInfo()->GetObject());
    // The codes tell the records apart: "95" and "B2" are further sub-applications, while the
    // current one is the record GetSubAppInfo() answers.
    EXPECT_EQ(hub_->GetSCJYAppInfo()->GetCode(), "95");
    EXPECT_EQ(hub_->GetAppInfoB2()->GetCode(), "B2");
    EXPECT_EQ(hub_->GetCurrentAppInfo()->GetObject(), hub_->GetSubAppInfo()->GetObject());
}

// Compares addresses between the hub, the factory's "Default" entries and the accessors, because a
// second instance would behave alike and go unnoticed.
TEST_F(HubTest, SharedServicesAreTheFactorysDefaultInstances) {
    EXPECT_EQ(hub_->GetUIService().get(), factory_->FindNamed<kwo::IUIService>("Default").get());
    EXPECT_EQ(hub_->GetBaseFuncs().get(), factory_->FindNamed<kwo::IBaseFuncs>("Default").get());
    // A module's own "Default" accessor finds what the hub hands out, and the other way round.
    EXPECT_EQ(kwo::GetDefaultTextService(), hub_->GetTextService().get());
    // Here the accessor asks first and the hub second, so the shared instance must not depend on
    // the hub having been asked before.
    kwo::IExcelService* excel = kwo::GetDefaultExcelService();
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(hub_->GetExcelService().get(), excel);
    EXPECT_EQ(kwo::GetDefaultUIService(), hub_->GetUIService().get());
}

TEST_F(HubTest, BeforeAnAgentIsSetTheAgentIsThePlaceholder) {
    Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    EXPECT_EQ(agent->GetBZ(), "UnLocalInit");
    EXPECT_EQ(agent->GetKJYWRID(), 0);
    EXPECT_EQ(Probe()->AgentCode(), "");
}

TEST_F(HubTest, TheAgentSwitchIsSeenByEveryModuleAndEveryHolder) {
    // Taken before the first switch and never fetched again: it shows 7 and later 8 only if a
    // switch changes the one record in place and does not replace it.
    Ref<kwo::IKjywrInfo> held = hub_->GetKjywrInfo();
    Ref<IHubProbe> probe = Probe();
    SetAgent(7, "91310000MA1FL0001X");
    EXPECT_EQ(probe->AgentCode(), "91310000MA1FL0001X");
    EXPECT_EQ(held->GetKJYWRID(), 7);
    // The placeholder's marker must go with the switch, or a real agent would still look
    // uninitialized.
    EXPECT_EQ(held->GetBZ(), "");
    EXPECT_EQ(probe->Hub(), static_cast<const void*>(hub_));

    SetAgent(8, "91440300MA5ABCDE2Y");
    EXPECT_EQ(probe->AgentCode(), "91440300MA5ABCDE2Y");
    EXPECT_EQ(kwo::GetKjywrInfo()->GetKJYWRID(), 8);

    // A null agent is refused with false, and the current agent 8 stays in place.
    EXPECT_FALSE(hub_->SetKjywrInfo(nullptr));
    EXPECT_EQ(held->GetKJYWRID(), 8);
}

// A new record starts with id 0 and an empty BZ, unlike the hub's placeholder, and serves as a
// backup through AssignFrom in both directions.
TEST_F(HubTest, ABackupAgentRecordRestoresTheCurrentOne) {
    SetAgent(7, "A001");
    Ref<kwo::IKjywrInfo> backup = hub_->NewKjywrInfo();
    EXPECT_EQ(backup->GetKJYWRID(), 0);
    EXPECT_EQ(backup->GetBZ(), "");
    // AssignFrom copies values and does not link the records. The "changed" written to the current
    // record next must not reach the backup, so copying back restores the empty DZBSZH.
    backup->AssignFrom(hub_->GetKjywrInfo().get());
    hub_->GetKjywrInfo()->SetDZBSZH("changed");
    hub_->GetKjywrInfo()->AssignFrom(backup.get());
    EXPECT_EQ(hub_->GetKjywrInfo()->GetDZBSZH(), "");
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRBM(), "A001");
    // The name is read by its property name, which shows that the copy carried more than the code
    // and that access by name sees the same field.
    EXPECT_EQ(hub_->GetKjywrInfo()->GetPropTextByName("KJYWRMC"), "测试单位A001");
}

TEST_F(HubTest, AgentListFindsCodesWithoutRegardToCase) {
    Ref<kwo::IKjywrInfos> list = hub_->NewKjywrInfos();
    EXPECT_EQ(list->GetCount(), 0);
    // One code is stored in lower case and one in upper case, and each is searched for in the
    // other, so both the stored and the searched text must be compared without regard to case.
    for (const char* code : {"91310000ma1fl0001x", "91440300MA5ABCDE2Y"}) {
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRBM(code);
        list->Add(agent.get());
    }
    EXPECT_EQ(list->IndexOf("91310000MA1FL0001X"), 0);
    EXPECT_EQ(list->IndexOf("91440300ma5abcde2y"), 1);
    EXPECT_EQ(list->IndexOf("none"), -1);
    // With two entries, index 2 is the first one past the end: it gives an empty Ref and no
    // exception. Adding null answers -1, the same value IndexOf gives for an unknown code.
    EXPECT_FALSE(list->GetItem(2));
    EXPECT_EQ(list->Add(nullptr), -1);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(HubTest, TheMessageManagersAreTheHubsOwnAndTheHttpClientComesFromItsModule) {
    // These are checked without any network module, so they must come from the hub itself.
    const std::vector<std::pair<const char*, std::function<const void*()>>> managers = {
        {"GetWireLink", [&] { return static_cast<const void*>(hub_->GetWireLink().get()); }},
        {"GetAuxWireLink", [&] { return static_cast<const void*>(hub_->GetAuxWireLink().get()); }},
        {"GetWireLinkJson", [&] { return static_cast<const void*>(hub_->GetWireLinkJson().get()); }},
        {"GetWireLinkSxfw", [&] { return static_cast<const void*>(hub_->GetWireLinkSxfw().get()); }},
        {"GetCAManager", [&] { return static_cast<const void*>(hub_->GetCAManager().get()); }},
    };
    for (const auto& [name, get] : managers) {
        const void* first = get();
        EXPECT_NE(first, nullptr) << name;
        EXPECT_EQ(get(), first) << name;
    }
    EXPECT_EQ(kwo::GetWireLink().get(), hub_->GetWireLink().get());

    // Without the network module loaded there is no HTTP client, and the hub says so.
    const std::vector<std::pair<const char*, std::function<bool()>>> clients = {
        {"GetHttpClient", [&] { return !hub_->GetHttpClient(); }},
        {"NewHttpClient", [&] { return !hub_->NewHttpClient(); }},
        {"GetSxfwHttpClient", [&] { return !hub_->GetSxfwHttpClient(); }},
    };
    for (const auto& [name, empty] : clients) {
        // Cleared before each call, so that the message found afterwards belongs to this client
        // and is not left over from the one before.
        hub_->GetErrorInfo()->Clear();
        EXPECT_TRUE(empty()) << name;
        EXPECT_THAT(hub_->GetErrorInfo()->GetErrorMsg(), HasSubstr("创建基础网络通信组件接口失败！")) << name;
    }
}

// Three routes must end at one address: the probe's accessor, a factory lookup and this module's
// accessor.
TEST_F(HubTest, TheAccessorReusesTheRegisteredHubAndCachesIt) {
    // The probe module found the hub this test created; the factory holds exactly that one.
    EXPECT_EQ(Probe()->Hub(), static_cast<const void*>(hub_));
    EXPECT_EQ(factory_->Find<kwo::IGlobalVars>().get(), hub_);
    EXPECT_EQ(kwo::GetGlobalVars(), hub_);
}

TEST_F(HubTest, WithoutCorehubTheAccessorFailsWithItsText) {
    Stop();
    // A bare factory takes the place of the fixture's one and no module is loaded into it, so
    // there is no IGlobalVars to find.
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    try {
        kwo::GetGlobalVars();
        // Reached only if the accessor returns; without this line a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const kwo::ServiceUnavailable& e) {
        EXPECT_THAT(e.what(), StartsWith("创建全局访问接口失败！"));
    }
    EXPECT_FALSE(ServiceFactory()->Find<kwo::IGlobalVars>());
    EXPECT_FALSE(kwo::GetKjywrInfo());
    // The bare factory has to go before Start() sets up the fixture's own again, so that the
    // fixture is running when the test ends.
    UnServiceFactory();
    Start();
}

TEST_F(HubTest, InitOfTheIntegrationOpensTheEncryptedDatabase) {
    EXPECT_FALSE(hub_->IsInitialized());
    // Init answers 0 for success and anything else for failure, with the reason in the error
    // record.
    EXPECT_EQ(hub_->Init("STARTTYPE=1;"), 0) << hub_->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(hub_->IsInitialized());
    EXPECT_FALSE(hub_->IsInitializing());
    EXPECT_EQ(hub_->GetStartType(), 1);
    Ref<kwo::IDBMechanism> db = hub_->GetDBMechanism();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->IsConnected());
    CreateTables();
    // Gives up this test's reference before the file is read and opened over separate connections.
    db = nullptr;

    std::filesystem::path file = data_ / "KWOKHD" / "DB" / "KWOKHDDB.db";
    ASSERT_TRUE(std::filesystem::exists(file));
    // An unencrypted SQLite database begins with this text, so its absence shows that even the
    // file's header is encrypted.
    EXPECT_THAT(ReadFile(file), ::testing::Not(StartsWith("SQLite format 3")));
    std::string error;
    // The wrong key must give an empty Ref, and the right key is tried on the same file straight
    // after, so the first failure can only be due to the key.
    EXPECT_FALSE(kwo::OpenDBMechanism(file.string(), "wrong key", error));
    EXPECT_TRUE(kwo::OpenDBMechanism(file.string(), kDBKey, error)) << error;
}

TEST_F(HubTest, InitFailsWithTheReasonWhenTheDataFolderCannotBeMade) {
    Stop();
    // A plain file where the data folder belongs makes creating that folder fail whatever the
    // user's rights are, so the test also works for root.
    WriteFile(dir_ / "blocked", "a file where the data folder should be");
    // Set while the hub is stopped, so that the following Start() already works with the blocked
    // folder.
    setenv("KWO_DATA_DIR", (dir_ / "blocked").c_str(), 1);
    Start();
    EXPECT_NE(hub_->Init("STARTTYPE=1;"), 0);
    EXPECT_FALSE(hub_->IsInitialized());
    EXPECT_EQ(hub_->GetErrorInfo()->GetErrorMsg(), "当前系统代缴代缴系统(或采集端)不可用。");
    // The services that need the data folder answer empty Refs and do not throw. GetSysConfig and
    // GetSystemBusinessInfo each replace the message with their own, hence a check directly after
    // each call.
    EXPECT_FALSE(hub_->GetDBMechanism());
    EXPECT_FALSE(hub_->GetSysConfig());
    EXPECT_EQ(hub_->GetErrorInfo()->GetErrorMsg(), "初始化系统配置信息出错！");
    EXPECT_FALSE(hub_->GetSystemBusinessInfo());
    EXPECT_EQ(hub_->GetErrorInfo()->GetErrorMsg(), "初始化系统参数异常！");
    try {
        // The accessor turns the hub's empty answer into an exception that carries the hub's own
        // message, so callers of accessors still learn the reason.
        kwo::GetSubAppInfo();
        ADD_FAILURE() << "no error";
    } catch (const kwo::ServiceUnavailable& e) {
        EXPECT_STREQ(e.what(), "当前系统代缴代缴系统(或采集端)不可用。");
    }
}

// Without STARTTYPE the type is 0 and Init leaves the database alone.
TEST_F(HubTest, TheNormalStartOpensTheDatabaseAtItsFirstUse) {
    EXPECT_EQ(hub_->Init(""), 0);
    EXPECT_EQ(hub_->GetStartType(), 0);
    // Has to be checked before GetDBMechanism(), since that call is what creates the file.
    EXPECT_FALSE(std::filesystem::exists(data_ / "KWOKHD" / "DB" / "KWOKHDDB.db"));
    EXPECT_TRUE(hub_->GetDBMechanism());
    EXPECT_TRUE(std::filesystem::exists(data_ / "KWOKHD" / "DB" / "KWOKHDDB.db"));
}

TEST_F(HubTest, TheStartStopsWhenADictionaryCannotLoad) {
    // The shipped dictionaries, but without the document kinds.
    std::filesystem::remove(resources_ / "Dicts");
    // The remove() above deletes only a link or an empty folder and throws on a filled one, so the
    // shipped dictionaries cannot be lost. The new folder is filled with copies.
    std::filesystem::create_directories(resources_ / "Dicts");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KWO_STAGE_DIR) / "resources" / "Dicts")) {
        // Just one dictionary is left out, so the failure and the file name in its message can be
        // put down to that file.
        if (entry.path().filename() != "ZZLX.txt")
            std::filesystem::copy_file(entry.path(), resources_ / "Dicts" / entry.path().filename());
    }
    EXPECT_NE(hub_->Init(""), 0);
    EXPECT_NE(hub_->GetErrorInfo()->GetErrorMsg().find("ZZLX.txt"), std::string::npos)
        << hub_->GetErrorInfo()->GetErrorMsg();
}

// The first accessor call creates the manager and leaves it with the factory; the second call and
// the factory lookup must then give the same address.
TEST_F(HubTest, TheCertificateManagerIsCreatedOnceAndSharedThroughItsAccessor) {
    kwo::ISHCAManager* manager = kwo::GetSHCAManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(kwo::GetSHCAManager(), manager);
    EXPECT_EQ(ServiceFactory()->Find<kwo::ISHCAManager>().get(), manager);
}

// Init may run again on the same hub, and each run derives the mode anew: LOGINTYPE=TICKET gives
// "1", and a later call without LOGINTYPE goes back to "0" and does not keep the old answer.
TEST_F(HubTest, TicketModeFollowsTheLoginParameters) {
    EXPECT_EQ(hub_->GetTicketMode(), "0");
    hub_->Init("STARTTYPE=0;LOGINTYPE=TICKET;");
    EXPECT_EQ(hub_->GetTicketMode(), "1");
    hub_->Init("STARTTYPE=0;");
    EXPECT_EQ(hub_->GetTicketMode(), "0");
}

// The text is written through hub_ and read back through the probe's accessor, so it must live in
// the shared hub and not in a copy per module.
TEST_F(HubTest, RunFlagAndSharedTextAreTheProcesss) {
    hub_->SetRunFlag(3);
    hub_->SetSharedText("来自测试");
    EXPECT_EQ(hub_->GetRunFlag(), 3);
    EXPECT_EQ(Probe()->SharedText(), "来自测试");
}

// Both keys come from the environment when it sets them. Otherwise the file key falls back to a
// fixed text, while the database key is made for the installation and kept in its config folder.
TEST_F(HubTest, KeysAreTheDeploymentSettingsOrTheInstallationsOwn) {
    EXPECT_EQ(hub_->GetCryptKey(), kCryptKey);
    EXPECT_EQ(hub_->GetDBConfigKey(), kDBKey);
    Stop();
    unsetenv("KWO_CRYPT_KEY");
    unsetenv("KWO_DBCONFIG_KEY");
    Start();
    EXPECT_EQ(hub_->GetCryptKey(), "KWO#FileKey@2019");
    const std::string key = hub_->GetDBConfigKey();
    // 64 lower-case hex digits, which is 32 bytes written as text.
    EXPECT_THAT(key, ::testing::MatchesRegex("[0-9a-f]{64}"));
    const std::filesystem::path file = dir_ / "config" / "database.key";
    // The file holds exactly the key, without a line end, since the whole content is compared.
    EXPECT_EQ(ReadFile(file), key);
    // Only the owner may read or write the key file (mode 0600) and only the owner may enter its
    // folder (0700).
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::status(dir_ / "config").permissions(), std::filesystem::perms::owner_all);
    // The next start must read the stored key; a newly made one would lock the installation out of
    // its existing database.
    Restart();
    EXPECT_EQ(hub_->GetDBConfigKey(), key);

    // Another installation has a key of its own.
    Stop();
    setenv("KWO_CONFIG_DIR", (dir_ / "other").c_str(), 1);
    Start();
    EXPECT_NE(hub_->GetDBConfigKey(), key);
}

// Runs the rekeying in child processes, kills them at chosen points and checks after each that the
// file opens completely with exactly one of the two keys. Then the hub's own Init must take over a
// database still under the old key.
TEST_F(HubTest, ADatabaseOfTheBuiltInKeyIsRekeyedOnceAndAnInterruptionLosesNothing) {
    Stop();
    // With the setting gone, the hub answers the key made for this installation, which becomes the
    // target of the rekeying.
    unsetenv("KWO_DBCONFIG_KEY");
    Start();
    const std::string key = hub_->GetDBConfigKey();
    const std::string builtIn = "KWO#DBKey@KWOKHD";
    const std::filesystem::path file = data_ / "KWOKHD" / "DB" / "KWOKHDDB.db";
    std::filesystem::create_directories(file.parent_path());
    // Must equal the 20000 in the SQL text below, which is written there as a literal.
    constexpr int kRows = 20000;
    {
        std::string error;
        Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(file.string(), builtIn, error);
        ASSERT_TRUE(db) << error;
        // The recursive query counts from 1 to 20000. Each row carries 100 random bytes as 200 hex
        // characters, about 4 MB in all, so the copy grows over a time long enough to be caught
        // halfway.
        ASSERT_TRUE(db->NewCommand()->ExecSQL(
            "CREATE TABLE NSRXX (ID INTEGER, XM TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO NSRXX SELECT i, printf('纳税人%05d', i) || hex(randomblob(100)) FROM n"))
            << db->GetLastErrorText();
    }
    // Answers the row count, -1 if the file does not open with the key, or -2 if it opens but
    // cannot be queried. The connection ends with each call, so none is open when the next child
    // is forked.
    auto rows = [&](const std::string& withKey) {
        std::string error;
        Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(file.string(), withKey, error);
        if (!db)
            return -1;
        Ref<kwo::IDBQuery> q = db->NewQuery();
        return q->OpenSQL("SELECT count(*) FROM NSRXX") && !q->IsEof()
                   ? q->GetFields()->GetField(0)->AsInteger()
                   : -2;
    };

    // Killed at steps of the rekeying that its files show (the copy begun, grown to a part of the
    // database's size, gone into its place), the file is each time either as it was or rekeyed. The
    // last one is not killed: it shows the rekeying itself works in the child.
    const std::filesystem::path copy = file.string() + ".rekey";
    const auto size = static_cast<double>(std::filesystem::file_size(file));
    // The error_code form treats a copy that does not exist as not reached and does not throw, as
    // the copy may appear or vanish between two polls. For a 4 MB file, 0.5 asks for 2 MB, and
    // 1e-9 asks for a tiny fraction of a byte, so the first byte written is enough.
    auto copied = [&](double part) {
        std::error_code ec;
        const auto now = std::filesystem::file_size(copy, ec);
        return !ec && static_cast<double>(now) >= part * size;
    };
    struct Moment {
        const char* name;
        double part;  // of the database's size the copy has reached; < 0: not killed; > 1: copy replaced
    } moments[] = {{"at once", 0},      {"copy begun", 1e-9}, {"an eighth", 0.125},
                   {"a quarter", 0.25}, {"half", 0.5},        {"three quarters", 0.75},
                   {"whole", 1},        {"replaced", 2},      {"not killed", -1}};
    // Counts the moments at which the file ended up under the new key, whether the child was
    // killed too late or not at all.
    int rekeyed = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        // A copy an earlier kill left would read as this one's progress (the rekeying removes it too).
        std::filesystem::remove(copy);
        std::filesystem::remove(copy.string() + "-journal");
        // A child process is needed because SIGKILL gives its target no chance to clean up, and
        // the test itself has to survive.
        const pid_t child = fork();
        if (child == 0) {
            std::string error;
            // _exit skips the exit handlers and buffered output inherited from the test process,
            // which would otherwise run or be written twice.
            _exit(kwo::RekeyDatabaseFile(file.string(), builtIn, key, error) ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        // Stays 0 until waitpid has collected the child, then holds its pid. After that the pid
        // may belong to another process, so both the kill and the second wait depend on this
        // value.
        pid_t ended = 0;
        if (moment.part >= 0) {
            // The copy is absent before the rekeying starts as well as after it went into its
            // place, so "replaced" counts only once the copy has been seen. If polling misses it,
            // the loop ends with the child.
            bool seen = false;
            auto reached = [&] {
                if (moment.part == 0)
                    return true;
                if (moment.part > 1) {
                    seen = seen || std::filesystem::exists(copy);
                    return seen && !std::filesystem::exists(copy);
                }
                return copied(moment.part);
            };
            // The child may end before the step shows: then there is nothing left to kill.
            while ((ended = waitpid(child, &status, WNOHANG)) == 0 && !reached())
                std::this_thread::yield();
            if (ended == 0)
                kill(child, SIGKILL);
        }
        // Waits for a child that was just killed or was left to finish, so nothing writes to the
        // file while the rows are counted.
        if (ended == 0)
            waitpid(child, &status, 0);
        // Only this run must end with status 0; a killed child has no exit status to check.
        if (moment.part < 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const int withOld = rows(builtIn);
        const int withNew = rows(key);
        // Allowed are 20000 and -1, or -1 and 20000. A partial count, a -2, or a file that opens
        // with both keys or with neither fails.
        EXPECT_TRUE((withOld == kRows && withNew == -1) || (withOld == -1 && withNew == kRows))
            << withOld << " " << withNew;
        if (withNew == kRows) {  // done before the kill: back to the old key for the next moment
            ++rekeyed;
            std::string error;
            ASSERT_TRUE(kwo::RekeyDatabaseFile(file.string(), key, builtIn, error)) << error;
        }
    }
    // At least the run that was not killed must have counted. Since each finished rekeying is
    // undone, the file is under the old key again here, which the following Init relies on.
    EXPECT_GE(rekeyed, 1);

    // The client's start takes the old database once, and from then on the installation's key alone.
    ASSERT_EQ(hub_->Init("STARTTYPE=1;"), 0) << hub_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IDBQuery> q = hub_->GetDBMechanism()->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT count(*), max(ID) FROM NSRXX"));
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), kRows);
    // The query is released before Stop() takes the hub and its database down.
    q = nullptr;
    Stop();
    EXPECT_EQ(rows(key), kRows);
    EXPECT_EQ(rows(builtIn), -1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".rekey"));
    Start();
}

// The answer follows the file at the time of the call: it changes from false to true without a
// restart, so it must not be cached.
TEST_F(HubTest, TheHallEditionIsMarkedByItsTool) {
    EXPECT_FALSE(hub_->IsHallEdition());
    WriteFile(resources_ / "Data" / "HallEditionTool.exe", "tool");
    EXPECT_TRUE(hub_->IsHallEdition());
}

TEST_F(HubTest, SubApplicationFoldersFollowTheLayoutAndAreMadeAtFirstStart) {
    Ref<kwo::ISubAppInfo> app = hub_->GetSubAppInfo();
    const std::string res = resources_.string() + "/";
    const std::string user = data_.string() + "/KWOKHD/";
    // Pairs each folder the record answers with the expected one: program files under resources_,
    // user data under data_ and the sub-application's code.
    const std::vector<std::pair<std::string, std::string>> folders = {
        {app->GetPath(), res},
        {app->GetRootPath(), res},
        {app->GetConfigsPath(), res + "Configs/"},
        {app->GetColumnInfoPath(), res + "Configs/ColumnInfos/"},
        {app->GetHelpPath(), res + "Help/"},
        {app->GetTemplatesPath(), res + "Templates/"},
        {app->GetReportsPath(), res + "Reports/"},
        {app->GetImagesPath(), res + "Images/"},
        {app->GetDKDJPath(), std::string(KWO_STAGE_DIR) + "/"},
        {app->GetUserDataPath(), user},
        {app->GetUserConfigPath(), user},
        {app->GetTempPath(), user + "Temp/"},
        {app->GetQueryDataPath(), user + "QueryData/"},
    };
    // Normalizing removes doubled slashes and dots, so the location is compared and not its
    // spelling.
    for (const auto& [actual, expected] : folders)
        EXPECT_EQ(std::filesystem::path(actual).lexically_normal(),
                  std::filesystem::path(expected).lexically_normal());
    // The text as answered must end in a slash, since file names are appended to it directly, as
    // in user + "UserConfig.ini".
    for (const auto& [actual, expected] : folders)
        EXPECT_EQ(actual.back(), '/') << actual;
    EXPECT_EQ(app->GetCode(), "KWOKHD");
    EXPECT_TRUE(std::filesystem::is_directory(app->GetTempPath()));
    EXPECT_TRUE(std::filesystem::is_directory(app->GetQueryDataPath()));
    EXPECT_EQ(app->GetUserConfigFile(), user + "UserConfig.ini");
    // Other sub-applications have the same two roots but folders of their own, named by their
    // code: AppModules/95/ for the program part and 95/ for the user data.
    EXPECT_EQ(hub_->GetSCJYAppInfo()->GetPath(), res + "AppModules/95/");
    EXPECT_EQ(hub_->GetSCJYAppInfo()->GetUserDataPath(), data_.string() + "/95/");

    // The second argument names a folder below Temp that is created on demand, giving
    // Temp/token/{...}.json. A repeated call gives a new name, and an empty folder name puts the
    // file directly into Temp.
    std::string temp = app->NewTempFileName(".json", "token");
    EXPECT_THAT(temp, StartsWith(user + "Temp/token/{"));
    EXPECT_THAT(temp, ::testing::EndsWith("}.json"));
    EXPECT_TRUE(std::filesystem::is_directory(user + "Temp/token"));
    EXPECT_NE(app->NewTempFileName(".json", "token"), temp);
    EXPECT_THAT(app->NewTempFileName(".xml", ""), StartsWith(user + "Temp/{"));

    // Written through one Ref and read through a newly fetched one, so both must stand for the
    // same record.
    app->SetMainViewHandle(42);
    EXPECT_EQ(hub_->GetSubAppInfo()->GetMainViewHandle(), 42);
    // A property set by name takes text; "1" is read back as true by the typed getter.
    EXPECT_TRUE(app->SetPropTextByName("SFNSGLRJ", "1"));
    EXPECT_TRUE(app->GetSFNSGLRJ());
}

}  // namespace
