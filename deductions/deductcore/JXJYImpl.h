#pragma once
// Continuing education: degree study deducts the standard for every month of study in the year, a
// vocational certificate obtained in the year a fixed amount once. The degree entries are the head's
// rows; the certificates are kept beside them in a table of their own.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& JXJYKind();

// The fields of a degree study row (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_ZXFJKC_XLJY_FIELDS(X) \
    X(JYJD, TEXT)                 \
    X(RXSJ, DATE)                 \
    X(BYSJ, DATE)
// clang-format on

// A degree (academic) study: its stage and the months from enrolment to graduation.
class IKWO_ZXFJKC_XLJYMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{FFF467A8-1770-4808-987B-71FAB8A0CD1B}",
                            KWO_ZXFJKC_XLJY_FIELDS)
};

// The fields of a certificate row (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_ZXFJKC_FXLJY_FIELDS(X) \
    X(JXJYLX, TEXT)                \
    X(ZSQDSJ, DATE)                \
    X(ZSMC, TEXT)                  \
    X(ZSBH, TEXT)                  \
    X(FZJG, TEXT)
// clang-format on

// A vocational qualification certificate.
class IKWO_ZXFJKC_FXLJYMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{8C1D30E2-6A0B-4F57-9E3D-2B7A5C41D9F0}",
                            KWO_ZXFJKC_FXLJY_FIELDS)
};

// The lists of the two entry kinds and the kind's head list: the base lists under their own types, so
// that a caller can tell which entries a list holds.
class IKWO_ZXFJKC_XLJYMXBItems : public virtual IKWO_ZXFJKC_SBMXBItems {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXBItems, "{2E2A9D57-AE3A-4EB7-B185-70D1B722A983}")
};

class IKWO_ZXFJKC_FXLJYMXBItems : public virtual IKWO_ZXFJKC_SBMXBItems {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXBItems, "{C83A4F4A-1170-4231-A5B7-B3DBFCF509DB}")
};

class IKWO_ZXFJKC_JXJYZBItems : public virtual IKWO_ZXFJKC_SBZBItems {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBZBItems, "{9FA67263-ECBA-4C32-8ACB-2A29F87CE168}")
};

class IKWO_ZXFJKC_JXJYZB : public virtual IKWO_ZXFJKC_SBZB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBZB, "{05F2A57E-CF60-4AEC-A442-E63DA513238E}")
    // The degree entries are the head's rows (`GetChildrenItems`).
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> GetXLJYChildren() = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> GetFXLJYChildren() = 0;
    virtual void SetXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) = 0;
    virtual void SetFXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) = 0;
    // Kind 0 appends a degree entry, any other a certificate.
    virtual bool AddChildItem(int kind) = 0;
    using IKWO_ZXFJKC_SBZB::AddChildItem;
};

class IKWO_ZXFJKC_JXJYManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{115967F1-9EC4-402D-A6C2-CBF759D81511}")
    // Kind 0 a degree entry (list), any other a certificate (list).
    virtual Ref<IKWO_ZXFJKC_SBMXB> NewMXB(int kind) = 0;
    virtual Ref<IKWO_ZXFJKC_SBMXBItems> NewMXBItems(int kind) = 0;
};

// The registered manager, made and registered on first use. Throws ServiceUnavailable with
// "创建继续教育信息管理接口失败！".
IKWO_ZXFJKC_JXJYManager* GetKWO_ZXFJKC_JXJYManager();

class TKWO_ZXFJKC_XLJYMXB : public ZXFJKCRecord<TKWO_ZXFJKC_XLJYMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_XLJYMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_XLJYMXB;
    TKWO_ZXFJKC_XLJYMXB() { RXSJ_ = BYSJ_ = DateTime::NoDate(); }
    KWO_ZXFJKC_XLJY_FIELDS(KWO_FIELD_OVERRIDE)
    // The digest of kind, year and stage (the bureau's rows keep theirs).
    std::string GetTMZY() override;
    // Stage and dates; a passed check sets the validity period from the dates, within the year.
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_XLJYMXB"; }

  private:
    KWO_ZXFJKC_XLJY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_FXLJYMXB
    : public ZXFJKCRecord<TKWO_ZXFJKC_FXLJYMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_FXLJYMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_FXLJYMXB;
    TKWO_ZXFJKC_FXLJYMXB() { ZSQDSJ_ = DateTime::NoDate(); }
    KWO_ZXFJKC_FXLJY_FIELDS(KWO_FIELD_OVERRIDE)
    // The digest of kind, year, issuing authority and number.
    std::string GetTMZY() override;
    // Type, date of the year, name, number, authority; a passed check sets the whole year as validity.
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_FXLJYMXB"; }

  private:
    KWO_ZXFJKC_FXLJY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_XLJYMXBItems
    : public Extends<TKWO_ZXFJKC_XLJYMXBItems, TKWO_ZXFJKC_SBMXBItems, IKWO_ZXFJKC_XLJYMXBItems> {};

