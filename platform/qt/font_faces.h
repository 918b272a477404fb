#pragma once

#include <string>

namespace tallymere::qt {

// The faces the layouts name are bitmap faces that Linux does not have. Each
// stands in as a scalable face of similar widths; the replaced face's lines are
// taller for their character height than the stand-in's, and the line height
// kept here is what layouts were measured with, so a layout is scaled only when
// the screen's resolution changes its font.
struct FaceStandIn {
    const char* replaced;
    const char* face;
    int lineHeight;       // line height of the replaced face ...
    int characterHeight;  // ... for this character height
};

// The stand-in for a face, or none when the face is used as named.
const FaceStandIn* standInFor(const std::string& name);

}  // namespace tallymere::qt
