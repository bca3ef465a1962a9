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
    QStringList Choices(const std::string& propName) override;
};

// The editor factory of a kind's list.
ui::TaxEditorFactory EditorFactoryOf(const FJMScreenKind& kind);

}  // namespace kwo::fjmscreens
