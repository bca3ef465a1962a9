#pragma once
// What an import reads: the file, its kind, the template it follows, and the text of its result.

#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

class IImportInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{56B7423F-4B0F-4D90-98AF-FC5B2749739E}");
    using Base = IBusinessObject;

    virtual std::string GetFileName() = 0;
    virtual int GetFileType() = 0;
    virtual std::string GetTemplateName() = 0;
    virtual std::string GetResultText() = 0;
    virtual void SetFileName(const std::string& value) = 0;
    virtual void SetFileType(int value) = 0;
    virtual void SetTemplateName(const std::string& value) = 0;
    virtual void SetResultText(const std::string& value) = 0;
    // Empty texts and file type 0.
    virtual void ClearImportInfo() = 0;
};

class TImportInfo : public Extends<TImportInfo, TBusinessObject, IImportInfo> {
    KWO_PUBLISHED()
  public:
    TImportInfo() { TImportInfo::ClearImportInfo(); }

    std::string GetFileName() override { return fileName_; }
    int GetFileType() override { return fileType_; }
    std::string GetTemplateName() override { return templateName_; }
    std::string GetResultText() override { return resultText_; }
    void SetFileName(const std::string& value) override { fileName_ = value; }
    void SetFileType(int value) override { fileType_ = value; }
    void SetTemplateName(const std::string& value) override { templateName_ = value; }
    void SetResultText(const std::string& value) override { resultText_ = value; }
    void ClearImportInfo() override;

  private:
    std::string fileName_;
    int fileType_ = 0;
    std::string templateName_;
    std::string resultText_;
};

}  // namespace kwo
