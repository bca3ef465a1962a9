#include "hub/netmanagers/AnswerPackage.h"

#include <zip.h>

#include <filesystem>

#include "outside/ravelin/Archive.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

std::string ZipReason(zip_t* z) {
    return z ? zip_strerror(z) : "";
}

}  // namespace

bool WritePackage(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& zipFile,
                  std::string& error) {
    int code = 0;
    zip_t* z = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        error = "无法创建压缩文件[" + zipFile + "]。";
        return false;
    }
    for (const auto& [name, file] : entries) {
        if (!ravelin::IsSafeEntryName(name)) {
            zip_discard(z);
            error = "请求文件名[" + name + "]不合法。";
            return false;
        }
        zip_source_t* src = zip_source_file(z, file.c_str(), 0, -1);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            error = "请求文件[" + file + "]不能加入压缩包：" + ZipReason(z);
            zip_discard(z);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        error = "压缩请求文件失败：" + ZipReason(z);
        zip_discard(z);
        return false;
    }
    return true;
}

bool UnpackPackage(const std::string& zipBytes, const std::string& folder, const PackageLimits& limits,
                   std::vector<std::string>& files, std::string& error) {
    files.clear();
    try {
        for (const fs::path& f : ravelin::UnpackArchive(zipBytes, folder, {limits.maxBytes, limits.maxFiles},
                                                        "税务机关返回的数据包", "已拒绝接收"))
            files.push_back(f.string());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kwo
