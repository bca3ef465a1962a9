#pragma once
// Each screen test runs the frame with the real modules (corehub, WireLink, the filing service and the
// filing screens) loaded through a ServiceConfig.app of its own, over a fresh encrypted database with
// the shipped schema, agent 7 in January 2024, a payee list and the scripted user-interface service.
// The screens live in their module: the tests know them by their widgets' names only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace filingscreens_test {

namespace fs = std::filesystem;
using kwo::Ref;

constexpr const char* kCode = "10-01-00-00";

class FilingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("filingscreens");
        ASSERT_FALSE(dir_.empty());
        const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "filingscreens", resources);
        const fs::path serviceConfig =
            kwo_test::LinkHubModules(dir_, {"FilingService.so", "filingscreens.so"});
        BeforeServices();
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(serviceConfig.string(), error)) << error;
        ASSERT_EQ(kwo_test::StartAgentMonth(7, "91310000MA1K000007", "202401", payees_), "");
        frame_->resize(1100, 620);
        frame_->show();
        Settle();
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
        store_ = Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr>(new kwo::TKWO_YHBA_FQBADeclareInfoMgr);
    }
    void TearDown() override {
        store_ = nullptr;
        script_ = nullptr;
        frame_.reset();
        payees_ = nullptr;
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    static kwo::UIAnswer Yes() {
        kwo::UIAnswer a;
        a.button = 1;
        return a;
    }
    static void Settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Before the services start: what a test sets in the installation's own settings.
    virtual void BeforeServices() {}
    // The screen lives in its module: the test knows it by its widgets' names only.
    QWidget* Open(const char* code = kCode, const char* name = "frm_FQBADeclare") {
        const intptr_t handle = frame_->OpenView(code, "");
        Settle();
        QWidget* s = kwo::ui::ViewFromHandle(handle);
        return s && s->objectName() == QString::fromLatin1(name) ? s : nullptr;
    }
    static QTreeWidget* Grid(QWidget* s) { return s->findChild<QTreeWidget*>(QStringLiteral("vstData")); }
    static int Rows(QWidget* s) { return Grid(s)->topLevelItemCount(); }
    static QString Cell(QWidget* s, int row, int column) { return Grid(s)->topLevelItem(row)->text(column); }
    // A filing of the kind stored in the month; declared ones as the bureau accepted them.
    std::string AddFiling(int kind, bool declared) {
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = kwo::NewFQBADeclareInfo(kind);
        head->SetLXR("李会计");
        head->SetDH("021-55550000");
        Ref<kwo::IKWO_YHBA_FQBADeclareInfos> list = store_->NewDeclareInfos();
        list->Add(head.get());
        EXPECT_EQ(store_->SaveDeclareInfos(list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << store_->GetErrorInfo()->GetErrorMsg();
        if (declared) {
            Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
            EXPECT_TRUE(
                cmd->ExecSQL("UPDATE KWO_YHBA_FQBAXX SET SBZT = 2, FKZT = 3, BABH = 'BA2024010001' "
                             "WHERE UniqueDeclareID = '" +
                             head->GetUniqueDeclareID() + "'"));
        }
        return head->GetUniqueDeclareID();
    }
    static QPoint CellCentre(QWidget* s, int row, int column) {
        QTreeWidget* grid = Grid(s);
        const QRect r = grid->visualItemRect(grid->topLevelItem(row));
        return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2, r.center().y()};
    }
    // The tick box is the check indicator at the left of the first cell.
    static QPoint TickBox(QWidget* s, int row) {
        QTreeWidget* grid = Grid(s);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = grid->visualRect(grid->model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
    }
    static void Click(QWidget* s, QPoint at) {
        QTest::mouseClick(Grid(s)->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    static std::vector<int> Ticked(QWidget* s) {
        std::vector<int> rows;
        for (int i = 0; i < Rows(s); ++i)
            if (Grid(s)->topLevelItem(i)->checkState(0) == Qt::Checked)
                rows.push_back(i);
        return rows;
    }
    template <class W>
    static W* Child(QWidget* s, const char* name) {
        return s->findChild<W*>(QString::fromLatin1(name));
    }

    // A payee in the payee list (state 0 normal, else abnormal), with a job number unless it is empty.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& name, int state,
                                const std::string& gh = {}) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetGH(gh);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + nsrid);
        p->SetNSRZT(state);
        payees_->GetAllNsrItems()->AddNsrItem(p.get());
        return Ref<kwo::INsrItem>(p.get());
    }
    // A row of the filing for a new payee in the payee list (state 0 normal, else abnormal).
    void AddRow(const std::string& id, int kind, const std::string& nsrid, const std::string& name,
                int state) {
        Ref<kwo::INsrItem> p = AddPayee(nsrid, name, state);
        kwo::TKWO_YHBA_FQBAManager rows;
        Ref<kwo::IKWO_YHBA_FQBAItem> row = rows.NewItem(kind);
        row->SetUniqueDeclareID(id);
        row->SetSDYF("202401");
        row->SetNsrItem(p.get());
        for (const char* prop : {"YJZQMC", "XQRGSL", "FQYS", "GQJLSJ", "CGBL"})
            if (row->PropExists(prop)) {
                row->SetPropTextByName(prop, std::string(prop) == "GQJLSJ" ? "2024-01-15" : "5");
            }
        Ref<kwo::IKWO_YHBA_FQBAItems> list = rows.NewItems();
        list->Add(row.get());
        EXPECT_EQ(rows.SaveItems(kind, list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << rows.GetErrorInfo()->GetErrorMsg();
    }
    // The detail screen shown in place of the list; null when none is shown.
    static QWidget* Detail(QWidget* s) {
        QWidget* d = s->findChild<QWidget*>(QStringLiteral("frm_FQBAMgr"));
        return d && d->isVisible() ? d : nullptr;
    }
    // Types into an edit as a person does (Chinese text through the input method's key events).
    static void Type(QWidget& root, const char* name, const QString& text) {
        auto* edit = root.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        kwo::ui::testing::TypeInto(*edit, text);
        QApplication::processEvents();
    }
    static QString Text(QWidget& root, const char* name) {
        auto* edit = root.findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    // The texts of the messages shown since the script was last cleared.
    std::vector<std::string> Messages() const { return kwo_test::ShownTexts(script_.get()); }
    std::string Scalar(const std::string& sql) {
        Ref<kwo::IDBQuery> q = kwo::GetDBMechanism()->NewQuery();
        q->SetSQL(sql);
        if (!q->Open() || q->IsEof())
            return {};
        return q->GetFields()->GetField(0)->AsString();
    }
    void ClickButton(QWidget* s, const char* name) {
        QTest::mouseClick(Child<QWidget>(s, name), Qt::LeftButton);
        Settle();
    }

    fs::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    Ref<kwo::TTaxNsrManager> payees_;
    Ref<kwo::IUIScript> script_;
    Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr> store_;
};

}  // namespace filingscreens_test
