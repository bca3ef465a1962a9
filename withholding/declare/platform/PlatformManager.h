#pragma once
// The platform manager of a kind described by P: its manager interface (Manager, which names the
// record, list and condition interfaces), its record class (ItemClass), its class name kClass, its
// TPlatformKind (Kind()), the filters of its stored records (kFilters) and the steps that read or write its
// own fields (KWO_PLATFORM_KIND_STEPS(KIND) declares all but ItemClass from the kind's name):
//
//   QueryValues(condition, name)      the values the filters bind
//   ReadStored(item, fields)          the kind's own columns of a stored record
//   StoredValues(item)                the values of those columns when the record is stored
//   ReadDownloaded(item, json, month) the kind's own members of a downloaded record
//   Deduct(item, payee rows, changed) a passed record's deduction written into its payee's rows
//   WriteScheduleRows(core, passed)   the passed records written into the month's schedule
//   Cells(item)                       a record's values in the export's and the print's columns
//
// Everything else every kind does alike (PlatformFlows.h); a kind's manager adds the operations that
// name it, its query condition and the upload body of its schedule (GenerateData).

#include <string>
#include <utility>

#include "withholding/declare/platform/PlatformCore.h"
#include "withholding/declare/platform/PlatformFlows.h"
#include "withholding/declare/platform/PlatformRecordList.h"
#include "withholding/declare/platform/PlatformSupport.h"

// The kind KIND's exchange with the platform (KWO_PLATFORM_EXCHANGE) in its manager, over the shared
// download and upload.
#define KWO_PLATFORM_EXCHANGE_OVERRIDES(KIND)                                                          \
    int DownLoad##KIND##XX(Ref<IKWO_YKYJ_ZBX##KIND##Items>& items, IProgressView* progress) override { \
        return Download(items, progress);                                                              \
    }                                                                                                  \
    int UpLoad##KIND##XX(IKWO_DeclareInfo* info, IProgressView* progress) override {                   \
        return Upload(info, progress);                                                                 \
    }

// The declarations of a kind's names and steps in its description (the kind's file defines the steps).
#define KWO_PLATFORM_KIND_STEPS(KIND)                                                                  \
    using Manager = IKWO_YKYJ_ZBX##KIND##Manager;                                                      \
    static constexpr const char* kClass = "TKWO_YKYJ_ZBX" #KIND "Manager";                             \
    using Item = Manager::RecordIntf;                                                                  \
    using Items = Manager::RecordsIntf;                                                                \
    using Condition = Manager::ConditionIntf;                                                          \
    static const char* const kFilters;                                                                 \
    static const ::kwo::platform::TPlatformKind& Kind();                                               \
    static std::vector<::kwo::insurance::SqlBinding> QueryValues(Condition* condition,                 \
                                                                 const std::string& xm);               \
    static void ReadStored(Item* item, ::kwo::IDBFields* f);                                           \
    static std::vector<::kwo::insurance::SqlBinding> StoredValues(Item* item);                         \
    static void ReadDownloaded(Item* item, const nlohmann::json& e, const std::string& month);         \
    static void Deduct(Item* item, const std::vector<::kwo::Ref<::kwo::IKWO_YKYJ_TaxItem>>& payeeRows, \
                       ::kwo::IKWO_YKYJ_TaxItems* changed);                                            \
    static int WriteScheduleRows(::kwo::platform::TPlatformCore& core, Items* passed);                 \
    static ::kwo::platform::RecordCells Cells(Item* item);

namespace kwo::platform {

template <class P>
class TPlatformManager : public Extends<TPlatformManager<P>, TBusinessObject, typename P::Manager> {
  public:
    using Item = typename P::Item;
    using Items = typename P::Items;
    using Condition = typename P::Condition;

    Ref<IErrorInfo> GetErrorInfo() override { return core_.Error(); }
    SDXMTables& GetSDXMTables() override { return core_.Tables(); }
    void SetSDXMTables(SDXMTables tables) override { core_.Tables() = std::move(tables); }
    int ImportToDKDJ(Items* items, const std::string& sdxm, IProgressView* view) override {
        return ImportRecords(*this, core_, P::Kind(), items, sdxm, view,
                             [&](IKWO_YKYJ_TaxItems* rows, Items* passed) {
                                 return DeductIntoRows(core_, rows, passed, sdxm, P::Deduct) == 0 &&
                                        P::WriteScheduleRows(core_, passed) == 0;
                             });
    }
    int LoadObjects(Ref<Items>& items, Condition* condition, IProgressView* view) override {
        auto open = [condition](const std::string& sql, const std::string& xm, std::string& reason) {
            return insurance::OpenQuery(sql, P::QueryValues(condition, xm), reason);
        };
        auto fill = [this](Item* item, IDBQuery* q) {
            return FillStoredRecord(core_, item, q, [item](IDBFields* f) { P::ReadStored(item, f); });
        };
        return LoadRecords(*this, core_, P::Kind(), items, condition, view, open, fill);
    }
    int ExportObjects(Items* items, const std::string& fileName, IProgressView*) override {
        return ExportRecords(core_, P::Kind(), RecordRows(items, P::Cells), fileName);
    }
    int PrintObjects(Items* items) override {
        return PrintRecords(core_, P::Kind(), RecordRows(items, P::Cells), printFile_);
    }
    int VerifyObjects(Items* items, IKWO_YKYJ_TaxItems* taxItems, Ref<Items>& passed,
                      const std::string& params) override {
        return VerifyRecords(*this, core_, P::Kind(), items, taxItems, passed, params);
    }
    std::string GetDKZTCaptionByCode(const std::string& code) override { return DKZTCaption(code); }
    std::string GetDKZTCodeByCaption(const std::string& caption) override { return DKZTCode(caption); }
    Ref<Items> NewItems() override { return Ref<Items>(new TPlatformRecordList<Item, Items>); }
    Ref<Item> NewItem() override { return Ref<Item>(new typename P::ItemClass); }

    // The PDF of the last successful print.
    const std::string& LastPrintFile() const { return printFile_; }

    // Internal steps, public for their tests.
    bool MakeUpQuerySQL(std::string& sql) { return RecordQuery(core_, P::Kind(), P::kFilters, sql); }
    int SaveObjects(Items* items, IProgressView*) {
        return SaveRecords(core_, P::Kind(), items, P::StoredValues);
    }
    bool SyncInfoFormNSRJCXXB() { return SyncPayeeIds(P::Kind().table, core_.Error().get()); }
    // -1 failure, 0 body built, 1 nothing to upload.
    virtual int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress) = 0;

  protected:
    TPlatformManager() : core_(P::kClass) {}

    // The download and the upload of the kind's records.
    int Download(Ref<Items>& items, IProgressView* view) {
        return DownloadRecords(
            *this, core_, P::Kind(), items, view, P::ReadDownloaded,
            [this](Items* list, IProgressView* progress) { return SaveObjects(list, progress); });
    }
    int Upload(IKWO_DeclareInfo* info, IProgressView* view) {
        return UploadRecords(core_, P::Kind(),
                             [&](std::string& body) { return GenerateData(info, body, view); });
    }

    TPlatformCore core_;

  private:
    std::string printFile_;
};

}  // namespace kwo::platform
