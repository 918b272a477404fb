#include "platform/win32/peers/accessibility.h"

// The GUIDs of the accessibility headers are defined here, so that no import library of theirs
// is linked and their DLLs are loaded only when a tool asks (below).
#include <initguid.h>
#include <ole2.h>
#include <oleacc.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/windowless_peer.h"

namespace tallymere::win32 {

namespace {

// The UI Automation property a live region is marked with, and its polite setting, as the
// Dynamic Annotation API takes them.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);
constexpr LONG kPoliteLiveSetting = 1;
// Windows 8's event for a live region's change (winuser.h offers it only for Windows 8 builds);
// older systems let it pass unheard.
constexpr DWORD kLiveRegionChanged = 0x8019;

// What the model has said of one window. A default value means nothing was said, and the standard
// object's answer is then used.
struct Annotation {
    std::wstring name;
    bool hasName = false;
    std::wstring description;
    bool hasDescription = false;
    AccessibleRole role = AccessibleRole::Default;
    bool dialog = false;
    // Optional, because the first ControlKind is a real kind and could not stand for "not set".
    std::optional<ControlKind> kind;
    bool liveRegionMarked = false;
    std::wstring shortcut;
};

// The setters add entries through operator[], before or after the window is watched.
// accessibleProcedure erases them when a watched window goes, which matters because Windows can
// give the same handle to a later window.
std::map<HWND, Annotation>& annotations() {
    static std::map<HWND, Annotation> all;
    return all;
}

// Looks up with find, so that a tool's question adds no entry; null means the model has said
// nothing of the window.
const Annotation* annotationOf(HWND window) {
    const auto found = annotations().find(window);
    return found != annotations().end() ? &found->second : nullptr;
}

// The procedure each watched window had before, needed to pass messages on and to put it back at
// the end. An entry here is also what marks a window as watched.
std::map<HWND, WNDPROC>& previousProcedures() {
    static std::map<HWND, WNDPROC> all;
    return all;
}

// The functions of OLEACC, OLE32 and OLEAUT32 this needs, loaded at first use.
struct Com {
    // decltype takes the type from the header's declaration without using the function, so nothing
    // has to be linked for it.
    decltype(&::CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&::AccessibleObjectFromWindow) fromWindow = nullptr;
    decltype(&::LresultFromObject) resultFromObject = nullptr;
    decltype(&::CoInitializeEx) initialize = nullptr;
    decltype(&::CoCreateInstance) createInstance = nullptr;
    decltype(&::SysAllocString) allocString = nullptr;
    // True when the functions needed to answer a tool are there. createInstance is not among them:
    // without it only the live region mark is left out.
    bool ready = false;
};

// A missing DLL or a missing export both leave the pointer null. The cast goes through void (*)()
// because compilers warn of a direct cast between unlike function types.
template <class Function>
void load(HMODULE module, const char* name, Function& function) {
    function =
        module != nullptr
            ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
            : nullptr;
}

const Com& com() {
    // The initialiser of a local static runs once, at the first call. The libraries are not freed,
    // so the pointers stay good for the rest of the program.
    static const Com loaded = [] {
        Com c;
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        load(oleacc, "CreateStdAccessibleObject", c.createStandard);
        load(oleacc, "AccessibleObjectFromWindow", c.fromWindow);
        load(oleacc, "LresultFromObject", c.resultFromObject);
        load(ole32, "CoInitializeEx", c.initialize);
        load(ole32, "CoCreateInstance", c.createInstance);
        load(oleaut32, "SysAllocString", c.allocString);
        // CoInitializeEx acts on the calling thread, so the first call of com() must come from the
        // user interface thread. It does by way of WM_GETOBJECT, which is handled on the window's
        // own thread.
        c.ready =
            c.createStandard && c.fromWindow && c.resultFromObject && c.initialize && c.allocString;
        // The user interface thread is a single-threaded apartment, as OLE wants it.
        if (c.ready) c.initialize(nullptr, COINIT_APARTMENTTHREADED);
        return c;
    }();
    return loaded;
}

// The receiver owns the string and frees it. An empty text still gives an allocated BSTR of length
// 0 and S_OK, unlike noString. This needs com().ready, which answerGetObject checks before it
// makes an object.
HRESULT giveString(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = com().allocString(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// S_FALSE is a success code: the question was understood, and there is no such text.
HRESULT noString(BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return S_FALSE;
}

// Takes off spaces but no other white space: "Ready  " becomes "Ready", and a text of spaces alone
// becomes empty.
std::wstring trimmedRight(std::wstring text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

// CHILDID_SELF is 0, which is why the numbers of the children start at 1.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

bool isStatusBar(const Annotation* annotation) {
    return annotation != nullptr && annotation->role == AccessibleRole::StatusBar;
}

// A window that is a status bar to the model is read as a plain pane holding, as its first
// child, the status bar itself: an element named by the answer alone, spread over the whole
// pane under the controls that stand in it. A reader's command that reads the status bar then
// says the answer, not the notice and the buttons beside it.
constexpr long kStatusBarChild = 1;

// The shown child windows, in the order they were made (the reverse of their z-order).
std::vector<HWND> childWindows(HWND window) {
    std::vector<HWND> children;
    HWND first = GetWindow(window, GW_CHILD);
    // GW_HWNDLAST gives the bottom of the z-order, and GW_HWNDPREV climbs from there to the top.
    // IsWindowVisible is also false under a hidden ancestor, so a hidden window lists no children.
    for (HWND child = first != nullptr ? GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDPREV))
        if (IsWindowVisible(child)) children.push_back(child);
    return children;
}

// A window's object for assistive tools: the system's standard one for its client area, with
// what the model says of the window in place of what the standard object guesses, and as its
// children the shown child windows (numbered from 1, each given as its client object, the
// control itself: not every system's standard object lists them, Wine's does not, nor does
// Wine's object for a whole window answer for it) and after them the labels painted in the
// window.
class WindowAccessible final : public IAccessible {
  public:
    WindowAccessible(HWND window, IAccessible* standard)
        : window_(window),
          standard_(standard),
          bar_(isStatusBar(annotationOf(window)) ? 1 : 0),
          windows_(childWindows(window)),
          labels_(WindowlessPeer::accessibleChildren(window)),
          windowChildren_(static_cast<long>(windows_.size())) {}
    ~WindowAccessible() { standard_->Release(); }
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;

    // IUnknown. The standard object's IEnumVARIANT is not offered: it lists the child windows
    // only, and without it a tool asks for the children by number, labels included.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the receiver must
            // release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a plain number, not an atomic one, and so relies on calls arriving on the
    // window's thread, as a single-threaded apartment arranges.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local, since references_ may not be read once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: tools call IAccessible's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // Zero says that there is no type information, which matches the E_NOTIMPL of the methods
        // that follow.
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        *count = childCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (element(child)) return S_FALSE;  // a simple element, answered for here
        if (HWND childWindow = windowChild(child))
            return com().fromWindow(childWindow, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                    reinterpret_cast<void**>(out));
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (const WindowlessElement* element = label(child)) return giveString(element->name, name);
        if (statusBar(child)) return giveString(trimmedRight(annotationOf(window_)->name), name);
        if (isSelf(child)) {
            const Annotation* annotation = annotationOf(window_);
            if (bar_ != 0) return noString(name);  // the pane: its status bar has the answer
            if (annotation != nullptr && annotation->hasName)
                return giveString(annotation->name, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (element(child)) return noString(value);
        if (const Annotation* annotation = annotationOf(window_);
            isSelf(child) && annotation != nullptr && annotation->kind == ControlKind::ComboBox) {
            std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
            shown.resize(static_cast<std::size_t>(
                GetWindowTextW(window_, shown.data(), static_cast<int>(shown.size()))));
            return giveString(shown, value);
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (element(child)) return noString(description);
        if (isSelf(child)) {
            if (const Annotation* annotation = annotationOf(window_);
                annotation != nullptr && annotation->hasDescription)
                return giveString(annotation->description, description);
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        long own = 0;
        if (label(child) != nullptr) {
            own = ROLE_SYSTEM_STATICTEXT;
        } else if (statusBar(child)) {
            own = ROLE_SYSTEM_STATUSBAR;
        } else if (const Annotation* annotation = annotationOf(window_);
                   isSelf(child) && annotation != nullptr) {
            if (annotation->dialog || annotation->role == AccessibleRole::Alert)
                own = ROLE_SYSTEM_DIALOG;
            if (annotation->kind == ControlKind::PushButton) own = ROLE_SYSTEM_PUSHBUTTON;
            if (annotation->kind == ControlKind::ComboBox) own = ROLE_SYSTEM_COMBOBOX;
            if (annotation->role == AccessibleRole::StatusBar) own = ROLE_SYSTEM_PANE;
            if (annotation->role == AccessibleRole::StaticText) own = ROLE_SYSTEM_STATICTEXT;
        }
        if (own == 0) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = own;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        if (element(child)) {
            state->vt = VT_I4;
            state->lVal = STATE_SYSTEM_READONLY;
            return S_OK;
        }
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (element(child)) return noString(help);
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        if (element(child)) {
            if (topic != nullptr) *topic = 0;
            return noString(file);
        }
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        if (element(child)) return noString(keys);
        if (isSelf(child)) {
            if (const Annotation* annotation = annotationOf(window_);
                annotation != nullptr && !annotation->shortcut.empty())
                return giveString(annotation->shortcut, keys);
        }
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (element(child)) return noString(action);
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        if (element(child)) return S_FALSE;
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (element(child)) {
            if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
                return E_POINTER;
            RECT onScreen{};
            if (const WindowlessElement* painted = label(child))
                onScreen = painted->bounds;
            else
                GetClientRect(window_, &onScreen);
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
            *left = onScreen.left;
            *top = onScreen.top;
            *width = onScreen.right - onScreen.left;
            *height = onScreen.bottom - onScreen.top;
            return S_OK;
        }
        return standard_->accLocation(left, top, width, height, child);
    }
    // Among the children in their order: a status bar's element, the child windows, then the
    // labels.
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        end->vt = VT_EMPTY;
        const long count = childCount();
        long to = 0;
        if (isSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD)
                to = count > 0 ? 1 : 0;
            else if (direction == NAVDIR_LASTCHILD)
                to = count;
            else
                return standard_->accNavigate(direction, start, end);
        } else if (start.vt == VT_I4 && start.lVal >= 1 && start.lVal <= count) {
            if (direction == NAVDIR_NEXT && start.lVal < count) to = start.lVal + 1;
            if (direction == NAVDIR_PREVIOUS && start.lVal > 1) to = start.lVal - 1;
        } else {
            return E_INVALIDARG;
        }
        if (to == 0) return S_FALSE;
        if (HWND childWindow = windowChild(to)) {
            IDispatch* object = nullptr;
            if (FAILED(com().fromWindow(childWindow, static_cast<DWORD>(OBJID_WINDOW),
                                        IID_IDispatch, reinterpret_cast<void**>(&object))))
                return S_FALSE;
            end->vt = VT_DISPATCH;
            end->pdispVal = object;
            return S_OK;
        }
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        const HRESULT result = standard_->accHitTest(x, y, hit);
        // On this window itself: a child window there, or else a label painted there, the
        // topmost first, or else a status bar's element, which lies under them all.
        if (SUCCEEDED(result) && hit != nullptr && isSelf(*hit)) {
            POINT at{x, y};
            ScreenToClient(window_, &at);
            HWND child = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE);
            IDispatch* object = nullptr;
            if (child != nullptr && child != window_ &&
                SUCCEEDED(com().fromWindow(child, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                           reinterpret_cast<void**>(&object)))) {
                hit->vt = VT_DISPATCH;
                hit->pdispVal = object;
                return S_OK;
            }
            if (bar_ != 0) hit->lVal = kStatusBarChild;
            for (std::size_t i = labels_.size(); i-- > 0;) {
                if (PtInRect(&labels_[i].bounds, at)) {
                    hit->lVal = bar_ + windowChildren_ + static_cast<long>(i) + 1;
                    break;
                }
            }
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (element(child)) return DISP_E_MEMBERNOTFOUND;
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        if (element(child)) return E_NOTIMPL;
        return standard_->put_accValue(child, value);
    }

  private:
    // The child window a child number stands for, or none.
    HWND windowChild(const VARIANT& child) const {
        return child.vt == VT_I4 ? windowChild(child.lVal) : nullptr;
    }
    HWND windowChild(long id) const {
        if (id <= bar_ || id > bar_ + windowChildren_) return nullptr;
        return windows_[static_cast<std::size_t>(id - bar_ - 1)];
    }
    // The label a child number stands for, or none.
    const WindowlessElement* label(const VARIANT& child) const {
        if (child.vt != VT_I4 || child.lVal <= bar_ + windowChildren_) return nullptr;
        const auto index = static_cast<std::size_t>(child.lVal - bar_ - windowChildren_ - 1);
        return index < labels_.size() ? &labels_[index] : nullptr;
    }
    // Whether the child number stands for a status bar's element.
    bool statusBar(const VARIANT& child) const {
        return bar_ != 0 && child.vt == VT_I4 && child.lVal == kStatusBarChild;
    }
    // Whether it stands for an element answered for here (a label or a status bar).
    bool element(const VARIANT& child) const { return label(child) != nullptr || statusBar(child); }
    long childCount() const { return bar_ + windowChildren_ + static_cast<long>(labels_.size()); }

    ULONG references_ = 1;
    HWND window_;
    IAccessible* standard_;
    long bar_;  // 1 for a status bar's pane, whose first child is the bar
    // The children as they were when the tool asked.
    std::vector<HWND> windows_;
    // Held by value and not changed after construction, so the pointers label() returns stay valid
    // while the object lives.
    std::vector<WindowlessElement> labels_;
    // Must stay declared after windows_, whose size initialises it.
    long windowChildren_;
};

// Marks a status bar as a polite live region through the Dynamic Annotation API, where the
// system offers it.
void markLiveRegion(HWND window) {
    Annotation& annotation = annotations()[window];
    if (annotation.liveRegionMarked || com().createInstance == nullptr) return;
    annotation.liveRegionMarked = true;
    IAccPropServices* services = nullptr;
    if (FAILED(com().createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    VARIANT polite;
    polite.vt = VT_I4;
    polite.lVal = kPoliteLiveSetting;
    services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT),
                          static_cast<DWORD>(kStatusBarChild), kLiveSettingProperty, polite);
    services->Release();
}

bool answerGetObject(HWND window, WPARAM flags, LRESULT& result) {
    if (!com().ready) return false;
    if (isStatusBar(annotationOf(window))) markLiveRegion(window);
    IAccessible* standard = nullptr;
    if (FAILED(com().createStandard(window, OBJID_CLIENT, IID_IAccessible,
                                    reinterpret_cast<void**>(&standard))))
        return false;
    auto* object = new WindowAccessible(window, standard);
    result = com().resultFromObject(IID_IAccessible, flags, object);
    object->Release();
    return true;
}

LRESULT CALLBACK accessibleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = previousProcedures().find(window);
    if (found == previousProcedures().end()) return DefWindowProcW(window, message, wParam, lParam);
    // Copied out, because the entry may be erased below before the last call uses it.
    const WNDPROC previous = found->second;
    // OBJID_CLIENT is a negative 32-bit number, and on 64-bit Windows lParam may arrive with or
    // without its sign extended. Cutting it to LONG makes both forms match.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        LRESULT result = 0;
        if (answerGetObject(window, wParam, result)) return result;
    }
    // The last message a window gets. It still goes on to the previous procedure below, which may
    // have cleaning up of its own to do.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        previousProcedures().erase(found);
        annotations().erase(window);
    }
    // A direct call would not do: SetWindowLongPtrW may return a special handle in place of a
    // function address, and CallWindowProcW understands both.
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

void watchAccessible(HWND window) {
    // Watching a window twice would store accessibleProcedure as its own predecessor, and its
    // messages would then call it without end.
    if (window == nullptr || previousProcedures().contains(window)) return;
    previousProcedures()[window] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&accessibleProcedure)));
}

