// The start program. Until the frame and the shell exist it starts the service library, loads the
// modules that ServiceConfig.app beside the program names, reports them, and shuts them down again.

#include <cstdio>
#include <string>

#include "framework/core/Paths.h"
#include "outside/ravelin/ListServiceIntf.h"
#include "outside/ravelin/Ravelin.h"

int main(int argc, char** argv) {
    std::string config = (kwo::ProgramFolder() / "ServiceConfig.app").string();
    if (argc > 1)
        config = argv[1];
    if (!InitServiceFactory("KWOKHD")) {
        std::fprintf(stderr, "初始化基础服务组件异常，请联系服务提供商。\n");
        return 1;
    }
    kwo::IServiceFactory* factory = ServiceFactory();
    int rc = 0;
    if (!factory->LoadConfig(config, 0)) {
        std::fprintf(stderr, "%s\n", factory->GetLastErrorText().c_str());
        rc = 1;
    } else {
        auto modules = factory->GetModules();
        std::printf("已加载服务组件 %d 个：\n", modules->GetCount());
        for (int i = 0; i < modules->GetCount(); ++i)
            std::printf("  %s\n", modules->Get(i).c_str());
    }
    UnServiceFactory();
    return rc;
}
