/*
 * Tests the page where a module renames the game's built-in words, partly through TermsPageModel
 * alone and partly through the TermsPage widget. An edit goes from model or field into the
 * session, which changes the "terms" object of module.json and its undo history; the tests then
 * read that object back and count the steps. Model and page keep their own copy of a field's text,
 * so after an undo or redo it takes a sync or a refresh to bring that text in line with the
 * document.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "kestrune_editor/doc/term_presets.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/terms_page.hpp"
#include "kestrune_editor/ui/terms_page_model.hpp"
#include "tests/kestrune_editor/ui/art_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const JsonPath kTerms("module.json", {std::string("terms")});

// A module whose module.json holds the given "terms" (none: no key).
class TermsFixture : public ArtFixture {
public:
    // The base fixture's session must already be open here, since its module.json is what gets
    // changed. The result is written to the folder and opened from there, not edited in, so the
    // given terms add no undo step and undoing everything comes back to them.
    explicit TermsFixture(const std::optional<std::string>& terms = std::nullopt) {
        if (terms) {
            Json module = *session->document().file("module.json");
            module["terms"] = Json::parse(*terms);
            folder.write("module.json", module.dump());
            open();
        }
    }

    // Null when module.json has no such key, which is how the tests tell that an edit took "terms"
    // out rather than leaving it empty.
    const Json* terms() const { return session->document().get(kTerms); }

    // Counts by undoing, so it leaves the document as it was when opened, and a second call gives
    // 0. Call it last, or follow it with checks of the starting state.
    int undoSteps() const {
        int steps = 0;
        while (session->history().canUndo()) {
            session->undo();
            ++steps;
        }
        return steps;
    }
};

std::vector<std::string> keysOf(const std::vector<TermsPageModel::Group>& groups) {
    std::vector<std::string> keys;
    for (const auto& group : groups) {
        keys.push_back("[" + group.name + "]");
        for (const TermDef* def : group.terms) keys.emplace_back(def->key);
    }
    return keys;
}

} // namespace

TEST(TermsPage, TypingAWordIsTwoStepsInAModuleWithoutTerms) {
    TermsFixture f;
    TermsPageModel model(*f.session);
    EXPECT_FALSE(model.resetEnabled());
    for (const std::string typed : {"S", "Sh", "Shu", "Shut", "Shutt", "Shuttl", "Shuttle"})
        model.edit("vehicle.ship", typed);

    ASSERT_NE(f.terms(), nullptr);
    EXPECT_EQ(f.terms()->dump(), R"({"vehicle.ship":"Shuttle"})");
    EXPECT_TRUE(model.smallPrint().ends_with(". Empty = the built-in word (shown grayed). 1 of 81 changed."));
    EXPECT_TRUE(
        model.smallPrint().starts_with("Rename the built-in commands and messages for your setting (a sci-fi "
                                       "module calls the ship a \"Shuttle\")."));
    EXPECT_TRUE(model.resetEnabled());
    // The first letter made "terms", the rest of the word set its key.
    EXPECT_EQ(f.undoSteps(), 2);
    EXPECT_EQ(f.terms(), nullptr);
}

TEST(TermsPage, ClearingTheOnlyOverrideRemovesTerms) {
    TermsFixture one(R"({"cmd.B": "Embark"})");
    TermsPageModel model(*one.session);
    model.edit("cmd.B", "");
    EXPECT_EQ(one.terms(), nullptr);

    TermsFixture two(R"({"cmd.B": "Embark", "cmd.C": "Channel"})");
    TermsPageModel other(*two.session);
    other.edit("cmd.B", "");
    ASSERT_NE(two.terms(), nullptr);
    EXPECT_EQ(two.terms()->dump(), R"({"cmd.C":"Channel"})");
    // Clearing with no overrides at all does nothing.
    TermsFixture none;
    TermsPageModel empty(*none.session);
    empty.edit("cmd.B", "");
    EXPECT_FALSE(none.session->history().canUndo());
}

TEST(TermsPage, PresetsMergeOnceAndResetIsOneStep) {
    TermsFixture f(R"({"cmd.A": "Assail"})");
    TermsPageModel model(*f.session);
    model.applyPreset("scifi");
    ASSERT_NE(f.terms(), nullptr);
    EXPECT_EQ(f.terms()->size(), 48u);
    EXPECT_EQ(f.terms()->begin().key(), "cmd.A");
    EXPECT_EQ((*f.terms())["vehicle.ship"], "Shuttle");
    // The same preset again finds its words in place and must add no undo step; otherwise the
    // count of 1 below, after the reset is undone, would be 2.
    model.applyPreset("scifi");
    EXPECT_TRUE(model.smallPrint().ends_with("48 of 81 changed."));

    model.resetAll();
    EXPECT_EQ(f.terms(), nullptr);
    EXPECT_FALSE(model.resetEnabled());
    f.session->undo();
    EXPECT_EQ(f.terms()->size(), 48u);
    // Reset, the one preset step: two steps in all.
    EXPECT_EQ(f.undoSteps(), 1);
    EXPECT_EQ(f.terms()->dump(), R"({"cmd.A":"Assail"})");

    // An existing key takes the preset's word in its old place.
    TermsFixture g(R"({"word.gold": "coins", "cmd.A": "Assail"})");
    TermsPageModel pirate(*g.session);
    pirate.applyPreset("pirate");
    // By name cmd.A would come first, so word.gold in front shows that the module's own order is
    // kept.
    EXPECT_EQ(g.terms()->begin().key(), "word.gold");
    EXPECT_EQ(g.terms()->begin().value(), "doubloons");
}

TEST(TermsPage, TheFilterLooksAtKeysBuiltInWordsAndTheFieldsText) {
    TermsFixture f(R"({"msg.landed": "The balloon lands."})");
    TermsPageModel model(*f.session);
    EXPECT_EQ(model.groups().size(), 8u);
    model.setFilter("BALLOON");
    // The filter ignores case. The first match is by key; msg.landed comes in through the module's
    // own text, as its key has no balloon in it. Groups without a match drop out whole.
    EXPECT_EQ(keysOf(model.groups()),
              (std::vector<std::string>{"[Vehicles]", "vehicle.balloon", "[Travel]", "msg.landed"}));
    model.setFilter("nothing like this");
    EXPECT_TRUE(model.groups().empty());
}

TEST(TermsPage, SyncNeverRewritesTheFocusedField) {
    TermsFixture f;
    TermsPageModel model(*f.session);
    model.applyPreset("western");
    for (const auto& group : model.groups()) {
        for (const TermDef* def : group.terms) model.buffer(std::string(def->key));
    }
    ASSERT_EQ(model.buffer("vehicle.ship"), "Riverboat");
    f.session->undo();
    // The loop above asked for every buffer, so each held its western word before the undo. Sync
    // now reports all of the preset's keys but the focused one, whose buffer keeps Riverboat; the
    // later call with no focus finds only that one still out of step.
    const auto changed = model.sync(std::string("vehicle.ship"));
    EXPECT_EQ(changed.size(), termPreset("western")->terms.size() - 1);
    EXPECT_EQ(model.buffer("vehicle.ship"), "Riverboat");
    EXPECT_EQ(model.buffer("vehicle.horse"), "");
    EXPECT_EQ(model.sync(std::nullopt), std::vector<std::string>{"vehicle.ship"});
}

TEST(TermsPage, TermsThatAreNotAnObjectOrNotTextsCountAsNoWords) {
    TermsFixture broken("5");
    TermsPageModel model(*broken.session);
    EXPECT_FALSE(model.resetEnabled());
    EXPECT_TRUE(model.smallPrint().ends_with(" 0 of 81 changed."));
    model.edit("cmd.B", "B");
    EXPECT_EQ(broken.terms()->dump(), R"({"cmd.B":"B"})");

    TermsFixture odd(R"({"cmd.B": 7, "not.a.term": "x"})");
    TermsPageModel other(*odd.session);
    // A number reads as an empty field, yet it still counts among the changed entries below; an
    // edit then puts text in its place.
    EXPECT_EQ(other.buffer("cmd.B"), "");
    EXPECT_TRUE(other.smallPrint().ends_with(" 2 of 81 changed."));
    other.edit("cmd.B", "Bo");
    EXPECT_EQ((*odd.terms())["cmd.B"], "Bo");
}

TEST(TermsPage, TheWidgetEditsThroughTheModel) {
    TermsFixture f;
    TermsPage page(*f.session);
    f.session->addListener([&page] { page.refresh(); });
    page.resize(900, 700);
    page.show();
    auto* field = page.findChild<QLineEdit*>("term:vehicle.ship");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Ship");
    auto* reset = page.findChild<QPushButton*>("terms-reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isEnabled());

    QTest::keyClicks(field, "Ark");
    EXPECT_EQ((*f.terms())["vehicle.ship"], "Ark");
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_TRUE(page.findChild<QLabel*>("terms-small-print")->text().endsWith("1 of 81 changed."));

    page.findChild<QPushButton*>("terms-preset:horror")->click();
    EXPECT_EQ((*f.terms())["vehicle.ship"], "Rowboat");
    EXPECT_EQ(page.findChild<QLineEdit*>("term:cmd.C")->text(), "Perform rite");

    auto* filter = page.findChild<QLineEdit*>("terms-filter");
    QTest::keyClicks(filter, "rowboat");
    // isVisibleTo asks whether a widget is hidden within the page, whatever the state of the
    // window. The field pointer from the start still serves, so filtering must hide rows and not
    // rebuild them.
    EXPECT_TRUE(field->isVisibleTo(&page));
    EXPECT_FALSE(page.findChild<QLineEdit*>("term:cmd.C")->isVisibleTo(&page));
    EXPECT_FALSE(page.findChild<QWidget*>("terms-group:Commands")->isVisibleTo(&page));

    reset->click();
    EXPECT_EQ(f.terms(), nullptr);
    EXPECT_EQ(field->text(), "");
}

TEST(TermsPage, UndoLeavesTheFieldBeingTypedInAlone) {
    TermsFixture f;
    TermsPage page(*f.session);
    f.session->addListener([&page] { page.refresh(); });
    page.show();
    page.activateWindow();
    // Qt gives the keyboard focus only within the active window, and the rule tested here turns on
    // which field has it.
    QApplication::setActiveWindow(&page);
    auto* ship = page.findChild<QLineEdit*>("term:vehicle.ship");
    auto* horse = page.findChild<QLineEdit*>("term:vehicle.horse");
    page.findChild<QPushButton*>("terms-preset:scifi")->click();
    ship->setFocus();
    if (QApplication::focusWidget() != ship) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(ship->text(), "Shuttle");
    f.session->undo();
    // The document has lost Shuttle, but the focused field keeps it while the horse field empties.
    // Then the roles swap: the redo puts Hover-bike in the document and the horse field, now
    // focused, stays empty.
    EXPECT_EQ(ship->text(), "Shuttle");
    EXPECT_EQ(horse->text(), "");
    horse->setFocus();
    f.session->redo();
    EXPECT_EQ(ship->text(), "Shuttle");
    EXPECT_EQ(horse->text(), "");
    // Once the focus has moved on, the next change brings the field in line.
    ship->setFocus();
    page.refresh();
    EXPECT_EQ(horse->text(), "Hover-bike");
}