class TKWO_ZXFJKC_FXLJYMXBItems
    : public Extends<TKWO_ZXFJKC_FXLJYMXBItems, TKWO_ZXFJKC_SBMXBItems, IKWO_ZXFJKC_FXLJYMXBItems> {};

class TKWO_ZXFJKC_JXJYZBItems
    : public Extends<TKWO_ZXFJKC_JXJYZBItems, TKWO_ZXFJKC_SBZBItems, IKWO_ZXFJKC_JXJYZBItems> {
  public:
    Ref<IKWO_ZXFJKC_SBZBItems> NewItems() override {
        return Ref<IKWO_ZXFJKC_SBZBItems>(new TKWO_ZXFJKC_JXJYZBItems);
    }
};

class TKWO_ZXFJKC_JXJYZB : public ZXFJKCHead<TKWO_ZXFJKC_JXJYZB, JXJYKind, TKWO_ZXFJKC_XLJYMXB,
                                             TKWO_ZXFJKC_XLJYMXBItems, IKWO_ZXFJKC_JXJYZB> {
  public:
    TKWO_ZXFJKC_JXJYZB();
    Ref<IKWO_ZXFJKC_SBMXBItems> GetXLJYChildren() override { return GetChildrenItems(); }
    Ref<IKWO_ZXFJKC_SBMXBItems> GetFXLJYChildren() override { return certificates_; }
    void SetXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) override;
    void SetFXLJYChildren(IKWO_ZXFJKC_SBMXBItems* value) override;
    bool AddChildItem(int kind) override;
    bool AddChildItem() override { return true; }
    // Identity, then each live entry of both lists, a stage or certificate entered twice refused.
    int Verify(const std::string& params) override;
    // The standard for every month some counted degree entry covers (one per stage, the bureau's
    // first), and one amount for the year with any live certificate.
    int SaveZXFJKCJE(bool ownTransaction) override;
    // 2 when every entry of both lists reached the bureau and none is deleted.
    int GetSavedSBBZ() override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_JXJYZB"; }

  protected:
    void AssignExtra(IKWO_ZXFJKC_Base* source) override;
    bool HasEntries() override;
    bool WriteHeadExtras(IDBMechanism* db) override;
    bool LoadHeadExtras() override;
    void SavedExtras() override;

  private:
    int VerifyDegrees(const std::string& params, std::string& errors);
    int VerifyCertificates(const std::string& params, std::string& errors);

    Ref<IKWO_ZXFJKC_SBMXBItems> certificates_;
    std::vector<std::pair<Ref<IKWO_ZXFJKC_SBMXB>, std::string>> certificateIds_;
};

class TKWO_ZXFJKC_JXJYManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_JXJYManager, IKWO_ZXFJKC_JXJYManager, JXJYKind,
                                 TKWO_ZXFJKC_JXJYZB, TKWO_ZXFJKC_XLJYMXB, TKWO_ZXFJKC_JXJYZBItems> {
  public:
    // The degree entries' list, as the head's rows are.
    Ref<IKWO_ZXFJKC_SBMXBItems> NewSBMXBItems() override { return NewMXBItems(0); }
    Ref<IKWO_ZXFJKC_SBMXB> NewMXB(int kind) override;
    Ref<IKWO_ZXFJKC_SBMXBItems> NewMXBItems(int kind) override;

  protected:
    // "XueLi": a degree stage kept twice; "FXueLi": a certificate kept twice (live entries only).
    std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params) override;
    bool KeepSentExtras(IKWO_ZXFJKC_SBZB* head) override;
    std::vector<Ref<IKWO_ZXFJKC_SBMXBItems>> EntryLists(IKWO_ZXFJKC_SBZB* head) override;
};

// A payee's periods of continuing education amounts in year `bsnd` over his live degree rows, with the
// year's vocational amount when he holds a live certificate.
TKCJEXXArray ZXFJKCStudyAmounts(const std::string& bsnd, const ZXFJKCAmountRows& degrees, bool certificate);
// The same for every payee with a head in year `bsnd` that `source` gives, for all at once: the figures
// his head's save writes.
bool ZXFJKCStudyAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                              std::string& error);

}  // namespace kwo
