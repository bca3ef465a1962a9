#include "ui/kit/ZuStdCtrls.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace kwo::ui {

void TZuMargins::Set(int index, int value) {
    value = std::max(value, 0);
    if (v_[index] == value)
        return;
    v_[index] = value;
    Change();
}

void TZuMargins::SetAll(int left, int top, int right, int bottom) {
    v_[0] = std::max(left, 0);
    v_[1] = std::max(top, 0);
    v_[2] = std::max(right, 0);
    v_[3] = std::max(bottom, 0);
    Change();
}

void TZuMargins::Assign(const TZuMargins& other) {
    SetAll(other.Left(), other.Top(), other.Right(), other.Bottom());
}

TZuControl::TZuControl(QWidget* parent) : QWidget(parent) {
    margins_.OnChange = [this] { RequestParentAlign(); };
}

void TZuControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    RequestParentAlign();
}

void TZuControl::SetBounds(int left, int top, int w, int h) {
    if (frozen_ > 0) {
        frozenBounds_ = QRect(left, top, w, h);
        return;
    }
    if (geometry() == QRect(left, top, w, h))
        return;
    setGeometry(left, top, w, h);
    RequestParentAlign();
}

void TZuControl::BeginUpdateBounds() {
    if (frozen_ == 0)
        frozenBounds_ = geometry();
    ++frozen_;
}

void TZuControl::EndUpdateBounds() {
    if (frozen_ == 0)
        return;
    if (--frozen_ == 0)
        SetBounds(frozenBounds_.x(), frozenBounds_.y(), frozenBounds_.width(), frozenBounds_.height());
}

void TZuControl::CancelUpdateBounds() {
    if (frozen_ > 0)
        --frozen_;
}

QRect TZuControl::OuterRect() const {
    const QRect r(Left(), Top(), Width(), Height());
    if (parentWidget() == nullptr)
        return r;
    return r.adjusted(-margins_.Left(), -margins_.Top(), margins_.Right(), margins_.Bottom());
}

void TZuControl::SetControlBounds(const QRect& outer) {
    if (parentWidget() == nullptr) {
        setGeometry(outer);
        return;
    }
    setGeometry(outer.adjusted(margins_.Left(), margins_.Top(), -margins_.Right(), -margins_.Bottom()));
}

void TZuControl::ChangeSkin(int index, const QString& group) {
    if (group.compare(skinGroup_, Qt::CaseInsensitive) == 0)
        SkinChanged(index);
}

void TZuControl::RequestParentAlign() {
    if (auto* parent = qobject_cast<TZuCustomControl*>(parentWidget()))
        parent->AlignControls();
}

bool TZuControl::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (OnHitTest && OnHitTest(static_cast<QMouseEvent*>(e)->position().toPoint())) {
                e->ignore();
                return false;
            }
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            RequestParentAlign();
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void TZuControl::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    mouseInside_ = true;
    emit OnMouseEnter();
}

void TZuControl::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    mouseInside_ = false;
    emit OnMouseLeave();
}

TZuCustomControl::TZuCustomControl(QWidget* parent) : TZuControl(parent) {
    padding_.OnChange = [this] { AlignControls(); };
}

void TZuCustomControl::SetAlignWithMargins(bool value) {
    if (value == alignWithMargins_)
        return;
    alignWithMargins_ = value;
    RequestParentAlign();
}

QRect TZuCustomControl::ChildArea() const {
    return contentsRect().adjusted(padding_.Left(), padding_.Top(), -padding_.Right(), -padding_.Bottom());
}

void TZuCustomControl::ScrollChildren(int dx, int dy) {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(dx, dy));
}

void TZuCustomControl::AlignAnchored(TZuControl& child, QSize parentSize) {
    const TAnchors a = child.Anchors();
    if (a == kDefaultAnchors || previousClientSize_.width() == 0 || previousClientSize_.height() == 0)
        return;
    const QSize ref = previousClientSize_;
    QRect g = child.geometry();
    if (a & akRight) {
        if (a & akLeft)
            g.setWidth(parentSize.width() - (ref.width() - g.width()));
        else
            g.moveLeft(parentSize.width() - (ref.width() - g.left()));
    } else if (!(a & akLeft)) {
        g.moveLeft(parentSize.width() * (g.left() + g.width() / 2) / ref.width() - g.width() / 2);
    }
    if (a & akBottom) {
        if (a & akTop)
            g.setHeight(parentSize.height() - (ref.height() - g.height()));
        else
            g.moveTop(parentSize.height() - (ref.height() - g.top()));
    } else if (!(a & akTop)) {
        g.moveTop(parentSize.height() * (g.top() + g.height() / 2) / ref.height() - g.height() / 2);
    }
    child.setGeometry(g);
}

void TZuCustomControl::AlignControls() {
    if (aligning_)
        return;
    aligning_ = true;
    std::vector<TZuControl*> children;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* c = qobject_cast<TZuControl*>(w))
            children.push_back(c);

    const bool withMargins = alignWithMargins_;
    auto outer = [withMargins](const TZuControl* c) { return withMargins ? c->OuterRect() : c->geometry(); };
    auto place = [withMargins](TZuControl* c, const QRect& r) {
        if (withMargins)
            c->SetControlBounds(r);
        else
            c->setGeometry(r);
    };
    QRect area = ChildArea();
    const QSize parentSize = area.size();
    for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        std::vector<TZuControl*> group;
        for (TZuControl* c : children) {
            if (c->Align() != pass || c->isHidden())
                continue;
            // Each is inserted before the first collected control it precedes.
            auto precedes = [&](const TZuControl* other) {
                const QRect a = outer(c);
                const QRect b = outer(other);
                switch (pass) {
                    case TAlign::alTop:
                        return a.top() < b.top();
                    case TAlign::alBottom:
                        return a.bottom() >= b.bottom();
                    case TAlign::alLeft:
                        return a.left() < b.left();
                    case TAlign::alRight:
                        return a.right() >= b.right();
                    default:
                        return false;
                }
            };
            group.insert(std::find_if(group.begin(), group.end(), precedes), c);
        }
        for (TZuControl* c : group) {
            const QRect o = outer(c);
            QRect r;
            switch (pass) {
                case TAlign::alTop:
                    r = QRect(area.left(), area.top(), area.width(), o.height());
                    area.setTop(area.top() + o.height());
                    break;
                case TAlign::alBottom:
                    r = QRect(area.left(), area.bottom() + 1 - o.height(), area.width(), o.height());
                    area.setBottom(area.bottom() - o.height());
                    break;
                case TAlign::alLeft:
                    r = QRect(area.left(), area.top(), o.width(), area.height());
                    area.setLeft(area.left() + o.width());
                    break;
                case TAlign::alRight:
                    r = QRect(area.right() + 1 - o.width(), area.top(), o.width(), area.height());
                    area.setRight(area.right() - o.width());
                    break;
                default:
                    r = area;
                    break;
            }
            place(c, r);
        }
    }
    for (TZuControl* c : children)
        if (c->Align() == TAlign::alNone)
            AlignAnchored(*c, parentSize);
    previousClientSize_ = parentSize;
    aligning_ = false;
}

void TZuCustomControl::resizeEvent(QResizeEvent* e) {
    TZuControl::resizeEvent(e);
    AlignControls();
}

bool TZuCustomControl::event(QEvent* e) {
    if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
        const bool handled = TZuControl::event(e);
        AlignControls();
        return handled;
    }
    return TZuControl::event(e);
}

TZuGraphicControl::TZuGraphicControl(QWidget* parent) : TZuControl(parent) {
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace kwo::ui
