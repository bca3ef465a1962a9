#pragma once
// The head record of one declaration of one declaring module for one income month, its list, and the
// two answers every screen and declare manager asks of it: the state text and the actions allowed now.
//
// The published properties are the columns of the modules' declaration main tables (KWO_YKYJ_SBZB for
// the withholding declaration), so their names and order are binding. They read and write through the
// virtual getters and setters, and the state answers use only the getters of the flags, so that a
// derived record that overrides a getter changes everything that depends on it.

#include <cstdint>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The actions on a declaration; the ordinal is the bit of the action in a TDeclareActions.
enum TDeclareAction : int {
    daDeclare = 0,
    daFeedback = 1,
    daCancel = 2,
    daPay = 3,
    daStartAmend = 4,
    daRevokeAmend = 5,
    daNull = 6,
};

// A set of actions: one byte, bit n for the action of ordinal n.
class TDeclareActions {
  public:
    constexpr TDeclareActions() = default;
    constexpr TDeclareActions(std::initializer_list<TDeclareAction> actions) {
        for (TDeclareAction a : actions)
            Include(a);
    }
    constexpr bool Contains(TDeclareAction a) const { return a >= 0 && a < daNull && (bits_ >> a) & 1u; }
    constexpr void Include(TDeclareAction a) {
        if (a >= 0 && a < daNull)
            bits_ = static_cast<uint8_t>(bits_ | (1u << a));
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint8_t Bits() const { return bits_; }
    constexpr bool operator==(const TDeclareActions&) const = default;

  private:
    uint8_t bits_ = 0;
};

// "daDeclare" ... "daNull": the names under which actions appear in log lines.
std::string DeclareActionName(TDeclareAction action);
// The names of the set's actions in enumeration order, joined by ",".
std::string DeclareActionsText(TDeclareActions actions);

class IKWO_DeclareInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{826FF7ED-F212-4BA9-8674-138896FFA500}");
    using Base = IBusinessObject;

