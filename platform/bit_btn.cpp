/*
 * Runs a push button whose picture and caption are placed by this code instead of by Qt. TBitBtn
 * keeps the properties, while its BitBtnWidget holds the decoded pictures and asks contentLayout()
 * for positions at every paint. Setters that change the look store the value, cut the pictures
 * again where they depend on it, and request a repaint. A press reaches Click() through Qt's
 * clicked signal, and Click() hands the modal result to the form before the handler runs.
 */
#include "platform/bit_btn.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cctype>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/load_context.h"
#include "platform/qt_bridge.h"

namespace tallymere {

namespace {

// The face is the button less its two-pixel frame.
constexpr int kFrame = 2;

class BitBtnWidget : public QPushButton {
  public:
    explicit BitBtnWidget(TBitBtn& button) : button_(button) {
        setFocusPolicy(Qt::StrongFocus);
        // Enter and Escape are the form's business, not Qt's dialog defaults.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [this] { button_.Click(); });
    }

    // One image per state, their transparent colour removed.
    std::vector<QPixmap> glyphs;

    // Cuts the strip into count pictures of equal width, rounded down: a strip 37 pixels wide with
    // count 2 gives two of 18 and leaves out the last column. An empty name, an unreadable image
    // or a count below 1 leaves no pictures, and the button then shows its caption alone.
    void loadGlyph(const std::string& name, int count) {
        glyphs.clear();
        if (name.empty()) return;
        const QImage image = glyphStrip(QStringLiteral(":/glyphs/") + toQString(name));
        if (image.isNull() || count < 1) return;
        const int width = image.width() / count;
        for (int i = 0; i < count; ++i)
            glyphs.push_back(QPixmap::fromImage(image.copy(i * width, 0, width, image.height())));
    }

