#include "views/inboxscreens/MessageLists.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/WendrixDateEdit.h"
#include "views/inboxscreens/DisputeInfo.h"
#include "views/inboxscreens/InboxAccess.h"
#include "views/inboxscreens/MessageInfo.h"
#include "views/inboxscreens/MessagePages.h"

namespace kwo::inbox {

namespace {

NoticeQuery Condition(const std::string& readFlag, const std::string& textOption, const std::string& type) {
    NoticeQuery q;
    q.readFlag = readFlag;
    q.valid = 1;
    q.needsReply.clear();
    q.textOption = textOption;
    q.kind = type;
    return q;
}

// Loads into `list`; a failure is traced with `where` and leaves the list empty.
void Load(const NoticeQuery& condition, NoticeInfos& list, const char* where) {
    list.clear();
    INoticeManager* notices = GetNoticeManager();
    if (!notices || notices->LoadNotices(condition, list) != 0)
        TraceError(std::string(where) + "加载通知公告失败" +
                   (notices ? notices->GetErrorText() : std::string()));
}

// Opens a message as its kind asks: a dispute in the dispute view, anything else in the message window
// with `countdown`.
void OpenMessage(const NoticeInfo& notice, const std::string& title, int countdown) {
    if (notice.kind == kDisputeKind)
        ShowDispute(title, notice.time, notice.extension, notice.id);
    else
        ShowMessageInfo(title, notice.content, notice.time, countdown);
}

}  // namespace

TLinkLabel::TLinkLabel(const QString& text, const char* normal, const char* hover, QWidget* parent)
    : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(QStringLiteral("QLabel{color:%1;} QLabel:hover{color:%2;text-decoration:underline;}")
                      .arg(QString::fromLatin1(normal), QString::fromLatin1(hover)));
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The unread list.

TfrmUnReadMessages::TfrmUnReadMessages(std::string type, QWidget* parent)
    : QDialog(parent), type_(std::move(type)) {
    setObjectName("frmUnReadMessages");
    setWindowTitle(QStringLiteral("未读消息"));
    setStyleSheet("QDialog{background:white;}");
    resize(640, 380);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName("pnlTitle");
    titleBar->setStyleSheet("#pnlTitle{background:#FF635C;} QLabel{color:white;}");
    titleBar->setFixedHeight(40);
    auto* title = new QHBoxLayout(titleBar);
    imgTitle = new QLabel(QStringLiteral("✉"), titleBar);
    imgTitle->setObjectName("imgTitle");
    labTitle = new QLabel(QStringLiteral("未读消息"), titleBar);
    labTitle->setStyleSheet("font-size:15px;font-weight:bold;");
    labMarkRead = new TLinkLabel(QStringLiteral("全部标记为已读"), "white", "white", titleBar);
    labMarkRead->setObjectName("labMarkRead");
    // The pop-up draws its own title bar: its close button is there too.
    btnClose = new QPushButton(QStringLiteral("×"), titleBar);
    btnClose->setObjectName("btnClose");
    btnClose->setToolTip(QStringLiteral("关闭"));
    btnClose->setFlat(true);
    btnClose->setCursor(Qt::PointingHandCursor);
    btnClose->setStyleSheet("QPushButton{color:white;font-size:18px;border:none;padding:0 4px;}");
    title->addWidget(labTitle);
    title->addStretch();
    title->addWidget(imgTitle);
    title->addWidget(labMarkRead);
    title->addWidget(btnClose);
    root->addWidget(titleBar);
    connect(btnClose, &QPushButton::clicked, this, &TfrmUnReadMessages::reject);

    pnlRows = new QWidget(this);
    auto* rows = new QGridLayout(pnlRows);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setColumnStretch(1, 1);
    for (int i = 0; i < kPageSize; ++i) {
        labNo[size_t(i)] = new QLabel(pnlRows);
        labNo[size_t(i)]->setObjectName(QStringLiteral("labNo%1").arg(i + 1));
        labNo[size_t(i)]->setFixedWidth(30);
        labMess[size_t(i)] = new TLinkLabel(QString(), "#424242", "#FF635C", pnlRows);
        labMess[size_t(i)]->setObjectName(QStringLiteral("labMess%1").arg(i + 1));
        labDate[size_t(i)] = new QLabel(pnlRows);
        labDate[size_t(i)]->setObjectName(QStringLiteral("labDate%1").arg(i + 1));
        labDate[size_t(i)]->setStyleSheet("color:#999999;");
        rows->addWidget(labNo[size_t(i)], i, 0);
        rows->addWidget(labMess[size_t(i)], i, 1);
        rows->addWidget(labDate[size_t(i)], i, 2, Qt::AlignRight);
        connect(labMess[size_t(i)], &TLinkLabel::clicked, this, [this, i] { OpenRow(i); });
    }
    pnlNoData = new QLabel(QStringLiteral("暂无未读消息"), pnlRows);
    pnlNoData->setObjectName("pnlNoData");
    pnlNoData->setAlignment(Qt::AlignCenter);
    pnlNoData->setStyleSheet("background:white;color:#999999;font-size:14px;");
    rows->addWidget(pnlNoData, 0, 0, kPageSize, 3);
    root->addWidget(pnlRows, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 0, 16, 0);
    pageBar = new TPageBar(kPageSize, {"#EF2A43", "white", "#FAFAFA", "#333333", false}, this);
    lblHistoryMessage = new TLinkLabel(QStringLiteral("查看历史>"), "#FF635C", "#FF635C", this);
    lblHistoryMessage->setObjectName("lblHistoryMessage");
    bottom->addWidget(pageBar, 1);
    bottom->addWidget(lblHistoryMessage);
    root->addLayout(bottom);

    connect(pageBar, &TPageBar::PageChosen, this, [this](int p) { ShowPage(p); });
    connect(pageBar, &TPageBar::PreviousChosen, this, [this] {
        if (page_ > 1)
            ShowPage(page_ - 1);
    });
    connect(pageBar, &TPageBar::NextChosen, this, [this] { ShowPage(page_ + 1); });
    connect(labMarkRead, &TLinkLabel::clicked, this, &TfrmUnReadMessages::MarkAllRead);
    connect(lblHistoryMessage, &TLinkLabel::clicked, this, &TfrmUnReadMessages::ShowHistory);
}

void TfrmUnReadMessages::LoadMessages() {
    if (!type_.empty()) {
        labMarkRead->hide();
        imgTitle->hide();
        lblHistoryMessage->hide();
    }
    Load(Condition("0", "1", type_), notices_, "[TfrmUnReadMessages.FormCreate]");
    ShowPage(1);
}

bool TfrmUnReadMessages::ShowPage(int page) {
    const auto [from, to] = PageRange(static_cast<int>(notices_.size()), kPageSize, page);
    if (page >= 2 && from == to) {
        // A page emptied by reading falls back to the one before.
        if (page == page_)
            ShowPage(page_ - 1);
        return false;
    }
    pageBar->setEnabled(false);
    rows_.assign(notices_.begin() + from, notices_.begin() + to);
    for (int i = 0; i < kPageSize; ++i) {
        const bool used = static_cast<size_t>(i) < rows_.size();
        labNo[size_t(i)]->setText(used ? QString::number(from + i + 1) : QString());
        labMess[size_t(i)]->setText(
            used ? QString::fromStdString(KindCaption(rows_[size_t(i)].kind) + rows_[size_t(i)].title)
                 : QString());
        labDate[size_t(i)]->setText(used ? QString::fromStdString(rows_[size_t(i)].time) : QString());
    }
    pnlNoData->setVisible(rows_.empty());
    pnlNoData->raise();
    page_ = std::max(page, 1);
    pageBar->SetPageCount(PageCountOf(static_cast<int>(notices_.size()), kPageSize));
    pageBar->SetCurrent(page_);
    pageBar->setEnabled(true);
    return true;
}

void TfrmUnReadMessages::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RefreshMarkLink();
}

