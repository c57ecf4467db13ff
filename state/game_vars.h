#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// The variables every handler reads and assigns directly. Text is UTF-8; the save file keeps
// Shift-JIS and the conversion happens only when it is read or written.
struct GameVars {
  // Saved.
  std::string hi_name;
  std::int32_t score = 0;
  std::int32_t lv = 0;
  std::int32_t hp = 0;
  std::int32_t exp = 0;
  std::int32_t str = 0;
  std::int32_t kawaii = 0;
  std::int32_t travel = 0;
  std::int32_t hi_score = 0;
  std::int32_t stage = 0;
  std::array<std::uint8_t, 513> stock{};

  // Not saved.
  std::string e_name;
  std::int32_t e_hp = 0;
  std::int32_t e_maxhp = 0;
  std::int32_t e_lv = 0;
  std::string p_name;
  std::array<std::string, 256> name_tbl;
  std::int32_t up_exp = 0;
  std::int32_t boss_cnt = 0;
  std::int32_t combo = 0;
  std::int32_t wait = 0;
  std::int32_t ex_f = 0;
  bool battle_f = false;
};

}  // namespace game
