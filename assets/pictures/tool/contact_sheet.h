#pragma once

#include <filesystem>
#include <vector>

#include "ui/bitmap.h"

namespace pictures {

// Every picture as the player sees it, its file name under it, in rows.
ui::Bitmap MakeContactSheet(const std::vector<std::filesystem::path>& pictures);

}  // namespace pictures
