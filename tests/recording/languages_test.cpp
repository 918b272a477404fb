// The window and its dialogs in each language, on the recording backend: the texts a user reads
// come from the catalogs as the layouts load and as the dialogs open, each accelerator still
// picks its own button, and a language's adjustments reach the layout it is laid over.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/contract/virtual_keys.h"
#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/label.h"
#include "platform/model/layout_translation.h"
#include "platform/model/menus.h"
#include "system/translation.h"
#include "tests/support/recording_backend.h"

namespace tallymere {
namespace {

using recording::Window;

// The window and the prediction dialog, made after the language is chosen, as at start-up.
class LanguagesTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        recording::reset();
        setLanguage(GetParam());
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->CreateForm(Form1);
        application_->CreateForm(Postf);
        Form1->Show();
    }
    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
        setLanguage("");
    }

    // The captions of a form's components by name, the form's own under its name.
    static std::map<std::string, std::string> captions(TForm& form) {
        std::map<std::string, std::string> out{{form.Name(), form.Caption()}};
        for (TComponent* c : form.Components()) {
            if (auto* label = dynamic_cast<TLabel*>(c)) out[c->Name()] = label->Caption();
            if (auto* button = dynamic_cast<TBitBtn*>(c)) out[c->Name()] = button->Caption();
            if (auto* item = dynamic_cast<TMenuItem*>(c)) out[c->Name()] = item->Caption();
        }
        return out;
    }

    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argvStorage_[2] = {arg0_, nullptr};
    char** argv_ = argvStorage_;
    std::unique_ptr<TApplication> application_;
};

// The pseudo-language changes every text it is given, so an English caption left in it is one
// that never went through the catalogs.
class PseudoLanguageTest : public LanguagesTest {};

TEST_P(PseudoLanguageTest, EveryCaptionOfTheWindowAndThePredictionIsTranslated) {
    for (TForm* form : std::vector<TForm*>{Form1, Postf})
        for (const auto& [name, caption] : captions(*form)) {
            if (!caption.empty()) {
                EXPECT_EQ(caption.front(), '[') << form->Name() << "." << name << ": " << caption;
            }
        }
}

TEST_P(LanguagesTest, AcceleratorsAreUniqueInEachForm) {
    for (TForm* form : std::vector<TForm*>{Form1, Postf}) {
        std::set<char> seen;
        for (TComponent* c : form->Components()) {
            auto* button = dynamic_cast<TBitBtn*>(c);
            if (button == nullptr || button->accelerator() == 0) continue;
            EXPECT_TRUE(seen.insert(button->accelerator()).second)
                << form->Name() << "." << button->Name() << " repeats " << button->accelerator();
        }
    }
}

// The letter after "&" in a caption, as the key that presses it.
int acceleratorKey(const std::string& caption) {
    const auto mark = caption.find('&');
    if (mark == std::string::npos || mark + 1 >= caption.size()) return 0;
    return std::toupper(static_cast<unsigned char>(caption[mark + 1]));
}

TEST_P(LanguagesTest, TheCloseQuestionAnswersToItsAcceleratorsInTheLanguage) {
    std::string text, yes, no;
    recording::whileModal([&](Window& dialog) {
        text = dialog.find("MessageText")->accessibleName;
        yes = dialog.find("YesButton")->text;
        no = dialog.find("NoButton")->text;
        recording::pressKey(acceleratorKey(no));
    });
    recording::pressKey(vkEscape);
    EXPECT_EQ(text, translate("   Do you really want to\r\nclose \"Tallymere\"?"));
    ASSERT_NE(acceleratorKey(yes), 0) << yes;
    EXPECT_NE(acceleratorKey(yes), acceleratorKey(no)) << yes << " " << no;
    EXPECT_FALSE(application_->Terminated()) << no << " answered to its accelerator";

    recording::whileModal([&](Window&) { recording::pressKey(acceleratorKey(yes)); });
    recording::pressKey(vkEscape);
    EXPECT_TRUE(application_->Terminated()) << yes << " answered to its accelerator";
    EXPECT_EQ(recording::unansweredModalLoops(), 0);
}

