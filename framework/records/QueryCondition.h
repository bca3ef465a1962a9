#pragma once
// The payee filter that screens hand to the business services; every item manager's condition
// extends it. A new condition filters nothing.
//
// No-filter values: texts empty, PreciseQuery false, NSRZT, SFGY and XB -1, the yes/no/any byte filters
// (SFJCLSGL, SFGDTZZ, OtherFlag, SFWJR) 255, AGE_Q 0 and AGE_Z 300, RZZT and SBZT the text "-1".
// A derived condition overrides ResetCondition for its own filters and calls it from its constructor.

#include <cstdint>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

namespace kwo {

// "Any" of the byte filters.
inline constexpr uint8_t kAnyFlag = 255;

// The fields of the payee filter (framework/module/RecordFields.h), in the order of its properties.
// clang-format off
#define KWO_QUERY_CONDITION_FIELDS(X) \
    X(GH, TEXT)                       \
    X(GH_Q, TEXT)                     \
    X(GH_Z, TEXT)                     \
    X(XM, TEXT)                       \
    X(ZZLX, TEXT)                     \
    X(ZZHM, TEXT)                     \
    X(GJ, TEXT)                       \
    X(PreciseQuery, BOOL)             \
    X(NSRZT, INT)                     \
    X(SFGY, INT)                      \
    X(XB, INT)                        \
    X(AGE_Q, INT)                     \
    X(AGE_Z, INT)                     \
    X(Tag, TEXT)                      \
    X(LBBH, TEXT)                     \
    X(GXSJ_Q, TEXT)                   \
    X(GXSJ_Z, TEXT)                   \
    X(NSRSBH, TEXT)                   \
    X(RZZT, TEXT)                     \
    X(SBZT, TEXT)
// clang-format on

class IQueryCondition : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{A60B6756-25DD-4012-8658-1EE92A04E926}")

    KWO_QUERY_CONDITION_FIELDS(KWO_FIELD_ABSTRACT)
    // The yes/no/any byte filters, which are not published.
    virtual uint8_t GetSFJCLSGL() = 0;
    virtual uint8_t GetSFGDTZZ() = 0;
    virtual uint8_t GetOtherFlag() = 0;
    virtual uint8_t GetSFWJR() = 0;
    virtual void SetSFJCLSGL(uint8_t value) = 0;
    virtual void SetSFGDTZZ(uint8_t value) = 0;
    virtual void SetOtherFlag(uint8_t value) = 0;
    virtual void SetSFWJR(uint8_t value) = 0;
    // Every filter to its no-filter value; LBBH keeps its value.
    virtual void ResetCondition() = 0;
};

class TQueryCondition : public Extends<TQueryCondition, TBusinessObject, IQueryCondition> {
    KWO_PUBLISHED()
  public:
    TQueryCondition() { TQueryCondition::ResetCondition(); }

    KWO_QUERY_CONDITION_FIELDS(KWO_FIELD_OVERRIDE)
    uint8_t GetSFJCLSGL() override { return SFJCLSGL_; }
    uint8_t GetSFGDTZZ() override { return SFGDTZZ_; }
    uint8_t GetOtherFlag() override { return OtherFlag_; }
    uint8_t GetSFWJR() override { return SFWJR_; }
    void SetSFJCLSGL(uint8_t value) override { SFJCLSGL_ = value; }
    void SetSFGDTZZ(uint8_t value) override { SFGDTZZ_ = value; }
    void SetOtherFlag(uint8_t value) override { OtherFlag_ = value; }
    void SetSFWJR(uint8_t value) override { SFWJR_ = value; }
    void ResetCondition() override;

  private:
    KWO_QUERY_CONDITION_FIELDS(KWO_FIELD_MEMBER)
    uint8_t SFJCLSGL_ = 0;
    uint8_t SFGDTZZ_ = 0;
    uint8_t OtherFlag_ = 0;
    uint8_t SFWJR_ = 0;
};

}  // namespace kwo
