#pragma once
// Calls by name ("object.method") that arrive over the pipe link. Objects are registered under a name
// (case-sensitive); each class publishes an explicit table of the methods a peer may call (names
// compare without regard to case). Nothing else can be reached by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "transport/pipe/OrderList.h"
#include "transport/pipe/PipeRecords.h"

namespace kwo::pipe {

class TPublishedObject;

// A callable method: the request's header, its message after the header, and the answer text.
using TPublishedMethod = std::function<void(TPublishedObject& self, const TDataHeader& header,
                                            std::string_view stream, std::string& answer)>;

class TPublishedObject {
  public:
    virtual ~TPublishedObject() = default;
    struct Method {
        std::string name;
        TPublishedMethod call;
        bool answersRecord = false;  // the answer is a serialized record, not a text
    };
    virtual const std::vector<Method>& PublishedMethods() const = 0;
};

class TPipeCommTrd;

class TRttiObjectMgnt {
  public:
    using Factory = std::function<std::unique_ptr<TPublishedObject>()>;

    // False when the name is already registered (the first registration stays). With `owns` the
    // registry destroys the instance with itself.
    bool RegisterObject(bool owns, const std::string& name, TPublishedObject* instance);
    // A class whose instance is made on first call.
    bool RegisterClass(const std::string& name, Factory factory);

    struct Found {
        TPublishedObject* instance = nullptr;
        const TPublishedMethod* method = nullptr;
        bool answersRecord = false;
        explicit operator bool() const { return method != nullptr; }
    };
    Found FindMethod(std::string_view target);
    // False when nothing is found; else runs the method (its exceptions pass to the caller).
    bool CallMethod(std::string_view target, const TDataHeader& header, std::string_view stream,
                    std::string& answer);
    // Answers a request of the peer of `link` with the method of this registry, else of the
    // process-wide one: "未实现方法：" when neither has it, no reply for the answer "__Cancel__", an
    // exception as "onPipeRequest异常：". `server` names the answering side in the day log.
    void AnswerRequest(const std::string& server, TPipeCommTrd& link, const TDataHeader& header,
                       std::string_view stream);

  private:
    struct Entry {
        bool owns = false;
        TPublishedObject* instance = nullptr;
        std::shared_ptr<TPublishedObject> owned;
        Factory factory;
    };
    TStrOrderList<Entry> entries_;
};

// The process-wide registry, made on first use.
TRttiObjectMgnt& RttiObjectMgnt();
// A request for a method the worker does not offer (its name follows).
inline constexpr const char* kMethodMissingPrefix = "未实现方法：";

}  // namespace kwo::pipe
