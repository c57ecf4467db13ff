#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/stone_buttons.h"
#include "app/unit1.h"

namespace game {

using StoneTable = std::array<StoneButton, 8>;

// Shows the buttons of the stones held, and the cash-in picture only for a full set.
void ShowHeldStones(TForm1& form, const StoneTable& stones, ui::TImage* cash_in);

// Opens a stone box over the right-hand column.
void OpenStoneBox(TForm1& form, ui::TGroupBox* box, const StoneTable& stones, ui::TImage* cash_in);

// The count of one stone of the table, by its place in the table (0 for the first button).
std::uint8_t& StoneCount(TForm1& form, const StoneTable& stones, int place);

// An effect's first line replaces the message and stands for a step.
void TellEffect(TForm1& form, const std::string& first);

}  // namespace game
