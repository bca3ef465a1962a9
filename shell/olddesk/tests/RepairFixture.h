#pragma once
// A test installation of the old-rules client: its folders, its UserConfig.ini and a real encrypted
// database, with the user settings and the agents' database settings the repairs and reminders use.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "framework/corehub/IniSettings.h"
#include "framework/corehub/UserConfigIntf.h"
#include "framework/corehub/UserDBConfigIntf.h"
#include "outside/tessera/BoundStatements.h"
#include "shell/olddesk/StartupRepairs.h"
#include "testing/FileText.h"
#include "testing/TestFolder.h"

namespace olddesk_test {

namespace fs = std::filesystem;

// The user settings over the installation's UserConfig.ini, as the client keeps them.
class FileUserConfig : public kwo::Extends<FileUserConfig, kwo::TBusinessObject, kwo::IUserConfig> {
  public:
    explicit FileUserConfig(const fs::path& file) : settings_(file, file.string() + ".shipped") {}
    std::string ReadValue(const std::string& s, const std::string& k, const std::string& d) override {
        return settings_.Read(s, k, d);
    }
    bool WriteValue(const std::string& s, const std::string& k, const std::string& v) override {
        return settings_.Write(s, k, v);
    }
    bool EraseSection(const std::string& s) override { return settings_.EraseSection(s); }
    bool SectionExists(const std::string& s) override { return settings_.SectionExists(s); }
    void Reload() override { settings_.Reload(); }
    std::string ReadImportRule(const std::string& k) override { return settings_.Read("DRXXGZ", k, ""); }
    bool WriteImportRule(const std::string& k, const std::string& v) override {
        return settings_.Write("DRXXGZ", k, v);
    }
    bool GetHideNsr() override { return false; }
    bool SetHideNsr(bool) override { return true; }
    kwo::DateTime GetLastSBTime() override { return {}; }
    bool SetLastSBTime(kwo::DateTime) override { return true; }

  private:
    kwo::LayeredSettings settings_;
};

// The agents' database settings as rows (agent, key) -> (description, type, value).
class RowUserDBConfig : public kwo::Extends<RowUserDBConfig, kwo::TBusinessObject, kwo::IUserDBConfig> {
  public:
    std::string ReadConfig(int id, const std::string& key, const std::string& fallback) override {
        auto it = rows.find({id, key});
        return it == rows.end() ? fallback : std::get<2>(it->second);
    }
    bool WriteConfig(int id, const std::string& key, const std::string& description, const std::string& type,
                     const std::string& value) override {
        if (refuse)
            return false;
        rows[{id, key}] = {description, type, value};
        return true;
    }
    bool GetSFSZSBMM() override { return false; }
    bool SetSFSZSBMM(bool) override { return true; }
    bool GetSFJZSBMM() override { return false; }
    bool SetSFJZSBMM(bool) override { return true; }
    std::string GetSBMMPWD() override { return {}; }
    bool SetSBMMPWD(const std::string&) override { return true; }
    std::string GetErrorMsg() override { return refuse ? "数据库只读" : ""; }

    std::map<std::pair<int, std::string>, std::tuple<std::string, std::string, std::string>> rows;
    bool refuse = false;
};

inline std::string ReadText(const fs::path& file) {
    return kwo_test::ReadWholeFile(file);
}

inline void WriteText(const fs::path& file, const std::string& text) {
    kwo_test::WriteWholeFile(file, text);
}

class Installation : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("olddesk-install");
        ASSERT_FALSE(dir_.empty());
        root_ = dir_ / "Brannick" / "DKDJ";
        app_ = root_ / "93";
        user_ = dir_ / "home" / "93";
        fs::create_directories(app_);
        fs::create_directories(user_);
        WriteText(user_ / "UserConfig.ini", "[SysConfig]\nAppMode=1\n");
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "GRSDS.db").string(), "olddesk-key", error);
        ASSERT_TRUE(db_) << error;
        config_ = new FileUserConfig(user_ / "UserConfig.ini");
        context_.subAppFolder = app_;
        context_.subAppRootFolder = root_;
        context_.userConfigFolder = user_;
        context_.userConfig = config_.get();
        context_.db = db_.get();
        context_.userDBConfig = dbConfig_.get();
        context_.loadAgents = [this](std::vector<kwo::olddesk::TRepairAgent>& out) {
            out = agents_;
            return agentsFail_ ? 1 : 0;
        };
    }
    void TearDown() override {
        db_ = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Exec(const std::string& sql) { return db_->NewCommand()->ExecSQL(sql); }
    // The rows of a query, columns joined by "|", rows ended by ";".
    std::string Rows(const std::string& sql) {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        if (!q->OpenSQL(sql))
            return "<" + q->GetLastErrorText() + ">";
        std::string out;
        for (; !q->IsEof(); q->Next()) {
            for (int i = 0; i < q->GetFieldCount(); ++i)
                out += (i ? "|" : "") + q->GetFields()->GetField(i)->AsString();
            out += ";";
        }
        return out;
    }
    std::string Setting(const std::string& section, const std::string& key) {
        config_->Reload();
        return config_->ReadValue(section, key, "<none>");
    }

    fs::path dir_, root_, app_, user_;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<FileUserConfig> config_;
    kwo::Ref<RowUserDBConfig> dbConfig_{new RowUserDBConfig};
    std::vector<kwo::olddesk::TRepairAgent> agents_;
    bool agentsFail_ = false;
    kwo::olddesk::TRepairContext context_;
};

}  // namespace olddesk_test
