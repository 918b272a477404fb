#include "platform/qt/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <vector>

namespace tallymere::qt {

namespace {

constexpr char kListProperty[] = "tallymereListAccessible";

class ListAccessible;

// One item of a list box as a screen reader sees it: a list item named by its
// text, selected while it is the current one and focused while the list box
// has the focus too.
class ListItemAccessible final : public QAccessibleInterface {
  public:
    ListItemAccessible(ListAccessible& list, int index) : list_(list), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

  private:
    ListAccessible& list_;
    int index_;
};

// A list box without an edit box: a combo box whose value is the current
// item's text. Qt reports a list box's value as its name, which screen readers
// pass over; here the name is the caption's, the value is the text a reader
// reads, and each item is a child, the current one selected. A new current
// item while the box has the focus moves the focus to that item, which
// readers speak; the box keeps the keyboard.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ListAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    ~ListAccessible() override { dropItems(); }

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

    int childCount() const override { return box()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= box()->count()) return nullptr;
        const_cast<ListAccessible*>(this)->keepItems();
        return QAccessible::accessibleInterface(items_[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < items_.size(); ++i)
            if (QAccessible::accessibleInterface(items_[i]) == child) return static_cast<int>(i);
        return -1;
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
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    // The items' interfaces, made when first asked for and made again when the
    // number of items changes.
    void keepItems() {
        if (static_cast<int>(items_.size()) == box()->count()) return;
        dropItems();
        for (int i = 0; i < box()->count(); ++i)
            items_.push_back(QAccessible::registerAccessibleInterface(new ListItemAccessible(*this, i)));
    }
    void dropItems() {
        for (QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    std::vector<QAccessible::Id> items_;
};

bool ListItemAccessible::isValid() const { return list_.isValid() && index_ < list_.box()->count(); }
QWindow* ListItemAccessible::window() const { return list_.window(); }
QAccessibleInterface* ListItemAccessible::parent() const {
    return const_cast<ListAccessible*>(&list_);
}
QString ListItemAccessible::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || !isValid()) return {};
    return list_.box()->itemText(index_);
}
QRect ListItemAccessible::rect() const { return list_.rect(); }
QAccessible::State ListItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool current = list_.box()->currentIndex() == index_;
    state.selectable = true;
    state.focusable = true;
    state.selected = current;
    state.focused = current && list_.box()->hasFocus();
    return state;
}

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
        QAccessibleEvent focus(&box, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    });
}

void listEditableChanged(QComboBox& box) { remakeInterface(box); }

}  // namespace tallymere::qt