void TfrmUnReadMessages::RefreshMarkLink() {
    NoticeInfos unread;
    Load(Condition("0", "1", kNoticeKind), unread, "[TfrmUnReadMessages.DisplayOfFrom]");
    labMarkRead->setVisible(!unread.empty());
    imgTitle->setVisible(!unread.empty());
}

void TfrmUnReadMessages::OpenRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        return;
    NoticeInfo notice = rows_[size_t(row)];
    if (!ReadyToOpen(notice))
        return;
    const std::string title = KindCaption(notice.kind) + notice.title;
    OpenMessage(notice, title, -1);
    if (notice.kind == kDisputeKind) {
        // An answered dispute leaves the unread ones.
        Load(Condition("0", "1", type_), notices_, "[TfrmUnReadMessages.FormCreate]");
        ShowPage(page_);
    } else if (SetMessageRead(notice.id)) {
        ShowPage(page_);
    }
    SendUnreadCount();
    RefreshMarkLink();
}

bool TfrmUnReadMessages::SetMessageRead(int id) {
    const int at = IndexOfNotice(notices_, id);
    if (at < 0) {
        TraceError("[TfrmUnReadMessages.SetMessageRead]未找到消息【" + std::to_string(id) + "】");
        return false;
    }
    NoticeInfo read = notices_[size_t(at)];
    read.read = true;
    read.readTime = NowText();
    INoticeManager* notices = GetNoticeManager();
    if (!notices || notices->SaveNotices({read}) != 0) {
        TraceError("[TfrmUnReadMessages.SetMessageRead]保存通知公告已读状态失败");
        return false;
    }
    notices_.erase(notices_.begin() + at);
    return true;
}

