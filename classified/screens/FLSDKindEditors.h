#pragma once
// The classified kinds' editors: the shared editor with the rules each kind adds, described once per
// kind (FLSDEditRules), and the equity-transfer kind's detail dialog of its other deductions.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string>
#include <vector>

#include "classified/screens/FLSDScreenServices.h"
#include "declaring/screens/FrmEditQTDetail.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/screens/FrmTaxListBase.h"

namespace kwo::flsdscreens {

// What one kind's editor adds to the shared one.
struct FLSDEditRules {
    // The income items the user chooses from (the dictionary's names); none: the kind's own item only.
    std::vector<const char*> items = {};
    // The items whose income is exempt as a whole: the exempt income follows the income.
    std::vector<const char*> exemptItems = {};
    // The items whose reduced ratio may be chosen (interest: 0701 and 0702); the shareholding months
    // and the ratio are choices of the kind.
    std::vector<const char*> ratioItems = {};
    bool ratioChoices = false;
    // Auction: with a proof of the property's value its cost, taxes and other deductions count and the
    // rate is 20 %; without, they are 0 and the rate is 3 % or 2 %.
    bool proofSwitch = false;
    // The tax-deferred pension: a quarter of the income is exempt.
    bool quarterExempt = false;
    // Equity transfer: the other deductions come from a detail of investment credit and other.
    bool otherDetail = false;
    // Interest: "汇总申报类型：", a virtual payee (a listed company's shareholder group, the rural credit
    // cooperative) instead of a real one, offered while the system setting shows them; an income above
    // the amounts' limit is told at once.
    bool virtualPayees = false;
    // Incidental and other income: "申报方式：", a detail or a summary declaration, offered while the
    // system setting allows summaries; with `freshRowPerWay` each way chosen starts a new row.
    bool summaryWay = false;
    bool freshRowPerWay = false;
    // The captions that carry their field's help.
    std::vector<const char*> hinted = {};
};

const FLSDEditRules& EditRulesOf(const FLSDScreenKind& kind);

class TfrmFLSDEdit : public ui::TfrmTaxEditBase {
    Q_OBJECT
  public:
    TfrmFLSDEdit(ui::ITaxListSource* source, QWidget* parent, const FLSDEditRules& rules);

    // "请录入明细" (equity transfer): the detail dialog of the working row.
    void btnQTHJClick();
    // A virtual payee chosen (entry 0, "－请选择－", goes back to the real payees).
    void cbbEdtXnnsrSelect(int index);
    // "明细申报" and "汇总申报".
    void rBtnMXClick();
    void rBtnHZSBClick();

    QPushButton* btnQTHJ = nullptr;
    QWidget* pnlXnnsr = nullptr;
    QComboBox* cbbEdtXnnsr = nullptr;
    QWidget* pnlHZSB = nullptr;
    QRadioButton* rBtnMX = nullptr;
    QRadioButton* rBtnHZSB = nullptr;

  protected:
    void Prepared() override;
    void PayeeSelected() override;
    void HeaderCleared() override;
    std::string IncomeSectionCaption() const override;
    bool PayeeChosen() const override;
    bool HasChoices(const std::string& propName) const override;
    QStringList Choices(const std::string& propName, int& defaultIndex) override;
    bool IsComputed(const std::string& propName) const override;
    int TypedLength(const std::string& propName) const override;
    void UserChanged(const std::string& propName) override;
    void AfterCalc() override;
    void NotesBeforeSave(const std::string& errorJson) override;
    void ShowCheckErrors(const std::string& errorJson) override;

  private:
    std::string Text(const std::string& prop) const;
    bool Is(const std::vector<const char*>& codes, const std::string& code) const;
    // Whether the agent is a listed company (false when that cannot be told).
    static bool AgentListed();
    // Binds the working row to a reserved payee; false (the reason shown) when it is not the agent's.
    bool BindReservedPayee(const std::string& nsrid, bool freshRow);
    // The donation and reduction fields a reserved payee has none of.
    void ApplyDeductions();
    void SetHints();
    void IncomeTyped(const QString& text);

    const FLSDEditRules& rules_;
    std::string proofShown_;
    bool deductions_ = true;
    // Whether the exempt income is the whole income an exempt item filled (another item takes it back).
    bool exemptFilled_ = false;
    std::map<std::string, bool> layoutReadOnly_;  // the deduction fields as the layout has them
};

// This module's detail dialog of the equity transfer's other deductions ("其他"): investment credit
// (TZDK) and other (QT), their total at most the income.
inline constexpr ui::TQTDetailTexts kQTDetailTexts{.title = "其他扣除明细",
                                                   .aboveIncome = "[投资抵扣+其他]不能大于[收入][%1]"};

// The editor factory of a kind's list.
ui::TaxEditorFactory EditorFactoryOf(const FLSDScreenKind& kind);

}  // namespace kwo::flsdscreens
