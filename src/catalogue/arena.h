// Memory for the question catalogue.
//
// The catalogue only grows and lives until the program ends, so its records and texts are carved
// out of an arena: memory handed out by bumping a pointer, with no per-allocation header, and
// returned all at once when the arena goes. Blocks from 2 MiB on are, on Linux, mapped aligned to
// and advised for transparent huge pages, so that a large file costs a few hundred page faults
// rather than tens of thousands; smaller ones come from the heap. Each further block is at least
// 2 MiB and twice the one before.
#pragma once

#include <cstddef>
#include <vector>

class Arena {
 public:
  // The default first block is one huge page. A smaller one (from the heap) suits many short-lived
  // arenas, as in the fuzz targets.
  static constexpr std::size_t kErsterBlock = std::size_t{2} << 20U;

  explicit Arena(std::size_t ersterBlock = kErsterBlock) : ersterBlock_(ersterBlock) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  Arena(Arena&&) = delete;
  Arena& operator=(Arena&&) = delete;
  ~Arena();

  // Returns `bytes` of memory aligned to `ausrichtung` (a power of two), valid until the arena
  // goes.
  void* belege(std::size_t bytes, std::size_t ausrichtung);

 private:
  struct Block {
    char* anfang;
    std::size_t groesse;
  };

  std::size_t ersterBlock_;
  std::vector<Block> bloecke_;
  char* frei_ = nullptr;
  std::size_t rest_ = 0;
};
