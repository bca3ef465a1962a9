#pragma once
// UTF-8 to GBK for many short texts in a row (sort and search keys of a grid): one converter opened
// once, where the text codec opens one per call.

#include <string>
#include <string_view>

namespace kwo::ui {

class TGbkEncoder {
  public:
    TGbkEncoder();
    ~TGbkEncoder();
    TGbkEncoder(const TGbkEncoder&) = delete;
    TGbkEncoder& operator=(const TGbkEncoder&) = delete;

    // The GBK bytes of the text; a character GBK lacks is kept as its UTF-8 bytes, so that keys stay
    // distinct and ordered after the GBK characters.
    std::string operator()(std::string_view utf8);

  private:
    void* cd_;
};

}  // namespace kwo::ui
