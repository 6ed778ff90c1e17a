// SPDX-License-Identifier: MIT
#include "wandler/html.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "text/bytewort.h"
#include "text/cp1252.h"
#include "text/utf8.h"

namespace {

// HTML 4's names for U+00A0 to U+00FF, in order.
constexpr std::array<std::string_view, 96> kLatin1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The Greek capitals from U+0391 and small letters from U+03B1 (U+03A2 has no letter).
constexpr std::array<std::string_view, 25> kGriechisch = {
    "alpha", "beta",   "gamma",   "delta", "epsilon", "zeta",    "eta",  "theta", "iota",
    "kappa", "lambda", "mu",      "nu",    "xi",      "omicron", "pi",   "rho",   "sigmaf",
    "sigma", "tau",    "upsilon", "phi",   "chi",     "psi",     "omega"};

// `zeichen` is a code point and must not be 0, which `zeichenVonName` returns for an unknown name.
struct Name {
  std::string_view name;
  std::uint32_t zeichen;
};

// The rest of HTML 4's names, and `&apos;`.
constexpr Name kWeitere[] = {
    {"quot", 34},     {"amp", 38},      {"apos", 39},      {"lt", 60},        {"gt", 62},
    {"OElig", 338},   {"oelig", 339},   {"Scaron", 352},   {"scaron", 353},   {"Yuml", 376},
    {"fnof", 402},    {"circ", 710},    {"tilde", 732},    {"thetasym", 977}, {"upsih", 978},
    {"piv", 982},     {"ensp", 8194},   {"emsp", 8195},    {"thinsp", 8201},  {"zwnj", 8204},
    {"zwj", 8205},    {"lrm", 8206},    {"rlm", 8207},     {"ndash", 8211},   {"mdash", 8212},
    {"lsquo", 8216},  {"rsquo", 8217},  {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},
    {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225},  {"bull", 8226},    {"hellip", 8230},
    {"permil", 8240}, {"prime", 8242},  {"Prime", 8243},   {"lsaquo", 8249},  {"rsaquo", 8250},
    {"oline", 8254},  {"frasl", 8260},  {"euro", 8364},    {"image", 8465},   {"weierp", 8472},
    {"real", 8476},   {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},    {"uarr", 8593},
    {"rarr", 8594},   {"darr", 8595},   {"harr", 8596},    {"crarr", 8629},   {"lArr", 8656},
    {"uArr", 8657},   {"rArr", 8658},   {"dArr", 8659},    {"hArr", 8660},    {"forall", 8704},
    {"part", 8706},   {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},   {"isin", 8712},
    {"notin", 8713},  {"ni", 8715},     {"prod", 8719},    {"sum", 8721},     {"minus", 8722},
    {"lowast", 8727}, {"radic", 8730},  {"prop", 8733},    {"infin", 8734},   {"ang", 8736},
    {"and", 8743},    {"or", 8744},     {"cap", 8745},     {"cup", 8746},     {"int", 8747},
    {"there4", 8756}, {"sim", 8764},    {"cong", 8773},    {"asymp", 8776},   {"ne", 8800},
    {"equiv", 8801},  {"le", 8804},     {"ge", 8805},      {"sub", 8834},     {"sup", 8835},
    {"nsub", 8836},   {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},   {"otimes", 8855},
    {"perp", 8869},   {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},   {"lfloor", 8970},
    {"rfloor", 8971}, {"lang", 9001},   {"rang", 9002},    {"loz", 9674},     {"spades", 9824},
    {"clubs", 9827},  {"hearts", 9829}, {"diams", 9830},
};

// U+FFFD, the replacement character, for numeric references whose value is no character.
constexpr std::uint32_t kErsatz = 0xFFFD;

// The character a name stands for, or 0.
std::uint32_t zeichenVonName(std::string_view name) {
  // The position is the offset from U+00A0, so the table must keep its order and have no gap:
  // `auml` stands at 68, and 160 + 68 = 228, which is `ä`.
  for (std::size_t i = 0; i < kLatin1.size(); ++i) {
    if (kLatin1[i] == name) {
      return static_cast<std::uint32_t>(0xA0U + i);
    }
  }
  for (std::size_t i = 0; i < kGriechisch.size(); ++i) {
    if (kGriechisch[i] == name) {
      return static_cast<std::uint32_t>(0x3B1U + i);
    }
    // Capitals: the same name with a capital first letter; final sigma has none.
    if (i != 17 && name.size() == kGriechisch[i].size() && name[0] >= 'A' && name[0] <= 'Z' &&
        static_cast<char>(name[0] - 'A' + 'a') == kGriechisch[i][0] &&
        name.substr(1) == kGriechisch[i].substr(1)) {
      // `Sigma` matches `sigma` at 18 and gives 0x391 + 18 = 0x3A3. Entry 17, `sigmaf`, keeps both
      // alphabets in step across the gap at U+03A2.
      return static_cast<std::uint32_t>(0x391U + i);
    }
  }
  // Case matters here: `dagger` and `Dagger` are different characters.
  const auto* eintrag = std::find_if(std::begin(kWeitere), std::end(kWeitere),
                                     [name](const Name& e) { return e.name == name; });
  return eintrag == std::end(kWeitere) ? 0 : eintrag->zeichen;
}

bool istZiffer(char zeichen, bool hex) {
  return (zeichen >= '0' && zeichen <= '9') ||
         (hex && ((zeichen >= 'a' && zeichen <= 'f') || (zeichen >= 'A' && zeichen <= 'F')));
}

// A numeric reference's value (its digits), as HTML reads it.
std::uint32_t zeichenVonZahl(std::string_view ziffern, bool hex) {
  std::uint32_t wert = 0;
  for (const char ziffer : ziffern) {
    // `leseReferenz` has checked the digits with `istZiffer`, so whatever lies above `9` is a
    // letter; `| 0x20` makes it lower case. `E4` becomes 14 * 16 + 4 = 228.
    const std::uint32_t stelle = ziffer <= '9'
                                     ? static_cast<std::uint32_t>(ziffer - '0')
                                     : static_cast<std::uint32_t>((ziffer | 0x20) - 'a' + 10);
    wert = wert * (hex ? 16U : 10U) + stelle;
    // Checked after each digit, so that `wert` cannot overflow: at most 0x10FFFF goes into the
    // next step, and sixteen times that plus 15 still fits 32 bits.
    if (wert > 0x10FFFFU) {
      return kErsatz;
    }
  }
  // Zero and the surrogates are no characters that UTF-8 could carry.
  if (wert == 0 || (wert >= 0xD800U && wert <= 0xDFFFU)) {
    return kErsatz;
  }
  // `&#128;` is thus the euro sign, not the control character U+0080.
  if (wert >= 0x80U && wert <= 0x9FU) {
    return zeichenAusCp1252(static_cast<unsigned char>(wert));
  }
  return wert;
}

// The reference at `pos` (an `&`): its character and length, or 0 when it is none.
std::size_t leseReferenz(std::string_view html, std::size_t pos, std::uint32_t& zeichen) {
  const std::size_t ende = html.find(';', pos);
  // The name or number between `&` and `;` has 2 to 9 bytes: for `&lt;` the distance is 3. The
  // lower bound also makes reading `inhalt[1]` below valid, and the upper one keeps a lone `&`
  // from pairing with a distant semicolon.
  if (ende == std::string_view::npos || ende - pos < 3 || ende - pos > 10) {
    return 0;
  }
  const std::string_view inhalt = html.substr(pos + 1, ende - pos - 1);
  if (inhalt[0] == '#') {
    const bool hex = inhalt[1] == 'x' || inhalt[1] == 'X';
    const std::string_view ziffern = inhalt.substr(hex ? 2 : 1);
    // `&#x;` has no digits; without this check `all_of` would accept the empty run and the
    // reference would become U+FFFD.
    if (ziffern.empty()) {
      return 0;
    }
    if (!std::all_of(ziffern.begin(), ziffern.end(),
                     [hex](char ziffer) { return istZiffer(ziffer, hex); })) {
      return 0;
    }
    zeichen = zeichenVonZahl(ziffern, hex);
    return ende - pos + 1;
  }
  // An unknown name gives 0 here too, so the caller writes the `&` as an ordinary character and
  // reads on behind it.
  zeichen = zeichenVonName(inhalt);
  return zeichen == 0 ? 0 : ende - pos + 1;
}

// Changes ASCII letters only; the bytes of a longer UTF-8 character stay as they are.
std::string klein(std::string_view text) {
  std::string klein(text);
  std::transform(klein.begin(), klein.end(), klein.begin(), [](char zeichen) {
    return zeichen >= 'A' && zeichen <= 'Z' ? static_cast<char>(zeichen - 'A' + 'a') : zeichen;
  });
  return klein;
}

// `name` in lower case.
bool istBlockelement(std::string_view name) {
  // The size must equal the number of names: a spare entry would be an empty string and match the
  // empty name that `<!...>` and `<?...>` have, making them separate text.
  constexpr std::array<std::string_view, 35> kBloecke = {
      "address",    "article", "aside",  "blockquote", "br",  "dd",    "div", "dl",  "dt",
      "figcaption", "figure",  "footer", "h1",         "h2",  "h3",    "h4",  "h5",  "h6",
      "header",     "hr",      "li",     "main",       "nav", "ol",    "p",   "pre", "section",
      "table",      "tbody",   "td",     "tfoot",      "th",  "thead", "tr",  "ul"};
  return std::find(kBloecke.begin(), kBloecke.end(), name) != kBloecke.end();
}

bool istBuchstabe(char zeichen) {
  return (zeichen >= 'a' && zeichen <= 'z') || (zeichen >= 'A' && zeichen <= 'Z');
}

// The end of the tag or comment at `pos` (a `<`), one past its `>`; 0 when it starts none.
// `block` tells whether it separates text; `name` is the element's name in lower case (empty for
// a comment), `schliessend` whether it is an end tag.
std::size_t leseTag(std::string_view html, std::size_t pos, bool& block, std::string& name,
                    bool& schliessend) {
  // `schliessend` is not set for a comment and keeps the caller's value, so `nimmTag` starts it as
  // false.
  block = false;
  name.clear();
  // A comment ends at `-->` and not at the first `>`, so tags inside it are dropped with it.
  // Without an end it counts as no tag, and its `<` stays as text.
  if (html.substr(pos, 4) == "<!--") {
    const std::size_t ende = html.find("-->", pos + 4);
    return ende == std::string_view::npos ? 0 : ende + 3;
  }
  std::size_t anfang = pos + 1;
  schliessend = anfang < html.size() && html[anfang] == '/';
  if (schliessend) {
    ++anfang;
  }
  // A declaration such as `<!DOCTYPE html>` or an instruction such as `<?xml ...?>` needs no
  // letter. Its name stays empty, so it is dropped without separating text.
  const bool sonderform =
      anfang == pos + 1 && anfang < html.size() && (html[anfang] == '!' || html[anfang] == '?');
  // This keeps the `<` of `a < b` or `x <3` as text.
  if (!sonderform && (anfang >= html.size() || !istBuchstabe(html[anfang]))) {
    return 0;
  }
  // Digits belong to the name because of `h1` to `h6`; the first other byte, such as a blank or
  // `/`, ends it.
  std::size_t nameEnde = anfang;
  while (nameEnde < html.size() &&
         (istBuchstabe(html[nameEnde]) || (html[nameEnde] >= '0' && html[nameEnde] <= '9'))) {
    ++nameEnde;
  }
  char anfuehrung = 0;
  // A `>` within quotes does not end the tag: `<img alt="a>b">` ends at its last byte. The other
  // kind of quote inside a quoted value is plain content.
  for (std::size_t i = nameEnde; i < html.size(); ++i) {
    if (anfuehrung != 0) {
      anfuehrung = html[i] == anfuehrung ? '\0' : anfuehrung;
    } else if (html[i] == '"' || html[i] == '\'') {
      anfuehrung = html[i];
    } else if (html[i] == '>') {
      name = klein(html.substr(anfang, nameEnde - anfang));
      block = istBlockelement(name);
      return i + 1;
    }
  }
  // The tag never closes, so its `<` is text, and what follows is read as usual.
  return 0;
}

// Compares code points, not bytes, so a decoded `&nbsp;` counts as white space like a typed blank.
bool istLeerraum(std::uint32_t zeichen) {
  return zeichen == ' ' || zeichen == '\t' || zeichen == '\n' || zeichen == '\r' ||
         zeichen == '\f' || zeichen == 0xA0U;
}

// Collects the text: blanks are held back, so that a run becomes one and none stands at an end.
class Text {
 public:
  // Only notes the blank. Nothing is noted while the text is empty, so none stands at the start,
  // and several in a row stay one note.
  void blank() { blank_ = !text_.empty(); }
  void zeichen(std::uint32_t zeichen) {
    if (istLeerraum(zeichen)) {
      blank();
      return;
    }
    vorBlank();
    haengeUtf8An(text_, zeichen);
  }
  // Does not look at what it gets: a non-breaking space must go to `blank()` instead. Even an
  // empty piece would write out a held blank.
  void bytes(std::string_view bytes) {
    vorBlank();
    text_.append(bytes);
  }
  // Empties the collector, so it is called once, at the end. A blank still held is dropped, which
  // trims the end.
  std::string ergebnis() { return std::move(text_); }

