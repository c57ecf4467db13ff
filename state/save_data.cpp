#include "app/unit1.h"
#include "state/save_file.h"

namespace game {

void TForm1::LoadData() {
  ReadSaveFile(g, DatPath("my.dat"));
  ReadNameList(g, DatPath("name.dat"));
}

void TForm1::SaveData() { WriteSaveFile(g, DatPath("my.dat")); }

}  // namespace game
