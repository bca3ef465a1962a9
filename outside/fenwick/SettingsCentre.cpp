#include "outside/fenwick/SettingsCentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/core/ParamText.h"
#include "outside/fenwick/SettingsPageNames.h"

namespace kwo::fenwick {

namespace {

// The shell's settings exports: application handle, parent control, seven reserved.
using SettingsPageFn = void (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t);

std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            keys.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

}  // namespace

const std::vector<SettingsEntry>& SettingsEntries() {
    static const std::vector<SettingsEntry> entries = {
        {"01003-01-01-00-00", "税务信息", "ShowTaxInfoMgr"},
        {"01003-01-03-00-00", kOperatorsPageName, "ShowTaxorInfo"},
        {"01003-01-02-00-00", "登录密码", "ShowLogPwdMgr"},
        {"01003-01-04-00-00", kDeclareSecurityPageName, "ShowDeclareSecuritySet"},
        {"01003-01-05-00-00", kDeclareModePageName, "ShowDeclareModeSet"},
        {"01003-01-06-00-00", kPaymentModePageName, "ShowPayTaxModeSet"},
        {"01003-01-07-00-00", "企业信息", "ShowCompanyInfo"},
        {"01003-01-08-00-00", kDeductionDownloadPageName, "ShowDownLoadZXFJKC"},
        {"01003-01-09-00-00", kTaxBasisPageName, "ShowTaxBaseSetting"},
        {"01010-01-10-00-00", kBackupPageName, ""},
    };
    return entries;
}

TSettingsCentre::TSettingsCentre(const std::string& params, ExportFinder findExport, FramePageMaker framePage,
                                 intptr_t appHandle, QWidget* parent)
    : QWidget(parent),
      findExport_(std::move(findExport)),
      framePage_(std::move(framePage)),
      appHandle_(appHandle) {
    const std::string title = GetParamValue(params, "FunTitle");
    setWindowTitle(QString::fromStdString(title.empty() ? "系统设置" : title));
    const std::vector<std::string> hidden = SplitKeys(GetParamValue(params, "NoVisibleMenus"));
    auto isHidden = [&hidden](const std::string& key) {
        // A hidden key may carry the sub-application's prefix.
        return std::any_of(hidden.begin(), hidden.end(), [&key](const std::string& h) {
            return h == key ||
                   (h.size() > key.size() && h.compare(h.size() - key.size(), key.size(), key) == 0);
        });
    };
    for (const SettingsEntry& entry : SettingsEntries()) {
        if (isHidden(entry.key))
            continue;
        if (!entry.shellExport.empty() && !(findExport_ && findExport_(entry.shellExport)))
            continue;
        if (entry.shellExport.empty() && !framePage_)
            continue;
        listed_.push_back(entry);
    }

    auto* layout = new QHBoxLayout(this);
    lstEntries = new QListWidget(this);
    lstEntries->setObjectName(QStringLiteral("lstEntries"));
    lstEntries->setFixedWidth(170);
    pages = new QStackedWidget(this);
    for (const SettingsEntry& entry : listed_) {
        lstEntries->addItem(QString::fromStdString(entry.caption));
        auto* host = new QWidget(pages);
        host->setObjectName(QString::fromStdString(entry.key));
        pages->addWidget(host);
        hosts_.push_back(host);
    }
    layout->addWidget(lstEntries);
    layout->addWidget(pages, 1);
    connect(lstEntries, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(listed_.size()))
            Open(listed_[static_cast<size_t>(row)].key);
    });
    if (!listed_.empty())
        lstEntries->setCurrentRow(0);
}

std::vector<std::string> TSettingsCentre::Listed() const {
    std::vector<std::string> keys;
    for (const SettingsEntry& e : listed_)
        keys.push_back(e.key);
    return keys;
}

bool TSettingsCentre::Open(const std::string& key) {
    auto it =
        std::find_if(listed_.begin(), listed_.end(), [&key](const SettingsEntry& e) { return e.key == key; });
    if (it == listed_.end())
        return false;
    const int row = static_cast<int>(it - listed_.begin());
    QWidget* host = hosts_[static_cast<size_t>(row)];
    if (host->children().isEmpty()) {
        if (it->shellExport.empty()) {
            if (QWidget* page = framePage_(it->key, host)) {
                auto* fill = new QVBoxLayout(host);
                fill->setContentsMargins(0, 0, 0, 0);
                fill->addWidget(page);
            }
        } else if (auto show = reinterpret_cast<SettingsPageFn>(findExport_(it->shellExport))) {
            show(appHandle_, reinterpret_cast<intptr_t>(host), 0, 0, 0, 0, 0, 0, 0);
        }
    }
    if (lstEntries->currentRow() != row)
        lstEntries->setCurrentRow(row);
    pages->setCurrentWidget(host);
    return true;
}

QWidget* TSettingsCentre::CurrentPage() const {
    return pages->currentWidget();
}

}  // namespace kwo::fenwick
