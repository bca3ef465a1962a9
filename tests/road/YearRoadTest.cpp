// An agent's year as its clerk runs it through the installed client, month by month: each month a run
// of its own on the day after the month (the 10th of the next), the local bureau program started on
// that day over HTTPS and the client's clock moved there too, both keeping their data from the months
// before. The first run registers the agent and imports thirty payees from the client's own payee
// template; every run imports the month's wages from the client's own wage template, calculates them
// in the default (online) mode, which fetches the earlier months from the bureau, declares them, fetches
// the feedback and pays the tax. On the way: a joiner in April whose hire date is corrected in the
// payee form before April's calculation, a leaver after August, an amendment of May in June and an
// invalidation of October's first declaration, declared again. Monthly wages cross every band of the
// rate table, and the rows carry special deductions.
//
// The tax each payee owes each month is worked out here from the law, in a few lines of arithmetic of
// the test's own: the cumulative income less 5,000 for each month employed with the agent this year,
// the cumulative insurance and the special deductions, taxed by the annual table, less the tax
// withheld in the months before, never below nothing. Each month the calculation screen must show it
// for every payee, and the bureau must ask that month's total to be paid. The whole screen is saved
// at each month's calculation, declaration and payment ("year_MM_…").

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bureau/testing/BureauProcess.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "tests/road/RoadSteps.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;
using namespace road;

constexpr int kYear = 2026;
constexpr const char* kAgentNumber = "91310000MA1FL0XY1D";
constexpr const char* kLoginPassword = "Secret#2026";
constexpr const char* kDeclarePassword = "Decl#2026ab";
// The run of a month: the test starts itself again with the month in this variable.
constexpr const char* kMonthVariable = "KWO_YEAR_ROAD_MONTH";

// ---- The year as it happened, and the tax the law asks of it ----

struct Payee {
    std::string name;
    std::string number;  // identity number
    int base;            // monthly wage
    int firstMonth;      // the month the payee first has wages with the agent
    int lastMonth;       // the last month employed
    int child;           // monthly child-education deduction
    int elder;           // monthly elderly-support deduction
};

constexpr int kJoiner = 30;   // joins in April: imported then, hire date corrected in the form
constexpr int kLeaver = 29;   // leaves after August
constexpr int kAmended = 3;   // May's wages amended in June: 3,000 were missing
constexpr int kMistyped = 5;  // October first declared with a wage typed ten times over
constexpr int kLeave = 7;     // unpaid leave in May: the month's tax is nothing, never a refund
constexpr int kJoinMonth = 4, kLeaveMonth = 8, kAmendMonth = 5, kInvalidMonth = 10;

const std::vector<Payee>& Payees() {
    static const std::vector<Payee> payees = [] {
        // From no tax at all up to wages that reach the 45% band within the year.
        const int bases[] = {4500,  6000,  8000,  9500,  11000, 12500,  14000,  16000, 18000, 20000, 22000,
                             25000, 28000, 30000, 33000, 36000, 40000,  45000,  50000, 55000, 60000, 70000,
                             80000, 90000, 7200,  13300, 26600, 100000, 120000, 15500, 18000};
        const char* surnames = "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶";
        const QString family = QString::fromUtf8(surnames);
        std::vector<Payee> list;
        for (int i = 0; i <= kJoiner; ++i) {
            Payee p;
            p.name = (family.mid(i, 1) + QStringLiteral("晓") + QString::number(i + 1)).toStdString();
            char birth[16];
            std::snprintf(birth, sizeof birth, "110105%04d%02d%02d", 1970 + i % 30, 1 + i % 12, 1 + i % 28);
            p.number = IdentityNumber(std::string(birth) + std::to_string(100 + i).substr(0, 3));
            p.base = bases[i];
            p.firstMonth = i == kJoiner ? kJoinMonth : 1;
            p.lastMonth = i == kLeaver ? kLeaveMonth : 12;
            p.child = i % 3 == 0 ? 2000 : 0;
            p.elder = i % 4 == 1 ? 3000 : 0;
            list.push_back(p);
        }
        return list;
    }();
    return payees;
}

// The wages of a payee in a month as they stand at the year's end; `first` gives the month's wages as
// first declared (before May's amendment, or October's declaration that was invalidated).
int Wage(int i, int month, bool first = false) {
    const Payee& p = Payees()[static_cast<size_t>(i)];
    if (month < p.firstMonth || month > p.lastMonth)
        return 0;
    int wage = p.base;
    if (month == 6 && i % 5 == 0)
        wage = p.base * 6 / 5;  // mid-year bonus
    if (month == 12 && i % 2 == 0)
        wage = p.base * 3 / 2;  // year-end bonus
    if (i == kLeave && month == 5)
        wage = 1000;
    if (i == kAmended && month == kAmendMonth && !first)
        wage += 3000;
    if (i == kMistyped && month == kInvalidMonth && first)
        wage *= 10;
    return wage;
}
// Pension, medical and unemployment insurance on the wage (its base at most 30,000).
std::array<int, 3> Insurance(int i, int month) {
    if (Wage(i, month) == 0)
        return {0, 0, 0};
    const int base = std::min(Payees()[static_cast<size_t>(i)].base, 30000);
    return {base * 8 / 100, base * 2 / 100, base * 5 / 1000};
}
// Months employed with the agent this year up to `month`; `first`: as April was first calculated, the
// joiner's hire date still typed a year early.
int MonthsEmployed(int i, int month, bool first = false) {
    const Payee& p = Payees()[static_cast<size_t>(i)];
    if (first && i == kJoiner && month == kJoinMonth)
        return month;
    return std::max(0, std::min(month, p.lastMonth) - p.firstMonth + 1);
}

// The cumulative tax on a cumulative taxable income (whole yuan), in cents, by the annual table.
long long CumulativeTax(long long taxable) {
    struct Band {
        long long upTo;
        int rate;
        long long quick;
    };
    static const Band bands[] = {{36000, 3, 0},          {144000, 10, 2520},  {300000, 20, 16920},
                                 {420000, 25, 31920},    {660000, 30, 52920}, {960000, 35, 85920},
                                 {1LL << 60, 45, 181920}};
    if (taxable <= 0)
        return 0;
    for (const Band& b : bands)
        if (taxable <= b.upTo)
            return taxable * b.rate - b.quick * 100;
    return 0;
}

// The tax (cents) the agent withholds from payee i in `month`, as first calculated or finally declared;
// the earlier months as they stand.
long long MonthTax(int i, int month, bool first = false) {
    long long income = 0, insurance = 0, withheld = 0, tax = 0;
    for (int m = 1; m <= month; ++m) {
        if (Wage(i, m) == 0 && Wage(i, m, true) == 0)
            continue;
        income += Wage(i, m, m == month && first);
        for (int part : Insurance(i, m))
            insurance += part;
        const Payee& p = Payees()[static_cast<size_t>(i)];
        const long long special = static_cast<long long>(p.child + p.elder) * MonthsEmployed(i, m);
        const long long taxable =
            income - 5000LL * MonthsEmployed(i, m, m == month && first) - insurance - special;
        tax = std::max(0LL, CumulativeTax(taxable) - withheld);
        withheld += tax;
    }
    return tax;
}

std::string Money(long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}
// "1,234.56" or "1234.56" as cents.
long long Cents(QString text) {
    text.remove(u',');
    return static_cast<long long>(text.trimmed().toDouble() * 100 + (text.startsWith(u'-') ? -0.5 : 0.5));
}

