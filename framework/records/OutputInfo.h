#pragma once
// What an output is given, as one record shape: a few fields and one attached object. An export names
// its target file, the file's kind (1 = spreadsheet, the only kind the exporters take), the export mode
// and text, and the records to write; a print job its mode, option and text and the data to print,
// stored and handed back unchanged (the print code decides what they mean).
//
// Identity rule for the two, which share a GUID: print records and export records are both known
// under "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}", which stays the export record's factory key and
// interface id. IPrintInfo has an interface id of its own so that a query tells the two apart; print
// records are made only by NewPrintInfo, never by the factory.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

// An output interface: its fields, the attached object under GET and SET, and its clear.
#define KWO_OUTPUT_INTERFACE(INTF, GUID, FIELDS, ATTACHED, GET, SET, CLEAR) \
    class INTF : public virtual IBusinessObject {                           \
        KWO_KIND_INTERFACE_HEAD(IBusinessObject, GUID, FIELDS)              \
        virtual Ref<ATTACHED> GET() = 0;                                    \
        virtual void SET(ATTACHED* attached) = 0;                           \
        virtual void CLEAR() = 0;                                           \
    }

// Its record; the clear is the record's own.
// clang-format off
#define KWO_OUTPUT_RECORD(CLASS, INTF, FIELDS, ATTACHED, GET, SET, CLEAR)                      \
    KWO_FIELD_RECORD(CLASS, TBusinessObject, INTF, FIELDS, KWO_FIELD_OVERRIDE,                 \
                     Ref<ATTACHED> GET() override { return attached_; }                        \
                     void SET(ATTACHED* attached) override { attached_ = attached; }           \
                     void CLEAR() override;                                                    \
                                                                                               \
                   private:                                                                    \
                     Ref<ATTACHED> attached_;)
// clang-format on

// The fields in published order.
#define KWO_EXPORT_INFO_FIELDS(X) \
    X(FileName, TEXT)             \
    X(FileType, INT)              \
    X(ExportMode, INT)            \
    X(ExportText, TEXT)

#define KWO_PRINT_INFO_FIELDS(X) \
    X(PrintMode, INT)            \
    X(PrintOption, INT)          \
    X(PrintText, TEXT)

// The records to write are null until a list is attached. The clear: empty texts, file type 0, export
// mode -1, and the attached list emptied (for every holder of it).
KWO_OUTPUT_INTERFACE(IExportInfo, "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}", KWO_EXPORT_INFO_FIELDS, IItems,
                     GetItems, SetItems, ClearExportInfo);
KWO_OUTPUT_RECORD(TExportInfo, IExportInfo, KWO_EXPORT_INFO_FIELDS, IItems, GetItems, SetItems,
                  ClearExportInfo);

// The clear: print mode -1, no data, empty text; the print option stays.
KWO_OUTPUT_INTERFACE(IPrintInfo, "{C5E72AD5-8F14-433C-8DEA-4F33941B4E48}", KWO_PRINT_INFO_FIELDS, IInterface,
                     GetPrintData, SetPrintData, ClearPrintInfo);
KWO_OUTPUT_RECORD(TPrintInfo, IPrintInfo, KWO_PRINT_INFO_FIELDS, IInterface, GetPrintData, SetPrintData,
                  ClearPrintInfo);

}  // namespace kwo
