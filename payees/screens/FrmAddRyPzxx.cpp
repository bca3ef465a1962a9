#include "payees/screens/FrmAddRyPzxx.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "outside/credentials/CqwjrPzxxManager.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

CacheCell<ICqwjrPzxxManager> g_credentials;

constexpr int kLinkColumn = 3;

}  // namespace

ICqwjrPzxxManager* GetCqwjrPzxxManager() {
    if (g_credentials.service)
        return g_credentials.service;
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        throw ServiceUnavailable("创建重庆外籍人凭证信息管理接口失败！");
    Ref<ICqwjrPzxxManager> manager = factory->Find<ICqwjrPzxxManager>();
    if (!manager)
        manager = factory->Create<ICqwjrPzxxManager>();
    if (!manager)
        manager = Ref<ICqwjrPzxxManager>(new TCqwjrPzxxManager);
    factory->RegisterService(ICqwjrPzxxManager::IID, manager.get());
    return KeepServiceInCell(*factory, g_credentials.service, manager);
}

TfrmAddRyPzxx::TfrmAddRyPzxx(ICqwjrRyxxItem* person, INsrItem* payee, QWidget* parent)
    : Tfrm_CustomedDlg(parent), person_(person), payee_(payee) {
    setObjectName(QStringLiteral("frmAddRyPzxx"));
    SetTitle(QStringLiteral("证件上传"));
    SetClientSize(680, 460);
    pending_ = GetCqwjrPzxxManager()->NewPzxxItems();
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(16, 10, 16, 10);
    auto* note = new QLabel(
        QStringLiteral("证件上传说明：\n1、单个文件大小不超过1M，文件格式为jpg或png\n"
                       "2、身份影像信息包括护照、签证、合同、工作许可证等，要求上传的图片清晰可见"),
        Body());
    note->setStyleSheet(QStringLiteral("color: #666666; background: #f7f9fc; padding: 8px;"));
    body->addWidget(note);
    grdFiles = new QTableWidget(0, 4, Body());
    grdFiles->setObjectName(QStringLiteral("grdFiles"));
    SetUpCredentialGrid(
        grdFiles,
        {QStringLiteral("序号"), QStringLiteral("文件名称"), QStringLiteral("大小"), QStringLiteral("操作")},
        {{0, 80}, {1, 215}, {2, 120}, {3, 100}}, this);
    body->addWidget(grdFiles, 1);
    btnAdd = new QPushButton(QStringLiteral("添加"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnUpload = new QPushButton(QStringLiteral("开始上传"), this);
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    ButtonLayout()->addWidget(btnAdd);
    ButtonLayout()->addWidget(btnUpload);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddFile(); });
    connect(btnUpload, &QPushButton::clicked, this, [this] { StartUpload(); });
}

void TfrmAddRyPzxx::RefreshGrid() {
    grdFiles->setRowCount(pending_->GetCount());
    for (int i = 0; i < pending_->GetCount(); ++i) {
        Ref<ICqwjrPzxxItem> file = pending_->GetPzxxItem(i);
        SetCredentialCell(grdFiles, i, 0, QString::number(i + 1));
        SetCredentialCell(grdFiles, i, 1, Q(file->GetFileName()));
        SetCredentialCell(grdFiles, i, 2, Q(file->GetSizeText()), Qt::AlignRight);
        ShowAsLink(
            SetCredentialCell(grdFiles, i, kLinkColumn, QStringLiteral("查看  删除"), Qt::AlignHCenter));
    }
}

void TfrmAddRyPzxx::AddFile() {
    Guarded("TfrmAddRyPzxx", "btnAddClick", [this] {
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "文件选择", 0, "所有支持的类型（*.jpg;*.png）|*.jpg;*.png"))
            return;
        const std::string name = std::filesystem::path(file).filename().string();
        if (pending_->IndexOfFileName(name) >= 0) {
            ui::ShowInfoMessage(name + " 已添加，请勿重复添加。");
            return;
        }
        if (person_->GetPzxxItems()->IndexOfFileName(name) >= 0) {
            ui::ShowInfoMessage(name + " 已上传，请勿重复上传。");
            return;
        }
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(file, ec);
        Ref<ICqwjrPzxxItem> item = GetCqwjrPzxxManager()->NewPzxxItem();
        item->SetFullPath(file);
        item->SetFileName(name);
        item->SetSizeText(CredentialSizeText(ec ? 0 : bytes));
        pending_->Add(item.get());
        RefreshGrid();
    });
}

