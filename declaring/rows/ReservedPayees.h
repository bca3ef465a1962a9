#pragma once
// The three payees that have no row in the payee tables, each with its payee id, name and document
// number of the document-type dictionary's special kind: the shareholder group of a listed agent
// ("XX", only for listed agents), the rural credit cooperative ("NCXYS") and the summary declaration
// ("HZSB"). Rows find their payee through the finder made here.

#include <string>

#include "declaring/rows/PayeeRecord.h"

namespace kwo {

struct ReservedPayee {
    std::string nsrid;
    std::string name;
    std::string zzhm;
};

struct ReservedPayees {
    std::string code;  // the special document kind
    ReservedPayee listedGroup, creditCoop, summary;

    // The payees of the agent of that code; the dictionary's values.
    static ReservedPayees OfAgent(const std::string& kjywrbm);
    // The reserved payee of an id (letter case ignored), null when it is none. The listed-company
    // group counts only when `listedAgent`.
    const ReservedPayee* Find(const std::string& nsrid, bool listedAgent) const;
};

// The payee of an id: a record made for a reserved payee, else the payee manager's entry; null when
// there is none. The finder keeps what it needs, so rows may outlive their manager.
NsrFinder MakePayeeFinder(Ref<ITaxNsrManager> manager, ReservedPayees reserved, bool listedAgent);

}  // namespace kwo
