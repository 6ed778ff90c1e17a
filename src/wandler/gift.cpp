// SPDX-License-Identifier: MIT
#include "wandler/gift.h"

#include "wandler/gift_leser.h"
#include "wandler/gift_schreiber.h"
#include "wandler/gift_zeichen.h"

// Binds the GIFT reader, writer and content check into one constant entry, with the German reasons
// given for right answers and empty texts that GIFT cannot carry.
const Format kGift = {
    "gift",
    "GIFT-Datei (gift)",
    "GIFT",
    {".gift"},
    false,
    false,
    hatGiftAntwortblock,
    2,
    erzeugeGiftleser,
    nullptr,
    true,
    erzeugeGiftschreiber,
    true,
    false,
    {false, false, false, false, "GIFT braucht eine der Antworten 1 bis 4 als richtige",
     "GIFT kann keinen leeren Text tragen, Lernplattformen weisen ihn ab"},
    nullptr,
    false,
    false,
};
