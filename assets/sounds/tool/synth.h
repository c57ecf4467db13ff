#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

namespace sounds {

// Mixes every tone of the recipe and scales the mix to the recipe's peak.
// Throws RecipeError for a recipe that renders silence.
std::vector<std::int16_t> Render(const Recipe& recipe);

}  // namespace sounds
