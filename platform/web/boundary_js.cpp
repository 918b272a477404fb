// Writes the page's table of the numbers the web backend and dom.js pass each other, from the
// C++ enums themselves, as a JavaScript library that dom.js depends on ($TMB):
//   boundary_js OUTPUT.js
// A build tool: it runs on the build machine while the page is built.
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/contract/canvas.h"
#include "platform/contract/native.h"
#include "platform/contract/peers.h"
#include "platform/contract/virtual_keys.h"
#include "platform/web/dom.h"

namespace {

using namespace tallymere;

// Takes scoped enums such as ElementKind and plain characters alike. A scoped enum does not turn
// into an int by itself, hence the cast; the character '0' goes out as 48. The name is kept as a
// bare pointer, which the string literals passed in main outlive.
template <class Enum>
std::pair<const char*, int> entry(const char* name, Enum value) {
    return {name, static_cast<int>(value)};
}

// Builds one member of the $TMB object as a line of JavaScript. With Start as 0 and Length as 1,
// the Selection table becomes "Selection: {Start: 0, Length: 1}," after four spaces. Keys are
// written without quotes or escaping, so each must be a valid JavaScript property name.
std::string table(const char* name, std::initializer_list<std::pair<const char*, int>> entries) {
    std::string text = std::string("    ") + name + ": {";
    // Empty for the first entry and a comma from then on, so that no comma stands before the first
    // key.
    const char* separator = "";
    for (const auto& [key, value] : entries) {
        // The key is made a std::string because two character pointers cannot be added.
        text += separator + std::string(key) + ": " + std::to_string(value);
        separator = ", ";
    }
    // The closing comma lets the tables follow one another in any order; JavaScript accepts it
    // after the last one too.
    return text + "},\n";
}

}  // namespace

// The exit status tells the build how it went: 2 for a wrong number of arguments, before any file
// is touched, 1 for a stream that failed, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using web::ElementKind;
    using web::ScreenExtent;
    using web::SelectionPart;
    using web::TextSlot;
    std::ofstream out(argv[1]);
    // The numbers follow the enums when these are reordered, but the names are listed by hand: a
    // new enumerator reaches the page only once it has an entry here.
    out << "// The numbers the web backend (platform/web/dom.h, platform/contract/) and dom.js "
           "pass\n"
           "// each other, written from the C++ enums by boundary_js.cpp.\n"
           "mergeInto(LibraryManager.library, {\n  $TMB: {\n"
        << table("Kind",
                 {entry("Form", ElementKind::Form), entry("Edit", ElementKind::Edit),
                  entry("ComboBox", ElementKind::ComboBox), entry("Button", ElementKind::Button),
                  entry("Painted", ElementKind::Painted)})
        << table("Text", {entry("AccessibleName", TextSlot::AccessibleName),
                          entry("AccessibleDescription", TextSlot::AccessibleDescription),
                          entry("Caption", TextSlot::Caption), entry("Value", TextSlot::Value),
                          entry("Identifier", TextSlot::Identifier)})
        << table("Role", {entry("Default", AccessibleRole::Default),
                          entry("StaticText", AccessibleRole::StaticText),
                          entry("StatusBar", AccessibleRole::StatusBar),
                          entry("Alert", AccessibleRole::Alert)})
        << table("Reason",
                 {entry("Keyboard", FocusReason::Keyboard), entry("Mouse", FocusReason::Mouse),
                  entry("Program", FocusReason::Program),
                  entry("Activation", FocusReason::Activation)})
        << table("TextFlags",
                 {entry("WordWrap", TextFlags::WordWrap), entry("Mnemonic", TextFlags::Mnemonic)})
        << table("Icon", {entry("Warning", SystemIcon::Warning), entry("Error", SystemIcon::Error),
                          entry("Question", SystemIcon::Question)})
        // The keys the model counts, and the ranges of letters, digits and function keys.
        << table("Key",
                 {entry("Back", vkBack),     entry("Tab", vkTab),       entry("Return", vkReturn),
                  entry("Escape", vkEscape), entry("Space", vkSpace),   entry("Prior", vkPrior),
                  entry("Next", vkNext),     entry("End", vkEnd),       entry("Home", vkHome),
                  entry("Left", vkLeft),     entry("Up", vkUp),         entry("Right", vkRight),
                  entry("Down", vkDown),     entry("Insert", vkInsert), entry("Delete", vkDelete),
                  entry("Digit0", '0'),      entry("Digit9", '9'),      entry("A", 'A'),
                  entry("Z", 'Z'),           entry("F1", vkF1),         entry("F24", vkF24)})
        << table("Modifier", {entry("Shift", scShift), entry("Ctrl", scCtrl), entry("Alt", scAlt)})
        << table("Selection",
                 {entry("Start", SelectionPart::Start), entry("Length", SelectionPart::Length)})
        << table("Screen",
                 {entry("Width", ScreenExtent::Width), entry("Height", ScreenExtent::Height)})
        << "  },\n});\n";
    // A failed open leaves the stream in a failed state through all the writes above, so this one
    // test covers it.
    return out ? 0 : 1;
}
