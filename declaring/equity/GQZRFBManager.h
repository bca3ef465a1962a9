#pragma once
// The equity-transfer attached form's manager, once for every declaration that carries the form: each
// module describes its twin (its tables, the income rows the records follow, the month of its declare
// manager, the export template) and registers a subclass under its own GUID.

#include <functional>
#include <string>

#include "declaring/equity/GQZRFBIntf.h"

namespace kwo {

struct TGQZRFormDesc {
    // The name the manager traces and reports under ("TFJM_GQZRFB_Manager").
    std::string traceClass;
    // The records, the transferor rows, the transferee rows.
    std::string recordTable, transferorTable, transfereeTable;
    // The income rows: one record follows each row of the month with the equity-transfer income item.
    std::string sourceTable;
    // The income item of equity transfer ("0906").
    std::function<std::string()> sdxm;
    // The month of the module's declare manager; throws when it cannot be had.
    std::function<std::string()> month;
    // The workbook of one record, in the templates folder.
    std::string templateFile;
    // The decimals a transferor's share of the enterprise's shares (ZRGQZQYZGFBZ) is stored with; every
    // other amount is stored with 2.
    int shareDecimals = 2;
};

class TGQZRFB_Manager : public Extends<TGQZRFB_Manager, TBusinessObject, IGQZRFB_Manager> {
  public:
    explicit TGQZRFB_Manager(TGQZRFormDesc desc);

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IGQZR_Items> GetItems() override { return items_; }
    Ref<IGQZR_Items> GetInvalidItems() override { return invalid_; }
    bool GetCanDeclare() override;
    bool Init(IProgressView* progress) override;
    Ref<IGQZR_Item> NewItem() override;
    Ref<IGQZR_Items> NewItems() override;
    Ref<IGQZR_TRANSFEROR_Item> NewTransferorItem() override;
    Ref<IGQZR_TRANSFEREE_Item> NewTransfereeItem() override;
    int SaveObject(IGQZR_Item* item, bool remove) override;
    int SaveObjects(IGQZR_Items* items, bool remove, IProgressView* progress) override;
    int ExportObjects(const std::string& folder, IProgressView* progress) override;
    void Clear() override;

    const TGQZRFormDesc& Desc() const { return desc_; }

  private:
    std::string Name(const char* operation) const { return desc_.traceClass + "." + operation; }
    // 1000001 with "[<class>.<operation>]<reason>", traced.
    void Fail(const char* operation, const std::exception& e);
    bool LoadSourceData(int agent, const std::string& month, IProgressView* progress);
    bool LoadExistData(int agent, const std::string& month);
    bool DoSave(IGQZR_Item* item, bool remove);
    bool DoExportObjects(const std::string& folder, IProgressView* progress);

    TGQZRFormDesc desc_;
    Ref<IErrorInfo> error_;
    Ref<IGQZR_Items> items_, invalid_;
    // The qualifying income rows in their order: WYID and NSRID.
    std::vector<std::pair<std::string, std::string>> sources_;
};

}  // namespace kwo
