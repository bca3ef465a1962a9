#pragma once
// The item list a layout of the kit arranges in its own way: it owns its items (deleted with it) and
// keeps them in the order they were added; how they stand is the deriving layout's.

#include <QLayout>
#include <QList>

namespace kwo::ui {

class TItemListLayout : public QLayout {
  public:
    using QLayout::QLayout;
    ~TItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

  protected:
    const QList<QLayoutItem*>& Items() const { return items_; }

  private:
    QList<QLayoutItem*> items_;
};

}  // namespace kwo::ui
