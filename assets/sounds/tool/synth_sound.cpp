// synth_sound RECIPE OUTPUT: renders one sound recipe to a wave file.
#include "build_file.h"
#include "recipe.h"
#include "synth.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  return sounds::BuildFile(argc, argv, [](const std::string& text) {
    const sounds::Recipe recipe = sounds::ParseRecipe(text);
    return sounds::EncodeWav(recipe.sample_rate, sounds::Render(recipe));
  });
}
