#pragma once
// Two pages of the settings centre: the agent's tax information from the bureau (downloaded, or
// imported from the tax office's file) with the times of the last two refreshes, and the data of the
// person who handles the agent's tax matters.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <string>

#include "framework/core/DateTime.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CZYDataCollect.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/common/CustomForm.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

// "重要提醒": the agent's filing for declaring by department has lapsed.
class Tfrm_CancelDepHint : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_CancelDepHint(QWidget* parent = nullptr);
    QPushButton* btnSave;
};
void ShowCancelDepHint();

class Tfrm_TaxInfoMgr : public Tfrm_CustomEx {
  public:
    // The nine rows' names, in order.
    static const char* const kItemNames[9];
    // The old-rules desk's page asks the desk's manager for the bureau's tax information when it opens
    // and shows its answer, says "更新" for the download, numbers its rows, refreshes the report fill
    // modes after an update, and shows the relief menu only while the agent holds fewer than two old
    // declarations (`oldDeclarations`).
    explicit Tfrm_TaxInfoMgr(QWidget* parent = nullptr, TDesk desk = TDesk::NewShell,
                             int oldDeclarations = 0);

    void btnDownLoadClick() { DoSave(false); }
    void btnSaveClick() { DoSave(true); }
    void sBtnSelectPzbFileClick();
    // The file a chosen path is imported from: the path itself when it ends in ".zip", else the path
    // with ".zip" appended.
    static std::string ImportFileName(const std::string& path);
    // The path of the chosen file (tests choose one as the dialog would).
    void SetChosenFile(const std::string& path, const std::string& displayName);

    QToolButton* btnSave;
    QToolButton* btnDownLoad;
    QFrame* pnlDownload;
    QRadioButton* rbnDownload;
    QRadioButton* rbnMediumImp;
    QFrame* pnlFile;
    QLineEdit* edtPZBFileName;
    QPushButton* sBtnSelectPzbFile;
    QTableWidget* VSTGrid;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void LoadInitData();
    void DoSave(bool fromFile);
    bool GetImportFile(std::string& params);
    void FillRevenueItems(const std::string& previous, const std::string& latest);
    std::string fileName_;
    TDesk desk_;
    int oldDeclarations_;
    bool loaded_ = false;
};

class Tfrm_TaxDeclarerInfoMgr : public Tfrm_CustomEx {
  public:
    explicit Tfrm_TaxDeclarerInfoMgr(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr);
    void btnSaveClick();
    void ShowOperateInfo(QWidget* control, const std::string& message);

    QToolButton* btnSave;
    QLineEdit* edtName;
    QLineEdit* edtMobilePhone;
    QLineEdit* edtTelePhone;
    QComboBox* cbbJob;
    QLineEdit* edtAddress;

  private:
    void LoadInfo();
    Ref<ICZYManager> czy_;
};

// "yyyy-MM-dd hh:nn:ss"; empty for a time that is not after the zero date.
std::string FormatUpdateTime(DateTime time);

}  // namespace kwo::shell
