#pragma once
// The frame's own page of the settings centre: the backups of the client's database, a backup now and
// the restore of a chosen one, after which the client starts again on the restored data.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "framework/core/Interface.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/fenwick/DBBackup.h"

namespace kwo::fenwick {

class FENWICK_API TDBBackupPage : public QWidget {
  public:
    TDBBackupPage(BackupSource source, Ref<IUIService> ui, std::function<void()> restart,
                  QWidget* parent = nullptr);

    void Refresh();
    void btnBackupClick();
    void btnRestoreClick();

    QLabel* lblPath;
    QListWidget* lstBackups;
    QPushButton* btnBackup;
    QPushButton* btnRestore;

  private:
    void Tell(const std::string& text) const;
    BackupSource source_;
    Ref<IUIService> ui_;
    std::function<void()> restart_;
};

}  // namespace kwo::fenwick
