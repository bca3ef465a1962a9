#include "declaring/TechnicEnvelope.h"

#include <pugixml.hpp>

#include "declaring/DeclareFileSettings.h"
#include "declaring/TaxmlWriter.h"
#include "framework/core/TextLines.h"

namespace kwo {

namespace {

std::string Quoted(const std::string& line) {
    if (line.find_first_of(" ,\"") == std::string::npos)
        return line;
    std::string out = "\"";
    for (char c : line) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

pugi::xml_node Text(pugi::xml_node parent, const char* text) {
    pugi::xml_node n = parent.append_child(pugi::node_pcdata);
    n.set_value(text);
    return n;
}

// An element with its text; an empty text still writes start and end tag.
pugi::xml_node Element(pugi::xml_node parent, const std::string& name, const std::string& value) {
    pugi::xml_node e = parent.append_child(name.c_str());
    e.append_child(pugi::node_pcdata).set_value(value.c_str());
    return e;
}

}  // namespace

std::string FormatMacList(const std::string& lines) {
    const std::vector<std::string> macs = NonEmptyLines(lines);
    std::string out;
    if (macs.size() >= 12) {
        for (size_t i = 0; i < 11; ++i)
            out += macs[i] + ",";
        return out;
    }
    for (size_t i = 0; i < macs.size(); ++i)
        out += (i ? "," : "") + Quoted(macs[i]);
    return out;
}

namespace {

// Text inside an open CDATA section, written as pugixml writes a CDATA node's value: a "]]>" ends the
// section after its "]]" and a new one starts before its ">", and nothing after a NUL is written
// (pugixml keeps a value up to its first NUL). A "]]>" may fall across two pieces.
class CdataText {
  public:
    explicit CdataText(const TextSink& write) : write_(write) {}

    void Add(std::string_view text) {
        if (ended_)
            return;
        if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
            text = text.substr(0, nul);
            ended_ = true;
        }
        size_t from = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '>' && brackets_ >= 2) {
                write_(text.substr(from, i - from));
                write_("]]><![CDATA[");
                from = i;
            }
            brackets_ = text[i] == ']' ? brackets_ + 1 : 0;
        }
        if (from < text.size())
            write_(text.substr(from));
    }

  private:
    const TextSink& write_;
    size_t brackets_ = 0;
    bool ended_ = false;
};

// `layout` as rendered with an empty CDATA section in the element `element`, written with the pieces
// inside that section. Every other text of a layout is escaped, so the element's start is found once.
void WriteWithCdata(const std::string& layout, const std::string& element, const TextChunks& pieces,
                    const TextSink& write) {
    const std::string start = "<" + element + "><![CDATA[";
    const size_t inside = layout.find(start) + start.size();
    write(std::string_view(layout).substr(0, inside));
    CdataText text(write);
    pieces([&text](std::string_view piece) { text.Add(piece); });
    write(std::string_view(layout).substr(inside));
}

std::string Joined(const TextChunks& write) {
    std::string out;
    write([&out](std::string_view piece) { out += piece; });
    return out;
}

// The envelope with an empty body.
std::string EnvelopeLayout(const std::string& serviceNamespace, const TTechnicHead& head) {
    pugi::xml_document doc;
    pugi::xml_node service = doc.append_child("service");
    service.append_attribute("xmlns") = serviceNamespace.c_str();
    service.append_attribute("xmlns:xsi") = kXsiNamespace;
    Text(service, "\r\n");
    pugi::xml_node h = service.append_child("head");
    Text(h, "\r\n");
    for (const auto& [name, value] : {std::pair{"tran_id", &head.tranId},
                                      {"channel_id", &head.channelId},
                                      {"tran_seq", &head.tranSeq},
                                      {"tran_date", &head.tranDate},
                                      {"tran_time", &head.tranTime}}) {
        Text(h, "  ");
        Element(h, name, *value);
        Text(h, "\r\n");
    }
    for (const auto& [name, value] : head.expands) {
        Text(h, "    ");
        pugi::xml_node expand = h.append_child("expand");
        Text(expand, "        ");
        Element(expand, "name", name);
        Text(expand, "        ");
        Element(expand, "value", value);
        Text(expand, "    ");
    }
    Text(h, "  ");
    Text(service, "\r\n");
    service.append_child("body").append_child(pugi::node_cdata);
    Text(service, "\r\n");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + RenderXml(service);
}

}  // namespace

