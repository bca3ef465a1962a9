#pragma once
// The editor of one withholding row: one payee, the month, the income item, and the amounts its income
// kind carries. The kind's column layout says which amounts there are and which the user types; the row
// recomputes what follows from them after every change, and its manager checks and saves it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/views/frmCustomedDlg.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

// 0 add, 1 modify, 2 browse.
enum class EditMode { Add = 0, Modify = 1, Browse = 2 };

class TFrm_YJYKReportEdit : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TFrm_YJYKReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode);

    // Checks and saves the row; true when it was saved.
    bool DoSave();
    bool Saved() const { return saved_; }
    // Told after each save: 0 after an insert, 1 after an update.
    std::function<void(int update)> OnSaved;

    QComboBox* cbxNsr;  // the payee, "证照号码[姓名]"
    QLineEdit* Edit(const std::string& propName) const;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void InstallFieldRules();
    std::optional<Amount> DefaultMSSD() const;
    void ShowRow(QLineEdit* skip = nullptr);
    void TakeView();
    void PayeeChosen(int index);
    std::string Snapshot() const;
    // Asks about unsaved changes: true when the dialog may close.
    bool MayClose();

    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItem> source_;
    Ref<IKWO_YKYJ_TaxItem> row_;
    EditMode mode_;
    bool exists_ = false;
    bool saved_ = false;
    bool showing_ = false;
    bool closing_ = false;
    std::string snapshot_;
    std::string incomeAtEntry_;
    std::map<std::string, QLineEdit*> edits_;  // by property path
    std::vector<Ref<INsrItem>> payees_;
};

// Opens the editor modally; 0 when at least one save succeeded, else -1.
int ShowYKYJReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                       std::function<void(int)> onSaved);

}  // namespace kwo::ykyjscreens
