#pragma once
// Loading the XML documents of the bureau's feedback. A document that the parser refuses because of
// numeric character references to characters XML does not allow is repaired in memory (each such
// reference overwritten in place by a legal one of the same length) and loaded again. GBK documents
// are converted to UTF-8 at this edge.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace kwo {

// Loads the file into `document`; false with the parser's (or the file's) reason in `error`.
bool LoadXMLFile(pugi::xml_document& document, const std::string& fileName, std::string& error);
// A new document loaded from the file; null with the reason in `error`.
std::unique_ptr<pugi::xml_document> LoadXMLDocument(const std::string& fileName, std::string& error);

// The repair step on raw bytes: answers the number of references overwritten.
int RepairCharReferences(std::string& bytes);

}  // namespace kwo