// ---- The clerk's answers to the windows that come up ----

// Every modal window that comes up is read and answered by the first of the clerk's rules that knows
// it, as a person reads a box and clicks one of its buttons; the progress windows close by themselves.
// A window no rule knows is a fault of the road: it is told, saved and closed.
class Clerk {
  public:
    struct Rule {
        std::string what;
        std::function<bool(QWidget&, const QString& text)> when;
        std::function<bool(QWidget&)> answer;  // false: not yet, look again
        bool once = true;
    };
    Clerk() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }
    // For the step at hand: tried before the standing rules, each gone once it answered.
    void Expect(Rule rule) { step_.push_back(std::move(rule)); }
    // For the rest of the run; the latest first, one of a name.
    void Forget(const std::string& what) {
        std::erase_if(standing_, [&](const Rule& r) { return r.what == what; });
    }
    void Always(Rule rule) {
        rule.once = false;
        std::erase_if(standing_, [&](const Rule& r) { return r.what == rule.what; });
        standing_.insert(standing_.begin(), std::move(rule));
    }
    // Whether every rule of the step has answered; they are forgotten then.
    bool StepDone() {
        const bool done = step_.empty();
        return done;
    }
    void ForgetStep() { step_.clear(); }
    // The texts of the windows since the last call.
    std::vector<std::string> Told() { return std::exchange(told_, {}); }
    std::vector<std::string> Unknown() { return std::exchange(unknown_, {}); }
    void Stop() { timer_.stop(); }

    static QString TextOf(QWidget& w) {
        QString text = w.windowTitle();
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                text += QLatin1Char(' ') + label->text();
        for (QPlainTextEdit* edit : w.findChildren<QPlainTextEdit*>())
            text += QLatin1Char(' ') + edit->toPlainText();
        for (QTextEdit* edit : w.findChildren<QTextEdit*>())
            text += QLatin1Char(' ') + edit->toPlainText();
        return text;
    }

  private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        std::erase_if(answered_, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
        std::erase_if(printed_, [](const QPointer<QWidget>& w) { return !w; });
        if (!modal || !modal->isVisible())
            return;
        for (const QPointer<QWidget>& w : answered_)
            if (w == modal)
                return;
        const QString text = TextOf(*modal);
        auto pick = [&](std::vector<Rule>& rules) -> std::optional<Rule> {
            for (size_t k = 0; k < rules.size(); ++k)
                if (rules[k].when(*modal, text)) {
                    Rule rule = rules[k];
                    if (rule.once)
                        rules.erase(rules.begin() + static_cast<long>(k));
                    return rule;
                }
            return std::nullopt;
        };
        std::optional<Rule> rule = pick(step_);
        if (!rule)
            rule = pick(standing_);
        if (!rule) {
            if (modal->findChild<QProgressBar*>())
                return;  // it closes by itself
            answered_.push_back(modal);
            unknown_.push_back(text.toStdString());
            std::cout << "  [unknown window] " << text.toStdString() << std::endl;
            SaveScreenshot(*modal, QStringLiteral("year_unknown_%1").arg(++unknownShots_));
            modal->close();
            return;
        }
        answered_.push_back(modal);
        // The answer runs from a timer of its own: it may bring up a window of its own and wait in it,
        // and this look's timer is not run again until the look returns.
        QTimer::singleShot(0, qApp, [this, rule = *rule, guard = QPointer<QWidget>(modal), text] {
            if (!guard)
                return;
            if (std::find(printed_.begin(), printed_.end(), guard) == printed_.end()) {
                printed_.push_back(guard);
                std::cout << "  [" << rule.what << "] " << text.simplified().left(300).toStdString()
                          << std::endl;
            }
            if (!rule.answer(*guard)) {
                // Not yet: asked again at the next look.
                std::erase(answered_, guard);
                if (rule.once)
                    step_.insert(step_.begin(), rule);
                return;
            }
            told_.push_back(text.toStdString());
        });
    }

    QTimer timer_;
    std::vector<Rule> step_;
    std::vector<Rule> standing_;
    std::vector<QPointer<QWidget>> answered_;
    std::vector<QPointer<QWidget>> printed_;
    std::vector<std::string> told_;
    std::vector<std::string> unknown_;
    int unknownShots_ = 0;
};

Clerk::Rule Titled(std::string what, const QString& title, std::function<bool(QWidget&)> answer) {
    return {std::move(what), [title](QWidget& w, const QString&) { return w.windowTitle() == title; },
            std::move(answer)};
}
Clerk::Rule Saying(std::string what, const QString& part, std::function<bool(QWidget&)> answer) {
    return {std::move(what), [part](QWidget&, const QString& text) { return text.contains(part); },
            std::move(answer)};
}
Clerk::Rule Offering(std::string what, const QString& caption, std::function<bool(QWidget&)> answer) {
    return {std::move(what),
            [caption](QWidget& w, const QString&) { return FindButton(w, caption) != nullptr; },
            std::move(answer)};
}
Clerk::Rule Named(std::string what, const QString& objectName, std::function<bool(QWidget&)> answer) {
    return {std::move(what),
            [objectName](QWidget& w, const QString&) { return w.objectName() == objectName; },
            std::move(answer)};
}
std::function<bool(QWidget&)> Click(const QString& caption) {
    return [caption](QWidget& w) {
        EXPECT_TRUE(ClickButton(w, caption)) << caption.toStdString();
        return true;
    };
}

// ---- One month's run ----

class MonthRun {
  public:
    MonthRun(int month) : month_(month), root_(getenv("KWO_YEAR_ROAD_ROOT")) {}
    ~MonthRun() {
        clerk_.Stop();
        hub_ = nullptr;
        frame_.reset();
    }

    void Run() {
        std::cout << "== " << kYear << "-" << month_ << " on " << getenv("KWO_TODAY") << std::endl;
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
        if (month_ == 1) {
            ASSERT_NO_FATAL_FAILURE(ImportPayees(PayeeRows(0, kJoiner), "year_01_payees"));
        }
        if (month_ == kJoinMonth) {
            ASSERT_NO_FATAL_FAILURE(TakeOnTheJoiner());
        }
        if (month_ == kLeaveMonth + 1) {
            ASSERT_NO_FATAL_FAILURE(LetTheLeaverGo());
        }
        if (month_ == kAmendMonth + 1) {
            ASSERT_NO_FATAL_FAILURE(AmendMay());
        }
        ASSERT_NO_FATAL_FAILURE(PickTheMonth(month_));
        // April is first calculated with a hire date corrected before it is declared, May and October
        // are first declared with wages that are corrected later.
        const bool corrected = month_ == kJoinMonth || month_ == kAmendMonth || month_ == kInvalidMonth;
        ASSERT_NO_FATAL_FAILURE(DeclareTheMonth(corrected));
        if (month_ == kInvalidMonth) {
            ASSERT_NO_FATAL_FAILURE(InvalidateAndDeclareAgain());
        }
        ASSERT_NO_FATAL_FAILURE(Pay(MonthTotal(month_, month_ == kAmendMonth), Shot("paid")));
        for (const std::string& text : clerk_.Told())
            EXPECT_EQ(text.find("未获取到"), std::string::npos) << "month " << month_ << ": " << text;
        EXPECT_TRUE(clerk_.Unknown().empty());
    }

