#pragma once
// What every declaring module's relief manager answers alike: its error record, the makers of the
// schedule's records and the checks of summaries. A module's manager interface derives it, names its
// own GUID and adds its lists, its loading, saving and workbooks.

#include <string>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class IReliefRoad : public virtual IBusinessObject {
  public:
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

    virtual Ref<IKWO_YKYJ_JMItem> NewJMItem() = 0;
    virtual Ref<IKWO_YKYJ_JMItems> NewJMItems() = 0;
    virtual Ref<IKWO_YKYJ_JMSummary> NewJMSummary() = 0;
    virtual Ref<IKWO_YKYJ_JMSummarys> NewJMSummarys() = 0;

    // Removes from the list every summary that VerifyJMSummary refuses, its message a line appended to
    // `messages`.
    virtual int VerifyJMSummarys(IKWO_YKYJ_JMSummarys* summaries, std::string& messages) = 0;
    // 0 when the summary may be saved, else -1 with the reason as error code 1.
    virtual int VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) = 0;
    // Whether the month's schedule allows a declaration.
    virtual bool GetCanDeclare() = 0;
    // Reads a filled import template into `summaries` (made when null); 0 with the report's path as
    // error code 2 when the file was examined.
    virtual int ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                                 IProgressView* progress = nullptr) = 0;

  protected:
    ~IReliefRoad() = default;
};

}  // namespace kwo
