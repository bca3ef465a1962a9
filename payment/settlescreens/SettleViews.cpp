// The payment screens' function codes; a code not in the table opens nothing and answers 0.

#include "payment/settlescreens/FrmPayTaxR7LSCX.h"
#include "payment/settlescreens/FrmPayTaxR7SKJNMain.h"
#include "payment/settlescreens/FrmPayTaxYHDJKPZView.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views(
    {
        {"07-01-00-00", "PayTaxR7SKJN",
         [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_PayTaxR7SKJNMain; }},
        {"07-02-00-00", "PayTaxR7LSCX",
         [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_PayTaxR7LSCXMain; }},
        {"07-03-00-00", "PayTaxYHDJKPZ",
         [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_PayTaxYHDJKPZView; }},
    },
    0);

}  // namespace
