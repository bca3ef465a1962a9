#pragma once
// Housing rent: one row per lease with its landlord, home and working city; the city's class gives the
// monthly standard, leases must not overlap, and the bureau's lease outranks the client's for the
// months it covers. Excludes a housing-loan head of the same payee and year.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZFZJKind();

// The fields of a lease row (framework/module/RecordFields.h), in the order of its properties: X
// read and written, R only read, P only published and stored.
// clang-format off
#define KWO_ZXFJKC_ZFZJ_FIELDS(X, R, P) \
    X(CZFLX, TEXT)                      \
    P(CZFTYSHXYDM, TEXT)                \
    P(CZFMC, TEXT)                      \
    P(FWZSLX, TEXT)                     \
    P(ZSHM, TEXT)                       \
    P(ZFZLHTBH, TEXT)                   \
    P(FWZLDZ_SHENG, TEXT)               \
    P(FWZLDZ_SHI, TEXT)                 \
    P(FWZLDZ_QX, TEXT)                  \
    P(FWZLDZ_JD, TEXT)                  \
    X(FWXXDZ, TEXT)                     \
    X(ZLRQQ, DATE)                      \
    X(ZLRQZ, DATE)                      \
    P(ZJJE, MONEY)                      \
    X(GZCS, TEXT)                       \
    P(CZFZZLX, TEXT)
// clang-format on

class IKWO_ZXFJKC_ZFZJZCMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{A54ED237-5E5E-47EF-B679-087EE7B27416}",
                            KWO_ZXFJKC_ZFZJ_FIELDS, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
};

class IKWO_ZXFJKC_ZFZJZCManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{95064B33-6F77-48B8-8036-34FBFDFEAB3A}")
};

// The registered manager, made and registered on first use (throws ServiceUnavailable).
IKWO_ZXFJKC_ZFZJZCManager* GetKWO_ZXFJKC_ZFZJZCManager();

class TKWO_ZXFJKC_ZFZJZCMXB
    : public ZXFJKCRecord<TKWO_ZXFJKC_ZFZJZCMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZFZJZCMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZFZJZCMXB;
    TKWO_ZXFJKC_ZFZJZCMXB() { ZLRQQ_ = ZLRQZ_ = DateTime::NoDate(); }
    KWO_ZXFJKC_ZFZJ_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFZJZCMXB"; }

  private:
    KWO_ZXFJKC_ZFZJ_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_ZFZJZCZB : public ZXFJKCHead<TKWO_ZXFJKC_ZFZJZCZB, ZFZJKind, TKWO_ZXFJKC_ZFZJZCMXB> {
  public:
    int Verify(const std::string& params) override;
    // The city standards of the live leases by month, joined into periods.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZFZJZCZB"; }
};

class TKWO_ZXFJKC_ZFZJZCManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_ZFZJZCManager, IKWO_ZXFJKC_ZFZJZCManager, ZFZJKind,
                                 TKWO_ZXFJKC_ZFZJZCZB, TKWO_ZXFJKC_ZFZJZCMXB> {
  protected:
    // Two live stored leases of the payee and year, one starting within the other.
    std::vector<ZXFJKCStoredCheck> StoredChecks(const std::string& params) override;
};

// A payee's periods of housing rent amounts in year `bsnd` over his live rows.
TKCJEXXArray ZXFJKCRentAmounts(const std::string& bsnd, const ZXFJKCAmountRows& rows);
// The same for every payee with a head in year `bsnd` that `source` gives, for all at once: the figures
// his head's save writes.
bool ZXFJKCRentAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                             std::string& error);

}  // namespace kwo
