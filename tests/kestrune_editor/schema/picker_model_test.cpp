/*
 * Pins down the models behind the schema editor's pickers without drawing anything. The popup list
 * is driven through calls for keys and filter text, and its highlight, scroll offset and accepted
 * index are read back. Popup placement is checked as plain rectangle arithmetic, and the id
 * dropdown as a list of entries built from a stored value. Panel widths live in one shared store
 * keyed by id, so two models with the same id see each other's drags and resets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_editor/schema/picker_model.hpp"

namespace kestrune {
namespace {

std::vector<std::string> labels(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("item " + std::to_string(i));
    return out;
}

TEST(PickerPopupModel, FilterFieldOnlyForMoreThanEightItems) {
    EXPECT_FALSE(PickerPopupModel(labels(8), std::nullopt).hasFilter());
    EXPECT_TRUE(PickerPopupModel(labels(9), std::nullopt).hasFilter());
}

TEST(PickerPopupModel, OpensOnTheSelectedItemScrolledToTheFourthRow) {
    // Rows are 32 high, so item 10 in the fourth row means scrolling (10 - 3) * 32 = 224. Item 3
    // already sits in that row and needs no scrolling.
    const PickerPopupModel far(labels(50), 10);
    EXPECT_EQ(far.highlighted(), 10);
    EXPECT_EQ(far.scroll(), 224);
    const PickerPopupModel near(labels(50), 3);
    EXPECT_EQ(near.scroll(), 0);
}

TEST(PickerPopupModel, KeysMoveAndAcceptWithinTheShownRows) {
    PickerPopupModel none(labels(5), std::nullopt);
    // Without a selection the highlight is -1, yet accepting still yields the first item, and the
    // first move in either direction lands on row 0.
    EXPECT_EQ(none.highlighted(), -1);
    EXPECT_EQ(none.accept(), 0u);
    none.move(-1, 200);
    EXPECT_EQ(none.highlighted(), 0);
    none.move(+1, 200);
    none.move(+1, 200);
    EXPECT_EQ(none.accept(), 2u);
    for (int i = 0; i < 10; ++i) none.move(+1, 200);
    EXPECT_EQ(none.highlighted(), 4);

    // Scrolling just enough: row 9's bottom (320) below a 100 px view.
    PickerPopupModel list(labels(20), std::nullopt);
    for (int i = 0; i < 10; ++i) list.move(+1, 100);
    EXPECT_EQ(list.highlighted(), 9);
    EXPECT_EQ(list.scroll(), 220);
    // Moving up from row 9 to row 4 puts its top at 128, above the offset of 220, so the list
    // scrolls back just to that top.
    for (int i = 0; i < 5; ++i) list.move(-1, 100);
    EXPECT_EQ(list.scroll(), 4 * 32);
}

TEST(PickerPopupModel, FilterMatchesLowerCaseTrimmedAndNoMatchesDoesNothing) {
    PickerPopupModel popup({"Alpha", "beta", "ALPINE", "gamma", "d", "e", "f", "g", "h"}, 3);
    popup.setFilter("  alp ");
    EXPECT_EQ(popup.shown(), (std::vector<std::size_t>{0, 2}));
    // The highlight counts shown rows while accept() answers with an index into the full list:
    // shown row 1 is item 2, "ALPINE".
    EXPECT_EQ(popup.highlighted(), 0);
    popup.move(+1, 200);
    EXPECT_EQ(popup.accept(), 2u);
    popup.setFilter("zz");
    EXPECT_TRUE(popup.shown().empty());
    popup.move(+1, 200);
    EXPECT_EQ(popup.accept(), std::nullopt);
    popup.setFilter("");
    EXPECT_EQ(popup.shown().size(), 9u);
    // Clearing the filter highlights the first row again, not item 3, which was selected at the
    // start.
    EXPECT_EQ(popup.highlighted(), 0);
}

TEST(PopupLayout, PlacesThePopupInsideTheWindow) {
    // A 100 px button near the right edge of an 800 px window.
    const PopupLayout right(PickerRect{650, 100, 100, 30});
    const PickerRect placed = right.place(800, 600, 200);
    // The popup is wider than its button: starting at 650 it would end at 970, so it shifts left
    // until 8 px remain at the window's edge.
    EXPECT_EQ(placed.width, 320);
    EXPECT_EQ(placed.right(), 792);
    EXPECT_EQ(placed.top, 130);
    // A window only 300 px wide.
    const PickerRect narrow = PopupLayout(PickerRect{100, 10, 100, 30}).place(300, 600, 100);
    // With 8 px kept on both sides, 300 - 16 = 284 remain, less than the usual 320.
    EXPECT_EQ(narrow.width, 284);
    EXPECT_EQ(narrow.left, 8);
}

TEST(PopupLayout, OpensAboveOnlyWhenItFitsBetterThere) {
    // Space below 150, above 400.
    const PopupLayout layout(PickerRect{10, 408, 100, 30});
    // Button bottom 438 plus 150 free plus the 8 px margin; above the button, 408 - 8 = 400 are
    // free.
    const double height = 408 + 30 + 150 + 8;
    EXPECT_EQ(layout.maxHeight(height), 400);
    const PickerRect tall = layout.place(800, height, 300);
    EXPECT_EQ(tall.top, 108);
    EXPECT_EQ(tall.height, 300);
    const PickerRect low = layout.place(800, height, 100);
    EXPECT_EQ(low.top, 438);
    // Space below 250: opens below, at most 250 high.
    const PopupLayout roomy(PickerRect{10, 408, 100, 30});
    const PickerRect below = roomy.place(800, 408 + 30 + 250 + 8, 600);
    EXPECT_EQ(below.top, 438);
    EXPECT_EQ(below.height, 250);
    // Below 60, above 50: 80 high, pushed up to the window's bottom edge.
    const PopupLayout cramped(PickerRect{10, 58, 100, 30});
    const double small = 58 + 30 + 60 + 8;
    const PickerRect pushed = cramped.place(800, small, 300);
    EXPECT_EQ(pushed.height, 80);
    EXPECT_EQ(pushed.bottom(), small);
}

TEST(IdDropdownModel, ListsAMissingIdFirstAndReportsTheEmptyEntryByRequired) {
    const IdDropdownModel model = IdDropdownModel::build(std::string("ghost"), {"a", "b"}, false);
    ASSERT_EQ(model.items.size(), 4u);
    EXPECT_EQ(model.items[0].label, "(none)");
    EXPECT_EQ(model.items[0].style, PickerStyle::grey);
    EXPECT_EQ(model.items[1].label, "ghost  (missing!)");
    EXPECT_EQ(model.items[1].value, "ghost");
    EXPECT_EQ(model.items[1].style, PickerStyle::missing);
    EXPECT_EQ(model.items[2].label, "a");
    // The missing id is still the selected entry, so a dangling reference stays visible instead of
    // reading as "(none)".
    EXPECT_EQ(model.selectedIndex(), 1u);

    const IdDropdownModel required = IdDropdownModel::build(std::nullopt, {"a"}, true);
    EXPECT_EQ(required.items[0].label, "(choose)");
    EXPECT_EQ(required.selectedIndex(), 0u);
    EXPECT_EQ(IdDropdownModel::build(std::string(""), {}, false, std::string("(narration)")).items[0].label,
              "(narration)");
    // Choosing the empty entry stores "" for a required field but no value at all for an optional
    // one.
    EXPECT_EQ(IdDropdownModel::choice("", true), std::optional<std::string>(""));
    EXPECT_EQ(IdDropdownModel::choice("", false), std::nullopt);
    EXPECT_EQ(IdDropdownModel::choice("a", false), std::optional<std::string>("a"));
}

TEST(ResizablePanelModel, KeepsWidthsPerIdWithinTheBounds) {
    PanelWidths widths;
    ResizablePanelModel map(widths, "map-inspector", 440);
    EXPECT_EQ(map.width(std::nullopt), 440);
    EXPECT_EQ(map.width(1000.0), 440);
    EXPECT_EQ(PanelBounds::of(1000.0).max, 600);
    // The limit is 60 % of the given space, so 400 allows 240, even below the minimum of 320 seen
    // further down.
    EXPECT_EQ(map.width(400.0), 240);
    map.drag(400.0, -100);
    EXPECT_EQ(map.width(400.0), 240);
    map.reset();
    // Dragging left widens; a second page of the same id shares the width.
    map.drag(std::nullopt, -260);
    ResizablePanelModel other(widths, "map-inspector", 440);
    EXPECT_EQ(other.width(std::nullopt), 700);
    // 700 + 1000 is cut to 900, and dragging 2000 the other way stops at 320.
    map.drag(std::nullopt, -1000);
    EXPECT_EQ(other.width(std::nullopt), 900);
    map.drag(std::nullopt, 2000);
    EXPECT_EQ(other.width(std::nullopt), 320);
    ResizablePanelModel arena(widths, "arena-inspector", 400);
    EXPECT_EQ(arena.width(std::nullopt), 400);
    other.reset();
    EXPECT_EQ(map.width(std::nullopt), 440);
}

} // namespace
} // namespace kestrune