void TfrmUnReadMessages::MarkAllRead() {
    INoticeManager* notices = GetNoticeManager();
    if (!notices || notices->MarkAllRead() != 0) {
        TraceError("设置为已读失败");
        RefreshMarkLink();
        return;
    }
    Load(Condition("0", "1", type_), notices_, "[TfrmUnReadMessages.FormCreate]");
    if (!ShowPage(page_))
        ShowPage(1);
    SendUnreadCount();
    RefreshMarkLink();
}

void TfrmUnReadMessages::ShowHistory() {
    Ref<IStageBridge> bridge = GetStageBridge();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    std::string params;
    if (!bridge || !app || !bridge->SelectMenu(0, app->GetCode() + "300-12-01-03-00", params))
        TraceError("执行代扣代缴功能点失败：ShowReadMessages Q4700-12-01-03-00");
}

void TfrmUnReadMessages::reject() {
    SendUnreadCount();
    QDialog::reject();
}

void TfrmUnReadMessages::closeEvent(QCloseEvent* event) {
    page_ = -1;
    QDialog::closeEvent(event);
}

// The history list.

TfrmReadMessages::TfrmReadMessages(QWidget* parent) : QDialog(parent) {
    setObjectName("frmReadMessages");
    setWindowTitle(QStringLiteral("历史消息列表"));
    setStyleSheet("QDialog{background:white;}");
    resize(760, 480);
    auto* root = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    edtXXSJ = new ui::TWendrixDateEdit(this);
    edtXXSJ->setObjectName("edtXXSJ");
    edtXXSJ->SetMonthMode(true);
    edtXXSJ->SetDate(QDate::currentDate());
    edtXXSJ->setFixedWidth(130);
    edtXXBT = new QLineEdit(this);
    edtXXBT->setObjectName("edtXXBT");
    edtXXBT->setPlaceholderText(QStringLiteral("请输入消息标题"));
    edtXXLX = new QComboBox(this);
    edtXXLX->setObjectName("edtXXLX");
    edtXXLX->addItems({QStringLiteral("-请选择-"), QStringLiteral("通知公告"), QStringLiteral("争议申诉")});
    btnQuery = new QPushButton(QStringLiteral("查询"), this);
    btnQuery->setObjectName("btnQuery");
    btnQuery->setMinimumSize(80, 30);
    filters->addWidget(new QLabel(QStringLiteral("消息时间"), this));
    filters->addWidget(edtXXSJ);
    filters->addWidget(new QLabel(QStringLiteral("消息标题"), this));
    filters->addWidget(edtXXBT, 1);
    filters->addWidget(new QLabel(QStringLiteral("消息类型"), this));
    filters->addWidget(edtXXLX);
    filters->addWidget(btnQuery);
    root->addLayout(filters);

    grid = new QTableWidget(kPageSize, 5, this);
    grid->setObjectName("vstMessages");
    grid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("消息类型"),
                                     QStringLiteral("消息标题"), QStringLiteral("发送时间"),
                                     QStringLiteral("状态")});
    const int widths[] = {40, 102, 272, 150, 150};
    for (int c = 0; c < 5; ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    grid->horizontalHeader()->installEventFilter(this);
    grid->horizontalHeader()->setMouseTracking(true);
    root->addWidget(grid, 1);

    pageBar = new TPageBar(kPageSize, {"white", "black", "#F0F0F0", "black", true}, this);
    root->addWidget(pageBar);

    connect(btnQuery, &QPushButton::clicked, this, [this] {
        page_ = 0;
        Query();
    });
    connect(grid, &QTableWidget::cellEntered, this,
            [this](int row, int column) { Highlight(column == 2 ? row : -1); });
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2)
            OpenRow(row);
    });
    connect(pageBar, &TPageBar::PageChosen, this, [this](int p) { ShowPage(p); });
    connect(pageBar, &TPageBar::PreviousChosen, this, [this] {
        if (page_ > 1)
            ShowPage(page_ - 1);
    });
    connect(pageBar, &TPageBar::NextChosen, this, [this] { ShowPage(page_ + 1); });
}

