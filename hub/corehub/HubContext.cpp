#include "hub/corehub/HubContext.h"

#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "hub/corehub/DeploymentKeys.h"

namespace kwo {

HubContext::HubContext(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)), agent_(new TKjywrInfo), error_(new TErrorInfo) {
    agent_->SetBZ(kUnLocalInit);
}

Ref<IDBMechanism> HubContext::Database(std::string& error) {
    std::lock_guard lock(mutex_);
    if (db_ && db_->IsConnected())
        return db_;
    if (db_) {
        if (db_->Open())
            return db_;
        error = kDatabaseOpenFailurePrefix + db_->GetLastErrorText();
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(databaseFile_.parent_path(), ec);
    std::string reason;
    std::string key;
    try {
        key = DeploymentDBConfigKey();
    } catch (const std::exception& e) {
        error = kDatabaseOpenFailurePrefix + std::string(e.what());
        return {};
    }
    Ref<IDBMechanism> db = OpenDBMechanism(databaseFile_.string(), key, reason);
    if (!db && UsesInstallationKey() && std::filesystem::exists(databaseFile_, ec)) {
        // A database from before the installation had a key of its own: rekeyed once, in one step.
        std::string rekeyReason;
        if (RekeyDatabaseFile(databaseFile_.string(), BuiltInDBConfigKey(), key, rekeyReason))
            db = OpenDBMechanism(databaseFile_.string(), key, reason);
    }
    if (!db) {
        error = kDatabaseOpenFailurePrefix + reason;
        return {};
    }
    // A database of an older version may have been made readable by others.
    std::filesystem::permissions(
        databaseFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    db_ = db;
    return db_;
}

Ref<IDBMechanism> HubContext::OpenedDatabase() {
    std::lock_guard lock(mutex_);
    return db_ && db_->IsConnected() ? db_ : Ref<IDBMechanism>();
}

Ref<IBaseFuncs> HubContext::BaseFuncs() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
}

}  // namespace kwo
