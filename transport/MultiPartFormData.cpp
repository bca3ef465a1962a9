#include "transport/MultiPartFormData.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "framework/core/DateTime.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ServiceTexts.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace {

constexpr const char* kCrlf = "\r\n";

std::string Gbk(const std::string& utf8) {
    auto gbk = Utf8ToGbk(utf8);
    if (!gbk)
        throw std::runtime_error("[" + utf8 + "]含有无法转换为GBK编码的字符。");
    return *gbk;
}

bool Fail(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
    return false;
}

bool SaveText(const std::string& text, const std::string& path, std::string* error) {
    try {
        SaveStringToFile(text, path);
        return true;
    } catch (const FileError& e) {
        return Fail(error, e.what());
    }
}

// The bureau writes its answers in GBK when the declaration says so; the parser reads UTF-8.
std::string AnswerAsUtf8(const std::string& raw) {
    static const std::regex decl(R"(^\s*<\?xml[^>]*encoding\s*=\s*["'](gbk|gb2312|gb18030|cp936)["'])",
                                 std::regex::icase);
    if (!std::regex_search(raw.substr(0, 200), decl))
        return raw;
    auto utf8 = GbkToUtf8(raw);
    if (!utf8)
        throw std::runtime_error("响应报文不是有效的GBK编码文本。");
    return *utf8;
}

}  // namespace

// ---- the part list

std::string TBaseMultiPartFormData::GetValue(int index) {
    return index >= 0 && index < GetCount() ? parts_[static_cast<size_t>(index)].value : std::string();
}

std::string TBaseMultiPartFormData::GetName(int index) {
    return index >= 0 && index < GetCount() ? parts_[static_cast<size_t>(index)].name : std::string();
}

