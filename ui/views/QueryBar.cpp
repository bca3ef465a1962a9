#include "ui/views/QueryBar.h"

namespace kwo::ui {

namespace {

struct PayeeText {
    const char* caption;
    const char* name;
};

// Of GH, XM and ZZHM, in the order of TQueryField.
constexpr PayeeText kPayeeTexts[] = {
    {"工号：", "edtEdtGH"}, {"姓名：", "edtEdtXM"}, {"证照号码：", "edtEdtZZHM"}};

TSearchField Described(const TQueryBarLook& look, TQueryField field) {
    if (field == TQueryField::SFJCLSGL)
        return {.kind = TSearchFieldKind::Choice,
                .caption = QString::fromUtf8(ui::kDisabledVeteranCaption),
                .name = look.named ? "cbxSFJCLSGL_search" : nullptr,
                .items = {QStringLiteral("－请选择－"), QStringLiteral("是"), QStringLiteral("否")}};
    const PayeeText& payee = kPayeeTexts[static_cast<size_t>(field)];
    TSearchField text = look.text;
    text.kind = TSearchFieldKind::Text;
    text.caption = QString::fromUtf8(payee.caption);
    text.name = look.named ? payee.name : nullptr;
    if (field == TQueryField::GH)
        text.inputMethod = look.jobNumberInputMethod;
    return text;
}

}  // namespace

TQueryBar::TQueryBar(const TQueryBarLook& look, QWidget* parent) {
    TSearchBarLook bar = look.bar;
    bar.fields = look.before;
    const size_t payeeFrom = bar.fields.size();
    for (TQueryField field : look.fields)
        bar.fields.push_back(Described(look, field));
    ownFrom_ = bar.fields.size();
    bar.fields.insert(bar.fields.end(), look.own.begin(), look.own.end());
    pnlSearchPanel = new TSearchBar(bar, parent);
    QLineEdit** const edits[] = {&edtEdtGH, &edtEdtXM, &edtEdtZZHM};
    for (size_t i = 0; i < look.fields.size(); ++i) {
        if (look.fields[i] == TQueryField::SFJCLSGL)
            cbxSFJCLSGL_search = pnlSearchPanel->Choice(payeeFrom + i);
        else
            *edits[static_cast<size_t>(look.fields[i])] = pnlSearchPanel->Text(payeeFrom + i);
    }
    btnSearch = pnlSearchPanel->SearchButton();
    btnClear = pnlSearchPanel->ResetButton();
}

}  // namespace kwo::ui
