// The monthly amounts a saved head writes are what the wage rows' automatic fill reads.

#include "DeductFixture.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/AutoCalcZXFJKC.h"

namespace deduct_test {
namespace {

TEST_F(DeductTest, JanuaryWageFillTakesTheChildrensEducationOfTheSavedHead) {
    Ref<kwo::TItemDictsTable> dicts(new kwo::TItemDictsTable);
    kwo::SetItemDicts(dicts.get());
    Ref<kwo::INsrItem> payee = AddPayee("W1");
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(payee.get(), {{"张一", "110105201001010011"}});
    ASSERT_TRUE(Children()->SaveObject(head.get(), "", nullptr, true))
        << Children()->GetErrorInfo()->GetErrorMsg();
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, SDYF, SDXM, NSRID, QSRQ, ZZRQ, SRE) VALUES (7, '201901', "
        "'0101', 'W1', "
        "'2019-01-01', '2019-01-31', 10000)");
    Ref<kwo::INsrItems> listed = nsr_->NewNsrItems();
    listed->AddNsrItem(payee.get());
    kwo::TAutoCalcZXFJKC fill(db_.get(), kAgent, "201901", listed.get(), nullptr);
    EXPECT_EQ(fill.AutoDeduct(), 0) << fill.GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT printf('%d/%d', ZNJYZCLJ, ZXFJKCHJLJ) FROM KWO_YKYJ_GZXJB WHERE NSRID = 'W1'"),
              "1000/1000");
    kwo::SetItemDicts(nullptr);
}

}  // namespace
}  // namespace deduct_test
