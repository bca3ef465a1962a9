// Halvard: started by a module with the argument "pid=<pipe name>;ready=<fd>". It listens on its
// private socket, tells the module through <fd> that it is ready, accepts the module's connection and
// serves it until the module asks it to end or goes away.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/core/Paths.h"
#include "outside/halvard/HalvardWorker.h"
#include "outside/halvard/RsaProcessor.h"
#include "transport/pipe/DayLog.h"
#include "transport/pipe/ParamValue.h"

int main(int argc, char** argv) {
    kwo::KeepFilesPrivate();
    using namespace kwo::pipe;
    std::string params = argc > 1 ? argv[1] : "";
    std::string name = ParamValue(params, "pid");
    if (name.empty()) {
        std::fprintf(stderr, "Halvard: no pipe name (pid=...)\n");
        return 2;
    }
    int readyFd = std::atoi(ParamValue(params, "ready").c_str());

    TWorkerPipeComm link;
    link.SetPipeName(name);
    std::string error;
    if (!link.Listen(error)) {
        WriteDayLog("Halvard: " + error);
        return 3;
    }
    if (readyFd > 2) {
        char one = '1';
        if (::write(readyFd, &one, 1) != 1)
            return 3;
        ::close(readyFd);
    }
    if (!link.Accept(15000, error)) {
        WriteDayLog("Halvard: " + error);
        return 4;
    }

    halvard::THalvardWorker worker(link);
    halvard::TSysObject sys(worker);
    halvard::TRSAProcessor rsa;
    TRttiObjectMgnt registry;
    registry.RegisterObject(false, "idHttp", &worker);
    registry.RegisterObject(false, "sys", &sys);
    registry.RegisterObject(false, "RSAPrc", &rsa);
    link.OnDataResponse = [](void*, const TDataHeader&, std::string_view) {};
    link.OnDataRequest = [&](void*, const TDataHeader& header, std::string_view stream) {
        halvard::Dispatch(link, registry, header, stream);
    };

    auto hello = link.NewTask(nullptr, false, kRequest, "__initOK__", 1);
    WriteRecord(hello->stream, hello->header);
    WriteRecord(hello->stream, TDataContent{});
    link.SendTask(hello);

    while (link.IsConnected() && !worker.ExitRequested())
        link.ProcessMessages(std::chrono::milliseconds(1000));
    return 0;
}
