// A month of many payees declared against the local bureau peer over HTTPS, stage by stage (checks,
// declaration files, send, feedback), beside the calculation of the same month in the same run. The
// files are made once: the declaration sends those of the files step.
// Run by hand: KWO_BENCH_PAYEES=100000 ykyj_declaring_bench

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "testing/BenchSupport.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/testing/DeclaringFixture.h"

namespace ykyj_declaring_test {
namespace {

using kwo_bench::Clock;
using kwo_bench::Seconds;

using DeclaringBench = DeclaringTest;

// Each stage works on what the one before it left, so most steps are ASSERT_ checks that end the
// test at the first failure instead of timing work on half-made data.
TEST_F(DeclaringBench, AMonthOfManyPayees) {
    const int payees = kwo_bench::SizeFromEnvironment("KWO_BENCH_PAYEES", kwo_bench::Scaled(100'000));
    // Payees and their wage rows (not timed).
    ASSERT_TRUE(db_->BeginTrans());
    // The two insert commands are set up once and run again for every payee, all inside the one
    // transaction, so the setup does not pay for a commit per row.
    Ref<kwo::IDBCommand> person = db_->NewCommand();
    person->SetSQL(
        "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, ZZRDJXH) VALUES (7, :ID, :XM, '201', "
        ":ZZHM, :DJ)");
    Ref<kwo::IDBCommand> wage = db_->NewCommand();
    wage->SetSQL(
        "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, BQZXKCHJ, GXBZ) "
        "VALUES(7, :ID, :WYID, '2024-06-01', '2024-06-30', '202406', '0101', :SRE, 1000, 1)");
    Ref<kwo::IBaseFuncs> base = kwo::GetBaseFuncs();
    // Each payee goes both into the manager's list in memory and into the table, with the same id,
    // name, document and registration number; the two must stay in step.
    for (int i = 0; i < payees; ++i) {
        const std::string id = kwo_bench::PayeeId(i);
        // The twelve fixed digits and a six-digit counter give 18 characters: payee 0 has
        // 110105198001100000. From payee 900000 the counter has seven digits and the number grows
        // to 19.
        const std::string zzhm = "110105198001" + std::to_string(100000 + i);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM("职工" + std::to_string(i));
        p->SetZZLX("201");
        p->SetZZHM(zzhm);
        p->SetGJ("156");
        p->SetSFGY(10);
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
        p->SetZZRDJXH("DJ" + id);
        kwo::NsrMonthStateData month;
        month.sdyf = "202401";
        month.sfgy = 10;
        p->MonthStates().push_back(month);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        person->Reset();
        person->GetParams()->ParamByName("ID")->SetAsString(id);
        person->GetParams()->ParamByName("XM")->SetAsString(p->GetXM());
        person->GetParams()->ParamByName("ZZHM")->SetAsString(zzhm);
        person->GetParams()->ParamByName("DJ")->SetAsString(p->GetZZRDJXH());
        ASSERT_TRUE(person->Execute()) << person->GetLastErrorText();
        wage->Reset();
        wage->GetParams()->ParamByName("ID")->SetAsString(id);
        wage->GetParams()->ParamByName("WYID")->SetAsString(base->MakeRowId());
        // Incomes run from 8000 to 37999 yuan and then repeat: payee 29999 earns 37999, payee
        // 30000 earns 8000 again.
        wage->GetParams()->ParamByName("SRE")->SetAsCurrency(kwo::Amount::FromYuan(8000 + i % 30000));
        ASSERT_TRUE(wage->Execute()) << wage->GetLastErrorText();
    }
    ASSERT_TRUE(db_->CommitTrans());

    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    auto start = Clock::now();
    // CalcTax tells success by 0 but Summarize by true, hence the two forms of check.
    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(calc->Summarize(nullptr));
    const double calculation = Seconds(start);

    // The road's own peak: the calculation before it is not a step of the row.
    kwo_bench::PeakSince peak;
    start = Clock::now();
    // A failed check is only recorded, so the later stages are still tried. The time is taken
    // before the error text is asked for.
    const bool passed = Manager()->CanDeclare();
    const double checks = Seconds(start);
    EXPECT_TRUE(passed) << ErrorText().substr(0, 300);

    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    start = Clock::now();
    {
        // The list of files is dropped at the end of this block: Declare below gets only the
        // record. The block closes before the clock is read, so freeing the list counts in the
        // step.
        std::vector<std::string> files;
        ASSERT_EQ(Manager()->MakeDeclareFiles(record.get(), files, nullptr), 0) << ErrorText();
    }
    const double documents = Seconds(start);

    start = Clock::now();
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    const double declare = Seconds(start);
    start = Clock::now();
    // The feedback belongs to the declaration just sent, so it must follow Declare on the same
    // record; only then is the state 3 expected below.
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    const double feedback = Seconds(start);
    EXPECT_EQ(record->GetSBFKBZ(), 3);

    std::printf("declaring a month of %d payees against the local peer\n", payees);
    std::printf("%-44s %9.3f s\n", "calculation (CalcTax + Summarize)", calculation);
    std::printf("%-44s %9.3f s\n", "checks (CanDeclare, every kind)", checks);
    std::printf("%-44s %9.3f s\n", "declaration files (generator alone)", documents);
    std::printf("%-44s %9.3f s\n", "Declare (lock + send 6012 of those files)", declare);
    std::printf("%-44s %9.3f s\n", "FeedBack (6022 + apply package)", feedback);
    // The total leaves the calculation out, as the peak does: steps of 2, 3, 4 and 1 seconds are
    // reported as 10, however long the calculation took.
    kwo_bench::Report("declaring road (checks, files, send, feedback)",
                      checks + documents + declare + feedback, -1, peak.KiB());
}

}  // namespace
}  // namespace ykyj_declaring_test
