#pragma once
// "【人员信息采集】功能说明": what changed for the collection of persons, shown once per agent and from
// the list's side strip.

#include <QDialog>
#include <QPushButton>

namespace kwo::payeescreens {

class TfrmNotice : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmNotice(QWidget* parent = nullptr);

    QPushButton* btnOK;
};

}  // namespace kwo::payeescreens
