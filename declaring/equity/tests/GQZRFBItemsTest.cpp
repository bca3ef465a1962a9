// The equity-transfer form's records on their own: the row and record checks in both modes, the
// contract cross-check, equality and deep copies, and the list's fill state.

#include <gtest/gtest.h>

#include <string>

#include "declaring/equity/GQZRFBItems.h"

namespace {

using kwo::Amount;
using kwo::Ref;

constexpr const char* kAll = "CHECK=ALL";

Amount A(const char* text) {
    return *Amount::Parse(text);
}

Ref<kwo::IGQZR_TRANSFEROR_Item> Transferor(const std::string& contract, const char* share = "10") {
    Ref<kwo::IGQZR_TRANSFEROR_Item> row = kwo::NewGQZRTransferor();
    row->SetZRHTBH(contract);
    row->SetGQZRFE(A("1000"));
    row->SetZRGQZQYZGFBZ(A(share));
    row->SetGQZRHTXYJG(A("50000"));
    return row;
}

Ref<kwo::IGQZR_TRANSFEREE_Item> Transferee(const std::string& contract) {
    Ref<kwo::IGQZR_TRANSFEREE_Item> row = kwo::NewGQZRTransferee();
    row->SetZRHTBH(contract);
    row->SetKJYWRBM("91350200MA0000000X");
    row->SetKJYWRMC("受让有限公司");
    return row;
}

// A record that passes: enterprise, date and one contract pair.
Ref<kwo::IGQZR_Item> Record(const std::string& contract = "HT-1") {
    Ref<kwo::IGQZR_Item> record = kwo::NewGQZRItem();
    record->SetGQZRWYID("W1");
    record->SetBTZQYKJYWRBM("91350200MA1111111Y");
    record->SetBTZQYMC("被投资企业");
    record->SetGQZRSJ(*kwo::DateTime::FromParts(2024, 6, 3));
    record->GetTransferors()->Add(Transferor(contract).get());
    record->GetTransferees()->Add(Transferee(contract).get());
    return record;
}

TEST(GQZRRowsTest, TheTransferorRulesInOrder) {
    struct Case {
        const char* share;
        bool passes;
    };
    // The share of the enterprise lies above 0 up to 100 included.
    for (const Case& c : {Case{"100", true}, Case{"0", false}, Case{"100.01", false}, Case{"0.01", true}}) {
        std::string message;
        EXPECT_EQ(Transferor("HT", c.share)->Check(kAll, message), c.passes) << c.share << message;
        EXPECT_EQ(message.empty(), c.passes);
    }
    Ref<kwo::IGQZR_TRANSFEROR_Item> zero = kwo::NewGQZRTransferor();
    zero->SetZRHTBH("HT");
    std::string message;
    EXPECT_FALSE(zero->Check(kAll, message));
    EXPECT_EQ(message, "股权转让份额不能为空。转让股权占企业总股份比重需介于0和100%。");
    // The first failure alone unless every rule is asked for.
    EXPECT_FALSE(zero->Check("", message));
    EXPECT_EQ(message, "股权转让份额不能为空。");

    Ref<kwo::IGQZR_TRANSFEROR_Item> deferred = Transferor("HT");
    EXPECT_TRUE(deferred->Check(kAll, message)) << message;
    deferred->SetSFFQDYNS(true);
    EXPECT_FALSE(deferred->Check(kAll, message));
    EXPECT_EQ(message, "备案编号不能为空。");
    deferred->SetBABH("BA-01");
    deferred->SetYHS(A("-0.01"));
    EXPECT_FALSE(deferred->Check(kAll, message));
    EXPECT_EQ(message, "印花税需大于等于0。");
}

TEST(GQZRRowsTest, TheTransfereeRules) {
    Ref<kwo::IGQZR_TRANSFEREE_Item> row = kwo::NewGQZRTransferee();
    EXPECT_EQ(row->GetSRFLX(), 2);
    EXPECT_EQ(row->GetYGQCRFGX(), 1);
    row->SetYHS(A("-1"));
    std::string message;
    EXPECT_FALSE(row->Check(kAll, message));
    EXPECT_EQ(message,
              "转让合同编号不能为空。纳税人识别号/社会信用代码不能为空。纳税人姓名/"
              "企业名称不能为空。印花税不能小于0。");
    EXPECT_TRUE(Transferee("HT")->Check(kAll, message));
}

TEST(GQZRRecordTest, SectionsOfTheRecordCheck) {
    std::string message;
    EXPECT_TRUE(Record()->Check(kAll, message)) << message;

    Ref<kwo::IGQZR_Item> bare = kwo::NewGQZRItem();
    EXPECT_FALSE(bare->Check(kAll, message));
    EXPECT_EQ(message,
              "被投资企业统一社会信用代码不能为空。股权转让时间不能为空。\r\n股权出让方校验信息：\r\n出让方信"
              "息未填写。"
              "\r\n股权受让方校验信息：\r\n受让方信息未填写。");
    EXPECT_FALSE(bare->Check("", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。");

    // The second transferor row lacks its contract number.
    Ref<kwo::IGQZR_Item> second = Record();
    second->GetTransferors()->Add(Transferor("").get());
    EXPECT_FALSE(second->Check(kAll, message));
    EXPECT_EQ(message, "股权出让方校验信息：\r\n【行2】转让合同编号不能为空。");
    EXPECT_FALSE(second->Check("", message));
    EXPECT_EQ(message, "【行2】转让合同编号不能为空。");
}

TEST(GQZRRecordTest, ContractsMatchExactlyWhileEqualityIgnoresCase) {
    Ref<kwo::IGQZR_Item> upper = Record("A");
    upper->GetTransferees()->Clear();
    upper->GetTransferees()->Add(Transferee("a").get());
    std::string message;
    EXPECT_FALSE(upper->Check(kAll, message));
    EXPECT_EQ(message, "出让方转让合同编号【A】未填写对应受让方明细。\r\n");
    EXPECT_TRUE(Transferee("A")->Equals(Transferee("a").get()));
    EXPECT_TRUE(Record("A")->Equals(Record("a").get()));
    EXPECT_FALSE(Record("A")->Equals(Record("B").get()));
}

TEST(GQZRRecordTest, CopiesAreDeepAndAssignTakesEverything) {
    Ref<kwo::IGQZR_Item> record = Record();
    Ref<kwo::IGQZR_Item> copy = record->Clone();
    EXPECT_TRUE(copy->Equals(record.get()));
    EXPECT_NE(copy->GetTransferors()->GetItems(0).get(), record->GetTransferors()->GetItems(0).get());
    copy->GetTransferors()->GetItems(0)->SetBZ("改过");
    EXPECT_FALSE(copy->Equals(record.get()));
    EXPECT_EQ(record->GetTransferors()->GetItems(0)->GetBZ(), "");
    copy->GetTransferees()->Add(Transferee("HT-2").get());
    record->Assign(copy.get());
    EXPECT_TRUE(record->Equals(copy.get()));
    EXPECT_EQ(record->GetTransferees()->GetCount(), 2);
    // Without a payee manager the payee id finds nobody and reads empty.
    record->SetNSRID("P1");
    EXPECT_EQ(record->GetNSRID(), "");
    EXPECT_FALSE(record->GetNsr());
}

TEST(GQZRRecordTest, TheListFillStateCountsBothLists) {
    Ref<kwo::IGQZR_Items> list = kwo::NewGQZRItems();
    EXPECT_EQ(list->GetFillState(), 4);
    list->Add(Record().get());
    EXPECT_EQ(list->GetFillState(), 2);
    // Transferors without transferees are not filled.
    Ref<kwo::IGQZR_Item> half = Record();
    half->SetGQZRWYID("W2");
    half->GetTransferees()->Clear();
    list->Add(half.get());
    EXPECT_EQ(list->GetFillState(), 3);
    EXPECT_EQ(list->IndexOfGQZRWYID("W2"), 1);
    EXPECT_EQ(list->IndexOfGQZRWYID("w2"), -1);
    EXPECT_EQ(list->FindByGQZRWYID("W1")->GetGQZRWYID(), "W1");
    Ref<kwo::IGQZR_TRANSFEROR_Items> filtered = list->GetItems(0)->GetTransferors()->FilterByGQZRWYID("");
    EXPECT_EQ(filtered->GetCount(), 1);
    EXPECT_EQ(filtered->GetItems(0).get(), list->GetItems(0)->GetTransferors()->GetItems(0).get());
}

}  // namespace
