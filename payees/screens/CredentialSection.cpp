#include "payees/screens/CredentialSection.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "payees/screens/CredentialFiles.h"
#include "payees/screens/FrmAddRyPzxx.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

constexpr int kViewColumn = 4;

}  // namespace

TCredentialSection::TCredentialSection(INsrItem* payee, std::function<bool()> precheck, QWidget* parent)
    : QWidget(parent), payee_(payee), precheck_(std::move(precheck)) {
    setObjectName(QStringLiteral("pnlPzxx"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 4);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("证件影像信息"), this);
    caption->setProperty("section", QStringLiteral("1"));
    btnAdd = new QPushButton(QStringLiteral("添加"), this);
    btnAdd->setObjectName(QStringLiteral("btnAddPzxx"));
    head->addWidget(caption);
    head->addStretch();
    head->addWidget(btnAdd);
    v->addLayout(head);

    pnlEmpty = new QWidget(this);
    pnlEmpty->setObjectName(QStringLiteral("pnlEmpty"));
    auto* emptyBox = new QVBoxLayout(pnlEmpty);
    auto* note = new QLabel(
        QStringLiteral(
            "根据要求，外籍人在申报个税时，必须提交证明身份的影响信息附件，如护照、签证、合同、工作许可证等"
            "\n\n图片要求清晰可见，支持jpg或png格式，每份附件大小不可超过1M"),
        pnlEmpty);
    note->setObjectName(QStringLiteral("lblEmpty"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: #999999;"));
    emptyBox->addWidget(note);
    v->addWidget(pnlEmpty);

    grdPzxx = new QTableWidget(0, 5, this);
    grdPzxx->setObjectName(QStringLiteral("grdPzxx"));
    SetUpCredentialGrid(grdPzxx,
                        {QStringLiteral("序号"), QStringLiteral("文件名称"), QStringLiteral("大小"),
                         QStringLiteral("上传时间"), QStringLiteral("操作")},
                        {{0, 80}, {1, 215}, {2, 100}, {3, 150}, {kViewColumn, 130}}, this);
    grdPzxx->setMinimumHeight(160);
    grdPzxx->hide();
    v->addWidget(grdPzxx);

    connect(btnAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(grdPzxx, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kViewColumn)
            View(row);
    });
}

bool TCredentialSection::Load() {
    bool loaded = false;
    Guarded("TfrmNsrEditView", "LoadPzxx", [this, &loaded] {
        ICqwjrPzxxManager* manager = GetCqwjrPzxxManager();
        Ref<ICqwjrRyxxItem> person = manager->NewRyxxItem();
        if (manager->LoadRyxx(payee_.get(), person.get(), 0) == -1) {
            ui::ShowInfoMessage(manager->GetErrorInfo()->GetErrorMsg());
            return;
        }
        person_ = person;
        RefreshGrid();
        loaded = true;
    });
    return loaded;
}

void TCredentialSection::RefreshGrid() {
    Ref<ICqwjrPzxxItems> files = person_ ? person_->GetPzxxItems() : nullptr;
    const int count = files ? files->GetCount() : 0;
    pnlEmpty->setVisible(count < 1);
    grdPzxx->setVisible(count >= 1);
    grdPzxx->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        Ref<ICqwjrPzxxItem> file = files->GetPzxxItem(i);
        SetCredentialCell(grdPzxx, i, 0, QString::number(i + 1));
        SetCredentialCell(grdPzxx, i, 1, Q(file->GetFileName()));
        SetCredentialCell(grdPzxx, i, 2, Q(file->GetSizeText()));
        SetCredentialCell(grdPzxx, i, 3, Q(file->GetUploadTime()));
        ShowAsLink(SetCredentialCell(grdPzxx, i, kViewColumn, QStringLiteral("查看")));
    }
}

void TCredentialSection::Add() {
    Guarded("TfrmNsrEditView", "btnAddPzxxClick", [this] {
        if (!person_ || (precheck_ && !precheck_()))
            return;
        if (ShowAddRyPzxxView(person_.get(), payee_.get()) == 1)
            Load();
    });
}

void TCredentialSection::View(int row) {
    Guarded("TfrmNsrEditView", "grdPzxxClick", [this, row] {
        Ref<ICqwjrPzxxItem> file = person_ ? person_->GetPzxxItems()->GetPzxxItem(row) : nullptr;
        ViewCredentialFile(file.get());
    });
}

bool TCredentialSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdPzxx->viewport() && event->type() == QEvent::MouseMove) {
        const QModelIndex at = grdPzxx->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        grdPzxx->viewport()->setCursor(at.isValid() && at.column() == kViewColumn ? Qt::PointingHandCursor
                                                                                  : Qt::ArrowCursor);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kwo::payeescreens
