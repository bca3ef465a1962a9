// The client's multipart post against plain libcurl posting the same zip to the same local peer. The
// peer runs in a process of its own, so that the benchmark's wall and CPU times are the client's alone.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "bureau/BureauPeer.h"
#include "bureau/Certificates.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/BenchSupport.h"
#include "transport/IdHttpObj.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;

const int kPosts = kwo_bench::Scaled(200);

struct Setup {
    std::string folder;
    kwo::localbureau::CertFiles certs;
    std::string url;
    std::string zipFile;
};
Setup* g_setup = nullptr;

// A zip of one stored entry of incompressible bytes, about 1 MB.
void MakeZip(const std::string& path) {
    std::string data(1 << 20, '\0');
    std::mt19937 rng(7);
    for (auto& c : data)
        c = static_cast<char>(rng());
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    zip_int64_t index = zip_file_add(za, "payload.bin", src, ZIP_FL_OVERWRITE);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_close(za);
}

void ClientPosts(benchmark::State& state) {
    Ref<kwo::TIdHttpObj> client(new kwo::TIdHttpObj());
    client->SetRootCertFile(g_setup->certs.caCert);
    client->SetUseSSL(true);
    client->Init();
    std::string url = g_setup->url;
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            Ref<kwo::IMultiPartFormDataEncoder> form = client->NewFormEncoder();
            form->AddField("ACTION_CODE", "1001");
            form->AddFile("FILE", g_setup->zipFile);
            Ref<kwo::IVUHttpResponse> answer = client->NewResponse();
            if (!client->Post(url, form.get(), false, answer.get()))
                state.SkipWithError(client->GetErrorText().c_str());
        }
    }
}

size_t Collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

void PlainCurlPosts(benchmark::State& state) {
    CURL* curl = curl_easy_init();
    std::string url = g_setup->url;
    std::string answer;
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            curl_mime* mime = curl_mime_init(curl);
            curl_mimepart* field = curl_mime_addpart(mime);
            curl_mime_name(field, "ACTION_CODE");
            curl_mime_data(field, "1001", CURL_ZERO_TERMINATED);
            curl_mimepart* file = curl_mime_addpart(mime);
            curl_mime_name(file, "FILE");
            curl_mime_filedata(file, g_setup->zipFile.c_str());
            answer.clear();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
            curl_easy_setopt(curl, CURLOPT_CAINFO, g_setup->certs.caCert.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
            if (curl_easy_perform(curl) != CURLE_OK)
                state.SkipWithError("curl failed");
            curl_mime_free(mime);
        }
    }
    curl_easy_cleanup(curl);
}

// Starts the peer in a child process that serves until the parent closes the pipe; the child writes
// the peer's URL into `url`. Forked before the parent starts any thread.
pid_t StartPeer(const kwo::localbureau::CertFiles& certs, std::string& url, int& keepAlive) {
    int ready[2], alive[2];
    if (pipe(ready) != 0 || pipe(alive) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(alive[1]);
        {
            kwo::localbureau::BureauPeer peer(certs);
            const std::string address = peer.Url("/sbzs/bench") + "\n";
            if (write(ready[1], address.data(), address.size()) != static_cast<ssize_t>(address.size()))
                _exit(1);
            close(ready[1]);
            char byte;
            while (read(alive[0], &byte, 1) > 0) {
            }
        }
        _exit(0);
    }
    close(ready[1]);
    close(alive[0]);
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        url += c;
    close(ready[0]);
    keepAlive = alive[1];
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/kwo-transport-bench-XXXXXX";
    Setup setup;
    setup.folder = mkdtemp(pattern);
    setenv("KWO_DATA_DIR", (setup.folder + "/data").c_str(), 1);
    fs::create_directories(setup.folder + "/data/Temp");
    setup.certs = kwo::localbureau::MakeCertificateSet(setup.folder);
    int keepAlive = -1;
    const pid_t peer = StartPeer(setup.certs, setup.url, keepAlive);
    if (peer < 0 || setup.url.empty()) {
        std::fprintf(stderr, "the local peer did not start\n");
        return 1;
    }
    if (!InitServiceFactory("transport-bench"))
        return 1;
    setup.zipFile = setup.folder + "/request.zip";
    MakeZip(setup.zipFile);
    g_setup = &setup;

    const std::string size = "/" + std::to_string(kPosts) + "x1MB";
    benchmark::RegisterBenchmark(("ClientMultipartPost" + size).c_str(), ClientPosts)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PlainCurlMultipartPost" + size).c_str(), PlainCurlPosts)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    close(keepAlive);
    int status = 0;
    waitpid(peer, &status, 0);
    UnServiceFactory();
    std::error_code ec;
    fs::remove_all(setup.folder, ec);
    return 0;
}
