// The cases of cases.txt, played on the program the backend's driver runs: one GoogleTest test
// per case, each with the program started afresh. What a case looks at is read from the
// model's components; only input, the clipboard and the help viewer go through the driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/post.h"
#include "app/startup.h"
#include "main_window/form1.h"
#include "platform/contract/virtual_keys.h"
#include "platform/model/application.h"
#include "platform/model/beep.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "tests/conformance/driver.h"

namespace tallymere::conformance {
namespace {

// Parses cases.txt into named lists of steps and turns each list into a parameterized GoogleTest
// test. The fixture builds the application, and the driver then calls Player::next() from its
// event loop until that returns false. Within next(), act() sends input and look() compares state,
// both taking the step at the player's current index. Because input can open a modal window,
// next() may be re-entered from inside act(), so the index moves on before the input is sent.
// Form1 and Postf are globals shared with the program and are cleared after each case.
struct Step {
    std::string verb;
    std::vector<std::string> words;  // quoted texts without their quotes, escapes read
    // Counted from 1, so that a failure is reported at the step's own place in cases.txt.
    int line = 0;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The words of a line: blank-separated, or a quoted text with its escapes.
std::vector<std::string> wordsOf(const std::string& line, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const auto fail = [number](const char* why) {
        throw std::runtime_error("cases.txt:" + std::to_string(number) + ": " + why);
    };
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
        } else if (line[i] == '"') {
            std::string text;
            // Starts past the opening quote and stops on the closing one or at the end of the
            // line. The check after the loop tells the two apart.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] != '\\') {
                    text += line[i];
                    continue;
                }
                if (++i == line.size()) fail("a backslash ends the line");
                switch (line[i]) {
                    case 'r': text += '\r'; break;
                    case 'n': text += '\n'; break;
                    case '"':
                    case '\\': text += line[i]; break;
                    // fail() throws, so an escape that is not known never falls through into the
                    // text.
                    default: fail("an unknown escape");
                }
            }
            if (i == line.size()) fail("a quoted text is not closed");
            ++i;
            // An empty quoted text still counts as a word, which is how a step can expect an empty
            // caption or box.
            words.push_back(std::move(text));
        } else {
            const std::size_t end = line.find(' ', i);
            // With no further blank, end is npos and the count is huge; substr cuts it to the rest
            // of the line.
            words.push_back(line.substr(i, end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

// Called while GoogleTest registers the parameterized tests, so a malformed file stops the program
// before any case runs.
std::vector<Case> readCases() {
    std::ifstream file(TALLYMERE_CONFORMANCE_CASES);
    if (!file) throw std::runtime_error("cannot read " TALLYMERE_CONFORMANCE_CASES);
    std::vector<Case> cases;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // getline leaves the carriage return of a file with Windows line ends, which would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> words = wordsOf(line, number);
        if (words[0] == "case") {
            cases.push_back({words.at(1), {}});
            continue;
        }
        if (cases.empty()) throw std::runtime_error("cases.txt: a step before the first case");
        Step step{words[0], {words.begin() + 1, words.end()}, number};
        cases.back().steps.push_back(std::move(step));
    }
    return cases;
}

// "Shift+Alt+P" as a key code and its modifiers.
std::pair<int, int> keyOf(const std::string& name) {
    static const std::vector<std::pair<std::string, int>> named = {
        {"Tab", vkTab},       {"Return", vkReturn}, {"Escape", vkEscape}, {"Space", vkSpace},
        {"F1", vkF1},         {"Left", vkLeft},     {"Right", vkRight},   {"Up", vkUp},
        {"Down", vkDown},     {"Insert", vkInsert}, {"Delete", vkDelete}, {"Back", vkBack}};
    int shift = 0;
    std::string rest = name;
    // Prefixes are stripped in this order, so a name must give Shift, Ctrl and Alt in that order.
    // "Shift+Alt+P" sets scShift and scAlt and leaves "P", while "Alt+Shift+P" leaves "Shift+P"
    // and throws.
    for (const auto& [prefix, flag] : {std::pair{"Shift+", scShift}, std::pair{"Ctrl+", scCtrl},
                                       std::pair{"Alt+", scAlt}}) {
        for (std::size_t at; (at = rest.find(prefix)) == 0;) {
            shift |= flag;
            rest.erase(0, std::string(prefix).size());
        }
    }
    for (const auto& [key, code] : named)
        if (rest == key) return {code, shift};
    if (rest.size() == 1 && isAcceleratorKey(rest[0])) return {rest[0], shift};
    throw std::runtime_error("no key " + name);
}

// Depth first, with a component placed before those it owns; the owner itself is not added.
void collect(const TComponent& owner, std::vector<TComponent*>& all) {
    for (TComponent* c : owner.Components()) {
        all.push_back(c);
        collect(*c, all);
    }
}

// Searches nested components as well and returns the first match in collect()'s order, or null
// when no name matches.
TComponent* findIn(const TComponent& owner, const std::string& name) {
    std::vector<TComponent*> all;
    collect(owner, all);
    for (TComponent* c : all)
        if (c->Name() == name) return c;
    return nullptr;
}

std::string focusedIn(const TForm& form) {
    std::vector<TComponent*> all;
    collect(form, all);
    for (TComponent* c : all)
        if (auto* control = dynamic_cast<TControl*>(c); control != nullptr && control->Focused())
            return control->Name();
    return "(none)";
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + ('"' + word + '"');
    return "[" + text + "]";
}

// Plays one case: each call of next() takes one step, or looks again at a step whose state
// has not arrived yet.
class Player {
  public:
    Player(const Case& c, TApplication& application, const int& beeps)
        : case_(c), application_(application), beeps_(beeps) {}

    // Returns false only when the steps are used up and no window but Form1 is active. A failed
    // look is reported and the case goes on, so one run can show several failures.
    bool next() {
        // Waiting for the window system counts against the step's own time limit; once that has
        // passed, the step is tried anyway instead of hanging the test.
        if (!driver().settled() && !expired()) return true;
        if (index_ == case_.steps.size()) return closeWhatIsLeft();
        const Step& step = case_.steps[index_];
        std::string seen;
        // act() has already advanced, and nested calls may have advanced further, so the index
        // must not be touched here.
        if (act(step)) return true;
        if (look(step, seen)) {
            advance();
        } else if (expired() || !driver().waits()) {
            ADD_FAILURE_AT(TALLYMERE_CONFORMANCE_CASES, step.line)
                << case_.name << ": " << step.verb << " " << joined(step.words)
                << ", but it is " << seen;
            advance();
        }
        return true;
    }

  private:
    using Clock = std::chrono::steady_clock;

    // How long a state may take to arrive from the window system before the look fails.
    bool expired() const { return Clock::now() - since_ > std::chrono::seconds(10); }
    // Restarts the clock too, so that a slow step does not use up the next one's time.
    void advance() {
        ++index_;
        since_ = Clock::now();
    }

    // A window a case leaves open is closed by its title bar, as is the modal loop of each.
    bool closeWhatIsLeft() {
        TForm* form = activeForm();
        if (form == nullptr || form == Form1) return false;
        // A window may take several calls to go away; closing_ keeps the request from being sent
        // again to the same one meanwhile.
        if (form != closing_) driver().closeByTitleBar(*form);
        closing_ = form;
        return true;
    }

    // Gives the input a step asks for: false for a step that looks. The step is taken before
    // its input goes, as the input may open a modal window whose loop plays the next steps.
    bool act(const Step& step) {
        if (step.verb == "key") {
            // The keys go one to a call, so that each reaches the window that is active then.
            const auto [key, shift] = keyOf(step.words.at(keyIndex_));
            // For three keys, keyIndex_ runs 0, 1, 2 over three calls. On the last it returns to 0
            // and the step advances before the key is pressed, since that key may open a modal
            // loop.
            if (++keyIndex_ == step.words.size()) {
                keyIndex_ = 0;
                advance();
            }
            driver().pressKey(key, shift);
            return true;
        }
        if (step.verb == "type") {
            advance();
            driver().type(step.words.at(0));
            return true;
        }
        if (step.verb == "click") {
            advance();
            TForm* form = activeForm();
            auto* control =
                form != nullptr ? dynamic_cast<TControl*>(findIn(*form, step.words.at(0))) : nullptr;
            // A missing control fails the case at once, without the waiting a look gets, and the
            // step counts as taken.
            if (control == nullptr)
                ADD_FAILURE_AT(TALLYMERE_CONFORMANCE_CASES, step.line)
                    << case_.name << ": no control " << step.words.at(0) << " to click";
            else
                driver().click(*control);
            return true;
        }
        return false;
    }

    // A state: true when it holds; `seen` says what holds instead.
    bool look(const Step& step, std::string& seen) {
        const std::vector<std::string>& w = step.words;
        // Fills `seen` whether or not the words match. The comparison covers the number and order
        // of words as well as their text.
        const auto holds = [&seen](const std::vector<std::string>& wanted,
                                   const std::vector<std::string>& actual) {
            seen = joined(actual);
            return wanted == actual;
        };
        TForm* active = activeForm();
        const std::string activeName = active != nullptr ? active->Name() : "(none)";
        if (step.verb == "window") return holds(w, {activeName});
        if (step.verb == "focus")
            return holds(w, {active != nullptr ? focusedIn(*active) : "(no active window)"});
        // A MessageDialog is described by two words, its caption and its message; another window
        // by its name alone.
        if (step.verb == "dialog") {
            std::vector<std::string> shown{activeName};
            if (active != nullptr && activeName == "MessageDialog") {
                auto* text = dynamic_cast<TLabel*>(active->FindComponent("MessageText"));
                shown = {active->Caption(), text != nullptr ? text->Caption() : "(no text)"};
            }
            return holds(w, shown);
        }
        // Names come in the order of Form1's components, and a step without words expects no
        // highlighted box.
        if (step.verb == "highlighted") {
            std::vector<std::string> aqua;
            for (TComponent* c : Form1->Components())
                if (auto* edit = dynamic_cast<TEdit*>(c); edit != nullptr && edit->Color() == clAqua)
                    aqua.push_back(edit->Name());
            return holds(w, aqua);
        }
        if (step.verb == "text" || step.verb == "selected") {
            TComponent* c = Form1->FindComponent(w.at(0));
            std::string text = "(no box " + w.at(0) + ")";
            if (auto* edit = dynamic_cast<TEdit*>(c)) {
                text = edit->Text();
                // Cuts the selection out of the text: with "12.5", a start of 0 and a length of 2,
                // the step sees "12".
                if (step.verb == "selected")
                    text = text.substr(static_cast<std::size_t>(edit->SelStart()),
                                       static_cast<std::size_t>(edit->SelLength()));
            } else if (auto* list = dynamic_cast<TComboBox*>(c); list && step.verb == "text") {
                text = list->Text();
            }
            return holds({w.at(1)}, {text});
        }
        if (step.verb == "answer") return holds(w, {Form1->Panel1->Caption()});
        if (step.verb == "clipboard") return holds(w, {driver().clipboard()});
        // The requests add up over the whole case, so a later help step must list the earlier ones
        // too; the beep count below is cumulative in the same way.
        if (step.verb == "help") return holds(w, driver().helpRequests());
        if (step.verb == "beeps") return holds(w, {std::to_string(beeps_)});
        if (step.verb == "ended")
            return holds({"ended"}, {application_.Terminated() ? "ended" : "running"});
        // Verbs are not checked when the file is read, so a misspelt one is noticed only when its
        // step is played.
        throw std::runtime_error("cases.txt:" + std::to_string(step.line) + ": no step " +
                                 step.verb);
    }

    const Case& case_;
    TApplication& application_;
    // A reference to the fixture's counter, so a look sees beeps made after the player was built.
    const int& beeps_;
    std::size_t index_ = 0;
    std::size_t keyIndex_ = 0;
    Clock::time_point since_ = Clock::now();
    TForm* closing_ = nullptr;
};

class Conformance : public ::testing::TestWithParam<Case> {
  protected:
    // The order matters: the driver prepares its backend first, and the beep player, help viewer
    // and error handler are in place before startUp() runs. Form1 is used straight after, so
    // startUp() must have set it.
    void SetUp() override {
        driver().setUp();
        previousBeep_ = setBeepPlayer([this](unsigned) { ++beeps_; });
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setHelpViewerProgram(driver().helpViewer());
        application_->setOnException([](std::string_view message) {
            ADD_FAILURE() << "an error reached the default report: " << message;
        });
        startUp(*application_);
        Form1->Show();
    }
    void TearDown() override {
        // The application goes first, while the beep player and the driver still stand. The
        // globals are then cleared so that no pointer to an old form reaches the next case.
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
        // The installed player captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        setBeepPlayer(previousBeep_);
        driver().tearDown();
    }

    // Shaped like main's arguments, with a null at the end. Declared before application_, these
    // members are destroyed after it.
    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    BeepPlayer previousBeep_;
    int beeps_ = 0;
    std::unique_ptr<TApplication> application_;
};

TEST_P(Conformance, Holds) {
    // The player lives on this stack frame, so run() must not call the step again after it
    // returns.
    Player player(GetParam(), *application_, beeps_);
    driver().run([&player] { return player.next(); });
}

// Case names become test names, so they must be unique and made of letters, digits and
// underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Cases, Conformance, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tallymere::conformance
