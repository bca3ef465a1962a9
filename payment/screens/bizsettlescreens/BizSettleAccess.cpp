#include "payment/screens/bizsettlescreens/BizSettleAccess.h"

#include <QCoreApplication>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/settlescreens/SettleAccess.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::ui {

ISCJYTaxPayManager* GetSCJYTaxPayManager() {
    static ISCJYTaxPayManager* cell = nullptr;
    return GetCachedService(cell, "创建生产经营缴款管理接口失败！");
}

IHDXXManager* GetHDXXManager() {
    static IHDXXManager* cell = nullptr;
    return GetCachedService(cell, "创建核定信息管理接口失败！");
}

void NotifyScreenClosed() {
    Ref<ISubAppInfo> app = GetSCJYAppInfo();
    if (!app || app->GetMainViewHandle() == 0)
        return;
    if (QWidget* view = ViewFromHandle(app->GetMainViewHandle()))
        QCoreApplication::postEvent(view, new QEvent(kScjyPayScreenClosed));
}

QString KindName(int zzlx) {
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    return dict ? QString::fromStdString(dict->GetZZLXName(std::to_string(zzlx))) : QString();
}

QString ReportKindText(int kind) {
    return kind == 1   ? QString::fromUtf8(kPrepaymentDeclarationKind)
           : kind == 2 ? QString::fromUtf8(kAnnualSettlementKind)
                       : QString();
}

QString DeclareTypeText(int sblx) {
    return sblx == 0 ? QStringLiteral("正常申报") : sblx == 1 ? QStringLiteral("更正申报") : QString();
}

QString AgreementText(ISCJYTaxPayXYItem* agreement) {
    return agreement ? QString::fromStdString(agreement->GetYHHBMC() + "-" + agreement->GetJKZH())
                     : QString();
}

QString RecordText(ISCJYTaxPayManager* pay, ITaxPayItem* item, const std::string& key) {
    Ref<ISCJYTZZXX> investor = item->Investor();
    Ref<ISCJYQYXX> enterprise = item->Enterprise();
    if (key == "XM")
        return Utf8(investor->GetTZZXM());
    if (key == "ZZLX")
        return KindName(investor->GetZZLX());
    if (key == "ZZHM")
        return Utf8(investor->GetZZHM());
    if (key == "SKSSQQ")
        return DayText(enterprise->GetSKSSQQ());
    if (key == "SKSSQZ")
        return DayText(enterprise->GetSKSSQZ());
    if (key == "BBLX")
        return ReportKindText(item->GetDeclareInfo()->GetSBLB());
    if (key == "SBLX")
        return DeclareTypeText(investor->GetSBLX());
    if (key == "KKZT")
        return Utf8(pay->GetKKZTText(investor->GetKKZT()));
    if (key == "YHDZSPHM")
        return item->GetYHDZSPHM().empty() ? QStringLiteral("未打印") : QStringLiteral("已打印");
    if (key == "KKSJ")
        return investor->GetKKZT() == 1 ? Utf8(investor->GetKKSJ().substr(0, 10)) : QString();
    if (key == "JKQD")
        return item->GetYHDZSPHM().empty() ? QStringLiteral("网上缴款")
                                           : QString::fromUtf8(kBankCounterPayment);
    return key == "SJSE" || key == "ZNJ" ? FieldText(item, key) : QString();
}

std::vector<Ref<ITaxPayItem>> TickedRecords(TVSTGridViewer* grid) {
    std::vector<Ref<ITaxPayItem>> out;
    for (IInterface* row : grid->GetSelectedList())
        if (Ref<ITaxPayItem> item = Query<ITaxPayItem>(row))
            out.push_back(item);
    return out;
}

void KeepPayable(ISCJYTaxPayManager* pay, ITaxPayItems* items) {
    for (int i = items->GetCount() - 1; i >= 0; --i) {
        Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
        if (item->GetHQQSXXJG() == 2)
            continue;
        if (item->GetHQQSXXJG() == 1)
            pay->GetTaxPaymentResult(item.get(), ScreenProgress().get());
        items->Delete(i);
    }
}

std::string InvestorLead(ITaxPayItem* item) {
    Ref<ISCJYTZZXX> investor = item->Investor();
    return investor->GetTZZXM() + "[" + KindName(investor->GetZZLX()).toStdString() + "：" +
           investor->GetZZHM() + "]";
}

}  // namespace kwo::ui
