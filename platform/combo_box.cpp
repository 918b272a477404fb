/*
 * Wraps a QComboBox that holds the items, the selection and any typed text, while the style,
 * drop-down count and item height are kept in fields. Setters push to the box at once, but the
 * colour waits while Loading is true. Filling the list clears the selection, so a layout has to
 * apply the items before the item index.
 */
#include "platform/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "platform/load_context.h"
#include "platform/qt_bridge.h"

namespace tallymere {

namespace {

// The cast holds because the constructor hands TControl the QComboBox from makeComboBox.
QComboBox& comboBox(const TComboBox& box) { return *static_cast<QComboBox*>(box.widget()); }

// Made in its holder, the box starts in the font it keeps when it is placed: a
// change of font makes a combo box build its drop-down list at once. It stays
// hidden until it gets its parent.
QComboBox* makeComboBox(QWidget* holder) {
    auto* box = new QComboBox(holder);
    box->hide();
    box->setFocusPolicy(Qt::StrongFocus);
    // Otherwise Enter in an editable box would add the typed text to the items.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

}  // namespace

TComboBox::TComboBox(TComponent* owner) : TControl(owner, makeComboBox(holderWidget(owner))) {
    setColor(clWindow);
    comboBox(*this).setCurrentIndex(-1);
}

void TComboBox::setStyle(TComboBoxStyle style) {
    style_ = style;
    QComboBox& box = comboBox(*this);
    if (box.isEditable() == (style == TComboBoxStyle::csDropDown)) return;
    // The index is put back after the switch, so a change of style keeps the selection, or the
    // lack of one.
    const int index = box.currentIndex();
    box.setEditable(style == TComboBoxStyle::csDropDown);
    box.setCurrentIndex(index);
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> items;
    const QComboBox& box = comboBox(*this);
    for (int i = 0; i < box.count(); ++i) items.push_back(toStdString(box.itemText(i)));
    return items;
}

void TComboBox::setItems(const std::vector<std::string>& items) {
    QComboBox& box = comboBox(*this);
    box.clear();
    for (const std::string& item : items) box.addItem(toQString(item));
    // Filling the list selects nothing, as a freshly loaded list shows no item.
    box.setCurrentIndex(-1);
}

int TComboBox::ItemIndex() const { return comboBox(*this).currentIndex(); }

void TComboBox::setItemIndex(int index) {
    QComboBox& box = comboBox(*this);
    // With three items, 2 selects the last, while 3 or -5 clears the selection.
    box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
}

std::string TComboBox::Text() const { return toStdString(comboBox(*this).currentText()); }

void TComboBox::setDropDownCount(int count) {
    dropDownCount_ = count;
    // A count of 0 or less reads back as given, but the box is asked for at least one row.
    comboBox(*this).setMaxVisibleItems(std::max(1, count));
}

bool TComboBox::DroppedDown() const {
    const QAbstractItemView* view = comboBox(*this).view();
    return view != nullptr && view->isVisible();
}

void TComboBox::colorChanged() {
    if (Loading()) return;
    QPalette palette = widget()->palette();
    // Only the Base role changes, so the text colours set by fontChanged stay.
    palette.setColor(QPalette::Base, toQColor(Color()));
    widget()->setPalette(palette);
    TControl::colorChanged();
}

bool TComboBox::setProperty(const LayoutProperty& p, LoadContext& context) {
    // The names stand in the order of TComboBoxStyle, as the choice is cast to it.
    if (p.name == "Style")
        setStyle(static_cast<TComboBoxStyle>(layoutChoice(p, {"csDropDown", "csDropDownList"})));
    else if (p.name == "Items.Strings")
        setItems(layoutList(p));
    else if (p.name == "ItemIndex")
        setItemIndex(layoutInt(p));
    else if (p.name == "ItemHeight")
        itemHeight_ = layoutInt(p);
    else if (p.name == "DropDownCount")
        setDropDownCount(layoutInt(p));
    else if (p.name == "Sorted") {
        if (layoutBool(p)) layoutBadValue(p, "must be False");
    } else
        return TControl::setProperty(p, context);
    return true;
}

}  // namespace tallymere
