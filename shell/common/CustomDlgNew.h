#pragma once
// The shell's borderless dialog: the kit's dialog (title bar, shadow, close button) brought to the
// front when shown, with links drawn as the shell draws them. F1 asks the frame for help (1296); a
// double click on the title bar changes nothing while the dialog offers neither maximise nor restore.
//
// Tfrm_DKDJCustomDlg is the old-rules desk's dialog: the same, 769 x 499, with a background picture
// behind a client panel (`pnlDlgClient`, where a dialog puts its controls); shown without waiting it
// frees itself when closed.

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::shell {

class Tfrm_CustomDlgNew : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_CustomDlgNew(QWidget* parent = nullptr);

    // A flat, underlined, blue text button (a link of the forms).
    static QPushButton* NewLink(const QString& caption, QWidget* parent);
    // A read-only table to choose a row from: the columns' captions and widths, rows 36 high without row
    // headers, a click selecting the whole row.
    static QTableWidget* NewPickTable(const QStringList& captions, const QList<int>& widths, QWidget* parent);
    // An edit's grey hint text while it is empty, in the forms' font.
    static void SetHint(QLineEdit* edit, const QString& hint);
    // Makes the dialog with `make`, shows it modally and destroys it, all in the frame's thread, also
    // when called from another thread (which waits for the answer). The modal result; -1 when called
    // from another thread while no frame window exists (nothing is made then).
    static int ShowModalInMainThread(const std::function<QDialog*()>& make);

  protected:
    // The body of a notice that only its own buttons answer: the title "通知", the client size, no close
    // button, and a bordered panel of the object name and background colour ("#FAFAFA") whose column
    // takes the notice's paragraphs, so far apart.
    struct TNoticePanel {
        QFrame* panel;
        QVBoxLayout* column;
    };
    TNoticePanel BuildNotice(QSize client, const char* panelName, const char* background, int spacing);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A combo box's input-method wish, as the desk's forms give it.
enum class TImeMode { Chinese, Open, Close, Latin };

class Tfrm_DKDJCustomDlg : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_DKDJCustomDlg(QWidget* parent = nullptr);
    // A combo box that wants Chinese (or an open input method) takes the user's input method
    // (`configuredIme`, the setting [RunParameter] "SysIME", "-请选择-" when none) and composes freely;
    // any other takes Latin input only, "英语". The platform offers input-method hints, not a choice of
    // input method: the name is kept as the box's property "imeName" for the input method to read.
    // Answers the mode the box ends with (Open or Close).
    static TImeMode SetComboImeMode(QComboBox& box, TImeMode mode, const QString& configuredIme);
    // The picture stretched behind the client panel; a missing or unreadable file keeps the one shown.
    void SetBackground(const QString& fileName);

    QLabel* imgDlgBackground;
    QWidget* pnlDlgBackground;
    QWidget* pnlDlgClient;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace kwo::shell
