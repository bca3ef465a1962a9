#include "outside/halvard/HalvardWorker.h"

#include <chrono>
#include <climits>

#include "outside/halvard/RsaProcessor.h"
#include "transport/exchange/RecordExchange.h"
#include "transport/pipe/RttiObjectMgnt.h"

namespace halvard {

using namespace kwo;
using namespace kwo::pipe;

namespace {

constexpr auto kWorkInterval = std::chrono::milliseconds(100);

int32_t Clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

void THalvardWorker::SendWork(const char* callback, uint8_t mode, int64_t count) {
    auto task = link_.NewTask(nullptr, false, kRequest, std::string("idHttp.") + callback, 1);
    TWorkRecord work;
    work.workMode = mode;
    work.count = Clamp32(count);
    WriteRecord(task->stream, task->header);
    WriteRecord(task->stream, work);
    link_.SendTask(task);
}

std::string THalvardWorker::Perform(const std::string& method, std::string_view stream) {
    TIdHttpDatas record;
    size_t pos = 0;
    if (!ReadRecord(stream, pos, record))
        throw std::runtime_error(kIncompleteRequestDataText);
    // The module sends a record to the worker only where its setting allows TLS 1.0.
    HttpExchangeRequest x = ExchangeOfRecord(record, true);
    x.method = method;
    if (method == "POST" || method == "PUT")
        x.body = &record.body;
    uint8_t mode = x.body ? 1 : 0;

    std::string body;
    bool begun = false;
    auto last = std::chrono::steady_clock::now();
    HttpProgress progress = [&](int64_t total, int64_t done) {
        if (!begun && (total > 0 || done > 0)) {
            begun = true;
            SendWork("Fun_InnerOnWorkBegin", mode, total);
        }
        auto now = std::chrono::steady_clock::now();
        if (begun && now - last >= kWorkInterval) {
            last = now;
            SendWork("Fun_InnerOnWork", mode, done);
        }
        return true;
    };
    HttpExchangeResponse response;
    // Every answer is held whole here and then once more in the client (a download's too, which the
    // client's own process writes to its file as it comes), so each is bounded as the client bounds a
    // post's answer.
    bool tooLarge = false;
    try {
        exchange_.Perform(
            x, response,
            [&](const char* d, size_t n) {
                if (body.size() + n > kMaxAnswerBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(d, n);
                return true;
            },
            progress);
    } catch (const HttpError&) {
        if (tooLarge)
            throw std::runtime_error(kWorkerAnswerTooLarge);
        throw;
    }
    if (begun) {
        SendWork("Fun_InnerOnWork", mode, static_cast<int64_t>(body.size()));
        SendWork("Fun_InnerOnWorkEnd", mode, 0);
    }
    std::string answer;
    WriteRecord(answer, RecordOfResponse(response, std::move(body)));
    return answer;
}

const std::vector<TPublishedObject::Method>& THalvardWorker::PublishedMethods() const {
    auto request = [](const char* method) {
        return [method](TPublishedObject& self, const TDataHeader&, std::string_view s, std::string& answer) {
            answer = static_cast<THalvardWorker&>(self).Perform(method, s);
        };
    };
    static const std::vector<Method> methods = {
        {"Get_URL_AResponseContent", request("GET"), true},
        {"Get_URL", request("GET"), true},
        {"Post_URL_ASource_AResponseContent", request("POST"), true},
        {"Post_URL_ASource", request("POST"), true},
        {"Idhttp_Head", request("HEAD"), true},
        {"Idhttp_Put", request("PUT"), true},
        {"Fun_Connected",
         [](TPublishedObject& self, const TDataHeader&, std::string_view, std::string& answer) {
             answer = static_cast<THalvardWorker&>(self).Connected() ? "__True__" : "__False__";
         }},
        {"Fun_Disconnect",
         [](TPublishedObject& self, const TDataHeader&, std::string_view, std::string& answer) {
             static_cast<THalvardWorker&>(self).Disconnect();
             answer.clear();
         }},
    };
    return methods;
}

const std::vector<TPublishedObject::Method>& TSysObject::PublishedMethods() const {
    static const std::vector<Method> methods = {
        {"exitApp",
         [](TPublishedObject& self, const TDataHeader&, std::string_view, std::string& answer) {
             static_cast<TSysObject&>(self).Worker().RequestExit();
             answer.clear();
         }},
    };
    return methods;
}

void Dispatch(TPipeCommTrd& link, TRttiObjectMgnt& registry, const TDataHeader& header,
              std::string_view stream) {
    TRttiObjectMgnt::Found found = registry.FindMethod(header.methodName);
    if (!found) {
        link.ReplyError(header.requestId, kMethodFailed, kwo::pipe::kMethodMissingPrefix + header.methodName);
        return;
    }
    try {
        std::string answer;
        (*found.method)(*found.instance, header, stream, answer);
        if (found.answersRecord)
            link.ReplyRecord(header.requestId, answer);
        else
            link.Reply(header.requestId, answer);
    } catch (const std::exception& e) {
        link.ReplyError(header.requestId, kMethodFailed, e.what());
    }
}

}  // namespace halvard
