#pragma once
// The voucher record and the voucher manager (ZBXZDDKManagerIntf.h).

#include "withholding/declare/ZBXZDDKManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_ZBXSFPZInfo : public Extends<TKWO_YKYJ_ZBXSFPZInfo, TBusinessObject, IKWO_YKYJ_ZBXSFPZInfo> {
    KWO_PUBLISHED()
  public:
    int GetKJYWRID() override { return KJYWRID_; }
    int GetPZLX() override { return PZLX_; }
    std::string GetSCSJ() override { return SCSJ_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetSFPZ() override { return SFPZ_; }
    int GetSFSC() override { return SFSC_; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetPZLX(int value) override { PZLX_ = value; }
    void SetSCSJ(const std::string& value) override { SCSJ_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetSFPZ(const std::string& value) override { SFPZ_ = value; }
    void SetSFSC(int value) override { SFSC_ = value; }

  private:
    int KJYWRID_ = 0;
    std::string SDYF_;
    std::string SFPZ_;
    int PZLX_ = 0;
    int SFSC_ = 0;
    std::string SCSJ_;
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
