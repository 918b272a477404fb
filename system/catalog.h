#pragma once

#include <cstddef>
#include <string_view>

namespace tallymere {

// One translation of a compiled catalog: its key is the English text, after its context and
// the byte 4 where it has one (as gettext joins them), and the entries of a catalog are sorted
// by key.
struct CatalogEntry {
    std::string_view key;
    std::string_view text;
};

struct Catalog {
    std::string_view language;
    const CatalogEntry* entries;
    std::size_t count;
};

// The catalogs of po/*.po, written at build time by platform/model/tools/catalog_compiler.cpp.
extern const Catalog kCatalogs[];
extern const std::size_t kCatalogCount;

}  // namespace tallymere
