#pragma once
// "证件上传": image files of a foreign payee's identity documents chosen, checked and uploaded; their
// preview, "图片预览", is CredentialFiles.h's.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "outside/credentials/CredentialsIntf.h"
#include "payees/screens/CredentialFiles.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::payeescreens {

// The process's credential manager: registered in the service factory, else created by its GUID text
// and registered, else this client's own. Throws "创建重庆外籍人凭证信息管理接口失败！" with the factory's
// reason when there is no factory.
ICqwjrPzxxManager* GetCqwjrPzxxManager();

class TfrmAddRyPzxx : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TfrmAddRyPzxx(ICqwjrRyxxItem* person, INsrItem* payee, QWidget* parent = nullptr);

    ICqwjrPzxxItems* Pending() const { return pending_.get(); }
    // "添加": a file chosen in the open-file dialog.
    void AddFile();
    // "开始上传".
    void StartUpload();
    // The pending file of a row: shown, or asked for and removed.
    void ViewFile(int row);
    void DeleteFile(int row);
    // Which link of the "操作" cell a point (relative to the cell) is over: 1 查看, 2 删除, 0 none.
    static int LinkAt(const QPoint& inCell);

    QTableWidget* grdFiles;
    QPushButton* btnAdd;
    QPushButton* btnUpload;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RefreshGrid();

    Ref<ICqwjrRyxxItem> person_;
    Ref<INsrItem> payee_;
    Ref<ICqwjrPzxxItems> pending_;
    bool uploaded_ = false;
};

// The upload dialog, modally; 1 after an upload run.
int ShowAddRyPzxxView(ICqwjrRyxxItem* person, INsrItem* payee);

}  // namespace kwo::payeescreens
