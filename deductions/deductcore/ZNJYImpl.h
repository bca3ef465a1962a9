#pragma once
// Children's education: one row per child and education stage, the payee's share (FPBL, percent) of
// the per-child standard; each child gets periods of its own. A row from the bureau outranks the
// client's for the months it covers.

#include "deductions/deductcore/ZXFJKCMgrImpl.h"

namespace kwo {

const ZXFJKCKind& ZNJYKind();

// The fields of a child's education row (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_ZXFJKC_ZNJY_FIELDS(X) \
    X(GX, TEXT)                   \
    X(ZNXM, TEXT)                 \
    X(ZNZZLX, TEXT)               \
    X(ZNZZHM, TEXT)               \
    X(ZNCSNY, DATE)               \
    X(ZNGJDQ, TEXT)               \
    X(SJYJD, TEXT)                \
    X(SJYRQQ, DATE)               \
    X(SJYRQZ, DATE)               \
    X(JYZZRQ, DATE)               \
    X(JDGJDQ, TEXT)               \
    X(JDXX, TEXT)                 \
    X(FPBL, MONEY)
// clang-format on

class IKWO_ZXFJKC_ZNJYMXB : public virtual IKWO_ZXFJKC_SBMXB {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_SBMXB, "{96AE2DD4-BB2C-483C-8FFB-95FB9573E9C5}",
                            KWO_ZXFJKC_ZNJY_FIELDS)
    // The birth date from a resident identity card number; -1 for another document.
    virtual int RefreshCSNY() = 0;
};

class IKWO_ZXFJKC_ZNJYManager : public virtual IKWO_ZXFJKC_Manager {
    KWO_KIND_INTERFACE_HEAD(IKWO_ZXFJKC_Manager, "{3DD7E16E-C286-4042-ACC7-2B0DD6837A58}")
    // The row's validity period in year `bsnd` from its stage, dates and the child's birth.
    virtual void CalcMXItemKCYXQQZ(const std::string& bsnd, IKWO_ZXFJKC_ZNJYMXB* row) = 0;
};

// The registered manager, made and registered on first use. Throws ServiceUnavailable with
// "创建子女教育支出管理接口失败！".
IKWO_ZXFJKC_ZNJYManager* GetKWO_ZXFJKC_ZNJYManager();

class TKWO_ZXFJKC_ZNJYMXB : public ZXFJKCRecord<TKWO_ZXFJKC_ZNJYMXB, TKWO_ZXFJKC_SBMXB, IKWO_ZXFJKC_ZNJYMXB> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_ZXFJKC_ZNJYMXB;
    TKWO_ZXFJKC_ZNJYMXB();
    KWO_ZXFJKC_ZNJY_FIELDS(KWO_FIELD_OVERRIDE)
    int RefreshCSNY() override;
    // The digest of kind, year, child and stage (the bureau's rows keep theirs).
    std::string GetTMZY() override;
    int Verify(const std::string& params) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZNJYMXB"; }

  private:
    int CheckFields(const std::string& p, std::string& message);

    KWO_ZXFJKC_ZNJY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_ZXFJKC_ZNJYZB : public ZXFJKCHead<TKWO_ZXFJKC_ZNJYZB, ZNJYKind, TKWO_ZXFJKC_ZNJYMXB> {
  public:
    int Verify(const std::string& params) override;
    // Per child (document kind and number), the month amounts joined into periods.
    int SaveZXFJKCJE(bool ownTransaction) override;
    std::string GetClassName() override { return "TKWO_ZXFJKC_ZNJYZB"; }
};

class TKWO_ZXFJKC_ZNJYManager
    : public ZXFJKCKindManagerOf<TKWO_ZXFJKC_ZNJYManager, IKWO_ZXFJKC_ZNJYManager, ZNJYKind,
                                 TKWO_ZXFJKC_ZNJYZB, TKWO_ZXFJKC_ZNJYMXB> {
  public:
    void CalcMXItemKCYXQQZ(const std::string& bsnd, IKWO_ZXFJKC_ZNJYMXB* row) override;
};

// A payee's periods of children's education amounts in year `bsnd` over his live rows.
TKCJEXXArray ZXFJKCChildAmounts(const std::string& bsnd, const ZXFJKCAmountRows& rows);
// The same for every payee with a head in year `bsnd` that `source` gives, for all at once: the figures
// his head's save writes.
bool ZXFJKCChildAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                              std::string& error);

}  // namespace kwo
