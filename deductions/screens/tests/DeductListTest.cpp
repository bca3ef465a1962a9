// The deduction lists as a clerk uses them in the frame: each opened by its code, searched and filtered,
// rows deleted after the question, declared to the local bureau peer and their feedback fetched, and
// the selected payees exported.

#include "deductions/screens/ZXFJKCErrorList.h"
#include "deductions/screens/tests/DeductFixture.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"

#include <QDir>

namespace deductscreens_test {

// One deduction list and what it must look like once opened. The code is what OpenView takes; the
// other two fields are compared with the opened window for an exact match.
struct ListCase {
    const char* code;
    // Expected objectName, read as Latin-1 and compared with its letter case. It also ends the
    // screenshot's name, so two lists may not share it.
    const char* name;
    const char* caption;
};

// The prefix is "Frm_" for four lists and "frm_" for two. The comparison tells them apart, so the
// spelling here has to follow each screen's own objectName.
const ListCase kLists[] = {
    {"08-01-00-00", "Frm_ZXFJKCJXJY", "专项附加扣除_继续教育支出管理"},
    {"08-02-00-00", "Frm_ZXFJKCZFZJ", "专项附加扣除_住房租金支出管理"},
    {"08-03-00-00", "Frm_ZXFJKCZNJY", "专项附加扣除_子女教育支出管理"},
    {"08-04-00-00", "frm_ZXFJKCDBYL", "专项附加扣除_大病医疗支出管理"},
    {"08-05-00-00", "Frm_ZXFJKCZFDK", "专项附加扣除_住房贷款支出管理"},
    {"08-06-00-00", "frm_ZXFJKCSYLR", "专项附加扣除_赡养老人支出管理"},
};
// The list that the other screen tests open. Its heads are stored in KWO_ZXFJKC_ZNJYZB, which some
// tests read or change directly with SQL.
constexpr const char* kChildren = "08-03-00-00";

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DeductListTest : public DeductScreenTest {};

TEST_F(DeductListTest, EachListOpensByItsCodeAndOnlyOnce) {
    Child("P001", "赵一", 0);
    for (const ListCase& c : kLists) {
        QWidget* s = Open(c.code);
        // A fatal check, because the lines below dereference the screen; the code is printed to
        // show which of the six failed.
        ASSERT_NE(s, nullptr) << c.code;
        EXPECT_EQ(s->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("lbl_NY"))->text(), QStringLiteral("扣除年度：2019"));
        EXPECT_FALSE(
            kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-") + c.name).isEmpty());
    }
    // An unlisted number, an empty code and a listed code with a trailing space are all refused
    // with -1. The last one shows that a code is matched whole, without trimming.
    for (const char* bad : {"08-07-00-00", "", "08-05-00-00 "})
        EXPECT_EQ(frame_->OpenView(bad, ""), -1) << '"' << bad << '"';

    // The same code again: the first screen is gone, the second is another window.
    QPointer<QWidget> first = Open(kChildren);
    // QPointer turns null by itself when its widget is destroyed. A raw pointer would dangle after
    // the second Open and could not be tested.
    ASSERT_TRUE(first);
    EXPECT_EQ(Rows(first), 1);
    EXPECT_EQ(Cell(first, 0, "姓名"), QStringLiteral("赵一"));
    EXPECT_EQ(Cell(first, 0, "证照类型"), QStringLiteral("居民身份证"));
    EXPECT_EQ(Cell(first, 0, "报送状态"), QStringLiteral("待报送"));
    QWidget* second = Open(kChildren);
    Settle();
    // Checked after Settle(), so the first screen may be destroyed a little later than the Open
    // call that replaces it.
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(second, nullptr);
}

// One payee for each of five SBBZ values: 0, 2, 3, 4 and -1. The search by name is tried first,
// then the status boxes, then the feedback link, all on the same screen.
TEST_F(DeductListTest, SearchAndStatusFilter) {
    Child("P001", "赵一", 0);
    Child("P002", "钱二", 2);
    Child("P003", "孙三", 3, "证件有误");
    Child("P004", "李四", 4);
    Child("P005", "周五", -1);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Rows(s), 5);
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-statuses")).isEmpty());

