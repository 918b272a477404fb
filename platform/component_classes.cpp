// The classes layouts can make, from their one list.

#include "platform/bit_btn.h"
#include "platform/combo_box.h"
#include "platform/component_class.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/panel.h"

namespace tallymere {

const ComponentClass* findComponentClass(std::string_view name) {
    // Each table is made on first use, so the list is read only after every class is complete.
    using Table = const ComponentClass& (*)();
    static constexpr Table kTables[] = {
#define TALLYMERE_COMPONENT_CLASS(type, header) &type::componentClass,
#include "platform/component_classes.def"
#undef TALLYMERE_COMPONENT_CLASS
    };
    for (const Table table : kTables)
        if (const ComponentClass& componentClass = table(); componentClass.name() == name)
            return &componentClass;
    return nullptr;
}

}  // namespace tallymere
