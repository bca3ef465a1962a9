#pragma once
// The error record that services hand back: a code and a message.
//
// Codes the callers rely on: 1 is what Clear leaves (a refusal shown to the user), 2 means the message
// names a result file to show, 1000000 and above are internal failures (1000001 a caught exception,
// 1000002 a database failure) that GetErrorText hides behind a generic text. A new record has code 0.

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class IErrorInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{47E59546-745A-4695-BB19-1B2166794D00}")

    virtual int GetErrorCode() = 0;
    virtual std::string GetErrorMsg() = 0;
    virtual void SetErrorCode(int code) = 0;
    virtual void SetErrorMsg(const std::string& message) = 0;
    virtual void Assign(IErrorInfo* source) = 0;
    // IBusinessObject::Clear leaves code 1 and an empty message.
    // Stores both; a non-empty message is also traced as "UpdateError:<message>".
    virtual void SetError(int code, const std::string& message) = 0;
    // The text for the user: the message for codes below 1000000, else (or when the message is empty)
    // "系统处理失败，请联系服务商。错误代码[<code>]".
    virtual std::string GetErrorText() = 0;

    // printf-style message; std::string arguments may be passed as they are.
    template <class... Args>
    void SetErrorFmt(int code, const char* pattern, const Args&... args) {
        SetError(code, FormatText(pattern, args...));
    }

    template <class... Args>
    static std::string FormatText(const char* pattern, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return pattern ? pattern : "";
        } else {
            return FormatV(pattern, FormatArg(args)...);
        }
    }

  private:
    static std::string FormatV(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

    template <class T>
    static auto FormatArg(const T& v) {
        if constexpr (std::is_same_v<T, std::string>)
            return v.c_str();
        else
            return v;
    }
};

class TErrorInfo : public Extends<TErrorInfo, TBusinessObject, IErrorInfo> {
    KWO_PUBLISHED()
  public:
    int GetErrorCode() override { return errorCode_; }
    std::string GetErrorMsg() override { return errorMsg_; }
    void SetErrorCode(int code) override { errorCode_ = code; }
    void SetErrorMsg(const std::string& message) override { errorMsg_ = message; }
    void Assign(IErrorInfo* source) override { AssignFrom(source); }
    void Clear() override;
    void SetError(int code, const std::string& message) override;
    std::string GetErrorText() override;

  private:
    int errorCode_ = 0;
    std::string errorMsg_;
};

}  // namespace kwo
