#include <gtest/gtest.h>

#include "framework/core/TextCodec.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "outside/ravelin/tests/RavelinFixture.h"

using kwo::Ref;

namespace {

class ListServiceTest : public RavelinTest {
  protected:
    void SetUp() override {
        RavelinTest::SetUp();
        lists_ = factory_->GetListService();
        ASSERT_TRUE(lists_);
    }
    Ref<kwo::IListService> lists_;
};

class TCounted : public kwo::Implements<TCounted, kwo::IListService> {
  public:
    Ref<kwo::IStringList> NewStringList() override { return {}; }
    Ref<kwo::INamedStringList> NewNamedStringList(int) override { return {}; }
    Ref<kwo::INamedIntfList> NewNamedIntfList(int) override { return {}; }
};

TEST_F(ListServiceTest, StringLists) {
    Ref<kwo::IStringList> l = lists_->NewStringList();
    EXPECT_EQ(l->Add("b"), 0);
    EXPECT_EQ(l->Add("c"), 1);
    l->Insert(0, "a");
    EXPECT_EQ(l->IndexOf("c"), 2);
    EXPECT_EQ(l->IndexOf("x"), -1);
    EXPECT_EQ(l->Get(5), "");
    l->SetValue("NSRID", "1");
    l->SetValue("nsrid", "2");
    EXPECT_EQ(l->GetValue("NSRID"), "2");
    EXPECT_EQ(l->GetCount(), 4);
    l->Delete(0);
    EXPECT_EQ(l->GetText(), "b\nc\nNSRID=2\n");
    l->SetText("x\r\ny");
    EXPECT_EQ(l->GetCount(), 2);
    EXPECT_EQ(l->Get(1), "y");
    l->Clear();
    EXPECT_EQ(l->GetCount(), 0);
}

TEST_F(ListServiceTest, NamedStringListsOfTheKeyedKind) {
    Ref<kwo::INamedStringList> l = lists_->NewNamedStringList(kwo::kNamedListKind);
    l->Add("Key", "1");
    l->Add("key", "2");
    EXPECT_EQ(l->GetCount(), 2) << "without option 1 a key may repeat";
    EXPECT_EQ(l->ValueOf("KEY"), "1");

    l->Clear();
    l->SetOption(1);
    l->Add("Key", "1");
    EXPECT_EQ(l->Add("KEY", "2"), 0);
    EXPECT_EQ(l->GetCount(), 1);
    EXPECT_EQ(l->GetValue(0), "2");
    EXPECT_EQ(l->GetKey(0), "Key");
    EXPECT_EQ(l->ValueOf("absent"), "");

    Ref<kwo::INamedStringList> exact = lists_->NewNamedStringList(0);
    exact->Add("Key", "1");
    EXPECT_EQ(exact->IndexOf("key"), -1);
}

TEST_F(ListServiceTest, NamedInterfaceListsHoldTheirItems) {
    Ref<kwo::INamedIntfList> l = lists_->NewNamedIntfList(kwo::kNamedListKind);
    Ref<TCounted> item(new TCounted());
    EXPECT_EQ(l->Add("Row", static_cast<kwo::IListService*>(item.get())), 0);
    EXPECT_EQ(item->RefCount(), 2);
    EXPECT_TRUE(kwo::SameObject(l->ItemOf("row").get(), static_cast<kwo::IListService*>(item.get())));
    EXPECT_FALSE(l->ItemOf("none"));
    EXPECT_EQ(l->GetKey(0), "Row");
    l->Delete(0);
    EXPECT_EQ(item->RefCount(), 1);
}

TEST_F(ListServiceTest, TheTextServiceWritesATabSeparatedFile) {
    Ref<kwo::ITextService> text = factory_->Create<kwo::ITextService>();
    ASSERT_TRUE(text);
    text->SetCell(0, 0, "姓名");
    text->SetCell(0, 1, "金额");
    text->SetCell(1, 0, "张\t三");
    text->SetCell(1, 2, "1.00");
    EXPECT_EQ(text->GetRowCount(), 2);
    EXPECT_EQ(text->GetColCount(), 3);
    EXPECT_EQ(text->GetCell(1, 1), "");

    auto file = dir_ / "out.txt";
    ASSERT_TRUE(text->SaveToFile(file.string(), false)) << text->GetLastErrorText();
    EXPECT_EQ(ReadFile(file), "姓名\t金额\n张 三\t\t1.00\n");
    ASSERT_TRUE(text->SaveToFile(file.string(), true));
    EXPECT_EQ(kwo::GbkToUtf8(ReadFile(file)).value_or(""), "姓名\t金额\n张 三\t\t1.00\n");

    text->SetCell(2, 0, "😀");
    EXPECT_FALSE(text->SaveToFile((dir_ / "gbk.txt").string(), true));
    EXPECT_NE(text->GetLastErrorText().find("GBK"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "gbk.txt"));

    text->Clear();
    EXPECT_EQ(text->GetRowCount(), 0);
}

}  // namespace
