#pragma once
// The editor of one equity-transfer record: who declares, the invested enterprise and its figures at
// the top, the transferor rows and the transferee rows in two grids below (one shown at a time). It
// edits a copy of the manager's record with the default rows added; the manager's record takes the
// values only after the check passed and the save succeeded. Stepping to the previous or next record
// and closing ask before unsaved changes are dropped. A declared month is shown read-only.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "declaring/screens/GQZRScreenSource.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VstGridView.h"
#include "ui/views/WendrixDateEdit.h"
#include "ui/views/frmViewBase.h"

namespace kwo::ui {

class Tfrm_GQZRFBEditor : public Tfrm_ViewBase {
    Q_OBJECT
  public:
    // `preHandle`: the list to tell when the editor goes; `index`: the record in the manager's list.
    Tfrm_GQZRFBEditor(std::shared_ptr<IGQZRScreenSource> source, Ref<IGQZRFB_Manager> manager,
                      intptr_t preHandle, int index);
    ~Tfrm_GQZRFBEditor() override;

    // Whether the caller may go on: saves a changed record after its check (asking first unless
    // `explicitSave`), or drops the changes when the user says no.
    bool SaveRoutine(bool explicitSave);
    void btnSaveClick();
    void btnPreClick();
    void btnNextClick();
    // Shows the transferor (true) or the transferee list.
    void ShowList(bool transferors);
    // The word of the operation cell: adds a row, or asks and deletes the row at `row`.
    void AddRow(bool transferor);
    void DeleteRow(bool transferor, int row);

    IGQZR_Item* EditItem() const { return edit_.get(); }
    int Index() const { return index_; }
    bool Declared() const { return declared_; }
    TVSTGridViewer* TransferorGrid() const { return outGrid_.get(); }
    TVSTGridViewer* TransfereeGrid() const { return inGrid_.get(); }

    QRadioButton* rbKJYWRSB_GQZRGRSDSSBLX;
    QRadioButton* rbBTZQYSB_GQZRGRSDSSBLX;
    TKWOEdit* edt_BTZQYKJYWRBM;
    TKWOEdit* edt_BTZQYMC;
    TWendrixDateEdit* dt_GQZRSJ;
    TKWOEdit* edt_BTZQYZCZB;
    TKWOEdit* edt_ZRSQYZMJZCJE;
    TKWOEdit* edt_SSZB;
    TKWOEdit* edt_ZBGJ;
    TKWOEdit* edt_YYGJ;
    TKWOEdit* edt_WFPLR;
    TKWOEdit* edt_QTZCJE;
    TKWOEdit* edt_YYGDZCDQYZRSJZCGYJZ;
    TKWOEdit* edt_XM;
    TKWOEdit* edt_NSRSBH;
    QPushButton* Label7;
    QPushButton* Label8;
    QWidget* pnlTransferorList;
    QWidget* pnlTransfereeList;
    QPushButton* btnPre;
    QPushButton* btnNext;
    QPushButton* btnSave;
    QPushButton* btnBack;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildGrid(bool transferor);
    void LoadRecord();
    void RecordToView();
    void ViewToRecord();
    void ReloadGrid(bool transferor);
    void SetStepButtons();
    void Step(int by, QPushButton* clicked);
    void AgentDeclaresClicked();
    void EnterpriseDeclaresClicked();
    void ResetCompany();
    bool AgentDeclares() const { return rbKJYWRSB_GQZRGRSDSSBLX->isChecked(); }
    std::string RowText(bool transferor, IInterface* row, const std::string& prop);
    bool SetRowText(bool transferor, IInterface* row, const std::string& prop, const std::string& text);
    TPropertyEditLink* CreateEditor(bool transferor, IInterface* row, int column);

    std::shared_ptr<IGQZRScreenSource> source_;
    Ref<IGQZRFB_Manager> manager_;
    intptr_t preHandle_;
    int index_;
    bool declared_;
    bool shown_ = false;
    std::string djxh_;
    Ref<IGQZR_Item> item_, base_, edit_;
    std::vector<TKWOEdit*> bound_;
    std::unique_ptr<TVSTGridViewer> outGrid_, inGrid_;
};

}  // namespace kwo::ui
