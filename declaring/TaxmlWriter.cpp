#include "declaring/TaxmlWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>

#include "declaring/DeclareFileSettings.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ServiceTexts.h"
#include "outside/ravelin/ChunkedDeflate.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FileFailure(const std::string& what, const std::string& path) {
    throw FileError(what + "[" + path + "]：" + std::strerror(errno));
}

std::string RandomHex() {
    std::random_device device;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08x%08x", device(), device());
    return buf;
}

// The first UTF-8 character of the text that GBK cannot hold.
std::string FirstNonGbkCharacter(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string ch = text.substr(i, len);
        if (!Utf8ToGbk(ch))
            return ch;
        i += len;
    }
    return {};
}

// The first text or attribute value of the element that GBK cannot hold.
std::string FirstNonGbkText(const pugi::xml_node& node) {
    for (pugi::xml_attribute a : node.attributes())
        if (!Utf8ToGbk(a.value()))
            return a.value();
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return Utf8ToGbk(node.value()) ? std::string() : std::string(node.value());
    for (pugi::xml_node child : node.children())
        if (std::string text = FirstNonGbkText(child); !text.empty())
            return text;
    return {};
}

}  // namespace

std::string XmlDeclaration(const std::string& encoding) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = encoding.c_str();
    return RenderXml(decl);
}

std::string RenderXml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

void AppendXmlText(std::string& out, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    auto special = [](unsigned char c) {
        return c == '&' || c == '<' || c == '>' || (c < 0x20 && c != '\t' && c != '\n' && c != '\r');
    };
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!special(c))
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            const char entity[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                                   ';'};
            out.append(entity, sizeof entity);
        }
    }
    out.append(text, plain);
}

std::string StartTag(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& attributes) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(name.c_str());
    for (const auto& [key, value] : attributes)
        root.append_attribute(key.c_str()) = value.c_str();
    root.append_child(pugi::node_pcdata);
    std::string text = RenderXml(root);
    return text.substr(0, text.size() - name.size() - 3);  // without "</name>"
}

std::string TaxmlFrameStart(const std::string& rootType, const std::string& schemaFile,
                            const std::string& dataNamespace, bool twoBlanksBeforeXmlns) {
    std::string tag = StartTag("taxML", {{"xsi:type", rootType},
                                         {"bbh", "String"},
                                         {"xmlbh", "String"},
                                         {"xmlmc", "String"},
                                         {"xsi:schemaLocation", dataNamespace + " " + schemaFile},
                                         {"xmlns", dataNamespace},
                                         {"xmlns:xsi", kXsiNamespace}});
    if (twoBlanksBeforeXmlns)
        tag.insert(tag.find(" xmlns="), " ");
    return XmlDeclaration("UTF-8") + "\r\n" + tag;
}

std::optional<std::string> GbkTextOf(const std::string& utf8, const std::string& owner, std::string& error) {
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    if (!gbk)
        error = owner + "“" + utf8 + "”含有GBK编码不能表示的字符“" + FirstNonGbkCharacter(utf8) +
                "”，无法写入申报文件，请修改后再试。";
    return gbk;
}

void EnsurePrivateFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw FileError(kCannotCreateFolderPrefix + folder + "]：" + ec.message());
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

TPrivateFile::TPrivateFile(std::string path) : path_(std::move(path)) {
    partPath_ = path_ + ".~" + RandomHex() + ".part";
    fd_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        FileFailure(kCannotWriteFileText, path_);
}

TPrivateFile::~TPrivateFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(partPath_.c_str());
    }
}

void TPrivateFile::Append(std::string_view bytes) {
    if (fd_ < 0)
        throw FileError("写入文件失败[" + path_ + "]：文件已关闭。");
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FileFailure("写入文件失败", path_);
        }
        done += static_cast<size_t>(n);
    }
}

void TPrivateFile::Commit() {
    if (fd_ < 0)
        throw FileError("写入文件失败[" + path_ + "]：文件已关闭。");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(partPath_.c_str(), path_.c_str()) != 0) {
        const int saved = errno;
        ::unlink(partPath_.c_str());
        errno = saved;
        FileFailure("写入文件失败", path_);
    }
}

void TXmlDocumentFile::Put(std::string_view bytes) {
    file_.Append(bytes);
    if (deflater_)
        deflater_->Append(bytes);
}

void TXmlDocumentFile::Write(const std::string& utf8) {
    if (encoding_ == Encoding::Utf8) {
        Put(utf8);
        return;
    }
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    if (!gbk)
        throw FileError("写入文件失败[" + file_.Path() + "]：文本不能以GBK编码写入。");
    Put(*gbk);
}

bool TXmlDocumentFile::Write(const pugi::xml_node& node, const std::string& owner, std::string& error) {
    std::string text = RenderXml(node);
    if (encoding_ == Encoding::Utf8) {
        Put(text);
        return true;
    }
    std::optional<std::string> gbk = Utf8ToGbk(text);
    if (!gbk) {
        GbkTextOf(FirstNonGbkText(node), owner, error);
        return false;
    }
    Put(*gbk);
    return true;
}

}  // namespace kwo
