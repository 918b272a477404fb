/*
 * Keeps controls that have no window in a table from parent window to an ordered list, and draws
 * them into the parent's device context. A peer enters its parent's list when it is made and
 * leaves it when it is destroyed. In between, a change of place, order or visibility updates the
 * peer and marks an area of the parent for repainting. The parent's painting then reaches
 * paintChildren, which walks the same list and has the model draw the shown children that the
 * damage touches.
 */
#include "platform/win32/peers/windowless_peer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/win32/peers/canvas.h"
#include "platform/win32/blocks/wide_text.h"

namespace tallymere::win32 {

namespace {

// The windowless children of each window, lowest first.
std::map<HWND, std::vector<WindowlessPeer*>>& childrenOf() {
    static std::map<HWND, std::vector<WindowlessPeer*>> children;
    return children;
}

// Asks for the rectangle of the parent to be painted again, its background erased first, so
// that what a transparent child leaves unpainted shows what lies under it now.
void invalidateArea(HWND parent, const RECT& area) {
    if (area.right > area.left && area.bottom > area.top && IsWindowVisible(parent))
        InvalidateRect(parent, &area, TRUE);
}

}  // namespace

WindowlessPeer::WindowlessPeer(HWND parent, ControlEvents& events)
    : parent_(parent), events_(events) {
    childrenOf()[parent_].push_back(this);  // a new child stands above its siblings
}

WindowlessPeer::~WindowlessPeer() {
    const auto found = childrenOf().find(parent_);
    if (found != childrenOf().end()) {
        std::erase(found->second, this);
        // An emptied list goes too, so that no entry stays behind under a handle the system may
        // later give to another window.
        if (found->second.empty()) childrenOf().erase(found);
    }
    if (visible_ && IsWindow(parent_)) invalidateArea(parent_, bounds_);
}

void WindowlessPeer::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Not invalidate(), which does nothing once visible_ is false: a control just hidden would
    // stay on the screen.
    invalidateArea(parent_, bounds_);
}

void WindowlessPeer::invalidate() {
    if (visible_) invalidateArea(parent_, bounds_);
}

void WindowlessPeer::setBounds(int left, int top, int width, int height) {
    const RECT bounds{left, top, left + std::max(0, width), top + std::max(0, height)};
    if (EqualRect(&bounds, &bounds_)) return;
    // The old place is marked before bounds_ changes and the new one after, so the parent repaints
    // both what is uncovered and what is covered.
    invalidate();
    bounds_ = bounds;
    invalidate();
}

void WindowlessPeer::bringToFront() {
    auto& siblings = childrenOf()[parent_];
    std::erase(siblings, this);
    siblings.push_back(this);
    invalidate();
}

void WindowlessPeer::paintChildren(HWND parent, HDC dc) {
    const auto found = childrenOf().find(parent);
    if (found == childrenOf().end()) return;
    RECT damaged{};
    if (GetClipBox(dc, &damaged) == NULLREGION) return;
    for (const WindowlessPeer* child : found->second) {
        RECT overlap{};
        if (child->visible_ && IntersectRect(&overlap, &child->bounds_, &damaged)) child->paint(dc);
    }
}

std::vector<WindowlessElement> WindowlessPeer::accessibleChildren(HWND parent) {
    std::vector<WindowlessElement> elements;
    const auto found = childrenOf().find(parent);
    if (found == childrenOf().end()) return elements;
    for (const WindowlessPeer* child : found->second)
        if (child->visible_ && !child->accessibleName_.empty())
            elements.push_back({toWide(child->accessibleName_), child->bounds_});
    return elements;
}

void WindowlessPeer::paint(HDC dc) const {
    const int saved = SaveDC(dc);
    // The clip is set before the origin moves, as both use the parent's coordinates here: with
    // left at 20, the other order would clip from 40.
    IntersectClipRect(dc, bounds_.left, bounds_.top, bounds_.right, bounds_.bottom);
    OffsetViewportOrgEx(dc, bounds_.left, bounds_.top, nullptr);
    paintThroughModel(events_, dc, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
    RestoreDC(dc, saved);
}

}  // namespace tallymere::win32
