#pragma once
// What the reduction form's editors reach of the list view that opens them: the form's manager, the
// treaty rows and their grid (along which the treaty editor steps), the view as the dialogs' parent,
// and the request to show the treaty tab again after a treaty save.

#include <QTreeWidget>
#include <QWidget>

#include "nonresident/managers/FJMNeighboursIntf.h"

namespace kwo::fjmscreens {

class TFJMReliefHost {
  public:
    virtual IKWO_FJM_JMXXManager* Manager() const = 0;
    virtual IKWO_FJM_SSXDItems* Treaties() const = 0;
    virtual QTreeWidget* TreatyGrid() const = 0;
    virtual QWidget* HostWidget() = 0;
    virtual void ReopenTreaties() = 0;

  protected:
    ~TFJMReliefHost() = default;
};

}  // namespace kwo::fjmscreens
