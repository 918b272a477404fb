#include "platform/label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/load_context.h"
#include "platform/qt_bridge.h"

namespace tallymere {

namespace {

class LabelWidget : public QWidget {
  public:
    explicit LabelWidget(TLabel& label) : label_(label) { setFocusPolicy(Qt::NoFocus); }

    static int textFlags(const TLabel& label) {
        return Qt::AlignLeft | Qt::AlignTop |
               (label.WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!label_.Transparent()) painter.fillRect(rect(), toQColor(label_.Color()));
        painter.setFont(font());
        painter.setPen(toQColor(label_.Font().Color()));
        painter.drawText(rect(), textFlags(label_), toQString(label_.Caption()));
    }

  private:
    TLabel& label_;
};

}  // namespace

// The widget keeps a reference to the label being made; it first uses it when
// it paints, long after the label is complete.
TLabel::TLabel(TComponent* owner) : TControl(owner, new LabelWidget(*this)) {
    setParentColor(true);
}

void TLabel::setCaption(std::string caption) {
    caption_ = std::move(caption);
    adjustBounds();
    widget()->update();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adjustBounds();
}

void TLabel::setWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    adjustBounds();
    widget()->update();
}

void TLabel::setTransparent(bool transparent) {
    transparent_ = transparent;
    widget()->update();
}

// Also where a loaded label first takes its size: the end of loading pushes
// every control's font, so the label measures its text once.
void TLabel::fontChanged() {
    TControl::fontChanged();
    adjustBounds();
}

void TLabel::adjustBounds() {
    if (!autoSize_ || Loading()) return;
    // The widget's own font, which holds the face Qt has already found for it.
    const QFontMetrics metrics = widget()->fontMetrics();
    // An empty caption still takes the height of one line.
    const QString text = caption_.empty() ? QStringLiteral(" ") : toQString(caption_);
    if (wordWrap_) {
        const QRect box = metrics.boundingRect(QRect(0, 0, std::max(1, Width()), 1 << 20),
                                               LabelWidget::textFlags(*this), text);
        setBounds(Left(), Top(), Width(), box.height());
    } else {
        const int width = caption_.empty() ? 0 : metrics.horizontalAdvance(text);
        setBounds(Left(), Top(), width, metrics.height());
    }
}

bool TLabel::setProperty(const LayoutProperty& p, LoadContext& context) {
    if (p.name == "Caption")
        setCaption(layoutString(p));
    else if (p.name == "AutoSize")
        setAutoSize(layoutBool(p));
    else if (p.name == "WordWrap")
        setWordWrap(layoutBool(p));
    else if (p.name == "Transparent")
        setTransparent(layoutBool(p));
    else if (p.name == "Alignment") {
        if (layoutIdentifier(p) != "taLeftJustify") layoutBadValue(p, "must be taLeftJustify");
    } else
        return TControl::setProperty(p, context);
    return true;
}

}  // namespace tallymere
