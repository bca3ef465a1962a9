#include "framework/module/SqlFormat.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace kwo {

std::string QuoteSQL(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

namespace {

std::string FixedDecimals(const SqlArg& arg, int decimals) {
    const auto& v = arg.Value();
    if (auto* a = std::get_if<Amount>(&v))
        return a->Format(decimals);
    if (auto* i = std::get_if<int64_t>(&v))
        return Amount::FromYuan(*i).Format(decimals);
    if (auto* d = std::get_if<double>(&v)) {
        double scale = std::pow(10.0, decimals);
        double r = std::round(*d * scale) / scale;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, r == 0 ? 0.0 : r);
        return buf;
    }
    throw std::invalid_argument("FormatSQL: a text where a number is expected");
}

}  // namespace

std::string FormatSQL(std::string_view format, std::initializer_list<SqlArg> args) {
    std::vector<const SqlArg*> list;
    for (const auto& a : args)
        list.push_back(&a);
    size_t next = 0;
    auto take = [&]() -> const SqlArg& {
        if (next >= list.size())
            throw std::invalid_argument("FormatSQL: too few arguments");
        return *list[next++];
    };
    std::string out;
    out.reserve(format.size() + 32);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= format.size())
            throw std::invalid_argument("FormatSQL: a lone % at the end");
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        int width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = width * 10 + (format[i++] - '0');
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            precision = 0;
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                precision = precision * 10 + (format[i++] - '0');
        }
        if (i >= format.size())
            throw std::invalid_argument("FormatSQL: an unfinished marker");
        std::string piece;
        switch (format[i]) {
            case 'd': {
                const auto& v = take().Value();
                auto* n = std::get_if<int64_t>(&v);
                if (!n)
                    throw std::invalid_argument("FormatSQL: %d needs an integer");
                piece = std::to_string(*n);
                break;
            }
            case 's':
            case 'q': {
                const auto& v = take().Value();
                auto* s = std::get_if<std::string>(&v);
                if (!s)
                    throw std::invalid_argument("FormatSQL: %s and %q need a text");
                piece = format[i] == 'q' ? QuoteSQL(*s) : *s;
                break;
            }
            case 'f':
                piece = FixedDecimals(take(), precision < 0 ? 2 : std::min(precision, 4));
                break;
            default:
                throw std::invalid_argument("FormatSQL: unknown marker");
        }
        if (static_cast<int>(piece.size()) < width)
            out.append(static_cast<size_t>(width) - piece.size(), ' ');
        out += piece;
    }
    if (next != list.size())
        throw std::invalid_argument("FormatSQL: too many arguments");
    return out;
}

std::string LikeAnywhere(std::string_view text) {
    std::string out = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "%";
}

std::string StoredOrderRows(std::string_view table, std::string_view alias, std::string_view keyWhere) {
    const std::string a(alias);
    return a + ".rowid IN (SELECT " + a + ".rowid FROM " + std::string(table) + " " + a + " WHERE " +
           std::string(keyWhere) + ")";
}

}  // namespace kwo
