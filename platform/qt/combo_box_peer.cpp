// The combo box's native window: a QComboBox that inserts nothing typed and
// reports the focus coming in.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionComboBox>

#include "platform/qt/combo_box_accessible.h"
#include "platform/qt/style_fallback.h"
#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class ComboWidget : public qt::FocusReporting<QComboBox> {
  public:
    ComboWidget(ControlEvents& events, QWidget* parent) : FocusReporting(events, parent) {
        setInsertPolicy(QComboBox::NoInsert);
        qt::makeListAccessible(*this);
    }

    // A style that paints the box in a colour of its own on which its text is not readable, or
    // that leaves an item too little room to be shown whole, gives way to the fallback style.
    void refitWhenShown() {
        styleCheck_.changed(*this, [this] { refit(); });
    }

    void refit() {
        QStyle* style = QApplication::style();
        const QPalette& colours = palette();
        const QColor text = colours.color(QPalette::ButtonText);
        QStringList items;
        const auto key = [&] {
            for (int i = 0; i < count(); ++i) items.append(itemText(i));
            return QStringList{QStringLiteral("list"),
                               style->name(),
                               QString::number(width()),
                               QString::number(height()),
                               font().key(),
                               text.name(),
                               colours.color(QPalette::Button).name(),
                               colours.color(QPalette::Base).name(),
                               QString::number(isEditable()),
                               items.join(QLatin1Char('\n'))}
                .join(QLatin1Char(' '));
        };
        qt::chooseStyle(*this, key, [&] {
            const QImage empty = paintedShowing(*style, QString());
            if (!qt::readableOn(text, qt::faceColour(empty))) return false;
            for (const QString& item : items)
                if (!qt::inkWhole(paintedShowing(*style, item), empty,
                                  fontMetrics().tightBoundingRect(item)))
                    return false;
            return true;
        });
    }

  protected:
    void changeEvent(QEvent* event) override {
        FocusReporting::changeEvent(event);
        const auto type = event->type();
        if (type == QEvent::PaletteChange || type == QEvent::StyleChange ||
            type == QEvent::FontChange)
            refitWhenShown();
    }
    void resizeEvent(QResizeEvent* event) override {
        FocusReporting::resizeEvent(event);
        refitWhenShown();
    }
    void showEvent(QShowEvent* event) override {
        FocusReporting::showEvent(event);
        styleCheck_.shown([this] { refit(); });
    }

  private:
    // The box as `style` paints it showing `shown`, as QComboBox paints itself.
    QImage paintedShowing(QStyle& style, const QString& shown) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = shown;
        option.state &= ~QStyle::State_HasFocus;
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setFont(font());
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
        style.drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
        return picture;
    }

    qt::StyleCheckTiming styleCheck_;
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

    ComboWidget& box() const { return *static_cast<ComboWidget*>(widget()); }

    // A list box without an edit box is drawn on the button colour, with one
    // on the base colour: both are the control's.
    void setColor(TColor color) override {
        qt::setRoleColor(*widget(), QPalette::Button, color);
        qt::setRoleColor(*widget(), QPalette::Base, color);
    }
    void setEditable(bool editable) override {
        if (box().isEditable() == editable) return;
        box().setEditable(editable);
        qt::listEditableChanged(box());
    }
    void setItems(const std::vector<std::string>& items) override {
        box().clear();
        for (const std::string& item : items) box().addItem(qt::toQString(item));
        box().setCurrentIndex(-1);
        box().refitWhenShown();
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