TEST_P(LanguagesTest, F1AsksForTheHelpFileInTheLanguage) {
    // The backend starts no viewer; a file of that name need only exist. Each language has
    // its own, as the cases run at once in separate processes.
    const std::filesystem::path viewer =
        std::filesystem::temp_directory_path() / ("languages_test_viewer_" + GetParam());
    std::ofstream(viewer) << "viewer\n";
    application_->setHelpViewerProgram(viewer.string());
    recording::pressKey(vkF1);
    std::filesystem::remove(viewer);
    ASSERT_FALSE(recording::helpRequests().empty());
    const std::string& language = GetParam();
    const std::string file = language.empty() || language == kPseudoLanguage
                                 ? "BBHELP.HLP"
                                 : "BBHELP." + language + ".HLP";
    EXPECT_NE(recording::helpRequests().back().find(" " + file), std::string::npos)
        << recording::helpRequests().back();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagesTest,
                         ::testing::Values("", "es", "ja", std::string(kPseudoLanguage)),
                         [](const auto& info) {
                             return info.param.empty()   ? std::string("English")
                                    : info.param == "es" ? std::string("Spanish")
                                    : info.param == "ja" ? std::string("Japanese")
                                                         : std::string("Pseudo");
                         });

INSTANTIATE_TEST_SUITE_P(Pseudo, PseudoLanguageTest,
                         ::testing::Values(std::string(kPseudoLanguage)));

// What a user of each language reads in the window and its error dialog.
TEST(LanguageTexts, WindowAndErrorDialogAsEachLanguageReadsThem) {
    struct Case {
        const char* language;
        const char* eraTitle;
        const char* closeButton;
        const char* errorCaption;
        const char* errorText;
        const char* okButton;
    };
    const Case cases[] = {
        {"", "Earned Run Average", "&Close", "Error",
         "Please enter values for At-bats\r\nand Hits before calculating.", "OK"},
        {"es", "Efectividad", "&Cerrar", "Error",
         "Escriba valores de Turnos\r\ny Hits antes de calcular.", "Aceptar"},
        {"ja", "防御率", "閉じる(&C)", "エラー",
         "計算の前に、打数と安打の\r\n数を入力してください。", "OK"},
    };
    for (const Case& c : cases) {
        recording::reset();
        setLanguage(c.language);
        int argc = 1;
        char arg0[] = "tallymere";
        char* argv[] = {arg0, nullptr};
        {
            TApplication application(argc, argv);
            application.CreateForm(Form1);
            Form1->Show();
            EXPECT_EQ(Form1->Label30->Caption(), c.eraTitle) << c.language;
            EXPECT_EQ(Form1->BitBtn1->Caption(), c.closeButton) << c.language;
            const std::string language = c.language;
            EXPECT_EQ(Form1->Label6->Width(), language == "es" ? 80 : language == "ja" ? 22 : 61)
                << c.language << ": Spanish widens the label by its adjustment, Japanese narrows it";
            std::string caption, text, ok;
            recording::whileModal([&](Window& dialog) {
                caption = dialog.text;
                text = dialog.find("MessageText")->accessibleName;
                ok = dialog.find("OKButton")->text;
                recording::pressKey(vkReturn);
            });
            recording::click(*recording::findForm("Form1")->find("BABtn"));
            EXPECT_EQ(caption, c.errorCaption) << c.language;
            EXPECT_EQ(text, c.errorText) << c.language;
            EXPECT_EQ(ok, c.okButton) << c.language;
        }
        Form1 = nullptr;
    }
    setLanguage("");
}

// The page follows the browser's languages while it is open: the window's texts and sizes
// change with them, and what the user typed stays.
TEST(LanguageChange, TheOpenWindowFollowsTheLanguage) {
    recording::reset();
    int argc = 1;
    char arg0[] = "tallymere";
    char* argv[] = {arg0, nullptr};
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    Form1->Show();
    recording::type("5");
    const int englishWidth = Form1->Label6->Width();
    struct Step {
        const char* language;
        const char* eraTitle;
        const char* closeName;
        bool widened;
    };
    const Step steps[] = {{"ja", "防御率", "閉じる", false},
                          {"es", "Efectividad", "Cerrar", true},
                          {"", "Earned Run Average", "Close", false}};
    for (const Step& step : steps) {
        setLanguage(step.language);
        followLanguageInEveryForm();
        EXPECT_EQ(Form1->Label30->Caption(), step.eraTitle) << step.language;
        EXPECT_EQ(Form1->BitBtn1->accessibleName(), step.closeName) << step.language;
        EXPECT_EQ(Form1->Label6->Width() > englishWidth, step.widened) << step.language;
        EXPECT_EQ(Form1->WinsEdit->Text(), "5") << step.language;
    }
    Form1 = nullptr;
}