 private:
  // Must run before anything is appended, or the words on both sides of the blank would run
  // together.
  void vorBlank() {
    if (blank_) {
      text_ += ' ';
      blank_ = false;
    }
  }
  std::string text_;
  bool blank_ = false;
};

// The characters superscript (`hoch`) or subscript digits, signs and brackets have; false when
// `text` holds another character.
bool alsHochOderTief(std::string_view text, bool hoch, std::string& ziel) {
  // A character's position here picks its form, so `kHoch` must keep the same order. The
  // subscripts follow each other from U+2080: `+` at 10 gives U+208A. Superscripts need a table
  // because 1, 2 and 3 lie in Latin-1.
  static constexpr std::string_view kZeichen = "0123456789+-=()";
  static constexpr std::array<std::uint32_t, 15> kHoch = {0x2070, 0xB9,   0xB2,   0xB3,   0x2074,
                                                          0x2075, 0x2076, 0x2077, 0x2078, 0x2079,
                                                          0x207A, 0x207B, 0x207C, 0x207D, 0x207E};
  // Collected apart, so that `ziel` is unchanged when a later character has no such form, as the
  // `n` in `2n`.
  std::string zeichen;
  for (const char einzeln : text) {
    const std::size_t stelle = kZeichen.find(einzeln);
    if (stelle == std::string_view::npos) {
      return false;
    }
    haengeUtf8An(zeichen, hoch ? kHoch.at(stelle) : 0x2080U + static_cast<std::uint32_t>(stelle));
  }
  ziel += zeichen;
  return true;
}

// TeX as learning platforms show it as a formula: `\(...\)`, `\[...\]` or `$$...$$`.
bool enthaeltTex(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kKlammern = {
      {{"\\(", "\\)"}, {"\\[", "\\]"}, {"$$", "$$"}}};
  // Looking from the first opening is enough: if no end follows it, none follows a later one. The
  // search for the end starts behind the opening, or `$$` would find itself.
  return std::any_of(kKlammern.begin(), kKlammern.end(), [text](const auto& klammer) {
    const std::size_t anfang = text.find(klammer.first);
    return anfang != std::string_view::npos &&
           text.find(klammer.second, anfang + klammer.first.size()) != std::string_view::npos;
  });
}

// Where the element that starts before `ab` ends: the start of its end tag `</name`, else npos.
std::size_t endeDesElements(std::string_view html, std::size_t ab, std::string_view name) {
  // Compares without regard to case, so `</SUP>` ends a `<sup>`; `name` itself must be in lower
  // case. The first such end tag counts, nested elements or not.
  for (std::size_t pos = html.find("</", ab); pos != std::string_view::npos;
       pos = html.find("</", pos + 2)) {
    if (klein(html.substr(pos + 2, name.size())) == name) {
      return pos;
    }
  }
  return std::string_view::npos;
}

// Flags are only ever set, never cleared, so a caller can gather the findings of several texts in
// one `HtmlVerlust`.
void fuegeHinzu(HtmlVerlust& ziel, const HtmlVerlust& gefunden) {
  ziel.bild = ziel.bild || gefunden.bild;
  ziel.formel = ziel.formel || gefunden.formel;
  ziel.tabelle = ziel.tabelle || gefunden.tabelle;
}

// Superscript or subscript (`name`) whose content is `innen`, as plain text keeps its meaning:
// as characters where they have them (`2³`, `H₂O`), else after `^` or `_`, in brackets when
// longer than a character.
std::string hochOderTief(const std::string& innen, std::string_view name) {
  std::string text;
  // `3` becomes `³` at once. `n+1` fails at the `n` and becomes `^(n+1)`, while `n` becomes `^n`.
  // An empty element succeeds with no characters and gives an empty string.
  if (!alsHochOderTief(innen, name == "sup", text) && !innen.empty()) {
    text = name == "sup" ? "^" : "_";
    // Compares the first character's bytes with the whole length, so a single `ä`, two bytes long,
    // gets no brackets.
    text += laengeUtf8(innen) == innen.size() ? innen : "(" + innen + ")";
  }
  return text;
}

// The tag at `pos` (a `<`): what it adds to `text` and `gefunden`, and where reading goes on;
// 0 when it starts no tag.
std::size_t nimmTag(std::string_view html, std::size_t pos, Text& text, HtmlVerlust& gefunden) {
  bool block = false;
  bool schliessend = false;
  std::string name;
  const std::size_t ende = leseTag(html, pos, block, name, schliessend);
  if (ende == 0) {
    return 0;
  }
  // Comes before the check for end tags, since `</p>` separates text just as `<p>` does.
  if (block) {
    text.blank();
  }
  // An end tag adds nothing more, and must not start a search for superscript content.
  if (schliessend) {
    return ende;
  }
  gefunden.bild = gefunden.bild || name == "img" || name == "svg";
  gefunden.formel = gefunden.formel || name == "math";
  gefunden.tabelle = gefunden.tabelle || name == "table";
  // Without an end tag, `<sup>` is dropped like any other tag and its content is read as normal
  // text.
  const std::size_t zu =
      name == "sup" || name == "sub" ? endeDesElements(html, ende, name) : std::string_view::npos;
  if (zu == std::string_view::npos) {
    return ende;
  }
  // The content is a fragment of its own and may hold tags and references, so it is converted by a
  // nested call. `gefunden` goes along, so an image inside a superscript is reported too. The
  // content is shorter than `html`, so the nesting ends.
  const std::string hochTief =
      hochOderTief(htmlAlsText(html.substr(ende, zu - ende), &gefunden), name);
  // An empty `bytes` call would write out a held blank and could leave it at the end of the text.
  if (!hochTief.empty()) {
    text.bytes(hochTief);
  }
  // Reading goes on at the end tag, not behind it; the main loop then drops it like any end tag.
  return zu;
}

}  // namespace

