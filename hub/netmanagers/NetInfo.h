#pragma once
// The request objects of the message managers: file items and lists, the head, and the request with
// its own work folder (made at a post, removed with the request or at its next post).

#include <string>
#include <utility>
#include <vector>

#include "framework/corehub/NetIntf.h"
#include "hub/netmanagers/NetConfig.h"

namespace kwo {

class TNetFileItem : public Implements<TNetFileItem, INetFileItem> {
  public:
    TNetFileItem() = default;
    TNetFileItem(std::string name, std::string fileName)
        : name_(std::move(name)), fileName_(std::move(fileName)) {}
    std::string GetName() override { return name_; }
    void SetName(const std::string& name) override { name_ = name; }
    std::string GetFileName() override { return fileName_; }
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }

  private:
    std::string name_;
    std::string fileName_;
};

class TNetFileItems : public Implements<TNetFileItems, INetFileItems> {
  public:
    int GetCount() override { return static_cast<int>(items_.size()); }
    Ref<INetFileItem> GetItem(int index) override;
    int Add(INetFileItem* item) override;
    Ref<INetFileItem> NewItem() override { return Ref<INetFileItem>(new TNetFileItem); }
    void Clear() override { items_.clear(); }

  private:
    std::vector<Ref<INetFileItem>> items_;
};

class THttpHead : public Implements<THttpHead, IHttpHead> {
  public:
    std::string GetField(const std::string& name) override;
    void SetField(const std::string& name, const std::string& value) override;
    int GetFieldCount() override { return static_cast<int>(fields_.size()); }
    std::string GetFieldName(int index) override;

    void SetWYSBH(const std::string& v) override { SetField("WYSBH", v); }
    void SetZIPFILENAME(const std::string& v) override { SetField("ZIPFILENAME", v); }
    void SetZFPCH(const std::string& v) override { SetField("ZFPCH", v); }
    void SetZYXX(const std::string& v) override { SetField("ZYXX", v); }
    void SetTAG(const std::string& v) override { SetField("TAG", v); }
    void SetSBMM(const std::string& v) override { SetField("SBMM", v); }
    void SetNEWSBMM(const std::string& v) override { SetField("NEWSBMM", v); }
    std::string GetSFPZ() override { return sfpz_; }
    void SetSFPZ(const std::string& v) override { sfpz_ = v; }

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
    std::string sfpz_;  // a header, never a form field
};

class TNetInfo : public Implements<TNetInfo, INetInfo> {
  public:
    explicit TNetInfo(ActionSettings settings);
    ~TNetInfo() override;

    std::string GetActionCode() override { return settings_.code; }
    Ref<IHttpHead> GetHead() override { return head_; }
    Ref<INetFileItems> GetFiles() override { return files_; }
    Ref<INetFileItems> GetReplyFiles() override { return replies_; }
    std::string GetRequestData() override { return requestData_; }
    void SetRequestData(const std::string& text) override { requestData_ = text; }
    std::string GetResponseData() override { return responseData_; }

    const ActionSettings& Settings() const { return settings_; }
    THttpHead& Head() { return *head_; }
    TNetFileItems& Files() { return *files_; }
    TNetFileItems& Replies() { return *replies_; }
    void SetResponseData(std::string text) { responseData_ = std::move(text); }
    // Removes the folder of the last post and makes a new private one under `parent`; its path with a
    // trailing "/". Throws std::filesystem::filesystem_error when it cannot be made.
    std::string NewWorkFolder(const std::string& parent, const std::string& id);
    void RemoveWorkFolder();

  private:
    ActionSettings settings_;
    Ref<THttpHead> head_;
    Ref<TNetFileItems> files_;
    Ref<TNetFileItems> replies_;
    std::string requestData_;
    std::string responseData_;
    std::string workFolder_;
};

}  // namespace kwo
