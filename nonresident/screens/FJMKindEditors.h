#pragma once
// The non-resident kinds' editors: the shared editor, and for the kinds with rules of their own a
// subclass that adds them.

#include <memory>

#include "nonresident/screens/FJMScreenServices.h"
#include "ui/declaring/FrmTaxEditBase.h"
#include "ui/declaring/FrmTaxListBase.h"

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
// interest its income items and taxed shares, incidental income its prize items, auction income
// whether a proof of the property value is given.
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

  private:
    std::vector<std::string> columns_;
};

// The editor factory of a kind's list.
ui::TaxEditorFactory EditorFactoryOf(const FJMScreenKind& kind);

}  // namespace kwo::fjmscreens
