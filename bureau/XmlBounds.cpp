#include "bureau/XmlBounds.h"

namespace kwo::localbureau {

bool XmlWithinBounds(std::string_view xml) {
    XmlCount count;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        const std::string_view rest = xml.substr(at + 1);
        if (rest.starts_with("!--")) {
            const size_t end = xml.find("-->", at + 4);
            if (end == std::string_view::npos)
                return true;  // not well-formed: the parser refuses it
            at = end + 2;
        } else if (rest.starts_with("![CDATA[")) {
            const size_t end = xml.find("]]>", at + 9);
            if (end == std::string_view::npos)
                return true;
            at = end + 2;
        } else if (rest.starts_with("/")) {
            count.End();
        } else if (!rest.starts_with("?") && !rest.starts_with("!")) {
            if (!count.Start())
                return false;
            const size_t close = xml.find('>', at + 1);
            if (close == std::string_view::npos)
                return true;
            if (xml[close - 1] == '/')
                count.End();  // empty-element tag
            at = close;
        }
    }
    return true;
}

std::string XmlBoundsRefusal() {
    return "报文的元素超过了" + std::to_string(kMaxXmlElements) + "个或嵌套超过了" +
           std::to_string(kMaxXmlDepth) + "层的限制。";
}

}  // namespace kwo::localbureau
