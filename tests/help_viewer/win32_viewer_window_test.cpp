/*
 * Drives the help viewer's window with real Win32 messages and reads the result back from its rich
 * edit child. Each test gives a ViewerWindow a page, lets pump handle the waiting messages, then
 * asks the child for its text, formats, layout or focus through the helpers. The order matters: a
 * long page and the window's activation are finished by later messages, so a check made before
 * pump sees an earlier state. The copying tests go through the system clipboard, which is shared
 * with the rest of the desktop.
 */
#include "help_viewer/win32/viewer_window.h"

#include <richedit.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/win32/blocks/wide_text.h"

namespace tallymere {
namespace {

using Kind = HelpBlock::Kind;

// Empties the queue 50 times with a 5 ms sleep after each round, so one call takes about a quarter
// of a second or more. The sleeps let messages that are not yet queued, such as timers and
// activation, arrive and be handled in a later round.
void pump() {
    MSG message;
    for (int round = 0; round < 50; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

// Handles messages until `done` holds: on a busy machine the window manager can take a while to
// make a new window the active one.
template <typename Condition>
bool pumpUntil(Condition done) {
    // The test's time limit ends a wait that never ends.
    while (!done()) pump();
    return true;
}

// Searches the direct children only; the result is null when none of them has the rich edit class.
HWND richEdit(const ViewerWindow& window) {
    return FindWindowExW(window.handle(), nullptr, MSFTEDIT_CLASS, nullptr);
}

// Reads the whole text as UTF-16, which is code page 1200 in both structures. GT_DEFAULT keeps a
// paragraph's end as a single \r, so an index into the result is also a character position in the
// control; lookAt depends on this.
std::wstring text(HWND edit) {
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto count = SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    // The extra element takes the terminating null that EM_GETTEXTEX writes. The buffer size in
    // `get` is in bytes, hence the factor of sizeof(wchar_t).
    std::wstring out(static_cast<std::size_t>(count) + 1, L'\0');
    GETTEXTEX get{static_cast<DWORD>(out.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr,
                  nullptr};
    // The message returns the number of characters copied without the null, so this resize drops
    // the extra element again.
    out.resize(static_cast<std::size_t>(SendMessageW(
        edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(out.data()))));
    return out;
}

// The character and paragraph formats at the start of the text `what`.
struct Look {
    CHARFORMAT2W chars{};
    PARAFORMAT2 paragraph{};
};
// Selects the first character of the first place where `what` occurs, because both format messages
// report on the selection. The selection stays changed afterwards.
Look lookAt(HWND edit, const std::wstring& what) {
    const std::size_t at = text(edit).find(what);
    EXPECT_NE(at, std::wstring::npos) << win32::toUtf8(what);
    // For "Type whole" on kPage the title's 20 characters and its \r come first, so the range is
    // 21 to 22.
    CHARRANGE range{static_cast<LONG>(at), static_cast<LONG>(at + 1)};
    SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    Look look;
    // The control tells the versions of the structure apart by cbSize, so it must be set before
    // the message is sent; the same goes for the paragraph format below.
    look.chars.cbSize = sizeof look.chars;
    look.chars.dwMask = CFM_BOLD | CFM_SIZE;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&look.chars));
    look.paragraph.cbSize = sizeof look.paragraph;
    SendMessageW(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&look.paragraph));
    return look;
}

// The braces and the \b are RTF syntax and must come out as plain characters. The first item is
// long enough to wrap, and the euro sign, given in UTF-8, shows that text beyond ASCII survives
// the conversion.
const HelpPage kPage{"Tallymere Help: How to use Tallymere",
                     "How to use Tallymere",
                     {{Kind::Paragraph, "Type whole numbers {\\b not bold}."},
                      {Kind::Heading, "Keys"},
                      {Kind::ListItem,
                       "F1 opens this page from anywhere in the window, and this "
                       "item goes on long enough to wrap onto another line."},
                      {Kind::ListItem, "Escape closes \xE2\x82\xAC."}},
                     true};

TEST(Win32ViewerWindow, ShowsThePageAsRichTextHeadingsBoldAndLargerItemsHanging) {
    ViewerWindow window;
    window.showPage(kPage);
    window.bringUp();
    pump();
    HWND edit = richEdit(window);
    ASSERT_NE(edit, nullptr);
    wchar_t title[128] = {};
    GetWindowTextW(window.handle(), title, 128);
    EXPECT_EQ(std::wstring(title), L"Tallymere Help: How to use Tallymere");
    // Seventy characters reach exactly to the end of "F1 opens": 21 for the title, 34 for the
    // paragraph, 5 for the heading, each with its \r, and 10 for the start of the item.
    EXPECT_EQ(text(edit).substr(0, 70),
              L"How to use Tallymere\rType whole numbers {\\b not bold}.\rKeys\r\x2022\tF1 opens");
    EXPECT_NE(text(edit).find(L"\r\x2022\tEscape closes \x20AC."), std::wstring::npos);

    const Look body = lookAt(edit, L"Type whole");
    const Look heading = lookAt(edit, L"Keys");
    const Look pageTitle = lookAt(edit, L"How to use");
    const Look item = lookAt(edit, L"F1 opens");
    EXPECT_FALSE(body.chars.dwEffects & CFE_BOLD);
    EXPECT_TRUE(heading.chars.dwEffects & CFE_BOLD);
    EXPECT_TRUE(pageTitle.chars.dwEffects & CFE_BOLD);
    EXPECT_GT(heading.chars.yHeight, body.chars.yHeight);
    EXPECT_GT(pageTitle.chars.yHeight, heading.chars.yHeight);
    EXPECT_FALSE(item.chars.dwEffects & CFE_BOLD);
    // The bullet hangs: the item's first line is indented, and its other lines (dxOffset, from
    // the first) further, under its text.
    EXPECT_EQ(body.paragraph.dxStartIndent, 0);
    EXPECT_EQ(body.paragraph.dxOffset, 0);
    EXPECT_GT(item.paragraph.dxStartIndent, 0);
    EXPECT_GT(item.paragraph.dxOffset, 0);
}

// A page is read at ten points or more, a margin clear of the window's edges on both sides,
// also once the window is resized.
TEST(Win32ViewerWindow, BodyTextIsTenPointsAndStandsClearOfTheEdges) {
    ViewerWindow window;
    window.showPage(kPage);
    window.bringUp();
    pump();
    HWND edit = richEdit(window);
    ASSERT_NE(edit, nullptr);
    // A point is 20 twips, so ten points are 200.
    EXPECT_GE(lookAt(edit, L"Type whole").chars.yHeight, 200);  // twips
    constexpr int margin = 12;
    // The second, smaller size shows that the margins are worked out again after a resize and not
    // only when the page is first shown.
    for (const SIZE outer : {SIZE{560, 480}, SIZE{400, 300}}) {
        SetWindowPos(window.handle(), nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pump();
        RECT client{};
        GetClientRect(edit, &client);
        POINTL first{};
        // Rich edit takes the address of the point in wParam and the character index in lParam;
        // index 0 is the first letter of the page's title.
        SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
        EXPECT_GE(first.x, margin) << outer.cx << "x" << outer.cy;
        EXPECT_GE(first.y, margin) << outer.cx << "x" << outer.cy;
        RECT page{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&page));
        EXPECT_LE(page.right, client.right - margin) << outer.cx << "x" << outer.cy;
        // Together with the check above, this holds the right margin between 12 and 23 pixels. A
        // page of fixed width could not meet both limits at both window sizes.
        EXPECT_GT(page.right, client.right - 2 * margin) << "the page follows the window's width";
    }
}

TEST(Win32ViewerWindow, ReadOnlyWithoutCaretAndItsTextCanBeCopied) {
    ViewerWindow window;
    window.showPage(kPage);
    window.bringUp();
    pump();
    HWND edit = richEdit(window);
    // The edit gets the focus only once the window is active, which may take longer than one pump.
    pumpUntil([&] { return GetFocus() == edit; });
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
    EXPECT_NE(thread.hwndCaret, edit) << "the text has a caret";

    // Typing changes nothing; a click leaves no caret either.
    const std::wstring before = text(edit);
    // The message is sent straight to the control, so it arrives whichever window has the focus.
    SendMessageW(edit, WM_CHAR, L'x', 0);
    EXPECT_EQ(text(edit), before);
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    pump();
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
    EXPECT_NE(thread.hwndCaret, edit) << "a click brought a caret";

    SendMessageW(edit, EM_SETSEL, 0, -1);
    // The clipboard is emptied first, so text left from an earlier copy cannot satisfy the checks
    // below.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    SendMessageW(edit, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // The data handle belongs to the clipboard. The text is therefore copied into a string before
    // the clipboard is closed, and the handle is unlocked but not freed.
    const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied.substr(0, 21), L"How to use Tallymere\r");
    EXPECT_NE(copied.find(L"Escape closes \x20AC."), std::wstring::npos);
}

// A block longer than a piece is copied whole, though the control holds it in paragraphs.
TEST(Win32ViewerWindow, LongBlockIsCopiedWhole) {
    // No break may turn up inside the 3000 letters, which a control holding the block in several
    // paragraphs could otherwise put into the copy.
    const std::string word(3000, 'w');
    HelpPage page = kPage;
    page.blocks = {
        {Kind::Paragraph, word}, {Kind::ListItem, "x " + word}, {Kind::Paragraph, "end"}};
    ViewerWindow window;
    window.showPage(page);
    pump();
    HWND edit = richEdit(window);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::string copied = win32::toUtf8(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    // The comparison stops after "end", so whatever line break follows the last block does not
    // matter. The clipboard's text has \r\n between blocks, where text() gives \r alone.
    EXPECT_EQ(copied.substr(0, copied.find("end") + 3),
              "How to use Tallymere\r\n" + word + "\r\n\xE2\x80\xA2\tx " + word + "\r\nend");
}

// A long page goes in part by part over turns of the message loop, starting at once.
TEST(Win32ViewerWindow, LongPageGoesInPartByPart) {
    HelpPage many = kPage;
    many.blocks.clear();
    for (int i = 0; i < 5000; ++i)
        many.blocks.push_back({Kind::ListItem, "item " + std::to_string(i)});
    ViewerWindow window;
    window.showPage(many);
    // Nothing is pumped between showPage and this reading, so `first` holds only what showPage put
    // in by itself.
    HWND edit = richEdit(window);
    const std::wstring first = text(edit);
    // The closing \r makes the match exact: without it, a search for "item 1" would also find
    // "item 10".
    EXPECT_NE(first.find(L"item 0\r"), std::wstring::npos);
    EXPECT_EQ(first.find(L"item 4999\r"), std::wstring::npos) << "all of it went in at once";
    pump();
    const std::wstring all = text(edit);
    EXPECT_NE(all.find(L"\x2022\titem 4999\r"), std::wstring::npos);
    // The first item has not moved, so the later parts went in behind it.
    EXPECT_EQ(all.find(L"item 0\r"), first.find(L"item 0\r"));

    window.closeByUser();
    EXPECT_FALSE(window.inView());
}

}  // namespace
}  // namespace tallymere
