#pragma once
// The multipart form encoder of bureau requests and the answer objects (Part list + raw answer).

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/services/MultiPartFormIntf.h"

namespace kwo {

// An ordered list of parts with names unique without regard to case.
class TBaseMultiPartFormData
    : public Extends<TBaseMultiPartFormData, TBusinessObject, IBaseMultiPartFormData> {
  public:
    enum class PartKind { Field = 0, File = 1 };
    struct Part {
        std::string name;
        std::string value;  // a file part's value is the file's path
        PartKind kind = PartKind::Field;
    };

    int GetCount() override { return static_cast<int>(parts_.size()); }
    std::string GetValue(int index) override;
    std::string GetName(int index) override;
    std::string GetValueByName(const std::string& name) override;
    int IndexOfName(const std::string& name) override;
    bool IsFile(const std::string& name) override;
    bool GetFileContent(const std::string& name, std::string& content) override;
    void Clear() override { Reset_(); }

  protected:
    // Replaces the value and kind of an existing name in its place, else appends.
    void Put(const std::string& name, const std::string& value, PartKind kind);
    virtual void Reset_() { parts_.clear(); }
    const std::vector<Part>& Parts() const { return parts_; }

  private:
    std::vector<Part> parts_;
};

class TMultiPartFormDataEncoder
    : public Extends<TMultiPartFormDataEncoder, TBaseMultiPartFormData, IMultiPartFormDataEncoder> {
  public:
    TMultiPartFormDataEncoder() { Reset(); }

    std::string GetBoundary() override { return boundary_; }
    std::string GetContentType() override { return contentType_; }
    void SetBoundary(const std::string& boundary) override { boundary_ = boundary; }
    void SetContentType(const std::string& contentType) override { contentType_ = contentType; }
    // Empties the list, takes the boundary from the local time "yyyyMMddhhnnsszzz" and the content type
    // "multipart/form-data; boundary=<boundary>".
    void Reset() override;
    void AddField(const std::string& name, const std::string& value) override;
    void AddFile(const std::string& name, const std::string& path) override;
    bool SaveToFile(const std::string& path, std::string* error = nullptr) override;
    bool SaveToStream(std::iostream& stream, std::string* error = nullptr) override;
    bool SaveToString(std::string& body, std::string* error = nullptr) override;

  protected:
    void Reset_() override { Reset(); }

  private:
    // The body's texts go to `text`, each file part's open file to `file`. Throws on a text without GBK
    // form or an unreadable file.
    void WriteBody(const std::function<void(std::string_view)>& text,
                   const std::function<void(std::ifstream&, const std::string&)>& file);

    std::string boundary_;
    std::string contentType_;
};

class TResponse : public Extends<TResponse, TBaseMultiPartFormData, IResponse> {
  public:
    std::string GetText() override { return text_; }
    bool SetText(const std::string& text, std::string* error = nullptr) override;
    bool SaveToFile(const std::string& path, std::string* error = nullptr) override;
    bool SaveToStream(std::ostream& stream) override;
    bool LoadFromFile(const std::string& path, std::string* error = nullptr) override;
    bool LoadFromStream(std::istream& stream, std::string* error = nullptr) override;

  protected:
    // Stores the raw answer and parses it; throws std::runtime_error when it cannot be read.
    virtual void SetResponse(const std::string& text);
    virtual void Parse() = 0;
    const std::string& Text() const { return text_; }

  private:
    bool Guarded(const std::string& text, std::string* error);
    std::string text_;
};

class TMultiPartFormDataDecoder
    : public Extends<TMultiPartFormDataDecoder, TResponse, IMultiPartFormDataDecoder> {
  public:
    std::string GetBoundary() override { return boundary_; }
    std::string GetContentType() override { return contentType_; }
    void SetBoundary(const std::string& boundary) override { boundary_ = boundary; }
    void SetContentType(const std::string& contentType) override { contentType_ = contentType; }

  protected:
    void Parse() override { Reset_(); }

  private:
    std::string boundary_;
    std::string contentType_;
};

class TVUHttpResponse : public Extends<TVUHttpResponse, TResponse, IVUHttpResponse> {
  public:
    std::string GetData() override { return data_; }
    bool SaveDataToFile(const std::string& path, std::string* error = nullptr) override;
    bool SaveDataToStream(std::ostream& stream) override;

  protected:
    // Fields from the root's child elements (merged into the list), "data" decoded from Base64.
    void Parse() override;

  private:
    std::string data_;
};

}  // namespace kwo
