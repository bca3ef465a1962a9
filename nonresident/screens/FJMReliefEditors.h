#pragma once
// The two editors of the reduction attached form. Both step along the form's list with "上一条" and
// "下一条", ask before leaving unsaved changes, and edit a working copy that reaches the list's row only
// through a save the manager accepted. A declared month is shown, not edited.
//
// TfrmFJMJMSXEdit ("减免事项附表查看"): the reduction items (item, nature, amount) of one summary, a row
// each, "增加" and "删除" in the last column.
// TfrmSSXDEdit ("减免事项填写"): the treaty details of one treaty row: income type, treaty (typed with
// a search over the treaty names), article, and the reduction item and nature of the income type.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include "declaring/screens/FrmStepEditBase.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMReliefHost.h"

namespace kwo::fjmscreens {

class TfrmFJMJMSXEdit : public ui::TfrmStepEditBase {
    Q_OBJECT
  public:
    TfrmFJMJMSXEdit(IKWO_FJM_JMXXManager* manager, int kind, IKWO_YKYJ_JMSummarys* list, int index,
                    bool readOnly, QWidget* parent);

    // Clicks on the operation cell's words.
    void AddItem();
    void DeleteItem(int row);
    void Prev() override;
    void Next() override;
    // Verified and saved; the list's row takes the saved values.
    bool Save();
    void btnSaveClick();
    bool Modified() const;
    int Index() const { return index_; }
    IKWO_YKYJ_JMSummary* Working() const { return working_.get(); }

    QLabel* lblXM;
    QLabel* lblZZLX;
    QLabel* lblZZHM;
    QLabel* lblSDXM;
    QLabel* lblJMSE;
    QTreeWidget* grid;

  protected:
    void SaveClicked() override { btnSaveClick(); }
    bool Unsaved() override { return !readOnly_ && Modified(); }
    bool SaveBeforeLeaving() override { return Save(); }
    void GivenUp() override { modified_ = false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Load();
    void FillGrid();
    void SetButtons();
    Ref<IKWO_YKYJ_JMItem> NewItem();

    Ref<IKWO_FJM_JMXXManager> manager_;
    int kind_;
    Ref<IKWO_YKYJ_JMSummarys> list_;
    int index_;
    bool readOnly_;
    bool modified_ = false;
    Ref<IKWO_YKYJ_JMSummary> current_;
    Ref<IKWO_YKYJ_JMSummary> working_;
};

// Modal; the view's list rows change only by the saves made in it.
void ShowJMSXEdit(TFJMReliefHost* view, int kind, IKWO_YKYJ_JMSummarys* list, int index);

class TfrmSSXDEdit : public ui::TfrmStepEditBase {
    Q_OBJECT
  public:
    TfrmSSXDEdit(TFJMReliefHost* view, QWidget* parent);

    void Prev() override;
    void Next() override;
    bool Save();
    void btnSaveClick();
    bool Modified();
    IKWO_FJM_SSXDItem* Row() const { return row_.get(); }

    QLabel* lblZZLX;
    QLabel* lblZZHM;
    QLabel* lblXM;
    QLabel* lblJMSE;
    QComboBox* cbxSDLX;
    QComboBox* cbxJMSX;
    QComboBox* cbxJMXZ;
    QLineEdit* edtSSXDMC;
    QLineEdit* edtSSXDTK;
    QListWidget* lstSearch;

  protected:
    void SaveClicked() override { btnSaveClick(); }
    bool Unsaved() override { return !readOnly_ && Modified(); }
    bool SaveBeforeLeaving() override { return Save(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Load();
    void FillReliefItems();
    void FillNatures();
    void SearchTreaties(const QString& text);
    bool Typed() const;
    std::string ChosenType() const;
    int Focused() const;

    TFJMReliefHost* view_;
    bool readOnly_;
    Ref<IKWO_FJM_SSXDItem> row_;  // the view's row: taken over only after a save
    QStringList treatyNames_;
};

void ShowSSXDEdit(TFJMReliefHost* view);

}  // namespace kwo::fjmscreens
