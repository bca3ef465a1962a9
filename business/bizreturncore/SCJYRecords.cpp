/*
 * Holds the business-income declaration in memory: a head owns a list of investor rows, and each
 * row carries its relief, health and pension lists. Append prepares a new row with empty lists and
 * zero amounts before it is filled. The head's state flags are stored, not live, so RefreshState
 * has to run again after rows are added, removed or change state. The prepayment classes extend
 * the same row and head with further amounts and repeat the reset steps for them.
 */
#include "business/bizreturncore/SCJYRecords.h"

namespace kwo {

// Investor row.

KWO_FIELD_CLASS_PROPS(TSCJYTZZItem, TBusinessObject, KWO_SCJY_TZZ_FIELDS, KWO_SCJY_RULED_PROPERTY)

Amount TSCJYTZZItem::GetYNSSDE() {
    // Reading also repairs the field: a stored -5 becomes 0 and stays 0. YNSSDEProp gives the same
    // answer without writing.
    if (YNSSDE_ < Amount())
        YNSSDE_ = Amount();
    return YNSSDE_;
}

void TSCJYTZZItem::SetYNSSDE(Amount value) {
    YNSSDE_ = value < Amount() ? Amount() : value;
}

Amount TSCJYTZZItem::YNSSDEProp() const {
    return YNSSDE_ < Amount() ? Amount() : YNSSDE_;
}

DateTime TSCJYTZZItem::SetOr2000(DateTime value) {
    // A time at or before the zero point of Millis counts as unset and becomes 1 January 2000.
    return value.Millis() > 0 ? value : *DateTime::FromParts(2000, 1, 1);
}

Ref<ISCJYJMSXItems> TSCJYTZZItem::GetJMSXItems() {
    return Query<ISCJYJMSXItems>(jmsx_);
}
void TSCJYTZZItem::SetJMSXItems(ISCJYJMSXItems* items) {
    // The list is held as a plain IInterface, so the getter has to query the typed interface
    // again.
    jmsx_ = Query<IInterface>(items);
}
Ref<ISYJKBXItems> TSCJYTZZItem::GetSYJKBXItems() {
    return Query<ISYJKBXItems>(syjkbx_);
}
void TSCJYTZZItem::SetSYJKBXItems(ISYJKBXItems* items) {
    syjkbx_ = Query<IInterface>(items);
}
Ref<ISCJYSYYLBXItems> TSCJYTZZItem::GetSYYLBXItems() {
    return Query<ISCJYSYYLBXItems>(syylbx_);
}
void TSCJYTZZItem::SetSYYLBXItems(ISCJYSYYLBXItems* items) {
    syylbx_ = Query<IInterface>(items);
}

void TSCJYTZZItem::InitMoney() {
    QNYNSSDE_ = SL_ = YNSSDE_ = FPBL_ = Amount();
    // RefreshState treats state 1 as editable, so a fresh row counts as undeclared.
    SBZT_ = 1;
}

void TSCJYTZZItem::AttachEmptyLists() {
    SetSYJKBXItems(Ref<ISYJKBXItems>(new TSYJKBXItems).get());
    SetSYYLBXItems(Ref<ISCJYSYYLBXItems>(new TSCJYSYYLBXItems).get());
    SetJMSXItems(Ref<ISCJYJMSXItems>(new TSCJYJMSXItems).get());
}

// Investor list.

Ref<ISCJYTZZItem> TSCJYTZZItems::NewItem() {
    return Ref<ISCJYTZZItem>(new TSCJYTZZItem);
}

Ref<ISCJYTZZItem> TSCJYTZZItems::Append(TSCJYTZZItem* row) {
    // The Ref takes hold of the raw pointer before anything else runs. Fill the row after this
    // call, since InitMoney overwrites its amounts and SBZT.
    Ref<ISCJYTZZItem> item(row);
    row->AttachEmptyLists();
    row->InitMoney();
    Add(item.get());
    return item;
}

Ref<ISCJYTZZItem> TSCJYTZZItems::FindByZZHM(const std::string& zzhm) {
    // Compares the number alone and returns the first match; use FindByZZLXZZHM where ZZLX must
    // agree too.
    for (int i = 0; i < GetCount(); ++i)
        if (Ref<ISCJYTZZItem> row = GetTZZItem(i); row && row->GetZZHM() == zzhm)
            return row;
    return nullptr;
}

Ref<ISCJYTZZItem> TSCJYTZZItems::FindByZZLXZZHM(int zzlx, const std::string& zzhm) {
    for (int i = 0; i < GetCount(); ++i)
        if (Ref<ISCJYTZZItem> row = GetTZZItem(i); row && row->GetZZHM() == zzhm && row->GetZZLX() == zzlx)
            return row;
    return nullptr;
}

Ref<ISCJYTZZItem> TSCJYTZZItems::GetTZZItem(int index) {
    return Query<ISCJYTZZItem>(GetItem(index));
}

// Enterprise head.

KWO_FIELD_CLASS_PROPS(TSCJYEnterpriseInfo, TBusinessObject, KWO_SCJY_QY_FIELDS, KWO_SCJY_COMPUTED_PROPERTY)

void TSCJYEnterpriseInfo::Reset() {
    items_->Clear();
}

void TSCJYEnterpriseInfo::RefreshState() {
    const int count = items_->GetCount();
    // An empty list leaves both flags false, so "all undeclared" needs at least one row.
    hasInvestors_ = allUndeclared_ = count > 0;
    hasDeclared_ = hasCorrection_ = false;
    for (int i = 0; i < count; ++i) {
        Ref<ISCJYTZZItem> row = items_->GetTZZItem(i);
        const int state = row->GetSBZT();
        const bool editable = state == 1 || state == 3;
        allUndeclared_ = allUndeclared_ && editable;
        // A row in state 4 counts as declared unless its ZFZT is "2". Rows in states 1 and 4 with
        // ZFZT "0" give hasDeclared_ true and allUndeclared_ false.
        if (state == 4 && row->GetPropTextByName("ZFZT") != "2")
            hasDeclared_ = true;
        if (editable && row->GetSBLX() == 1)
            hasCorrection_ = true;
    }
}

// Attached rows.

KWO_FIELD_CLASS_PROPS(TSCJYJMSXItem, TBusinessObject, KWO_SCJY_JMSX_FIELDS)
KWO_FIELD_CLASS_PROPS(TSYJKBXItem, TBusinessObject, KWO_SCJY_SYJKBX_FIELDS)
KWO_FIELD_CLASS_PROPS(TSCJYSYYLBXItem, TBusinessObject, KWO_SCJY_SYYLBX_FIELDS)

Amount SumOfItems(IItems* items, const std::string& name) {
    Amount sum;
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IBusinessObject> row = Query<IBusinessObject>(items->GetItem(i));
        // Rows lacking the property are skipped and unreadable text adds zero: "12.50", "abc" and
        // "3" sum to 15.50.
        if (row && row->PropExists(name))
            sum += Amount::Parse(row->GetPropTextByName(name)).value_or(Amount());
    }
    return sum;
}

