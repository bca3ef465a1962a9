/*
 * Sets up the classified income screen tests: it loads the modules, seeds rows through the real
 * managers and drives screens as a clerk would. A row made by AddRow passes through the manager's
 * own steps, from creation to saving, so tests start from data the service itself accepted. The
 * screen helpers open views or act on widgets a test already holds. Manager and row failures are
 * reported with the service's own message.
 */
#include "classified/screens/tests/ClassScreensFixture.h"

#include "classified/screens/FLSDScreenServices.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "ui/kit/testing/ModalAnswers.h"

namespace flsd_screens_test {

ClassScreensTest::ClassScreensTest()
    : DeclaringScreensTest(
          {"flsd-screens",
           "flsdscreens",
           {"SB0702", "BDA0611065", "A061005018", {kwo::kFLSDDocument, kwo::kFLSDReliefDocument}},
           {"classcore.so", "classscreens.so"}}) {}

Ref<kwo::IKWO_FLSD_TaxItemManager> ClassScreensTest::Manager(const std::string& kindName) {
    const kwo::flsdscreens::FLSDScreenKind* kind = kwo::flsdscreens::FindScreenKind(kindName);
    std::string message;
    // An unknown kind name leaves `message` empty, so a failure without text points at the name
    // rather than at the service.
    Ref<kwo::IKWO_FLSD_TaxItemManager> manager =
        kind ? kwo::flsdscreens::GetKindManager(*kind, message) : nullptr;
    EXPECT_TRUE(manager) << message;
    return manager;
}

void ClassScreensTest::AddRow(const std::string& kindName, const std::string& nsrid, const char* sre,
                              const std::string& sdxm,
                              const std::function<void(kwo::IKWO_FLSD_TaxItem&)>& fill) {
    Ref<kwo::IKWO_FLSD_TaxItemManager> m = Manager(kindName);
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FLSD_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row), 0) << m->GetErrorInfo()->GetErrorMsg();
    if (!sdxm.empty())
        row->SetSDXM(sdxm);
    ASSERT_EQ(m->UpdateNsrInfo(nsrid, row.get(), 0, true), 0) << m->GetErrorInfo()->GetErrorMsg();
    row->SetSRE(*Amount::Parse(sre));
    if (fill)
        fill(*row);
    // The tax is computed last, so it covers the income and whatever `fill` set.
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(row.get());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    // A return of 0 speaks for the call; the row's own tag tells whether this row was stored.
    ASSERT_EQ(row->GetTagValue("SAVERESULT"), "1");
}

kwo::ui::TFrmDeclareMgr* ClassScreensTest::OpenDeclareView() {
    auto* view = As<kwo::ui::TFrmDeclareMgr>(Open("05-01-00-00"));
    EXPECT_TRUE(view);
    Settle();
    return view;
}

void ClassScreensTest::Choose(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box.setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so handlers of that
    // signal need it sent here.
    emit box.activated(index);
}

void ClassScreensTest::ModifyFirstRow(kwo::ui::TfrmTaxListBase& list,
                                      const std::function<void(QWidget&)>& check) {
    ASSERT_FALSE(list.Grid()->DataList().empty());
    list.Grid()->Frame()->vstMain->selectRow(0);
    // The answer is registered first because DoModify does not return until the editor closes.
    kwo::ui::testing::AnswerNextModal(check);
    list.DoModify();
    ASSERT_TRUE(kwo::ui::testing::ModalAnswersDone());
}

}  // namespace flsd_screens_test
