#pragma once
// Support of the elderly: one row per supported person of 60 or more, the payee's monthly amount on the
// head (the full standard for an only child, a share up to the cap otherwise) and, beside the rows, the
// brothers and sisters who share the support. The amount is the head's for every covered month.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& SYLRKind();

// The fields of a co-supporter row (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_ZXFJKC_GTSYR_FIELDS(X) \
    X(XM, TEXT)                    \
    X(ZZLX, TEXT)                  \
    X(ZZHM, TEXT)                  \
    X(GJDQ, TEXT)                  \
    X(YNSRGX, TEXT)
// clang-format on

// The fields of a supported person's row (framework/module/RecordFields.h), in the order of its
// properties: a co-supporter's (KWO_ZXFJKC_GTSYR_FIELDS) and the date of birth.
#define KWO_ZXFJKC_SYLR_FIELDS(X) KWO_ZXFJKC_GTSYR_FIELDS(X) X(CSRQ, DATE)

// A supported person.
class IKWO_ZXFJKC_SYLRMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{0D0DDA08-3B4C-4527-B84C-C5AA39C6670E}",
                            KWO_ZXFJKC_SYLR_FIELDS)
};

// A co-supporter. Its CZZT 2 marks it deleted; it has no validity period and no source.
class IKWO_ZXFJKC_GTSYR : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{3D70E679-00C5-4EF2-8558-28930DEF83BA}",
                            KWO_ZXFJKC_GTSYR_FIELDS)
};

// The fields of a supporting head (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_ZXFJKC_SYLRZB_FIELDS(X) \
    X(SFDSZN, TEXT)                 \
    X(FTFS, TEXT)                   \
    X(BNDYKCJE, MONEY)
// clang-format on

class IKWO_ZXFJKC_SYLRZB : public virtual IKWO_ZXFJKC_SBZB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBZB, "{EA8EA815-8E52-4E0C-B1AA-737C4A62ED21}",
                            KWO_ZXFJKC_SYLRZB_FIELDS)
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> GetGTSYRItems() = 0;
    virtual void SetGTSYRItems(IKWO_ZXFJKC_SBMXBItems* value) = 0;
    // 0 loaded, -1 failed (message in the head's error information).
    virtual int LoadSYRItems() = 0;
    virtual int LoadGTSYRItems() = 0;
};

class IKWO_ZXFJKC_SYLRManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{552B0700-A3C3-4851-BD22-EBD594742B98}")
    virtual Ref<IKWO_ZXFJKC_GTSYR> NewGTSYR() = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> NewGTSYRItems() = 0;
};

// The registered manager, made and registered on first use. Throws ServiceUnavailable with
// "创建赡养老人信息管理接口失败！".
IKWO_ZXFJKC_SYLRManager* GetKWO_ZXFJKC_SYLRManager();

class TKWO_ZXFJKC_SYLRMXB : public ZXFJKCRecord<TKWO_ZXFJKC_SYLRMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_SYLRMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_SYLRMXB;
    KWO_ZXFJKC_SYLR_FIELDS(KWO_FIELD_OVERRIDE)
    // The digest of kind, year and person (the bureau's rows keep theirs).
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_SYLRMXB"; }

  private:
    KWO_ZXFJKC_SYLR_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_GTSYR : public ZXFJKCRecord<TKWO_ZXFJKC_GTSYR, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_GTSYR> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_GTSYR;
    TKWO_ZXFJKC_GTSYR();
    KWO_ZXFJKC_GTSYR_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_GTSYR"; }

  private:
    KWO_ZXFJKC_GTSYR_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_SYLRZB : public ZXFJKCHead<TKWO_ZXFJKC_SYLRZB, SYLRKind, TKWO_ZXFJKC_SYLRMXB,
                                             TKWO_ZXFJKC_SBMXBItems, IKWO_ZXFJKC_SYLRZB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_SYLRZB;
    TKWO_ZXFJKC_SYLRZB();
    KWO_ZXFJKC_SYLRZB_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_ZXFJKC_SBMXBItems> GetGTSYRItems() override { return supporters_; }
    void SetGTSYRItems(IKWO_ZXFJKC_SBMXBItems* value) override;
    int LoadSYRItems() override;
    int LoadGTSYRItems() override;
    // Identity, amount against the year's standards, spouse, supported persons, co-supporters.
    int Verify(const std::string& params) override;
    // One amount for every month some supported person (each counted once by document) covers.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_SYLRZB"; }

  protected:
    void AssignExtra(IKWO_ZXFJKC_Base* source) override;
    bool WriteHeadExtras(IDBMechanism* db) override;
    bool LoadHeadExtras() override { return LoadGTSYRItems() == 0; }

  private:
    int DoVerifyChildrenItems(const std::string& params);
    int DoVerifyGTSYRItems(const std::string& params);

    KWO_ZXFJKC_SYLRZB_FIELDS(KWO_FIELD_MEMBER)
    Ref<IKWO_ZXFJKC_SBMXBItems> supporters_;
};

class TKWO_ZXFJKC_SYLRManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_SYLRManager, IKWO_ZXFJKC_SYLRManager, SYLRKind,
                                 TKWO_ZXFJKC_SYLRZB, TKWO_ZXFJKC_SYLRMXB> {
  public:
    Ref<IKWO_ZXFJKC_GTSYR> NewGTSYR() override { return Ref<IKWO_ZXFJKC_GTSYR>(new TKWO_ZXFJKC_GTSYR); }
    Ref<IKWO_ZXFJKC_SBMXBItems> NewGTSYRItems() override {
        return Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_SBMXBItems);
    }

  protected:
    bool KeepSentExtras(IKWO_ZXFJKC_SBZB* head) override;
};

// A payee's periods of elderly support amounts in year `bsnd` over his live rows, at his head's monthly
// amount.
TKCJEXXArray ZXFJKCElderlyAmounts(const std::string& bsnd, const ZXFJKCAmountRows& rows, Amount monthly);
// The same for every payee with a head in year `bsnd` that `source` gives, for all at once: the figures
// his head's save writes.
bool ZXFJKCElderlyAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd,
                                ZXFJKCPeriodsByPayee& out, std::string& error);

}  // namespace kwo
