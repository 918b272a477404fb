// The faces the calculator's windows are drawn in under the Win32 backend, read from the windows
// themselves: every caption the layouts make bold is drawn bold (its pixels against the same
// control drawn with the font made regular), and the system's edit and list boxes hold the face
// the labels and buttons are drawn in.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/label.h"
#include "platform/win32/blocks/gdi.h"
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/native_peer.h"
#include "tests/platform/win32/memory_canvas.h"

namespace tallymere {
namespace {

void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The form's window: one of this thread's top-level windows, titled as the form is (other tests
// on the same display show windows of the same titles).
struct TitleSearch {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TitleSearch*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (search.title != title) return TRUE;
    search.found = window;
    return FALSE;
}

HWND formWindow(const TForm& form) {
    TitleSearch search{win32::toWide(form.Caption())};
    EnumThreadWindows(GetCurrentThreadId(), matchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Where a control is drawn: the deepest window at its middle (its own, or for a control without
// one the window it is painted in), and its rectangle in that window's client area.
struct Drawn {
    HWND window = nullptr;
    RECT rect{};
};

Drawn drawnAt(HWND form, const TControl& control) {
    POINT origin{0, 0};
    for (const TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
        origin.x += c->Left();
        origin.y += c->Top();
    }
    POINT at{origin.x + control.Width() / 2, origin.y + control.Height() / 2};
    HWND window = form;
    for (;;) {
        HWND child = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == window) break;
        MapWindowPoints(window, child, &at, 1);
        window = child;
    }
    POINT corner{0, 0};
    MapWindowPoints(window, form, &corner, 1);
    const int left = origin.x - corner.x, top = origin.y - corner.y;
    return {window, {left, top, left + control.Width(), top + control.Height()}};
}

// How many pixels of the rectangle the text covers, as the window draws itself (WM_PRINTCLIENT)
// into a bitmap: those that are not its background (the colour most of it shows).
int inkIn(const Drawn& drawn) {
    RECT client{};
    GetClientRect(drawn.window, &client);
    win32::MemoryCanvas canvas(client.right, client.bottom, 0xFF000000);
    SendMessageW(drawn.window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<std::uint32_t> pixels;
    for (int y = std::max(0L, drawn.rect.top); y < std::min(client.bottom, drawn.rect.bottom); ++y)
        for (int x = std::max(0L, drawn.rect.left); x < std::min(client.right, drawn.rect.right);
             ++x)
            pixels.push_back(canvas.pixel(x, y));
    std::vector<std::uint32_t> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    std::uint32_t background = 0;
    std::size_t best = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        if (j - i > best) best = j - i, background = sorted[i];
        i = j;
    }
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](auto p) { return p != background; }));
}

// The main window and the prediction dialog, shown as at start-up and by Shift+Alt+P.
class Forms : public ::testing::Test {
  protected:
    void SetUp() override {
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->CreateForm(Form1);
        application_->CreateForm(Postf);
        Form1->Show();
        Postf->Show();
        pump();
    }
    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
    }

