// Every kind's row written by its statements over the shipped schema and read back whole; the keys
// that decide which stored row an update or a deletion reaches.

#include "declaring/rows/RowColumns.h"
#include "nonresident/managers/tests/ManagerFixture.h"

namespace fjm_test {
namespace {

using kwo::TFJMKind;

// The text of every column the kind writes, by the property it holds.
std::vector<std::string> Texts(const kwo::KindTable& table, kwo::IKWO_FJM_TaxItem* row) {
    std::vector<std::string> texts;
    for (const kwo::TableColumn& c : table.columns)
        texts.push_back(c.name + "=" + row->GetPropTextByName(c.property.empty() ? c.name : c.property));
    return texts;
}

TEST_F(StoredRowsTest, EveryKindKeepsEachOfItsColumns) {
    const std::pair<TFJMKind, size_t> counts[] = {
        {TFJMKind::WJRZCGZXJ, 29}, {TFJMKind::WJRYSYJJ, 29}, {TFJMKind::JCLDHTYCXBC, 30},
        {TFJMKind::GPQQXQSR, 32},  {TFJMKind::LWBC, 32},     {TFJMKind::GCSD, 30},
        {TFJMKind::TXQSYFSD, 31},  {TFJMKind::QNJ, 33},      {TFJMKind::LGH, 29},
        {TFJMKind::CCZL, 27},      {TFJMKind::PMSD, 31},     {TFJMKind::GQZR, 32},
        {TFJMKind::CCZR, 30},      {TFJMKind::ORSD, 27}};
    // Every kind of the kinds' table has its stored form.
    for (const kwo::FJMKindInfo& info : kwo::FJMKinds())
        EXPECT_NO_THROW(kwo::FJMKindTable(info.kind, info.sdxm)) << info.name;
    for (const auto& [kind, count] : counts) {
        const kwo::FJMKindInfo& info = kwo::FJMKindOf(kind);
        SCOPED_TRACE(info.name);
        const kwo::KindTable& table = kwo::FJMKindTable(kind, info.sdxm);
        EXPECT_EQ(table.columns.size(), count);
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(kind, "1000");
        // A distinct amount with cents in every amount the row lets be set, a remark with a quote.
        kwo::RowColumns ways(table);
        kwo::RowColumns::Row values = ways.Bind(row.get());
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].format == kwo::ColumnFormat::Amount)
                values.Set(static_cast<int>(c), Amount::FromUnits((static_cast<int64_t>(c) * 101 + 7) * 100));
        Set(row.get(), "BZ", "O'Brien 的备注");
        Set(row.get(), "JZLX", "1");
        if (kind == TFJMKind::JCLDHTYCXBC)
            Set(row.get(), "SJGZNXS", "3.5");
        const std::string where = "SDXM='" + std::string(info.sdxm) + "'";

        Store(table, "INSERT", row.get());
        Ref<kwo::IKWO_FJM_TaxItems> stored = Stored(table, kind, where);
        ASSERT_EQ(stored->GetCount(), 1);
        EXPECT_EQ(Texts(table, stored->GetTaxItem(0).get()), Texts(table, row.get()));

        Set(row.get(), "SRE", "2345.67");
        Set(row.get(), "BZ", "改为 'x'");
        Store(table, "UPDATE", row.get());
        stored = Stored(table, kind, where);
        ASSERT_EQ(stored->GetCount(), 1);
        EXPECT_EQ(Texts(table, stored->GetTaxItem(0).get()), Texts(table, row.get()));
        EXPECT_EQ(stored->GetTaxItem(0)->GetSRE(), A("2345.67"));
        EXPECT_EQ(stored->GetTaxItem(0)->GetPropTextByName("BZ"), "改为 'x'");

        Store(table, "DELETE", row.get());
        EXPECT_EQ(Stored(table, kind, where)->GetCount(), 0);
    }
}

TEST_F(StoredRowsTest, TheServiceYearsOfACompensationAreKeptToTheCent) {
    const kwo::KindTable& table = kwo::FJMKindTable(TFJMKind::JCLDHTYCXBC);
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::JCLDHTYCXBC, "300000");
    Set(row.get(), "SJGZNXS", "3.5");
    Store(table, "INSERT", row.get());
    Ref<kwo::IDBQuery> query = db_->NewQuery(0);
    ASSERT_TRUE(query->OpenSQL("SELECT GZNX FROM KWO_FJM_LDSDB"));
    EXPECT_EQ(query->GetFields()->FieldByName("GZNX")->AsCurrency(), A("3.50"));
    EXPECT_EQ(Get(Stored(table, TFJMKind::JCLDHTYCXBC)->GetTaxItem(0).get(), "SJGZNXS"), A("3.5"));
}

