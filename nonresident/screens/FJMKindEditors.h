#pragma once
// The non-resident kinds' editors: the shared editor, and for the kinds with rules of their own a
// subclass that adds them.

#include <QComboBox>
#include <QRadioButton>
#include <memory>

#include "declaring/screens/FrmEditQTDetail.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

// Compensation for ending a labour contract: the exempt part is at most three local average annual
// wages; the editor shows the average wage and refuses a larger exempt income before the save.
class TfrmEditJCLDHTYCXBC : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    TfrmEditJCLDHTYCXBC(ui::ITaxListSource* source, QWidget* parent);
    Amount Ceiling() const { return ceiling_; }

  protected:
    bool CheckBeforeSave(std::string& message) override;

  private:
    Amount ceiling_;
};

// Labour remuneration: the income item follows the payee's employment type (insurance agents and
// securities brokers their own item, others general or other labour remuneration); a listed row keeps
// its item.
class TfrmEditLWBC : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    using ui::TfrmTaxEditBase::TfrmTaxEditBase;

  protected:
    bool HasChoices(const std::string& propName) const override { return propName == "SDXM"; }
    QStringList Choices(const std::string& propName, int& defaultIndex) override;
};

// The kinds whose columns offer choices: royalties and interest the treaty rates ("不享受" first),
// interest its income items and taxed shares, incidental income its prize items.
class TfrmEditChoices : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    TfrmEditChoices(ui::ITaxListSource* source, QWidget* parent, std::vector<std::string> choiceColumns);

  protected:
    bool HasChoices(const std::string& propName) const override;
    QStringList Choices(const std::string& propName, int& defaultIndex) override;
    // The treaty kinds compute the reduced tax from the treaty rate.
    bool IsComputed(const std::string& propName) const override {
        return propName == "JMSE" && HasChoices("XDSL");
    }
    void UserChanged(const std::string& propName) override;
    // The income items whose income is exempt as a whole: the exempt income follows the income typed,
    // and with `onItemChange` also the item chosen.
    void SetExemptItems(std::vector<std::string> items, bool onItemChange) {
        exemptItems_ = std::move(items);
        exemptOnItemChange_ = onItemChange;
    }

  private:
    std::vector<std::string> columns_;
    std::vector<std::string> exemptItems_;
    bool exemptOnItemChange_ = false;
    // Whether the exempt income is the whole income an exempt item filled (another item takes it back).
    bool exemptFilled_ = false;
};

// Interest, dividends and bonuses: besides the choices, "汇总申报类型：", a summary declaration under
// a pseudo payee (a listed company's shareholder group, the rural credit cooperative) instead of one of
// the agent's payees. The form keeps it hidden; the rule holds when it is shown.
class TfrmEditLGH : public TfrmEditChoices {
    Q_OBJECT
  public:
    TfrmEditLGH(ui::ITaxListSource* source, QWidget* parent);
    // 0 "－请选择－" forgets the pseudo payee, 1 the shareholder group, 2 the rural credit cooperative.
    void cbbEdtNCXYSSelect(int index);

    QWidget* pnlNCXYS;
    QComboBox* cbbEdtNCXYS;

  protected:
    void Prepared() override;
    void HeaderCleared() override;
};

// Incidental income: besides the prize items, "申报方式：", a detail declaration for one of the
// agent's payees or a summary one under the summary pseudo payee, offered while the system setting
// allows summaries.
class TfrmEditORSD : public TfrmEditChoices {
    Q_OBJECT
  public:
    TfrmEditORSD(ui::ITaxListSource* source, QWidget* parent);
    // Either radio button: the row's payee follows the way chosen.
    void rbSBLXClick();

    QWidget* pnlSBFS;
    QRadioButton* rbMXSB;
    QRadioButton* rbHZSB;

  protected:
    void Prepared() override;
    void HeaderCleared() override;
};

// Auction income: with a proof of the property value the value, the allowed taxes and the other
// deductions are entered and the income is taxed at 20 %; without one those stay empty and the clerk
// chooses 3 % or 2 %.
class TfrmEditPMSD : public TfrmEditChoices {
    Q_OBJECT
  public:
    TfrmEditPMSD(ui::ITaxListSource* source, QWidget* parent);
    bool ProofGiven() const;

  protected:
    QStringList Choices(const std::string& propName, int& defaultIndex) override;
    void UserChanged(const std::string& propName) override;
    void AfterCalc() override;

  private:
    int shownProof_ = -1;
};

// Equity transfer: the other deductions may be entered in detail (investment deduction and the rest)
// through the detail button, which the form keeps hidden.
class TfrmEditGQZR : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    TfrmEditGQZR(ui::ITaxListSource* source, QWidget* parent);
    void btnQTHJClick();

    QPushButton* btnQTHJ;
};

// This module's detail dialog of the equity transfer's other deductions.
inline constexpr ui::TQTDetailTexts kQTDetailTexts{.title = "股权转让所得其他扣除明细填写",
                                                   .aboveIncome = "[其他合计]不能大于[收入][%1]"};

// The kind's own captions of its editor's fields and the fields whose labels carry help.
ui::TFieldTexts FieldTextsOf(const FJMScreenKind& kind);

// The editor factory of a kind's list.
ui::TaxEditorFactory EditorFactoryOf(const FJMScreenKind& kind);

}  // namespace kwo::fjmscreens
