#include "auth/otpguard/BaseCa.h"

#include <QDateTime>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"

namespace kwo::auth {

namespace fs = std::filesystem;

namespace {

std::string Stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")).toStdString();
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

TBaseCa::TBaseCa(uint8_t mode, uint8_t multi, std::string workFolder)
    : workFolder_(std::move(workFolder)), mode_(mode), multi_(multi) {
    EnsureWorkFolder();
}

TBaseCa::~TBaseCa() {
    Reset();
}

void TBaseCa::EnsureWorkFolder() {
    std::error_code ec;
    if (fs::is_directory(workFolder_, ec))
        return;
    fs::create_directories(workFolder_, ec);
    fs::permissions(workFolder_, fs::perms::owner_all, fs::perm_options::replace, ec);
}

bool TBaseCa::Reset() {
    if (Logout() != 0)
        return false;
    userCert_.clear();
    serverCert_.clear();
    loggedIn_ = false;
    userCode_.clear();
    return true;
}

std::string TBaseCa::MakeWorkFileName(int kind) {
    EnsureWorkFolder();
    const char* name = kind == 0 ? "caPacket.dat" : kind == 1 ? "caEncrypt.dat" : "caSourceFile.dat";
    return workFolder_ + Stamp() + name;
}

bool TBaseCa::DoEncrypt(const std::string& userCode, const std::string& source, const std::string& target) {
    if (userCode.empty())
        return false;
    const std::string out = target.empty() ? MakeWorkFileName(0) : target;
    const std::string encrypted = MakeWorkFileName(1);
    bool ok = false;
    [&] {
        if (userCode != userCode_ || !loggedIn_) {
            if (multi_ == 1)
                serverCert_.clear();
            userCert_.clear();
            loggedIn_ = Login() == 0;
            if (!loggedIn_)
                return;
        }
        userCode_ = userCode;
        if (serverCert_.empty()) {
            std::string cert;
            if (GetServerCert(cert) != 0)
                return;
            serverCert_ = cert;
        }
        if (userCert_.empty()) {
            try {
                std::string cert;
                if (GetUserCert(cert) != 0)
                    return;
                userCert_ = cert;
            } catch (const std::exception& e) {
                TraceError(std::string("[TBaseCa.GetUserCert]") + e.what());
            }
        }
        if (DoCaEncrypt(source, serverCert_, encrypted) != 0)
            return;
        ok = Package(encrypted, userCert_, serverCert_, out) == 0;
    }();
    RemoveQuietly(encrypted);
    return ok;
}

int TBaseCa::Package(const std::string& encrypted, const std::string& userCert, const std::string& serverCert,
                     const std::string& target) {
    const std::string data = workFolder_ + "SB06_" + userCode_ + "_" + Stamp() + "_50.zip";
    const std::string server = workFolder_ + "servercert.cer";
    const std::string user = workFolder_ + "usercert.dat";
    int result = -1;
    std::error_code ec;
    if (fs::copy_file(encrypted, data, fs::copy_options::overwrite_existing, ec) &&
        WriteWholeFile(server, serverCert) && WriteWholeFile(user, userCert)) {
        RemoveQuietly(target);
        try {
            if (GetBaseFuncs()->ZipFiles(data + "\n" + user + "\n" + server, target))
                result = 0;
        } catch (const std::exception& e) {
            TraceError(std::string("[TBaseCa.Package]") + e.what());
        }
    }
    for (const std::string& file : {data, server, user})
        RemoveQuietly(file);
    return result;
}

int TBaseCa::Unpackage(const std::string& package, std::string& dataPath, std::string& userCert,
                       std::string& serverCert) {
    std::string files;
    try {
        if (!GetBaseFuncs()->UnzipFile(package, workFolder_, files))
            return -1;
    } catch (const std::exception&) {
        return -1;
    }
    size_t at = 0;
    while (at <= files.size()) {
        size_t end = files.find_first_of("\r\n", at);
        std::string file = files.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? files.size() + 1 : end + 1;
        const std::string extension = fs::path(file).extension().string();
        if (extension == ".dat") {
            userCert = ReadFileOrEmpty(file);
            RemoveQuietly(file);
        } else if (extension == ".zip") {
            dataPath = file;
        } else if (extension == ".cer") {
            serverCert = ReadFileOrEmpty(file);
            RemoveQuietly(file);
        }
    }
    return 0;
}

}  // namespace kwo::auth
