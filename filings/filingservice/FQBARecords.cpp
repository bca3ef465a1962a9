#include "filings/filingservice/FQBARecords.h"

#include <exception>
#include <string>

#include "filings/filingservice/FilingKinds.h"
#include "filings/filingservice/FilingPayees.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

// The kinds of the heads and of the rows.
using HeadKind = FilingKind<IKWO_YHBA_FQBADeclareInfo, int>;
constexpr HeadKind kHeadKinds[] = {
    {fqbaGPQQ, &MakeFilingRecord<IKWO_YHBA_FQBADeclareInfo, TFQBAGPQQDeclareInfo>},
    {fqbaGQJL, &MakeFilingRecord<IKWO_YHBA_FQBADeclareInfo, TFQBAGQJLDeclareInfo>},
    {fqbaZZGB, &MakeFilingRecord<IKWO_YHBA_FQBADeclareInfo, TFQBAZZGBDeclareInfo>},
};

using RowKind = FilingKind<IKWO_YHBA_FQBAItem, int>;
constexpr RowKind kRowKinds[] = {
    {fqbaGPQQ, &MakeFilingRecord<IKWO_YHBA_FQBAItem, TFQBAGPQQItem>},
    {fqbaGQJL, &MakeFilingRecord<IKWO_YHBA_FQBAItem, TFQBAGQJLItem>},
    {fqbaZZGB, &MakeFilingRecord<IKWO_YHBA_FQBAItem, TFQBAZZGBItem>},
};

}  // namespace

bool FailCheck(std::string& message, std::string& field, const std::string& text, const std::string& name) {
    message = text;
    field = name;
    return false;
}

KWO_FIELD_CLASS_PROPS(TFQBADeclareInfo, TBusinessObject, KWO_FQBA_HEAD_FIELDS)

std::string TFQBADeclareInfo::GetFQBALBMC() {
    try {
        return GetFQBALXCodeDict()->GetNameByCode(std::to_string(FQBALB_));
    } catch (const std::exception&) {
        return {};
    }
}

bool TFQBADeclareInfo::CheckData(std::string& message, std::string& field) {
    message.clear();
    field.clear();
    if (FQBALB_ < fqbaGPQQ || FQBALB_ > fqbaZZGB)
        return FailCheck(message, field, "请选择分期备案类别。", "FQBALB");
    if (LXR_.empty())
        return FailCheck(message, field, kContactMissingText, "LXR");
    if (DH_.empty())
        return FailCheck(message, field, kPhoneMissingText, "DH");
    if (DH_.find_first_not_of("0123456789-") != std::string::npos)
        return FailCheck(message, field, kPhoneCharactersText, "DH");
    if (GBZE_ < Amount())
        return FailCheck(message, field, "股本总额不能小于0。", "GBZE");
    return CheckKind(message, field);
}

bool TFQBADeclareInfo::CheckKind(std::string&, std::string&) {
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAGPQQDeclareInfo, TFQBADeclareInfo, KWO_FQBA_GPQQ_HEAD_FIELDS)

bool TFQBAGPQQDeclareInfo::CheckKind(std::string& message, std::string& field) {
    if (FQJSLB_ != 1 && FQJSLB_ != 2)
        return FailCheck(message, field, "请选择分期缴税类别。", "FQJSLB");
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAGQJLDeclareInfo, TFQBADeclareInfo, KWO_FQBA_GQJL_HEAD_FIELDS)

bool TFQBAGQJLDeclareInfo::CheckKind(std::string& message, std::string& field) {
    if (GXJSQYZSBH_.empty())
        return FailCheck(message, field, "高新技术企业证书编号不能为空。", "GXJSQYZSBH");
    if (MGJG_ <= Amount())
        return FailCheck(message, field, "每股价格必须大于0。", "MGJG");
    if (GQJGQDFF_ < 1 || GQJGQDFF_ > 4)
        return FailCheck(message, field, "请选择股权价格确定方法。", "GQJGQDFF");
    if (GQJGQDFF_ == 4 && GQJGQDFFXX_.empty())
        return FailCheck(message, field, "请填写其他合理方法的说明。", "GQJGQDFFXX");
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAZZGBDeclareInfo, TFQBADeclareInfo, KWO_FQBA_ZZGB_HEAD_FIELDS)

