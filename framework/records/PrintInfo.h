#pragma once
// What a print job is given. The values are stored and handed back unchanged; the print code decides
// what they mean.
//
// Identity rule for records that share a GUID: print records and export records are both known under
// "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}", which stays the export record's factory key and interface
// id. IPrintInfo has an interface id of its own so that a query tells the two apart; print records are
// made only by NewPrintInfo, never by the factory.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

namespace kwo {

// The fields in published order.
#define KWO_PRINT_INFO_FIELDS(X) \
    X(PrintMode, INT)            \
    X(PrintOption, INT)          \
    X(PrintText, TEXT)

class IPrintInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{C5E72AD5-8F14-433C-8DEA-4F33941B4E48}", KWO_PRINT_INFO_FIELDS)
    virtual Ref<IInterface> GetPrintData() = 0;
    virtual void SetPrintData(IInterface* data) = 0;
    // Print mode -1, no data, empty text; the print option stays.
    virtual void ClearPrintInfo() = 0;
};

// clang-format off
KWO_FIELD_RECORD(TPrintInfo, TBusinessObject, IPrintInfo, KWO_PRINT_INFO_FIELDS, KWO_FIELD_OVERRIDE,
                 Ref<IInterface> GetPrintData() override { return printData_; }
                 void SetPrintData(IInterface* data) override { printData_ = data; }
                 void ClearPrintInfo() override;

               private:
                 Ref<IInterface> printData_;);
// clang-format on

}  // namespace kwo
