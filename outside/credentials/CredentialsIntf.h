#pragma once
// The credential manager: images of a foreign payee's identity documents (passport, visa, contract,
// work permit), kept per payee. This client has no bureau service for them: an upload keeps a copy of
// the image in the user's data folder (docs/Credentials.md).

#include <cstdint>
#include <string>

#include "framework/core/Interface.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// One image: its file name, where it lies, its size as shown ("12.34kb") and when it was uploaded
// (empty while it waits).
#define KWO_CQWJR_PZXX_FIELDS(X) \
    X(FileName, TEXT)            \
    X(FullPath, TEXT)            \
    X(SizeText, TEXT)            \
    X(UploadTime, TEXT)

KWO_KIND_INTERFACE(ICqwjrPzxxItem, IInterface, "{2C7E4E7B-3F0C-4C8E-9C54-3E1B3A3C7D11}",
                   KWO_CQWJR_PZXX_FIELDS);

class ICqwjrPzxxItems : public virtual IItems {
    KWO_KIND_INTERFACE_HEAD(IItems, "{7D5A3C0E-1B2F-4A6D-8E9F-0A1B2C3D4E51}")
    virtual Ref<ICqwjrPzxxItem> GetPzxxItem(int index) = 0;
    // The index of the file name (-1 when absent).
    virtual int IndexOfFileName(const std::string& name) = 0;
};

// A payee's uploaded credentials.
class ICqwjrRyxxItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{4B8F2D6A-9C1E-4F3B-A7D5-6E2C8B0A1F93}");
    virtual std::string GetNSRID() = 0;
    virtual void SetNSRID(const std::string& nsrid) = 0;
    virtual Ref<ICqwjrPzxxItems> GetPzxxItems() = 0;
};

class ICqwjrPzxxManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{83611DD0-DC6C-4766-9618-7C5AA392495D}");
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<ICqwjrPzxxItems> NewPzxxItems() = 0;
    virtual Ref<ICqwjrPzxxItem> NewPzxxItem() = 0;
    virtual Ref<ICqwjrRyxxItem> NewRyxxItem() = 0;
    // 0 on success, -1 with the reason in the error information.
    virtual int LoadRyxx(INsrItem* payee, ICqwjrRyxxItem* person, int reserved) = 0;
    virtual int SaveRyxx(ICqwjrRyxxItem* person, IInterface* reserved) = 0;
    virtual int UploadPzxx(INsrItem* payee, ICqwjrPzxxItem* file, int reserved) = 0;

  protected:
    ~ICqwjrPzxxManager() = default;
};

// The size text of a byte count: thousands of bytes with two decimals, then "kb".
std::string CredentialSizeText(std::uintmax_t bytes);

}  // namespace kwo