void TfrmReadMessages::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    Query();
}

void TfrmReadMessages::Query() {
    NoticeQuery q = Condition("1", "1", std::string());
    q.monthFilter = 1;
    edtXXSJ->CommitText();
    q.month =
        edtXXSJ->Date() ? edtXXSJ->Date()->toString(QStringLiteral("yyyy-MM")).toStdString() : std::string();
    q.titleKeyword = edtXXBT->text().trimmed().toStdString();
    if (edtXXLX->currentText() == QStringLiteral("通知公告"))
        q.kind = kNoticeKind;
    else if (edtXXLX->currentText() == QStringLiteral("争议申诉"))
        q.kind = kDisputeKind;
    Load(q, notices_, "[TfrmReadMessages.FormCreate]");
    page_ = 0;
    ShowPage(1);
}

bool TfrmReadMessages::ShowPage(int page) {
    const auto [from, to] = PageRange(static_cast<int>(notices_.size()), kPageSize, page);
    if (page >= 2 && from == to)
        return false;
    rows_.assign(notices_.begin() + from, notices_.begin() + to);
    hot_ = -1;
    for (int r = 0; r < kPageSize; ++r) {
        const bool used = static_cast<size_t>(r) < rows_.size();
        const NoticeInfo* n = used ? &rows_[size_t(r)] : nullptr;
        const QString texts[] = {used ? QString::number(from + r + 1) : QString(),
                                 used ? QString::fromStdString(KindName(n->kind)) : QString(),
                                 used ? QString::fromStdString(n->title) : QString(),
                                 used ? QString::fromStdString(n->time) : QString(),
                                 !used                     ? QString()
                                 : n->kind == kDisputeKind ? QStringLiteral("已处理")
                                                           : QStringLiteral("已读")};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    page_ = std::max(page, 1);
    pageBar->SetPageCount(PageCountOf(static_cast<int>(notices_.size()), kPageSize));
    pageBar->SetCurrent(page_);
    return true;
}

void TfrmReadMessages::Highlight(int row) {
    if (row >= 0 && static_cast<size_t>(row) >= rows_.size())
        row = -1;
    if (row == hot_)
        return;
    for (int r : {hot_, row}) {
        QTableWidgetItem* item = r >= 0 ? grid->item(r, 2) : nullptr;
        if (!item)
            continue;
        QFont font = item->font();
        font.setUnderline(r == row);
        item->setFont(font);
        item->setForeground(r == row ? QColor("#FF635C") : QColor("#333333"));
    }
    hot_ = row;
    grid->viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TfrmReadMessages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid->horizontalHeader() && event->type() == QEvent::MouseMove)
        Highlight(-1);
    if (watched == grid->viewport() && event->type() == QEvent::Leave)
        Highlight(-1);
    return QDialog::eventFilter(watched, event);
}

void TfrmReadMessages::OpenRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        return;
    NoticeInfo notice = rows_[size_t(row)];
    // The history opens what may hold payees' data as the unread list does: after the same checks.
    if (!ReadyToOpen(notice))
        return;
    OpenMessage(notice, KindCaption(notice.kind) + notice.title, 0);
}

}  // namespace kwo::inbox
