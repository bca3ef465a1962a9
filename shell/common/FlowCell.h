#pragma once
// The data of one cell of a desk's flow grid, apart from its painting: a title, an optional picture
// and a list of text lines ("elements"), each with its own colours, events and hit rectangle. Plain
// stored values; the only rule is that a font size below 9 is stored as 9.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kwo::shell {

using FlowClick = std::function<void(QWidget* sender)>;

class TSubElement {
  public:
    // Builds Text from the element's index and Template when the desk refreshes the cell.
    using GetTextFn = std::function<void(int index, const std::string& templ, std::string& text)>;
    // Draws the element's 16-pixel icon into the rectangle.
    using DrawIconFn = std::function<void(QPainter& painter, int kind, QRect& rect)>;

    int Kind = 0;
    std::string Template;
    std::string Text;
    QRect Bounds;   // kept for the owner
    QRect HitRect;  // where the text was last drawn
    bool TextFirst = false;
    int Tag = 0;
    GetTextFn OnGetText;
    QColor FontColor = QColor(194, 194, 194);
    DrawIconFn OnDrawIcon;
    bool Hot = false;
    bool HotTrack = true;
    FlowClick OnClick;
    bool Visible = true;
    int FontStyle = 0;  // 1 underlined, 2 bold

    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 9 ? 9 : size; }

  private:
    int fontSize_ = 9;
};

class TSubList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(std::shared_ptr<TSubElement> item) { items_.push_back(std::move(item)); }
    // The element at the index; null outside 0 .. Count - 1.
    std::shared_ptr<TSubElement> Get(int index) const;
    // Replaces an entry; nothing outside the list.
    void Put(int index, std::shared_ptr<TSubElement> item);

    bool AlignRight = false;
    bool Horizontal = false;

  private:
    std::vector<std::shared_ptr<TSubElement>> items_;
};

class TFlowCell {
  public:
    // Draws the cell's picture in the strip at its left (48 pixels); may change the strip's width.
    using DrawIconFn = std::function<void(QPainter& painter, const std::string& name, QRect& rect)>;

    std::string Name;
    std::string Title;
    std::shared_ptr<TSubList> SubList = std::make_shared<TSubList>();
    QColor TitleColor = QColor(51, 51, 51);
    int Tag = 0;
    DrawIconFn OnDrawIcon;
    bool Refreshable = true;
    FlowClick OnClick;  // when set, a click anywhere runs it and element clicks are not dispatched
    bool HandCursor = true;
    bool Border = true;
};

}  // namespace kwo::shell
