#pragma once
// The head of a module's main document: the declaration type, the agent, the period and the office
// that receives it. The declaring modules' heads differ only in the names of the office elements and in
// the text that stands for an agent without a named clerk.

#include <pugixml.hpp>

#include <string>

#include "declaring/DeclareInfo.h"

namespace kwo {

struct TDeclarationHeadNames {
    const char* officeCode;   // "zgswjgDm" (withholding), "slswjgDm" (non-resident)
    const char* officeName;   // "zgswjgMc", "slswjgMc"
    const char* noClerkName;  // "jbrxm" of an agent without a clerk's name: "无", "未实名"
    bool departments = true;  // the department elements (sffbmsb, bmbh, bmmc); the classified head has none
};

// The head element with its 23 children in their order; `today` is "yyyy-mm-dd".
void AddDeclarationHead(pugi::xml_node parent, IKWO_DeclareInfo* info, const std::string& today,
                        const TDeclarationHeadNames& names);

}  // namespace kwo
