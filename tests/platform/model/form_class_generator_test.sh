#!/usr/bin/env bash
# The form class generator: the header it writes from a layout (fields in the layout's order and
# of its classes, each handler bound once), a form class over it that compiles, and the build
# stopping, with a reason, at a class no layout can make, a name written twice or no C++ name, a
# layout that does not read, and a handler the form class does not declare; a variant of a layout
# for another screen accepted where it moves and sizes components only, refused, with the
# variant's line, where it differs in anything else.
#
#   form_class_generator_test.sh GENERATOR CXX SOURCE_DIR WORK_DIR
set -u
generator="$1" cxx="$2" source_dir="$3" work="$4"
rm -rf "$work" && mkdir -p "$work/gen"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the generator on the layout text $2 as $work/$1.layout; its messages go to $work/log.
generate() {
    printf '%s\n' "$2" >"$work/$1.layout"
    "$generator" "$work/$1.layout" "$work/gen/$(tr '[:upper:]' '[:lower:]' <<<"$1")_layout.h" \
        >"$work/log" 2>&1
}

# Compiles a form class over the header of Test.layout declaring the handlers $@.
compile_form() {
    local declarations=""
    for handler in "$@"; do declarations+="    void $handler(TObject* Sender);"$'\n'; done
    cat >"$work/form.cpp" <<EOF
#include "test_layout.h"
namespace tallymere {
class TTest : public TTestLayout {
  public:
    explicit TTest(TComponent* owner) : TTestLayout(owner) { loadStoredLayout(*this); }
$declarations};
}  // namespace tallymere
EOF
    "$cxx" -std=c++20 -fsyntax-only -I"$source_dir" -I"$work/gen" "$work/form.cpp" \
        >"$work/log" 2>&1
}

good='object Test: TTest
  OnCreate = FormCreate
  object Edit1: TEdit
    OnEnter = EditEnter
  end
  object Panel1: TPanel
    object Label1: TLabel
      Caption = '"'"'On'"'"'
    end
    object Edit2: TEdit
      OnEnter = EditEnter
      OnExit = EditExit
    end
  end
  object PopupMenu1: TPopupMenu
    object Item1: TMenuItem
      OnClick = ItemClick
    end
  end
end'

if generate Test "$good"; then
    header="$work/gen/test_layout.h"
    fields=$(grep -E '^    T[A-Za-z]+\* [A-Za-z0-9]+ = nullptr;$' "$header" | tr -s ' ' | tr '\n' '|')
    expected=' TEdit* Edit1 = nullptr;| TPanel* Panel1 = nullptr;| TLabel* Label1 = nullptr;| TEdit* Edit2 = nullptr;| TPopupMenu* PopupMenu1 = nullptr;| TMenuItem* Item1 = nullptr;|'
    [[ "$fields" == "$expected" ]] || fail "fields: expected '$expected', got '$fields'"
    handlers=$(grep -oE 'handler\("[A-Za-z]+", &Form::[A-Za-z]+\)' "$header" | tr '\n' '|')
    expected='handler("FormCreate", &Form::FormCreate)|handler("EditEnter", &Form::EditEnter)|handler("EditExit", &Form::EditExit)|handler("ItemClick", &Form::ItemClick)|'
    [[ "$handlers" == "$expected" ]] || fail "handlers: expected '$expected', got '$handlers'"
    grep -q 'loadLayout("Test", "TTest",' "$header" || fail "the header loads no layout Test of class TTest"
    for include in edit label menus panel form; do
        grep -q "#include \"platform/model/$include.h\"" "$header" || fail "no include of platform/model/$include.h"
    done
    grep -q 'platform/model/bit_btn.h' "$header" && fail "includes a header no component needs"

    compile_form FormCreate EditEnter EditExit ItemClick || fail "the form class does not compile: $(cat "$work/log")"
    if compile_form FormCreate EditEnter EditExit; then
        fail "a form class without the handler ItemClick compiles"
    elif ! grep -q "ItemClick" "$work/log"; then
        fail "the compiler's error does not name the missing handler: $(head -5 "$work/log")"
    fi
else
    fail "the generator refuses a good layout: $(cat "$work/log")"
fi

# Layouts the generator refuses, and the reason it gives.
refused() {
    local what="$1" text="$2" reason="$3"
    if generate Bad "$text"; then
        fail "$what: the generator accepts it"
    elif ! grep -qF -- "$reason" "$work/log"; then
        fail "$what: expected '$reason', got '$(cat "$work/log")'"
    fi
}
refused "unknown class" 'object Bad: TBad
  object Memo1: TMemo
  end
end' 'Bad.layout: line 2: Memo1 is of class TMemo, which no layout can make'
refused "form class as a component" 'object Bad: TBad
  object Other: TForm
  end
end' 'line 2: Other is of class TForm, which no layout can make'
refused "name given twice" 'object Bad: TBad
  object Panel1: TPanel
    object Edit1: TEdit
    end
  end
  object Edit1: TEdit
  end
end' 'line 6: a second component named Edit1'
refused "event naming no handler" 'object Bad: TBad
  object Edit1: TEdit
    OnEnter = '"'"'EditEnter'"'"'
  end
end' 'line 3: OnEnter must name a handler'
refused "layout that does not read" 'object Bad: TBad
  object Edit1: TEdit
end' 'Bad.layout:'

# Variants of the good layout: $2 is the good layout with one edit (sed), $3 the reason expected
# or empty where the variant is to be accepted.
variant() {
    local what="$1" edit="$2" reason="$3"
    printf '%s\n' "$good" >"$work/Test.layout"
    printf '%s\n' "$good" | sed -e "$edit" >"$work/Test.narrow.layout"
    if "$generator" "$work/Test.layout" "$work/Test.narrow.layout" "$work/gen/test_layout.h" \
        >"$work/log" 2>&1; then
        [[ -z "$reason" ]] || fail "variant, $what: the generator accepts it"
    elif [[ -z "$reason" ]]; then
        fail "variant, $what: refused: $(cat "$work/log")"
    elif ! grep -qF -- "$reason" "$work/log"; then
        fail "variant, $what: expected '$reason', got '$(cat "$work/log")'"
    fi
}
variant "places and sizes given" '/object Edit2/a\      Left = 4\n      Top = 80\n      Width = 120\n      Height = 44' ''
variant "another caption" 's/Caption = .On./Caption = '"'"'Off'"'"'/' "Test.narrow.layout: line 8: Label1.Caption differs"
variant "a property more" '/object Edit1/a\    TabOrder = 3' "Edit1.TabOrder differs"
variant "a handler less" '/OnExit = EditExit/d' "Edit2 has no OnExit"
variant "components in another order" '/object Label1/,/^    end/d; /object Edit2/,/^    end/{/^    end/a\    object Label1: TLabel\n    end
}' "Test.narrow.layout: line 7: the variant has Edit2: TEdit where the layout has Label1: TLabel"
variant "a component more" '/object PopupMenu1/i\  object Edit3: TEdit\n  end' "Test holds 4 components where the layout's holds 3"

rm -f "$work/gen/missing_layout.h"
"$generator" "$work/Missing.layout" "$work/gen/missing_layout.h" >"$work/log" 2>&1 &&
    fail "a missing layout gives a header"
[[ -e "$work/gen/missing_layout.h" ]] && fail "a missing layout leaves a header behind"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