    kwo::ui::testing::TypeInto(*s->findChild<QLineEdit*>(QStringLiteral("edtEdtXM")), QStringLiteral("钱二"));
    Click(s, "btnSearch");
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, "报送状态"), QStringLiteral("报送成功"));

    // Four unticked boxes leave the invalid and the partly successful heads.
    Click(s, "btnClear");
    // btnClear has to drop the name typed above as well. If 钱二 were still in the field, the next
    // search could not find the two other payees expected below.
    Click(s, "btnQBX");
    Click(s, "btnSearch");
    std::vector<QString> shown;
    for (int i = 0; i < Rows(s); ++i)
        shown.push_back(Cell(s, i, "报送状态"));
    // Sorted so that the order of rows in the list does not matter. QString compares code units,
    // and 失 (U+5931) comes before 报 (U+62A5), which fixes the order of the expected pair.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("失效"), QStringLiteral("报送部分成功")}));

    // The failed head's feedback is shown from the operation cell.
    Click(s, "btnQX");
    Click(s, "btnSearch");
    // Looked up after the new search, since the row numbers of the filtered list no longer apply.
    // The assertion keeps a payee that was not found from being used as a row.
    const int failed = Row(s, "孙三");
    ASSERT_GE(failed, 0);
    EXPECT_EQ(Cell(s, failed, "操作"), QStringLiteral("修改  查看反馈"));
    QTableView* grid = Grid(s);
    // The operation cell is taken to be the last column, so a column added after it would send the
    // click to the wrong cell.
    const int column = grid->model()->columnCount() - 1;
    const QRect cell = grid->visualRect(grid->model()->index(failed, column));
    script_->ClearScript();
    // The cell holds two links in one text, 修改 and then 查看反馈. Clicking 8 pixels inside the right
    // edge hits the second. visualRect gives viewport coordinates, so the viewport, not the grid,
    // receives the click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 8, cell.center().y()));
    Settle();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"证件有误"}));
}

// On the smallest frame the client opens (a 1280 x 720 screen at scale 1.5) every query field, its
// caption and the buttons stand apart and inside the query panel, and the state column is in sight.
TEST_F(DeductListTest, TheQueryFieldsStandApartOnTheSmallestFrame) {
    Child("P001", "赵一", 0);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    // 1280 x 720 at scale 1.5 is about 853 x 480 logical pixels, and 810 x 456 is about 95 percent
    // of that.
    frame_->resize(810, 456);
    Settle();
    auto* panel = s->findChild<QWidget*>(QStringLiteral("pnlSearch"));
    ASSERT_NE(panel, nullptr);
    std::vector<QWidget*> parts;
    // Direct children only: geometry() is relative to the parent, so a deeper widget's rectangle
    // could not be compared with the panel's or with its neighbours'.
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            parts.push_back(w);
    // Without a lower bound the loops below would pass on an empty or half-built panel.
    ASSERT_GE(parts.size(), 13u);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(panel->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
        // A part narrower than its minimum hint would have its text or frame cut. A plain widget
        // without a hint reports -1 and so passes.
        EXPECT_GE(parts[i]->width(), parts[i]->minimumSizeHint().width())
            << parts[i]->objectName().toStdString();
        // Starting at i + 1 compares every pair once and no part with itself; 13 parts make 78
        // pairs. Rectangles that merely touch do not count as intersecting.
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " / " << parts[j]->objectName().toStdString();
    }
    EXPECT_FALSE(
        kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-smallest-frame")).isEmpty());
}

TEST_F(DeductListTest, DeleteAsksAndRefusesRowsAwaitingFeedback) {
    Child("P001", "赵一", 0);
    Child("P002", "钱二", 1);
    Child("P003", "孙三", 0);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 3);

    script_->ClearScript();
    // Three clicks, three refusals: nothing selected, only a row awaiting feedback (status 1), and
    // such a row together with a deletable one. A mixed selection is refused as a whole, not cut
    // down to the deletable rows.
    Click(s, "btn_Delete");
    Pick(s, {Row(s, "钱二")});
    Click(s, "btn_Delete");
    Pick(s, {Row(s, "赵一"), Row(s, "钱二")});
    Click(s, "btn_Delete");
    // Messages() gives the texts in the order shown since ClearScript, so one comparison covers
    // all three clicks.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请先选择待删除数据！", "当前无可删除的记录。",
                                                    "待反馈的记录不允许删除，请先【获取反馈】或重新选择。"}));
    EXPECT_EQ(Rows(s), 3);

    // Asked, answered no: kept; answered yes: gone from the list and the store.
    Pick(s, {Row(s, "赵一"), Row(s, "孙三")});
    script_->ClearScript();
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is handled. Here 2 stands for no and 1 for yes.
    script_->PushAnswer(Answer(2));
    Click(s, "btn_Delete");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"确认删除这【2】条数据？"}));
    // The store is counted as well as the list, so a row that only vanished from view would not
    // pass for deleted.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "3");
    // The rows are not picked again, so the selection has to survive the refusal. The script is
    // not cleared either, which is why only the last message is read below.
    script_->PushAnswer(Answer(1));
    Click(s, "btn_Delete");
    Reloaded();
    EXPECT_EQ(Messages().back(), "成功删除2条数据");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "1");
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, "姓名"), QStringLiteral("钱二"));
}

