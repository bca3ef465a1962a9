#include "deductions/screens/GJDQMgr.h"

#include <QStringList>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/IntelligentSearch.h"

namespace kwo::ui {

namespace {

// The dictionary's lists come one name a line, with or without carriage returns.
QStringList Lines(const std::string& text) {
    QStringList lines;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
        if (const QString name = line.trimmed(); !name.isEmpty())
            lines << name;
    return lines;
}

QString ZZLXNameOf(const char* code) {
    return QString::fromStdString(GetZZLXCodeDict()->GetNameByCode(code));
}

QString ShortName(const char* code) {
    return QString::fromStdString(GetGJDQCodeDict()->GetShortNameByCode(code));
}

}  // namespace

TGJDQMgr& GetGJDQMgr() {
    static TGJDQMgr instance;
    return instance;
}

std::string FixedGJDQ(const std::string& zzlx) {
    if (zzlx == "201" || zzlx == "227")
        return "156";
    if (zzlx == "213" || zzlx == "238")
        return "158";
    return {};
}

void TGJDQMgr::DoInitIntelligentSearch(TIntelligentSearch& box, const QString& cellText) {
    try {
        if (!ZZLXName.isEmpty()) {
            const QString name = ZZLXName;
            ZZLXName.clear();
            InitByZZLX(box, name);
        } else {
            FillGJDQList(box, {});
        }
        box.SetText(cellText);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_ZXFJKCZNJYEdit.DoInitIntelligentSearch]") + e.what());
    }
}

void TGJDQMgr::InitByZZLX(TIntelligentSearch& box, const QString& zzlxName) {
    box.setEnabled(true);
    box.SetText({});
    auto is = [&](const char* a, const char* b) {
        return zzlxName == ZZLXNameOf(a) || zzlxName == ZZLXNameOf(b);
    };
    if (is("201", "227")) {
        box.SetText(ShortName("156"));
        box.setEnabled(false);
    } else if (is("213", "238")) {
        box.SetText(ShortName("158"));
        box.setEnabled(false);
    } else if (is("210", "237")) {
        FillGJDQList(box, "210");
        box.SetText(ShortName("344"));
    } else if (zzlxName == ZZLXNameOf("233")) {
        FillGJDQList(box, "233");
    } else if (zzlxName == ZZLXNameOf("208")) {
        FillGJDQList(box, "208");
    } else {
        FillGJDQList(box, {});
    }
}

void TGJDQMgr::FillGJDQList(TIntelligentSearch& box, const std::string& zzlx) {
    box.ClearItems();
    Ref<IGJDQCodeDict> dict = GetGJDQCodeDict();
    const QStringList candidates = Lines(zzlx.empty() ? dict->GetShortNames() : dict->GetNamesForZZLX(zzlx));
    const QStringList priority = PriorityNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : priority)
        if (candidates.contains(name))
            box.AddItem(name);
    for (const QString& name : candidates)
        if (!priority.contains(name))
            box.AddItem(name);
    PriorityNames.clear();
    box.SetDefaultText(QStringLiteral("请输入国籍或地区"));
}

std::string GetSelectedGJDQ(QWidget* control) {
    auto* box = qobject_cast<TIntelligentSearch*>(control);
    if (!box)
        return {};
    return GetGJDQCodeDict()->FindCode(box->Text().toStdString());
}

}  // namespace kwo::ui