    static std::vector<TControl*> controlsOf(const TControl& parent) {
        std::vector<TControl*> out;
        for (TControl* child : parent.Controls()) {
            out.push_back(child);
            for (TControl* inner : controlsOf(*child)) out.push_back(inner);
        }
        return out;
    }

    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argvStorage_[2] = {arg0_, nullptr};
    char** argv_ = argvStorage_;
    std::unique_ptr<TApplication> application_;
};

// A face the system has no bold of, or a bold lost on the way to the window, draws a bold
// caption as thin as a regular one.
TEST_F(Forms, EveryBoldCaptionIsDrawnBold) {
    int checked = 0;
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Postf)}) {
        HWND window = formWindow(*form);
        ASSERT_NE(window, nullptr) << form->Name();
        for (TControl* control : controlsOf(*form)) {
            const bool captioned = dynamic_cast<TBitBtn*>(control) != nullptr ||
                                   dynamic_cast<TLabel*>(control) != nullptr;
            if (!captioned || !control->Font().Bold() || !control->Visible()) continue;
            SCOPED_TRACE(form->Name() + "." + control->Name());
            Drawn drawn = drawnAt(window, *control);
            // A button's caption alone, without its glyph and face: from where the text
            // stands to the bevel (at least one pixel wider in bold).
            if (const auto* button = dynamic_cast<TBitBtn*>(control)) {
                const TBitBtn::ContentLayout at = button->contentLayout();
                drawn.rect = {drawn.rect.left + at.textLeft, drawn.rect.top + at.textTop,
                              drawn.rect.right - 3, drawn.rect.top + at.textTop + at.textHeight};
            }
            const int bold = inkIn(drawn);
            control->Font().setBold(false);
            const int regular = inkIn(drawn);
            control->Font().setBold(true);
            EXPECT_GT(regular, 0) << "no caption drawn";
            // Bold strokes cover more pixels: 1.27 to 2.4 times as many here (small bold
            // captions are drawn smoothed and small regular ones, as their face asks, not).
            // A caption drawn regular covers as many as the regular one.
            EXPECT_GE(bold * 10, regular * 12) << bold << " pixels bold, " << regular
                                               << " regular";
            ++checked;
        }
    }
    // The eight Calculate buttons, Close, the big headings and captions, the dialog's two
    // labels and its OK.
    EXPECT_GE(checked, 8 + 1 + 2 + 1);
}

// The family of the face the system draws `font` in, from the font's own name table.
std::wstring familyDrawn(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const DWORD nameTable = 'n' | ('a' << 8) | ('m' << 16) | (DWORD{'e'} << 24);
    std::vector<unsigned char> table;
    if (const DWORD size = GetFontData(dc, nameTable, 0, nullptr, 0); size != GDI_ERROR) {
        table.resize(size);
        GetFontData(dc, nameTable, 0, table.data(), size);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    if ((metrics.tmPitchAndFamily & TMPF_TRUETYPE) == 0 || table.size() < 6) return L"(bitmap)";
    const auto word = [&](std::size_t at) { return table[at] << 8 | table[at + 1]; };
    const std::size_t count = word(2), strings = word(4);
    for (std::size_t i = 0; i < count && 6 + 12 * i + 12 <= table.size(); ++i) {
        const std::size_t record = 6 + 12 * i;
        // The Windows family name, in UTF-16 big-endian.
        if (word(record) != 3 || word(record + 6) != 1) continue;
        std::wstring family;
        const std::size_t at = strings + word(record + 10), length = word(record + 8);
        for (std::size_t k = 0; k + 1 < length && at + k + 1 < table.size(); k += 2)
            family += static_cast<wchar_t>(word(at + k));
        return family;
    }
    return L"(unnamed)";
}

// The edit and list boxes are the system's controls, drawn in the font they are sent; a box
// that missed it would draw in the system's own font.
TEST_F(Forms, EditAndListBoxesHoldTheFaceTheLabelsAreDrawnIn) {
    HWND window = formWindow(*Form1);
    ASSERT_NE(window, nullptr);
    const std::wstring labels = familyDrawn(win32::sharedFont(
        win32::fontDescription(dynamic_cast<TControl&>(*Form1->FindComponent("Label8")).Font())));
    EXPECT_NE(labels.front(), L'(') << "the labels are drawn in no TrueType face";
    int boxes = 0;
    for (TControl* control : controlsOf(*Form1)) {
        const Drawn drawn = drawnAt(window, *control);
        wchar_t kind[32] = {};
        GetClassNameW(drawn.window, kind, 32);
        if (std::wstring(kind) != L"Edit" && std::wstring(kind) != L"ComboBox") continue;
        SCOPED_TRACE(control->Name());
        // A list box's dropped-down list draws its items in a font of its own.
        std::vector<HWND> windows{drawn.window};
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        if (GetComboBoxInfo(drawn.window, &parts)) windows.push_back(parts.hwndList);
        for (HWND shown : windows) {
            const auto font = reinterpret_cast<HFONT>(SendMessageW(shown, WM_GETFONT, 0, 0));
            ASSERT_NE(font, nullptr) << "a window of the box was sent no font";
            EXPECT_EQ(familyDrawn(font), labels);
        }
        ++boxes;
    }
    EXPECT_EQ(boxes, 16 + 4);
}

}  // namespace
}  // namespace tallymere