TEST_F(DeductListTest, DeclareToTheBureauAndFetchTheFeedback) {
    Child("P001", "赵一", 1);
    Child("P002", "钱二", 2);
    Child("P003", "孙三", 3);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);

    // Of statuses 1, 2 and 3 only the failed one is declared again; answered no.
    Pick(s, {0, 1, 2});
    script_->ClearScript();
    script_->PushAnswer(Answer(2));
    Click(s, "btn_SB");
    // Three rows are selected but the question counts one: statuses 1 and 2 are left out before
    // the clerk is asked.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"是否对选择的[1]条信息进行报送？"}));
    Pick(s, {Row(s, "赵一"), Row(s, "钱二")});
    script_->ClearScript();
    // No answer is queued here, since a selection with nothing to declare ends in a plain message
    // and not in a question.
    Click(s, "btn_SB");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前选择的信息无需报送。"}));
    // Neither the refusal by the clerk nor the selection without work may have reached the peer.
    EXPECT_TRUE(peer_->Deductions().Declarations().empty());

    // Nothing selected: every shown head to declare goes.
    Exec("UPDATE KWO_ZXFJKC_ZNJYZB SET SBBZ = 0 WHERE NSRID = 'P001'");
    // The UPDATE changes the store behind the screen's back; searching again makes the list read
    // the new status 0 of 赵一.
    Click(s, "btnSearch");
    // The scope depends on the selection: with rows selected the question names their number, with
    // none it speaks of all. A selection left over here would test the wrong branch.
    Grid(s)->clearSelection();
    Settle();
    script_->ClearScript();
    script_->PushAnswer(Answer(1));
    Click(s, "btn_SB");
    Reloaded();
    // Two heads are due, 赵一 with status 0 and 孙三 with status 3, yet the peer receives one
    // declaration that carries both.
    ASSERT_EQ(peer_->Deductions().Declarations().size(), 1u);
    const std::vector<std::string> said = Messages();
    ASSERT_FALSE(said.empty());
    // Only the first and last messages are fixed; others may appear between the question and the
    // result.
    EXPECT_EQ(said.front(), "是否对所有待报送的信息进行报送？");
    EXPECT_EQ(said.back(), "报送成功，请稍后获取反馈。");
    EXPECT_EQ(Cell(s, Row(s, "赵一"), "报送状态"), QStringLiteral("待反馈"));
    EXPECT_EQ(Cell(s, Row(s, "孙三"), "报送状态"), QStringLiteral("待反馈"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-declared")).isEmpty());

    // The feedback takes every shown head awaiting it, whatever is selected.
    Pick(s, {Row(s, "钱二")});
    script_->ClearScript();
    script_->PushAnswer(Answer(1));
    Click(s, "btn_HQFK");
    Reloaded();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"是否确认要从税务局端获取报送反馈结果信息？", "获取反馈成功。"}));
    // 钱二 was already successful, so after the fetch all three rows must read the same, including
    // the two that were not selected.
    for (int i = 0; i < Rows(s); ++i)
        EXPECT_EQ(Cell(s, i, "报送状态"), QStringLiteral("报送成功")) << i;
    script_->ClearScript();
    // With no row left awaiting feedback the message comes at once, without the question, so no
    // answer is queued.
    Click(s, "btn_HQFK");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前无待反馈的记录需要获取反馈。"}));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-feedback")).isEmpty());
}

