#pragma once

#include <optional>
#include <string_view>

namespace tallymere {

// Files built into the program: stored layouts, button glyphs, the icon. The
// build turns each into a source file that registers its bytes under a name
// such as "layouts/Form1.layout" or "glyphs/BBOK.xpm" before main() runs
// (cmake/embed.cmake), so every backend reads them the same way.
void registerEmbeddedFile(std::string_view name, std::string_view bytes);

// The bytes registered under `name`, or none.
std::optional<std::string_view> embeddedFile(std::string_view name);

}  // namespace tallymere