void WriteTechnicEnvelope(const std::string& serviceNamespace, const TTechnicHead& head,
                          const TextChunks& body, const TextSink& write) {
    WriteWithCdata(EnvelopeLayout(serviceNamespace, head), "body", body, write);
}

std::string BuildTechnicEnvelope(const std::string& serviceNamespace, const TTechnicHead& head,
                                 const std::string& body) {
    return Joined([&](const TextSink& write) {
        WriteTechnicEnvelope(
            serviceNamespace, head, [&body](const TextSink& piece) { piece(body); }, write);
    });
}

void WriteBusinessRequest(const std::string& dataNamespace, const TBusinessRequest& r, const TextChunks& ywbw,
                          const TextSink& write) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    for (const auto& [name, value] :
         {std::pair<const char*, std::string>{"xsi:type", "sbxxbcrequest"},
          {"xmlbh", "String"},
          {"bbh", "String"},
          {"xmlmc", "String"},
          {"xsi:schemaLocation", dataNamespace + "TaxML_I_NF_SB_079_Request_V1.0.xsd"},
          {"xmlns", dataNamespace},
          {"xmlns:xsi", kXsiNamespace}})
        root.append_attribute(name) = value.c_str();
    Element(root, "jywysbh", r.jywysbh);
    Element(root, "yzpzzlDm", r.yzpzzlDm);
    Element(root, "djxh", r.djxh);
    Element(root, "sblxDm", r.sblxDm);
    Element(root, "version", r.version);
    Element(root, "sssqq", r.sssqq);
    Element(root, "sssqz", r.sssqz);
    Element(root, "slswjgDm", "");
    Element(root, "yzpzxh", r.yzpzxh);
    Element(root, "ywlxDm", r.ywlxDm);
    root.append_child("ywbw").append_child(pugi::node_cdata);
    WriteWithCdata(XmlDeclaration("UTF-8") + RenderXml(root), "ywbw", ywbw, write);
}

std::string BuildBusinessRequest(const std::string& dataNamespace, const TBusinessRequest& r) {
    return Joined([&](const TextSink& write) {
        WriteBusinessRequest(
            dataNamespace, r, [&r](const TextSink& piece) { piece(r.ywbw); }, write);
    });
}

std::string BuildInvalidRequest(const std::string& dataNamespace, const std::string& wysbh) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    for (const auto& [name, value] :
         {std::pair<const char*, std::string>{"xsi:type", "sbbzftjrequest"},
          {"bbh", "String"},
          {"xmlbh", "String"},
          {"xmlmc", "String"},
          {"xsi:schemaLocation", dataNamespace + "\r\nTaxMLBw_GSGL_SB_340_Request_V1.0.xsd"},
          {"xmlns", dataNamespace},
          {"xmlns:xsi", kXsiNamespace}})
        root.append_attribute(name) = value.c_str();
    Element(root, "jywysbh", wysbh);
    Element(root, "lrrDm", "99999999999");
    return XmlDeclaration("UTF-8") + "\r\n" + RenderXml(root);
}

std::string BuildFeedbackRequest(const TFeedbackRequest& r) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("DZSBB");
    Text(root, "  ");
    pugi::xml_node qqidfk = root.append_child("QQIDFK");
    Text(qqidfk, "    ");
    pugi::xml_node btxx = qqidfk.append_child("BTXX");
    for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"KJYWRBM", &r.kjywrbm},
                                      {"KJYWRMC", &r.kjywrmc},
                                      {"SWDJZH", &r.swdjzh},
                                      {"FFYF", &r.ffyf},
                                      {"QQRQ", &r.qqrq}})
        btxx.append_attribute(name) = value->c_str();
    btxx.append_attribute("WJLX") = "20";
    btxx.append_attribute("FILEVERSION") = "1.02";
    for (const char* name : {"QQID", "SLID", "SBLX", "SBCS"}) {
        Text(qqidfk, "    ");
        Element(qqidfk, name, "");
    }
    Text(qqidfk, "  ");
    std::string text = RenderXml(root);
    // The empty element BTXX closes with a blank before "/>"; a quotation mark followed by "/>" occurs
    // nowhere else, since values escape their quotation marks.
    text.insert(text.find("\"/>") + 1, " ");
    return XmlDeclaration("GBK") + text;
}

}  // namespace kwo