TEST_F(DeductListTest, ExportOfSelectedPayeesAsksBeforeOverwriting) {
    Child("P001", "赵一", 0);
    Child("P002", "钱二", 0);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    // The export goes into a dated subfolder of the folder the clerk chooses, such as
    // 专项附加扣除信息(导出)_20190301. The test builds the same name in order to place a file there
    // beforehand.
    const fs::path target = out / ("专项附加扣除信息(导出)_" +
                                   QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString());
    fs::create_directories(target);
    // Three bytes under the exact name the export will use for the second payee. The size check at
    // the end relies on this length.
    std::ofstream(target / kwo::ZXFJKCExportFileName("钱二", "11010519800101P002")) << "old";

    // The second payee's file is there and the clerk says no: nothing is written.
    Pick(s, {Row(s, "赵一"), Row(s, "钱二")});
    script_->ClearScript();
    // Answers are used in the order queued: first the folder dialog, where 1 accepts the path,
    // then the question about overwriting.
    script_->PushAnswer(Answer(1, out.string()));
    script_->PushAnswer(Answer(2));
    Choose(s, "btn_Exp", 0);
    EXPECT_EQ(Messages().back(), "当前目录下相同名称的文件已经存在，您是否要覆盖？");
    // The first payee has no file in the way, yet none may appear: the existing names are checked
    // before anything is written.
    EXPECT_FALSE(fs::exists(target / kwo::ZXFJKCExportFileName("赵一", "11010519800101P001")));

    // Answered yes: both are written.
    script_->ClearScript();
    script_->PushAnswer(Answer(1, out.string()));
    script_->PushAnswer(Answer(1));
    Choose(s, "btn_Exp", 0);
    EXPECT_TRUE(fs::exists(target / kwo::ZXFJKCExportFileName("赵一", "11010519800101P001")));
    // More than three bytes means that the old content was replaced by a workbook and not left in
    // place.
    EXPECT_GT(fs::file_size(target / kwo::ZXFJKCExportFileName("钱二", "11010519800101P002")), 3u);
}

// Milliseconds since 1970 of a China civil date at midnight, as the bureau writes dates.
int64_t Ms(int y, int m, int d) {
    // China is 8 hours ahead of UTC, so its midnight falls 8 hours before UTC midnight. Ms(1970,
    // 1, 2) is 86,400,000 - 28,800,000 = 57,600,000. Working in UTC keeps the result independent
    // of the machine's time zone.
    return QDate(y, m, d).startOfDay(Qt::UTC).toMSecsSinceEpoch() - 8 * 3'600'000;
}

TEST_F(DeductListTest, DeletingManyRowsShowsTheirProgress) {
    Ref<kwo::IDBMechanism> db = kwo::GetDBMechanism();
    db->BeginTrans();
    for (int i = 1; i <= 501; ++i) {
        // "%04d" gives four digits for 1 to 501, such as 0501, plus the terminating zero, so eight
        // bytes are enough.
        char id[8];
        std::snprintf(id, sizeof id, "%04d", i);
        Payee(id, "员工" + std::string(id));
        Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '" + std::string(id) +
             "', '2019', 0)");
    }
    // The heads are inserted in one transaction and the screen is opened after the commit; a
    // failed commit would leave the list without them.
    ASSERT_TRUE(db->CommitTrans());
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 501);

    // Every row selected with Ctrl+A; the question answered no.
    Grid(s)->setFocus();
    QTest::keyClick(Grid(s), Qt::Key_A, Qt::ControlModifier);
    Settle();
    script_->ClearScript();
    script_->PushAnswer(Answer(2));
    Click(s, "btn_Delete");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"确认删除这【501】条数据？"}));
    // The view is read after the click has returned, so it shows the last text and maximum that
    // were set. They belong to the check that runs before the question, which is why answering no
    // still leaves them there.
    Ref<kwo::IProgressView> progress =
        ServiceFactory()->FindNamed<kwo::IUIService>("Default")->GetProgressView();
    EXPECT_EQ(progress->GetText(), "正在检查待删除数据");
    EXPECT_EQ(progress->GetMax(), 501);
    EXPECT_EQ(Rows(s), 501);
}

