#pragma once
// Checks that a written .xlsx hangs together the way spreadsheet programs insist on: every part is
// well-formed XML, every content type and relationship names a part that is there.

#include <string>

namespace kwo::test {

void ExpectConsistentPackage(const std::string& path);

// The text of one part of a package ("xl/worksheets/sheet1.xml").
std::string PartText(const std::string& path, const std::string& part);

}  // namespace kwo::test
