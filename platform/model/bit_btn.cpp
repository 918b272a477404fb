/*
 * Models a push button that paints its own glyph and caption on a face drawn by the peer. Setters
 * store their value and then, where it shows, decode the glyph again, update the peer or
 * invalidate; pushState hands the caption to a new peer. loadGlyph cuts the named picture into one
 * image per state, contentLayout places glyph and caption, and paint draws them there. A click
 * stores the modal result in the form before the handler runs.
 */
#include "platform/model/bit_btn.h"

#include <algorithm>
#include <cctype>

#include "platform/contract/button_content.h"
#include "platform/model/component_class.h"
#include "platform/model/embedded_files.h"
#include "platform/model/form.h"
#include "system/translation.h"

namespace tallymere {

namespace {

// The face is the button less its two-pixel frame.
constexpr int kFrame = 2;

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TControl(owner) {}

std::unique_ptr<WindowPeer> TBitBtn::createPeer(WindowPeer* parent) {
    return createButtonPeer(*parent, peerEvents());
}

void TBitBtn::pushState() {
    TControl::pushState();
    buttonPeer()->setCaption(caption_);
}

void TBitBtn::setCaption(std::string caption) {
    caption_ = std::move(caption);
    setAccessibleName(withoutAcceleratorMarks(caption_));
    // Without a peer the caption just stays in caption_, and pushState delivers it later.
    if (HandleAllocated()) buttonPeer()->setCaption(caption_);
    invalidate();
}

char TBitBtn::accelerator() const {
    // Stopping one short of the end ignores a trailing "&", and writing it as i + 1 keeps an empty
    // caption from wrapping below zero. In "Save && &Close" the doubled mark is skipped as a pair,
    // and the result is 'C'.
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
    // bkCustom changes nothing but the stored kind; a caption or glyph set by an earlier bkOK
    // stays.
    if (kind == TBitBtnKind::bkOK) {
        setCaption(tr("OK"));
        setDefault(true);
        setCancel(false);
        setModalResult(mrOK);
        // Set directly, not through setNumGlyphs, which would first decode the old glyph with the
        // new count. setGlyph then decodes once with both values right.
        numGlyphs_ = 2;
        setGlyph("BBOK.xpm");
    }
}

void TBitBtn::loadGlyph() {
    // A layout gives the glyph and then the number of pictures in it; the
    // picture is decoded once, when both are known.
    if (Loading()) return;
    // Cleared first, so each early return below leaves the button without a glyph.
    glyphs_.clear();
    if (glyph_.empty() || numGlyphs_ < 1) return;
    const auto text = embeddedFile("glyphs/" + glyph_);
    if (!text) return;
    Image image = readXpm(*text);
    if (image.empty()) return;
    // Copied before the loop, which overwrites this very pixel with 0.
    const std::uint32_t transparent = image.pixel(0, image.height - 1);
    for (std::uint32_t& pixel : image.pixels)
        if (pixel == transparent) pixel = 0;
    // Integer division: a picture 37 wide with two glyphs gives 18 columns each, and the last
    // column is unused.
    const int width = image.width / numGlyphs_;
    for (int i = 0; i < numGlyphs_; ++i) glyphs_.push_back(image.columns(i * width, width));
}

void TBitBtn::setGlyph(std::string name) {
    glyph_ = std::move(name);
    loadGlyph();
    invalidate();
}

void TBitBtn::setNumGlyphs(int count) {
    numGlyphs_ = count;
    loadGlyph();
    invalidate();
}

void TBitBtn::loaded() {
    TControl::loaded();
    // Calls made by the setters during loading returned early, so a loaded button's glyph is
    // decoded here.
    loadGlyph();
}

void TBitBtn::setMargin(int margin) {
    margin_ = margin;
    invalidate();
}

void TBitBtn::setSpacing(int spacing) {
    spacing_ = spacing;
    invalidate();
}

void TBitBtn::Click() {
    // Stored before OnClick, so the handler can still replace the form's result. A button left at
    // mrNone stores mrNone.
    if (TForm* form = parentForm(this)) form->setModalResult(modalResult_);
    dispatchEvent(OnClick(), this);
}

TBitBtn::ContentLayout TBitBtn::contentLayout() const {
    const TextExtent text = caption_.empty()
                                ? TextExtent{}
                                : native::measureText(Font(), caption_, TextFlags::Mnemonic, 0);
    ButtonContent content;
    // A 75 by 25 button has a 71 by 21 face; one smaller than its frame gets 0, not a negative
    // size.
    content.faceWidth = std::max(0, Width() - 2 * kFrame);
    content.faceHeight = std::max(0, Height() - 2 * kFrame);
    content.glyphWidth = glyphs_.empty() ? 0 : glyphs_.front().width;
    content.glyphHeight = glyphs_.empty() ? 0 : glyphs_.front().height;
    content.textWidth = text.width;
    content.textHeight = text.height;
    content.margin = margin_;
    content.spacing = spacing_;
    const ButtonLayout placed = layoutButton(content);
    ContentLayout layout;
    // layoutButton works in face coordinates; adding the frame makes them relative to the button,
    // so a glyph at 5 lands at 7.
    layout.glyphLeft = kFrame + placed.glyphLeft;
    layout.glyphTop = kFrame + placed.glyphTop;
    layout.glyphWidth = content.glyphWidth;
    layout.glyphHeight = content.glyphHeight;
    layout.textLeft = kFrame + placed.textLeft;
    layout.textTop = kFrame + placed.textTop;
    layout.textWidth = text.width;
    layout.textHeight = text.height;
    return layout;
}

void TBitBtn::paint(Canvas& canvas) {
    const ContentLayout layout = contentLayout();
    // A pressed button's face content moves one pixel down and right.
    const int shift = HandleAllocated() && buttonPeer()->pressed() ? 1 : 0;
    const bool enabled = enabledWithParents();
    if (!glyphs_.empty()) {
        // A disabled button with a single image keeps showing that one. Images after the second
        // are never drawn.
        const std::size_t index = !enabled && glyphs_.size() > 1 ? 1 : 0;
        canvas.drawImage(layout.glyphLeft + shift, layout.glyphTop + shift, glyphs_[index]);
    }
    canvas.drawText(layout.textLeft + shift, layout.textTop + shift, layout.textWidth,
                    layout.textHeight, caption_, Font(), Font().Color(), TextFlags::Mnemonic);
}

const ComponentClass& TBitBtn::componentClass() {
    // Built once, on the first call. The names for Kind stand in the order of TBitBtnKind's
    // values.
    static const ComponentClass table =
        ClassTable<TBitBtn>("TBitBtn", &TControl::componentClass())
            .property("Caption", &TBitBtn::Caption, &TBitBtn::setCaption)
            .choice("Kind", &TBitBtn::Kind, &TBitBtn::setKind, {"bkCustom", "bkOK"})
            .property("Glyph", &TBitBtn::Glyph, &TBitBtn::setGlyph)
            .property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::setNumGlyphs)
            .property("Margin", &TBitBtn::Margin, &TBitBtn::setMargin)
            .property("Spacing", &TBitBtn::Spacing, &TBitBtn::setSpacing)
            .property("Default", &TBitBtn::Default, &TBitBtn::setDefault)
            .property("Cancel", &TBitBtn::Cancel, &TBitBtn::setCancel)
            .property("ModalResult", &TBitBtn::ModalResult, &TBitBtn::setModalResult)
            .fixed("Layout", "blGlyphLeft")
            .creatable();
    return table;
}

}  // namespace tallymere
