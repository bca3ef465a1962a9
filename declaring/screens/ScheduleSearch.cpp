/*
 * Builds one row of labelled inputs and hands back plain pointers; Qt's parent chain owns the
 * widgets, so they live no longer than `parent` does.
 */
#include "declaring/screens/ScheduleSearch.h"

#include <QLabel>

namespace kwo::ui {

TScheduleSearch NewScheduleSearch(QWidget* parent, std::initializer_list<const char*> states) {
    TScheduleSearch band;
    band.panel = new QWidget(parent);
    band.row = new QHBoxLayout(band.panel);
    auto edit = [&](const char* caption) {
        band.row->addWidget(new QLabel(QString::fromUtf8(caption), band.panel));
        auto* e = new QLineEdit(band.panel);
        e->setMaxLength(40);
        band.row->addWidget(e);
        return e;
    };
    band.gh = edit("工号：");
    band.xm = edit("姓名：");
    band.zzhm = edit("证照号码：");
    band.row->addWidget(new QLabel(QStringLiteral("填写状态："), band.panel));
    band.state = new QComboBox(band.panel);
    int index = 0;
    // The data runs from 0 in the order given: with three states the last one answers 2, whatever
    // its caption.
    for (const char* state : states)
        band.state->addItem(QString::fromUtf8(state), index++);
    band.row->addWidget(band.state);
    band.panel->hide();
    return band;
}

}  // namespace kwo::ui
