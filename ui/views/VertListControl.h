#pragma once
// The cascading picker: a combo-like control that picks a path of up to four levels (province, city,
// county, street of an address), each level's list supplied by the host when it is needed. It shows the
// chosen names joined by "/", drops its four-column list below itself and offers a clear button once
// something is chosen. Like the kit's edits it carries a check message, shown in a balloon on focus.
//
// The levels in use follow from the events the host sets: OnBlankClick alone is one level, with
// OnListClick1 two, with OnListClick2 three, with OnListClick3 four.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"
#include "ui/views/ControlMsgHint.h"
#include "ui/views/FrmVertListControl.h"

namespace kwo::ui {

class TVertListControl : public QWidget, public TVertListPicker {
    Q_OBJECT
  public:
    explicit TVertListControl(QWidget* parent = nullptr);
    ~TVertListControl() override;

    // The host's lists, one entry a line.
    std::function<void(TVertListControl* sender, QString& list)> OnBlankClick;
    std::function<void(TVertListControl* sender, const QString& name1, QString& list)> OnListClick1;
    std::function<void(TVertListControl* sender, const QString& name1, const QString& name2, QString& list)>
        OnListClick2;
    std::function<void(TVertListControl* sender, const QString& name1, const QString& name2,
                       const QString& name3, QString& list)>
        OnListClick3;
    std::function<void(TVertListControl* sender, const QString& name1, const QString& name2,
                       const QString& name3, const QString& name4)>
        OnListClick4;

    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& text) { Redraw(this, defaultText_, text); }
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor color) { Redraw(this, borderColor_, color); }
    void SetItemHeight(int height) { itemHeight_ = height; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }
    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType type);
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& text);

    // Levels count from 1; an empty name when the level is not chosen.
    QString ListName(int level) const;
    void SetListName(int level, const QString& name) override;
    // The chosen names joined by "/".
    QString DisplayText() const;
    void ClearSelection();
    // Opens or closes the list.
    void DropDown();
    bool IsOpen() const;
    // The first level loaded ahead and the current path reselected, so that the list opens at once.
    void PreloadLists();
    // The clear-button rule: active and the first level chosen.
    bool HasChoice() const;
    bool ClearButtonShown() const { return clearShown_; }
    bool Active() const { return active_; }
    TFrmVertListControl* ListForm() const { return list_; }
    // The clear button's area (12 x 12 at the right end).
    QRect ButtonRect() const;
    // The colour the frame is drawn in now.
    TColor FrameColor() const;

    // What the list form needs of its picker.
    QWidget* PickerControl() override { return this; }
    int ItemHeight() const override { return itemHeight_; }
    bool HasListClick(int level) const override;
    void ListClick(int level, QWidget* sender, const QStringList& names, QString& list) override;
    void CloseUp() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int Levels() const;
    // The host's first-level list; false when it gives none.
    bool AskFirstLevel(QString& list);
    void ShowList();

    TFrmVertListControl* list_;
    QString defaultText_;
    TColor borderColor_ = 15262947;
    int itemHeight_ = 26;
    QString extraTag_;
    TCustomedHint hint_;
    bool clearShown_ = false;
    bool active_ = false;
    bool preloaded_ = false;
    bool hot_ = false;
};

}  // namespace kwo::ui
