#pragma once
// A reference-counted view of a frame data value object (outside/frameinfo/DataVO.h). A view made
// empty owns its object; a view over the frame's object does not and must not outlive it.

#include <cstdint>
#include <string>

#include "framework/core/Interface.h"
#include "outside/frameinfo/DataVO.h"

namespace kwo {

class IDataVO : public virtual IInterface {
  public:
    KWO_INTERFACE("{29803C7B-1C43-48A5-BF21-B578050A713F}");
    virtual const void* GetImplObject() = 0;
    virtual frame::TDataVO* GetDataVO() = 0;
    virtual std::string GetName(int index) = 0;  // empty past the end
    virtual int GetCount() = 0;
    virtual frame::TFrameObject* GetObject(const std::string& name, frame::TFrameObject* fallback) = 0;
    virtual std::string GetString(const std::string& name, const std::string& fallback) = 0;
    virtual int32_t GetInteger(const std::string& name, int32_t fallback) = 0;
    virtual double GetFloat(const std::string& name, double fallback) = 0;
    virtual bool GetBoolean(const std::string& name, bool fallback) = 0;
    virtual double GetDateTime(const std::string& name, double fallback) = 0;
    virtual int32_t GetInteger2(const std::string& name, int32_t fallback) = 0;
    virtual std::string GetVariant(const std::string& name) = 0;  // "0" when absent
    virtual void* GetPointer(const std::string& name, void* fallback) = 0;
    virtual void SetObject(const std::string& name, frame::TFrameObject* object) = 0;
    virtual void SetString(const std::string& name, const std::string& value) = 0;
    virtual void SetInteger(const std::string& name, int32_t value) = 0;
    virtual void SetFloat(const std::string& name, double value) = 0;
    virtual void SetBoolean(const std::string& name, bool value) = 0;
    virtual void SetDateTime(const std::string& name, double value) = 0;
    virtual void SetInteger2(const std::string& name, int32_t value) = 0;
    virtual void SetVariant(const std::string& name, const std::string& value) = 0;
    virtual void SetPointer(const std::string& name, void* value) = 0;
    virtual void DeleteValue(const std::string& name) = 0;
    virtual void RemoveValue(const std::string& name) = 0;
};

}  // namespace kwo
