/*
 * Adds points multiplied by the combo, computed in 64 bits so that the score saturates.
 */
#include "app/unit1.h"
#include "state/saturate.h"

namespace game {

void TForm1::AddScore(std::int32_t points) {
  g.score = SaturatingAdd(g.score, static_cast<std::int64_t>(points) * g.combo);
}

}  // namespace game
