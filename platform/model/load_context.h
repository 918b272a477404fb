#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/model/component.h"
#include "platform/model/layout_reader.h"

namespace tallymere {

// What a component needs from the form while its stored properties are applied:
// the form's handlers by name, and references to other components of the
// layout, resolved once every component exists.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // The handler the property's value names; LayoutError when the form has none.
    virtual TNotifyEvent handler(const LayoutProperty& property) = 0;
    // Calls `assign` with the component the property's value names, once the
    // whole layout has been read; LayoutError when there is none.
    virtual void reference(const LayoutProperty& property,
                           std::function<void(TComponent*)> assign) = 0;
};

// Typed readers of property values; each raises LayoutError, naming the line,
// when the value has another type.
int layoutInt(const LayoutProperty& property);
bool layoutBool(const LayoutProperty& property);
std::string layoutString(const LayoutProperty& property);
std::string layoutIdentifier(const LayoutProperty& property);
std::vector<std::string> layoutSet(const LayoutProperty& property);
std::vector<std::string> layoutList(const LayoutProperty& property);
TColor layoutColor(const LayoutProperty& property);
[[noreturn]] void layoutBadValue(const LayoutProperty& property, const std::string& what);

// Reads an identifier that must be one of `names`, giving its index.
int layoutChoice(const LayoutProperty& property, const std::vector<std::string>& names);

}  // namespace tallymere
