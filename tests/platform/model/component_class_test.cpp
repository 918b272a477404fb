// The stored-property tables: every property a layout gives reaches the right
// setter and reads back as the layout wrote it, for every class layouts make.
#include "platform/model/component_class.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/menus.h"
#include "platform/model/panel.h"
#include "platform/model/screen.h"

namespace tallymere {
namespace {

// Every readable property of every class, each with a value unlike its
// default and unlike its neighbours', so that a row wired to the wrong setter
// reads back wrong. Sizes are given where nothing derives them: no label sizes
// itself, nothing is aligned, the layout is not scaled.
const char* const kLayout = R"(
object AllForm: TAllForm
  Left = 21
  Top = 22
  ClientWidth = 300
  ClientHeight = 200
  Caption = 'Every property'
  Color = clGreen
  ParentColor = False
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clNavy
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  ParentFont = False
  HelpContext = 20
  HelpFile = 'ALL.HLP'
  Position = poScreenCenter
  BorderStyle = bsSizeable
  BorderIcons = [biSystemMenu, biMinimize]
  PixelsPerInch = 96
  TextHeight = 16
  Scaled = False
  AutoScroll = False
  OldCreateOrder = True
  Constraints.MinWidth = 200
  Constraints.MinHeight = 150
  Constraints.MaxWidth = 400
  Constraints.MaxHeight = 350
  Visible = False
  Enabled = True
  TabOrder = 0
  TabStop = False
  Align = alNone
  Tag = 1
  ActiveControl = Edit1
  PopupMenu = Menu1
  OnCreate = Noop
  object Edit1: TEdit
    Left = 11
    Top = 12
    Width = 13
    Height = 14
    Text = 'abc'
    AutoSelect = False
    ReadOnly = True
    MaxLength = 0
    Color = clAqua
    ParentColor = False
    Font.Color = clRed
    Font.Height = -11
    Font.Name = 'System'
    Font.Style = []
    ParentFont = False
    HelpContext = 7
    TabOrder = 3
    TabStop = False
    Visible = False
    Enabled = False
    Tag = 5
    OnEnter = Noop
    OnExit = Noop
    OnClick = Noop
  end
  object Combo1: TComboBox
    Left = 31
    Top = 32
    Width = 33
    Height = 34
    Style = csDropDown
    Items.Strings = ('a' 'b' 'c')
    ItemIndex = 1
    ItemHeight = 17
    DropDownCount = 5
    Sorted = False
  end
  object Label1: TLabel
    Left = 41
    Top = 42
    Width = 43
    Height = 44
    AutoSize = False
    Caption = 'Name'
    WordWrap = True
    Transparent = True
    Alignment = taLeftJustify
    ParentColor = True
  end
  object Panel1: TPanel
    Left = 51
    Top = 52
    Width = 153
    Height = 54
    Caption = 'Answer'
    BevelOuter = bvLowered
    BevelInner = bvRaised
    BevelWidth = 3
    BorderWidth = 2
    Alignment = taLeftJustify
    object Button1: TBitBtn
      Left = 61
      Top = 62
      Width = 63
      Height = 64
      Kind = bkOK
      Caption = '&Go'
      Glyph = 'BBCLOSE.xpm'
      NumGlyphs = 2
      Margin = 3
      Spacing = 5
      Default = False
      Cancel = True
      ModalResult = 7
      Layout = blGlyphLeft
    end
  end
  object Menu1: TPopupMenu
    AutoPopup = False
    object Item1: TMenuItem
      Caption = 'Item'
      ShortCut = 16464
      Enabled = False
      Visible = False
      HelpContext = 9
      OnClick = Noop
    end
  end
end
)";

// Builds itself from kLayout. Each field() ties a layout name to the member of that name, null
// until the load, and the objects nested in Panel1 and Menu1 are listed beside the rest. The
// handler() entry gives the layout's events, such as OnCreate = Noop, a method to name.
class TAllForm : public TForm {
  public:
    explicit TAllForm(TComponent* owner) : TForm(owner) {
        loadLayoutText(kLayout, "TAllForm",
                       {field("Edit1", Edit1), field("Combo1", Combo1), field("Label1", Label1),
                        field("Panel1", Panel1), field("Button1", Button1), field("Menu1", Menu1),
                        field("Item1", Item1), handler("Noop", &TAllForm::Noop)});
    }
    void Noop(TObject*) {}

    TEdit* Edit1 = nullptr;
    TComboBox* Combo1 = nullptr;
    TLabel* Label1 = nullptr;
    TPanel* Panel1 = nullptr;
    TBitBtn* Button1 = nullptr;
    TPopupMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;
};

// Gives a value as text, so that a failed comparison prints both sides. The quotes keep the string
// 'abc' apart from an identifier abc. Sets and lists take one form: [biSystemMenu, biMinimize]
// becomes "(biSystemMenu biMinimize )". The items keep their order, so a reader must return a
// set's members in the order the layout has them.
std::string describe(const LayoutValue& value) {
    switch (value.kind) {
        case LayoutValue::Kind::Integer:
            return std::to_string(value.integer);
        case LayoutValue::Kind::String:
            return "'" + value.text + "'";
        case LayoutValue::Kind::Identifier:
            return value.text;
        case LayoutValue::Kind::Set:
        case LayoutValue::Kind::List: {
            std::string text = "(";
            for (const std::string& item : value.items) text += item + " ";
            return text + ")";
        }
    }
    return {};
}

// Provides the application that owns the forms, at a screen resolution fixed to the layout's own
// 96 pixels per inch. The destructor sets the override to 0, so that the 96 does not reach later
// tests.
class ComponentClassTest : public ::testing::Test {
  protected:
    ComponentClassTest() : application_(argc_, argv_) { overrideScreenPixelsPerInch(96); }
    ~ComponentClassTest() override { overrideScreenPixelsPerInch(0); }

