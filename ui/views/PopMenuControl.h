#pragma once
// A button that drops down a menu of commands: the screen adds one record per command; choosing an
// enabled row hands its record to OnPopSelect, which tells the commands apart by CommandName. The
// menu opens below the button, kept on the screen.

#include <QWidget>

#include <functional>
#include <vector>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"

namespace kwo::ui {

enum class TButtonKind { bkUsually, bkUnUsually };

struct TPopRec {
    QString Caption;
    QString CommandName;
    bool Visible = true;
    bool Enabled = true;
};

class TFrmPopMenuControl;

class TPopControl : public QWidget {
    Q_OBJECT
  public:
    explicit TPopControl(QWidget* parent = nullptr);
    ~TPopControl() override;

    QString Text() const { return text_; }
    void SetText(const QString& text) { Redraw(this, text_, text); }
    void SetDefaultText(const QString& text) { Redraw(this, defaultText_, text); }
    TButtonKind ButtonKind() const { return kind_; }
    void SetButtonKind(TButtonKind kind) { Redraw(this, kind_, kind); }
    TColor BorderColor() const { return borderColor_; }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height) { itemHeight_ = height; }
    int ShowMaxCount() const { return showMaxCount_; }
    void SetShowMaxCount(int count) { showMaxCount_ = count; }

    void AddItem(const TPopRec& rec);
    void ClearItems();
    const std::vector<TPopRec>& Items() const { return items_; }

    // A click: OnCustomClick when set, else the menu opens or closes.
    void DoClick();
    TFrmPopMenuControl* Menu() const { return menu_; }

    std::function<void(TPopControl&)> OnCustomClick;
    std::function<void(TPopControl&, const TPopRec&)> OnPopSelect;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString text_;
    QString defaultText_;
    TColor borderColor_ = 15893825;
    int itemHeight_ = 26;
    int showMaxCount_ = 1000;
    TButtonKind kind_ = TButtonKind::bkUsually;
    std::vector<TPopRec> items_;
    TFrmPopMenuControl* menu_;
};

class TFrmPopMenuControl : public QWidget {
    Q_OBJECT
  public:
    explicit TFrmPopMenuControl(TPopControl* button);

    // The rows of the visible records, rebuilt at every opening.
    void Build();
    void Open();
    const std::vector<TPopRec>& Shown() const { return shown_; }
    // Chooses row k (of the shown ones): the handler for an enabled row, then the menu closes.
    void Select(int row);
    int RowAt(QPoint pos) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TPopControl* button_;
    std::vector<TPopRec> shown_;
    int hot_ = -1;
};

}  // namespace kwo::ui
