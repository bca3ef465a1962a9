#pragma once
// A relief detail row (one row of KWO_YKYJ_JMMXB) and the list of them.

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMItem : public Extends<TKWO_YKYJ_JMItem, TBusinessObject, IKWO_YKYJ_JMItem> {
    KWO_PUBLISHED()
  public:
    int GetKJYWRID() override { return KJYWRID_; }
    Ref<INsrItem> GetNsrItem() override { return payee_; }
    std::string GetNSRID() override { return NSRID_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetSDXM() override { return SDXM_; }
    std::string GetJMSX() override { return JMSX_; }
    std::string GetJMXZ() override { return JMXZ_; }
    Amount GetJMJE() override { return JMJE_; }
    int GetSJLY() override { return SJLY_; }
    int GetJMFS() override { return JMFS_; }
    void SetSJLY(int value) override { SJLY_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetNsrItem(INsrItem* payee) override { payee_ = Ref<INsrItem>(payee); }
    void SetNSRID(const std::string& value) override { NSRID_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetSDXM(const std::string& value) override { SDXM_ = value; }
    void SetJMSX(const std::string& value) override { JMSX_ = value; }
    void SetJMXZ(const std::string& value) override { JMXZ_ = value; }
    void SetJMJE(Amount value) override { JMJE_ = value; }
    void SetJMFS(int value) override { JMFS_ = value; }
    void Assign(IKWO_YKYJ_JMItem* source) override;
    std::string GetTag() override { return Tag_; }
    void SetTag(const std::string& value) override { Tag_ = value; }

  private:
    int KJYWRID_ = 0;
    Ref<INsrItem> payee_;
    std::string NSRID_;
    std::string SDYF_;
    std::string SDXM_;
    std::string JMSX_;
    std::string JMXZ_;
    Amount JMJE_;
    int SJLY_ = 0;
    int JMFS_ = 0;
    std::string Tag_;
};

class TKWO_YKYJ_JMItems : public Extends<TKWO_YKYJ_JMItems, TItems, IKWO_YKYJ_JMItems> {
  public:
    Ref<IKWO_YKYJ_JMItem> GetJMItem(int index) override { return Query<IKWO_YKYJ_JMItem>(GetItem(index)); }
    bool SetJMItem(int index, IKWO_YKYJ_JMItem* item) override { return SetItem(index, item); }
    void AssignItems(IKWO_YKYJ_JMItems* source) override;
};

}  // namespace kwo