    // These three stand before application_ because members are built in the order of declaration
    // and destroyed in reverse. The application is handed the argument count and list when it is
    // built, so they must exist before it and outlast it.
    int argc_ = 1;
    char arg0_[5] = "test";
    char* argv_[2] = {arg0_, nullptr};
    TApplication application_;
};

TEST_F(ComponentClassTest, EveryStoredPropertyReadsBackAsTheLayoutGaveIt) {
    auto* form = new TAllForm(&application_);
    std::set<const StoredProperty*> given;
    // Walks the layout's objects and the class tables side by side. It is a std::function because
    // a lambda held in auto cannot call itself by name. A failed ASSERT leaves only the current
    // call, so one missing object does not stop the check of its siblings.
    const std::function<void(const LayoutObject&, const ComponentClass&)> check =
        [&](const LayoutObject& object, const ComponentClass& componentClass) {
            // The root is the form itself. The other objects are looked up on the form by name,
            // even Button1, which stands inside Panel1.
            const TComponent* component =
                object.name == form->Name() ? form : form->FindComponent(object.name);
            ASSERT_NE(component, nullptr) << object.name;
            for (const LayoutProperty& p : object.properties) {
                const StoredProperty* stored = componentClass.find(p.name);
                ASSERT_NE(stored, nullptr) << object.name << "." << p.name;
                // The row's address is kept, to be compared below with those from properties();
                // both calls must therefore hand out the same objects.
                given.insert(stored);
                if (stored->read) {
                    EXPECT_EQ(describe(stored->read(*component)), describe(p.value))
                        << object.name << "." << p.name;
                }
            }
            for (const LayoutObject& child : object.children)
                check(child, *findComponentClass(child.className));
        };
    // The text is parsed a second time here, so the expected values come from the layout and not
    // from the form. The order of properties in it matters: bkOK sets a button's caption, Default
    // and ModalResult, so Kind stands before the three that replace them with '&Go', False and 7.
    check(readLayout(kLayout), TForm::componentClass());

    // The layout gives every readable property of every class, so that a row
    // added to a table is read back here too.
    std::vector<const ComponentClass*> classes{&TForm::componentClass()};
    for (const char* name :
         {"TEdit", "TComboBox", "TLabel", "TPanel", "TBitBtn", "TMenuItem", "TPopupMenu"})
        classes.push_back(findComponentClass(name));
    for (const ComponentClass* componentClass : classes) {
        for (const StoredProperty* p : componentClass->properties()) {
            // Rows without a read function cannot be read back, so the layout need not give them.
            if (!p->read) continue;
            EXPECT_EQ(given.count(p), 1u)
                << componentClass->name() << "." << p->name << " is not in the layout";
        }
    }
}

// The layout gives the glyph before the number of pictures in it: the loaded
// button shows the first of the two, 18 pixels wide, not the whole strip.
TEST_F(ComponentClassTest, LoadedButtonTakesOnePictureOfItsGlyph) {
    // Glyph comes first in the layout, so NumGlyphs must still take effect on a picture already
    // loaded. The strip taken as a single picture would be 36 wide.
    auto* form = new TAllForm(&application_);
    ASSERT_TRUE(form->Button1->hasGlyph());
    const TBitBtn::ContentLayout layout = form->Button1->contentLayout();
    EXPECT_EQ(layout.glyphWidth, 18);
    EXPECT_EQ(layout.glyphHeight, 18);
}

TEST(ComponentClassRegistry, MakesEachClassByItsNameAndNoOther) {
    TComponent owner(nullptr);
    for (const char* name :
         {"TEdit", "TComboBox", "TLabel", "TPanel", "TBitBtn", "TMenuItem", "TPopupMenu"}) {
        const ComponentClass* componentClass = findComponentClass(name);
        ASSERT_NE(componentClass, nullptr) << name;
        EXPECT_EQ(componentClass->name(), name);
        TComponent* made = componentClass->make(&owner);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->Owner(), &owner);
    }
    // The name and the owner would also be right if a row made an object of the wrong class; the
    // casts check the type itself.
    EXPECT_NE(dynamic_cast<TEdit*>(findComponentClass("TEdit")->make(&owner)), nullptr);
    EXPECT_NE(dynamic_cast<TMenuItem*>(findComponentClass("TMenuItem")->make(&owner)), nullptr);
    EXPECT_EQ(findComponentClass("TMemo"), nullptr);
    EXPECT_EQ(findComponentClass("TForm"), nullptr) << "forms are made by their own classes";
    // TForm has a property table, which the first test reads, yet its make() gives null and its
    // name is not in the registry.
    EXPECT_EQ(TForm::componentClass().make(&owner), nullptr);
}

}  // namespace
}  // namespace tallymere
