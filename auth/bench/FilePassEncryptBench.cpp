// filepass's Encrypt route for bureau encryption (kind 1) of a 200 MB package, beside the certificate
// manager's own bureau encryption of the same file in the same run: the route must add next to nothing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "auth/filepass/FilePassRoute.h"
#include "hub/netmanagers/BureauCrypt.h"
#include "outside/ravelin/Ravelin.h"
#include "tests/bench/BenchSupport.h"

namespace {

namespace fs = std::filesystem;

std::string g_source;
std::string g_target;

void MakePackage(const std::string& path) {
    std::mt19937 rng(11);
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (int i = 0, blocks = kwo_bench::Scaled(200); i < blocks; ++i) {
        for (auto& c : block)
            c = static_cast<char>(rng());
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

void FilePassRoute(benchmark::State& state) {
    for (auto _ : state) {
        std::string message;
        if (!kwo::auth::FilePassEncrypt(g_source, g_target, 1, message))
            state.SkipWithError(message.c_str());
    }
}

void BureauEncryptFile(benchmark::State& state) {
    for (auto _ : state) {
        std::string message;
        if (!kwo::BureauEncryptFile(g_source, g_target, message))
            state.SkipWithError(message.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/kwo-filepass-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    setenv("KWO_DATA_DIR", (folder / "data").c_str(), 1);
    fs::create_directories(folder / "data");
    const fs::path modules = folder / "modules";
    fs::create_directories(modules);
    fs::create_symlink(fs::path(KWO_STAGE_DIR) / "corehub.so", modules / "corehub.so");
    std::ofstream(modules / "ServiceConfig.app") << "[Modules]\ncorehub.so\n";
    if (!InitServiceFactory("KWOKHD") ||
        !ServiceFactory()->LoadConfig((modules / "ServiceConfig.app").string(), 0))
        return 1;
    g_source = (folder / "package.zip").string();
    g_target = (folder / "sealed.bin").string();
    MakePackage(g_source);

    for (int round = 0; round < 2; ++round) {
        benchmark::RegisterBenchmark("FilePassEncrypt/kind1/200MB", FilePassRoute)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BureauEncryptFile/200MB", BureauEncryptFile)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    UnServiceFactory();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
