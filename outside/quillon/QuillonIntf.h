#pragma once
// The company manager: the companies (withholding agents) the client knows and their tax officers,
// kept in the client's database (KJYWRXXB with the portal's UC_GROUP row per company, BSYXXB for the
// officers). The library "Quillon.so" in the program's Modules folder exports:
//
//   void NewQuillonService(ICompanyInterface** out)        the service (a new reference), null on failure
//   int  CallBackToWriteQYJCXX(const char* text, frame::TDataVO* values)   company basic information
//   int  CallBackToWriteQYDSXX(const char* text, frame::TDataVO* values)   tax-agent information
//   int  ChangeNsrsbh(const char* oldNo, const char* newNo, std::string* params)
//   int  UpgradeApp(char* buffer)                           a zero-terminated text in a 1048576-byte buffer
//   int  doInvoiceInfoEx(const char* argument)
//
// Every operation answers 1 when it was done and 0 when not; then the parameter text carries the
// reason under "ResultMsgStr". Nothing throws. Parameter texts are "name=value;" pairs
// (framework/core/ParamText.h). When loaded, the library is the frame's company directory
// (frame::SetCompanyLoader).

#include <string>

#include "framework/core/Interface.h"
#include "framework/services/ListServiceIntf.h"

namespace kwo {

// The list of companies: one line per company, "qyid=...;nsrsbh=...;qymc=..." (lower-case names).
class ICompanyListObject : public virtual IInterface {
  public:
    KWO_INTERFACE("{6B1D2C0E-3A47-4E55-9C1E-2F7B8E4D9A01}");
    virtual bool Load() = 0;
    virtual void Fill(int reserved1, int reserved2, IStringList* list) = 0;
};

// What the company form and the single-company form do alike: one implementation answers both.
class ICompanyCommonEdits : public virtual IInterface {
  public:
    virtual int ModifyBsyUser(const std::string& bsyId, const std::string& mobile,
                              const std::string& validateCode, const std::string& userName,
                              const std::string& account, const std::string& address,
                              std::string& params) = 0;
    // text1: a taxpayer number; answered with the company id (text2), name (text3) and agent code
    // (text4). text5 is the parameter text.
    virtual int ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3,
                                     std::string& text4, std::string& text5) = 0;
};

class ICompanyInterface : public virtual ICompanyCommonEdits {
  public:
    KWO_INTERFACE("{41EC0904-01B3-4091-BB13-B60C984B0E51}");
    // The new officer's id comes back in bsyId.
    virtual int AddBsyUser(const std::string& mobile, const std::string& validateCode,
                           const std::string& userName, const std::string& account,
                           const std::string& address, std::string& bsyId, std::string& params) = 0;
    // The new company's id comes back in qyid. The communication password is not kept.
    virtual int AddCompany(const std::string& agentId, const std::string& bsyId, const std::string& nsrsbh,
                           const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                           std::string& params) = 0;
    virtual int DeleteCompany(const std::string& qyid, const std::string& agentId, const std::string& bsyId,
                              std::string& params) = 0;
    // Kind 1: the companies that are not deleted.
    virtual Ref<ICompanyListObject> GetCompanyListObject(int kind) = 0;
};

// The single-company form; offered only while the frame's application version type is "10".
class ISinCompanyInterface : public virtual ICompanyCommonEdits {
  public:
    KWO_INTERFACE("{EBCF1570-A510-4B1B-8DDE-3FDD5E0613C2}");
    virtual int AddBsyUser(const std::string& mobile, const std::string& validateCode,
                           const std::string& userName, const std::string& account,
                           const std::string& address, const std::string& qyid, std::string& bsyId,
                           std::string& params) = 0;
    virtual int AddCompany(const std::string& nsrsbh, const std::string& nsrmc, const std::string& txmm,
                           std::string& qyid, std::string& params) = 0;
};

}  // namespace kwo
