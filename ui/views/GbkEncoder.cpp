#include "ui/views/GbkEncoder.h"

#include <iconv.h>

namespace kwo::ui {

TGbkEncoder::TGbkEncoder() : cd_(iconv_open("GBK", "UTF-8")) {}

TGbkEncoder::~TGbkEncoder() {
    if (cd_ != reinterpret_cast<void*>(-1))
        iconv_close(static_cast<iconv_t>(cd_));
}

std::string TGbkEncoder::operator()(std::string_view utf8) {
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii || cd_ == reinterpret_cast<void*>(-1))
        return std::string(utf8);
    auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1))
            break;
        // A character without a GBK code: copy its bytes and go on after it.
        size_t n = 1;
        while (n < inLeft && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80)
            ++n;
        if (outLeft < n)
            break;
        for (size_t i = 0; i < n; ++i)
            *o++ = *in++;
        inLeft -= n;
        outLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace kwo::ui
