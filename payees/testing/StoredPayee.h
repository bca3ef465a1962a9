#pragma once
// A payee of a declaring test: in the payee manager's list that the modules look payees up in, and its
// main record stored as the declarations read it, both with the bureau's registration number "DJ<id>"
// when it was reported (none when not). And the employee the withholding declarations declare.

#include <string>

#include "framework/services/TesseraIntf.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"

namespace kwo_test {

// `payee` of agent 7 added to `payees` and stored in `db`; empty, or the database's message.
inline std::string AddStoredPayee(kwo::TTaxNsrManager* payees, kwo::IDBMechanism* db, kwo::TNsrItem* payee,
                                  bool reported = true) {
    if (reported)
        payee->SetZZRDJXH("DJ" + payee->GetNSRID());
    payees->GetAllNsrItems()->AddNsrItem(payee);
    kwo::Ref<kwo::IDBCommand> cmd = db->NewCommand();
    cmd->SetSQL(
        "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, ZZRDJXH) VALUES (7, :NSRID, :XM, :ZZLX, "
        ":ZZHM, :DJXH)");
    kwo::Ref<kwo::IDBParamList> params = cmd->GetParams();
    params->ParamByName("NSRID")->SetAsString(payee->GetNSRID());
    params->ParamByName("XM")->SetAsString(payee->GetXM());
    params->ParamByName("ZZLX")->SetAsString(payee->GetZZLX());
    params->ParamByName("ZZHM")->SetAsString(payee->GetZZHM());
    params->ParamByName("DJXH")->SetAsString(payee->GetZZRDJXH());
    return cmd->Execute() ? std::string() : cmd->GetLastErrorText();
}

// An employee in service since January 2024 with the employment type `employment` and the state
// `state` from then on, an identity card numbered after the id ("1101051980010<id>").
inline kwo::Ref<kwo::TNsrItem> NewEmployee(const std::string& nsrid, const std::string& name, int employment,
                                           int state) {
    kwo::Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM(name);
    p->SetZZLX("201");
    p->SetZZHM("1101051980010" + nsrid);
    p->SetGJ("156");
    p->SetSFGY(employment);
    p->SetNSRZT(state);
    p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
    kwo::NsrMonthStateData month;
    month.sdyf = "202401";
    month.sfgy = employment;
    month.nsrzt = state;
    p->MonthStates().push_back(month);
    return p;
}

}  // namespace kwo_test