void setAccessibleName(HWND window, std::string_view name) {
    Annotation& annotation = annotations()[window];
    annotation.name = toWide(name);
    // An empty name leaves the standard one (a window's title); a status bar's is its own.
    annotation.hasName = !name.empty();
    // A status bar's new text is told as it comes, without the focus moving to it.
    if (annotation.role == AccessibleRole::StatusBar && !trimmedRight(annotation.name).empty()) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, kStatusBarChild);
        NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, kStatusBarChild);
    }
}

void setAccessibleDescription(HWND window, std::string_view description) {
    Annotation& annotation = annotations()[window];
    annotation.description = toWide(description);
    // An empty description gives the question back to the standard object.
    annotation.hasDescription = !description.empty();
}

void setAccessibleRole(HWND window, AccessibleRole role) { annotations()[window].role = role; }

void setAccessibleDialog(HWND window, bool dialog) { annotations()[window].dialog = dialog; }

void setAccessibleKind(HWND window, ControlKind kind) { annotations()[window].kind = kind; }

void setAccessibleShortcut(HWND window, std::string_view keys) {
    annotations()[window].shortcut = toWide(keys);
}

void announceDialog(HWND window, bool alert) {
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, window, OBJID_WINDOW, CHILDID_SELF);
    // Raised for the client area, the part for which accessibleProcedure answers with the model's
    // name and role.
    if (alert) NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace tallymere::win32
