// Reads a running program as a Windows screen reader does, through Microsoft Active
// Accessibility, and prints what it finds, one line each:
//
//   msaa_probe.exe tree TITLE
//       the client object of the top-level window TITLE and every object inside it, parents
//       before children, indented by two blanks a level:
//         role=editable_text name="Wins" description="Winning Percentage" shortcut="" rect=...
//       rect is LEFT,TOP,WIDTH,HEIGHT in the window's client area. A child window appears as
//       its client object, as tools read a control.
//   msaa_probe.exe point TITLE X Y
//       the object at that point of the window's client area (AccessibleObjectFromPoint)
//   msaa_probe.exe events SECONDS
//       for SECONDS, each event of another program that tools hear (focus, name change,
//       live-region change, dialog start, alert), with its object:
//         event=namechange role=status_bar name=".333333"
//       after a first line "listening" once the hooks are in place.
//
// Texts are UTF-8 with \ " CR LF escaped. Exits 1 when the window does not appear within ten
// seconds or gives no object.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;

std::string toUtf8(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length - 1));
    std::string out;
    for (char c : utf8) {
        if (c == '\\' || c == '"')
            out += '\\', out += c;
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A BSTR property as text, freed; empty when the object has none.
template <class Getter>
std::string text(Getter get) {
    BSTR value = nullptr;
    if (FAILED(get(&value)) || value == nullptr) return {};
    std::string out = toUtf8(value);
    SysFreeString(value);
    return out;
}

std::string roleName(long role) {
    switch (role) {
        case ROLE_SYSTEM_WINDOW:
            return "window";
        case ROLE_SYSTEM_CLIENT:
            return "client";
        case ROLE_SYSTEM_DIALOG:
            return "dialog";
        case ROLE_SYSTEM_PANE:
            return "pane";
        case ROLE_SYSTEM_STATUSBAR:
            return "status_bar";
        case ROLE_SYSTEM_STATICTEXT:
            return "static_text";
        case ROLE_SYSTEM_TEXT:
            return "editable_text";
        case ROLE_SYSTEM_PUSHBUTTON:
            return "push_button";
        case ROLE_SYSTEM_COMBOBOX:
            return "combo_box";
        case ROLE_SYSTEM_LIST:
            return "list";
        case ROLE_SYSTEM_LISTITEM:
            return "list_item";
        case ROLE_SYSTEM_GRAPHIC:
            return "graphic";
        default:
            return std::to_string(role);
    }
}

long roleOf(IAccessible* object, VARIANT child) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(child, &role)) || role.vt != VT_I4) return 0;
    return role.lVal;
}

VARIANT self() {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

std::string describe(IAccessible* object, VARIANT child, HWND origin) {
    std::string line = "role=" + roleName(roleOf(object, child));
    line += " name=\"" + text([&](BSTR* v) { return object->get_accName(child, v); }) + "\"";
    line += " description=\"" +
            text([&](BSTR* v) { return object->get_accDescription(child, v); }) + "\"";
    line += " shortcut=\"" +
            text([&](BSTR* v) { return object->get_accKeyboardShortcut(child, v); }) + "\"";
    long left = 0, top = 0, width = 0, height = 0;
    if (origin != nullptr && SUCCEEDED(object->accLocation(&left, &top, &width, &height, child))) {
        POINT corner{left, top};
        ScreenToClient(origin, &corner);
        line += " rect=" + std::to_string(corner.x) + "," + std::to_string(corner.y) + "," +
                std::to_string(width) + "," + std::to_string(height);
    }
    return line;
}

// A child window's window object stands for the control: its client object is what tools read.
IAccessible* clientOf(IAccessible* object) {
    if (roleOf(object, self()) != ROLE_SYSTEM_WINDOW) return object;
    HWND window = nullptr;
    IAccessible* client = nullptr;
    if (SUCCEEDED(WindowFromAccessibleObject(object, &window)) && window != nullptr &&
        SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&client)))) {
        object->Release();
        return client;
    }
    return object;
}

