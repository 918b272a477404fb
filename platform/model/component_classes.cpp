// The classes layouts can make, from their one list.

#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/component_class.h"
#include "platform/model/edit.h"
#include "platform/model/label.h"
#include "platform/model/menus.h"
#include "platform/model/panel.h"

namespace tallymere {

const ComponentClass* findComponentClass(std::string_view name) {
    // Each table is made on first use, so the list is read only after every class is complete.
    using Table = const ComponentClass& (*)();
    static constexpr Table kTables[] = {
#define TALLYMERE_COMPONENT_CLASS(type, header) &type::componentClass,
#include "platform/model/component_classes.def"
#undef TALLYMERE_COMPONENT_CLASS
    };
    for (const Table table : kTables)
        if (const ComponentClass& componentClass = table(); componentClass.name() == name)
            return &componentClass;
    return nullptr;
}

}  // namespace tallymere
