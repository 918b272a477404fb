// The combo box's native window: a QComboBox that inserts nothing typed and
// reports the focus coming in.
#include <QAbstractItemView>
#include <QComboBox>

#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class ComboWidget : public qt::FocusReporting<QComboBox> {
  public:
    ComboWidget(ControlEvents& events, QWidget* parent) : FocusReporting(events, parent) {
        setInsertPolicy(QComboBox::NoInsert);
    }
};

class ComboBoxWindow final : public qt::QtChildPeer<ComboBoxPeer> {
  public:
    ComboBoxWindow(WindowPeer& parent, ControlEvents& events)
        // Made in its parent, the box starts in the parent's font: moved there
        // from a window of its own, it would take a new font, and a combo box
        // builds its drop-down list again for each change of font.
        : QtChildPeer(new ComboWidget(events, qt::parentWidget(parent)), parent, events) {
        box().setCurrentIndex(-1);
    }

    QComboBox& box() const { return *static_cast<QComboBox*>(widget()); }

    // A list box without an edit box is drawn on the button colour, with one
    // on the base colour: both are the control's.
    void setColor(TColor color) override {
        qt::setRoleColor(*widget(), QPalette::Button, color);
        qt::setRoleColor(*widget(), QPalette::Base, color);
    }
    void setEditable(bool editable) override {
        if (box().isEditable() != editable) box().setEditable(editable);
    }
    void setItems(const std::vector<std::string>& items) override {
        box().clear();
        for (const std::string& item : items) box().addItem(qt::toQString(item));
        box().setCurrentIndex(-1);
    }
    void setItemIndex(int index) override {
        box().setCurrentIndex(index >= 0 && index < box().count() ? index : -1);
    }
    int itemIndex() const override { return box().currentIndex(); }
    std::string text() const override { return qt::toStdString(box().currentText()); }
    void setDropDownCount(int count) override { box().setMaxVisibleItems(count); }
    bool droppedDown() const override {
        const QAbstractItemView* view = box().view();
        return view != nullptr && view->isVisible();
    }
};

}  // namespace

std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ComboBoxWindow>(parent, events);
}

}  // namespace tallymere
