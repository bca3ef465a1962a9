// The list of paid declaring modules the service factory keeps: the modules in their payment order
// whatever order they load in, one per report category, gone once unregistered; a module without a
// shared manager is not paid.

#include <gtest/gtest.h>

#include "declaring/PaidModules.h"
#include "outside/ravelin/Ravelin.h"

namespace {

using kwo::TDeclareModule;

TDeclareModule Module(const char* bblb, int order, bool paid = true) {
    TDeclareModule m;
    m.bblb = bblb;
    m.payOrder = order;
    if (paid)
        m.sharedManager = [] { return kwo::Ref<kwo::IKWO_DeclareManager>(); };
    return m;
}

std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const TDeclareModule* m : kwo::PaidModules())
        out.push_back(m->bblb);
    return out;
}

TEST(PaidModulesTest, TheLoadedModulesAreListedInTheirPaymentOrder) {
    EXPECT_TRUE(kwo::PaidModules().empty()) << "no factory, no list";
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    const TDeclareModule stock = Module("SB0636", 4), withholding = Module("SB0701", 1),
                         nonresident = Module("SB0703", 3), again = Module("SB0701", 1),
                         unpaid = Module("SB0999", 2, false);
    for (const TDeclareModule* m : {&stock, &nonresident, &withholding, &unpaid})
        kwo::RegisterPaidModule(*m);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SB0701", "SB0703", "SB0636"}));
    kwo::RegisterPaidModule(again);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SB0701", "SB0703", "SB0636"}));
    EXPECT_EQ(kwo::PaidModuleOf("SB0701"), &again);
    EXPECT_EQ(kwo::PaidModuleOf("SB0999"), nullptr);
    kwo::UnregisterPaidModule(nonresident);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SB0701", "SB0636"}));
    UnServiceFactory();
    EXPECT_TRUE(kwo::PaidModules().empty());
}

}  // namespace
