/*
 * Builds the surroundings the filing tests run in and the filings and payees they start from.
 * SetUp starts the bureau peer, loads the modules and opens the agent's month, then creates the
 * two managers behind heads_ and rows_, through which the helpers save and load. NewHead and
 * NewRow build valid objects in memory; SaveHead and SaveRow store them, and a head must be stored
 * before its rows. Scalar and Exec go past the managers to the database, so that a test can check
 * or force a column directly.
 */
#include "FilingFixture.h"

#include <QGuiApplication>

#include <fstream>
#include <sstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"

namespace filing_test {

// Creates the one QGuiApplication of the process on the first call; later calls find it there. The
// platform must be chosen before that, and offscreen lets the tests run without a display unless
// the environment already names another.
void GuiApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // have to be static as well.
    static int argc = 1;
    static char name[] = "filingservice_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A failed assertion here skips the test body, but TearDown still runs and must cope with members
// that were never set.
void FilingTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("filings");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    // A short wait, so that the test of a lost answer does not sit out a long one.
    peer_ = kwo_test::StartPeerEnvironment(dir_, "filings", resources, 2);
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    // The helpers return an error text, so comparing with an empty string both checks for success
    // and shows the reason on failure.
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so"}), "");
    ASSERT_EQ(kwo_test::StartAgentMonth(kAgent, "91310000MA1K000007", kMonth, payees_), "");
    db_ = kwo::GetDBMechanism();
    heads_ = Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr>(new kwo::TKWO_YHBA_FQBADeclareInfoMgr);
    rows_ = Ref<kwo::IKWO_YHBA_FQBAManager>(new kwo::TKWO_YHBA_FQBAManager);
}

// The managers and the database are released before UnServiceFactory ends the services they came
// from. The folder is cleared last, after the peer that was started in it is gone.
void FilingTest::TearDown() {
    heads_ = nullptr;
    rows_ = nullptr;
    db_ = nullptr;
    UnServiceFactory();
    payees_ = nullptr;
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

// Name and number are formed from nsrid, so different ids give different payees: P001 becomes
// 张P001 with the number 11010519800101P001. Four characters bring the number to 18.
Ref<kwo::INsrItem> FilingTest::AddPayee(const std::string& nsrid, int state) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM("张" + nsrid);
    p->SetZZLX("201");
    p->SetZZHM("11010519800101" + nsrid);
    p->SetNSRZT(state);
    payees_->GetAllNsrItems()->AddNsrItem(p.get());
    return Ref<kwo::INsrItem>(p.get());
}

Ref<kwo::IKWO_YHBA_FQBADeclareInfo> FilingTest::NewHead(int kind) {
    // Any kind other than 1 and 2 gives the third one.
    Ref<kwo::IKWO_YHBA_FQBADeclareKind> k = kind == 1   ? heads_->GetGPQQKind()
                                            : kind == 2 ? heads_->GetGQJLKind()
                                                        : heads_->GetZZGBKind();
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = k->NewDeclareInfo();
    head->SetLXR("李会计");
    head->SetDH("021-55550000");
    head->SetDZ("上海市浦东新区世纪大道1号");
    head->SetGBZE(A("10000000"));
    // One table serves all kinds: a property the kind does not have is skipped. Together the
    // values must pass CheckData, because the tests of the checks start from a valid head and
    // spoil one property.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"FQJSLB", "1"},
                                                                    {"GXJSQYZSBH", "GR202431000001"},
                                                                    {"MGJG", "3.20"},
                                                                    {"GQJGQDFF", "1"},
                                                                    {"YGRS", "120"},
                                                                    {"WFPLRZZJE", "600000"},
                                                                    {"YYGJZZJE", "300000"},
                                                                    {"ZBGJZZJE", "100000"}})
        if (head->PropExists(name)) {
            EXPECT_TRUE(head->SetPropTextByName(name, value)) << name;
        }
    return head;
}