  private:
    QString Shot(const char* what) const {
        return QStringLiteral("year_%1_%2").arg(month_, 2, 10, QLatin1Char('0')).arg(QLatin1String(what));
    }
    fs::path Journal() const { return root_ / "data" / "bureau" / "journal"; }
    QWidget* View(size_t index) const { return road::ViewAt(*frame_, index); }
    QTabWidget* Pages() const { return frame_->findChild<QTabWidget*>(); }
    void Home() {
        QTabBar* tabs = Pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    // The view of the name on the page shown.
    QWidget* CurrentView(const char* name) const { return road::ScreenInFront(*frame_, name); }
    // Clicks a home page cell and waits for the screen it opens (or the one it shows again).
    QWidget* OpenFromHome(const QString& caption) {
        Home();
        QWidget* home = View(0);
        QWidget* cell = home ? HomeCell(*home, caption) : nullptr;
        EXPECT_NE(cell, nullptr) << caption.toStdString();
        if (!cell)
            return nullptr;
        QTest::mouseClick(cell, Qt::LeftButton);
        QWidget* opened = nullptr;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (opened = road::ScreenInFront(*frame_)) != nullptr; }, 20000))
            << caption.toStdString() << " did not open";
        return opened;
    }
    // Waits until no window stands over the screens (a notice that comes up on a timer once a screen
    // showed), as the clerk waits before the next click.
    void Settled() {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
    }
    // Waits until `done`, the clerk answering the windows on the way; then every window the step
    // expected has come.
    void Until(const std::function<bool()>& done, const char* what, int timeoutMs = 180'000) {
        EXPECT_TRUE(QTest::qWaitFor(done, timeoutMs)) << "month " << month_ << ": " << what;
    }
    // Waits until every window the step expected has come and been answered.
    void UntilAnswered(const char* what, int timeoutMs = 60'000) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return clerk_.StepDone(); }, timeoutMs))
            << "month " << month_ << ": " << what << " did not come";
        clerk_.ForgetStep();
    }

    void StartAndLogIn() {
        ASSERT_NO_FATAL_FAILURE(StartFrame(frame_, hub_));
        StandingAnswers();
        if (month_ == 1)
            FirstStartAnswers();
        else
            clerk_.Expect({"login",
                           [](QWidget& login, const QString&) {
                               return FindButton(login, QStringLiteral("登录")) && PasswordField(login);
                           },
                           [](QWidget& login) {
                               if (QLineEdit* edit = PasswordField(login))
                                   TypeInto(*edit, QString::fromLatin1(kLoginPassword));
                               return ClickButton(login, QStringLiteral("登录"));
                           }});
        ASSERT_TRUE(StartClient(*frame_));
        Until([&] { return !frame_->Views().empty(); }, "the home page");
        ASSERT_FALSE(frame_->Views().empty());
        // The client opens on the month declared now, the one before today's: the new agent's first, and
        // every later day's start too, whatever month the run before was left on.
        const QString declaredNow = QStringLiteral("%1%2").arg(kYear).arg(month_, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), declaredNow.toStdString())
            << "month " << month_ << ": the start opened on another month";
        auto* box = View(0)->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("%1年%2月").arg(kYear).arg(month_, 2, 10, QLatin1Char('0')));
    }
    void StandingAnswers() {
        // The welcome after the login goes by itself.
        clerk_.Always(Named("welcome", QStringLiteral("TfrmDkdjWelcome"), [](QWidget&) { return true; }));
        // The bureau's notice that pops up: read, and closed once its countdown let the button go.
        clerk_.Always({"notice",
                       [](QWidget& w, const QString& text) {
                           return text.contains(QStringLiteral("申报期提醒")) && FindButtonAny(w, "关闭");
                       },
                       [](QWidget& w) {
                           QAbstractButton* close = FindButtonAny(w, "关闭");
                           if (!close || !close->isEnabled())
                               return false;
                           close->click();
                           return true;
                       }});
        clerk_.Always(Titled("declaration password", QStringLiteral("申报密码"), [](QWidget& w) {
            auto* edit = w.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
            EXPECT_NE(edit, nullptr);
            if (edit)
                TypeInto(*edit, QString::fromLatin1(kDeclarePassword));
            return ClickButton(w, QStringLiteral("确认"));
        }));
        // The file the clerk picks: typed into the dialog's name field.
        clerk_.Always({"file",
                       [](QWidget& w, const QString&) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
                       [this](QWidget& w) {
                           auto* name = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                           EXPECT_NE(name, nullptr);
                           EXPECT_FALSE(file_.empty()) << "no file to pick";
                           if (!name)
                               return true;
                           TypeInto(*name, QString::fromStdString(file_));
                           QTest::keyClick(name, Qt::Key_Return);
                           return true;
                       }});
        // The save or send results the client reports in its result window: read and closed.
        clerk_.Always(
            {"result",
             [](QWidget& w, const QString&) {
                 return w.findChild<QPlainTextEdit*>() && !qobject_cast<QMessageBox*>(&w) &&
                        (FindButton(w, QStringLiteral("关闭")) || FindButton(w, QStringLiteral("确定")));
             },
             [](QWidget& w) {
                 return ClickButton(w, QStringLiteral("关闭")) || ClickButton(w, QStringLiteral("确定"));
             }});
        // A box that only informs: read and closed.
        clerk_.Always({"told",
                       [](QWidget& w, const QString&) {
                           auto* box = qobject_cast<QMessageBox*>(&w);
                           return box && box->icon() != QMessageBox::Critical && box->buttons().size() == 1;
                       },
                       [](QWidget& w) { return ClickButton(w, QStringLiteral("确定")); }});
    }
    static QAbstractButton* FindButtonAny(QWidget& w, const char* prefix) {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().startsWith(QString::fromUtf8(prefix)))
                return b;
        return nullptr;
    }
    // The first start on the empty data folder: the login's tips, the local login, the operator, the
    // agent registered in the wizard with a login password, the declarations sealed with the
    // declaration password, set at the bureau before the first one is sent.
    void FirstStartAnswers() {
        clerk_.Expect(Offering("login tips", QStringLiteral("我知道了"), Click(QStringLiteral("我知道了"))));
        clerk_.Expect(Offering("login", QStringLiteral("原本地登录"), Click(QStringLiteral("原本地登录"))));
        clerk_.Expect({"operator",
                       [](QWidget& w, const QString&) {
                           return w.findChildren<QLineEdit*>().size() >= 2 &&
                                  FindButton(w, QStringLiteral("保存")) &&
                                  !w.findChild<QWidget*>(QStringLiteral("edtNSRSBH"));
                       },
                       [](QWidget& w) {
                           auto edits = w.findChildren<QLineEdit*>();
                           TypeInto(*edits[0], QStringLiteral("王会计"));
                           TypeInto(*edits[1], QStringLiteral("13812345678"));
                           return ClickButton(w, QStringLiteral("保存"));
                       }});
        clerk_.Expect(
            {"wizard",
             [](QWidget& w, const QString&) { return w.findChild<QLineEdit*>(QStringLiteral("edtNSRSBH")); },
             [this](QWidget& wizard) {
                 for (const char* name : {"edtNSRSBH", "edtQRNSRSBH"})
                     TypeInto(*wizard.findChild<QLineEdit*>(QString::fromLatin1(name)),
                              QString::fromLatin1(kAgentNumber));
                 SaveScreenshot(wizard, QStringLiteral("year_01_wizard"));
                 for (int i = 0; i < 3; ++i)
                     EXPECT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
                 auto* step = wizard.findChild<QWidget*>(QStringLiteral("TframePWDSet"));
                 EXPECT_NE(step, nullptr);
                 if (step)
                     for (QLineEdit* edit : step->findChildren<QLineEdit*>())
                         if (edit->echoMode() == QLineEdit::Password)
                             TypeInto(*edit, QString::fromLatin1(kLoginPassword));
                 clerk_.Expect(Named("seal", QStringLiteral("Tfrm_CustomDlgSelectCA"), [](QWidget& w) {
                     Choose(w, "cbxCertType", QStringLiteral("申报密码"));
                     return ClickButton(w, QStringLiteral("保存"));
                 }));
                 EXPECT_TRUE(ClickButton(wizard, QStringLiteral("下一步")));
                 EXPECT_TRUE(
                     QTest::qWaitFor([&] { return FindButton(wizard, QStringLiteral("开始使用")); }, 60000));
                 return ClickButton(wizard, QStringLiteral("开始使用"));
             }});
        // The first declaration sets the agent's declaration password at the bureau, in place of the
        // default one (the tax number's last six).
        clerk_.Always(Titled("password setting", QStringLiteral("申报密码设置"), [](QWidget& w) {
            const std::pair<const char*, const char*> typed[] = {
                {"edtOld", "L0XY1D"}, {"edtNew", kDeclarePassword}, {"edtConfirm", kDeclarePassword}};
            for (const auto& [name, text] : typed)
                if (auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(name)))
                    TypeInto(*edit, QString::fromLatin1(text));
            return ClickButton(w, QStringLiteral("确认"));
        }));
    }

    // ---- Payees ----

    using Row = std::map<std::string, std::string>;
    std::vector<Row> PayeeRows(int from, int to) const {
        std::vector<Row> rows;
        for (int i = from; i < to; ++i) {
            const Payee& p = Payees()[static_cast<size_t>(i)];
            rows.push_back({{"工号", std::to_string(1001 + i)},
                            {"姓名", p.name},
                            {"证照类型", "居民身份证"},
                            {"证照号码", p.number},
                            {"国籍(地区)", "中国"},
                            {"人员状态", "正常"},
                            {"任职受雇从业类型", "雇员"},
                            {"任职受雇从业日期", "2019-07-01"},
                            {"手机号码", "139" + std::to_string(10000000 + i)}});
        }
        return rows;
    }
    // The template as the client ships it, filled in as the clerk fills it in a spreadsheet program.
    std::string Workbook(const fs::path& templet, const std::vector<Row>& rows, const std::string& name) {
        kwo::Ref<kwo::IExcelService> tpl = kwo::NewExcelService();
        EXPECT_TRUE(tpl->LoadFromFile(templet.string())) << templet << tpl->GetLastErrorText();
        kwo::Ref<kwo::IExcelSheet> sheet = tpl->GetActiveSheet();
        std::map<std::string, int> column;
        for (int c = 0; c < sheet->GetColCount(); ++c) {
            std::string head = sheet->GetCellText(c, 0);
            if (!head.empty() && head[0] == '*')
                head.erase(0, 1);
            column[head] = c;
        }
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& [head, text] : rows[r]) {
                EXPECT_TRUE(column.count(head)) << "the template has no column " << head;
                if (column.count(head))
                    sheet->SetCellText(column[head], static_cast<int>(r) + 1, text);
            }
        const std::string file = (root_ / (name + ".xlsx")).string();
        EXPECT_TRUE(tpl->SaveToFile(file)) << tpl->GetLastErrorText();
        return file;
    }
    QWidget* OpenPayees() {
        // The list's notice comes up once it showed, the first time: read and closed.
        Clerk::Rule notice = Named("payee notice", QStringLiteral("frmNotice"), [](QWidget& w) {
            for (QAbstractButton* button : w.findChildren<QAbstractButton*>())
                if (button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            return false;
        });
        const bool first = month_ == 1 && !payeesOpened_;
        payeesOpened_ = true;
        if (first)
            clerk_.Expect(notice);
        else
            clerk_.Always(notice);
        QWidget* payees = OpenFromHome(QStringLiteral("人员信息采集"));
        if (first)
            UntilAnswered("the payee list's notice");
        else if (payees)
            // A list opened anew loads the agent's payees once it showed: the clerk waits for them.
            Until(
                [&] {
                    for (QLabel* label : payees->findChildren<QLabel*>())
                        if (label->isVisible() && label->text().startsWith(u'共') &&
                            label->text().endsWith(QStringLiteral("条记录")))
                            return label->text() != QStringLiteral("共0条记录");
                    return false;
                },
                "the payee list loaded");
        Settled();
        return payees;
    }
    // Picks the entry of a tool button's drop-down menu, as the clerk clicks the button and the entry.
    void PickMenu(QWidget& screen, const char* button, const QString& entry) {
        auto* tool = screen.findChild<QToolButton*>(QString::fromLatin1(button));
        ASSERT_NE(tool, nullptr) << button;
        ASSERT_NE(tool->menu(), nullptr);
        QTimer::singleShot(0, tool, [tool, entry] {
            QMenu* menu = tool->menu();
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
                return;
            for (QAction* a : menu->actions())
                if (a->text() == entry) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            menu->close();
        });
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    void ImportPayees(const std::vector<Row>& rows, const char* shot) {
        QWidget* payees = OpenPayees();
        ASSERT_NE(payees, nullptr);
        file_ = Workbook(kwo_test::StagedResources() / "Templates" / "人员信息.xlsx", rows, shot);
        PickMenu(*payees, "btnImport", QStringLiteral("导入文件"));
        QWidget* result = nullptr;
        Until(
            [&] {
                result = Child(*frame_, "kwo::ui::TfrmYKYJShowExcelContent");
                return result != nullptr;
            },
            "the payee import's result");
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(HasLabel(
            *result,
            QStringLiteral("共读取【%1】条信息,其中【%1】条信息正确,【0】条信息有误").arg(rows.size())))
            << Clerk::TextOf(*result).toStdString();
        SaveScreenshot(*frame_, QString::fromLatin1(shot));
        Settled();
        ASSERT_TRUE(ClickButton(*result, QStringLiteral("提交数据")));
        ASSERT_NO_FATAL_FAILURE(Finish(*result, "the payees saved"));
        ASSERT_NO_FATAL_FAILURE(SubmitPayees(*payees));
        // Done with the list: its tab closed, as the clerk closes it.
        frame_->CloseView(kwo::ui::ViewHandle(payees));
    }
    // Whether the screen shows a button of the caption, a kit speed button too.
    static bool Offers(QWidget& root, const QString& caption) {
        if (FindButton(root, caption))
            return true;
        for (QWidget* w : root.findChildren<QWidget*>())
            if (w->isVisible() && w->property("Caption").toString() == caption)
                return true;
        return false;
    }
    // The import's result saved: its finish page, and "完成" closes it.
    void Finish(QWidget& result, const char* what) {
        QPointer<QWidget> shown(&result);
        Until([&] { return !shown || !shown->isVisible() || Offers(*shown, QStringLiteral("完成")); }, what);
        if (shown && shown->isVisible()) {
            ASSERT_TRUE(ClickButton(*shown, QStringLiteral("完成")));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 10000));
    }
    // The payees go to the bureau, and its feedback gives each its registration.
    void SubmitPayees(QWidget& payees) {
        for (const char* step : {"报送", "获取反馈"}) {
            clerk_.Always(
                {"payee submission",
                 [](QWidget& w, const QString&) {
                     return qobject_cast<QMessageBox*>(&w) &&
                            (FindButton(w, QStringLiteral("是")) || FindButton(w, QStringLiteral("确定")));
                 },
                 [](QWidget& w) {
                     return ClickButton(w, QStringLiteral("是")) || ClickButton(w, QStringLiteral("确定"));
                 }});
            ASSERT_TRUE(ClickButton(payees, QString::fromUtf8(step)));
        }
        clerk_.Forget("payee submission");
        auto db = hub_->GetDBMechanism();
        Until(
            [&] {
                auto q = db->NewQuery();
                return q->OpenSQL("SELECT COUNT(*) FROM NSRJCXXZB WHERE SBZT <> 2") &&
                       q->GetFields()->GetField(0)->AsString() == "0";
            },
            "every payee submitted");
        SaveScreenshot(*frame_, Shot("payees_submitted"));
    }
    // April: the joiner comes in through the template with his hire date typed a year early ...
    void TakeOnTheJoiner() {
        std::vector<Row> rows = PayeeRows(kJoiner, kJoiner + 1);
        rows[0]["任职受雇从业日期"] = "2025-04-01";
        ASSERT_NO_FATAL_FAILURE(ImportPayees(rows, "year_04_joiner"));
    }
    // ... and once April is calculated, the clerk sees the joiner's tax low, finds the date and corrects
    // it in the payee form.
    void CorrectTheJoinersHireDate() {
        ASSERT_NO_FATAL_FAILURE(EditPayee(kJoiner, [](QWidget& form) {
            TypeInto(*Field(form, "dtpEdtRZSGRQ"), QStringLiteral("2026-04-01"));
            QTest::keyClick(Field(form, "dtpEdtRZSGRQ"), Qt::Key_Tab);
        }));
    }
    // September: the leaver's last day was the end of August.
    void LetTheLeaverGo() {
        ASSERT_NO_FATAL_FAILURE(EditPayee(kLeaver, [](QWidget& form) {
            auto* abnormal = form.findChild<QAbstractButton*>(QStringLiteral("btnFZC"));
            ASSERT_NE(abnormal, nullptr);
            QTest::mouseClick(abnormal, Qt::LeftButton);
            TypeInto(*Field(form, "dtpEdtLZRQ"), QStringLiteral("2026-08-31"));
            QTest::keyClick(Field(form, "dtpEdtLZRQ"), Qt::Key_Tab);
        }));
    }
    // Opens the payee's form from the list by a double click on the row, changes it and saves it, and
    // submits the change.
    void EditPayee(int i, const std::function<void(QWidget&)>& change) {
        QWidget* payees = OpenPayees();
        ASSERT_NE(payees, nullptr);
        QAbstractItemView* grid = nullptr;
        QModelIndex row;
        for (QAbstractItemView* view : payees->findChildren<QAbstractItemView*>())
            if (view->isVisible() && view->model())
                for (int r = 0; r < view->model()->rowCount() && !row.isValid(); ++r)
                    for (int c = 0; c < view->model()->columnCount(); ++c)
                        if (view->model()->index(r, c).data().toString().toStdString() ==
                            Payees()[static_cast<size_t>(i)].number) {
                            grid = view;
                            row = view->model()->index(r, c);
                        }
        ASSERT_TRUE(row.isValid()) << Payees()[static_cast<size_t>(i)].name << " is not listed";
        bool saved = false;
        clerk_.Expect(Named("payee form", QStringLiteral("frmNsrEditView"), [&, change](QWidget& form) {
            if (!form.property("ready").toBool())
                return false;
            change(form);
            SaveScreenshot(form, Shot("payee_form"));
            auto* save = form.findChild<QAbstractButton*>(QStringLiteral("btnSave"));
            EXPECT_NE(save, nullptr);
            clerk_.Expect(Saying("payee saved", QStringLiteral("成功"), [&saved](QWidget& box) {
                saved = true;
                return ClickButton(box, QStringLiteral("确定"));
            }));
            if (save)
                QTest::mouseClick(save, Qt::LeftButton);
            return true;
        }));
        const QRect cell = grid->visualRect(row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        Until([&] { return saved; }, "the payee form saved");
        ASSERT_NO_FATAL_FAILURE(SubmitPayees(*payees));
    }

    // ---- The month ----

    void PickTheMonth(int month) {
        Home();
        auto* box = View(0)->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
        ASSERT_NE(box, nullptr);
        ASSERT_NO_FATAL_FAILURE(PickMonth(*box, kYear, month));
        ASSERT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(),
                  QStringLiteral("%1%2").arg(kYear).arg(month, 2, 10, QLatin1Char('0')).toStdString());
    }
    // The month box's link to the month the last run was left on, as the clerk clicks it.
    void PickLastWorkedMonth(int month) {
        Home();
        auto* box = View(0)->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget* drop = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("TFrmRQ") && top->isVisible())
                drop = top;
        ASSERT_NE(drop, nullptr) << "the month drop-down did not open";
        SaveScreenshot(*drop, Shot("month_box"));
        const QString link = QStringLiteral("上次%1年%2月").arg(kYear).arg(month, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(ClickButton(*drop, link)) << "no link " << link.toStdString();
        ASSERT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(),
                  QStringLiteral("%1%2").arg(kYear).arg(month, 2, 10, QLatin1Char('0')).toStdString());
    }
    QWidget* OpenMain() {
        QWidget* main = OpenFromHome(QStringLiteral("综合所得申报"));
        EXPECT_NE(main, nullptr);
        if (main) {
            EXPECT_EQ(main->objectName(), QStringLiteral("Tfrm_YKYJView_Main"));
        }
        return main;
    }
    QWidget* Step(QWidget& main, int step, const char* screen) {
        Pages()->setCurrentWidget(frame_->HostOf(kwo::ui::ViewHandle(&main)));
        QWidget* button = StepButton(main, step);
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* opened = nullptr;
        Until(
            [&] {
                opened = Child(main, screen);
                return opened != nullptr;
            },
            screen);
        return opened;
    }
    std::vector<Row> WageRows(int month, bool first) const {
        std::vector<Row> rows;
        for (int i = 0; i <= kJoiner; ++i) {
            const int wage = Wage(i, month, first);
            if (wage == 0)
                continue;
            const Payee& p = Payees()[static_cast<size_t>(i)];
            const auto insurance = Insurance(i, month);
            const int months = MonthsEmployed(i, month);
            Row row{{"工号", std::to_string(1001 + i)},
                    {"姓名", p.name},
                    {"证照类型", "居民身份证"},
                    {"证照号码", p.number},
                    {"本期收入", std::to_string(wage)},
                    {"基本养老保险费", std::to_string(insurance[0])},
                    {"基本医疗保险费", std::to_string(insurance[1])},
                    {"失业保险费", std::to_string(insurance[2])}};
            if (p.child)
                row["累计子女教育"] = std::to_string(p.child * months);
            if (p.elder)
                row["累计赡养老人"] = std::to_string(p.elder * months);
            rows.push_back(row);
        }
        return rows;
    }
    // The month's wages from the wage template, through the wage list of step 1; the stored rows of the
    // month, when there are, written over as the clerk confirms.
    void ImportWages(QWidget& main, int month, bool first, bool stored = false) {
        const std::vector<Row> rows = WageRows(month, first);
        file_ =
            Workbook(kwo_test::StagedResources() / "Help" / "zy" / "综合所得预扣预缴-正常工资薪金所得.xlsx",
                     rows, Shot(first ? "wages_first" : "wages").toStdString());
        clerk_.Always(
            Named("deduction hint", QStringLiteral("Tfrm_ZxfjkcHint"), Click(QStringLiteral("确定"))));
        // The import's choice opens on the standard template, also once earlier months could be copied:
        // the clerk confirms it as it stands.
        clerk_.Expect({"import kind",
                       [](QWidget& w, const QString&) { return w.inherits("kwo::ui::TFrm_ImportConfig"); },
                       [this](QWidget& w) {
                           QAbstractButton* templet = nullptr;
                           for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                               if (b->isVisible() && b->text().trimmed() == QStringLiteral("标准模板导入"))
                                   templet = b;
                           EXPECT_NE(templet, nullptr);
                           if (month_ == 2)
                               SaveScreenshot(w, Shot("import_choice"));
                           EXPECT_TRUE(templet && templet->isChecked())
                               << "month " << month_ << ": the import does not open on the template";
                           if (templet && !templet->isChecked())
                               QTest::mouseClick(templet, Qt::LeftButton);
                           return ClickButton(w, QStringLiteral("导入"));
                       }});
        // A month without rows offers the import as the list opens: the clerk takes it. Else the list's
        // "导入", its first entry "导入数据".
        if (!stored)
            clerk_.Expect(
                Saying("import wizard", QStringLiteral("还没有生成过"), Click(QStringLiteral("是"))));
        // Step 1 lists the income kinds: the clerk clicks the normal wages, the first.
        Pages()->setCurrentWidget(frame_->HostOf(kwo::ui::ViewHandle(&main)));
        if (QWidget* one = StepButton(main, 1))
            QTest::mouseClick(one, Qt::LeftButton);
        QTableWidget* choice = nullptr;
        Until(
            [&] {
                choice = main.findChild<QTableWidget*>();
                return choice && choice->isVisible() && choice->rowCount() > 0;
            },
            "the income kinds of step 1");
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(choice->viewport(), Qt::LeftButton, {},
                          choice->visualRect(choice->model()->index(0, 0)).center());
        QWidget* list = nullptr;
        Until(
            [&] {
                list = CurrentView("TFrm_YKYJView_ReportFill");
                return list != nullptr;
            },
            "the wage list");
        ASSERT_NE(list, nullptr);
        if (stored) {
            Settled();
            ASSERT_NO_FATAL_FAILURE(PickPop(*list, 0, 0));
        }
        QWidget* result = nullptr;
        Until(
            [&] {
                result = Child(*list, "kwo::ui::TfrmYKYJShowExcelContent");
                return result != nullptr;
            },
            "the wage import's result");
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(HasLabel(
            *result,
            QStringLiteral("共读取【%1】条信息,其中【%1】条信息正确,【0】条信息有误").arg(rows.size())))
            << Clerk::TextOf(*result).toStdString();
        SaveScreenshot(*frame_, Shot(first ? "wages_first" : "wages"));
        clerk_.Always(Saying("write over", QStringLiteral("是否覆盖"), Click(QStringLiteral("是"))));
        Settled();
        ASSERT_TRUE(ClickButton(*result, QStringLiteral("提交数据")));
        ASSERT_NO_FATAL_FAILURE(Finish(*result, "the wages saved"));
        auto db = hub_->GetDBMechanism();
        Until(
            [&] {
                auto q = db->NewQuery();
                return q->OpenSQL(QStringLiteral("SELECT COUNT(*) FROM KWO_YKYJ_GZXJB WHERE SDYF = '%1%2'")
                                      .arg(kYear)
                                      .arg(month, 2, 10, QLatin1Char('0'))
                                      .toStdString()) &&
                       q->GetFields()->GetField(0)->AsString() == std::to_string(rows.size());
            },
            "the wages saved");
        clerk_.ForgetStep();
        ASSERT_TRUE(ClickButton(*list, QStringLiteral("返回")));
    }
    // Opens the screen's kit drop-down button `index` (0 the leftmost shown) and clicks its entry
    // `row`: the menu draws its entries 26 pixels high below a margin of 10.
    void PickPop(QWidget& screen, size_t index, int row) {
        std::vector<QWidget*> pops;
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->inherits("kwo::ui::TPopControl") && w->isVisible())
                pops.push_back(w);
        std::sort(pops.begin(), pops.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        ASSERT_LT(index, pops.size());
        // A window that comes up over the screen as it opens (the month's deduction hint) takes the
        // click: the clerk closes it and clicks again.
        QWidget* menu = nullptr;
        for (int attempt = 0; attempt < 5 && !menu; ++attempt) {
            Settled();
            QTest::mouseClick(pops[index], Qt::LeftButton);
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (top->inherits("kwo::ui::TFrmPopMenuControl") && top->isVisible())
                            menu = top;
                    return menu != nullptr;
                },
                2000);
        }
        ASSERT_NE(menu, nullptr) << "the drop-down did not open";
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(menu->width() / 2, 10 + row * 26 + 13));
    }

    // What the calculation screen shows per payee (identity number -> tax due, cents), from its grid.
    std::map<std::string, long long> ShownTaxes(QWidget& calc) {
        std::map<std::string, long long> shown;
        for (QAbstractItemView* view : calc.findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (!view->isVisible() || !model)
                continue;
            int number = -1, due = -1;
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString head = model->headerData(c, Qt::Horizontal).toString();
                if (head.contains(QStringLiteral("证照号码")))
                    number = c;
                if (head.startsWith(QStringLiteral("应补")))
                    due = c;
            }
            if (number < 0 || due < 0)
                continue;
            for (int r = 0; r < model->rowCount(); ++r)
                shown[model->index(r, number).data().toString().toStdString()] =
                    Cents(model->index(r, due).data().toString());
        }
        return shown;
    }
    long long MonthTotal(int month, bool first) const {
        long long total = 0;
        for (int i = 0; i <= kJoiner; ++i)
            if (Wage(i, month, first) > 0)
                total += MonthTax(i, month, first);
        return total;
    }
    // Step 2: the month calculated in the default mode, every payee's tax as the law has it.
    // The month's calculation (step 2) as shown, checked against the law; `again`: run again with
    // "重新计算" on the step already open.
    void Calculate(QWidget& main, int month, bool first, const QString& shot, bool again = false) {
        QWidget* calc = Step(main, 2, "kwo::ykyjscreens::Tfrm_YKYJCalcTax");
        ASSERT_NE(calc, nullptr);
        if (again) {
            clerk_.Always({"recalculate?",
                           [](QWidget& w, const QString& text) {
                               return qobject_cast<QMessageBox*>(&w) &&
                                      text.contains(QStringLiteral("计算")) &&
                                      FindButton(w, QStringLiteral("是"));
                           },
                           Click(QStringLiteral("是"))});
            Settled();
            ASSERT_TRUE(ClickButton(*calc, QStringLiteral("重新计算")));
        }
        EXPECT_TRUE(HasLabel(*calc, QStringLiteral("在线算税")))
            << "the calculation is not the default online one";
        std::map<std::string, long long> shown;
        size_t expected = 0;
        for (int i = 0; i <= kJoiner; ++i)
            expected += Wage(i, month, first) > 0;
        std::map<std::string, long long> law;
        for (int i = 0; i <= kJoiner; ++i)
            if (Wage(i, month, first) > 0)
                law[Payees()[static_cast<size_t>(i)].number] = MonthTax(i, month, first);
        // The rows as calculated (a run again shows the rows before it until it is done); a mismatch is
        // told below, payee by payee, once the wait is over.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                shown = ShownTaxes(*calc);
                return shown == law;
            },
            60000));
        EXPECT_EQ(shown.size(), expected) << "month " << month << ": the calculated rows";
        clerk_.Forget("recalculate?");
        SaveScreenshot(*frame_, shot);
        for (int i = 0; i <= kJoiner; ++i) {
            if (Wage(i, month, first) == 0)
                continue;
            const Payee& p = Payees()[static_cast<size_t>(i)];
            const auto at = shown.find(p.number);
            EXPECT_TRUE(at != shown.end()) << p.name << " is not listed in month " << month;
            if (at != shown.end()) {
                EXPECT_EQ(Money(at->second), Money(MonthTax(i, month, first)))
                    << "month " << month << (first ? " (as first declared)" : "") << ", " << p.name
                    << " (payee " << i << ", wage " << Wage(i, month, first) << ")";
            }
        }
        QLabel* total = ValueOf(*calc, QStringLiteral("应补退税额："));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(Money(Cents(total->text())), Money(MonthTotal(month, first))) << "month " << month;
        std::cout << "  month " << month << (first ? " first" : "") << ": " << expected << " payees, tax "
                  << Money(MonthTotal(month, first)) << " (shown " << total->text().toStdString() << ")"
                  << std::endl;
    }
    // The value shown right of the first caption of the text, along the screen's rows.
    static QLabel* ValueOf(QWidget& screen, const QString& caption) {
        std::vector<QLabel*> labels;
        for (QLabel* label : screen.findChildren<QLabel*>())
            if (label->isVisible())
                labels.push_back(label);
        auto at = [&screen](QLabel* l) { return l->mapTo(&screen, QPoint(0, l->height() / 2)); };
        std::sort(labels.begin(), labels.end(), [&](QLabel* a, QLabel* b) {
            const QPoint pa = at(a), pb = at(b);
            return pa.y() / 8 != pb.y() / 8 ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (size_t i = 0; i + 1 < labels.size(); ++i)
            if (labels[i]->text() == caption)
                return labels[i + 1];
        return nullptr;
    }
    QWidget* DeclareScreen(QWidget& main) {
        return Step(main, 4, "kwo::ykyjscreens::Tfrm_YKYJReportDeclare");
    }
    static bool Says(QWidget& declare, const QString& part) {
        for (QPlainTextEdit* box : declare.findChildren<QPlainTextEdit*>())
            if (box->toPlainText().contains(part))
                return true;
        return false;
    }
    static bool StatusStarts(QWidget& declare, const QString& part) {
        for (QLabel* label : declare.findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith(part))
                return true;
        return false;
    }
    // Step 4: the month sent (the whole-staff check's findings confirmed when it lists someone) and its
    // feedback fetched.
    void SendAndFetch(QWidget& main, const QString& shot) {
        QWidget* declare = DeclareScreen(main);
        ASSERT_NE(declare, nullptr);
        if (auto* opening = declare->findChild<QTimer*>(QStringLiteral("tmrFK")))
            Until([&] { return !opening->isActive(); }, "the screen's own feedback fetch");
        const int sent = JournalCount(Journal(), "6012");
        clerk_.Always(Saying("whole-staff check", QStringLiteral("未填写正常工资薪金所得"),
                             Click(QStringLiteral("确认申报"))));
        ASSERT_TRUE(ClickButton(*declare, QStringLiteral("发送申报")));
        Until([&] { return JournalCount(Journal(), "6012") == sent + 1; }, "the declaration sent");
        ASSERT_TRUE(QTest::qWaitFor([&] { return FindButton(*declare, QStringLiteral("获取反馈")); }, 60000));
        ASSERT_TRUE(ClickButton(*declare, QStringLiteral("获取反馈")));
        Until([&] { return StatusStarts(*declare, QStringLiteral("申报成功")); },
              "the declaration's feedback");
        EXPECT_TRUE(Says(*declare, QStringLiteral("申报成功")));
        SaveScreenshot(*frame_, shot);
    }
    // The month's figures stale: step 2 reads "(请重新计税)" and step 4 offers no send of the old
    // figures (its button disabled, the report marked), with nothing sent.
    void RefusesStaleFigures(QWidget& main) {
        Pages()->setCurrentWidget(frame_->HostOf(kwo::ui::ViewHandle(&main)));
        Settled();
        QWidget* calculation = StepButton(main, 2);
        ASSERT_NE(calculation, nullptr);
        EXPECT_EQ(calculation->accessibleName(), QStringLiteral("2 税款计算(请重新计税)"))
            << "month " << month_ << ": a changed payee left the figures as they were";
        QWidget* declare = DeclareScreen(main);
        ASSERT_NE(declare, nullptr);
        if (auto* opening = declare->findChild<QTimer*>(QStringLiteral("tmrFK")))
            Until([&] { return !opening->isActive(); }, "the screen's own feedback fetch");
        Settled();
        SaveScreenshot(*frame_, Shot("stale"));
        const int sent = JournalCount(Journal(), "6012");
        EXPECT_FALSE(ClickButton(*declare, QStringLiteral("发送申报")))
            << "month " << month_ << ": step 4 offered the stale figures for sending";
        Settled();
        EXPECT_EQ(JournalCount(Journal(), "6012"), sent) << "the stale figures were sent";
    }
    void DeclareTheMonth(bool first) {
        QWidget* main = OpenMain();
        ASSERT_NE(main, nullptr);
        ASSERT_NO_FATAL_FAILURE(ImportWages(*main, month_, first));
        ASSERT_NO_FATAL_FAILURE(
            Calculate(*main, month_, first, Shot(first ? "calculated_first" : "calculated")));
        if (month_ == kJoinMonth) {
            // The edit made after the calculation makes the month's figures stale, as a wage change
            // would: step 2 asks for the calculation again and step 4 refuses to send the old figures.
            ASSERT_NO_FATAL_FAILURE(CorrectTheJoinersHireDate());
            ASSERT_NO_FATAL_FAILURE(RefusesStaleFigures(*main));
            // The edit reaches the calculation the clerk runs again.
            ASSERT_NO_FATAL_FAILURE(Calculate(*main, month_, false, Shot("calculated"), true));
            first = false;
        }
        ASSERT_NO_FATAL_FAILURE(SendAndFetch(*main, Shot(first ? "declared_first" : "declared")));
    }
    // October: the clerk sees a wage typed ten times over in the declared month, invalidates the
    // declaration before paying (the client asks first), and declares the month again.
    void InvalidateAndDeclareAgain() {
        QWidget* main = OpenMain();
        ASSERT_NE(main, nullptr);
        QWidget* declare = DeclareScreen(*main);
        ASSERT_NE(declare, nullptr);
        bool asked = false;
        clerk_.Expect({"invalidate?",
                       [](QWidget& w, const QString& text) {
                           return qobject_cast<QMessageBox*>(&w) && text.contains(QStringLiteral("作废")) &&
                                  FindButton(w, QStringLiteral("是"));
                       },
                       [&asked](QWidget& box) {
                           asked = true;
                           return ClickButton(box, QStringLiteral("是"));
                       }});
        ASSERT_TRUE(ClickButton(*declare, QStringLiteral("作废申报")));
        EXPECT_FALSE(Says(*declare, QStringLiteral("数据不正确")));
        if (FindButton(*declare, QStringLiteral("获取反馈")))
            ClickButton(*declare, QStringLiteral("获取反馈"));
        Until([&] { return FindButton(*declare, QStringLiteral("发送申报")) != nullptr; },
              "the month undeclared after the invalidation");
        clerk_.ForgetStep();
        EXPECT_TRUE(asked) << "作废申报 ran without asking the clerk first";
        EXPECT_TRUE(Says(*declare, QStringLiteral("作废成功")));
        SaveScreenshot(*frame_, Shot("invalidated"));
        ASSERT_NO_FATAL_FAILURE(ImportWages(*main, month_, false, true));
        ASSERT_NO_FATAL_FAILURE(Calculate(*main, month_, false, Shot("calculated")));
        ASSERT_NO_FATAL_FAILURE(SendAndFetch(*main, Shot("declared")));
    }
    // June: 3,000 of a payee's May wages were missed. The clerk amends May (更正申报), imports its
    // wages again, calculates, sends and pays what the amendment adds.
    void AmendMay() {
        // The run opened on June; May, the month the run before was left on, is one click away.
        ASSERT_NO_FATAL_FAILURE(PickLastWorkedMonth(kAmendMonth));
        QWidget* main = OpenMain();
        ASSERT_NE(main, nullptr);
        QWidget* declare = DeclareScreen(*main);
        ASSERT_NE(declare, nullptr);
        clerk_.Always(Saying("amend?", QStringLiteral("更正"), Click(QStringLiteral("是"))));
        ASSERT_TRUE(ClickButton(*declare, QStringLiteral("更正申报")));
        Until([&] { return FindButton(*declare, QStringLiteral("撤销更正")) != nullptr; },
              "the amendment begun");
        ASSERT_NO_FATAL_FAILURE(ImportWages(*main, kAmendMonth, false, true));
        ASSERT_NO_FATAL_FAILURE(Calculate(*main, kAmendMonth, false, Shot("amended_05_calculated")));
        ASSERT_NO_FATAL_FAILURE(SendAndFetch(*main, Shot("amended_05_declared")));
        ASSERT_NO_FATAL_FAILURE(
            Pay(MonthTotal(kAmendMonth, false) - MonthTotal(kAmendMonth, true), Shot("amended_05_paid")));
        // Back to the home page, the month's screens closed.
        const std::vector<intptr_t> views = frame_->Views();
        for (size_t i = views.size(); i-- > 1;)
            frame_->CloseView(views[i]);
    }

    // ---- The payment ----

    void Pay(long long due, const QString& shot) {
        QWidget* pay = OpenFromHome(QStringLiteral("税款缴纳"));
        ASSERT_NE(pay, nullptr);
        auto* shown = pay->findChild<QLabel*>(QStringLiteral("lblYBTSE"));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cents(shown->text()) == due; }, 20000))
            << "month " << month_ << ": the bureau asks " << shown->text().toStdString() << ", the law "
            << Money(due);
        if (due == 0)
            return;
        clerk_.Expect(Offering("agreement", QStringLiteral("确认扣款"), Click(QStringLiteral("确认扣款"))));
        // The wait for the bureau's result ends as soon as it is in.
        clerk_.Always({"payment wait",
                       [](QWidget& w, const QString&) { return w.inherits("kwo::ui::Tfrm_AutoFeedback"); },
                       [](QWidget&) { return false; }});
        clerk_.Always({"paid",
                       [](QWidget& w, const QString&) {
                           return qobject_cast<QMessageBox*>(&w) && FindButton(w, QStringLiteral("确定"));
                       },
                       Click(QStringLiteral("确定"))});
        ASSERT_TRUE(ClickButton(*pay, QStringLiteral("立即缴款")));
        Until([&] { return Cents(shown->text()) == 0; }, "the tax paid");
        SaveScreenshot(*frame_, shot);
    }

    const int month_;
    const fs::path root_;
    Clerk clerk_;
    std::string file_;  // the workbook the next file dialog picks
    bool payeesOpened_ = false;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
};

