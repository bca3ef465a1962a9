#pragma once
// The query tests' world: the service library with corehub, the bureau link, the platform bridge and
// the client's outside managers loaded as the program loads them, a real encrypted database, agent 7 as
// the current agent, and the local bureau peer answering the queries.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/services/UIServiceIntf.h"

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Resources of the test's own: links to the staged ones except `ownFolder` (a folder name under
    // resources, or "Configs/<name>"), which the test fills. Call before SetUp's services start: tests
    // that need it pass it to Start.
    void Start(const std::string& ownFolder = "");
    std::vector<kwo::UIRequest> Shown();
    std::vector<std::string> ShownTexts();

    std::filesystem::path dir_, resources_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::IDBMechanism> db_;
    kwo::Ref<kwo::IUIScript> script_;
};
