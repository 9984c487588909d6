// Mouse and keyboard of the list view: the list keeps its own focus and
// selection, so the view's item selection is bypassed.

#include "QvFMXListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

// Adding the scroll offset turns the viewport y into a content y before the lookup; callers treat
// a null row as a point below the rows.
TQvFMXRowItem* TQvFMXListView::RowAt(const QPoint& APos) const {
    return FRows.Find(APos.y() + verticalScrollBar()->value());
}

void TQvFMXListView::mousePressEvent(QMouseEvent* AEvent) {
    // Focus is taken before the hit test, so a click in the empty area still focuses the list.
    if (CanFocus())
        setFocus(Qt::MouseFocusReason);
    TQvFMXRowItem* row = RowAt(AEvent->position().toPoint());
    if (!row)
        return;
    const bool left = AEvent->button() == Qt::LeftButton;
    const Qt::KeyboardModifiers mods = AEvent->modifiers();
    // Ctrl toggles and Shift selects a range from the focused row, falling back to the clicked row
    // if nothing is focused; both work only with multi-select. Other buttons leave the selection
    // alone but still move the focus.
    if (FMultiSelect && left && (mods & Qt::ControlModifier))
        SetSelected(row, !row->Selected());
    else if (FMultiSelect && left && (mods & Qt::ShiftModifier))
        SelectRange(FFocused ? FFocused : row, row);
    else if (left)
        SelectOnly(row);
    SetFocused(row);
}

void TQvFMXListView::mouseReleaseEvent(QMouseEvent* AEvent) {
    if (AEvent->button() != Qt::LeftButton)
        return;
    const QPoint pos = AEvent->position().toPoint();
    // The press has just focused the row under the pointer, so testing the focused row's box tests
    // the clicked row. Bold rows have no box to hit.
    if (FCheckBoxes && FFocused && !FFocused->Bold() && CheckBoxRect(FFocused).contains(pos))
        FFocused->SetChecked(!FFocused->Checked());
    if (viewport()->rect().contains(pos))
        emit Click();
}

void TQvFMXListView::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    // Only a row is something to act on; the empty area below the rows is not.
    if (AEvent->button() == Qt::LeftButton && RowAt(AEvent->position().toPoint()))
        emit DblClick();
}

void TQvFMXListView::mouseMoveEvent(QMouseEvent*) {}

// page is the number of rows that fit the viewport, at least 1: with a height of 240 and rows of
// 24 it is 10, so PageUp from index 3 gives -7, which is clamped to 0. With no focus, current is
// -1, so Down and Up both end on the first row.
TQvFMXRowItem* TQvFMXListView::KeyTarget(int AKey) const {
    const int last = FRows.VisibleCount() - 1;
    const int current = FFocused ? FRows.VisibleIndex(FFocused) : -1;
    const int page = std::max(1, viewport()->height() / std::max(1, FRowHeight));
    int target;
    switch (AKey) {
    case Qt::Key_Up:
        target = current - 1;
        break;
    case Qt::Key_Down:
        target = current + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_PageUp:
        target = current - page;
        break;
    case Qt::Key_PageDown:
        target = current < 0 ? 0 : current + page;
        break;
    default:
        return nullptr;
    }
    // The clamp needs last >= 0; KeyDown returns early on an empty list so this holds.
    return FRows.VisibleRow(std::clamp(target, 0, last));
}

bool TQvFMXListView::KeyDown(int AKey, Qt::KeyboardModifiers AShift) {
    if (FRows.VisibleCount() == 0)
        return false;
    TQvFMXRowItem* target = KeyTarget(AKey);
    if (!target)
        return false;
    // Shift moves only the focus and keeps the selection as it was.
    if (!(AShift & Qt::ShiftModifier))
        SelectOnly(target);
    SetFocused(target);
    ScrollToRow(target);
    return true;
}

void TQvFMXListView::keyPressEvent(QKeyEvent* AEvent) {
    if (KeyDown(AEvent->key(), AEvent->modifiers()))
        AEvent->accept();
    else
        AEvent->ignore();
}

void TQvFMXListView::resizeEvent(QResizeEvent* AEvent) {
    QTreeView::resizeEvent(AEvent);
    UpdateHeader();
}

void TQvFMXListView::ScrollToRow(const TQvFMXRowItem* ARow) {
    // Skipped while updating, because the model is not refreshed until the last EndUpdate.
    if (ARow && ARow->Visible() && !IsUpdating())
        scrollTo(model()->index(FRows.VisibleIndex(ARow), 0));
}
