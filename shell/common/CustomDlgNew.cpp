#include "shell/common/CustomDlgNew.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

#include "shell/common/FrameCalls.h"

namespace kwo::shell {

Tfrm_CustomDlgNew::Tfrm_CustomDlgNew(QWidget* parent) : ui::Tfrm_CustomedDlg(parent) {
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(14);
    setFont(face);
}

Tfrm_CustomDlgNew::TNoticePanel Tfrm_CustomDlgNew::BuildNotice(QSize client, const char* panelName,
                                                               const char* background, int spacing) {
    SetTitle(QStringLiteral("通知"));
    SetClientSize(client.width(), client.height());
    btn_Close->hide();
    auto* outer = new QVBoxLayout(Body());
    outer->setContentsMargins(20, 16, 20, 8);
    auto* frame = new QFrame(Body());
    const QString name = QString::fromUtf8(panelName);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1 { border: 1px solid #D9D9D9; background: %2; }")
                             .arg(name, QString::fromUtf8(background)));
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(spacing);
    return {frame, column};
}

QPushButton* Tfrm_CustomDlgNew::NewLink(const QString& caption, QWidget* parent) {
    auto* link = new QPushButton(caption, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #1E7CE8; text-decoration: underline; "
                       "padding: 0px; background: transparent; }"
                       "QPushButton:disabled { color: #999999; }"));
    return link;
}

QTableWidget* Tfrm_CustomDlgNew::NewPickTable(const QStringList& captions, const QList<int>& widths,
                                              QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    table->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths[c]);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(36);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

void Tfrm_CustomDlgNew::SetHint(QLineEdit* edit, const QString& hint) {
    edit->setPlaceholderText(hint);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xC9, 0xC9, 0xC9));  // 13158601
    edit->setPalette(palette);
}

void Tfrm_CustomDlgNew::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedDlg::showEvent(event);
    ForceForeground(this);
}

void Tfrm_CustomDlgNew::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        SendMainFrameMessage(kMsgHelp);
        return;
    }
    ui::Tfrm_CustomedDlg::keyPressEvent(event);
}

bool Tfrm_CustomDlgNew::eventFilter(QObject* watched, QEvent* event) {
    // A dialog of a fixed size: its title bar does not maximise it.
    if (event->type() == QEvent::MouseButtonDblClick && btn_Max->isHidden() && btn_Restore->isHidden() &&
        (watched == pnl_Titile || watched == lblSysTitle || watched == pnlSysTools ||
         watched == btn_SysTitile))
        return true;
    return ui::Tfrm_CustomedDlg::eventFilter(watched, event);
}

int Tfrm_CustomDlgNew::ShowModalInMainThread(const std::function<QDialog*()>& make) {
    auto run = [&make] {
        std::unique_ptr<QDialog> dialog(make());
        if (!dialog)
            return -1;
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog->exec();
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return run();
    return CallInMainFrameThread(run);
}

Tfrm_DKDJCustomDlg::Tfrm_DKDJCustomDlg(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    SetClientSize(769, 499);
    QPalette palette = Body()->palette();
    palette.setColor(QPalette::Window, QColor(239, 241, 245));
    Body()->setPalette(palette);
    imgDlgBackground = new QLabel(Body());
    imgDlgBackground->setObjectName(QStringLiteral("imgDlgBackground"));
    imgDlgBackground->setScaledContents(true);
    imgDlgBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    pnlDlgBackground = new QWidget(Body());
    pnlDlgBackground->setObjectName(QStringLiteral("pnlDlgBackground"));
    auto* inner = new QVBoxLayout(pnlDlgBackground);
    inner->setContentsMargins(0, 0, 0, 0);
    pnlDlgClient = new QWidget(pnlDlgBackground);
    pnlDlgClient->setObjectName(QStringLiteral("pnlDlgClient"));
    inner->addWidget(pnlDlgClient);
    layout->addWidget(pnlDlgBackground);
    imgDlgBackground->lower();
}

TImeMode Tfrm_DKDJCustomDlg::SetComboImeMode(QComboBox& box, TImeMode mode, const QString& configuredIme) {
    const bool open = mode == TImeMode::Chinese || mode == TImeMode::Open;
    box.setInputMethodHints(open ? Qt::ImhNone : Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    box.setProperty("imeName", open ? (configuredIme.isEmpty() ? QStringLiteral("-请选择-") : configuredIme)
                                    : QStringLiteral("英语"));
    return open ? TImeMode::Open : TImeMode::Close;
}

void Tfrm_DKDJCustomDlg::SetBackground(const QString& fileName) {
    QPixmap picture;
    if (!fileName.isEmpty() && picture.load(fileName))
        imgDlgBackground->setPixmap(picture);
}

void Tfrm_DKDJCustomDlg::resizeEvent(QResizeEvent* event) {
    Tfrm_CustomDlgNew::resizeEvent(event);
    imgDlgBackground->setGeometry(Body()->rect());
}

void Tfrm_DKDJCustomDlg::closeEvent(QCloseEvent* event) {
    Tfrm_CustomDlgNew::closeEvent(event);
    // Modal callers free the dialog themselves.
    if (event->isAccepted() && !isModal())
        deleteLater();
}

}  // namespace kwo::shell
