// The head frames of the three instalment filing kinds: fields bound by name, the snapshot telling a
// change, the choices, the key filters, the read-only view; each frame photographed.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "filings/FQBAHeadFrame.h"
#include "filings/filingservice/FQBARecords.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {
namespace {

// Builds a record of the given kind with the contact, phone, address and GBZE filled in, so that a
// test adds just the fields it is about. GBZE goes in by name and as bare digits, which lets the
// frame's formatting show.
Ref<IKWO_YHBA_FQBADeclareInfo> Head(int kind) {
    Ref<IKWO_YHBA_FQBADeclareInfo> h = NewFQBADeclareInfo(kind);
    h->SetLXR("李会计");
    h->SetDH("021-55550000");
    h->SetDZ("上海市浦东新区世纪大道1号");
    h->SetPropTextByName("GBZE", "10000000");
    return h;
}

// Gives null when no child has that name. The callers use the result at once, so a renamed button
// ends the run instead of failing one check.
QRadioButton* Radio(QWidget& f, const char* name) {
    return f.findChild<QRadioButton*>(QString::fromLatin1(name));
}

TEST(FQBAHeadFrameTest, EachKindShowsItsFieldsAndTellsAChange) {
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        Ref<IKWO_YHBA_FQBADeclareInfo> head = Head(kind);
        if (kind == 3)
            head->SetPropTextByName("ZBGJZZJE", "100000");
        Tframe_FQBASBZTBase frame(*FQBAHeadKindOf(kind));
        frame.resize(1000, frame.height());
        frame.SetDeclareInfo(head.get(), true);
        ASSERT_NE(frame.FindEdit("LXR"), nullptr);
        EXPECT_EQ(frame.FindEdit("LXR")->text(), QStringLiteral("李会计"));
        // The record holds 10000000 and the edit shows two decimals.
        EXPECT_EQ(frame.FindEdit("GBZE")->text(), QStringLiteral("10000000.00"));
        // FindEdit returning null is how a field's absence is told: MGJG exists for kind 2 alone,
        // YGRS for kind 3 alone.
        EXPECT_EQ(frame.FindEdit("MGJG") != nullptr, kind == 2);
        EXPECT_EQ(frame.FindEdit("YGRS") != nullptr, kind == 3);
        // Saving an untouched frame must not count as a change, even though GBZE is displayed
        // differently from the text it was set with.
        frame.SaveToDeclareInfo();
        EXPECT_FALSE(frame.IsModified());
        // The blanks around the name are there to be trimmed: the record ends up with 王经理.
        frame.FindEdit("LXR")->setText(QStringLiteral("  王经理 "));
        frame.SaveToDeclareInfo();
        EXPECT_TRUE(frame.IsModified());
        EXPECT_EQ(head->GetLXR(), "王经理");
        EXPECT_FALSE(
            kwo::ui::testing::SaveScreenshot(frame, QStringLiteral("fqba-head-%1").arg(kind)).isEmpty());
    }
}

TEST(FQBAHeadFrameTest, TheChoicesKeepTheirRules) {
    // A new stock-option filing keeps the visible choice and saves it as 2.
    Ref<IKWO_YHBA_FQBADeclareInfo> gpqq = NewFQBADeclareInfo(1);
    Tframe_FQBASBZTBase options(*FQBAHeadKindOf(1));
    EXPECT_TRUE(Radio(options, "rbIndividual")->isChecked());
    // This frame is not shown, and isVisible() is false for every child of an unshown window.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(Radio(options, "rbLeader")->isHidden());
    options.SetDeclareInfo(gpqq.get(), true);
    // Nobody clicked a choice, yet saving writes the one preselected on screen, so the new record
    // gets 2.
    options.SaveToDeclareInfo();
    EXPECT_EQ(gpqq->GetPropTextByName("FQJSLB"), "2");

    // Method 4 shows the free-text field with the record's text; another method hides and empties it.
    Ref<IKWO_YHBA_FQBADeclareInfo> gqjl = Head(2);
    gqjl->SetPropTextByName("GQJGQDFF", "4");
    gqjl->SetPropTextByName("GQJGQDFFXX", "评估机构估值");
    Tframe_FQBASBZTBase equity(*FQBAHeadKindOf(2));
    // Needed for the isVisible() checks below, which hold only when the parents are shown too.
    equity.show();
    equity.SetDeclareInfo(gqjl.get(), true);
    EXPECT_TRUE(Radio(equity, "rbQT")->isChecked());
    ASSERT_NE(equity.FindEdit("GQJGQDFFXX"), nullptr);
    EXPECT_TRUE(equity.FindEdit("GQJGQDFFXX")->isVisible());
    EXPECT_EQ(equity.FindEdit("GQJGQDFFXX")->text(), QStringLiteral("评估机构估值"));
    // rbJZC is the choice saved as 2. The free text belongs to method 4, so it must not survive
    // the switch.
    Radio(equity, "rbJZC")->click();
    EXPECT_FALSE(equity.FindEdit("GQJGQDFFXX")->isVisible());
    EXPECT_TRUE(equity.FindEdit("GQJGQDFFXX")->text().isEmpty());
    equity.SaveToDeclareInfo();
    EXPECT_EQ(gqjl->GetPropTextByName("GQJGQDFF"), "2");
    EXPECT_TRUE(equity.IsModified());
}

TEST(FQBAHeadFrameTest, KeyFiltersAndTheReadOnlyView) {
    Ref<IKWO_YHBA_FQBADeclareInfo> head = Head(3);
    Tframe_FQBASBZTBase frame(*FQBAHeadKindOf(3));
    frame.show();
    frame.SetDeclareInfo(head.get(), true);
    TKWOEdit* phone = frame.FindEdit("DH");
    // Head() has already put a number here, which would otherwise mix with the typed keys. From
    // a0-9x the letters are dropped, and the digits and the hyphen stay.
    phone->clear();
    QTest::keyClicks(phone, "a0-9x");
    EXPECT_EQ(phone->text(), QStringLiteral("0-9"));
    TKWOEdit* number = frame.FindEdit("GXJSQYZSBH");
    // This filter lets letters through and drops the quote and the angle bracket. No clear() is
    // needed, as Head() leaves the field unset.
    QTest::keyClicks(number, "GR-2024'<");
    EXPECT_EQ(number->text(), QStringLiteral("GR-2024"));
    frame.SetReadOnlyView();
    EXPECT_TRUE(frame.FindEdit("LXR")->isReadOnly());
}

}  // namespace
}  // namespace kwo::ui
