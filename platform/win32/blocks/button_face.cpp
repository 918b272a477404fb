#include "platform/win32/blocks/button_face.h"

namespace tallymere::win32 {

ButtonFace paintButtonFace(const DRAWITEMSTRUCT& item, bool isDefault) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (isDefault || focused) {
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&face, -1, -1);
    }
    // The classic push-button face: soft raised edges (sunken while pressed) round the face
    // colour. (DrawFrameControl draws the same, but under Wine it reads the visual style's
    // button pictures in as well, 2 MB of them, at the first button painted.)
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
    InflateRect(&face, -2, -2);  // inside the three-dimensional frame
    if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = face;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
    return {face, pressed ? 1 : 0};
}

}  // namespace tallymere::win32
