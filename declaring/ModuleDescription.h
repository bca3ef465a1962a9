#pragma once
// The part of a declaring module's description (DeclareModule.h) that follows from the module's classes
// and texts, so that a module writes only what is its own: its tables and its hooks.

#include <string>
#include <utility>

#include "declaring/DeclareModule.h"
#include "declaring/PaidModules.h"

namespace kwo {

// The names and texts of a module, as TDeclareModule describes them; an empty statusBblb publishes no
// status.
struct TModuleTexts {
    std::string traceClass;
    std::string title;
    std::string reportTitle;
    std::string statusBblb;
    std::string foreignRecordText;
};

// A module's description from its classes: the record class Record (its report category
// Record::kBBLB) with its interface RecordIntf (DescribeRecords), the manager class Manager (its main
// table Manager::kTable) whose interface ManagerIntf the module's screens share and the payment lists at
// payOrder, and the document generator Generator.
template <class Manager, class ManagerIntf, class Record, class RecordIntf, class Generator>
TDeclareModule DescribeModule(TModuleTexts texts, int payOrder) {
    TDeclareModule m;
    m.bblb = Record::kBBLB;
    m.table = Manager::kTable;
    m.traceClass = std::move(texts.traceClass);
    m.title = std::move(texts.title);
    m.reportTitle = std::move(texts.reportTitle);
    m.statusBblb = std::move(texts.statusBblb);
    m.foreignRecordText = std::move(texts.foreignRecordText);
    DescribeRecords<Record, RecordIntf>(m);
    m.newGenerator = NewGenerator<Generator>;
    m.payOrder = payOrder;
    m.sharedManager = SharedDeclareManager<ManagerIntf>;
    return m;
}

}  // namespace kwo