TEST_F(StoredRowsTest, LabourRowsAreReachedByTheirIdOrByTheirPeriod) {
    // Two ordinary labour rows of one payee and month stay two; an update and a deletion reach one.
    const kwo::KindTable& byId = kwo::FJMKindTable(TFJMKind::LWBC, "0401");
    Ref<kwo::IKWO_FJM_TaxItem> first = Row(TFJMKind::LWBC, "1000");
    Ref<kwo::IKWO_FJM_TaxItem> second = Row(TFJMKind::LWBC, "2000");
    first->SetWYID("A1");
    second->SetWYID("A2");
    Store(byId, "INSERT", first.get());
    Store(byId, "INSERT", second.get());
    Set(second.get(), "SRE", "2500");
    Store(byId, "UPDATE", second.get());
    Ref<kwo::IKWO_FJM_TaxItems> stored = Stored(byId, TFJMKind::LWBC);
    ASSERT_EQ(stored->GetCount(), 2);
    EXPECT_EQ(stored->GetTaxItem(0)->GetSRE(), A("1000"));
    EXPECT_EQ(stored->GetTaxItem(1)->GetSRE(), A("2500"));
    // The period plays no part for these rows.
    first->SetZZRQ(first->GetZZRQ().AddDays(1));
    Store(byId, "DELETE", first.get());
    stored = Stored(byId, TFJMKind::LWBC);
    ASSERT_EQ(stored->GetCount(), 1);
    EXPECT_EQ(stored->GetTaxItem(0)->GetWYID(), "A2");

    // A commission row is the payee's one of its period, whatever id the row in hand carries.
    const kwo::KindTable& byPeriod = kwo::FJMKindTable(TFJMKind::LWBC, "0402");
    Ref<kwo::IKWO_FJM_TaxItem> commission = Row(TFJMKind::LWBC, "800");
    Set(commission.get(), "SDXM", "0402");
    Store(byPeriod, "INSERT", commission.get());
    commission->SetWYID("other");
    Set(commission.get(), "SRE", "900");
    Store(byPeriod, "UPDATE", commission.get());
    EXPECT_EQ(Stored(byPeriod, TFJMKind::LWBC, "SDXM='0402'")->GetTaxItem(0)->GetSRE(), A("900"));
    Store(byPeriod, "DELETE", commission.get());
    EXPECT_EQ(Stored(byPeriod, TFJMKind::LWBC, "SDXM='0402'")->GetCount(), 0);
    EXPECT_EQ(Stored(byId, TFJMKind::LWBC)->GetCount(), 1);
}

TEST_F(StoredRowsTest, AClassifiedRowIsDeletedOnlyForItsAgent) {
    const kwo::KindTable& table = kwo::FJMKindTable(TFJMKind::ORSD);
    Ref<kwo::IKWO_FJM_TaxItem> ours = Row(TFJMKind::ORSD, "100");
    Ref<kwo::IKWO_FJM_TaxItem> theirs = Row(TFJMKind::ORSD, "200");
    theirs->SetWYID(ours->GetWYID());
    theirs->SetKJYWRID(8);
    Store(table, "INSERT", ours.get());
    Store(table, "INSERT", theirs.get());
    Store(table, "DELETE", ours.get());
    EXPECT_EQ(Stored(table, TFJMKind::ORSD, "KJYWRID=7")->GetCount(), 0);
    Ref<kwo::IKWO_FJM_TaxItems> left = Stored(table, TFJMKind::ORSD, "KJYWRID=8");
    ASSERT_EQ(left->GetCount(), 1);
    EXPECT_EQ(left->GetTaxItem(0)->GetSRE(), A("200"));

    // The update finds the agent's row by payee, month and income item, keeps its id and leaves the
    // other agent's row.
    Store(table, "INSERT", ours.get());
    const std::string id = ours->GetWYID();
    ours->SetWYID("changed");
    Set(ours.get(), "SRE", "150");
    Store(table, "UPDATE", ours.get());
    Ref<kwo::IKWO_FJM_TaxItems> updated = Stored(table, TFJMKind::ORSD, "KJYWRID=7");
    ASSERT_EQ(updated->GetCount(), 1);
    EXPECT_EQ(updated->GetTaxItem(0)->GetWYID(), id);
    EXPECT_EQ(updated->GetTaxItem(0)->GetSRE(), A("150"));
    EXPECT_EQ(Stored(table, TFJMKind::ORSD, "KJYWRID=8")->GetTaxItem(0)->GetSRE(), A("200"));
}

}  // namespace
}  // namespace fjm_test
