#include "bureau/BureauProgram.h"
#include "outside/ravelin/Ravelin.h"

int main(int argc, char** argv) {
    // The bureau's side of the scheme uses the base functions of the service library.
    if (!InitServiceFactory("kwo-bureau")) {
        std::fputs("本地税务局服务未能启动：服务库初始化失败\n", stderr);
        return 1;
    }
    const int code = kwo::localbureau::RunBureau(argc, argv);
    UnServiceFactory();
    return code;
}
