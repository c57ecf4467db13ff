#include "ui/sdl/font_file_stream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "ui/sdl/file_at_offsets.h"

namespace ui {
namespace {

// FreeType reads each glyph from four places or so (its index, metrics, outline), and the
// places of the glyphs drawn together lie close: a few blocks keep most reads in memory.
constexpr Sint64 kBlockBytes = 4096;
constexpr std::size_t kBlocks = 8;

struct Block {
  Sint64 start = -1;
  Sint64 end = -1;
  unsigned last_use = 0;
  std::array<unsigned char, kBlockBytes> bytes;
};

struct FontFile {
  int fd = -1;
  Sint64 size = 0;
  Sint64 position = 0;
  unsigned uses = 0;
  std::array<Block, kBlocks> blocks;
};

FontFile& Of(SDL_RWops* rw) { return *static_cast<FontFile*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Of(rw).size; }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  FontFile& f = Of(rw);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.position : f.size;
  if (from + offset < 0) return SDL_SetError("seek before the start of a font file");
  return f.position = from + offset;
}

// Bytes read at the offset, 0 at the end of the file, negative on an error (set for SDL).
Sint64 ReadAt(int fd, void* into, std::size_t size, Sint64 offset) {
  const Sint64 got = ReadAtOffset(fd, into, size, offset);
  if (got < 0) SDL_SetError("reading a font file: %s", std::strerror(errno));
  return got;
}

// The block holding the position, read in when needed; null at the end of the file.
const Block* BlockAt(FontFile& f, Sint64 position) {
  const Sint64 start = position - position % kBlockBytes;
  Block* oldest = &f.blocks[0];
  for (Block& block : f.blocks) {
    if (block.start == start) {
      block.last_use = ++f.uses;
      return position < block.end ? &block : nullptr;
    }
    if (block.last_use < oldest->last_use) oldest = &block;
  }
  const Sint64 got = ReadAt(f.fd, oldest->bytes.data(), oldest->bytes.size(), start);
  if (got < 0) return nullptr;
  oldest->start = start;
  oldest->end = start + got;
  oldest->last_use = ++f.uses;
  return position < oldest->end ? oldest : nullptr;
}

size_t Read(SDL_RWops* rw, void* into, size_t size, size_t count) {
  FontFile& f = Of(rw);
  if (size == 0) return 0;
  auto* out = static_cast<unsigned char*>(into);
  const Sint64 wanted = static_cast<Sint64>(size * count);
  Sint64 done = 0;
  // Whole tables come in one read of their own.
  if (wanted > kBlockBytes) {
    const Sint64 got = ReadAt(f.fd, out, static_cast<std::size_t>(wanted), f.position);
    done = std::max<Sint64>(got, 0);
  }
  while (done < wanted) {
    const Block* block = BlockAt(f, f.position + done);
    if (block == nullptr) break;
    const Sint64 from = f.position + done - block->start;
    const Sint64 n = std::min(wanted - done, block->end - block->start - from);
    std::memcpy(out + done, block->bytes.data() + from, static_cast<std::size_t>(n));
    done += n;
  }
  f.position += done;
  return static_cast<size_t>(done) / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("a font file is read only");
  return 0;
}

int Close(SDL_RWops* rw) {
  FontFile* f = &Of(rw);
  CloseFileAtOffsets(f->fd);
  delete f;
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenFontFileStream(const std::string& path) {
  Sint64 size = 0;
  const int fd = OpenFileAtOffsets(path, size);
  if (fd < 0) {
    SDL_SetError("%s: %s", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  auto* file = new (std::nothrow) FontFile;
  SDL_RWops* rw = file ? SDL_AllocRW() : nullptr;
  if (rw == nullptr) {
    delete file;
    CloseFileAtOffsets(fd);
    SDL_OutOfMemory();
    return nullptr;
  }
  file->fd = fd;
  file->size = size;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = file;
  return rw;
}

}  // namespace ui
