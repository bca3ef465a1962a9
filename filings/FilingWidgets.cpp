#include "filings/FilingWidgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/manager/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"

namespace kwo::ui {

void FilingFace(QWidget* widget, const char* name, bool frameFont) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoFillBackground(true);
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, Qt::white);
    if (frameFont) {
        // Through the palette and the font, not a style sheet: a style sheet would take over the kit's
        // edits, which grey themselves through their palette when they are read-only.
        face.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
        face.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
        QFont font = widget->font();
        font.setFamilies({QStringLiteral("微软雅黑"), font.family()});
        font.setPixelSize(12);
        widget->setFont(font);
    }
    widget->setPalette(face);
}

TKWOSpeedButton* FilingButton(QWidget* parent, QLayout* layout, const char* name, const char* caption,
                              int width, int height) {
    auto* b = new TKWOSpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(QString::fromUtf8(caption));
    b->setFixedSize(width, height);
    if (layout)
        layout->addWidget(b);
    return b;
}

QHBoxLayout* FilingBar(QWidget* parent, QBoxLayout* into, const char* name, int height) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedHeight(height);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    into->addWidget(bar);
    return row;
}

QLabel* FilingTitle(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: #333333;"));
    return label;
}

QString FilingMonthText(const std::string& sdyf) {
    const QString month = QString::fromStdString(sdyf);
    if (sdyf.size() != 6)
        return month;
    return month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月");
}

void FilingCloseOnlineHelps() {
    try {
        std::string none;
        GetStageBridge()->CloseOnlineHelps(none);
    } catch (const std::exception&) {
        // No platform bridge: no online help to close.
    }
}

std::string FilingDocumentKind(INsrItem* payee) {
    try {
        return GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
    } catch (const std::exception&) {
        return payee->GetZZLX();
    }
}

}  // namespace kwo::ui