TEST_F(DeductListTest, DownloadForEveryPayeeFillsTheList) {
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    // Nobody reported yet: the bureau is not asked.
    Choose(s, "pcDownLoad", 0);
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown().back().text, "请先进行【人员信息采集】并报送成功后再进行下载更新。");
    // With no payee in the store the message must come before any request is sent.
    EXPECT_TRUE(peer_->Deductions().Requests().empty());

    Payee("P001", "赵一");
    // Missing values come in three forms here: the text "null", a JSON null and an empty string.
    // The download has to accept all of them and still produce the row.
    const nlohmann::json child = {{"nsrpoxm", "null"},
                                  {"nsrposfzjlxDm", "201"},
                                  {"nsrposfzjhm", "null"},
                                  {"sfypo", "N"},
                                  {"xm", "小明"},
                                  {"sfzjlxDm", "201"},
                                  {"sfzjhm", "110105201205010011"},
                                  {"gjhdqszDm", "156"},
                                  {"csrq", Ms(2012, 5, 1)},
                                  {"jdxx", "实验小学"},
                                  {"jdgjhdqszDm", "156"},
                                  {"sjyjdDm", "20"},
                                  {"sjyrqq", Ms(2018, 9, 1)},
                                  {"yjbysj", nullptr},
                                  {"zjsjysj", ""},
                                  {"fpbl", "100"},
                                  {"ywzy", "小明110105201205010011"},
                                  {"cjlsh", "LS1"},
                                  {"cjxh", "C01"},
                                  {"sbkcnd", "2019"},
                                  {"yxbz", "Y"},
                                  {"cjrlxDm", "01"},
                                  {"cjrq", Ms(2019, 2, 1)},
                                  {"kcyxqq", Ms(2019, 1, 1)},
                                  {"kcyxqz", Ms(2019, 12, 31)}};
    // The bureau lists the payee as changed and answers its deductions by person.
    peer_->Deductions().SetChangedPersons("DJ007", "2019", {{"DAP001", "2019-02-01 10:00:00"}}, {});
    peer_->Deductions().SetPersonAnswer(
        "DAP001",
        nlohmann::json({{"zrrdah", "DAP001"}, {"sbZxfjkcZnjyfyDTOS", nlohmann::json::array({child})}})
            .dump());
    script_->ClearScript();
    Choose(s, "pcDownLoad", 0);
    Reloaded();
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown().back().text, "下载成功，下载成功采集信息有1人。");
    std::vector<std::string> services;
    for (const auto& r : peer_->Deductions().Requests())
        services.push_back(r.service);
    // One changed payee costs two requests, J125 and then J127, in that order.
    EXPECT_EQ(services, (std::vector<std::string>{"J125", "J127"}));
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, "姓名"), QStringLiteral("赵一"));
    // A downloaded head arrives as already declared, so it does not wait to be sent back to the
    // bureau.
    EXPECT_EQ(Cell(s, 0, "报送状态"), QStringLiteral("报送成功"));
    EXPECT_FALSE(
        kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-list-downloaded")).isEmpty());
}

