#pragma once
// "个人股东股权转让信息表": one row per equity-transfer record of the declaration month with its fill
// state, filtered by fill state and searched by job number, name or document number; a row opens the
// record editor through the frame, "导出" writes one workbook per record. Stored records whose income
// is gone are shown in the error dialog when the list first shows. The list reads what the form's
// manager loaded; the declaration view loads it before it opens the list.

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "declaring/screens/FrmScheduleList.h"
#include "declaring/screens/GQZRScreenSource.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

// Posted by the list to itself when shown: the error dialog, when there are invalid records.
inline constexpr int WM_GQZR_SHOWERRORS = 0x8011;

class Tfrm_GQZRFBMain : public Tfrm_ScheduleList {
    Q_OBJECT
  public:
    Tfrm_GQZRFBMain(std::shared_ptr<IGQZRScreenSource> source, Ref<IGQZRFB_Manager> manager);
    ~Tfrm_GQZRFBMain() override;

    // The rows of the fill-state filter, without a search text.
    void Refresh();
    // "查询": the filter of the fill-state box and the last non-empty search edit.
    void Search() override;
    // "导出": one workbook per record into the folder the clerk chooses.
    void Export() override;
    // Opens the editor of the shown record at `index`.
    void OpenRecord(int index);

    TVSTGridViewer* Grid() const { return grid_.get(); }
    IGQZR_Items* ShownItems() const { return shown_.get(); }

    QWidget* pnlButton;
    // "查询" and "重置".
    QPushButton* btn1;
    QPushButton* btn6;

  protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void ShowRows();
    void ShowErrors();

    std::shared_ptr<IGQZRScreenSource> source_;
    Ref<IGQZRFB_Manager> manager_;
    int filterKind_ = 0;
    std::string searchText_;
    Ref<IGQZR_Items> shown_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

}  // namespace kwo::ui
