#pragma once
// What an export writes: the target file, its kind (1 = spreadsheet, the only kind the exporters
// take), the export mode and text, and the records to write.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

class IExportInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{06DAD754-41BD-4A19-B6E8-EBA7A050950F}");
    using Base = IBusinessObject;

    virtual std::string GetFileName() = 0;
    virtual int GetFileType() = 0;
    virtual int GetExportMode() = 0;
    virtual std::string GetExportText() = 0;
    // Null until a list is attached.
    virtual Ref<IItems> GetItems() = 0;
    virtual void SetFileName(const std::string& value) = 0;
    virtual void SetFileType(int value) = 0;
    virtual void SetExportMode(int value) = 0;
    virtual void SetItems(IItems* items) = 0;
    virtual void SetExportText(const std::string& value) = 0;
    // Empty texts, file type 0, export mode -1, and the attached list emptied (for every holder of it).
    virtual void ClearExportInfo() = 0;
};

class TExportInfo : public Extends<TExportInfo, TBusinessObject, IExportInfo> {
    KWO_PUBLISHED()
  public:
    std::string GetFileName() override { return fileName_; }
    int GetFileType() override { return fileType_; }
    int GetExportMode() override { return exportMode_; }
    std::string GetExportText() override { return exportText_; }
    Ref<IItems> GetItems() override { return items_; }
    void SetFileName(const std::string& value) override { fileName_ = value; }
    void SetFileType(int value) override { fileType_ = value; }
    void SetExportMode(int value) override { exportMode_ = value; }
    void SetItems(IItems* items) override { items_ = items; }
    void SetExportText(const std::string& value) override { exportText_ = value; }
    void ClearExportInfo() override;

  private:
    std::string fileName_;
    int fileType_ = 0;
    int exportMode_ = 0;
    Ref<IItems> items_;
    std::string exportText_;
};

}  // namespace kwo
