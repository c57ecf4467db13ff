#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "state/game_vars.h"

namespace game {

// my.dat, one value a line in Shift-JIS: hi_name, score, lv, hp, exp, str, kawaii, travel,
// hi_score, stage, then the 513 stock counts.
//
// Numbers are read as Pascal's Read and ReadLn read them: blanks (any byte up to a space, and DEL)
// and line ends before a number are skipped, the number ends at the next blank, the rest of its
// line is dropped, and a number missing at the end of the file is 0. Only decimal is accepted
// ("$1F" is an error: we never write hex, so it means the file was damaged). Values are assigned
// as they are read, so a bad number leaves the ones before it loaded. Errors are ui::InOutError.
void ReadSaveFile(GameVars& vars, const std::filesystem::path& path);

// The first 256 lines into name_tbl; lines the file does not have become empty names.
void ReadNameList(GameVars& vars, const std::filesystem::path& path);

// The file operations a save goes through, so that tests can make any of them fail. Each returns
// 0 or an errno value.
class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;
  // The file at the end of path's symbolic links (a chain of them, absolute or relative), or path
  // itself when it is no link. ENOENT when the links lead nowhere.
  virtual int RealPath(const std::filesystem::path& path, std::filesystem::path& real) = 0;
  virtual int Stat(const std::filesystem::path& path, mode_t& mode) = 0;
  virtual int CheckWritable(const std::filesystem::path& path) = 0;
  virtual int CreateExclusive(const std::filesystem::path& path, int& fd) = 0;
  virtual int SetMode(int fd, mode_t mode) = 0;
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Remove(const std::filesystem::path& path) = 0;
  virtual int SyncFolder(const std::filesystem::path& folder) = 0;
};

// The system's own files.
SaveFileSystem& SystemFileSystem();
// Removes a killed save's temporary file, unless a running game still writes it.
void RemoveUnlessWritten(const std::filesystem::path& temporary);

// The file the game reads, replaces and names for path: a player's my.dat may be a link into a
// folder that a sync tool keeps, and a save must reach that file, beside it, and keep the link.
// path itself when the links lead nowhere, for the error to name what the game was given.
std::filesystem::path RealFile(const std::filesystem::path& path);

// The bytes WriteSaveFile writes for the progress.
std::string SaveFileText(const GameVars& vars);

// Replaces my.dat through a temporary file beside it, so that a failed save leaves the previous
// one as it was and no temporary file behind. A read-only my.dat (no write bit for anyone)
// refuses the save, whoever runs the game; the new file keeps the old one's mode. Through a
// symbolic link it is the RealFile that is replaced; a link that leads nowhere is an error.
void WriteSaveFile(const GameVars& vars, const std::filesystem::path& path);
void WriteSaveFile(const GameVars& vars, const std::filesystem::path& path, SaveFileSystem& files);
// The same for any bytes. It first removes what killed saves left beside the file.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes,
                 SaveFileSystem& files);

// Removes the temporary files of the saves of this file (its RealFile), and of the files named
// after it (my.dat.rescue), that were never renamed: a killed game's, since the rename is the
// commit. One that a running game still writes is left alone. Errors are ignored.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// The whole file as bytes. InOutError starting with failed when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& failed);

// The folder a file is in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);

// base when nothing has that name, else the first free of base.2, base.3, ...
std::filesystem::path UnusedName(const std::filesystem::path& base);

}  // namespace game
