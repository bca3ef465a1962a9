#include "deductions/screens/JZDZPropertyEditLink.h"

#include <array>
#include <string>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/VertListControl.h"

namespace kwo::ui {

namespace {

constexpr std::array<const char*, 4> kLevels{"FWZLDZ_SHENG", "FWZLDZ_SHI", "FWZLDZ_QX", "FWZLDZ_JD"};

std::string Text(const QString& s) {
    return s.toStdString();
}

// A list handler that keeps the list as it was when the dictionary fails.
template <typename F>
void Guarded(const char* where, const char* handler, QString& list, F&& fill) {
    try {
        list = QString::fromStdString(fill());
    } catch (const std::exception& e) {
        TraceError("[" + std::string(where) + "." + handler + "]" + e.what());
    }
}

}  // namespace

void HookAddressLists(TVertListControl& picker, const char* where) {
    picker.OnBlankClick = [where](TVertListControl*, QString& list) {
        Guarded(where, "DZClickBlank", list,
                [] { return GetJZDZCodeDict()->GetProvincesNameListWithoutGAT(); });
    };
    picker.OnListClick1 = [where](TVertListControl*, const QString& province, QString& list) {
        Guarded(where, "DZSHENGClickList", list,
                [&] { return GetJZDZCodeDict()->GetCityNameList(Text(province)); });
    };
    picker.OnListClick2 = [where](TVertListControl*, const QString& province, const QString& city,
                                  QString& list) {
        Guarded(where, "DZSHIClickList", list,
                [&] { return GetJZDZCodeDict()->GetDistrictNameList(Text(province), Text(city)); });
    };
    picker.OnListClick3 = [where](TVertListControl*, const QString& province, const QString& city,
                                  const QString& district, QString& list) {
        Guarded(where, "DZQXClickList", list, [&] {
            return GetJZDZCodeDict()->GetStreetNameList(Text(province), Text(city), Text(district));
        });
    };
}

void LoadAddressToPicker(TVertListControl& picker, IBusinessObject& record) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    std::array<std::string, 4> c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = record.GetPropTextByName(kLevels[i]);
    const std::array<std::string, 4> names{
        c[0].empty() ? std::string() : dict->GetProvinceName(c[0]),
        c[1].empty() ? std::string() : dict->GetCityName(c[0], c[1]),
        c[2].empty() ? std::string() : dict->GetDistrictName(c[0], c[1], c[2]),
        c[3].empty() ? std::string() : dict->GetStreetName(c[0], c[1], c[2], c[3]),
    };
    for (size_t i = 0; i < names.size(); ++i)
        picker.SetListName(static_cast<int>(i) + 1, QString::fromStdString(names[i]));
}

bool TakeAddressFromPicker(const TVertListControl& picker, IBusinessObject& record) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    std::array<std::string, 4> n;
    for (size_t i = 0; i < n.size(); ++i)
        n[i] = Text(picker.ListName(static_cast<int>(i) + 1));
    // A level counts only under its chosen parents.
    const std::array<std::string, 4> codes{
        n[0].empty() ? std::string() : dict->GetProvinceCode(n[0]),
        n[1].empty() ? std::string() : dict->GetCityCode(n[0], n[1]),
        n[2].empty() ? std::string() : dict->GetDistrictCode(n[0], n[1], n[2]),
        n[3].empty() ? std::string() : dict->GetStreetCode(n[0], n[1], n[2], n[3]),
    };
    bool changed = false;
    for (size_t i = 0; i < codes.size(); ++i)
        if (record.GetPropTextByName(kLevels[i]) != codes[i])
            changed = record.SetPropTextByName(kLevels[i], codes[i]) || changed;
    return changed;
}

QString JZDZCellText(IBusinessObject& record) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    std::array<std::string, 4> c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = record.GetPropTextByName(kLevels[i]);
    std::string text;
    if (c[0].empty())
        return {};
    text = dict->GetProvinceName(c[0]);
    if (!c[1].empty()) {
        text += dict->GetCityName(c[0], c[1]);
        if (!c[2].empty()) {
            text += dict->GetDistrictName(c[0], c[1], c[2]);
            if (!c[3].empty())
                text += dict->GetStreetName(c[0], c[1], c[2], c[3]);
        }
    }
    return QString::fromStdString(text);
}

namespace {

// The parts of the address editor over `row`; each one traces its own failure.
TOwnCellEditor AddressEditor(Ref<IBusinessObject> row, std::function<void()> written) {
    TOwnCellEditor own;
    own.make = [row](QWidget* parent, const QModelIndex&) -> QWidget* {
        try {
            if (!row)
                return nullptr;
            auto* panel = new QWidget(parent);
            panel->setObjectName(QStringLiteral("pnlJZDZ"));
            panel->setAutoFillBackground(true);
            panel->setStyleSheet(QStringLiteral("#pnlJZDZ { background: white; }"));
            auto* picker = new TVertListControl(panel);
            picker->setObjectName(QStringLiteral("lstJZDZ"));
            picker->SetDefaultText(QString::fromUtf8("－请选择－"));
            HookAddressLists(*picker, "TJZDZPropertyEditLink");
            picker->setFocusPolicy(Qt::StrongFocus);
            panel->setFocusProxy(picker);
            return panel;
        } catch (const std::exception& e) {
            TraceError(std::string("[TJZDZPropertyEditLink.PrepareEdit]") + e.what());
            return nullptr;
        }
    };
    own.load = [row](QWidget* editor, const QModelIndex&) {
        try {
            if (auto* picker = editor->findChild<TVertListControl*>(); picker && row)
                LoadAddressToPicker(*picker, *row);
        } catch (const std::exception& e) {
            TraceError(std::string("[TJZDZPropertyEditLink.BeginEdit]") + e.what());
        }
    };
    own.store = [row, written = std::move(written)](QWidget* editor, QAbstractItemModel*,
                                                    const QModelIndex&) {
        try {
            auto* picker = editor->findChild<TVertListControl*>();
            if (picker && row && TakeAddressFromPicker(*picker, *row) && written)
                written();
        } catch (const std::exception& e) {
            TraceError(std::string("[TJZDZPropertyEditLink.EndEdit]") + e.what());
        }
    };
    own.place = [](QWidget* editor, const QRect& cell) {
        QRect r = cell;
        if (r.right() < 180)
            r.setRight(180);
        r.setBottom(r.bottom() + 32);
        editor->setGeometry(r);
        if (auto* picker = editor->findChild<TVertListControl*>())
            picker->setGeometry(0, 0, r.width(), r.height() / 2);
    };
    return own;
}

}  // namespace

TJZDZPropertyEditLink::TJZDZPropertyEditLink(Ref<IBusinessObject> row, std::function<void()> written)
    : TPropertyEditLink(kOwnEditor, AddressEditor(std::move(row), std::move(written))) {}

}  // namespace kwo::ui
