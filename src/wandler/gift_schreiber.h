// SPDX-License-Identifier: MIT
// GIFT written for learning platforms: a comment line naming the source, then one block a
// question, a blank line between them:
//
//     ::Frage 1::Welcher Fluss fliesst durch Wien?{
//     	~Rhein
//     	~Elbe
//     	=Donau
//     	~Moldau
//     }
//
// `~ = # { } : \` in texts are escaped with a backslash; a text that starts like a format marker
// gets `[plain]` in front and an answer that starts with `%` an explicit weight (`%0%` or
// `%100%`), so that each is read as it stands; when an answer holds `->`, the right one is
// written `~%100%`, since `=` and `->` in one block make a matching question. Line ends LF, or
// CR LF with `crlf`. The bytes of the texts pass unchanged (a Windows-1252 input is converted
// afterwards, see wandler.h); the source's name is written in ASCII only, every other byte as
// `?`.
#pragma once

#include <memory>
#include <string_view>

#include "wandler/schreiber.h"

// `quelle`: the input's name ("-": standard input).
std::unique_ptr<Schreiber> erzeugeGiftschreiber(Ausgabepuffer& aus, bool crlf,
                                                std::string_view quelle);
