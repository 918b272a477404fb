#pragma once

// The page's functions the web backend calls (platform/web/dom.js), and the numbers they share.
// Elements are named by the number tm_create gives them; texts go as UTF-8 with their length.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tallymere {
class ControlEvents;
class ApplicationEvents;
}  // namespace tallymere

extern "C" {
int tm_create(int kind, int parent, tallymere::ControlEvents* events);
void tm_destroy(int id);
void tm_set_visible(int id, int visible);
void tm_set_enabled(int id, int enabled);
void tm_set_font(int id, const char* face, int pixels, int bold, unsigned rgb);
void tm_set_color(int id, unsigned rgb);
void tm_set_text(int id, int what, const char* text, std::size_t length);
void tm_set_role(int id, int role);
void tm_set_label_for(int id, int control);
void tm_focus(int id, int reason);
int tm_has_focus(int id);
void tm_invalidate(int id);
void tm_set_bounds(int id, int left, int top, int width, int height);
void tm_bring_to_front(int id);
char* tm_text(int id);
void tm_set_read_only(int id, int readOnly);
void tm_select_all(int id);
int tm_selection(int id, int which);
void tm_set_items(int id, const char* joined, std::size_t length, int count);
void tm_set_item_index(int id, int index);
int tm_item_index(int id);
void tm_set_drop_down_count(int id, int count);
int tm_pressed(int id);
void tm_set_client_size(int id, int width, int height);
void tm_show(int id, int modal);
void tm_activate(int id);
int tm_is_active(int id);
void tm_set_modal(int id, int modal);
void tm_modal_wait(int id);
// Where the program is starting and has run for a while, its stack is put aside (Asyncify)
// until the page has handled what waits; elsewhere it returns at once.
void tm_start_pause();
void tm_modal_end(int id);
int tm_modal_busy();

void tm_fill(int left, int top, int width, int height, unsigned rgb);
void tm_line(int x1, int y1, int x2, int y2, unsigned rgb);
void tm_draw_text(int left, int top, int width, int height, const char* text, std::size_t length,
                  const char* face, int pixels, int bold, unsigned rgb, unsigned flags);
void tm_draw_image(int x, int y, int width, int height, const std::uint32_t* pixels);
void tm_clip(int left, int top, int width, int height);

int tm_screen_size(int which);
// 1 where the page is narrower than the forms' desktop layouts want.
int tm_screen_narrow();
int tm_line_height(const char* face, int pixels, int bold);
void tm_measure_text(const char* face, int pixels, int bold, const char* text, std::size_t length,
                     unsigned flags, int wrapWidth, int* extent);
void tm_beep();
void tm_system_icon(int kind, int size, std::uint32_t* pixels);
char* tm_decimal_separator();
void tm_set_clipboard(const char* text, std::size_t length);
void tm_application(tallymere::ApplicationEvents* events);
void tm_quit();
// The program has started: its main form is shown and takes input.
void tm_started();
}

namespace tallymere::web {

// The kinds of element tm_create makes.
enum class ElementKind { Form, Edit, ComboBox, Button, Painted };

// What tm_set_text sets.
enum class TextSlot { AccessibleName, AccessibleDescription, Caption, Value, Identifier };

// Which end of an edit box's selection tm_selection tells: where it starts, or how long it is.
enum class SelectionPart { Start, Length };

// Which extent of the page tm_screen_size tells.
enum class ScreenExtent { Width, Height };

// The slot crosses as its position in TextSlot (Caption is 2), so reordering the enumerators
// changes what the script receives.
inline void setText(int id, TextSlot slot, std::string_view text) {
    tm_set_text(id, static_cast<int>(slot), text.data(), text.size());
}

// A text the page handed over, freed once copied.
inline std::string takeText(char* text) {
    // Null gives an empty string, and the copy must precede the free; the pointer is dead
    // afterwards.
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

}  // namespace tallymere::web