TEST_F(DeductListTest, DownloadForOneChosenPayee) {
    Payee("P001", "赵一");
    Ref<kwo::INsrItem> unreported = Payee("P002", "钱二");
    // An empty ZZRDZDAH makes this payee count as not reported: still offered in the chooser, but
    // refused on OK. The empty GH removes the bracketed part, giving 钱二 11010519800101P002 beside
    // 赵一[GP001].
    unreported->SetZZRDZDAH("");
    unreported->SetGH("");
    // With NSRZT set to 1 the payee is not offered at all, so the list below has two entries, not
    // three.
    Payee("P003", "孙三")->SetNSRZT(1);
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    bool ran = false;
    // Registered before the menu choice, because the modal dialog blocks Choose until it closes. A
    // failed ASSERT inside the lambda leaves only the lambda, so ran stays false and the outer
    // test notices.
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        Settle();
        // The cast is unchecked: edtXM must really be a TIntelligentSearch. A widget that is not
        // found stays null through the cast and is caught by the assertion.
        auto* name =
            static_cast<kwo::ui::TIntelligentSearch*>(dialog.findChild<QWidget*>(QStringLiteral("edtXM")));
        ASSERT_NE(name, nullptr);
        QStringList offered;
        for (const auto& entry : name->Popup()->Items())
            offered << entry.text;
        // Each with the document number, so that two payees of one name can be told apart.
        EXPECT_EQ(offered, (QStringList{QStringLiteral("赵一[GP001] 11010519800101P001"),
                                        QStringLiteral("钱二 11010519800101P002")}));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("deduct-chooser")).isEmpty());
        // Chooses a payee by keyboard as a clerk would: text typed in the popup's own edit narrows
        // the list, Down moves into the list and Return takes the entry.
        auto pick = [&](const QString& typed) {
            name->ShowPopup();
            Settle();
            kwo::ui::testing::TypeInto(*name->Popup()->Edit(), typed);
            QTest::keyClick(name->Popup()->Edit(), Qt::Key_Down);
            QTest::keyClick(name->Popup()->List(), Qt::Key_Return);
            Settle();
        };
        script_->ClearScript();
        // OK is pressed first with nobody chosen, then with the unreported payee. Both are refused
        // and the dialog stays open, so that the choice can be corrected.
        Click(&dialog, "btnOk");
        pick(QStringLiteral("钱二"));
        Click(&dialog, "btnOk");
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"请确定要下载更新的人员。",
                                            "该人员未成功报送，请先从【人员信息采集】中进行【报送】和【获取反"
                                            "馈】，报送成功后再重试。"}));
        EXPECT_TRUE(dialog.isVisible());
        pick(QStringLiteral("赵一"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtZZLX"))->text(),
                  QStringLiteral("居民身份证"));
        Click(&dialog, "btnOk");
        ran = true;
    });
    Choose(s, "pcDownLoad", 1);
    Settle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    const auto requests = peer_->Deductions().Requests();
    // Naming the payee takes a single request carrying that one person, where the download for
    // everybody above took two.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].persons, (std::vector<std::string>{"DAP001"}));
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown().back().caption, "下载结果");
}

TEST_F(DeductListTest, TheListOfPayeesWhoLeft) {
    kwo::IKWO_ZXFJKC_ZNJYManager* children = kwo::GetKWO_ZXFJKC_ZNJYManager();
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = children->NewSBZBItems();
    // Nothing to list: no dialog.
    kwo::ui::ShowZXFJKCErrorList(heads.get());
    // A null list is treated like an empty one. No modal answer is registered yet, so neither call
    // may open a dialog.
    kwo::ui::ShowZXFJKCErrorList(nullptr);
    Ref<kwo::INsrItem> left = Payee("P009", "吴九");
    left->SetNSRZT(1);
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = children->NewSBZB();
    head->SetNsr(left.get());
    heads->AddSBZB(head.get());
    bool ran = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        Settle();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                  QStringLiteral("数据失效提示"));
        QTableView* grid = Grid(&dialog);
        ASSERT_NE(grid, nullptr);
        // The one head gives one row, with the payee's name, document type and document number in
        // columns 0 to 2.
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("吴九"));
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("居民身份证"));
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("11010519800101P009"));
        EXPECT_FALSE(
            kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("deduct-invalid-list")).isEmpty());
        // Closing the dialog lets ShowZXFJKCErrorList return; without it the test would hang in
        // the modal loop.
        Click(&dialog, "btnClose");
        ran = true;
    });
    kwo::ui::ShowZXFJKCErrorList(heads.get());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
}