std::string htmlAlsText(std::string_view html) {
  return htmlAlsText(html, nullptr);
}

std::string htmlAlsText(std::string_view html, HtmlVerlust* verlust) {
  Text text;
  HtmlVerlust gefunden;
  // Each round moves on by at least one byte: past a tag, a reference, an ASCII byte or a longer
  // character.
  for (std::size_t pos = 0; pos < html.size();) {
    const char zeichen = html[pos];
    if (zeichen == '<') {
      // With 0 the `<` falls through to the ASCII branch below and is written as it stands; a `&`
      // that starts no reference goes the same way.
      if (const std::size_t weiter = nimmTag(html, pos, text, gefunden); weiter > 0) {
        pos = weiter;
        continue;
      }
    } else if (zeichen == '&') {
      std::uint32_t wert = 0;
      const std::size_t laenge = leseReferenz(html, pos, wert);
      if (laenge > 0) {
        // Goes through `zeichen`, not `bytes`, so that a decoded blank joins the run around it. A
        // decoded `&lt;` is written at once and never read as a tag.
        text.zeichen(wert);
        pos += laenge;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(zeichen);
    if (byte < 0x80U) {
      text.zeichen(byte);
      ++pos;
      continue;
    }
    // A character of several bytes passes whole; a non-breaking space is a blank.
    std::uint32_t wert = 0;
    const std::size_t laenge = laengeUtf8(html.substr(pos), wert);
    if (laenge > 0 && wert == 0xA0U) {
      text.blank();
    } else {
      // A byte that starts no valid UTF-8 character passes unchanged on its own, and reading tries
      // again at the next byte.
      text.bytes(html.substr(pos, laenge > 0 ? laenge : 1));
    }
    pos += laenge > 0 ? laenge : 1;
  }
  std::string ergebnis = text.ergebnis();
  // Looks at the finished text because tags or references may split the signs: `&#36;&#36;x$$`
  // shows as `$$x$$` only after decoding.
  gefunden.formel = gefunden.formel || enthaeltTex(ergebnis);
  if (verlust != nullptr) {
    fuegeHinzu(*verlust, gefunden);
  }
  return ergebnis;
}

std::string beschreibeVerlust(std::string_view was, const HtmlVerlust& verlust) {
  std::vector<std::string_view> teile;
  if (verlust.bild) {
    teile.emplace_back("ein Bild, das im Text fehlt");
  }
  if (verlust.formel) {
    teile.emplace_back("eine Formel, deren Quelltext stehen bleibt");
  }
  if (verlust.tabelle) {
    teile.emplace_back("eine Tabelle, deren Zellen hintereinander stehen");
  }
  if (teile.empty()) {
    return {};
  }
  std::string text(was);
  text += " zeigt ";
  // Builds the list by position: with three parts the second follows `, ` and the third `, und `;
  // with two, the second follows `, und ` directly.
  for (std::size_t i = 0; i < teile.size(); ++i) {
    text += i == 0 ? "" : i + 1 == teile.size() ? ", und " : ", ";
    text += teile[i];
  }
  return text +
         "; eine Fragendatei traegt nur Text (bitte pruefen, ob die Frage so verstaendlich "
         "ist)";
}

// Uses the set in `kHtmlZeichen`, while `alsHtml` has its own list of cases. Both must name the
// same characters, or a caller that skips the conversion on true would pass one on unescaped.
bool bleibtAlsHtml(std::string_view text) {
  return bytewort::keinesVon(text, [](bytewort::Sechzehn bytes) { return aendertAlsHtml(bytes); });
}

std::string alsHtml(std::string_view text) {
  std::string html;
  // The least the result can need; each reference makes it longer and may allocate again.
  html.reserve(text.size());
  for (const char zeichen : text) {
    // Works byte by byte: in UTF-8 the bytes of a longer character are all 0x80 or above, so none
    // is mistaken for one of these five.
    switch (zeichen) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        // The number form, since `&apos;` is not among HTML 4's names. `leseReferenz` reads all
        // five references back.
        html += "&#39;";
        break;
      default:
        html += zeichen;
        break;
    }
  }
  return html;
}
