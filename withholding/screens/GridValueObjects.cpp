#include "withholding/screens/GridValueObjects.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItemHZXM.h"

namespace kwo::ykyjscreens {

TTaxItemValueObject::TTaxItemValueObject(IKWO_YKYJ_TaxItemManagerEx* manager,
                                         IKWO_YKYJ_TaxItemManagerEx* summary)
    : manager_(manager), summary_(summary) {}

bool IsSummaryRow(IInterface* row) {
    return row && static_cast<bool>(Query<IKWO_YKYJ_TaxItemHZXM>(row));
}

PropValue TTaxItemValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    try {
        Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(instance);
        if (!item || propName.empty())
            return {};
        const bool summaryRow = IsSummaryRow(instance);
        if (summaryRow && propName == "XM")
            return std::string("汇总申报");
        if (!item->PropExists(propName))
            return std::string("--");
        IKWO_YKYJ_TaxItemManagerEx* manager = summaryRow && summary_ ? summary_.get() : manager_.get();
        // A column the summary rows do not carry reads as not applicable rather than blank.
        if (summaryRow && summary_)
            if (Ref<IColumnInfos> layout = summary_->GetColumnInfos();
                layout && layout->IndexOfPropName(propName) < 0)
                return std::string("--");
        return manager ? manager->GetTextByPropName(item.get(), propName) : item->GetPropTextByName(propName);
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemValueObject.GetValue]") + e.what());
        return {};
    }
}

TTaxItemBaseErrorValueObject::TTaxItemBaseErrorValueObject(IKWO_YKYJ_TaxItemManagerEx* manager)
    : manager_(manager) {}

std::string TTaxItemBaseErrorValueObject::FormatErrorMsg(IKWO_YKYJ_TaxItem* item) {
    std::string text;
    try {
        const std::string messages = item ? item->GetErrorMsg() : std::string();
        if (messages.empty())
            return text;
        const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
        if (!list.is_array())
            return text;
        Ref<IColumnInfos> layout = manager_ ? manager_->GetColumnInfos() : Ref<IColumnInfos>();
        for (const auto& entry : list) {
            if (!entry.is_object() || entry.value("Type", "") == "Hint")
                continue;
            const std::string prop = entry.value("PropName", "");
            std::string label;
            if (layout)
                if (const int index = layout->IndexOfPropName(prop); index >= 0)
                    label = layout->GetItem(index)->GetCaption();
            text += "[" + (label.empty() ? prop : label) + "]错误：" + entry.value("ErrorMsg", "");
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemBaseErrorValueObject.FormatErrorMsg]") + e.what());
    }
    return text;
}

PropValue TTaxItemBaseErrorValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    try {
        Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(instance);
        if (!item)
            return {};
        if (propName == "ERRORMSG")
            return FormatErrorMsg(item.get());
        if (propName == "SDXM")
            return GetItemDicts()->GetSDXMName(item->GetPropTextByName("SDXM"));
        if (propName == "ZZLX")
            return GetZZLXCodeDict()->GetNameByCode(item->GetPropTextByName("ZZLX"));
        return item->GetPropTextByName(propName);
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemBaseErrorValueObject.GetValue]") + e.what());
        return {};
    }
}

PropValue TTaxCalcItemValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    try {
        Ref<IYKYJCalcItem> item = Query<IYKYJCalcItem>(instance);
        if (!item)
            return std::string();
        Ref<INsrItem> payee = item->GetNsrItem();
        if (!payee)
            if (ITaxNsrManager* payees = ui::GetTaxNsrManager())
                payee = payees->FindNsrItemByNSRID(item->GetNSRID());
        if (propName == "SDXM") {
            if (!item->GetSDZM().empty())
                return GetItemDicts()->GetSDXMName(item->GetSDZM());
            if (item->GetSDXM() != "0100")
                return GetItemDicts()->GetSDXMName(item->GetSDXM());
            std::string name = GetItemDicts()->GetSDXMName("0101");
            return name.find("所得") == std::string::npos ? name + "所得" : name;
        }
        if (propName == "GH")
            return payee ? payee->GetGH() : std::string();
        if (propName == "XM")
            return payee ? payee->GetXM() : item->GetXM();
        if (propName == "ZZHM")
            return payee ? payee->GetZZHM() : item->GetZZHM();
        if (propName == "ZZLX") {
            const std::string code = payee ? payee->GetZZLX() : item->GetZZLX();
            return code.empty() ? code : GetZZLXCodeDict()->GetNameByCode(code);
        }
        return item->GetPropTextByName(propName);
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxCalcItemValueObject.GetValue]") + e.what());
        return std::string();
    }
}

PropValue TJMSXItemBaseErrorValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    try {
        Ref<IKWO_YKYJ_JMSummary> summary = Query<IKWO_YKYJ_JMSummary>(instance);
        if (!summary)
            return {};
        Ref<INsrItem> payee = summary->GetNsrItem();
        if (!payee)
            if (ITaxNsrManager* payees = ui::GetTaxNsrManager())
                payee = payees->FindNsrItemByNSRID(summary->GetNSRID());
        if (propName == "ERRORMSG") {
            if (!payee)
                return "无此人信息:NSRID[" + summary->GetNSRID() + "]";
            switch (summary->GetJMFS()) {
                case 0:
                    return std::string("未填写减税收入，无需填写减免事项附表");
                case 1:
                    return std::string(kNoExemptNoScheduleText);
                default:
                    return std::string("未知");
            }
        }
        if (!payee)
            return summary->GetPropTextByName(propName);
        if (propName == "ZZLX")
            return GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
        if (propName == "XM")
            return payee->GetXM();
        if (propName == "ZZHM")
            return payee->GetZZHM();
        if (propName == "GH")
            return payee->GetGH();
        return {};
    } catch (const std::exception& e) {
        TraceError(std::string("[TJMSXItemBaseErrorValueObject.GetValue]") + e.what());
        return {};
    }
}

}  // namespace kwo::ykyjscreens
