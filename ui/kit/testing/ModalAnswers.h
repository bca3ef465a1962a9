#pragma once
// Answering dialogs as a person does: when a modal dialog comes up, the test's answer runs on it (type
// into its fields, click its buttons by their captions); the dialog's exec() then returns as it would
// for the person.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kwo::ui::testing {

// Runs `answer` on the next modal widget that shows up within `timeoutMs` (the event loop of the
// dialog's exec() keeps running the check). False when no modal widget came up in time; then nothing
// runs.
using ModalAnswer = std::function<void(QWidget& dialog)>;
void AnswerNextModal(ModalAnswer answer, int timeoutMs = 5000);
// The same for the next modal widget whose window title is `title`: others that come up first (a
// progress window) are left alone.
void AnswerNextModalTitled(const QString& title, ModalAnswer answer, int timeoutMs = 5000);
// True when every answer given to AnswerNextModal has run.
bool ModalAnswersDone();
// While the returned timer lives: every modal dialog `when` knows, whenever it comes up, is left to
// `answer` (run on each tick while the dialog stands, so that it may wait for a close button a countdown
// holds back), and the answers of AnswerNextModal and the guard below pass over it. For a dialog that comes
// at a time of its own (a notice the bureau sends down), which would otherwise take the answer meant for the
// step's next dialog or come after its answer gave up waiting.
std::unique_ptr<QTimer> AnswerEveryModal(std::function<bool(QWidget& dialog)> when,
                                         std::function<void(QWidget& dialog)> answer);
// While the returned timer lives: a modal dialog that no answer waits for and that shows no progress,
// open for `patienceMs`, fails the running test with its title and texts, is saved as the screenshot
// "unanswered_dialog" and is closed. A road that meets a dialog it does not expect would otherwise
// wait in it until the test run's limit and say nothing of why.
std::unique_ptr<QTimer> GuardUnansweredModals(int patienceMs);

// The visible, enabled button under `root` whose text is `caption` once blanks are taken out ("登 录"
// matches "登录"); null when none.
QAbstractButton* FindButton(QWidget& root, const QString& caption);
// Clicks it with the mouse, or else the kit's speed button of that caption (its "Caption" property,
// which holds in a dialog of a loaded module too); false when there is no such button.
bool ClickButton(QWidget& root, const QString& caption);
// Focuses the field, selects its text and types `text` key by key.
void TypeInto(QLineEdit& field, const QString& text);

}  // namespace kwo::ui::testing
