#!/usr/bin/env bash
# The Debian package: cpack makes it from the build (or it is given), it holds
# exactly the files the install rules lay out, under /usr, with stripped
# programs, its copyright file and changelog, a control file that names the Qt 6 libraries among its
# dependencies, and a description that software centres accept; and the program
# unpacked from it starts on a real X server, opens its help with F1 and ends
# with exit code 0 on SIGTERM.
#
#   tests/packaging/deb_test.sh BUILD_DIR [PACKAGE.deb]
source "$(dirname "$0")/../e2e/lib/x11_session.sh"

build="$1"
deb="${2:-}"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup installs cmake, dpkg-dev and file)" >&2
        exit 77
    fi
done
x11_require_tools
x11_start_session
work="$x11_session_dir"

if [[ -z "$deb" ]]; then
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log" >&2
        echo "cpack failed" >&2
        exit 1
    }
    made=("$work"/out/tallymere_*.deb)
    deb="${made[0]}"
    [[ -f "$deb" ]] || { echo "cpack made no tallymere_*.deb" >&2; exit 1; }
fi
pass "package $(basename "$deb"), $(stat -c %s "$deb") bytes"

# What the install rules lay out under /usr, as their manifests list it: a plain install's, and
# that of the files of the package only.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null ||
    { echo "cmake --install failed" >&2; exit 1; }
cp "$build/install_manifest.txt" "$work/manifest.plain"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --component debian >/dev/null ||
    { echo "cmake --install --component debian failed" >&2; exit 1; }
sort "$work/manifest.plain" "$build/install_manifest_debian.txt" >"$work/manifest"

root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "dpkg-deb -x failed" >&2; exit 1; }
(cd "$root" && find . -type f -o -type l) | sed 's#^\.##' | sort >"$work/contents"
if diff -u "$work/manifest" "$work/contents" >"$work/contents.diff"; then
    pass "the package holds exactly the $(wc -l <"$work/manifest") installed files"
else
    fail "the package's files differ from the install manifest (- manifest, + package):"
    cat "$work/contents.diff" >&2
fi

# Each of these the install rules must lay out; the help viewer goes wherever
# they say, so it is looked up in the manifest.
viewer="$(grep '/tallymere-help$' "$work/manifest")"
[[ -n "$viewer" ]] || fail "the install rules install no tallymere-help"
for file in /usr/bin/tallymere /usr/bin/tallymere-calc $viewer /usr/share/tallymere/BBHELP.HLP \
    /usr/share/applications/tallymere.desktop \
    /usr/share/metainfo/org.tallymere.Tallymere.metainfo.xml \
    /usr/share/man/man1/tallymere.1.gz /usr/share/man/man1/tallymere-calc.1.gz \
    /usr/share/icons/hicolor/scalable/apps/tallymere.svg \
    /usr/share/doc/tallymere/copyright /usr/share/doc/tallymere/changelog.Debian.gz \
    /usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/tallymere.png; do
    grep -qxF "$file" "$work/manifest" || fail "the install rules lay out no $file"
    [[ -f "$root$file" ]] || fail "not in the package: $file"
done
for program in /usr/bin/tallymere /usr/bin/tallymere-calc $viewer; do
    [[ -x "$root$program" ]] || fail "not executable: $program"
    described="$(file -b "$root$program")"
    [[ "$described" == *ELF* && "$described" == *", stripped"* ]] &&
        pass "$program is stripped" || fail "$program is not stripped: $described"
done

# The copyright file in Debian's machine-readable form, and the changelog's newest entry for the
# package's own version.
copyright="$root/usr/share/doc/tallymere/copyright"
[[ "$(head -n1 "$copyright" 2>/dev/null)" == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in the machine-readable format"
grep -qx "Copyright: [0-9]* The Tallymere developers" "$copyright" ||
    fail "the copyright file does not name The Tallymere developers"

field() { dpkg-deb -f "$deb" "$1"; }
newest="$(gzip -dc "$root/usr/share/doc/tallymere/changelog.Debian.gz" 2>/dev/null | head -n1)"
expect_eq "the changelog's newest entry" "tallymere ($(field Version)) unstable; urgency=medium" \
    "$newest"
expect_eq "Package" "tallymere" "$(field Package)"
for name in Maintainer Section Description Version Architecture; do
    [[ -n "$(field "$name")" ]] || fail "the control file has no $name"
done
depends="$(field Depends)"
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
    [[ ", $depends" == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends names no $library"
done

if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 &&
        pass "appstreamcli accepts the unpacked tree" ||
        { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the unpacked tree"; }
fi

expect_eq "the packaged tallymere-calc's answer" "1.12253" \
    "$("$root/usr/bin/tallymere-calc" --decimal-separator . era 304 2 38)"

x11_start_program app "$root/usr/bin/tallymere"
if win="$(x11_wait_window "Tallymere" 20)"; then
    pass "the packaged program shows its window"
    x11_key "$win" F1
    x11_wait_window "Tallymere Help: How to use Tallymere" 10 >/dev/null &&
        pass "F1 opened the packaged help" || fail "F1 did not open the packaged help"
    kill -TERM "$app"
    x11_wait_exit "$app" 10
    expect_eq "exit code after SIGTERM" 0 "$?"
else
    fail "the packaged program showed no window titled Tallymere"
fi
x11_finish
