#pragma once
// One instalment filing with its rows, embedded in the declaration screen: the head in the kind's head
// frame, the rows in a grid whose columns the filing service defines, each row added, changed or viewed
// in the row editor. A new filing is stored with its first row; leaving a filing whose head does not
// pass its check may discard it. The screen reports that the clerk left it with the filing message (1)
// to the window named by "Handle".

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "filings/FQBAEdit.h"
#include "framework/core/Interface.h"

class QLabel;

namespace kwo {
class IColumnInfos;
class IKWO_YHBA_FQBADeclareInfo;
class IKWO_YHBA_FQBADeclareInfoMgr;
class IKWO_YHBA_FQBAItem;
class IKWO_YHBA_FQBAItems;
class IKWO_YHBA_FQBAManager;
}  // namespace kwo

namespace kwo::ui {

class TKWOComboBox;
class TKWOSpeedButton;
class TVSTGridViewer;
class Tframe_FQBASBZTBase;

class Tfrm_FQBAMgr : public QWidget {
    Q_OBJECT
  public:
    // Throws when the filing service cannot be had.
    explicit Tfrm_FQBAMgr(QWidget* parent = nullptr);
    ~Tfrm_FQBAMgr() override;

    // "UNIQUEDECLAREID", "OWNEREDITTYPE", "DATASCAN" and "Handle" of the declaration screen.
    void SetParams(const std::string& params);

    TVSTGridViewer& Grid() const { return *grid_; }
    Tframe_FQBASBZTBase* HeadFrame() const { return frame_; }
    int Kind() const { return kind_; }
    IKWO_YHBA_FQBADeclareInfo* CurrentRecord() const { return record_.get(); }
    // The rows' save and navigation the row editor calls back.
    void SaveData(Ref<IKWO_YHBA_FQBAItem>& row, int mode);
    void NavigateRow(int direction, Ref<IKWO_YHBA_FQBAItem>& row, int& position);

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void UpdateTitle();
    void CreateInfoFrame();
    void InitColumns();
    void LoadDetailRows();
    void UpdateControls();
    void ReportAbnormalPayees();
    std::string BuildEditorParams() const;
    void OpenEditor(IKWO_YHBA_FQBAItem* row, int mode, bool withSave, bool withNavigation);
    void AddRow();
    // The first selected row in the editor, to change (the rows reload after) or to view; without one
    // says `none`.
    void OpenSelectedRow(int mode, const char* none);
    void OpenFocusedRow();
    void DeleteRows();
    bool SaveHeader();
    bool UpdateHeader();
    void DeleteHeader();
    bool ConfirmLeave(bool fromExit);
    void ChangeForm();
    void KindSelected();
    void Export();
    void Print();
    int ComboKind() const;
    void FocusField(const std::string& field);
    std::vector<Ref<IKWO_YHBA_FQBAItem>> SelectedRows() const;

    IKWO_YHBA_FQBADeclareInfoMgr* infos_ = nullptr;
    IKWO_YHBA_FQBAManager* rowsMgr_ = nullptr;
    Ref<IKWO_YHBA_FQBADeclareInfo> record_;
    Ref<IKWO_YHBA_FQBAItems> rows_;
    Ref<IColumnInfos> columns_;
    std::unique_ptr<TVSTGridViewer> grid_;
    Tframe_FQBASBZTBase* frame_ = nullptr;
    int editorMode_ = fqbaAdd;
    std::string uniqueDeclareID_;
    int editType_ = 3;
    bool viewOnly_ = false;
    QPointer<QWidget> owner_;
    int kind_ = 1;
    bool askOnClose_ = true;
    bool shown_ = false;

    QLabel* lblSDYF_ = nullptr;
    QLabel* lblBBInfo_ = nullptr;
    QLabel* lblPageRecCount_ = nullptr;
    TKWOSpeedButton* btnAdd_ = nullptr;
    TKWOSpeedButton* btnModify_ = nullptr;
    TKWOSpeedButton* btnDel_ = nullptr;
    TKWOSpeedButton* btnView_ = nullptr;
    TKWOSpeedButton* btnExport_ = nullptr;
    TKWOSpeedButton* btnPrint_ = nullptr;
    TKWOSpeedButton* btnReturn_ = nullptr;
    TKWOSpeedButton* btnExit_ = nullptr;
    TKWOComboBox* cbbFQBALB_ = nullptr;
    QWidget* qombpnlBAInfo_ = nullptr;
    QWidget* pnlHead_ = nullptr;
};

}  // namespace kwo::ui
