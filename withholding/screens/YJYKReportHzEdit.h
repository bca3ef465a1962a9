#pragma once
// The editor of one summary-declaration row: for one income item, rate and month, the totals of a group
// of payees declared together instead of one payee each. The twin of the record editor without the
// payee: the same save, unsaved-changes question and navigation, over the summary row manager; which
// boxes take input depends on the income item.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <string>

#include "ui/views/FrmCustomedDlg.h"
#include "withholding/managers/ItemManagerIntf.h"
#include "withholding/screens/YJYKReportEdit.h"

namespace kwo::ykyjscreens {

class TFrm_YJYKReportHzEdit : public TRowEditDialog {
    Q_OBJECT
  public:
    // `kind` is the row manager of the list's income kind (its item code and caption); the row belongs
    // to `summary`. Throws when no working row can be made ("基础数据有问题，请联系服务商！").
    TFrm_YJYKReportHzEdit(IKWO_YKYJ_TaxItemManagerEx* kind, IKWO_YKYJ_TaxItemManagerHZXMEx* summary,
                          IKWO_YKYJ_TaxItem* row, int mode, const std::string& funcCode);

    bool DoSave() override;
    bool Saved() const { return saved_; }
    std::function<void(int update)> OnSaved;

    void btnBtnPrevClick() { Navigate(false); }
    void btnBtnNextClick() { Navigate(true); }

    QLineEdit* Edit(const std::string& propName) const;
    QComboBox* cbxSDXM;
    QComboBox* cbxYJCFY;
    QComboBox* cbxSL;
    QLineEdit* edtQSRQ;
    QLineEdit* edtZZRQ;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  protected:
    bool Unchanged() const override;
    bool EditsSummaryRows() const override { return true; }

  private:
    void InitSDXMMC();
    void InitDataControl();
    void FillRates();
    void SetDataToView(QWidget* skip = nullptr);
    void SetViewToData();
    bool CheckData(bool& overwrite);
    void Changed(QWidget* typed);
    void Navigate(bool forward);
    std::string Snapshot() const;
    std::string CurrentSDXM() const;

    Ref<IKWO_YKYJ_TaxItemManagerEx> kind_;
    Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary_;
    Ref<IKWO_YKYJ_TaxItem> source_;
    Ref<IKWO_YKYJ_TaxItem> row_;
    int mode_;
    std::string funcCode_;
    std::string sdxm_;
    bool saved_ = false;
    bool showing_ = false;
    std::string snapshot_;
    std::map<std::string, QLineEdit*> edits_;             // by property path
    std::vector<std::pair<QString, std::string>> items_;  // cbxSDXM: name and code
};

// Opens the summary editor modally: mode 0 add, 1 modify, 2 browse, -1 browse with navigation. 0 when
// at least one save succeeded, else -1.
int ShowYKYJReportHzEdit(IKWO_YKYJ_TaxItemManagerEx* kind, IKWO_YKYJ_TaxItem* row, int mode,
                         const std::string& funcCode, std::function<void(int)> onSaved,
                         NavigateRow onNavigate);

}  // namespace kwo::ykyjscreens
