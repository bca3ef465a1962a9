#include "ui/kit/testing/ModalAnswers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/testing/ScreenTest.h"

namespace kwo::ui::testing {

namespace {

struct Pending {
    ModalAnswer answer;
    int timeoutMs;
    QString title;  // empty: any modal widget
};

std::deque<Pending>& Queue() {
    static std::deque<Pending> queue;
    return queue;
}

// How many answers are running: one may wait inside its dialog for what the dialog shows next.
int& Running() {
    static int running = 0;
    return running;
}

// The dialogs a standing answer takes, whenever they come.
std::vector<std::function<bool(QWidget&)>*>& Standing() {
    static std::vector<std::function<bool(QWidget&)>*> standing;
    return standing;
}

bool StandingTakes(QWidget& modal) {
    return std::any_of(Standing().begin(), Standing().end(), [&](auto* when) { return (*when)(modal); });
}

QWidget* CurrentModal(QWidget* skip) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != skip && modal->isVisible() && !StandingTakes(*modal) ? modal : nullptr;
}

void Watch(QWidget* previous);

// Polls for a new modal widget; the answer runs once the dialog's own event loop is running.
void Poll(std::shared_ptr<QElapsedTimer> clock, QWidget* previous) {
    if (Queue().empty())
        return;
    QWidget* modal = CurrentModal(previous);
    if (modal && !Queue().front().title.isEmpty() && modal->windowTitle() != Queue().front().title) {
        QTimer::singleShot(10, qApp,
                           [clock, modal = QPointer<QWidget>(modal)] { Poll(clock, modal.data()); });
        return;
    }
    if (modal) {
        Pending next = std::move(Queue().front());
        Queue().pop_front();
        // The next answer is watched for first: this one may bring up a dialog of its own and wait in it.
        Watch(modal);
        ++Running();
        next.answer(*modal);
        --Running();
        return;
    }
    if (clock->elapsed() > Queue().front().timeoutMs) {
        Queue().pop_front();
        Watch(previous);
        return;
    }
    QTimer::singleShot(10, qApp, [clock, previous] { Poll(clock, previous); });
}

void Watch(QWidget* previous) {
    if (Queue().empty())
        return;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The answered dialog may stay open (a refusal); the next answer waits for another modal widget,
    // or for the same one once it was shown again.
    QPointer<QWidget> last(previous);
    QTimer::singleShot(0, qApp,
                       [clock, last] { Poll(clock, last && last->isVisible() ? last.data() : nullptr); });
}

}  // namespace

void AnswerNextModal(ModalAnswer answer, int timeoutMs) {
    AnswerNextModalTitled(QString(), std::move(answer), timeoutMs);
}

void AnswerNextModalTitled(const QString& title, ModalAnswer answer, int timeoutMs) {
    const bool idle = Queue().empty();
    Queue().push_back({std::move(answer), timeoutMs, title});
    if (idle)
        Watch(nullptr);
}

bool ModalAnswersDone() {
    return Queue().empty();
}

std::unique_ptr<QTimer> AnswerEveryModal(std::function<bool(QWidget& dialog)> when,
                                         std::function<void(QWidget& dialog)> answer) {
    auto timer = std::make_unique<QTimer>();
    auto known = std::make_shared<std::function<bool(QWidget&)>>(std::move(when));
    Standing().push_back(known.get());
    QObject::connect(timer.get(), &QObject::destroyed, [known] { std::erase(Standing(), known.get()); });
    QObject::connect(timer.get(), &QTimer::timeout, [known, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && (*known)(*modal))
            answer(*modal);
    });
    timer->setInterval(50);
    timer->start();
    return timer;
}

std::unique_ptr<QTimer> GuardUnansweredModals(int patienceMs) {
    auto guard = std::make_unique<QTimer>();
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<QElapsedTimer>();
    guard->setInterval(1000);
    QObject::connect(guard.get(), &QTimer::timeout, [seen, since, patienceMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !Queue().empty() || Running() > 0 ||
            modal->findChild<QProgressBar*>() || StandingTakes(*modal)) {
            *seen = nullptr;
            return;
        }
        if (seen->data() != modal) {
            *seen = modal;
            since->start();
            return;
        }
        if (since->elapsed() < patienceMs)
            return;
        QStringList texts;
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        ADD_FAILURE() << "a dialog no step answers stayed open: " << modal->objectName().toStdString()
                      << " \"" << modal->windowTitle().toStdString() << "\" "
                      << texts.join(QStringLiteral(" | ")).toStdString();
        SaveScreenshot(*modal, QStringLiteral("unanswered_dialog"));
        *seen = nullptr;
        modal->close();
    });
    guard->start();
    return guard;
}

QAbstractButton* FindButton(QWidget& root, const QString& caption) {
    QString wanted = caption;
    wanted.remove(QLatin1Char(' '));
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        text.remove(QLatin1Char(' '));
        text.remove(QLatin1Char('&'));
        if (text == wanted && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

bool ClickButton(QWidget& root, const QString& caption) {
    if (QAbstractButton* button = FindButton(root, caption)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    for (QWidget* kit : root.findChildren<QWidget*>())
        if (kit->property("Caption").toString() == caption && kit->isVisible() && kit->isEnabled()) {
            QTest::mouseClick(kit, Qt::LeftButton);
            return true;
        }
    return false;
}

void TypeInto(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    // Chinese text comes as the key events of an input method: a key without a code, carrying the text.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(&field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace kwo::ui::testing
