// The reduction form's records: fill states of summaries, treaty rows and their lists, the copy rules,
// the lookup of a treaty row and the sums over a treaty list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "declaring/reliefs/JMItems.h"
#include "declaring/reliefs/JMQueryCondition.h"
#include "declaring/reliefs/JMSummarys.h"
#include "nonresident/reliefs/FJMReliefRecords.h"
#include "payees/manager/NsrItem.h"

namespace {

using kwo::Amount;
using kwo::Ref;

Amount A(const char* text) {
    return *Amount::Parse(text);
}

Ref<kwo::IKWO_YKYJ_JMSummary> Summary(const char* sdxm, const char* jmje,
                                      std::initializer_list<std::pair<const char*, const char*>> items) {
    Ref<kwo::IKWO_YKYJ_JMSummary> s(new kwo::TKWO_FJM_JMSummary);
    s->SetSDXM(sdxm);
    s->SetJMJE(A(jmje));
    for (const auto& [jmsx, amount] : items) {
        Ref<kwo::IKWO_YKYJ_JMItem> item(new kwo::TKWO_YKYJ_JMItem);
        item->SetJMSX(jmsx);
        item->SetJMJE(A(amount));
        s->GetJMItems()->Add(item.get());
    }
    return s;
}

Ref<kwo::INsrItem> Payee(const char* nsrid, const char* country) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetGJ(country);
    return Ref<kwo::INsrItem>(p.get());
}

Ref<kwo::IKWO_FJM_SSXDItem> Treaty(kwo::INsrItem* payee, const char* fldbid, const char* jmse,
                                   bool filled = false) {
    Ref<kwo::IKWO_FJM_SSXDItem> row(new kwo::TKWO_FJM_SSXDItem);
    row->SetKJYWRID(7);
    row->SetNsr(payee);
    row->SetNSRID(payee ? payee->GetNSRID() : "");
    row->SetSDYF("202406");
    row->SetSDXM("0701");
    row->SetFLDBID(fldbid);
    row->SetJMSE(A(jmse));
    if (filled) {
        row->SetXDNR("11");
        row->SetSSXDDM("840");
        row->SetSSXDTK("第十一条");
        row->SetSSXDJMSXDM("SXA031900438");
        row->SetSSXDJMXZDM("0005135501");
    }
    return row;
}

TEST(FJMReliefRecordsTest, ASummarysFillStateFollowsItsItemsAndTheAuthorsDefaultItem) {
    struct Case {
        Ref<kwo::IKWO_YKYJ_JMSummary> summary;
        int state;
    };
    const Case cases[] = {
        {Summary("0102", "100", {}), 1},
        {Summary("0102", "100", {{"SXA031900042", "60"}, {"SXA031901000", "40"}}), 2},
        {Summary("0102", "100", {{"SXA031900042", "99.9999"}}), 3},  // one ten-thousandth off
        {Summary("0102", "100", {{"SXA031900042", "100.01"}}), 3},   // one cent off
        {Summary("0501", "100", {{"SXA031999999", "100"}}), 3},
        {Summary("0501", "100", {{"SXA031999999", "60"}, {"SXA031901000", "40"}}), 2},
        {Summary("0102", "100", {{"SXA031999999", "100"}}), 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].summary->GetTXZT(), cases[i].state) << i;
}

TEST(FJMReliefRecordsTest, ListsReportFourEmptyAndThreeForAMix) {
    kwo::TKWO_FJM_SSXDItems list;
    EXPECT_EQ(list.GetTXZT(), 4);
    Ref<kwo::INsrItem> payee = Payee("PA", "840");
    list.Add(Treaty(payee.get(), "W1", "1").get());
    EXPECT_EQ(list.GetTXZT(), 1);
    list.Add(Treaty(payee.get(), "W2", "1", true).get());
    EXPECT_EQ(list.GetTXZT(), 3);
    list.Delete(0);
    EXPECT_EQ(list.GetTXZT(), 2);
}

TEST(FJMReliefRecordsTest, ATreatyRowIsFilledWithItsFiveFieldsAndNamesItsTreatyFromTheDictionaryOnly) {
    Ref<kwo::INsrItem> payee = Payee("PA", "840");
    Ref<kwo::IKWO_FJM_SSXDItem> row = Treaty(payee.get(), "W1", "30");
    EXPECT_EQ(row->GetTXZT(), 1);
    EXPECT_EQ(row->GetXDGJDM(), "840");
    row->SetSSXDMCJTK("typed by hand");
    EXPECT_EQ(row->GetSSXDMCJTK(), "");  // no treaty code yet
    Ref<kwo::IKWO_FJM_SSXDItem> filled = Treaty(payee.get(), "W1", "99", true);
    EXPECT_EQ(filled->GetTXZT(), 2);
    row->Assign(filled.get());
    EXPECT_EQ(row->GetTXZT(), 2);
    EXPECT_EQ(row->GetJMSE(), A("30"));  // its own reduced tax stays
    EXPECT_EQ(row->GetSSXDTK(), "第十一条");
    Ref<kwo::IKWO_FJM_SSXDItem> noPayee = Treaty(nullptr, "W1", "1");
    EXPECT_EQ(noPayee->GetXDGJDM(), "");
}

