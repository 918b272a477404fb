/*
 * Checks readLayout(), which turns the text of a form layout into a tree of objects with
 * properties and children, or throws a LayoutError whose message names a line. One test reads a
 * sample with each kind of value and walks the tree; a table of broken texts then checks the line
 * named for each fault.
 */
#include "platform/model/layout_reader.h"
#include <ostream>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

using Kind = LayoutValue::Kind;

TEST(LayoutReader, ReadsNestedObjectsAndEveryKindOfValue) {
    const LayoutObject root = readLayout(R"(// a comment line
object Form1: TForm1
  Left = 209
  Font.Height = -13
  Caption = 'It''s ' + 'joined'
  Lines = 'a'#13#10'b'
  Color = clGreen
  Font.Style = [fsBold, fsItalic]
  Empty = []
  Items.Strings = (
    '0'
    '1' '2')
  object Panel1: TPanel
    object BitBtn1: TBitBtn
      Caption = '&Close'
    end
  end
  object Label1: TLabel
  end
end
)");
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    ASSERT_EQ(root.properties.size(), 8u);
    EXPECT_EQ(root.properties[0].name, "Left");
    EXPECT_EQ(root.properties[0].value.kind, Kind::Integer);
    EXPECT_EQ(root.properties[0].value.integer, 209);
    EXPECT_EQ(root.properties[0].line, 3);
    EXPECT_EQ(root.properties[1].name, "Font.Height");
    EXPECT_EQ(root.properties[1].value.integer, -13);
    EXPECT_EQ(root.properties[2].value.kind, Kind::String);
    // A doubled quote inside a string stands for one quote, and "+" joins the parts into one
    // value.
    EXPECT_EQ(root.properties[2].value.text, "It's joined");
    // Character codes join the strings beside them without a "+": 13 and 10 become the carriage
    // return and line feed.
    EXPECT_EQ(root.properties[3].value.text, "a\r\nb");
    EXPECT_EQ(root.properties[4].value.kind, Kind::Identifier);
    EXPECT_EQ(root.properties[4].value.text, "clGreen");
    EXPECT_EQ(root.properties[5].value.kind, Kind::Set);
    EXPECT_EQ(root.properties[5].value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_EQ(root.properties[6].value.kind, Kind::Set);
    EXPECT_TRUE(root.properties[6].value.items.empty());
    EXPECT_EQ(root.properties[7].name, "Items.Strings");
    EXPECT_EQ(root.properties[7].value.kind, Kind::List);
    // In a list, strings side by side stay separate items, so '1' '2' gives two, unlike the joined
    // strings above.
    EXPECT_EQ(root.properties[7].value.items, (std::vector<std::string>{"0", "1", "2"}));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "Panel1");
    ASSERT_EQ(root.children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].className, "TBitBtn");
    EXPECT_EQ(root.children[0].children[0].properties[0].value.text, "&Close");
    EXPECT_EQ(root.children[1].name, "Label1");
}

struct BrokenLayout {
    const char* name;
    const char* text;
    const char* lineMention;
};

class LayoutReaderBroken : public ::testing::TestWithParam<BrokenLayout> {};
void PrintTo(const BrokenLayout& row, std::ostream* out) { *out << row.name; }

TEST_P(LayoutReaderBroken, FailsNamingTheLine) {
    try {
        readLayout(GetParam().text);
        // FAIL returns from the test and throws nothing by default, so the catch below does not
        // take it for a LayoutError.
        FAIL() << "read without an error";
    } catch (const LayoutError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().lineMention), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderBroken,
    ::testing::Values(
        BrokenLayout{"MissingEnd", "object A: TForm\n  Left = 1\n", "line 3"},
        BrokenLayout{"UnclosedString", "object A: TForm\n  Caption = 'abc\nend\n", "line 2"},
        BrokenLayout{"MissingEquals", "object A: TForm\n  Left 1\nend\n", "line 2"},
        BrokenLayout{"MissingColon", "object A TForm\nend\n", "line 1"},
        BrokenLayout{"TextAfterEnd", "object A: TForm\nend\nobject B: TForm\nend\n", "line 3"},
        BrokenLayout{"CharacterCodeOutOfRange", "object A: TForm\n  C = #300\nend\n", "line 2"},
        BrokenLayout{"NumberTooLong", "object A: TForm\n  L = 99999999999999999999\nend\n",
                     "line 2"},
        BrokenLayout{"NoValue", "object A: TForm\n  Left = ?\nend\n", "line 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
