#pragma once
// The payee form's credential section: the images of the payee's identity documents handed in so far
// ("序号", "文件名称", "大小", "上传时间", "操作" with "查看"), or, while there are none, a note of what
// to hand in; "添加" opens the upload dialog once the form's checks pass and lists the payee's images
// again after an upload.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "outside/credentials/CredentialsIntf.h"

namespace kwo::payeescreens {

class TCredentialSection : public QWidget {
  public:
    // `precheck`: the form's checks before an upload (false keeps the dialog closed).
    TCredentialSection(INsrItem* payee, std::function<bool()> precheck, QWidget* parent = nullptr);

    // The payee's credentials read from the credential manager and shown; false after showing the
    // manager's message (the section then keeps what it showed).
    bool Load();
    // The record last loaded (null before a load).
    ICqwjrRyxxItem* Person() const { return person_.get(); }
    // "添加".
    void Add();
    // "查看" of a row: the image previewed, or "文件不存在。".
    void View(int row);

    QWidget* pnlEmpty;
    QTableWidget* grdPzxx;
    QPushButton* btnAdd;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RefreshGrid();

    Ref<INsrItem> payee_;
    std::function<bool()> precheck_;
    Ref<ICqwjrRyxxItem> person_;
};

}  // namespace kwo::payeescreens
