// The keyboard's way between the main window's two panes: the template and
// saved-document lists on the left and the document form.

#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>

namespace {

bool TakesTabFocus(const QWidget* AWidget) {
    return (AWidget->focusPolicy() & Qt::TabFocus) && AWidget->isEnabled() &&
           AWidget->isVisibleTo(AWidget->window());
}

// The first widget of APane in the tab order that takes the focus.
QWidget* FirstFocusable(QWidget* APane) {
    for (QWidget* w = APane->nextInFocusChain(); w && w != APane; w = w->nextInFocusChain())
        if (APane->isAncestorOf(w) && TakesTabFocus(w))
            return w;
    return TakesTabFocus(APane) ? APane : nullptr;
}

} // namespace

void TfrmMain::BuildPaneKeys() {
    auto* next = new QAction(this);
    next->setObjectName(QStringLiteral("acNextPane"));
    next->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab),
                        QKeySequence(Qt::SHIFT | Qt::Key_F6),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    next->setShortcutContext(Qt::WindowShortcut);
    connect(next, &QAction::triggered, this, &TfrmMain::FocusOtherPane);
    addAction(next);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) {
        if (QWidget* pane = PaneOf(ANow))
            (pane == panelLeft ? FLastFocusLeft : FLastFocusDocument) = ANow;
    });
}

QWidget* TfrmMain::PaneOf(const QWidget* AWidget) const {
    for (QWidget* pane : {panelLeft, static_cast<QWidget*>(ScrollBox1)})
        if (AWidget && (AWidget == pane || pane->isAncestorOf(AWidget)))
            return pane;
    return nullptr;
}

void TfrmMain::FocusOtherPane() {
    // With two panes, forwards and backwards both lead to the other one.
    if (PaneOf(QApplication::focusWidget()) == ScrollBox1) {
        QWidget* target = FLastFocusLeft && TakesTabFocus(FLastFocusLeft) ? FLastFocusLeft.data()
                                                                         : FirstFocusable(panelLeft);
        if (target)
            target->setFocus(Qt::ShortcutFocusReason);
    } else {
        FocusDocument();
    }
}

void TfrmMain::FocusDocument() {
    QWidget* target = FLastFocusDocument && TakesTabFocus(FLastFocusDocument)
                          ? FLastFocusDocument.data()
                          : FirstFocusable(ScrollBox1);
    if (target)
        target->setFocus(Qt::ShortcutFocusReason);
}
