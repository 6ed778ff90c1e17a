// Memory for the question catalogue.
//
// The catalogue only grows and lives until the program ends, so its records are carved out of a
// monotonic arena. `Seitenspeicher` is the arena's source of blocks: large, page-aligned and, on
// Linux, marked for transparent huge pages, so that a large question file costs few page faults.
// Elsewhere it falls back to aligned `operator new`. Blocks are returned only when the arena goes.
#pragma once

#include <cstddef>
#include <memory_resource>

class Seitenspeicher : public std::pmr::memory_resource {
 public:
  // Size of the arena's first block; the arena doubles it for every further block.
  static constexpr std::size_t kErsterBlock = std::size_t{2} << 20U;

 private:
  void* do_allocate(std::size_t bytes, std::size_t ausrichtung) override;
  void do_deallocate(void* block, std::size_t bytes, std::size_t ausrichtung) override;
  [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& andere) const noexcept override {
    return this == &andere;
  }
};
