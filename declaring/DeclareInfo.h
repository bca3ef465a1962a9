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
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The published fields (framework/module/RecordFields.h), in the order of the properties: the first
// run, ZFPCH (its setter keeps what GBK can hold), then the second run.
// clang-format off
#define KWO_DECLARE_INFO_FIELDS_A(X) \
    X(KJYWRID, INT)                  \
    X(SDYF, TEXT)                    \
    X(KJYF, TEXT)                    \
    X(WYSBH, TEXT)                   \
    X(SBRS, INT)                     \
    X(SBRC, INT)                     \
    X(SBCS, INT)                     \
    X(SRE, MONEY)                    \
    X(YNSE, MONEY)                   \
    X(YINGKJSE, MONEY)               \
    X(YKJSE, MONEY)                  \
    X(YBTSE, MONEY)                  \
    X(SBLX, INT)                     \
    X(SBBZ, INT)                     \
    X(SBSJ, STAMP)                   \
    X(SBFKBZ, INT)                   \
    X(FKSJ, STAMP)                   \
    X(SBFKXX, TEXT)                  \
    X(ZFBZ, INT)
#define KWO_DECLARE_INFO_FIELDS_B(X) \
    X(KKFKBZ, INT)                   \
    X(KKFKXX, TEXT)                  \
    X(YZPZXH, TEXT)                  \
    X(YHDZSPHM, TEXT)                \
    X(MD5BM, TEXT)
// clang-format on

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

    KWO_DECLARE_INFO_FIELDS_A(KWO_FIELD_ABSTRACT)
    KWO_DECLARE_INFO_FIELDS_B(KWO_FIELD_ABSTRACT)
    virtual std::string GetBBLB() = 0;
    virtual std::string GetZFPCH() = 0;
    virtual TDeclareActions GetEnabledActions() = 0;
    virtual std::string GetStatusText() = 0;
    // Kept as GBK can hold it: characters outside GBK are lost.
    virtual void SetZFPCH(const std::string& value) = 0;
};

class TKWO_DeclareInfo : public Extends<TKWO_DeclareInfo, TBusinessObject, IKWO_DeclareInfo> {
    KWO_PUBLISHED()
  public:
    TKWO_DeclareInfo() = default;

    KWO_DECLARE_INFO_FIELDS_A(KWO_FIELD_OVERRIDE)
    KWO_DECLARE_INFO_FIELDS_B(KWO_FIELD_OVERRIDE)
    std::string GetBBLB() override { return BBLB_; }
    std::string GetZFPCH() override { return ZFPCH_; }
    std::string GetStatusText() override;
    TDeclareActions GetEnabledActions() override;
    void SetZFPCH(const std::string& value) override;

  protected:
    // The report category is the derived record's, set in its constructor; it is not published.
    void SetBBLB(const std::string& value) { BBLB_ = value; }

  private:
    KWO_DECLARE_INFO_FIELDS_A(KWO_FIELD_MEMBER)
    KWO_DECLARE_INFO_FIELDS_B(KWO_FIELD_MEMBER)
    std::string BBLB_;
    std::string ZFPCH_;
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

    KWO_ITEMS_ADD_ABSTRACT(DeclareInfo, IKWO_DeclareInfo)
    KWO_ITEMS_ABSTRACT(DeclareInfo, IKWO_DeclareInfo)
    // The first entry whose WYSBH equals the text exactly; -1 when none does.
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
};

class TKWO_DeclareInfos : public Extends<TKWO_DeclareInfos, TItems, IKWO_DeclareInfos> {
  public:
    KWO_ITEMS_ADD_OVERRIDE(DeclareInfo, IKWO_DeclareInfo)
    KWO_ITEMS_OVERRIDE(DeclareInfo, IKWO_DeclareInfo)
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