TEST_F(DeductListTest, AFolderWithoutWorkbooksStartsNoImport) {
    QWidget* s = Open(kChildren);
    ASSERT_NE(s, nullptr);
    const fs::path folder = dir_ / "import";
    // Three entries that must not count as workbooks: a directory named like one, a file with
    // another extension, and a "~$" file of the kind Excel keeps beside an open workbook.
    fs::create_directories(folder / "sub.xlsx");
    std::ofstream(folder / "notes.csv") << "x";
    std::ofstream(folder / "~$lock.xlsx") << "x";
    script_->ClearScript();
    script_->PushAnswer(Answer(1, folder.string()));
    Choose(s, "btn_Import", 0);
    // Exactly two dialogs, the folder choice and the refusal, show that no import was begun.
    ASSERT_EQ(script_->Shown().size(), 2u);
    EXPECT_EQ(script_->Shown()[0].caption, "选择专项附加扣除信息文件夹");
    EXPECT_EQ(script_->Shown()[1].text, "您选择的文件夹下没有Excel文件，请重新选择。");
}

TEST_F(DeductListTest, DateEditsWrittenIntoARecord) {
    // All cases write into this one record, so their order matters: the third expects the value
    // stored by the first, and the last clears what the fourth wrote.
    Ref<kwo::IKWO_ZXFJKC_SBMXB> row = kwo::GetKWO_ZXFJKC_ZNJYManager()->NewSBMXB();
    kwo::ui::TWendrixDateEdit edit;
    QLineEdit plain;
    struct Case {
        const char* text;
        const char* prop;
        int mode;
        // The expected return value: true only if the record was changed, so a date equal to the
        // stored one gives false.
        bool written;
        const char* stored;
    };
    const Case cases[] = {
        {"2019-02", "KCYXQZ", 1, true, "2019-02-28"},      // a month to its last day
        {"2019-02", "KCYXQQ", 0, true, "2019-02-01"},      // to its first day
        {"2019-02-28", "KCYXQZ", 1, false, "2019-02-28"},  // what it holds already
        {"2016-09-01", "SJYRQQ", 2, true, "2016-09-01"},
        {"", "SJYRQQ", 2, true, "0100-01-01"},  // cleared: the smallest date
    };
    for (const Case& c : cases) {
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(kwo::ui::SetDatePropValue(&edit, row.get(), c.prop, c.mode), c.written) << c.text;
        // The first ten characters are the yyyy-MM-dd part; whatever follows the date is not
        // compared.
        EXPECT_EQ(row->GetPropTextByName(c.prop).substr(0, 10), c.stored) << c.text;
    }
    plain.setText(QStringLiteral("2019-03-01"));
    // A plain line edit is not a date edit: the call returns false and the record keeps 2019-02-01
    // from the second case, although the text is a valid date.
    EXPECT_FALSE(kwo::ui::SetDatePropValue(&plain, row.get(), "KCYXQQ", 0));
    EXPECT_EQ(row->GetPropTextByName("KCYXQQ").substr(0, 10), "2019-02-01");
}

TEST(DeductViewEntry, ExcelFilesOfAFolder) {
    // The process id keeps test runs that share the temporary directory out of each other's
    // folder.
    const QString folder = QDir::tempPath() + QStringLiteral("/deduct-excel-") +
                           QString::number(QCoreApplication::applicationPid());
    // Creates the folder itself and, inside it, a directory named like a workbook, so it has to
    // come before the files are written.
    QDir().mkpath(folder + QStringLiteral("/e.xls"));
    for (const char* name : {"a.xls", "b.XLS", "~$a.xls", "c.xlsx", "d.csv"})
        std::ofstream((folder + QLatin1Char('/') + QString::fromLatin1(name)).toStdString()) << "x";
    QStringList files = kwo::ui::GetExcelFileList(folder);
    files.sort();
    // Full paths are returned. The directory, the "~$" file and the csv are left out, and so is
    // b.XLS: the extension is matched in lower case.
    EXPECT_EQ(files, (QStringList{folder + QStringLiteral("/a.xls"), folder + QStringLiteral("/c.xlsx")}));
    // Reached even when the comparison fails, since EXPECT does not leave the test.
    QDir(folder).removeRecursively();
}

}  // namespace deductscreens_test
