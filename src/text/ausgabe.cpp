// SPDX-License-Identifier: MIT
#include "text/ausgabe.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

std::string beschreibeFehler(int fehlernummer, Vorgang vorgang) {
  switch (fehlernummer) {
    case ENOENT:
      // Writing makes the file: what is missing is its folder.
      return vorgang == Vorgang::schreiben ? "Ordner nicht gefunden" : "nicht gefunden";
    case EACCES:
    case EPERM:
    case EROFS:
      return "keine Berechtigung";
    case EISDIR:
      return "ist ein Ordner";
    case ENOSPC:
      return "kein Platz mehr auf dem Geraet";
    case EBADF:
      return "ist geschlossen";  // said of the input as of the output
    case EIO:
      return "Ein-/Ausgabefehler";
    case EPIPE:
      return "der Empfaenger hat die Verbindung geschlossen";
    case EFBIG:
      return "die Datei ist zu gross";
    case 0:
      return "unbekannter Fehler";
    default:
      return "Systemfehler " + std::to_string(fehlernummer);
  }
}

int beendeAusgabe(const char* programm, int status, int fehlstatus) {
  std::cout.flush();
  // errno still holds the reason of the write that failed: nothing since has touched it.
  const bool verloren = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!verloren) {
    return status;
  }
  const int fehlernummer = errno;
  std::cerr << programm
            << ": Ausgabe fehlgeschlagen: " << beschreibeFehler(fehlernummer, Vorgang::schreiben)
            << std::endl;
  return fehlstatus;
}