// ---- The year: a run per month ----

// Runs this test program again for one month: the month's run, with the client's clock on `today`.
int RunMonth(int month, const std::string& today) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter =
        "--gtest_filter=" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    setenv(kMonthVariable, std::to_string(month).c_str(), 1);
    setenv("KWO_TODAY", today.c_str(), 1);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ);
    unsetenv(kMonthVariable);
    unsetenv("KWO_TODAY");
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(YearRoadTest, AClerksYearMonthByMonthFromTheFirstStart) {
    if (const char* month = getenv(kMonthVariable)) {
        MonthRun run(std::atoi(month));
        const std::unique_ptr<QTimer> unanswered = GuardUnansweredModals(300'000);
        run.Run();
        return;
    }
    const fs::path root = kwo_test::NewTestFolder("year-road");
    ASSERT_FALSE(root.empty());
    const fs::path resources = InstallClient(root);
    ASSERT_FALSE(resources.empty());
    setenv("KWO_YEAR_ROAD_ROOT", root.c_str(), 1);
    // The clerk's clock runs on China's time, as the bureau's does: KWO_TODAY moves the local day, the
    // bureau's --today China's day, which differ for some hours of each day on a machine elsewhere.
    setenv("TZ", "Asia/Shanghai", 1);
    // A run that looks into one month keeps each month's data folder (KWO_YEAR_ROAD_KEEP, a folder) and
    // starts again after one of them (KWO_YEAR_ROAD_FROM, the month to run first).
    const char* keep = getenv("KWO_YEAR_ROAD_KEEP");
    const int from = getenv("KWO_YEAR_ROAD_FROM") ? std::atoi(getenv("KWO_YEAR_ROAD_FROM")) : 1;
    if (keep && from > 1)
        fs::copy(fs::path(keep) / ("after-" + std::to_string(from - 1)), root / "data",
                 fs::copy_options::recursive);
    for (int month = from; month <= 12; ++month) {
        const std::string today =
            QDate(kYear, month, 10).addMonths(1).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        // The bureau of that day, as scripts/with-bureau starts it, on a port of its own (tests run side
        // by side), the shipped communication file naming it.
        kwo::localbureau::BureauProcess bureau({"--port=0", "--today=" + today});
        ASSERT_TRUE(bureau.Ready()) << bureau.Output();
        ASSERT_NO_FATAL_FAILURE(UseBureau(resources, bureau));
        const QTime started = QTime::currentTime();
        const int ended = RunMonth(month, today);
        std::cout << "month " << month << " took " << started.secsTo(QTime::currentTime()) << " s"
                  << std::endl;
        EXPECT_EQ(bureau.Stop(), 0) << "the bureau ended on its own";
        ASSERT_EQ(ended, 0) << "month " << month << " of the year failed (see above)";
        if (keep) {
            const fs::path kept = fs::path(keep) / ("after-" + std::to_string(month));
            fs::remove_all(kept);
            fs::copy(root / "data", kept, fs::copy_options::recursive);
        }
    }
    for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR", "KWO_YEAR_ROAD_ROOT", "TZ"})
        unsetenv(name);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
