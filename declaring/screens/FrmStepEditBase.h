#pragma once
// The base of the editors that step along a list's rows: "上一条" and "下一条" move to the row before
// and after, "保存" stores the row shown, "关闭" ends the dialog. Leaving a row with unsaved changes, by
// a step or by closing, first asks whether to save them ("保存;不保存;取消"); a refused save keeps the
// clerk on the row.

#include <QPushButton>
#include <QWidget>

#include "ui/views/FrmDlgBase.h"

namespace kwo::ui {

class TfrmStepEditBase : public Tfrm_DlgBase {
    Q_OBJECT
  public:
    // True when the row may be left: nothing unsaved, saved on the clerk's word, or given up.
    bool MayLeave();
    // "上一条" and "下一条": the row before or after, once the row shown may be left.
    virtual void Prev() = 0;
    virtual void Next() = 0;

    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnBack = nullptr;

  protected:
    // `question` asks about the unsaved changes; `unanswered` is the answer taken when there is no one
    // to ask (1 save, 2 give up, 3 stay).
    TfrmStepEditBase(QWidget* parent, const char* question, int unanswered);
    // The bar's buttons, after the body so that the keyboard reaches them last.
    void AddStepButtons();

    // What "保存" does.
    virtual void SaveClicked() = 0;
    // Whether the row shown has changes not stored yet, and their save before leaving (false keeps the
    // clerk on the row).
    virtual bool Unsaved() = 0;
    virtual bool SaveBeforeLeaving() = 0;
    // The clerk gave the changes up.
    virtual void GivenUp() {}
    // How the dialog ends once it may be left; by default as cancelled.
    virtual void Leave() { Tfrm_DlgBase::reject(); }

    void reject() override;

  private:
    const char* question_;
    int unanswered_;
};

}  // namespace kwo::ui
