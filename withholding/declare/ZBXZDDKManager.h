#pragma once
// The voucher record and the voucher manager (ZBXZDDKManagerIntf.h).

#include "withholding/declare/ZBXZDDKManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_ZBXSFPZInfo : public Extends<TKWO_YKYJ_ZBXSFPZInfo, TBusinessObject, IKWO_YKYJ_ZBXSFPZInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_ZBXSFPZInfo;
    KWO_YKYJ_ZBXSFPZ_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_YKYJ_ZBXSFPZ_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_ZBXZDDKManager
    : public Extends<TKWO_YKYJ_ZBXZDDKManager, TBusinessObject, IKWO_YKYJ_ZBXZDDKManager> {
  public:
    TKWO_YKYJ_ZBXZDDKManager();

    Ref<IErrorInfo> GetLastError() override { return error_; }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_YKYJ_ZBXSFPZInfo> NewSFPZInfo() override;
    int SaveSFPZInfo(IKWO_YKYJ_ZBXSFPZInfo* info) override;
    int LoadCurSFPZInfo(int kind, Ref<IKWO_YKYJ_ZBXSFPZInfo>& info) override;
    int DownLoadSFPZInfo(const std::string& password, int kind, IProgressView* progress) override;

    // The J059 body for the current agent and authentication kind; -1 with the reason.
    int BuildSFPZRequest(const std::string& password, std::string& request);

  private:
    // The CA-encrypted file of the agent's DJXH in the temporary folder; empty with the reason. The
    // plain file is removed at once; the caller removes the encrypted one after use.
    std::string GetCAEncryptFile();

    Ref<IErrorInfo> error_;
};

}  // namespace kwo