int TfrmAddRyPzxx::LinkAt(const QPoint& p) {
    if (p.y() <= 4 || p.y() >= 30)
        return 0;
    if (p.x() > 20 && p.x() < 50)
        return 1;
    if (p.x() > 50 && p.x() < 80)
        return 2;
    return 0;
}

bool TfrmAddRyPzxx::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdFiles->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = grdFiles->indexAt(at);
        int link = 0;
        if (index.isValid() && index.column() == kLinkColumn)
            link = LinkAt(at - grdFiles->visualRect(index).topLeft());
        grdFiles->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (event->type() == QEvent::MouseButtonRelease) {
            if (link == 1)
                ViewFile(index.row());
            else if (link == 2)
                DeleteFile(index.row());
        }
    }
    return Tfrm_CustomedDlg::eventFilter(watched, event);
}

void TfrmAddRyPzxx::ViewFile(int row) {
    ViewCredentialFile(pending_->GetPzxxItem(row).get());
}

void TfrmAddRyPzxx::DeleteFile(int row) {
    if (!pending_->GetPzxxItem(row) || !ui::AskQuestion("确认删除？"))
        return;
    pending_->Delete(row);
    RefreshGrid();
}

void TfrmAddRyPzxx::StartUpload() {
    Guarded("TfrmAddRyPzxx", "btnUploadClick", [this] {
        const int count = pending_->GetCount();
        if (count == 0) {
            ui::ShowInfoMessage("请先选择需上传的证件图片。");
            return;
        }
        ICqwjrPzxxManager* manager = GetCqwjrPzxxManager();
        Ref<IProgressView> view = GetUIService()->GetProgressView();
        view->Start("", count, "进度");
        int done = 0, failed = 0;
        std::string details;
        for (int i = 1; i <= count; ++i) {
            Ref<ICqwjrPzxxItem> file = pending_->GetPzxxItem(i - 1);
            view->SetText("正在上传[" + std::to_string(i) + "/" + std::to_string(count) + "]");
            view->SetPosition(i);
            const std::string size = file->GetSizeText();
            bool ok = false;
            const double kb =
                QString::fromStdString(size.substr(0, size.size() >= 2 ? size.size() - 2 : 0)).toDouble(&ok);
            if (ok && kb > 1000) {
                details += "文件名[" + file->GetFileName() + "]：图片大小超过1M\r\n";
                ++failed;
                continue;
            }
            if (manager->UploadPzxx(payee_.get(), file.get(), 0) == -1) {
                details +=
                    "文件名[" + file->GetFileName() + "]：" + manager->GetErrorInfo()->GetErrorMsg() + "\r\n";
                ++failed;
                continue;
            }
            person_->GetPzxxItems()->Add(file.get());
            ++done;
        }
        std::string summary =
            "本次共选择了[" + std::to_string(count) + "]个文件，成功上传[" + std::to_string(done) + "]个";
        summary += failed ? "，失败[" + std::to_string(failed) + "]个，失败详情如下：\r\n" + details : "。";
        GetUIService()->ShowResultText(summary, "关闭", "结果");
        if (done > 0 && manager->SaveRyxx(person_.get(), nullptr) == -1) {
            ui::ShowInfoMessage(manager->GetErrorInfo()->GetErrorMsg());
            view->Finish();
            return;
        }
        view->Finish();
        pending_->Clear();
        uploaded_ = true;
        accept();
    });
}

void TfrmAddRyPzxx::done(int result) {
    if (result != QDialog::Accepted && pending_->GetCount() > 0 &&
        !ui::AskQuestion("您添加的附件尚未上传，是否继续退出?"))
        return;
    Tfrm_CustomedDlg::done(uploaded_ ? QDialog::Accepted : result);
}

int ShowAddRyPzxxView(ICqwjrRyxxItem* person, INsrItem* payee) {
    TfrmAddRyPzxx dialog(person, payee);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace kwo::payeescreens
