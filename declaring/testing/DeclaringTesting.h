#pragma once
// What the declaring modules' tests check alike: a module's generator without the platform bridge, the
// record's flags, two records with the same values, and the entries of the status file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"

namespace kwo_declaring_test {

// The module's generator `Base` with the adapter list and version type of a test machine.
template <class Base>
class TBridgeFreeGenerator : public Base {
  protected:
    std::string GetMacAddressList() override { return "AA-AA-AA-AA-AA-01\n"; }
    bool IsAppVerTypeNot10() override { return false; }
};

inline void ExpectDeclareState(kwo::IKWO_DeclareInfo* r, int sbbz, int sbfkbz, int kkfkbz, int zfbz) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetSBBZ(), sbbz);
    EXPECT_EQ(r->GetSBFKBZ(), sbfkbz);
    EXPECT_EQ(r->GetKKFKBZ(), kkfkbz);
    EXPECT_EQ(r->GetZFBZ(), zfbz);
}

// Every published property of `r` has the text of `expected`'s.
inline void ExpectSameValues(kwo::IKWO_DeclareInfo* r, kwo::IKWO_DeclareInfo* expected) {
    ASSERT_TRUE(r);
    ASSERT_TRUE(expected);
    for (int i = 0; i < r->GetPropCount(); ++i)
        EXPECT_EQ(r->GetPropText(i), expected->GetPropText(i)) << r->GetPropName(i);
}

// The values of the status file's entries in file order.
inline std::vector<std::string> StatusFileEntries(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '[')
            out.push_back(line.substr(line.find('=') + 1));
    }
    return out;
}

}  // namespace kwo_declaring_test
