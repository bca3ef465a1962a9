#pragma once
// RSA encryption of short texts by the worker program: the bridge hands the text over the pipe link
// and takes the encrypted text from the answer (the worker's "RSAPrc.RSAStringEncrypt"; RSA-OAEP with
// SHA-256, Base64, see outside/halvard/RsaProcessor.h).
//
// TBasePipeSvrDeal owns one link and its worker: the worker starts at the first call, the worker's
// calls back are served by published-method name, and the worker is told to exit when the component
// goes.

#include <memory>
#include <string>

#include "transport/pipe/PipeComm.h"
#include "transport/pipe/RttiObjectMgnt.h"
#include "transport/pipe/WorkerProcess.h"

namespace kwo::stage {

class TBasePipeSvrDeal {
  public:
    explicit TBasePipeSvrDeal(std::string className);
    virtual ~TBasePipeSvrDeal();
    TBasePipeSvrDeal(const TBasePipeSvrDeal&) = delete;
    TBasePipeSvrDeal& operator=(const TBasePipeSvrDeal&) = delete;

    // Starts the worker when the link does not have one. Throws std::runtime_error("进程IdHttp启动失败！")
    // or ("无法建立子进程").
    bool EnsureWorker();
    const std::string& PipeName() const { return pipeName_; }
    bool HasLink() const { return link_ != nullptr; }
    // The worker program; empty: "Halvard" beside this module.
    std::string workerProgram;

  protected:
    pipe::TRttiObjectMgnt& Registry() { return registry_; }
    pipe::TServerPipeComm& Link() { return *link_; }

  private:
    void OnDataRequest(const pipe::TDataHeader& header, std::string_view stream);

    std::string pipeName_;
    pipe::TRttiObjectMgnt registry_;
    std::unique_ptr<pipe::TServerPipeComm> link_;
    pipe::TWorkerProcess worker_;
};

class TRSAStrEncrypt : public TBasePipeSvrDeal, public pipe::TPublishedObject {
  public:
    TRSAStrEncrypt();
    const std::vector<Method>& PublishedMethods() const override;
    // The worker's result; false with the reason. Without a worker the exception of EnsureWorker
    // reaches the caller.
    bool RSAStringEncrypt(const std::string& plain, std::string& encrypted, std::string& error);
};

}  // namespace kwo::stage
