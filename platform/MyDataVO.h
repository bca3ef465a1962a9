#pragma once
// IDataVO over a frame data value object.

#include <memory>

#include "platform/DataVOIntf.h"

namespace kwo::stage {

class TMyDataVO : public Implements<TMyDataVO, IDataVO> {
  public:
    // Over a new empty object of its own.
    TMyDataVO();
    // Over the frame's object, not owned.
    explicit TMyDataVO(frame::TDataVO* viewed);

    const void* GetImplObject() override { return this; }
    frame::TDataVO* GetDataVO() override { return vo_; }
    std::string GetName(int index) override { return vo_->GetName(index); }
    int GetCount() override { return vo_->GetCount(); }
    frame::TFrameObject* GetObject(const std::string& name, frame::TFrameObject* fallback) override {
        return vo_->GetObject(name, fallback);
    }
    std::string GetString(const std::string& name, const std::string& fallback) override {
        return vo_->GetString(name, fallback);
    }
    int32_t GetInteger(const std::string& name, int32_t fallback) override {
        return vo_->GetInteger(name, fallback);
    }
    double GetFloat(const std::string& name, double fallback) override {
        return vo_->GetFloat(name, fallback);
    }
    bool GetBoolean(const std::string& name, bool fallback) override {
        return vo_->GetBoolean(name, fallback);
    }
    double GetDateTime(const std::string& name, double fallback) override {
        return vo_->GetDateTime(name, fallback);
    }
    int32_t GetInteger2(const std::string& name, int32_t fallback) override {
        return vo_->GetInteger2(name, fallback);
    }
    std::string GetVariant(const std::string& name) override { return vo_->GetVariant(name); }
    void* GetPointer(const std::string& name, void* fallback) override {
        return vo_->GetPointer(name, fallback);
    }
    void SetObject(const std::string& name, frame::TFrameObject* object) override {
        vo_->SetObject(name, object);
    }
    void SetString(const std::string& name, const std::string& value) override {
        vo_->SetString(name, value);
    }
    void SetInteger(const std::string& name, int32_t value) override { vo_->SetInteger(name, value); }
    void SetFloat(const std::string& name, double value) override { vo_->SetFloat(name, value); }
    void SetBoolean(const std::string& name, bool value) override { vo_->SetBoolean(name, value); }
    void SetDateTime(const std::string& name, double value) override { vo_->SetDateTime(name, value); }
    void SetInteger2(const std::string& name, int32_t value) override { vo_->SetInteger2(name, value); }
    void SetVariant(const std::string& name, const std::string& value) override {
        vo_->SetVariant(name, value);
    }
    void SetPointer(const std::string& name, void* value) override { vo_->SetPointer(name, value); }
    void DeleteValue(const std::string& name) override { vo_->DeleteValue(name); }
    void RemoveValue(const std::string& name) override { vo_->DeleteValue(name); }

  private:
    std::unique_ptr<frame::TDataVO> owned_;
    frame::TDataVO* vo_;
};

Ref<IDataVO> NewDataVO();
Ref<IDataVO> WrapDataVO(frame::TDataVO* viewed);

}  // namespace kwo::stage
