#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// A stored layout that cannot be read or does not fit the form it is loaded
// into: a syntax error, or a class, property, field or handler name that is
// unknown. The message names the line.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One property value of a layout:
//   123, -13            Integer
//   'text' + 'more'     String ('' stands for one quote; #13 for a character code)
//   clGreen, True       Identifier
//   [fsBold]            Set of identifiers
//   ('0' '1' '2')       List of strings
struct LayoutValue {
    enum class Kind { Integer, String, Identifier, Set, List };
    std::int64_t integer = 0;
    std::string text;                // String, Identifier
    std::vector<std::string> items;  // Set, List
    Kind kind = Kind::Integer;       // last, so that no padding follows the kind
};

struct LayoutProperty {
    std::string name;  // may be dotted: Font.Height, Constraints.MaxWidth
    LayoutValue value;
    int line = 0;
};

// One `object Name: Class ... end` block with its properties and the objects
// nested in it, in the order the file gives them.
struct LayoutObject {
    std::string name;
    std::string className;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutObject> children;
    int line = 0;
};

// Reads the text of a layout holding one top-level object. Throws LayoutError.
LayoutObject readLayout(std::string_view text);

}  // namespace tallymere