// Prepayment investor row and head.

KWO_FIELD_CLASS_PROPS(TYJSBTZZItem, TSCJYTZZItem, KWO_YJSB_TZZ_FIELDS)

Amount TYJSBTZZItem::SumSpecialDeductions() {
    return GetJBYLAOBXF() + GetJBYLBXF() + GetSYBXF() + GetZFGJJ();
}

Amount TYJSBTZZItem::SumOtherDeductions() {
    // The first two amounts come from the row's own fields, not from its attached lists, so they
    // must be current beforehand.
    return SYJKBX_ + SYYLBX_ + GetQTKC();
}

void TYJSBTZZItem::InitMoney() {
    TSCJYTZZItem::InitMoney();
    BQYJSE_ = Amount();
    SetJMSE(Amount());
    SNDYNSSDE_ = Amount();
}

TYJSBEnterpriseInfo::TYJSBEnterpriseInfo() : Extends(Ref<ISCJYTZZItems>(new TYJSBTZZItems).get()) {}

KWO_FIELD_CLASS_PROPS(TYJSBEnterpriseInfo, TSCJYEnterpriseInfo, KWO_YJSB_QY_FIELDS)

void TYJSBEnterpriseInfo::Reset() {
    // The investors go first, then the prepayment amounts; head fields not named here keep their
    // values.
    TSCJYEnterpriseInfo::Reset();
    BQCBFYZE_ = BQSRZE_ = YQNDKS_ = QTFFQDYNSSDE_ = BQLRZE_ = HDSE_ = YSSDL_ = BTZDWJYSD_ = Amount();
    SetHDEDXX(0);
}

}  // namespace kwo
