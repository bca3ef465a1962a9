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

namespace kwo {

class IPrintInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{C5E72AD5-8F14-433C-8DEA-4F33941B4E48}");
    using Base = IBusinessObject;

    virtual int GetPrintOption() = 0;
    virtual int GetPrintMode() = 0;
    virtual std::string GetPrintText() = 0;
    virtual Ref<IInterface> GetPrintData() = 0;
    virtual void SetPrintOption(int value) = 0;
    virtual void SetPrintMode(int value) = 0;
    virtual void SetPrintData(IInterface* data) = 0;
    virtual void SetPrintText(const std::string& value) = 0;
    // Print mode -1, no data, empty text; the print option stays.
    virtual void ClearPrintInfo() = 0;
};

class TPrintInfo : public Extends<TPrintInfo, TBusinessObject, IPrintInfo> {
    KWO_PUBLISHED()
  public:
    int GetPrintOption() override { return printOption_; }
    int GetPrintMode() override { return printMode_; }
    std::string GetPrintText() override { return printText_; }
    Ref<IInterface> GetPrintData() override { return printData_; }
    void SetPrintOption(int value) override { printOption_ = value; }
    void SetPrintMode(int value) override { printMode_ = value; }
    void SetPrintData(IInterface* data) override { printData_ = data; }
    void SetPrintText(const std::string& value) override { printText_ = value; }
    void ClearPrintInfo() override;

  private:
    int printMode_ = 0;
    int printOption_ = 0;
    Ref<IInterface> printData_;
    std::string printText_;
};

}  // namespace kwo