    virtual std::string GetWYSBH() = 0;
    virtual std::string GetBBLB() = 0;
    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual int GetSBRS() = 0;
    virtual int GetSBRC() = 0;
    virtual int GetSBCS() = 0;
    virtual int GetSBBZ() = 0;
    virtual int GetZFBZ() = 0;
    virtual DateTime GetSBSJ() = 0;
    virtual DateTime GetFKSJ() = 0;
    virtual int GetSBLX() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetYINGKJSE() = 0;
    virtual Amount GetYKJSE() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual int GetSBFKBZ() = 0;
    virtual std::string GetSBFKXX() = 0;
    virtual int GetKKFKBZ() = 0;
    virtual std::string GetKKFKXX() = 0;
    virtual std::string GetZFPCH() = 0;
    virtual std::string GetYZPZXH() = 0;
    virtual TDeclareActions GetEnabledActions() = 0;
    virtual std::string GetStatusText() = 0;
    virtual std::string GetYHDZSPHM() = 0;
    virtual std::string GetMD5BM() = 0;
    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    virtual void SetSBRS(int value) = 0;
    virtual void SetSBRC(int value) = 0;
    virtual void SetSBCS(int value) = 0;
    virtual void SetSBBZ(int value) = 0;
    virtual void SetZFBZ(int value) = 0;
    virtual void SetSBSJ(DateTime value) = 0;
    virtual void SetFKSJ(DateTime value) = 0;
    virtual void SetSBLX(int value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetYINGKJSE(Amount value) = 0;
    virtual void SetYKJSE(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
    virtual void SetSBFKBZ(int value) = 0;
    virtual void SetSBFKXX(const std::string& value) = 0;
    virtual void SetKKFKBZ(int value) = 0;
    virtual void SetKKFKXX(const std::string& value) = 0;
    // Kept as GBK can hold it: characters outside GBK are lost.
    virtual void SetZFPCH(const std::string& value) = 0;
    virtual void SetYZPZXH(const std::string& value) = 0;
    virtual void SetYHDZSPHM(const std::string& value) = 0;
    virtual void SetMD5BM(const std::string& value) = 0;
};

class TKWO_DeclareInfo : public Extends<TKWO_DeclareInfo, TBusinessObject, IKWO_DeclareInfo> {
    KWO_PUBLISHED()
  public:
    TKWO_DeclareInfo() = default;

    int GetKJYWRID() override { return KJYWRID_; }
    std::string GetBBLB() override { return BBLB_; }
    std::string GetSDYF() override { return SDYF_; }
    std::string GetKJYF() override { return KJYF_; }
    std::string GetWYSBH() override { return WYSBH_; }
    int GetSBRS() override { return SBRS_; }
    int GetSBRC() override { return SBRC_; }
    int GetSBCS() override { return SBCS_; }
    Amount GetSRE() override { return SRE_; }
    Amount GetYNSE() override { return YNSE_; }
    Amount GetYINGKJSE() override { return YINGKJSE_; }
    Amount GetYKJSE() override { return YKJSE_; }
    Amount GetYBTSE() override { return YBTSE_; }
    int GetSBLX() override { return SBLX_; }
    int GetSBBZ() override { return SBBZ_; }
    DateTime GetSBSJ() override { return SBSJ_; }
    int GetSBFKBZ() override { return SBFKBZ_; }
    DateTime GetFKSJ() override { return FKSJ_; }
    std::string GetSBFKXX() override { return SBFKXX_; }
    int GetKKFKBZ() override { return KKFKBZ_; }
    std::string GetKKFKXX() override { return KKFKXX_; }
    int GetZFBZ() override { return ZFBZ_; }
    std::string GetZFPCH() override { return ZFPCH_; }
    std::string GetStatusText() override;
    std::string GetYZPZXH() override { return YZPZXH_; }
    std::string GetYHDZSPHM() override { return YHDZSPHM_; }
    std::string GetMD5BM() override { return MD5BM_; }
    TDeclareActions GetEnabledActions() override;
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetKJYF(const std::string& value) override { KJYF_ = value; }
    void SetWYSBH(const std::string& value) override { WYSBH_ = value; }
    void SetSBRS(int value) override { SBRS_ = value; }
    void SetSBRC(int value) override { SBRC_ = value; }
    void SetSBCS(int value) override { SBCS_ = value; }
    void SetSRE(Amount value) override { SRE_ = value; }
    void SetYNSE(Amount value) override { YNSE_ = value; }
    void SetYINGKJSE(Amount value) override { YINGKJSE_ = value; }
    void SetYKJSE(Amount value) override { YKJSE_ = value; }
    void SetYBTSE(Amount value) override { YBTSE_ = value; }
    void SetSBLX(int value) override { SBLX_ = value; }
    void SetSBBZ(int value) override { SBBZ_ = value; }
    void SetSBSJ(DateTime value) override { SBSJ_ = value; }
    void SetSBFKBZ(int value) override { SBFKBZ_ = value; }
    void SetFKSJ(DateTime value) override { FKSJ_ = value; }
    void SetSBFKXX(const std::string& value) override { SBFKXX_ = value; }
    void SetZFBZ(int value) override { ZFBZ_ = value; }
    void SetZFPCH(const std::string& value) override;
    void SetKKFKBZ(int value) override { KKFKBZ_ = value; }
    void SetKKFKXX(const std::string& value) override { KKFKXX_ = value; }
    void SetYZPZXH(const std::string& value) override { YZPZXH_ = value; }
    void SetYHDZSPHM(const std::string& value) override { YHDZSPHM_ = value; }
    void SetMD5BM(const std::string& value) override { MD5BM_ = value; }

  protected:
    // The report category is the derived record's, set in its constructor; it is not published.
    void SetBBLB(const std::string& value) { BBLB_ = value; }

  private:
    int KJYWRID_ = 0;
    std::string BBLB_;
    std::string SDYF_;
    std::string KJYF_;
    std::string WYSBH_;
    int SBRS_ = 0;
    int SBRC_ = 0;
    int SBCS_ = 0;
    Amount SRE_;
    Amount YNSE_;
    Amount YINGKJSE_;
    Amount YKJSE_;
    Amount YBTSE_;
    int SBLX_ = 0;
    int SBBZ_ = 0;
    DateTime SBSJ_;
    int SBFKBZ_ = 0;
    DateTime FKSJ_;
    std::string SBFKXX_;
    int ZFBZ_ = 0;
    std::string ZFPCH_;
    int KKFKBZ_ = 0;
    std::string KKFKXX_;
    std::string YZPZXH_;
    std::string YHDZSPHM_;
    std::string MD5BM_;
};

// What a record of a new declaration starts with.
struct TNewDeclaration {
    std::string sdyf;     // income month of the declare manager
    std::string kjyf;     // withholding month
    int kjywrid = 0;      // current agent
    std::string kjywrbm;  // the agent's code, part of the declaration number
    int sblx = 0;         // 0 normal, 1 amendment
    int sbcs = 1;         // sequence number within the month
};

// "<report category>_<agent code>_<yyyyMMddhhmmsszzz>_<SBLX>_<SBCS, two digits at least>".
std::string MakeWYSBH(const std::string& bblb, const std::string& kjywrbm, DateTime at, int sblx, int sbcs);
// `at`, or the millisecond after the last stamp given when `at` is not later: two declarations begun
// within one millisecond keep their own numbers, by which the bureau's answers find them.
DateTime UniqueDeclarationStamp(DateTime at);

// The record made the record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the
// agent, and a new WYSBH of the record's report category stamped `at`.
void StartDeclaration(IKWO_DeclareInfo* info, const TNewDeclaration& start, DateTime at);

class IKWO_DeclareInfos : public virtual IItems {
  public:
    KWO_INTERFACE("{213F6F10-AD07-499B-AAA4-2C4EE24EA657}");
    using Base = IItems;

    virtual int AddDeclareInfo(IKWO_DeclareInfo* info) = 0;
    // Null outside 0 .. count-1.
    virtual Ref<IKWO_DeclareInfo> GetDeclareInfo(int index) = 0;
    virtual bool SetDeclareInfo(int index, IKWO_DeclareInfo* info) = 0;
    // The first entry whose WYSBH equals the text exactly; -1 when none does.
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
};

class TKWO_DeclareInfos : public Extends<TKWO_DeclareInfos, TItems, IKWO_DeclareInfos> {
  public:
    int AddDeclareInfo(IKWO_DeclareInfo* info) override { return Add(info); }
    Ref<IKWO_DeclareInfo> GetDeclareInfo(int index) override {
        return Query<IKWO_DeclareInfo>(GetItem(index));
    }
    bool SetDeclareInfo(int index, IKWO_DeclareInfo* info) override { return SetItem(index, info); }
    int IndexOfWYSBH(const std::string& wysbh) override {
        for (int i = 0; i < GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> info = GetDeclareInfo(i);
            if (info && info->GetWYSBH() == wysbh)
                return i;
        }
        return -1;
    }
};

// What every declaring module's declaration manager offers the services that work across modules (the
// payment of the declared tax): its records, their save, their feedback and its error record.
class IKWO_DeclareManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{C7825ACD-BDDD-44C9-92E7-1669F85A5193}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The current record (highest SBCS) of every month of the agent, newest month first, into `list`
    // (made when null, emptied first).
    virtual int LoadData(Ref<IKWO_DeclareInfos>& list) = 0;
    // Writes the record as the module stores it; refuses a record of another module.
    virtual int SaveDeclareInfo(IKWO_DeclareInfo* info) = 0;
    // Fetches and applies the bureau's feedback of the record (payment result included).
    virtual int FeedBack(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
};

}  // namespace kwo
