#pragma once
// The query bar of the lists that are searched by the payee: "工号：", "姓名：" and "证照号码：" (those the
// list has, in its order), "是否残孤烈:" where the list filters by the disability, lonely-elderly and
// martyr-family flag, the list's own fields around them, then "查询" and "重置"; laid out, hidden until
// unfolded and reset by the search bar (SearchBar.h), its controls under the names every such list gives
// them. The lists differ only in which of these fields they have, how the fields and the buttons look
// and what they add of their own: each says so in a TQueryBarLook.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstddef>
#include <vector>

#include "ui/views/SearchBar.h"

namespace kwo::ui {

enum class TQueryField {
    GH,        // "工号：", the payee's job number
    XM,        // "姓名："
    ZZHM,      // "证照号码："
    SFJCLSGL,  // "是否残孤烈:", a choice of "－请选择－", "是", "否"
};

struct TQueryBarLook {
    std::vector<TQueryField> fields{TQueryField::GH, TQueryField::XM, TQueryField::ZZHM};
    // The look of the payee's edits (width, length); their captions and names are the bar's.
    TSearchField text{};
    bool jobNumberInputMethod = true;    // false: the job number is typed with the input method closed
    bool named = false;                  // the fields carry their names as object names
    std::vector<TSearchField> before{};  // the list's own fields before the payee's
    std::vector<TSearchField> own{};     // and after them
    // The arrangement, the buttons, the margins and the bar's name; its fields are made from the above.
    TSearchBarLook bar{};
};

class TQueryBar {
  public:
    TQueryBar() = default;
    TQueryBar(const TQueryBarLook& look, QWidget* parent);

    TSearchBar* pnlSearchPanel = nullptr;
    // Null where the list has no such field.
    QLineEdit* edtEdtGH = nullptr;
    QLineEdit* edtEdtXM = nullptr;
    QLineEdit* edtEdtZZHM = nullptr;
    QComboBox* cbxSFJCLSGL_search = nullptr;
    // Null where the list makes its own buttons; "重置" also on a bar without it.
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;

    // The list's own field at `index` of the look's `own`, as the kind it was made: null for another.
    template <class T>
    T* Own(size_t index) const {
        return qobject_cast<T*>(pnlSearchPanel->Field(ownFrom_ + index));
    }

  private:
    size_t ownFrom_ = 0;
};
// The query bar's choice of the disabled, the lonely elderly and the martyrs' families.
inline constexpr const char* kDisabledVeteranCaption = "是否残孤烈:";

}  // namespace kwo::ui