void walk(IAccessible* object, int depth, HWND origin) {
    std::printf("%*s%s\n", depth * 2, "", describe(object, self(), origin).c_str());
    if (depth > 6) return;
    long count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) return;
    auto* children = new VARIANT[static_cast<std::size_t>(count)];
    long obtained = 0;
    if (SUCCEEDED(AccessibleChildren(object, 0, count, children, &obtained))) {
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = children[i];
            // A child given by number may be an object of its own, as its parent says.
            IDispatch* own = nullptr;
            if (child.vt == VT_I4 && object->get_accChild(child, &own) == S_OK && own != nullptr) {
                child.vt = VT_DISPATCH;
                child.pdispVal = own;
            }
            if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
                IAccessible* inner = nullptr;
                if (SUCCEEDED(child.pdispVal->QueryInterface(IID_IAccessible,
                                                             reinterpret_cast<void**>(&inner)))) {
                    inner = clientOf(inner);
                    walk(inner, depth + 1, origin);
                    inner->Release();
                }
            } else if (child.vt == VT_I4) {
                std::printf("%*s%s\n", (depth + 1) * 2, "",
                            describe(object, child, origin).c_str());
            }
            VariantClear(&child);
        }
    }
    delete[] children;
}

HWND findWindow(const wchar_t* title) {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    HWND window = nullptr;
    while ((window = FindWindowW(nullptr, title)) == nullptr && GetTickCount64() < deadline)
        Sleep(50);
    if (window == nullptr) std::fprintf(stderr, "msaa_probe: no window titled so\n");
    return window;
}

const char* eventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS:
            return "focus";
        case EVENT_OBJECT_NAMECHANGE:
            return "namechange";
        case kLiveRegionChanged:
            return "liveregionchanged";
        case EVENT_SYSTEM_DIALOGSTART:
            return "dialogstart";
        case EVENT_SYSTEM_ALERT:
            return "alert";
        default:
            return nullptr;
    }
}

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                    DWORD) {
    const char* name = eventName(event);
    if (name == nullptr) return;
    IAccessible* accessible = nullptr;
    VARIANT element;
    VariantInit(&element);
    std::string what = "(no object)";
    // An event of a whole window is read, as tools read it, from the window's client object.
    if (object == OBJID_WINDOW && child == CHILDID_SELF) object = OBJID_CLIENT;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &accessible, &element))) {
        what = describe(accessible, element, nullptr);
        accessible->Release();
    }
    std::printf("event=%s %s\n", name, what.c_str());
    std::fflush(stdout);
}

int listen(int seconds) {
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    HWINEVENTHOOK system =
        SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_DIALOGSTART, nullptr, heard, 0, 0, flags);
    HWINEVENTHOOK objects =
        SetWinEventHook(EVENT_OBJECT_FOCUS, kLiveRegionChanged, nullptr, heard, 0, 0, flags);
    if (system == nullptr || objects == nullptr) {
        std::fprintf(stderr, "msaa_probe: SetWinEventHook failed\n");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(system);
    UnhookWinEvent(objects);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"events" && argc == 3) return listen(_wtoi(argv[2]));
    if ((mode != L"tree" || argc != 3) && (mode != L"point" || argc != 5)) {
        std::fprintf(stderr, "usage: msaa_probe tree TITLE | point TITLE X Y | events SECONDS\n");
        return 2;
    }
    HWND window = findWindow(argv[2]);
    if (window == nullptr) return 1;
    if (mode == L"point") {
        POINT at{_wtoi(argv[3]), _wtoi(argv[4])};
        ClientToScreen(window, &at);
        IAccessible* object = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (FAILED(AccessibleObjectFromPoint(at, &object, &child))) {
            std::fprintf(stderr, "msaa_probe: nothing at that point\n");
            return 1;
        }
        std::printf("%s\n", describe(object, child, window).c_str());
        object->Release();
        return 0;
    }
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&client)))) {
        std::fprintf(stderr, "msaa_probe: the window gives no object\n");
        return 1;
    }
    walk(client, 0, window);
    client->Release();
    return 0;
}
