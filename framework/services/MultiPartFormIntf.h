#pragma once
// The form objects of the bureau's multipart requests and the answer objects that read its replies.
// Texts are UTF-8; the body the encoder writes carries them in GBK, as the bureau reads them.

#include <iosfwd>
#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IBaseMultiPartFormData : public virtual IInterface {
  public:
    KWO_INTERFACE("{2023801B-190A-4789-80E1-86E94EB8C07B}");

    virtual int GetCount() = 0;
    virtual std::string GetValue(int index) = 0;
    virtual std::string GetName(int index) = 0;
    virtual std::string GetValueByName(const std::string& name) = 0;  // empty when absent
    virtual int IndexOfName(const std::string& name) = 0;             // without regard to case; -1
    virtual bool IsFile(const std::string& name) = 0;
    // The whole content of a file part's file; false when the name is absent, no file part, or the
    // file cannot be read.
    virtual bool GetFileContent(const std::string& name, std::string& content) = 0;
    // Empties the list (an encoder also takes a new boundary).
    virtual void Clear() = 0;
};

class IMultiPartFormDataEncoder : public virtual IBaseMultiPartFormData {
  public:
    KWO_INTERFACE("{9C6C751F-AEB8-4926-8713-24EBE0626E17}");
    using Base = IBaseMultiPartFormData;

    virtual std::string GetBoundary() = 0;
    virtual std::string GetContentType() = 0;
    virtual void SetBoundary(const std::string& boundary) = 0;
    virtual void SetContentType(const std::string& contentType) = 0;
    virtual void Reset() = 0;
    // A name already present (in any case) keeps its place and takes the new value and kind.
    virtual void AddField(const std::string& name, const std::string& value) = 0;
    virtual void AddFile(const std::string& name, const std::string& path) = 0;
    // False with the reason when a text has no GBK form or a file part's file cannot be read.
    virtual bool SaveToFile(const std::string& path, std::string* error = nullptr) = 0;
    // Writes the body from position 0 and sets the position back to 0.
    virtual bool SaveToStream(std::iostream& stream, std::string* error = nullptr) = 0;
    // The same body in `body` (replaced), made to its size at once: the files are read straight into
    // it, with no growing buffer between.
    virtual bool SaveToString(std::string& body, std::string* error = nullptr) = 0;
};

class IResponse : public virtual IBaseMultiPartFormData {
  public:
    KWO_INTERFACE("{E4CDEB94-A78D-4E57-ADEC-1D4E1D231AD3}");
    using Base = IBaseMultiPartFormData;

    virtual std::string GetText() = 0;  // the raw answer
    // Stores the raw answer and reads it; false with the reason when it cannot be read.
    virtual bool SetText(const std::string& text, std::string* error = nullptr) = 0;
    virtual bool SaveToFile(const std::string& path, std::string* error = nullptr) = 0;
    virtual bool SaveToStream(std::ostream& stream) = 0;  // at the stream's position
    virtual bool LoadFromFile(const std::string& path, std::string* error = nullptr) = 0;
    virtual bool LoadFromStream(std::istream& stream, std::string* error = nullptr) = 0;  // from position 0
};

class IMultiPartFormDataDecoder : public virtual IResponse {
  public:
    KWO_INTERFACE("{056CFBFF-E10D-4002-8FD2-7A414A2F4636}");
    using Base = IResponse;

    virtual std::string GetBoundary() = 0;
    virtual std::string GetContentType() = 0;
    virtual void SetBoundary(const std::string& boundary) = 0;
    virtual void SetContentType(const std::string& contentType) = 0;
};

// The bureau's XML answer: every child element of the root but "data" is a field (lower-case name),
// "data" holds the Base64 of the answer package.
class IVUHttpResponse : public virtual IResponse {
  public:
    KWO_INTERFACE("{4C4D1A39-9870-497B-88CA-F0E164012A10}");
    using Base = IResponse;

    virtual std::string GetData() = 0;
    virtual bool SaveDataToFile(const std::string& path, std::string* error = nullptr) = 0;
    virtual bool SaveDataToStream(std::ostream& stream) = 0;
};

}  // namespace kwo
