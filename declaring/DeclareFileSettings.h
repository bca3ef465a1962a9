#pragma once
// The settings of the declaration files, section [DeclareFiles] of the system settings (SysConfig.ini;
// docs/DeclareFiles.md): the two expand items of the envelope head that every installation sends, and
// the taxML namespaces of the tax authority's formats. The password is passed on, never traced.

#include <string>

namespace kwo {

struct TDeclareFileSettings {
    std::string technicDzqjbs = "468350926473";
    std::string technicPassword = "9471";
    // Default namespace of the business documents and requests; its path is "/dataspec/".
    std::string taxmlDataNamespace = "http://taxml.invalid/dataspec/";
    // Default namespace of the envelope; its path is "/spec/".
    std::string taxmlServiceNamespace = "http://taxml.invalid/spec/";
};

inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// The settings of the current installation, each defaulting to the value above. Throws
// ServiceUnavailable when the system settings cannot be had.
TDeclareFileSettings ReadDeclareFileSettings();

}  // namespace kwo
