// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ViewStack.h"

#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <algorithm>

#include "app/window/WindowGeometry.h"

namespace velmora::app {

ViewStack::ViewStack(QWidget& statusBar, QWidget* parent)
    : QStackedWidget(parent), statusBar_(statusBar) {
    setObjectName(QStringLiteral("viewArea"));
    addWidget(new QWidget(this));  // View::None
    // The status bar comes and goes with the views.
    statusBar_.installEventFilter(this);
}

void ViewStack::add(View view, QWidget* widget) {
    const ViewGeometry& place = ViewGeometryOf(view);
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    layout->setSpacing(0);
    if (place.growsWithTheWindow) {
        // At the default size it fills its box: the room below it is the box's.
        layout->setContentsMargins(place.box.left(), place.box.top(), 0,
                                   place.heightOverStatusBar - place.box.bottom() - 1);
        layout->addWidget(widget, 0, 0);
    } else {
        widget->setFixedSize(place.box.size());
        layout->setContentsMargins(place.box.left(), place.box.top(), 0, 0);
        layout->addWidget(widget, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    addWidget(page);
    views_[view] = widget;
    widget->installEventFilter(this);
    fit();
}

void ViewStack::show(View view) {
    shown_ = view;
    setCurrentWidget(view == View::None ? widget(0) : views_.at(view)->parentWidget());
    fit();
    emit switched(view);
}

void ViewStack::showWithStatusBar(View view) {
    heightOverStatusBar_ = ViewGeometryOf(view).heightOverStatusBar;
    show(view);
    statusBar_.show();
}

QSize ViewStack::sizeHint() const {
    const QWidget* view = shown_ == View::None ? nullptr : views_.at(shown_);
    const bool viewShown = view != nullptr && !view->isHidden();
    const QRect box = viewShown ? ViewGeometryOf(shown_).box : QRect();
    const int width = std::max(kWindowWidth, viewShown ? box.right() + 1 : 0);
    if (!statusBar_.isHidden()) return {width, heightOverStatusBar_};
    return {width, viewShown ? box.bottom() + 1 : 0};
}

QSize ViewStack::minimumSizeHint() const {
    return sizeHint();
}

void ViewStack::fit() {
    updateGeometry();
    // The window's layout leaves an area of no height where it was: it is of no size there.
    resize(sizeHint());
    QWidget* window = this->window();
    if (QLayout* windowLayout = window->layout()) windowLayout->activate();
    window->resize(window->sizeHint());
}

bool ViewStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) fit();
    return QStackedWidget::eventFilter(watched, event);
}

}  // namespace velmora::app
