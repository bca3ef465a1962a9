#include "outside/fenwick/BackupPage.h"
#include "outside/fenwick/SettingsPageNames.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kwo::fenwick {

TDBBackupPage::TDBBackupPage(BackupSource source, Ref<IUIService> ui, std::function<void()> restart,
                             QWidget* parent)
    : QWidget(parent), source_(std::move(source)), ui_(std::move(ui)), restart_(std::move(restart)) {
    setWindowTitle(QString::fromUtf8(kBackupPageName));
    auto* layout = new QVBoxLayout(this);
    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    layout->addWidget(lblPath);
    layout->addWidget(new QLabel(QStringLiteral("已有的备份（最新的在前）："), this));
    lstBackups = new QListWidget(this);
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    layout->addWidget(lstBackups, 1);
    auto* buttons = new QHBoxLayout;
    btnBackup = new QPushButton(QStringLiteral("立即备份"), this);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnRestore = new QPushButton(QStringLiteral("恢复所选备份"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    buttons->addWidget(btnBackup);
    buttons->addWidget(btnRestore);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnBackup, &QPushButton::clicked, this, [this] { btnBackupClick(); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { btnRestoreClick(); });
    Refresh();
}

void TDBBackupPage::Refresh() {
    const BackupSettings settings = LoadBackupSettings();
    lblPath->setText(QStringLiteral("备份路径：") + (settings.folder.empty()
                                                         ? QStringLiteral("（未设置）")
                                                         : QString::fromStdString(settings.folder.string())));
    lstBackups->clear();
    if (!settings.folder.empty())
        for (const std::filesystem::path& backup : ListBackups(settings.folder, source_))
            lstBackups->addItem(QString::fromStdString(backup.filename().string()));
    btnRestore->setEnabled(lstBackups->count() > 0);
}

void TDBBackupPage::Tell(const std::string& text) const {
    if (ui_)
        ui_->ShowInfo(text);
}

void TDBBackupPage::btnBackupClick() {
    std::filesystem::path made;
    std::string error;
    if (BackupNow(LoadBackupSettings(), source_, QDateTime::currentDateTime(), made, error))
        Tell("备份成功，备份文件：" + made.string());
    else
        Tell(error);
    Refresh();
}

void TDBBackupPage::btnRestoreClick() {
    QListWidgetItem* item = lstBackups->currentItem();
    if (!item) {
        Tell("请选择要恢复的备份。");
        return;
    }
    if (!ui_ || !ui_->ShowConfirm("恢复后当前数据将被所选备份替换，系统将重新启动。确定要恢复吗？"))
        return;
    const std::filesystem::path backup = LoadBackupSettings().folder / item->text().toStdString();
    std::string error;
    if (!RestoreBackup(backup, source_, error)) {
        Tell(error);
        return;
    }
    Tell("数据恢复成功，系统将重新启动。");
    if (restart_)
        restart_();
}

}  // namespace kwo::fenwick
