#pragma once
// How the declaration files are written. Every element and attribute goes through pugixml, so every
// value is escaped by the XML writer; only the fixed layout (declarations, line breaks, blanks) is
// plain text. The rows of a month's long lists, a million of them at a time, are written as text by
// AppendTextElement, which escapes exactly as pugixml does. A document is written a piece at a time into a
// file of the private temporary folder and appears under its name only when it is complete (written beside
// it, then renamed), so a large month never sits in memory as a whole and a failed run never leaves half a
// file under the fixed name.
//
// GBK documents: a text that GBK cannot hold is a failure that names whose text it is, never a "?".

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/XmlElement.h"

namespace kwo::ravelin {
class ChunkedDeflater;
}

namespace kwo {

// "<?xml version="1.0" encoding="<encoding>"?>".
std::string XmlDeclaration(const std::string& encoding);

// The node as pugixml writes it without any formatting; an element with an empty text child is written
// as start tag and end tag ("<a></a>").
std::string RenderXml(const pugi::xml_node& node);

// The element's text escaped as RenderXml escapes it: "&", "<" and ">" as entities and the control
// characters but tab, line feed and carriage return as "&#NN;"; a NUL ends the text, as it ends the C
// string pugixml is given.
void AppendXmlText(std::string& out, std::string_view text);

// "<name>text</name>", as RenderXml writes an element holding the text (AddText), appended to `out`.
inline void AppendTextElement(std::string& out, std::string_view name, std::string_view text) {
    AppendXmlElement(out, name, text, AppendXmlText);
}

// "<name a="..." b="...">" with the attributes in the given order.
std::string StartTag(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& attributes);

// The frame of a business document: the UTF-8 declaration, CR LF and the start tag of the root "taxML"
// with xsi:type, bbh, xmlbh and xmlmc ("String"), xsi:schemaLocation (namespace, a blank, the schema
// file), xmlns and xmlns:xsi. The withholding document has two blanks before xmlns.
std::string TaxmlFrameStart(const std::string& rootType, const std::string& schemaFile,
                            const std::string& dataNamespace, bool twoBlanksBeforeXmlns = false);

// The GBK form of a text, or nothing and `error` naming the owner ("纳税人【张三】的姓名") and the first
// character that GBK lacks.
std::optional<std::string> GbkTextOf(const std::string& utf8, const std::string& owner, std::string& error);

// Creates the folder when missing and keeps it to its owner (mode 0700). Throws FileError.
void EnsurePrivateFolder(const std::string& folder);

// A file written beside its final name and renamed onto it by Commit. Dropped without Commit, the
// partial file is removed and an earlier file of the name stays as it was. Throws FileError.
class TPrivateFile {
  public:
    explicit TPrivateFile(std::string path);
    ~TPrivateFile();
    TPrivateFile(const TPrivateFile&) = delete;
    TPrivateFile& operator=(const TPrivateFile&) = delete;

    void Append(std::string_view bytes);
    void Commit();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::string partPath_;
    int fd_ = -1;
};

// A document file of one encoding: text pieces in UTF-8, converted where the file is GBK.
class TXmlDocumentFile {
  public:
    enum class Encoding { Utf8, Gbk };

    // With `deflater`, every byte written to the file goes to it as well (not owned).
    TXmlDocumentFile(std::string path, Encoding encoding, ravelin::ChunkedDeflater* deflater = nullptr)
        : file_(std::move(path)), encoding_(encoding), deflater_(deflater) {}

    // Fixed text of the layout (ASCII, or text the caller checked).
    void Write(const std::string& utf8);
    // An element built with pugixml; false with `error` set when the file is GBK and a text of the
    // element has no GBK form (`owner` says whose data the element holds).
    bool Write(const pugi::xml_node& node, const std::string& owner, std::string& error);
    void Commit() { file_.Commit(); }
    const std::string& Path() const { return file_.Path(); }

  private:
    void Put(std::string_view bytes);

    TPrivateFile file_;
    Encoding encoding_;
    ravelin::ChunkedDeflater* deflater_;
};

}  // namespace kwo
