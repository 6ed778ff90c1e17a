// SPDX-License-Identifier: MIT
// Advice to the system that a large block of memory is best kept in huge pages.
//
// Reading a large file into fresh memory costs a page fault every 4 KiB; transparent huge pages
// cut that five hundredfold where the system has them (Linux; bench/README.md). Only advice:
// without it the memory works the same. One file per platform behind this interface:
// grosse_seiten_posix.cpp and grosse_seiten_windows.cpp, picked by CMake.
#pragma once

#include <cstddef>

void ratGrosseSeiten(char* block, std::size_t groesse);
