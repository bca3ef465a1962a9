#pragma once
// Housing-loan interest: one home per head with its two loans (housing fund, commercial), the loan
// dates derived from the first repayment and the term, one period of the share of the monthly
// standard. Excludes a housing-rent head of the same payee and year.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZFDKKind();

// The fields of a loan row (framework/module/RecordFields.h), in the order of its properties: X
// read and written, R only read, P only published and stored.
// clang-format off
#define KWO_ZXFJKC_DKFS_FIELDS(X, R, P) \
    X(DKFS, TEXT)                       \
    X(JRJGMC, TEXT)                     \
    X(DKHTBH, TEXT)                     \
    X(SCHKRQ, DATE)                     \
    X(DKQX, INT)                        \
    X(DKJSRQ, DATE)                     \
    P(DKJE, MONEY)
// clang-format on

class IKWO_ZXFJKC_DKFSItem : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{6319E2CF-4BFD-41B1-A9EA-889EBD929987}",
                            KWO_ZXFJKC_DKFS_FIELDS, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
    // A first repayment, a contract number or a term is given.
    virtual bool HasLoanData() = 0;
};

// The fields of a home loan row (framework/module/RecordFields.h), in the order of its properties: X
// read and written, R only read, P only published and stored.
// clang-format off
#define KWO_ZXFJKC_ZFDK_FIELDS(X, R, P) \
    P(FWZLDZ_SHENG, TEXT)               \
    P(FWZLDZ_SHI, TEXT)                 \
    P(FWZLDZ_QX, TEXT)                  \
    P(FWZLDZ_JD, TEXT)                  \
    X(FWZLDZ_XXDZ, TEXT)                \
    X(FWZSLX, TEXT)                     \
    X(FWZSBH, TEXT)                     \
    P(SFHQST, INT)                      \
    P(SFJKR, INT)                       \
    X(FPBL, MONEY)
// clang-format on

class IKWO_ZXFJKC_ZFDKZCMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{B895CFD8-DBF2-4F5E-B878-6DA357865232}",
                            KWO_ZXFJKC_ZFDK_FIELDS, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
    virtual Ref<IKWO_ZXFJKC_DKFSItem> GetGJJDKItem() = 0;
    virtual Ref<IKWO_ZXFJKC_DKFSItem> GetSYDKItem() = 0;
};

class IKWO_ZXFJKC_ZFDKZCManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{38E612DA-D11A-4976-9B68-16BA6F0A4BBF}")
};

// The registered manager, made and registered on first use (throws ServiceUnavailable).
IKWO_ZXFJKC_ZFDKZCManager* GetKWO_ZXFJKC_ZFDKZCManager();

class TKWO_ZXFJKC_DKFSItem
    : public ZXFJKCRecord<TKWO_ZXFJKC_DKFSItem, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_DKFSItem> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_DKFSItem;
    TKWO_ZXFJKC_DKFSItem() { SCHKRQ_ = DKJSRQ_ = DateTime::NoDate(); }
    KWO_ZXFJKC_DKFS_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    bool HasLoanData() override;
    Amount GetDKJE() override { return DKJE_; }
    void SetDKJE(Amount value) override { DKJE_ = value; }
    // Derives the end date and the validity period, then checks the loan.
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_DKFSItem"; }

  private:
    void Derive();

    KWO_ZXFJKC_DKFS_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_ZFDKZCMXB
    : public ZXFJKCRecord<TKWO_ZXFJKC_ZFDKZCMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZFDKZCMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZFDKZCMXB;
    TKWO_ZXFJKC_ZFDKZCMXB();
    KWO_ZXFJKC_ZFDK_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    Ref<IKWO_ZXFJKC_DKFSItem> GetGJJDKItem() override { return gjj_; }
    Ref<IKWO_ZXFJKC_DKFSItem> GetSYDKItem() override { return syd_; }
    // The loans carry the home's agent, payee, id and source.
    void SetKJYWRID(int value) override;
    void SetNSRID(const std::string& value) override;
    void SetWYID(const std::string& value) override;
    void SetBSND(const std::string& value) override;
    void SetCJLY(const std::string& value) override;
    std::string GetCJLY() override;
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFDKZCMXB"; }

  private:
    KWO_ZXFJKC_ZFDK_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
    Ref<IKWO_ZXFJKC_DKFSItem> gjj_, syd_;
};

class TKWO_ZXFJKC_ZFDKZCZB : public ZXFJKCHead<TKWO_ZXFJKC_ZFDKZCZB, ZFDKKind, TKWO_ZXFJKC_ZFDKZCMXB> {
  public:
    int Verify(const std::string& params) override;
    // One period over the loans' validity, none for a deleted home.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFDKZCZB"; }

  protected:
    // The two loans, under the head's year.
    bool WriteRowExtras(IDBMechanism* db, IKWO_ZXFJKC_SBMXB* row, const std::string& wyid) override;
    bool LoadRowExtras(IKWO_ZXFJKC_SBMXB* row) override;
};

class TKWO_ZXFJKC_ZFDKZCManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_ZFDKZCManager, IKWO_ZXFJKC_ZFDKZCManager, ZFDKKind,
                                 TKWO_ZXFJKC_ZFDKZCZB, TKWO_ZXFJKC_ZFDKZCMXB> {
  protected:
    // A live home of the year beside a live lease of the same payee.
    std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params) override;
};

}  // namespace kwo
