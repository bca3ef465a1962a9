#pragma once
// The base of every dialog: borderless, a 44-pixel title bar that drags the window and toggles it
// between normal and maximised on a double click, a close button, a body and a 56-pixel button bar.

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/QombPanel.h"

namespace kwo::ui {

class Tfrm_DlgBase : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_DlgBase(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const { return lblSysTitle->text(); }
    // The body between title and button bar, and the button bar's layout (buttons right-aligned).
    QWidget* Body() const { return body_; }
    QHBoxLayout* ButtonLayout() const { return buttons_; }
    // A button at the end of the button bar, of the bar's size (88 by 32) unless |size| is given.
    TKWOSpeedButton* AddBarButton(const QString& caption, TModalButtonKind kind = TModalButtonKind::mbkNormal,
                                  QSize size = {88, 32});
    // "确定" and "取消" at the end of the button bar; "取消" closes the dialog as cancelled. Returns "确定".
    TKWOSpeedButton* AddOkCancelButtons();
    // The size of the dialog's face (title, body and button bar), whatever frame it casts.
    virtual void SetClientSize(int width, int height);

    // The title bar's background picture; the base has none.
    virtual QString GetTitleBackgroundFile() { return {}; }
    // Places the dialog on the available area of its screen.
    virtual void MaximizeToWorkArea();
    // What a double click on the title bar does.
    void ToggleMaximized();
    // The title bar's close button; the base closes the dialog as cancelled. A dialog that must check
    // or save before it closes replaces it.
    virtual void btn_CloseClick() { reject(); }
    bool IsMaximized() const { return maximized_; }

    TQombPanel* pnl_Titile;
    TPNGImageButtonEx* btn_SysTitile;
    QLabel* lblSysTitle;
    TQombPanel* pnlSysTools;
    TPNGImageButton* btn_Restore;
    TPNGImageButton* btn_Max;
    TPNGImageButton* btn_Close;
    TQombPanel* pnl_Bottom;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs once, when the dialog is first shown.
    virtual void FormCreate();
    // Loads a picture file; a missing or unreadable file leaves the picture as it was.
    static void LoadTitleBackground(QImage& picture, const QString& fileName);

  private:
    void StartDrag();

    QWidget* body_;
    QHBoxLayout* buttons_;
    QImage titleBackground_;
    bool created_ = false;
    bool maximized_ = false;
    QRect normalGeometry_;
};

}  // namespace kwo::ui
