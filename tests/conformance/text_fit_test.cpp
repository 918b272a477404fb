// Every translated text fits its control in the fonts the backend draws: the window keeps its
// size and layout in each language. Each caption is measured by the backend in its control's
// font against the control's bounds: a label of a fixed size holds its text, a label that takes
// its text's size runs into no control it stays clear of in English, and a button's caption
// stands inside its face beside its glyph. The pseudo-language, 40 % longer, shows the check
// finds a text that does not fit.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/contract/backend.h"
#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/label.h"
#include "system/translation.h"

namespace tallymere {
namespace {

struct Box {
    int left, top, right, bottom;
};

Box boxOf(const TControl& c) {
    return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const TControl& c, const std::string& text) {
    return c.Name() + " \"" + text + "\" (" + std::to_string(c.Left()) + "," +
           std::to_string(c.Top()) + " " + std::to_string(c.Width()) + "x" +
           std::to_string(c.Height()) + ")";
}

// The pairs of sibling controls whose bounds meet, by name.
std::set<std::pair<std::string, std::string>> meetings(const TControl& parent) {
    std::set<std::pair<std::string, std::string>> out;
    const auto& children = parent.Controls();
    for (std::size_t i = 0; i < children.size(); ++i) {
        for (std::size_t j = i + 1; j < children.size(); ++j)
            if (overlap(boxOf(*children[i]), boxOf(*children[j])))
                out.emplace(children[i]->Name(), children[j]->Name());
        for (const auto& inner : meetings(*children[i])) out.insert(inner);
    }
    return out;
}

// What does not fit in the form, one line each; `allowed` are the meetings English has too.
std::vector<std::string> misfits(const TForm& form,
                                 const std::set<std::pair<std::string, std::string>>& allowed) {
    std::vector<std::string> out;
    std::vector<const TControl*> pending(form.Controls().begin(), form.Controls().end());
    while (!pending.empty()) {
        const TControl* c = pending.back();
        pending.pop_back();
        for (const TControl* child : c->Controls()) pending.push_back(child);
        const TControl* parent = c->Parent();
        if (const auto* label = dynamic_cast<const TLabel*>(c)) {
            const std::string text = withoutAcceleratorMarks(label->Caption());
            if (text.empty()) continue;
            const unsigned flags = label->WordWrap() ? TextFlags::WordWrap : 0;
            const TextExtent need = native::measureText(label->Font(), text, flags, label->Width());
            if (need.width > label->Width() || need.height > label->Height())
                out.push_back(describe(*label, text) + " needs " + std::to_string(need.width) +
                              "x" + std::to_string(need.height));
            if (parent != nullptr && (boxOf(*label).right > parent->ClientWidth() ||
                                      boxOf(*label).bottom > parent->ClientHeight()))
                out.push_back(describe(*label, text) + " runs out of " + parent->Name());
        } else if (const auto* button = dynamic_cast<const TBitBtn*>(c)) {
            const std::string text = withoutAcceleratorMarks(button->Caption());
            const TBitBtn::ContentLayout at = button->contentLayout();
            const TextExtent need = native::measureText(button->Font(), text, 0, 0);
            // Inside the face's bevel, and clear of the glyph.
            constexpr int bevel = 2;
            const bool clearOfGlyph =
                at.glyphWidth == 0 || at.glyphLeft + at.glyphWidth <= at.textLeft;
            if (at.textLeft < bevel || at.textLeft + need.width > button->Width() - bevel ||
                !clearOfGlyph)
                out.push_back(describe(*button, text) + " needs " + std::to_string(need.width) +
                              " from " + std::to_string(at.textLeft));
        }
    }
    for (const auto& [a, b] : meetings(form))
        if (!allowed.contains({a, b})) out.push_back(a + " runs into " + b);
    return out;
}

// The window and the prediction dialog made in one language, as at start-up.
class InLanguage {
  public:
    explicit InLanguage(std::string_view language) {
        setLanguage(language);
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->CreateForm(Form1);
        application_->CreateForm(Postf);
    }
    ~InLanguage() {
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
        setLanguage("");
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    std::vector<TForm*> forms() const { return {Form1, Postf}; }

  private:
    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argvStorage_[2] = {arg0_, nullptr};
    char** argv_ = argvStorage_;
    std::unique_ptr<TApplication> application_;
};

// The meetings of the English layouts, and that English itself fits.
std::vector<std::set<std::pair<std::string, std::string>>> englishMeetings() {
    InLanguage english("");
    std::vector<std::set<std::pair<std::string, std::string>>> out;
    for (TForm* form : english.forms()) {
        out.push_back(meetings(*form));
        for (const std::string& misfit : misfits(*form, out.back()))
            ADD_FAILURE() << "English: " << form->Name() << ": " << misfit;
    }
    return out;
}

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryCaptionFitsItsControl) {
    const auto allowed = englishMeetings();
    InLanguage shown(GetParam());
    const auto forms = shown.forms();
    for (std::size_t i = 0; i < forms.size(); ++i)
        for (const std::string& misfit : misfits(*forms[i], allowed[i]))
            ADD_FAILURE() << GetParam() << ": " << forms[i]->Name() << ": " << misfit;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("es", "ja"));

TEST(TextFit, ThePseudoLanguageShowsATextThatDoesNotFit) {
    const auto allowed = englishMeetings();
    InLanguage pseudo(kPseudoLanguage);
    std::size_t found = 0;
    const auto forms = pseudo.forms();
    for (std::size_t i = 0; i < forms.size(); ++i) found += misfits(*forms[i], allowed[i]).size();
    EXPECT_GT(found, 0u) << "a text 40 % longer than English fits everywhere";
}

}  // namespace
}  // namespace tallymere
