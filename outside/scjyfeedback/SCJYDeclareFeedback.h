#pragma once
// The classes behind SCJYDeclareFeedbackIntf.h.

#include "outside/scjyfeedback/SCJYDeclareFeedbackIntf.h"

namespace kwo {

class TSCJYQYXX : public Extends<TSCJYQYXX, TBusinessObject, ISCJYQYXX> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYQYXX;
    KWO_SCJY_QYXX_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_SCJY_QYXX_FIELDS(KWO_FIELD_MEMBER)
};

class TSCJYTZZXX : public Extends<TSCJYTZZXX, TBusinessObject, ISCJYTZZXX> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYTZZXX;
    KWO_SCJY_TZZXX_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_SCJY_TZZXX_FIELDS(KWO_FIELD_MEMBER)
};

class TSCJYDeclareInfo : public Extends<TSCJYDeclareInfo, TBusinessObject, ISCJYDeclareInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TSCJYDeclareInfo;
    KWO_SCJY_DECLARE_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<ISCJYQYXX> GetQYXX() override { return qyxx_; }
    void SetQYXX(ISCJYQYXX* row) override { qyxx_ = Ref<ISCJYQYXX>(row); }
    Ref<ISCJYTZZXX> GetTZZXX() override { return tzzxx_; }
    void SetTZZXX(ISCJYTZZXX* row) override { tzzxx_ = Ref<ISCJYTZZXX>(row); }

  private:
    KWO_SCJY_DECLARE_FIELDS(KWO_FIELD_MEMBER)
    Ref<ISCJYQYXX> qyxx_;
    Ref<ISCJYTZZXX> tzzxx_;
};

class TSCJYDeclareFeedback : public Implements<TSCJYDeclareFeedback, ISCJYDeclareFeedback> {
  public:
    Ref<ISCJYDeclareInfo> NewDeclareInfo() override { return Ref<ISCJYDeclareInfo>(new TSCJYDeclareInfo); }
    Ref<ISCJYQYXX> NewQYXX() override { return Ref<ISCJYQYXX>(new TSCJYQYXX); }
    Ref<ISCJYTZZXX> NewTZZXX() override { return Ref<ISCJYTZZXX>(new TSCJYTZZXX); }
};

}  // namespace kwo
