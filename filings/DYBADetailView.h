#pragma once
// One deferred-payment filing as the declaration screen opens it in place of its list: the filing's
// kind, its head in the kind's frame, and its persons' rows in a grid, one data kind (tab) at a time.
// Rows are added and changed in the kind's editor, deleted, imported from the kind's template, exported
// and printed. Leaving sends the declaration screen the filing event with 1. Parameters: "Handle" (the
// declaration screen), "UNIQUEDECLAREID" (absent for a new filing), "DATASCAN" (0 new, 1 modify, 2 view).

#include <QPointer>
#include <QWidget>
#include <string>

#include "filings/filingservice/DYBAManager.h"
#include "framework/core/Interface.h"
#include "framework/records/ColumnInfos.h"

class QLabel;
class QTreeWidget;

namespace kwo::ui {

class TKWOCheckBox;
class TKWOComboBox;
class TKWOSpeedButton;
class Tframe_DYBAZBXXBase;

class Tfrm_DYBADetailViewMgr : public QWidget {
    Q_OBJECT
  public:
    // Throws when the filing service cannot be had.
    explicit Tfrm_DYBADetailViewMgr(QWidget* parent = nullptr);
    ~Tfrm_DYBADetailViewMgr() override;

    void ReadParams(const std::string& params);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void ChangeKind();
    void CreateKindFrame();
    void RefreshGrid();
    void SelectTab(TKWOSpeedButton* tab);
    void LoadRows();
    void UpdateOperations();
    int SaveRecord();
    void ReloadRecord();
    bool CheckRecord(const char* tag);
    void KindChosen();
    void KindCheckClick(TKWOCheckBox* box);
    bool ConfirmLeave();
    void ChangeForm();
    void ClearAbnormalPersons();
    void AddRow();
    void ModifyRow();
    void EditFocusedRow();
    void DeleteRows();
    void SaveClicked();
    void ExportRows();
    void PrintRows();
    void ImportRows();
    void DownloadTemplate();
    IKWO_YHBA_DYBAKindManager* Kind() const;
    std::string DataKindOfTab() const;
    std::vector<int> SelectedRows() const;
    // The selected rows; none with the note `none` shown.
    std::vector<int> ChosenRows(const char* none) const;
    // Takes the head's fields into the filing and stores it once it passes its check under `tag`.
    bool StoreHead(const char* tag);

    IKWO_YHBA_DYBAManager* manager_ = nullptr;
    std::string balb_;
    std::string sjlb_;
    std::string declareID_;
    int scan_ = 0;
    bool readOnly_ = false;
    intptr_t host_ = 0;
    bool shown_ = false;
    Ref<IKWO_YHBA_DYBADeclareItem> record_;
    Ref<IKWO_YHBA_DYBADeclareItems> records_;
    Ref<IKWO_YHBA_DYBAItems> rows_;      // every row of the filing
    Ref<IKWO_YHBA_DYBAItems> gridRows_;  // the rows of the grid's data kind, in grid order
    Ref<IColumnInfos> columns_;
    std::vector<std::string> columnProps_;

    QLabel* lblSDYF_ = nullptr;
    QLabel* lblBBInfo_ = nullptr;
    QLabel* lblBGSSQ_ = nullptr;
    QLabel* lblSDNF_ = nullptr;
    TKWOComboBox* cbbDYBALB_ = nullptr;
    QWidget* qombpnlBAInfo_ = nullptr;
    QPointer<Tframe_DYBAZBXXBase> frame_;
    QWidget* qombpnlBBLB_ = nullptr;
    TKWOSpeedButton* tabs_[3] = {};
    TKWOSpeedButton* activeTab_ = nullptr;
    TKWOSpeedButton* btnSave_ = nullptr;
    TKWOSpeedButton* btnExport_ = nullptr;
    TKWOSpeedButton* btnPrint_ = nullptr;
    TKWOSpeedButton* btnAdd_ = nullptr;
    TKWOSpeedButton* btnModify_ = nullptr;
    TKWOSpeedButton* btnDel_ = nullptr;
    TKWOSpeedButton* btnImport_ = nullptr;
    QTreeWidget* grid_ = nullptr;
    std::string kindBefore_;
};

// The detail list for the declaration screen, made and given its parameters; null (with the reason in
// the trace) when it cannot be made.
QWidget* NewDYBADetailView(QWidget* parent, const std::string& params);

}  // namespace kwo::ui