Amount TFQBAZZGBDeclareInfo::GetZZJEParts() {
    return WFPLRZZJE_ + YYGJZZJE_ + ZBGJZZJE_;
}

bool TFQBAZZGBDeclareInfo::CheckKind(std::string& message, std::string& field) {
    if (GXJSQYZSBH_.empty())
        return FailCheck(message, field, "高新技术企业证书编号不能为空。", "GXJSQYZSBH");
    if (YGRS_ <= 0)
        return FailCheck(message, field, "企业职工人数必须大于0。", "YGRS");
    if (GetZZJEParts() <= Amount())
        return FailCheck(message, field, "转增股本金额必须大于0。", "WFPLRZZJE");
    return true;
}

Ref<IKWO_YHBA_FQBADeclareInfo> NewFQBADeclareInfo(int kind) {
    return MakeOfKind(kHeadKinds, kind);
}

Ref<IKWO_YHBA_FQBADeclareInfo> TFQBADeclareInfos::GetDeclareInfo(int index) {
    return Query<IKWO_YHBA_FQBADeclareInfo>(GetItem(index));
}

Ref<IKWO_YHBA_FQBADeclareInfo> TFQBADeclareInfos::FindDeclareInfo(const std::string& uniqueDeclareID) {
    if (uniqueDeclareID.empty())
        return {};
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_YHBA_FQBADeclareInfo> info = GetDeclareInfo(i);
        if (info && info->GetUniqueDeclareID() == uniqueDeclareID)
            return info;
    }
    return {};
}

KWO_FIELD_CLASS_PROPS(TFQBAItem, TBusinessObject, KWO_FQBA_ITEM_FIELDS)

Ref<INsrItem> TFQBAItem::GetNsrItem() {
    return HeldPayee(payee_, NSRID_);
}

void TFQBAItem::SetNsrItem(INsrItem* payee) {
    HoldPayee(payee_, NSRID_, payee);
}

bool TFQBAItem::CheckData(std::string& message, std::string& field) {
    message.clear();
    field.clear();
    if (NSRID_.empty())
        return FailCheck(message, field, "请选择人员。", "XM");
    return CheckKind(message, field);
}

bool TFQBAItem::CheckKind(std::string&, std::string&) {
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAGPQQItem, TFQBAItem, KWO_FQBA_GPQQ_ITEM_FIELDS)

bool TFQBAGPQQItem::CheckKind(std::string& message, std::string& field) {
    if (YJZQMC_.empty())
        return FailCheck(message, field, "有价证券名称不能为空。", "YJZQMC");
    if (XQRGSL_ <= 0)
        return FailCheck(message, field, "行权（认购）数量必须大于0。", "XQRGSL");
    if (FQYS_ < 1 || FQYS_ > 6)
        return FailCheck(message, field, "分期月数应在1至6之间。", "FQYS");
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAGQJLItem, TFQBAItem, KWO_FQBA_GQJL_ITEM_FIELDS)

bool TFQBAGQJLItem::CheckKind(std::string& message, std::string& field) {
    if (GQJLSJ_.IsEmptyDate())
        return FailCheck(message, field, "股权奖励时间不能为空。", "GQJLSJ");
    if (CGBL_ < Amount() || CGBL_ > Amount::FromYuan(100))
        return FailCheck(message, field, "持股比例应在0至100之间。", "CGBL");
    return true;
}

KWO_FIELD_CLASS_PROPS(TFQBAZZGBItem, TFQBAItem, KWO_FQBA_ZZGB_ITEM_FIELDS)

bool TFQBAZZGBItem::CheckKind(std::string& message, std::string& field) {
    if (CGBL_ <= Amount() || CGBL_ > Amount::FromYuan(100))
        return FailCheck(message, field, "持股比例应大于0且不超过100。", "CGBL");
    return true;
}

Ref<IKWO_YHBA_FQBAItem> NewFQBAItem(int kind) {
    return MakeOfKind(kRowKinds, kind);
}

Ref<IKWO_YHBA_FQBAItem> TFQBAItems::GetFQBAItem(int index) {
    return Query<IKWO_YHBA_FQBAItem>(GetItem(index));
}

}  // namespace kwo
