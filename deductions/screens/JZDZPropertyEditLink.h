#pragma once
// The house address picked level by level (province, city, district, street) from the residence-address
// dictionary: the lists a picker offers, the names shown for a record's four codes, and the codes written
// back from the chosen names. The housing-loan form's picker sits on the form; the same rules serve any
// other place that edits a house address.

#include <functional>

#include "framework/module/BusinessObject.h"
#include "ui/views/PropertyEditLink.h"

namespace kwo::ui {

class TVertListControl;

// Every level's list from the dictionary; the first level leaves out Hong Kong, Macao and Taiwan.
// `where` names the host in the trace of a failed list.
void HookAddressLists(TVertListControl& picker, const char* where);

// The names of the record's FWZLDZ_SHENG, FWZLDZ_SHI, FWZLDZ_QX and FWZLDZ_JD codes; a code that is
// empty or unknown shows no name.
void LoadAddressToPicker(TVertListControl& picker, IBusinessObject& record);

// The codes of the chosen names written into the record, each only when it differs (an unchosen level or
// a name unknown under its parents gives an empty code). True when a code changed.
bool TakeAddressFromPicker(const TVertListControl& picker, IBusinessObject& record);

// The names of the record's address levels joined without separators, each level only while its own
// code and every code above it are given: the text of an address cell.
QString JZDZCellText(IBusinessObject& record);

// The in-cell editor of a grid's house address: a panel with the picker, reaching at least x = 180 and
// 32 pixels taller than the row so that the picker's list has room. Leaving the cell writes the chosen
// codes straight into `row`; `written` follows when a code changed.
class TJZDZPropertyEditLink : public TPropertyEditLink {
  public:
    TJZDZPropertyEditLink(Ref<IBusinessObject> row, std::function<void()> written);
};

}  // namespace kwo::ui
