/*
 * Checks the Win32 building blocks against the running system: windows are really created, resized
 * and maximised, and their measured rectangles are compared with what was asked for. A FormWindow
 * is created from its FormSettings first, since its handle is needed by everything that follows.
 * The key test queues messages before the loop starts and follows them through the filter to
 * onMessage until a flag ends the loop. The separator test changes the user's own locale setting
 * and writes the saved value back after its cases. The remaining tests pass plain values to
 * functions and need no window.
 */
#include "platform/win32/blocks/form_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/blocks/message_loop.h"
#include "platform/win32/blocks/system_settings.h"
#include "platform/win32/blocks/wide_text.h"

namespace tallymere::win32 {
namespace {

SIZE clientSize(HWND window) {
    RECT client;
    // A client rectangle starts at (0, 0), so its right and bottom are already the width and
    // height.
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

SIZE outerSize(HWND window) {
    RECT outer;
    // This rectangle is in screen coordinates and includes the frame, so the size has to be worked
    // out by subtraction.
    GetWindowRect(window, &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

TEST(FormWindowTest, HasTheClientSizeAskedForAndKeepsAFixedSize) {
    // The two frames differ in style, yet both must give the same client area, so the frame has to
    // be added to the size asked for.
    for (FormFrame frame : {FormFrame::Sizeable, FormFrame::Dialog}) {
        SCOPED_TRACE(frame == FormFrame::Sizeable ? "sizeable" : "dialog");
        FormWindow form;
        FormSettings settings;
        settings.caption = "Tallymere";
        settings.frame = frame;
        settings.clientWidth = 570;
        settings.clientHeight = 441;
        form.create(settings);
        EXPECT_EQ(clientSize(form.handle()).cx, 570);
        EXPECT_EQ(clientSize(form.handle()).cy, 441);
        wchar_t title[32] = {};
        GetWindowTextW(form.handle(), title, 32);
        EXPECT_EQ(std::wstring(title), L"Tallymere");

        const SIZE outer = outerSize(form.handle());
        // Minimum and maximum are set to the present size, which leaves the window no room to
        // change. Constraints count the frame, so the outer size is passed and not 570 by 441.
        form.setConstraints({outer.cx, outer.cy, outer.cx, outer.cy});
        form.show();
        // The flags keep position and stacking order, so the two zeros and the null are ignored
        // and only the 900 by 700 size is requested.
        SetWindowPos(form.handle(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(clientSize(form.handle()).cx, 570);
        EXPECT_EQ(clientSize(form.handle()).cy, 441);
        // Maximising takes another way to a size than an explicit request does, so the limit is
        // tested there as well.
        ShowWindow(form.handle(), SW_MAXIMIZE);
        EXPECT_EQ(clientSize(form.handle()).cx, 570);
        EXPECT_EQ(clientSize(form.handle()).cy, 441);
    }
}

TEST(FormWindowTest, ConstraintsLimitTheTrackingAndMaximisedSizes) {
    MINMAXINFO info{};
    info.ptMaxSize = {1280, 1024};
    info.ptMinTrackSize = {100, 30};
    info.ptMaxTrackSize = {2000, 2000};
    // The order is minimum width, minimum height, maximum width, maximum height. The 578 lowers
    // both the tracking width from 2000 and the maximised width from 1280; the zero heights and
    // widths leave the system's values as they were.
    applyConstraints({0, 200, 578, 0}, info);
    EXPECT_EQ(info.ptMinTrackSize.x, 100);  // 0: no limit
    EXPECT_EQ(info.ptMinTrackSize.y, 200);
    EXPECT_EQ(info.ptMaxTrackSize.x, 578);
    EXPECT_EQ(info.ptMaxTrackSize.y, 2000);
    EXPECT_EQ(info.ptMaxSize.x, 578);
    EXPECT_EQ(info.ptMaxSize.y, 1024);
}

TEST(FormWindowTest, IsCentredOnTheWorkAreaWhenFirstShown) {
    FormWindow form;
    FormSettings settings;
    settings.clientWidth = 198;
    settings.clientHeight = 127;
    settings.frame = FormFrame::Dialog;
    form.create(settings);
    form.show();
    RECT work{}, outer{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(form.handle(), &outer);
    // Measured from the work area's own edge, which is not 0 when a taskbar stands at the left or
    // top. A window 204 wide in a 1280 wide area is expected at an offset of 538.
    EXPECT_EQ(outer.left - work.left, (work.right - work.left - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top - work.top, (work.bottom - work.top - (outer.bottom - outer.top)) / 2);
    // A window larger than the work area stands at its top-left corner.
    EXPECT_EQ(centredOnWorkArea({99999, 99999}).x, work.left);
    EXPECT_EQ(centredOnWorkArea({99999, 99999}).y, work.top);
}

TEST(FormWindowTest, KeysReachTheFilterBeforeTheWindow) {
    FormWindow form;
    FormSettings settings;
    settings.clientWidth = 100;
    settings.clientHeight = 100;
    int reachedWindow = 0;
    bool done = false;
    form.create(settings);
    std::vector<WPARAM> filtered;
    PostMessageW(form.handle(), WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(form.handle(), WM_KEYDOWN, 'A', 0);
    // Queued after the two keys, so the loop ends only once both have been handled.
    PostMessageW(form.handle(), WM_APP, 0, 0);
    form.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_KEYDOWN) ++reachedWindow;
        if (message == WM_APP) done = true;
        return false;
    };
    runModalLoop(done, [&](const MSG& message) {
        filtered.push_back(message.wParam);
        return message.wParam == VK_TAB;  // the filter takes Tab, lets A through
    });
    // WM_APP carries a wParam of 0 and would show up as a third entry if the filter were given
    // more than key messages.
    EXPECT_EQ(filtered, (std::vector<WPARAM>{VK_TAB, 'A'}));
    EXPECT_EQ(reachedWindow, 1);
}

TEST(SystemSettingsTest, DecimalSeparatorIsTheUsersSingleCharacterElseAPoint) {
    wchar_t saved[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    struct Case {
        const wchar_t* setting;
        char separator;
    };
    // The last two settings fall back to a point: one has two characters, and U+066B takes two
    // bytes in UTF-8, so neither fits the single char that is returned.
    for (const Case& c : {Case{L",", ','}, Case{L"'", '\''}, Case{L".", '.'}, Case{L",,", '.'},
                          Case{L"\u066B", '.'}}) {
        SCOPED_TRACE(toUtf8(c.setting));
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
        EXPECT_EQ(userDecimalSeparator(), c.separator);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
}

TEST(SystemSettingsTest, OnlyTheRegionalSettingsNoticeCounts) {
    wchar_t intl[] = L"intl";
    wchar_t other[] = L"WindowMetrics";
    EXPECT_TRUE(isRegionalSettingsChange(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(intl)));
    EXPECT_FALSE(isRegionalSettingsChange(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(other)));
    // The notice may come without a name, so a zero LPARAM must be recognised before it is read as
    // a string.
    EXPECT_FALSE(isRegionalSettingsChange(WM_SETTINGCHANGE, 0));
    EXPECT_FALSE(isRegionalSettingsChange(WM_WININICHANGE + 1, reinterpret_cast<LPARAM>(intl)));
}

TEST(WideTextTest, RoundTripsUtf8) {
    // The literal is split around "Calculate" because a hex escape takes in every hex digit that
    // follows, and the C and a would become part of \x9C.
    const std::string text =
        "Caf\xC3\xA9 \xE2\x80\x9C"
        "Calculate"
        "\xE2\x80\x9D \xF0\x9F\x98\x80";
    const std::wstring wide = toWide(text);
    // The last character lies above U+FFFF, so it takes two wchar_t units on Windows and four
    // bytes in UTF-8.
    EXPECT_EQ(wide, L"Caf\u00E9 \u201CCalculate\u201D \U0001F600");
    EXPECT_EQ(toUtf8(wide), text);
    EXPECT_EQ(toWide(""), L"");
}

}  // namespace
}  // namespace tallymere::win32
