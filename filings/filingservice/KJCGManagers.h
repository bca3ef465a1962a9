#pragma once
// The managers of the technology-achievement conversion filings: the equity-reward filing (family
// "KJCGBA") and the cash-reward filing (family "KJCGZHXJJLBA"). Both keep the agent's records with
// their rows in the agent's database, check, store, export and declare them through one core that a
// family describes; only their checks and the cash-reward code lists are their own.
//
// Results: 0 success, nonzero failure with the reason in GetErrorInfo. Declare and FeedBack leave a
// result file named by GetErrorInfo (code 2) with each record's outcome; after Declare the list holds
// only the records that went to the bureau.

#include <string>
#include <vector>

#include "filings/filingservice/FilingManagerBase.h"
#include "filings/filingservice/KJCGRecords.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

class IProgressView;
class IStrings;

// What the managers of both families offer, over the family's record Info and its list Infos.
template <class Info, class Infos>
class IKJCGManagerCalls {
  public:
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<Infos> NewSBInfos() = 0;
    virtual Ref<Info> NewSBInfo() = 0;
    virtual std::string GetSBZTMC(int sbzt) = 0;
    virtual int Declare(Infos* list, IProgressView* progress) = 0;
    virtual int FeedBack(Infos* list, IProgressView* progress) = 0;
    virtual int CheckSBInfo(Info* info) = 0;
    // The agent's records with their rows, in the order they were first stored.
    virtual int LoadSBInfos(Ref<Infos>& into, IProgressView* progress) = 0;
    // Empty params store (insert or update) the record and its non-blank rows; "SAVETYPE=DELETE"
    // removes them. Declared records (status 1 or 2) are neither changed nor deleted.
    virtual int SaveSBInfo(Info* info, const std::string& params) = 0;
    // Writes the filing form as an .xlsx workbook.
    virtual int ExportSBInfo(Info* info, const std::string& fileName) = 0;

  protected:
    ~IKJCGManagerCalls() = default;
};

class IKWO_YHBA_KJCGBAManager : public virtual IBusinessObject,
                                public IKJCGManagerCalls<IKWO_YHBA_KJCGBASBInfo, IKWO_YHBA_KJCGBASBInfos> {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{CB2327EF-60A9-48EA-9DB1-479B3A6A4FF8}")
    virtual Ref<IKWO_YHBA_KJCGBAJBQKItems> NewJBQKItems() = 0;
    virtual Ref<IKWO_YHBA_KJCGBAJBQKItem> NewJBQKItem() = 0;
    virtual Ref<IKWO_YHBA_KJCGBAHJRYItems> NewHJRYItems() = 0;
    virtual Ref<IKWO_YHBA_KJCGBAHJRYItem> NewHJRYItem() = 0;
};

class IKWO_YHBA_KJCGZHXJJLBAManager
    : public virtual IBusinessObject,
      public IKJCGManagerCalls<IKWO_YHBA_KJCGZHXJJLBASBInfo, IKWO_YHBA_KJCGZHXJJLBASBInfos> {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{7F3DF358-E2C7-4BFC-8CB3-B552444524A4}")
    // Owned by the manager: callers copy them.
    virtual const std::vector<std::string>& GetKJCGLXList() = 0;
    virtual const std::vector<std::string>& GetZHFSList() = 0;
    virtual Ref<IKWO_YHBA_KJCGZHXJJLBAItem> NewXJJLItem() = 0;
    virtual Ref<IKWO_YHBA_KJCGZHXJJLBAItems> NewXJJLItems() = 0;
    virtual std::string GetZHFSMC(const std::string& code) = 0;
    virtual std::string GetZHFSDM(const std::string& name) = 0;
    virtual std::string GetKJCGLXMC(const std::string& code) = 0;
    virtual std::string GetKJCGLXDM(const std::string& name) = 0;
    virtual std::string GetKJYWRLXMC(const std::string& code) = 0;
};

// What a family of these filings is: its bureau family, its caption, its tables (the record's and one
// per row list, in the record's list order), the name each list goes under to the bureau, and the
// captions of the fields its form shows.
struct KJCGFamily {
    const char* family;
    const char* caption;
    FilingTable head;
    std::vector<FilingTable> lists;
    std::vector<const char*> listNames;
    std::vector<std::pair<const char*, const char*>> headCaptions;
    std::vector<std::vector<std::pair<const char*, const char*>>> listCaptions;
};

// The work both managers share, over the family's records as IKWO_YHBA_KJCGSBInfo.
class KJCGManagerCore : protected FilingManagerBase {
  protected:
    explicit KJCGManagerCore(const KJCGFamily& family) : family_(family) {}

    // Empty when the record may be stored, else why not.
    virtual std::string CheckRecord(IKWO_YHBA_KJCGSBInfo* info) = 0;
    // The figures the service keeps from the rows (the person count, a total).
    virtual void Recount(IKWO_YHBA_KJCGSBInfo* info);
    virtual Ref<IKWO_YHBA_KJCGSBInfo> MakeRecord() = 0;

