#pragma once
// The payee search of the filing editors: three edits (job number, name, document number) that list the
// agent's normal payees matching what is typed, at most 50, under the edit in use; Up, Down, Enter and
// Escape work the list, a double click or Enter picks a payee, and a click anywhere else in the dialog
// closes the list. The picked payee is shown in the three edits and its document kind in a fourth.

#include <QObject>
#include <functional>
#include <vector>

#include "framework/core/Interface.h"

class QListWidget;
class QWidget;

namespace kwo {
class INsrItem;
}

namespace kwo::ui {

class TKWOEdit;

class TFilingPayeeSearch : public QObject {
  public:
    // The list opens in `dialog`; `panel` takes the focus when a click outside gives up the search.
    TFilingPayeeSearch(QWidget* dialog, QWidget* panel, TKWOEdit* gh, TKWOEdit* xm, TKWOEdit* zzhm,
                       TKWOEdit* kind);
    ~TFilingPayeeSearch() override;

    // Whether the edits search (only then are they enabled).
    void SetActive(bool active);
    // Watches the application's events while the dialog is up.
    void Start();
    void Stop();

    INsrItem* Selected() const { return selected_.get(); }
    // A payee was picked from the list since the last change of a search edit.
    bool Picked() const { return picked_; }
    // Shows the payee (the prompts without one) and makes it the selected one.
    void SetSelected(INsrItem* payee);
    // Back to the prompts, no payee selected, nothing picked.
    void Reset();
    QListWidget* List() const { return list_; }
    // Told of every payee picked from the list.
    void SetOnPick(std::function<void(INsrItem*)> onPick) { onPick_ = std::move(onPick); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ShowPayee(INsrItem* payee);
    void Enter(int kind);
    void Search();
    void HideList(bool resetOthers);
    void Pick();
    TKWOEdit* Edit(int kind) const;

    QWidget* dialog_;
    QWidget* panel_;
    TKWOEdit* edits_[3];
    TKWOEdit* kind_;
    QWidget* listPanel_;
    QListWidget* list_;
    std::vector<Ref<INsrItem>> candidates_;
    std::vector<int> entries_;  // the candidate of each list entry
    Ref<INsrItem> selected_;
    int searchKind_ = 0;
    bool picked_ = false;
    bool filling_ = false;
    bool active_ = false;
    std::function<void(INsrItem*)> onPick_;
};

}  // namespace kwo::ui
