#include "platform/qt/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace tallymere::qt {

namespace {

constexpr char kListProperty[] = "tallymereListAccessible";

// A list box without an edit box: a combo box whose value is the current
// item's text. Qt reports a list box's value as its name, which screen readers
// pass over; here the name is the caption's and the value is the text a reader
// reads. A new current item while the box has the focus moves the reader's
// focus to that item of the list it drops down, which readers speak; the box
// keeps the keyboard.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ListAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        const QAbstractItemView* view = box()->view();
        state.expanded = view != nullptr && view->isVisible();
        state.collapsed = !state.expanded;
        state.readOnly = true;
        return state;
    }

    // Its one child is the list it drops down, as in Qt's own combo box.
    int childCount() const override { return box()->view() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && box()->view() != nullptr
                   ? QAccessible::queryAccessibleInterface(box()->view())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The text interface: the current item's text, read only, the caret at its start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        if (start < 0 || end < start) return {};
        return box()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (box == nullptr || !box->property(kListProperty).toBool() || box->isEditable())
        return nullptr;
    return new ListAccessible(box);
}

// Drops the interface Qt has made for `box` so that the next one asked for is
// made for what it now is.
void remakeInterface(QComboBox& box) {
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

}  // namespace

void makeListAccessible(QComboBox& box) {
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)installed;
    box.setProperty(kListProperty, true);
    remakeInterface(box);
    QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box](int index) {
        if (!QAccessible::isActive() || index < 0 || !box.hasFocus() || box.isEditable()) return;
        if (box.view() == nullptr) return;
        QAccessibleEvent focus(box.view(), QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    });
}

void listEditableChanged(QComboBox& box) { remakeInterface(box); }

}  // namespace tallymere::qt
