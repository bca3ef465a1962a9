#include "framework/records/ErrorInfo.h"

#include <cstdarg>
#include <cstdio>

#include "framework/module/Trace.h"

namespace kwo {

std::string IErrorInfo::FormatV(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

const PropList& TErrorInfo::ClassProps() {
    static const PropList list = PropListBuilder<TErrorInfo>(TBusinessObject::ClassProps())
                                     .Field("ErrorCode", &TErrorInfo::errorCode_)
                                     .Field("ErrorMsg", &TErrorInfo::errorMsg_)
                                     .Build();
    return list;
}

void TErrorInfo::Clear() {
    errorCode_ = 1;
    errorMsg_.clear();
}

void TErrorInfo::SetError(int code, const std::string& message) {
    errorCode_ = code;
    errorMsg_ = message;
    if (!message.empty())
        TraceError("UpdateError:" + message);
}

std::string TErrorInfo::GetErrorText() {
    if (errorCode_ < 1000000 && !errorMsg_.empty())
        return errorMsg_;
    return FormatText("系统处理失败，请联系服务商。错误代码[%d]", errorCode_);
}

}  // namespace kwo
