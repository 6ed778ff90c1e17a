// SPDX-License-Identifier: MIT
// Test support: GoogleTest names a table's case by its `name` in every message, for each case
// type that has one.
#pragma once

#include <ostream>

// In the unnamed namespace, as the case types of every test file are: argument-dependent lookup,
// through which GoogleTest finds a way to print a value, searches the namespace of its type.
namespace {  // NOLINT(cert-dcl59-cpp,google-build-namespaces)

template <typename Fall>
auto operator<<(std::ostream& aus, const Fall& fall) -> decltype(aus << fall.name) {
  return aus << fall.name;
}

}  // namespace
