#pragma once
// The records of the relief schedule ("减免事项附表"): the detail row of one relief item and nature
// (table KWO_YKYJ_JMMXB), the summary that gathers a payee's detail rows of one month, income item and
// relief mode against the amount the income rows carry, their lists, and the query condition of the
// relief screens.
//
// Relief modes (JMFS): 0 relief amount ("减免税额"), 1 tax-exempt income ("免税收入").
// Fill states (TXZT) of a summary: 1 no detail rows, 2 the rows add up exactly to JMJE, 3 they do not.
// State of a summary list: 4 empty, 1 every summary in state 1, 2 every one in state 2, 3 any other mix.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/TypedItems.h"
#include "payees/intf/TaxNsrManagerIntf.h"

// The stored fields of the records (framework/module/RecordFields.h), each list in the order of its
// record's properties. A detail row and a summary both begin with the key of agent, payee, month and
// income item.
// clang-format off
#define KWO_JM_KEY_FIELDS(X) \
    X(KJYWRID, INT)          \
    X(NSRID, TEXT)           \
    X(SDYF, TEXT)            \
    X(SDXM, TEXT)
// Tag is free text; the spreadsheet import keeps "RowId=<sheet row>" in it.
#define KWO_JM_ITEM_FIELDS(X) \
    KWO_JM_KEY_FIELDS(X)      \
    X(JMSX, TEXT)             \
    X(JMXZ, TEXT)             \
    X(JMJE, MONEY)            \
    X(SJLY, INT)              \
    X(JMFS, INT)              \
    X(Tag, TEXT)
// JMJE of a summary is what the income rows carry for the payee, month and income item.
#define KWO_JM_SUMMARY_FIELDS(X) \
    KWO_JM_KEY_FIELDS(X)         \
    X(JMJE, MONEY)               \
    X(JMFS, INT)
// JMFS picks the list a load reads: 0 the relief amounts, any other value the tax-exempt incomes.
// TXZT 0: every summary; else only those in this fill state.
#define KWO_JM_CONDITION_FIELDS(X) \
    X(KJYWRID, INT)                \
    X(SDYF, TEXT)                  \
    X(JMDM, TEXT)                  \
    X(JMFS, INT)                   \
    X(TXZT, INT)
// clang-format on

namespace kwo {

// What a caller tells the clerk when a relief manager cannot be had.
inline constexpr const char* kReliefManagerUnavailableText = "创建减免信息管理接口失败！";

inline constexpr int kJMFS_JMSE = 0;  // relief amount
inline constexpr int kJMFS_MSSD = 1;  // tax-exempt income

class IKWO_YKYJ_JMQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{EE801B94-9F00-424A-AD1A-547864AD4CD1}");
    using Base = IQueryCondition;

    KWO_JM_CONDITION_FIELDS(KWO_FIELD_ABSTRACT)
};

class IKWO_YKYJ_JMItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F4BD2BD7-13EF-4F9D-904D-AEB0C11691F1}");
    using Base = IBusinessObject;

    KWO_JM_ITEM_FIELDS(KWO_FIELD_ABSTRACT)
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // Every published property of the source, then its payee.
    virtual void Assign(IKWO_YKYJ_JMItem* source) = 0;
};

class IKWO_YKYJ_JMItems : public virtual IItems {
  public:
    KWO_INTERFACE("{15211A48-DED3-455B-A087-2ADFB193851C}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(JMItem, IKWO_YKYJ_JMItem)
    // Empties the list, then appends a copy of every item of the source (none for a null source).
    virtual void AssignItems(IKWO_YKYJ_JMItems* source) = 0;
};

class IKWO_YKYJ_JMSummary : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{BE8EB974-41DF-4118-A767-A32ACD676A0C}");
    using Base = IBusinessObject;

    KWO_JM_SUMMARY_FIELDS(KWO_FIELD_ABSTRACT)
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // The live list of detail rows, not a copy.
    virtual Ref<IKWO_YKYJ_JMItems> GetJMItems() = 0;
    // Takes the list itself (no copy).
    virtual void SetJMItems(IKWO_YKYJ_JMItems* items) = 0;
    // The sum of the detail rows' JMJE.
    virtual Amount GetItemsJMJE() = 0;
    virtual int GetTXZT() = 0;
    // The published properties and the payee of the source, and a copy of its detail rows.
    virtual void Assign(IKWO_YKYJ_JMSummary* source) = 0;
};

class IKWO_YKYJ_JMSummarys : public virtual IItems {
  public:
    KWO_INTERFACE("{34111554-F9EE-4AA4-825C-D28E5BF35703}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(Summary, IKWO_YKYJ_JMSummary)
    virtual int GetListState() = 0;
    // Summaries that have detail rows, and the sum of their rows' amounts.
    virtual int CountWithItems() = 0;
    virtual Amount SumItemsJMJE() = 0;
    // The first summary of the payee, income item (both compared exactly) and mode; null when none.
    virtual Ref<IKWO_YKYJ_JMSummary> Find(const std::string& nsrid, const std::string& sdxm, int jmfs) = 0;
};

}  // namespace kwo