TEST(FJMReliefRecordsTest, TheTreatyListFindsARowByItsKeysAndSumsWhatMatches) {
    Ref<kwo::INsrItem> a = Payee("PA", "840"), b = Payee("PB", "392");
    kwo::TKWO_FJM_SSXDItems list;
    list.Add(Treaty(a.get(), "W1", "10", true).get());
    list.Add(Treaty(a.get(), "W2", "20").get());
    list.Add(Treaty(b.get(), "W3", "30", true).get());
    EXPECT_EQ(list.IndexOf(Treaty(a.get(), "W2", "0").get()), 1);
    EXPECT_EQ(list.IndexOf(Treaty(b.get(), "W2", "0").get()), -1);
    EXPECT_EQ(list.GetTXZT(), 3);
    int count = 0;
    Amount sum;
    list.SumJMSE("", "", "", count, sum);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sum, A("60"));
    list.SumJMSE("", "392", "", count, sum);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sum, A("30"));
    list.SumJMSEByTreaty("11", "840", "", "", "", count, sum);
    EXPECT_EQ(count, 2);
    list.Remove(Treaty(a.get(), "W1", "0").get());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(0)->GetFLDBID(), "W2");
    EXPECT_FALSE(list.GetItem(5));
}

// What a record publishes, in order: "<name>" for a writable property, "<name>(read)" for one only
// read, each with its kind; the tail after whatever its base publishes.
std::vector<std::string> PublishedTail(kwo::IBusinessObject* record, size_t count) {
    std::vector<std::string> names;
    const int n = record->GetPropCount();
    for (int i = n - static_cast<int>(count); i < n; ++i)
        names.push_back(record->GetPropName(i) + (record->IsPropWritable(i) ? "" : "(read)") + ":" +
                        std::to_string(static_cast<int>(record->GetPropKind(i))));
    return names;
}

std::string K(const char* name, kwo::PropKind kind) {
    return std::string(name) + ":" + std::to_string(static_cast<int>(kind));
}

TEST(FJMReliefRecordsTest, TheRecordsPublishTheirStoredFieldsInTheirOrderAndKind) {
    using kwo::PropKind;
    const PropKind S = PropKind::String, I = PropKind::Integer, C = PropKind::Currency;
    struct Case {
        std::function<Ref<kwo::IBusinessObject>()> make;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {[] { return Ref<kwo::IBusinessObject>(new kwo::TKWO_YKYJ_JMItem); },
         {K("KJYWRID", I), K("NSRID", S), K("SDYF", S), K("SDXM", S), K("JMSX", S), K("JMXZ", S),
          K("JMJE", C), K("SJLY", I), K("JMFS", I), K("Tag", S)}},
        {[] { return Ref<kwo::IBusinessObject>(new kwo::TKWO_FJM_JMSummary); },
         {K("KJYWRID", I), K("NSRID", S), K("SDYF", S), K("SDXM", S), K("JMJE", C), K("JMFS", I)}},
        {[] { return Ref<kwo::IBusinessObject>(new kwo::TKWO_YKYJ_JMQueryCondition); },
         {K("SBZT", S), K("KJYWRID", I), K("SDYF", S), K("JMDM", S), K("JMFS", I), K("TXZT", I)}},
        {[] { return Ref<kwo::IBusinessObject>(new kwo::TKWO_FJM_SSXDItem); },
         {K("KJYWRID", I), K("NSRID", S), K("FLDBID", S), K("SDXM", S), K("SDYF", S), K("XDNR", S),
          K("XDGJDM(read)", S), K("SSXDMCJTK(read)", S), K("JMSE", C), K("SSXDDM", S), K("SSXDTK", S),
          K("SSXDJMSXDM", S), K("SSXDJMXZDM", S), K("TXZT(read)", I)}},
    };
    for (const Case& c : cases) {
        Ref<kwo::IBusinessObject> record = c.make();
        EXPECT_EQ(PublishedTail(record.get(), c.tail.size()), c.tail);
    }
}

}  // namespace
