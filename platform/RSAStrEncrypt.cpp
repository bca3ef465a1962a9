#include "platform/RSAStrEncrypt.h"

#include <unistd.h>

#include <stdexcept>

#include "framework/module/ServiceRegistry.h"
#include "transport/pipe/DayLog.h"
#include "transport/pipe/WorkerProcess.h"

namespace kwo::stage {

namespace {

constexpr int kRSATimeoutMs = 50000;
constexpr int kExitTimeoutMs = 30000;

}  // namespace

TBasePipeSvrDeal::TBasePipeSvrDeal(std::string className)
    : pipeName_(std::move(className) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
                std::to_string(::getpid())) {}

TBasePipeSvrDeal::~TBasePipeSvrDeal() {
    if (!link_)
        return;
    try {
        if (link_->IsConnected())
            link_->SyncSendData("sys.exitApp", "", kExitTimeoutMs);
    } catch (...) {
    }
    worker_.Stop(2000);
    link_.reset();
}

bool TBasePipeSvrDeal::EnsureWorker() {
    if (!link_) {
        link_ = std::make_unique<pipe::TServerPipeComm>(pipeName_);
        link_->OnDataResponse = [](void*, const pipe::TDataHeader&, std::string_view) {};
        link_->OnDataRequest = [this](void*, const pipe::TDataHeader& h, std::string_view s) {
            OnDataRequest(h, s);
        };
    }
    if (!link_->IsConnected()) {
        std::string program = workerProgram.empty() ? ModuleFolder() + "Halvard" : workerProgram;
        std::string error;
        if (!pipe::StartWorker(*link_, worker_, program, error)) {
            pipe::WriteDayLog(pipe::kWorkerStartFailureText + error);
            throw std::runtime_error(pipe::kWorkerStartFailureText);
        }
        pipe::WriteDayLog("启动成功");
    }
    if (!link_->IsConnected())
        throw std::runtime_error(pipe::kChildProcessFailureText);
    return true;
}

void TBasePipeSvrDeal::OnDataRequest(const pipe::TDataHeader& header, std::string_view stream) {
    registry_.AnswerRequest("TBasePipeSvrDeal", *link_, header, stream);
}

TRSAStrEncrypt::TRSAStrEncrypt() : TBasePipeSvrDeal("TRSAStrEncrypt") {
    Registry().RegisterObject(false, "RSAEnc", this);
}

const std::vector<pipe::TPublishedObject::Method>& TRSAStrEncrypt::PublishedMethods() const {
    static const std::vector<Method> none;
    return none;
}

bool TRSAStrEncrypt::RSAStringEncrypt(const std::string& plain, std::string& encrypted, std::string& error) {
    EnsureWorker();
    pipe::TRSAEncData request;
    request.second = plain;
    auto task = Link().NewTask(nullptr, true, pipe::kRequest, "RSAPrc.RSAStringEncrypt", 0);
    struct Forget {
        pipe::TServerPipeComm& link;
        pipe::TTask& task;
        ~Forget() { link.RemoveTask(task, false); }
    } forget{Link(), *task};
    try {
        pipe::WriteRecord(task->stream, task->header);
        pipe::WriteRecord(task->stream, request);
        if (!Link().SendTask(task)) {
            error = "RSA加密请求发送失败。";
            return false;
        }
        if (!Link().WaitTask(*task, kRSATimeoutMs)) {
            error = "RSA加密请求超时。";
            return false;
        }
        pipe::TRSAEncData answer;
        size_t pos = 0;
        if (!pipe::ReadRecord(task->answerStream, pos, answer)) {
            error = "RSA加密应答不完整。";
            return false;
        }
        encrypted = answer.second;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        pipe::WriteDayLog("RSAStringEncrypt异常：" + error);
        return false;
    }
}

}  // namespace kwo::stage
