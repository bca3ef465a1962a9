#include "declaring/screens/GQZRScreenSource.h"

#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

TAttachedForm GQZRAttachedForm(IGQZRFB_Manager* manager, const std::string& name, const std::string& funcCode,
                               bool reload) {
    TAttachedForm form;
    form.name = name;
    form.funcCode = funcCode;
    if (!manager) {
        form.stateText = "无需填写";
        return form;
    }
    if (reload && !manager->Init(GetUIService() ? GetUIService()->GetProgressView().get() : nullptr))
        ShowInfoMessage(manager->GetErrorInfo()->GetErrorMsg());
    Ref<IGQZR_Items> items = manager->GetItems();
    form.payees = items->GetNsrCount();
    form.state = items->GetFillState();
    switch (form.state) {
        case 1:
            form.stateText = "未填写";
            break;
        case 2:
            form.stateText = "已填写";
            break;
        case 3:
            form.stateText = kPartlyUnfilledText;
            break;
        default:
            form.stateText = "无需填写";
    }
    form.canDeclare = manager->GetCanDeclare();
    if (!form.canDeclare)
        form.checkMessage = manager->GetErrorInfo()->GetErrorMsg();
    return form;
}

std::string GQZRRecordText(IGQZR_Item* record, const std::string& prop) {
    if (!record)
        return {};
    if (prop == "ZZLX")
        return GetZZLXCodeDict()->GetNameByCode(record->GetZZLX());
    if (prop == "TXZT")
        return record->IsFilled() ? "已填写" : "未填写";
    if (prop == "CZ")
        return record->IsFilled() ? "查看" : "填写";
    if (prop == "CWXX") {
        Ref<INsrItem> payee = record->GetNsr();
        if (!payee)
            return "无对应的人员信息。";
        if (payee->IsAbnormal())
            return "人员状态为非正常。";
        return "未填写股权转让所得，无需填写股权转让信息表。";
    }
    return record->GetPropTextByName(prop);
}

}  // namespace kwo::ui
