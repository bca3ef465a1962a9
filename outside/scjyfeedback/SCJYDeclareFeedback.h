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
    int GetQYID() override { return qyid_; }
    void SetQYID(int id) override { qyid_ = id; }
    int GetSBLB() override { return sblb_; }
    void SetSBLB(int kind) override { sblb_ = kind; }
    int GetNDSBLX() override { return ndsblx_; }
    void SetNDSBLX(int kind) override { ndsblx_ = kind; }
    std::string GetSBXH() override { return sbxh_; }
    void SetSBXH(const std::string& sbxh) override { sbxh_ = sbxh; }
    Ref<ISCJYQYXX> GetQYXX() override { return qyxx_; }
    void SetQYXX(ISCJYQYXX* row) override { qyxx_ = Ref<ISCJYQYXX>(row); }
    Ref<ISCJYTZZXX> GetTZZXX() override { return tzzxx_; }
    void SetTZZXX(ISCJYTZZXX* row) override { tzzxx_ = Ref<ISCJYTZZXX>(row); }

  private:
    int qyid_ = 0, sblb_ = 0, ndsblx_ = 0;
    std::string sbxh_;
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