  protected:
    // A stock glyph's strip of pictures, its transparent colour (the bottom-left
    // pixel's) removed. Each is decoded once: a button sets its glyph and then
    // the number of pictures in it, and every dialog's OK button uses the same.
    static QImage glyphStrip(const QString& path) {
        static QHash<QString, QImage> strips;
        if (const auto found = strips.constFind(path); found != strips.constEnd()) return *found;
        // Read in the format its name gives: a reader left to find the format
        // asks every image plugin whether it can read the file, loading them all.
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull()) {
            // ARGB32 gives every pixel an alpha value to clear and lets setPixel take a colour
            // instead of a palette index.
            image = image.convertToFormat(QImage::Format_ARGB32);
            const QRgb transparent = image.pixel(0, image.height() - 1);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
        // A failed read is stored too, as a null image, so the same path is not tried again.
        strips.insert(path, image);
        return image;
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // With text and icon cleared, the style draws only the button's face; both are painted
        // below at the computed places.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);

        const TBitBtn::ContentLayout layout = button_.contentLayout();
        // A pressed button's face content moves one pixel down and right.
        const int shift = isDown() ? 1 : 0;
        if (!glyphs.empty()) {
            // The second picture is the disabled one; a strip with a single picture uses it for
            // both states.
            const std::size_t index = !isEnabled() && glyphs.size() > 1 ? 1 : 0;
            painter.drawPixmap(layout.glyphLeft + shift, layout.glyphTop + shift, glyphs[index]);
        }
        painter.setFont(font());
        painter.setPen(isEnabled() ? toQColor(button_.Font().Color())
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(layout.textLeft + shift, layout.textTop + shift, layout.textWidth,
                               layout.textHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine,
                         toQString(button_.Caption()));
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Enter presses the focused button, as Space does.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            // Goes through the same clicked signal as the mouse, so Click() runs once for either.
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

  private:
    TBitBtn& button_;
};

BitBtnWidget& buttonWidget(const TBitBtn& button) {
    // The cast holds because the constructor below gives every TBitBtn a BitBtnWidget.
    return *static_cast<BitBtnWidget*>(button.widget());
}

}  // namespace

// The widget is made before the TControl base exists, so its constructor may keep the reference to
// the button but must not use it.
TBitBtn::TBitBtn(TComponent* owner) : TControl(owner, new BitBtnWidget(*this)) {}

void TBitBtn::setCaption(std::string caption) {
    caption_ = std::move(caption);
    widget()->setAccessibleName(QString(toQString(caption_)).remove(QLatin1Char('&')));
    widget()->update();
}

// Returns the character after the first single "&" in upper case, or 0 without one. A "&&" pair is
// skipped whole: in "A && &b" the pair at 2 and 3 is passed over and the "&" at 5 gives 'B'. A "&"
// at the very end marks nothing.
char TBitBtn::accelerator() const {
    for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != '&') continue;
        if (caption_[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
    }
    return 0;
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == TBitBtnKind::bkOK) {
        setCaption("OK");
        setDefault(true);
        setCancel(false);
        setModalResult(mrOK);
        // Set directly, ahead of setGlyph, so that the strip is cut once and with the right count.
        numGlyphs_ = 2;
        setGlyph("BBOK.xpm");
    }
}

void TBitBtn::setGlyph(std::string resourceName) {
    glyph_ = std::move(resourceName);
    buttonWidget(*this).loadGlyph(glyph_, numGlyphs_);
    widget()->update();
}

bool TBitBtn::hasGlyph() const { return !buttonWidget(*this).glyphs.empty(); }

// The pictures depend on both name and count, so either setter cuts them again and the two may
// come in any order.
void TBitBtn::setNumGlyphs(int count) {
    numGlyphs_ = count;
    buttonWidget(*this).loadGlyph(glyph_, numGlyphs_);
    widget()->update();
}

void TBitBtn::setMargin(int margin) {
    margin_ = margin;
    widget()->update();
}

void TBitBtn::setSpacing(int spacing) {
    spacing_ = spacing;
    widget()->update();
}

void TBitBtn::Click() {
    // Set first, so that a handler which sets the form's result itself has the last word.
    if (TForm* form = parentForm(this)) form->setModalResult(modalResult_);
    dispatchEvent(OnClick(), this);
}

TBitBtn::ContentLayout TBitBtn::contentLayout() const {
    ContentLayout layout;
    const BitBtnWidget& w = buttonWidget(*this);
    const QFontMetrics metrics(toQFont(Font()));
    const QString caption = toQString(caption_);
    const QSize text =
        caption.isEmpty() ? QSize(0, 0) : metrics.size(Qt::TextShowMnemonic, caption);
    const QSize glyph = w.glyphs.empty() ? QSize(0, 0) : w.glyphs.front().size();
    const int faceLeft = kFrame, faceTop = kFrame;
    const int faceWidth = std::max(0, Width() - 2 * kFrame);
    const int faceHeight = std::max(0, Height() - 2 * kFrame);

    int margin = margin_;
    int spacing = spacing_;
    // With only one of the two present there is no gap to share out; this also turns a spacing of
    // -1 into 0, so a lone caption is centred below.
    if (glyph.isEmpty() || text.isEmpty()) spacing = 0;
    // A value of -1 means "work it out". For a face 75 wide, a glyph of 18 and a text of 30: with
    // both at -1, the 27 spare pixels make three gaps of 9; with spacing 4, the block of 52 is
    // centred by a margin of 12; with margin 5 and spacing -1, the text is centred in what
    // remains, 11 pixels on each side.
    if (margin == -1) {
        if (spacing == -1) {
            spacing = (faceWidth - glyph.width() - text.width()) / 3;
            margin = spacing;
        } else {
            margin = (faceWidth - (glyph.width() + spacing + text.width()) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (faceWidth - margin - glyph.width() - text.width()) / 2;
    }
    layout.glyphWidth = glyph.width();
    layout.glyphHeight = glyph.height();
    layout.glyphLeft = faceLeft + margin;
    layout.glyphTop = faceTop + (faceHeight - glyph.height() + 1) / 2;
    layout.textWidth = text.width();
    layout.textHeight = text.height();
    layout.textLeft = layout.glyphLeft + glyph.width() + spacing;
    layout.textTop = faceTop + (faceHeight - text.height() + 1) / 2;
    return layout;
}

bool TBitBtn::setProperty(const LayoutProperty& p, LoadContext& context) {
    if (p.name == "Caption")
        setCaption(layoutString(p));
    else if (p.name == "Kind")
        setKind(static_cast<TBitBtnKind>(layoutChoice(p, {"bkCustom", "bkOK"})));
    else if (p.name == "Glyph")
        setGlyph(layoutString(p));
    else if (p.name == "NumGlyphs")
        setNumGlyphs(layoutInt(p));
    else if (p.name == "Margin")
        setMargin(layoutInt(p));
    else if (p.name == "Spacing")
        setSpacing(layoutInt(p));
    else if (p.name == "Default")
        setDefault(layoutBool(p));
    else if (p.name == "Cancel")
        setCancel(layoutBool(p));
    else if (p.name == "ModalResult")
        setModalResult(layoutInt(p));
    else if (p.name == "Layout") {
        // contentLayout() puts the glyph left of the caption in every case, so no other value is
        // accepted and nothing is stored.
        if (layoutIdentifier(p) != "blGlyphLeft") layoutBadValue(p, "must be blGlyphLeft");
    } else
        return TControl::setProperty(p, context);
    return true;
}

}  // namespace tallymere
