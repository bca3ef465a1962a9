#include "DeductFixture.h"

#include "deductions/testing/DeductKinds.h"
#include "deductions/testing/KnownPayee.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"

namespace deduct_test {

void DeductTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("deductcore");
    ASSERT_FALSE(dir_.empty());
    kwo_test::SetHubEnvironment(dir_, "deduct");
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so"}), "");
    ASSERT_EQ(kwo_test::RegisterDeductKinds(kwo_test::ServiceKinds()), "");
    ASSERT_EQ(kwo_test::StartAgentMonth(kAgent, "A007", "201903", nsr_), "");
    db_ = kwo::GetGlobalVars()->GetDBMechanism();
}

void DeductTest::TearDown() {
    db_ = nullptr;
    nsr_ = nullptr;
    UnServiceFactory();
    kwo_test::UnregisterDeductKinds(kwo_test::ServiceKinds());
    kwo_test::ClearHubEnvironment(dir_);
}

Ref<kwo::INsrItem> DeductTest::AddPayee(const std::string& nsrid) {
    return Ref<kwo::INsrItem>(kwo_test::AddKnownPayee(nsr_.get(), nsrid).get());
}

Ref<kwo::IKWO_ZXFJKC_SBZB> DeductTest::ChildrenHead(kwo::INsrItem* payee, const std::vector<Child>& children,
                                                    const std::string& bsnd) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = Children()->NewSBZB();
    head->SetNsr(payee);
    head->SetBSND(bsnd);
    for (const Child& c : children) {
        EXPECT_TRUE(head->AddChildItem());
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row =
            kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(rows->GetSBMXB(rows->GetCount() - 1));
        row->SetBSND(bsnd);
        row->SetZNXM(c.name);
        row->SetZNZZLX("201");
        row->SetZNZZHM(c.zzhm);
        row->SetZNCSNY(D(2010, 1, 1));
        row->SetZNGJDQ("156");
        row->SetSJYJD("20");
        row->SetSJYRQQ(D(2016, 9, 1));
        row->SetJDGJDQ("156");
        row->SetJDXX("实验小学");
        row->SetFPBL(*Amount::Parse(c.fpbl));
        row->SetCJLY(c.cjly);
        Children()->CalcMXItemKCYXQQZ(bsnd, row.get());
    }
    return head;
}

std::string DeductTest::Periods(const std::string& nsrid, const std::string& kclx) {
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    q->SetSQL(
        "SELECT KCYXQQ, KCYXQZ, KCJE, YDBZ FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :A AND NSRID = :N AND KCLX "
        "= :K "
        "ORDER BY KCYXQQ, KCJE");
    q->GetParams()->ParamByName("A")->SetAsInteger(kAgent);
    q->GetParams()->ParamByName("N")->SetAsString(nsrid);
    q->GetParams()->ParamByName("K")->SetAsString(kclx);
    EXPECT_TRUE(q->Open()) << q->GetLastErrorText();
    std::string text;
    for (; !q->IsEof(); q->Next()) {
        Ref<kwo::IDBFields> f = q->GetFields();
        text += (text.empty() ? "" : " ") + f->GetField(0)->AsString() + ".." + f->GetField(1)->AsString() +
                "=" + f->GetField(2)->AsCurrency().Format(0) + "/" + f->GetField(3)->AsString();
    }
    return text;
}

}  // namespace deduct_test
