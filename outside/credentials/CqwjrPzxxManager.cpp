#include "outside/credentials/CqwjrPzxxManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/core/DateTime.h"
#include "framework/core/Paths.h"
#include "framework/core/WholeFile.h"

namespace kwo {

namespace fs = std::filesystem;

std::string CredentialSizeText(std::uintmax_t bytes) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu.%02llukb", static_cast<unsigned long long>(bytes / 1000),
                  static_cast<unsigned long long>((bytes % 1000) / 10));
    return text;
}

namespace {

class TPzxxItem : public Implements<TPzxxItem, ICqwjrPzxxItem> {
  public:
    KWO_CQWJR_PZXX_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_CQWJR_PZXX_FIELDS(KWO_FIELD_MEMBER)
};

class TPzxxItems : public Extends<TPzxxItems, TItems, ICqwjrPzxxItems> {
  public:
    Ref<ICqwjrPzxxItem> GetPzxxItem(int index) override { return Query<ICqwjrPzxxItem>(GetItem(index)); }
    int IndexOfFileName(const std::string& name) override {
        for (int i = 0; i < GetCount(); ++i)
            if (auto item = GetPzxxItem(i); item && item->GetFileName() == name)
                return i;
        return -1;
    }
};

class TRyxxItem : public Implements<TRyxxItem, ICqwjrRyxxItem> {
  public:
    std::string GetNSRID() override { return nsrid_; }
    void SetNSRID(const std::string& nsrid) override { nsrid_ = nsrid; }
    Ref<ICqwjrPzxxItems> GetPzxxItems() override { return items_; }

  private:
    std::string nsrid_;
    Ref<ICqwjrPzxxItems> items_{new TPzxxItems};
};

// A name that stays inside its folder: no separators, not "." or "..".
bool SafeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

TCqwjrPzxxManager::TCqwjrPzxxManager(fs::path root)
    : root_(root.empty() ? DataFolder() / "credentials" : std::move(root)), error_(new TErrorInfo) {}

Ref<ICqwjrPzxxItems> TCqwjrPzxxManager::NewPzxxItems() {
    return Ref<ICqwjrPzxxItems>(new TPzxxItems);
}
Ref<ICqwjrPzxxItem> TCqwjrPzxxManager::NewPzxxItem() {
    return Ref<ICqwjrPzxxItem>(new TPzxxItem);
}
Ref<ICqwjrRyxxItem> TCqwjrPzxxManager::NewRyxxItem() {
    return Ref<ICqwjrRyxxItem>(new TRyxxItem);
}

int TCqwjrPzxxManager::Fail(const std::string& message) {
    error_->SetError(1, message);
    return -1;
}

fs::path TCqwjrPzxxManager::FolderOf(const std::string& nsrid, bool make) {
    const fs::path folder = root_ / nsrid;
    if (make) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // Identity documents are the user's alone.
        for (fs::path p = folder; !p.empty() && p != root_.parent_path(); p = p.parent_path()) {
            ::chmod(p.c_str(), 0700);
            if (p == root_)
                break;
        }
    }
    return folder;
}

int TCqwjrPzxxManager::LoadRyxx(INsrItem* payee, ICqwjrRyxxItem* person, int) {
    error_->Clear();
    if (!payee || !person)
        return Fail("证件信息加载失败：没有人员。");
    person->SetNSRID(payee->GetNSRID());
    Ref<ICqwjrPzxxItems> items = person->GetPzxxItems();
    items->Clear();
    if (payee->GetNSRID().empty())
        return 0;
    if (!SafeName(payee->GetNSRID()))
        return Fail("证件信息加载失败：人员编号无效。");
    std::ifstream in(FolderOf(payee->GetNSRID(), false) / "list.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, size, time;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, size, '\t') ||
            !std::getline(fields, time))
            continue;
        Ref<ICqwjrPzxxItem> item = NewPzxxItem();
        item->SetFileName(name);
        item->SetFullPath((FolderOf(payee->GetNSRID(), false) / name).string());
        item->SetSizeText(size);
        item->SetUploadTime(time);
        items->Add(item.get());
    }
    return 0;
}

int TCqwjrPzxxManager::UploadPzxx(INsrItem* payee, ICqwjrPzxxItem* file, int) {
    error_->Clear();
    if (!payee || !file || payee->GetNSRID().empty() || !SafeName(payee->GetNSRID()))
        return Fail("请先保存人员信息。");
    if (!SafeName(file->GetFileName()))
        return Fail("文件名无效。");
    std::error_code ec;
    const fs::path target = FolderOf(payee->GetNSRID(), true) / file->GetFileName();
    fs::copy_file(file->GetFullPath(), target, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return Fail("文件复制失败：" + ec.message());
    ::chmod(target.c_str(), 0600);
    file->SetFullPath(target.string());
    file->SetUploadTime(DateTime::Now().DateTimeText());
    return 0;
}

int TCqwjrPzxxManager::SaveRyxx(ICqwjrRyxxItem* person, IInterface*) {
    error_->Clear();
    if (!person || !SafeName(person->GetNSRID()))
        return Fail("证件信息保存失败：没有人员。");
    const fs::path folder = FolderOf(person->GetNSRID(), true);
    std::ostringstream out;
    Ref<ICqwjrPzxxItems> items = person->GetPzxxItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<ICqwjrPzxxItem> item = items->GetPzxxItem(i);
        out << item->GetFileName() << '\t' << item->GetSizeText() << '\t' << item->GetUploadTime() << '\n';
    }
    try {
        WriteWholeFile(folder / "list.txt", out.str());
    } catch (const FileWriteError& e) {
        return Fail(std::string("证件信息保存失败：") + e.what());
    }
    return 0;
}

}  // namespace kwo
