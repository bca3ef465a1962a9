#pragma once
// Serious illness: one row per patient of the year with the medical costs and the part the payee bore
// (at least the threshold). The kind writes no monthly amounts; its deduction is settled with the year.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& DBYLKind();

// The fields of a serious-illness expense row (framework/module/RecordFields.h), in the order of its
// properties.
// clang-format off
#define KWO_ZXFJKC_DBYL_FIELDS(X) \
    X(GX, TEXT)                   \
    X(XM, TEXT)                   \
    X(ZZLX, TEXT)                 \
    X(ZZHM, TEXT)                 \
    X(GJDQ, TEXT)                 \
    X(GRFDJE, MONEY)              \
    X(YLZCZJE, MONEY)
// clang-format on

class IKWO_ZXFJKC_DBYLMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{CF5A46C2-E815-49CA-B876-45B9220E366F}",
                            KWO_ZXFJKC_DBYL_FIELDS)
};

class IKWO_ZXFJKC_DBYLManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{CF16BB0F-AF83-484A-86FD-B0ACDDA3EE57}")
};

// The registered manager, made and registered on first use (throws ServiceUnavailable).
IKWO_ZXFJKC_DBYLManager* GetKWO_ZXFJKC_DBYLManager();

class TKWO_ZXFJKC_DBYLMXB : public ZXFJKCRecord<TKWO_ZXFJKC_DBYLMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_DBYLMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_DBYLMXB;
    TKWO_ZXFJKC_DBYLMXB();
    KWO_ZXFJKC_DBYL_FIELDS(KWO_FIELD_OVERRIDE)
    // The year's period goes with the declaration year: 2019 at the earliest.
    void SetBSND(const std::string& value) override;
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_DBYLMXB"; }

  private:
    KWO_ZXFJKC_DBYL_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_DBYLZB : public ZXFJKCHead<TKWO_ZXFJKC_DBYLZB, DBYLKind, TKWO_ZXFJKC_DBYLMXB> {
  public:
    int Verify(const std::string& params) override;
    int SaveZXFJKCJE(bool) override { return 0; }
    std::string GetClassName() override { return "TKWO_ZXFJKC_DBYLZB"; }
};

class TKWO_ZXFJKC_DBYLManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_DBYLManager, IKWO_ZXFJKC_DBYLManager, DBYLKind,
                                 TKWO_ZXFJKC_DBYLZB, TKWO_ZXFJKC_DBYLMXB> {};

}  // namespace kwo
