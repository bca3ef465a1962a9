#include "filings/FilingPayeePanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "filings/FilingWidgets.h"
#include "filings/PayeeSearch.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

FilingPayeePanel MakeFilingPayeePanel(QWidget* dialog, QWidget* parent, const FilingPayeeLook& look) {
    FilingPayeePanel p;
    p.panel = new QWidget(parent);
    p.panel->setObjectName(QString::fromLatin1(look.panelName));
    p.panel->setFocusPolicy(Qt::StrongFocus);
    if (look.fixedHeight > 0)
        p.panel->setFixedHeight(look.fixedHeight);
    QGridLayout* grid = FilingSection(p.panel, look.margins, QStringLiteral("基本信息"),
                                      QStringLiteral("font-weight: bold; font-size: 14px; color: %1;")
                                          .arg(QString::fromLatin1(look.headingColour)),
                                      look.headingName, look.horizontalSpacing, -1)
                            .grid;

    auto edit = [&p](const char* name, const char* prompt) {
        auto* e = new TKWOEdit(p.panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(QString::fromUtf8(prompt));
        e->setMinimumHeight(26);
        return e;
    };
    p.gh = edit(look.names[0], ui::kStaffNumberHint);
    p.xm = edit(look.names[1], ui::kNameHint);
    p.zzlx = edit(look.names[2], "");
    p.zzlx->setReadOnly(true);
    p.zzlx->setFocusPolicy(Qt::NoFocus);
    if (look.kindMaxLength > 0)
        p.zzlx->setMaxLength(look.kindMaxLength);
    p.zzhm = edit(look.names[3], ui::kIdNumberHint);
    p.from = new TWendrixDateEdit(p.panel);
    p.from->setObjectName(QString::fromLatin1(look.names[4]));
    p.to = new TWendrixDateEdit(p.panel);
    p.to->setObjectName(QString::fromLatin1(look.names[5]));
    p.from->setEnabled(false);
    p.to->setEnabled(false);

    const std::pair<const char*, QWidget*> cells[] = {{"工号：", p.gh},
                                                      {"姓名：", p.xm},
                                                      {"证照类型：", p.zzlx},
                                                      {"证照号码：", p.zzhm},
                                                      {ui::kIncomePeriodFromCaption, p.from},
                                                      {ui::kIncomePeriodToCaption, p.to}};
    int at = 0;
    for (const auto& [caption, control] : cells) {
        auto* label = new QLabel(QString::fromUtf8(caption), p.panel);
        if (look.hints)
            label->setToolTip(QString::fromUtf8(look.hints[at]));
        grid->addWidget(label, at / 3, (at % 3) * 2, Qt::AlignRight);
        grid->addWidget(control, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    p.search = new TFilingPayeeSearch(dialog, p.panel, p.gh, p.xm, p.zzhm, p.zzlx);
    return p;
}

}  // namespace kwo::ui