int TBaseMultiPartFormData::IndexOfName(const std::string& name) {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (EqualsNoCase(parts_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::string TBaseMultiPartFormData::GetValueByName(const std::string& name) {
    return GetValue(IndexOfName(name));
}

bool TBaseMultiPartFormData::IsFile(const std::string& name) {
    int i = IndexOfName(name);
    return i >= 0 && parts_[static_cast<size_t>(i)].kind == PartKind::File;
}

bool TBaseMultiPartFormData::GetFileContent(const std::string& name, std::string& content) {
    content.clear();
    if (!IsFile(name))
        return false;
    try {
        content = LoadStringFromFile(GetValueByName(name));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void TBaseMultiPartFormData::Put(const std::string& name, const std::string& value, PartKind kind) {
    int i = IndexOfName(name);
    if (i >= 0) {
        parts_[static_cast<size_t>(i)].value = value;
        parts_[static_cast<size_t>(i)].kind = kind;
    } else {
        parts_.push_back({name, value, kind});
    }
}

// ---- the encoder

void TMultiPartFormDataEncoder::Reset() {
    TBaseMultiPartFormData::Reset_();
    boundary_ = DateTime::Now().Format("yyyyMMddhhnnsszzz");
    contentType_ = "multipart/form-data; boundary=" + boundary_;
}

void TMultiPartFormDataEncoder::AddField(const std::string& name, const std::string& value) {
    Put(name, value, PartKind::Field);
}

void TMultiPartFormDataEncoder::AddFile(const std::string& name, const std::string& path) {
    Put(name, path, PartKind::File);
}

void TMultiPartFormDataEncoder::WriteBody(
    const std::function<void(std::string_view)>& text,
    const std::function<void(std::ifstream&, const std::string&)>& file) {
    const std::string b = Gbk(boundary_);
    std::string pending;
    for (const Part& p : Parts()) {
        if (p.kind == PartKind::Field) {
            pending += "--" + b + kCrlf + "Content-Disposition: form-data; name=\"" + Gbk(p.name) + "\"" +
                       kCrlf + kCrlf + Gbk(p.value);
            text(pending);
        } else {
            pending += std::string(kCrlf) + "--" + b + kCrlf + "Content-Disposition: form-data; name=\"" +
                       Gbk(p.name) + "\"; filename=\"" + Gbk(p.value) + "\"" + kCrlf +
                       "Content-Type: " + MimeTypeOf(p.value) + kCrlf + kCrlf;
            std::ifstream in(p.value, std::ios::binary);
            if (!in)
                throw std::runtime_error(kCannotOpenFilePrefix + p.value + "]。");
            text(pending);
            file(in, p.value);
            if (in.bad())
                throw std::runtime_error("读取文件[" + p.value + "]失败。");
        }
        pending = kCrlf;
    }
    text(pending + "--" + b + "--" + kCrlf);
}

namespace fs = std::filesystem;

bool TMultiPartFormDataEncoder::SaveToString(std::string& body, std::string* error) {
    try {
        body.clear();
        size_t size = 0;
        for (const Part& p : Parts()) {
            std::error_code ec;
            size += p.value.size() + 256;
            if (p.kind == PartKind::File)
                if (const auto bytes = fs::file_size(p.value, ec); !ec)
                    size += static_cast<size_t>(bytes);
        }
        body.reserve(size);
        WriteBody([&](std::string_view t) { body.append(t); },
                  [&](std::ifstream& in, const std::string&) {
                      char piece[1 << 16];
                      while (in.read(piece, sizeof piece) || in.gcount() > 0)
                          body.append(piece, static_cast<size_t>(in.gcount()));
                  });
        return true;
    } catch (const std::exception& e) {
        body.clear();
        return Fail(error, e.what());
    }
}

bool TMultiPartFormDataEncoder::SaveToFile(const std::string& path, std::string* error) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    if (!file)
        return Fail(error, kCannotCreateFilePrefix + path + "]。");
    return SaveToStream(file, error);
}

bool TMultiPartFormDataEncoder::SaveToStream(std::iostream& stream, std::string* error) {
    try {
        stream.clear();
        stream.seekp(0);
        WriteBody([&](std::string_view t) { stream.write(t.data(), static_cast<std::streamsize>(t.size())); },
                  [&](std::ifstream& in, const std::string&) { stream << in.rdbuf(); });
        if (!stream)
            throw std::runtime_error("写入请求报文失败。");
        stream.flush();
        stream.seekp(0);
        stream.seekg(0);
        return true;
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
}

// ---- answers

void TResponse::SetResponse(const std::string& text) {
    text_ = text;
    Parse();
}

bool TResponse::Guarded(const std::string& text, std::string* error) {
    try {
        SetResponse(text);
        return true;
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
}

bool TResponse::SetText(const std::string& text, std::string* error) {
    return Guarded(text, error);
}

bool TResponse::SaveToFile(const std::string& path, std::string* error) {
    return SaveText(text_, path, error);
}

bool TResponse::SaveToStream(std::ostream& stream) {
    stream.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    return static_cast<bool>(stream);
}

bool TResponse::LoadFromFile(const std::string& path, std::string* error) {
    std::string text;
    try {
        text = LoadStringFromFile(path);
    } catch (const FileError& e) {
        return Fail(error, e.what());
    }
    return Guarded(text, error);
}

bool TResponse::LoadFromStream(std::istream& stream, std::string* error) {
    stream.clear();
    stream.seekg(0);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return Guarded(text, error);
}

void TVUHttpResponse::Parse() {
    std::string xml = AnswerAsUtf8(Text());
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r && r.status != pugi::status_no_document_element)
        throw std::runtime_error(std::string("税务机关的应答格式不正确：不是有效的XML（") + r.description() +
                                 "）。");
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw std::runtime_error("税务机关的应答格式不正确：未找到[root]节点。");
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        std::string name = AsciiLower(Trim(node.name()));
        if (name == "data")
            data_ = DecodeBase64(node.text().get());
        else
            Put(name, node.text().get(), PartKind::Field);
    }
}

bool TVUHttpResponse::SaveDataToFile(const std::string& path, std::string* error) {
    return SaveText(data_, path, error);
}

bool TVUHttpResponse::SaveDataToStream(std::ostream& stream) {
    stream.clear();
    stream.seekp(0);
    stream.write(data_.data(), static_cast<std::streamsize>(data_.size()));
    return static_cast<bool>(stream);
}

}  // namespace kwo
