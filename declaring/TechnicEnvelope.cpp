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

std::string BuildTechnicEnvelope(const std::string& serviceNamespace, const TTechnicHead& head,
                                 const std::string& body) {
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
    service.append_child("body").append_child(pugi::node_cdata).set_value(body.c_str());
    Text(service, "\r\n");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + RenderXml(service);
}

std::string BuildBusinessRequest(const std::string& dataNamespace, const TBusinessRequest& r) {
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
    root.append_child("ywbw").append_child(pugi::node_cdata).set_value(r.ywbw.c_str());
    return XmlDeclaration("UTF-8") + RenderXml(root);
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
