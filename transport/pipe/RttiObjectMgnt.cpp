#include "transport/pipe/RttiObjectMgnt.h"

#include "framework/core/TextCodec.h"
#include "transport/pipe/DayLog.h"
#include "transport/pipe/PipeComm.h"

namespace kwo::pipe {

bool TRttiObjectMgnt::RegisterObject(bool owns, const std::string& name, TPublishedObject* instance) {
    if (entries_.Find(name))
        return false;  // a refused instance stays the caller's
    Entry e;
    e.owns = owns;
    e.instance = instance;
    if (owns)
        e.owned.reset(instance);
    return entries_.Insert(name, std::move(e));
}

bool TRttiObjectMgnt::RegisterClass(const std::string& name, Factory factory) {
    Entry e;
    e.owns = true;
    e.factory = std::move(factory);
    return entries_.Insert(name, std::move(e));
}

TRttiObjectMgnt::Found TRttiObjectMgnt::FindMethod(std::string_view target) {
    size_t dot = target.find('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    std::string object(target.substr(0, dot));
    std::string_view method = target.substr(dot + 1, 1024);
    if (method.empty() || method.size() > 255)
        return {};
    Entry* e = entries_.Find(object);
    if (!e)
        return {};
    if (!e->instance && e->factory) {
        e->owned = e->factory();
        e->instance = e->owned.get();
    }
    if (!e->instance)
        return {};
    for (const auto& m : e->instance->PublishedMethods())
        if (EqualsNoCase(m.name, method))
            return {e->instance, &m.call, m.answersRecord};
    return {};
}

bool TRttiObjectMgnt::CallMethod(std::string_view target, const TDataHeader& header, std::string_view stream,
                                 std::string& answer) {
    Found f = FindMethod(target);
    if (!f)
        return false;
    (*f.method)(*f.instance, header, stream, answer);
    return true;
}

void TRttiObjectMgnt::AnswerRequest(const std::string& server, TPipeCommTrd& link, const TDataHeader& header,
                                    std::string_view stream) {
    const std::string& method = header.methodName;
    WriteDayLog(server + "收到请求：" + method);
    WriteDayLog(server + ".OnDataRequest[" + method + "]=" + std::to_string(header.requestId));
    try {
        std::string answer;
        bool found = CallMethod(method, header, stream, answer) ||
                     RttiObjectMgnt().CallMethod(method, header, stream, answer);
        if (!found)
            link.ReplyError(header.requestId, kMethodFailed, kwo::pipe::kMethodMissingPrefix + method);
        else if (!EqualsNoCase(answer, "__Cancel__"))
            link.Reply(header.requestId, answer);
    } catch (const std::exception& e) {
        link.ReplyError(header.requestId, kMethodFailed, std::string("onPipeRequest异常：") + e.what());
    }
    WriteDayLog(server + ".OnDataRequest：已结束");
}

TRttiObjectMgnt& RttiObjectMgnt() {
    static TRttiObjectMgnt instance;
    return instance;
}

}  // namespace kwo::pipe
