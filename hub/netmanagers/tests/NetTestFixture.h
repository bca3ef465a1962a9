#pragma once
// Each test runs with its own data and resource folders (the shipped Configs, with the servers of
// MainCommunication.ncc pointing at the local bureau peer), a fresh service library with corehub and
// WireLink loaded through a ServiceConfig.app, and a current agent.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "framework/accessors/GlobalVarsAccess.h"

class NetTest : public ::testing::Test {
  protected:
    static constexpr const char* kCryptKey = "Net-Crypt-Key-51d0";
    static constexpr const char* kAgentCode = "91310000MA1K000001";
    static constexpr const char* kDjxh = "10113100000012345";

    void SetUp() override;
    void TearDown() override;
    // Runs once the data folder is chosen, before the services start (settings files go here).
    virtual void BeforeStart() {}

    // The current agent; `djxh` empty for an agent the bureau does not know.
    void SetAgent(const std::string& djxh = kDjxh, const std::string& cryptType = "0006");
    // A value of the test's Action.ini.
    void SetAction(const std::string& section, const std::string& key, const std::string& value);
    // Points one COMMUNICATION at another address.
    void WriteCommunications(int sxfwPort = 0);
    std::string WriteFile(const std::string& name, const std::string& bytes);
    static std::string ReadFile(const std::filesystem::path& file);
    void SetShared(const std::string& name, const std::string& value);
    void RemoveShared(const std::string& name);
    // The files below a folder (recursively), relative names.
    static std::vector<std::string> FilesUnder(const std::filesystem::path& folder);

    std::filesystem::path dir_;
    std::filesystem::path configs_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::IServiceFactory* factory_ = nullptr;
};
