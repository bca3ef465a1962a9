#pragma once
// What the equity-transfer form's screens need of a declaring module: the form's manager, the month
// and whether it is declared, the agent's own data for the rows the agent declares as transferee, and
// how the list asks the frame for the record editor. Each module that carries the form supplies one.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/screens/DeclareScreenSource.h"
#include "ui/views/PropValue.h"

namespace kwo::ui {

class IGQZRScreenSource {
  public:
    virtual ~IGQZRScreenSource() = default;
    // The form's manager; null (the accessor's failure then in `message`) when it cannot be had.
    virtual Ref<IGQZRFB_Manager> Manager(std::string& message) = 0;
    // The declaration month "yyyyMM" and whether it is declared (the screens are then read-only).
    virtual std::string Month() = 0;
    virtual bool IsDeclared() = 0;
    // Asks the frame to open the editor of the record for the list `caller`.
    virtual void OpenEditor(const std::string& gqzrwyid, QWidget* caller) = 0;
    // The decimals of a transferor's share of the enterprise's shares, as the module keeps it.
    virtual int ShareDecimals() { return 2; }
    // The start of the names of the grids' column layouts: the list "<prefix>List", the error dialog
    // "<prefix>ErrInfo", the transferor rows "<prefix>CRFEdit" and the transferee rows "<prefix>SRFEdit".
    // Empty: the grids keep their built-in columns.
    virtual std::string LayoutPrefix() { return {}; }
    std::string LayoutName(const char* grid) {
        const std::string prefix = LayoutPrefix();
        return prefix.empty() ? prefix : prefix + grid;
    }
};

// The form's row of the declaration view: filled payees, fill state and its text ("未填写",
// "部分未填写", "已填写", "无需填写"), and whether the month may be declared with it (else why). With
// `reload` the manager loads the month first; a failed load is shown.
TAttachedForm GQZRAttachedForm(IGQZRFB_Manager* manager, const std::string& name, const std::string& funcCode,
                               bool reload);

// The texts of a record's cells in the form's grids: "ZZLX" by its name, "TXZT" and "CZ" by the fill,
// "CWXX" why the record is invalid; other properties as stored.
std::string GQZRRecordText(IGQZR_Item* record, const std::string& prop);

// The cells of the form's grids as texts the screen gives, and an edited text the screen takes (or
// refuses: the cell then keeps its value).
class TGQZRCellValues : public Implements<TGQZRCellValues, IPropValueObject> {
  public:
    using Get = std::function<std::string(IInterface* row, const std::string& prop)>;
    using Set = std::function<bool(IInterface* row, const std::string& prop, const std::string& text)>;
    explicit TGQZRCellValues(Get get, Set set = {}) : get_(std::move(get)), set_(std::move(set)) {}

    PropValue GetPropValue(IInterface* row, const std::string& prop) override {
        return row && !prop.empty() ? PropValue(get_(row, prop)) : PropValue();
    }
    bool SetPropValue(IInterface* row, const std::string& prop, const PropValue& value) override {
        const std::string* text = std::get_if<std::string>(&value);
        return set_ && row && set_(row, prop, text ? *text : PropText(value));
    }

  private:
    Get get_;
    Set set_;
};

}  // namespace kwo::ui
