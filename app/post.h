#pragma once

#include "app/post_layout.h"

namespace tallymere {

// The postseason prediction dialog: two fixed lines and an OK button. Created
// hidden at start-up and shown modally from the main window's hidden menu. Its
// components and their fields come from its stored layout, Post.layout
// (TPostfLayout, written from the layout at build time).
class TPostf : public TPostfLayout {
  public:
    explicit TPostf(TComponent* owner);
};

extern TPostf* Postf;

}  // namespace tallymere
