#include "deductions/screens/NsrPickers.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"

namespace kwo::ui {

void FillNsrPickers(TIntelligentSearch& xm, TIntelligentSearch& zzhm) {
    xm.ClearItems();
    zzhm.ClearItems();
    xm.SetDefaultText(QString::fromUtf8(ui::kNameHint));
    zzhm.SetDefaultText(QString::fromUtf8(ui::kIdNumberHint));
    ITaxNsrManager* payees = GetTaxNsrManager();
    Ref<INsrItems> all = payees ? payees->GetNsrItemsForScreens() : Ref<INsrItems>();
    for (int i = 0; all && i < all->GetCount(); ++i) {
        Ref<INsrItem> p = all->GetNsrItem(i);
        if (!p || p->IsAbnormal())
            continue;
        const QString name = QString::fromStdString(p->GetXM());
        const QString gh = QString::fromStdString(p->GetGH());
        const QString key = QString::fromStdString(p->GetSearchKey());
        // The payee manager's list keeps the payees alive while a dialog is open.
        const QVariant payload =
            QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<uintptr_t>(p.get())));
        if (!name.isEmpty())
            xm.AddItemWithKey(ui::PayeeChoiceText(name, gh, QString::fromStdString(p->GetZZHM())), key,
                              payload);
        zzhm.AddItemWithKey(QStringLiteral("%1[%2]").arg(QString::fromStdString(p->GetZZHM()), name), key,
                            payload);
    }
}

Ref<INsrItem> PickedNsr(const QVariant& payload) {
    return Ref<INsrItem>(reinterpret_cast<INsrItem*>(static_cast<uintptr_t>(payload.toULongLong())));
}

void ShowNsrInPickers(INsrItem* payee, TIntelligentSearch& xm, TKWOEdit& zzlx, TIntelligentSearch& zzhm) {
    const bool named = payee && !payee->GetXM().empty();
    xm.SetText(named ? QString::fromStdString(payee->GetXM()) : QString());
    zzlx.setText(named ? QString::fromStdString(GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()))
                       : QString());
    zzhm.SetText(named ? QString::fromStdString(payee->GetZZHM()) : QString());
}

}  // namespace kwo::ui
