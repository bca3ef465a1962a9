#pragma once
// The classified kinds' editors: the shared editor with the rules each kind adds, described once per
// kind (FLSDEditRules), and the equity-transfer kind's detail dialog of its other deductions.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "classified/screens/FLSDScreenServices.h"
#include "ui/declaring/FrmTaxEditBase.h"
#include "ui/declaring/FrmTaxListBase.h"
#include "ui/views/frmDlgBase.h"

namespace kwo::flsdscreens {

// What one kind's editor adds to the shared one.
struct FLSDEditRules {
    // The income items the user chooses from (the dictionary's names); none: the kind's own item only.
    std::vector<const char*> items;
    // The items whose income is exempt as a whole: the exempt income follows the income.
    std::vector<const char*> exemptItems;
    // The items whose reduced ratio may be chosen (interest: 0701 and 0702); the shareholding months
    // and the ratio are choices of the kind.
    std::vector<const char*> ratioItems;
    bool ratioChoices = false;
    // Auction: with a proof of the property's value its cost, taxes and other deductions count and the
    // rate is 20 %; without, they are 0 and the rate is 3 % or 2 %.
    bool proofSwitch = false;
    // The tax-deferred pension: a quarter of the income is exempt.
    bool quarterExempt = false;
    // Equity transfer: the other deductions come from a detail of investment credit and other.
    bool otherDetail = false;
};

const FLSDEditRules& EditRulesOf(const FLSDScreenKind& kind);

class TfrmFLSDEdit : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    TfrmFLSDEdit(ui::ITaxListSource* source, QWidget* parent, const FLSDEditRules& rules);

    // "请录入明细" (equity transfer): the detail dialog of the working row.
    void btnQTHJClick();
    QPushButton* btnQTHJ = nullptr;

  protected:
    bool HasChoices(const std::string& propName) const override;
    QStringList Choices(const std::string& propName, int& defaultIndex) override;
    bool IsComputed(const std::string& propName) const override;
    void UserChanged(const std::string& propName) override;
    void AfterCalc() override;

  private:
    std::string Text(const std::string& prop);
    bool Is(const std::vector<const char*>& codes, const std::string& code) const;

    const FLSDEditRules& rules_;
    std::string proofShown_;
};

// "其他": investment credit (TZDK) and other (QT) of an equity-transfer row, their total at most the
// income; the row takes both with two decimals when saved.
class TfrmEditQTDetail : public ui::Tfrm_DlgBase {
    Q_OBJECT
  public:
    TfrmEditQTDetail(IBusinessObject* item, bool editable, QWidget* parent);

    // The checks; true closes the dialog with the values written back.
    bool btnSaveClick();
    void edtEdtTZDKChange();

    QLabel* lblGH;
    QLabel* lblXM;
    QLabel* lblZZLX;
    QLabel* lblZZHM;
    QLineEdit* edtEdtTZDK;
    QLineEdit* edtEdtQT;
    QLabel* lblQTSum;
    QLabel* lblHint;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  private:
    Ref<IBusinessObject> item_;
    Amount sum_;
};

// Shows the detail dialog modally; true when the user saved.
bool EditQTDetail(IBusinessObject* item, bool editable, QWidget* parent);

// The editor factory of a kind's list.
ui::TaxEditorFactory EditorFactoryOf(const FLSDScreenKind& kind);

}  // namespace kwo::flsdscreens
