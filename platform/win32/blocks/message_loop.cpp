/*
 * Pumps the thread's messages, either for the whole program or nested while a modal window is
 * open. Both loops send each message through dispatch, which offers keys to the filter before
 * Windows translates them.
 */
#include "platform/win32/blocks/message_loop.h"

namespace tallymere::win32 {
namespace {

void dispatch(const MSG& message, const KeyFilter& keyFilter) {
    // A key the filter takes never reaches TranslateMessage, so no WM_CHAR is made from it.
    if (isKeyMessage(message.message) && keyFilter && keyFilter(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

bool isKeyMessage(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            return true;
        default:
            return false;
    }
}

int runMessageLoop(const KeyFilter& keyFilter) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message, keyFilter);
    return static_cast<int>(message.wParam);
}

void runModalLoop(const bool& done, const KeyFilter& keyFilter) {
    MSG message;
    while (!done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageW has already taken WM_QUIT off the queue; unless it is posted again, the
            // outer loop would keep waiting.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message, keyFilter);
    }
}

Modifiers heldModifiers() {
    // The high bit of GetKeyState is set while the key is down.
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace tallymere::win32
