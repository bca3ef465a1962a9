#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "payees/manager/tests/PayeeFixture.h"
#include "testing/ProgressPipe.h"

namespace payee_test {
namespace {

constexpr int kPayees = 100'000;

TEST_F(PayeeTest, HundredThousandPayeesSavedAndFoundByIdAndDocument) {
    auto list = manager_->NewNsrItems();
    for (int i = 0; i < kPayees; ++i) {
        char area[8];
        std::snprintf(area, sizeof area, "%06d", 110000 + i / 1000);
        auto p = Payee("纳税人" + std::to_string(i), IdNumber("19900101", i, area), "G" + std::to_string(i));
        list->AddNsrItem(p.get());
    }
    ASSERT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
        << ReadFile(manager_->GetErrorInfo()->GetErrorMsg());
    EXPECT_EQ(Count("NSRJCXXZB"), "100000\n");

    // A manager that starts afresh holds them all and finds each one through its indexes.
    auto fresh = NewManager(kAgent);
    auto all = fresh->GetAllNsrItems();
    ASSERT_EQ(all->GetCount(), kPayees);
    for (int i = 0; i < kPayees; ++i) {
        auto saved = list->GetNsrItem(i);
        auto byId = fresh->FindNsrItemByNSRID(saved->GetNSRID());
        ASSERT_TRUE(byId) << i;
        const int byDocument = all->FindByDocument("201", saved->GetZZHM());
        ASSERT_GE(byDocument, 0) << i;
        ASSERT_EQ(all->GetNsrItem(byDocument)->GetNSRID(), saved->GetNSRID()) << i;
        ASSERT_EQ(byId->GetXM(), saved->GetXM()) << i;
    }
    EXPECT_EQ(all->GetNsrItem(all->IndexOfGH("G99999"))->GetXM(), "纳税人99999");

    auto result = fresh->NewNsrItems();
    auto condition = fresh->NewQueryCondition();
    condition->SetXM("纳税人9999");
    ASSERT_EQ(fresh->QueryNsrItems(result.get(), true, condition.get(), nullptr), 0);
    EXPECT_EQ(result->GetCount(), 11);  // 9999 and 99990 .. 99999
}

}  // namespace
}  // namespace payee_test

namespace payee_test {
namespace {

TEST_F(PayeeTest, ABatchSaveKilledAtAnyMomentLeavesTheDatabaseWholeAndTheBatchAllOrNothing) {
    // KWO_KILL_TEST_SIZE runs it at the size of a large agent (kept small for the normal run).
    const char* size = std::getenv("KWO_KILL_TEST_SIZE");
    const int kBatch = size && std::atoi(size) > 0 ? std::atoi(size) : 5000;
    const std::string file = (dir_ / "data.db").string();
    auto batch = [&](int round) {
        auto list = manager_->NewNsrItems();
        for (int i = 0; i < kBatch; ++i) {
            const std::string area = std::to_string(110000 + round * 10 + i / 1000);
            list->AddNsrItem(Payee("纳税人" + std::to_string(i), IdNumber("19900101", i, area)).get());
        }
        return list;
    };
    // The save runs in a child with a connection of its own, as the client's would, and reports its
    // steps to `steps`.
    auto saveInChild = [&](kwo::Ref<kwo::INsrItems> list, kwo_test::TProgressPipe& steps) {
        const pid_t child = fork();
        if (child == 0) {
            kwo::Ref<kwo::IProgressView> view = steps.ChildView();
            std::string error;
            db_ = kwo::OpenDBMechanism(file, "payee-test-key", error);
            manager_ = db_ ? NewManager(kAgent) : nullptr;
            _exit(manager_ && manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", view.get(), 0) == 0 ? 0
                                                                                                         : 1);
        }
        return child;
    };
    auto check = [&](int& saved) {
        EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok\n");
        const int count = std::stoi(Count("NSRJCXXZB"));
        EXPECT_TRUE(count == saved || count == saved + kBatch) << count << " after " << saved;
        saved = count;
    };

    // One whole save, to know how many steps one reports.
    int saved = 0;
    kwo_test::TProgressPipe first;
    pid_t child = saveInChild(batch(0), first);
    const int whole = first.AllSteps();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GE(whole, kBatch) << "a step per payee at least";
    check(saved);
    ASSERT_EQ(saved, kBatch);

    // Killed once the save's transaction is under way (its rollback journal is on disk).
    int killedHalfway = 0;
    {
        const int before = saved;
        kwo_test::TProgressPipe steps;
        child = saveInChild(batch(17), steps);
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, WNOHANG)) == 0 && !std::filesystem::exists(file + "-journal"))
            std::this_thread::yield();
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        check(saved);
        killedHalfway += saved == before ? 1 : 0;
    }

    // Killed at steps spread over a whole save (and past its end), many times.
    std::mt19937 random(29);
    for (int round = 1; round <= 16; ++round) {
        SCOPED_TRACE(round);
        auto list = batch(round);
        const int before = saved;
        kwo_test::TProgressPipe steps;
        child = saveInChild(list, steps);
        steps.WaitForSteps(whole * std::uniform_int_distribution<int>(0, 110)(random) / 100);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        check(saved);
        killedHalfway += saved == before ? 1 : 0;
    }
    EXPECT_GT(killedHalfway, 0);
}

}  // namespace
}  // namespace payee_test