    int DoCheck(IKWO_YHBA_KJCGSBInfo* info);
    int DoLoad(IItems* into, IProgressView* progress);
    int DoSave(IKWO_YHBA_KJCGSBInfo* info, const std::string& params);
    int DoDeclare(IItems* list, IProgressView* progress);
    int DoFeedBack(IItems* list, IProgressView* progress);
    int DoExport(IKWO_YHBA_KJCGSBInfo* info, const std::string& fileName);
    static std::string StatusName(int sbzt);

  private:
    std::string Title(IKWO_YHBA_KJCGSBInfo* info);
    FilingRoad Road();
    const KJCGFamily& family_;
};

// A family's manager over the core: the calls both interfaces share, for the family's record class
// Info and its list Infos.
template <class Self, class Intf, class Info, class Infos>
class TKJCGManagerOf : public Extends<Self, TBusinessObject, Intf>, protected KJCGManagerCore {
  public:
    explicit TKJCGManagerOf(const KJCGFamily& family) : KJCGManagerCore(family) {}

    Ref<IErrorInfo> GetErrorInfo() override { return Error(); }
    std::string GetSBZTMC(int sbzt) override { return StatusName(sbzt); }
    int Declare(Infos* list, IProgressView* progress) override { return DoDeclare(list, progress); }
    int FeedBack(Infos* list, IProgressView* progress) override { return DoFeedBack(list, progress); }
    int CheckSBInfo(Info* info) override { return DoCheck(info); }
    int LoadSBInfos(Ref<Infos>& into, IProgressView* progress) override {
        if (!into)
            into = this->NewSBInfos();
        return DoLoad(into.get(), progress);
    }
    int SaveSBInfo(Info* info, const std::string& params) override { return DoSave(info, params); }
    int ExportSBInfo(Info* info, const std::string& fileName) override { return DoExport(info, fileName); }

  private:
    Ref<IKWO_YHBA_KJCGSBInfo> MakeRecord() override { return Query<IKWO_YHBA_KJCGSBInfo>(this->NewSBInfo()); }
};

class TKWO_YHBA_KJCGBAManager : public TKJCGManagerOf<TKWO_YHBA_KJCGBAManager, IKWO_YHBA_KJCGBAManager,
                                                      IKWO_YHBA_KJCGBASBInfo, IKWO_YHBA_KJCGBASBInfos> {
  public:
    static const KJCGFamily kFamily;
    TKWO_YHBA_KJCGBAManager() : TKJCGManagerOf(kFamily) {}

    Ref<IKWO_YHBA_KJCGBASBInfos> NewSBInfos() override { return NewKJCGBASBInfos(); }
    Ref<IKWO_YHBA_KJCGBASBInfo> NewSBInfo() override { return NewKJCGBASBInfo(); }
    Ref<IKWO_YHBA_KJCGBAJBQKItems> NewJBQKItems() override { return NewKJCGBAJBQKItems(); }
    Ref<IKWO_YHBA_KJCGBAJBQKItem> NewJBQKItem() override { return NewKJCGBAJBQKItem(); }
    Ref<IKWO_YHBA_KJCGBAHJRYItems> NewHJRYItems() override { return NewKJCGBAHJRYItems(); }
    Ref<IKWO_YHBA_KJCGBAHJRYItem> NewHJRYItem() override { return NewKJCGBAHJRYItem(); }

  private:
    std::string CheckRecord(IKWO_YHBA_KJCGSBInfo* info) override;
};

class TKWO_YHBA_KJCGZHXJJLBAManager
    : public TKJCGManagerOf<TKWO_YHBA_KJCGZHXJJLBAManager, IKWO_YHBA_KJCGZHXJJLBAManager,
                            IKWO_YHBA_KJCGZHXJJLBASBInfo, IKWO_YHBA_KJCGZHXJJLBASBInfos> {
  public:
    static const KJCGFamily kFamily;
    TKWO_YHBA_KJCGZHXJJLBAManager();

    const std::vector<std::string>& GetKJCGLXList() override { return kjcglxNames_; }
    const std::vector<std::string>& GetZHFSList() override { return zhfsNames_; }
    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> NewSBInfo() override { return NewKJCGZHXJJLBASBInfo(); }
    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfos> NewSBInfos() override { return NewKJCGZHXJJLBASBInfos(); }
    Ref<IKWO_YHBA_KJCGZHXJJLBAItem> NewXJJLItem() override { return NewKJCGZHXJJLBAItem(); }
    Ref<IKWO_YHBA_KJCGZHXJJLBAItems> NewXJJLItems() override { return NewKJCGZHXJJLBAItems(); }
    std::string GetZHFSMC(const std::string& code) override;
    std::string GetZHFSDM(const std::string& name) override;
    std::string GetKJCGLXMC(const std::string& code) override;
    std::string GetKJCGLXDM(const std::string& name) override;
    std::string GetKJYWRLXMC(const std::string& code) override;

  private:
    std::string CheckRecord(IKWO_YHBA_KJCGSBInfo* info) override;
    void Recount(IKWO_YHBA_KJCGSBInfo* info) override;
    std::vector<std::pair<std::string, std::string>> kjcglx_;  // code, name
    std::vector<std::string> kjcglxNames_;
    std::vector<std::string> zhfsNames_;
};

}  // namespace kwo
