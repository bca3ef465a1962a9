#pragma once
// The two keys of the DES file form. Both are settings: an environment variable when set, else the
// value that the payroll programs and the stored files of existing installations use. Callers pass
// them on and never show, log or store them.
//
//   shared file key (encrypted request members and answers, area settings)   KWO_PAYROLL_FILE_KEY
//                                                                             default kSharedFileKey
//   configuration-file key (checked configuration texts)                      KWO_CONFIG_FILE_KEY
//                                                                             default kConfigFileKey
//
// (the defaults of framework/core/BuiltInKeys.h)

#include <string>

namespace kwo::payroll {

std::string SharedFileKey();
std::string ConfigFileKey();

}  // namespace kwo::payroll
