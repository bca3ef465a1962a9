#include "declaring/KindServices.h"

#include <algorithm>
#include <sstream>

namespace kwo {

namespace {

// A report of a category: <Report CLASS=… CAPTION=… ENABLE="TRUE" NbFuncCode="300-…"/>.
std::string ReportLine(const Guid& iid, const std::string& caption, const std::string& funcCode) {
    return "      <Report CLASS=\"" + iid.ToString() + "\" CAPTION=\"" + caption +
           "\" ENABLE=\"TRUE\" NbFuncCode=\"300-" + funcCode + "\"/>\n";
}

std::string CategoryOpen(const std::string& code, const std::string& caption) {
    return "    <RepCategory CODE=\"" + code + "\" CAPTION=\"" + caption + "\">\n";
}

std::string MenuLine(const TKindFamily& family, const std::string& funcCode, const std::string& caption) {
    return "300-" + funcCode + "|" + funcCode + "|" + caption + "|" + family.menuGroup;
}

bool HasPrefix(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

}  // namespace

std::vector<std::string> ServedItems(const char* sdxm, const TKindNames& names) {
    std::vector<std::string> items{sdxm};
    std::istringstream further(names.furtherItems);
    for (std::string code; further >> code;)
        items.push_back(code);
    return items;
}

TKindEntry KindEntryOf(const Guid& managerIid, const char* managerTag, const char* managerClass,
                       TKindNames names, TKindOffer offer, const char* caption, TKindService service) {
    names.managerClass = managerClass;
    if (!*offer.caption)
        offer.caption = caption;
    if (!*offer.menuCaption)
        offer.menuCaption = offer.caption;
    if (!*offer.screenFailure)
        offer.screenFailure = names.accessFailure;
    return {managerIid, managerTag, names, offer, service};
}

Ref<IBusinessObject> KindFormManager(std::span<const TKindForm> forms, const Guid& guid) {
    for (const TKindForm& form : forms)
        if (form.iid == guid)
            return form.manager();
    return {};
}

std::string KindCategoryConfig(const TKindFamily& family, const std::vector<const TKindEntry*>& kinds) {
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ") + family.comment +
                      " -->\n<Root UniqueID=\"" + family.uniqueId + "\">\n  <RepType TYPE=\"1\" CAPTION=\"" +
                      family.incomeCaption + "\">\n";
    std::vector<std::string> done;
    for (const TKindEntry* first : kinds) {
        const std::string code = first->offer.categoryCode;
        if (std::find(done.begin(), done.end(), code) != done.end())
            continue;
        done.push_back(code);
        xml += CategoryOpen(code, first->offer.categoryCaption);
        for (const TKindEntry* kind : kinds)
            if (code == kind->offer.categoryCode)
                xml += ReportLine(kind->managerIid, kind->offer.caption, kind->offer.funcCode);
        xml += "    </RepCategory>\n";
    }
    xml += "  </RepType>\n  <RepType TYPE=\"2\" CAPTION=\"附表\">\n";
    for (const TKindForm& form : family.forms)
        xml += CategoryOpen(form.categoryCode, form.caption) +
               ReportLine(form.iid, form.caption, form.funcCode) + "    </RepCategory>\n";
    return xml + "  </RepType>\n</Root>\n";
}

std::vector<std::string> KindMenuLines(const TKindFamily& family,
                                       const std::vector<const TKindEntry*>& kinds) {
    std::vector<const TKindEntry*> byCode = kinds;
    std::stable_sort(byCode.begin(), byCode.end(), [](const TKindEntry* a, const TKindEntry* b) {
        return std::string(a->offer.funcCode) < b->offer.funcCode;
    });
    std::vector<std::string> lines;
    for (const TKindEntry* k : byCode)
        lines.push_back(MenuLine(family, k->offer.funcCode, k->offer.menuCaption));
    for (const TKindForm& form : family.forms)
        if (HasPrefix(std::string("300-") + form.funcCode, family.menuPrefix))
            lines.push_back(MenuLine(family, form.funcCode, form.caption));
    return lines;
}

std::string WithKindMenuLines(const std::string& menuFile, const TKindFamily& family,
                              const std::vector<const TKindEntry*>& kinds) {
    std::istringstream menu(menuFile);
    std::string written;
    enum { Before, Within, After } run = Before;
    for (std::string line; std::getline(menu, line);) {
        const bool kindLine = run != After && HasPrefix(line, family.menuPrefix);
        if (run == Before && kindLine)
            for (const std::string& entry : KindMenuLines(family, kinds))
                written += entry + "\n";
        if (kindLine) {
            run = Within;
            continue;
        }
        if (run == Within)
            run = After;
        written += line + "\n";
    }
    return run == Before ? std::string() : written;
}

}  // namespace kwo
