#pragma once
// A schedule document of a declaration written a block of rows at a time: the taxML frame, the list
// element, its numbered rows flushed every page, and the end. Nothing is kept unless Commit is called.

#include <pugixml.hpp>

#include <string>

#include "declaring/DocumentContext.h"
#include "declaring/PagedQuery.h"
#include "declaring/TaxmlWriter.h"

namespace kwo {

class TAttachedDocument {
  public:
    TAttachedDocument(const std::string& path, const char* rootType, const char* schemaFile,
                      const std::string& dataNamespace, const char* listElement)
        : file_(path, TXmlDocumentFile::Encoding::Utf8), list_(listElement) {
        file_.Write(TaxmlFrameStart(rootType, schemaFile, dataNamespace) + "<" + list_ + ">");
    }

    // A new row element, numbered in the element `numberElement`.
    pugi::xml_node NewRow(const char* rowElement, const char* numberElement) {
        if (rows_ > 0 && rows_ % kDocumentPageSize == 0)
            Flush();
        pugi::xml_node row = block_.append_child(rowElement);
        AddText(row, numberElement, std::to_string(++rows_));
        return row;
    }
    int Rows() const { return rows_; }
    void Commit() {
        Flush();
        file_.Write("</" + list_ + "></taxML>");
        file_.Commit();
    }

  private:
    void Flush() {
        std::string unused;
        file_.Write(block_, "", unused);
        block_.reset();
    }

    TXmlDocumentFile file_;
    std::string list_;
    pugi::xml_document block_;
    int rows_ = 0;
};

}  // namespace kwo
