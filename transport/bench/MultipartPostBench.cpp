// The client's multipart post against plain libcurl posting the same zip to the same local peer.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "bureau/BureauPeer.h"
#include "outside/ravelin/Ravelin.h"
#include "tests/bureau/TestCertificates.h"
#include "transport/IdHttpObj.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;

constexpr int kPosts = 200;

struct Setup {
    std::string folder;
    kwo::localbureau::CertFiles certs;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer;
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
    std::string url = g_setup->peer->Url("/sbzs/bench");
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
    std::string url = g_setup->peer->Url("/sbzs/bench");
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

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/kwo-transport-bench-XXXXXX";
    Setup setup;
    setup.folder = mkdtemp(pattern);
    setenv("KWO_DATA_DIR", (setup.folder + "/data").c_str(), 1);
    fs::create_directories(setup.folder + "/data/Temp");
    if (!InitServiceFactory("transport-bench"))
        return 1;
    setup.certs = kwo::localbureau::MakeCertificateSet(setup.folder);
    setup.peer = std::make_unique<kwo::localbureau::BureauPeer>(setup.certs);
    setup.zipFile = setup.folder + "/request.zip";
    MakeZip(setup.zipFile);
    g_setup = &setup;

    benchmark::RegisterBenchmark("ClientMultipartPost/200x1MB", ClientPosts)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainCurlMultipartPost/200x1MB", PlainCurlPosts)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    setup.peer.reset();
    UnServiceFactory();
    std::error_code ec;
    fs::remove_all(setup.folder, ec);
    return 0;
}
