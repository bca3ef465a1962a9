#pragma once
// The credential manager of this client: records and image copies under the user's data folder,
// "credentials/<agent>/<payee>/", made private to the user (0700).

#include <filesystem>

#include "outside/credentials/CredentialsIntf.h"

namespace kwo {

class TCqwjrPzxxManager : public Implements<TCqwjrPzxxManager, ICqwjrPzxxManager> {
  public:
    // The folder the records live in; the data folder's "credentials" without one.
    explicit TCqwjrPzxxManager(std::filesystem::path root = {});

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<ICqwjrPzxxItems> NewPzxxItems() override;
    Ref<ICqwjrPzxxItem> NewPzxxItem() override;
    Ref<ICqwjrRyxxItem> NewRyxxItem() override;
    int LoadRyxx(INsrItem* payee, ICqwjrRyxxItem* person, int reserved) override;
    int SaveRyxx(ICqwjrRyxxItem* person, IInterface* reserved) override;
    int UploadPzxx(INsrItem* payee, ICqwjrPzxxItem* file, int reserved) override;

  private:
    std::filesystem::path FolderOf(const std::string& nsrid, bool make);
    int Fail(const std::string& message);

    std::filesystem::path root_;
    Ref<IErrorInfo> error_;
};

}  // namespace kwo