// Japanese writes the caption above the plate appearances box as one word, 打席数, in the two
// labels of the two English words: the second part stands right after the first on its line, on
// the desktop and on a narrow screen, however the window came to either.
TEST(LanguageAdjustments, PlateAppearancesIsOneLineInJapaneseOnEveryScreen) {
    recording::reset();
    int argc = 1;
    char arg0[] = "tallymere";
    char* argv[] = {arg0, nullptr};
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    Form1->Show();
    const int englishTop = Form1->Label23->Top();
    struct Step {
        const char* what;
        const char* language;
        bool narrow;
    };
    const Step steps[] = {{"Japanese on the desktop", "ja", false},
                          {"then a narrow screen", "ja", true},
                          {"English there", "", true},
                          {"Japanese again on the narrow screen", "ja", true},
                          {"back on the desktop", "ja", false},
                          {"English on the desktop", "", false}};
    for (const Step& step : steps) {
        setLanguage(step.language);
        recording::setNarrowScreen(step.narrow);
        followLanguageInEveryForm();
        followScreenClassInEveryForm();
        const TLabel* first = Form1->Label6;
        const TLabel* second = Form1->Label23;
        if (std::string(step.language) == "ja") {
            EXPECT_EQ(first->Caption() + second->Caption(), "打席数") << step.what;
            EXPECT_EQ(second->Top(), first->Top()) << step.what;
            EXPECT_EQ(second->Left(), first->Left() + first->Width()) << step.what;
        } else {
            EXPECT_GT(second->Top(), first->Top()) << step.what << ": two words, two lines";
            if (!step.narrow) {
                EXPECT_EQ(second->Top(), englishTop) << step.what;
            }
        }
    }
    recording::setNarrowScreen(false);
    setLanguage("");
    Form1 = nullptr;
}

// An adjustment changes only what it names, in components the layout has.
TEST(AdjustLayout, ChangesOnlyTheNamedPropertiesOfKnownComponents) {
    const char* layout = R"(object Form9: TForm
  Caption = 'Nine'
  object Title: TLabel
    Left = 8
    Width = 40
    Caption = 'Title'
  end
  object Box: TPanel
    object Inner: TLabel
      Width = 20
    end
  end
end)";
    LayoutObject root = readLayout(layout);
    adjustLayout(root, readLayout(R"(object Form9: TForm
  object Inner: TLabel
    Width = 64
    Height = 26
  end
end)"));
    const LayoutObject& inner = root.children[1].children[0];
    ASSERT_EQ(inner.properties.size(), 2u);
    EXPECT_EQ(inner.properties[0].value.integer, 64) << "replaced where it was";
    EXPECT_EQ(inner.properties[1].name, "Height") << "added where it was not";
    EXPECT_EQ(root.children[0].properties[1].value.integer, 40) << "others left alone";

    struct Bad {
        const char* name;
        const char* adjustment;
        const char* says;
    };
    const Bad bad[] = {
        {"unknown component",
         "object Form9: TForm\n  object Titel: TLabel\n    Width = 9\n  end\nend",
         "adjustment line 2: the layout has no component Titel"},
        {"wrong class", "object Form9: TForm\n  object Title: TPanel\n    Width = 9\n  end\nend",
         "Title is of class TLabel, not TPanel"},
        {"a text", "object Form9: TForm\n  object Title: TLabel\n    Caption = 'T'\n  end\nend",
         "adjustment line 3: Caption of Title is a text"},
        {"another form", "object Form8: TForm\nend", "not Form9: TForm"},
    };
    for (const Bad& b : bad) {
        LayoutObject fresh = readLayout(layout);
        try {
            adjustLayout(fresh, readLayout(b.adjustment));
            ADD_FAILURE() << b.name << " was taken";
        } catch (const LayoutError& error) {
            EXPECT_NE(std::string(error.what()).find(b.says), std::string::npos)
                << b.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace tallymere