Ref<kwo::IKWO_YHBA_FQBAItem> FilingTest::NewRow(kwo::IKWO_YHBA_FQBADeclareInfo* head, kwo::INsrItem* payee) {
    // The row takes its kind, id and month from the head as they are at this moment; a later
    // change of the head does not reach it.
    Ref<kwo::IKWO_YHBA_FQBAItem> row = rows_->NewItem(head->GetFQBALB());
    row->SetUniqueDeclareID(head->GetUniqueDeclareID());
    row->SetSDYF(head->GetSDYF());
    row->SetNsrItem(payee);
    // Only the first plan line gets a date and an amount. Tests rely on JXJNSJ_2 staying without a
    // value.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"YJZQMC", "示例科技"},
                                                                    {"XQRGSL", "1000"},
                                                                    {"FQYS", "6"},
                                                                    {"GQJLSJ", "2024-01-15"},
                                                                    {"CGBL", "12.5"},
                                                                    {"JXJNSJ_1", "2024-12-31"},
                                                                    {"JXJNSE_1", "25000.00"}})
        if (row->PropExists(name)) {
            EXPECT_TRUE(row->SetPropTextByName(name, value)) << name;
        }
    return row;
}

// The type is INSERT, UPDATE or DELETE. The result is returned unchecked, since many tests expect
// the -1 of a refusal.
int FilingTest::SaveHead(kwo::IKWO_YHBA_FQBADeclareInfo* head, const std::string& type) {
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> list = heads_->NewDeclareInfos();
    list->Add(head);
    return heads_->SaveDeclareInfos(list.get(), "SAVETYPE=" + type + ";", nullptr);
}

int FilingTest::SaveRow(kwo::IKWO_YHBA_FQBAItem* row, const std::string& type) {
    Ref<kwo::IKWO_YHBA_FQBAItems> list = rows_->NewItems();
    list->Add(row);
    return rows_->SaveItems(row->GetFQBALB(), list.get(), "SAVETYPE=" + type + ";", nullptr);
}

Ref<kwo::IKWO_YHBA_FQBADeclareInfos> FilingTest::LoadHeads() {
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> list = heads_->NewDeclareInfos();
    // A failed load marks the test as failed but still returns the list, so the caller goes on
    // with whatever is in it.
    EXPECT_EQ(heads_->LoadDeclareInfos(kMonth, list.get(), nullptr), 0)
        << heads_->GetErrorInfo()->GetErrorMsg();
    return list;
}

Ref<kwo::IKWO_YHBA_FQBAItems> FilingTest::LoadRows(kwo::IKWO_YHBA_FQBADeclareInfo* head) {
    Ref<kwo::IKWO_YHBA_FQBAItems> list = rows_->NewItems();
    Ref<kwo::IKWO_YHBA_FQBAQuery> q =
        rows_->NewQuery(head->GetUniqueDeclareID(), head->GetSDYF(), head->GetFQBALB());
    EXPECT_EQ(rows_->LoadItems(q.get(), list.get(), nullptr), 0) << rows_->GetErrorInfo()->GetErrorMsg();
    return list;
}

// Reads the report whose path is in the error message and deletes the file, so it can be called
// once per report. The stream is closed before the file is removed.
std::string FilingTest::ReadReport(kwo::IErrorInfo* error) {
    EXPECT_EQ(error->GetErrorCode(), 2) << error->GetErrorMsg();
    std::ifstream in(error->GetErrorMsg());
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    fs::remove(error->GetErrorMsg());
    return text.str();
}

std::string FilingTest::Scalar(const std::string& sql) {
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
    // IsEof is asked first so that no field is read when the query found no row. No row and a null
    // both give an empty string, while count(*) gives "0".
    return q->IsEof() || q->GetFields()->GetField(0)->IsNull() ? std::string()
                                                               : q->GetFields()->GetField(0)->AsString();
}

void FilingTest::Exec(const std::string& sql) {
    Ref<kwo::IDBCommand> cmd = db_->NewCommand();
    // A failed assertion leaves Exec but not the test that called it, which goes on and is
    // reported as failed.
    ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText() << "\n" << sql;
}

}  // namespace filing_test
