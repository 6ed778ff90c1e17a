#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the version information back out of the Windows executable and checks every field.

Usage: versionsinfo.py vexaro.exe   (needs Debian's python3-pefile)
"""
import sys

import pefile

ERWARTET = {
    "CompanyName": "Vexaro-Team",
    "FileDescription": "Quizspiel f\u00fcr Wissbegierige",
    "FileVersion": "1.0",
    "InternalName": "Vexaro",
    "LegalCopyright": "Copyright (C) 2026 Vexaro-Team",
    "OriginalFilename": "Vexaro 2010",
    "ProductName": "Vexaro",
    "ProductVersion": "2010",
}
NUMMER = (1, 1, 1, 129)


def main():
    pe = pefile.PE(sys.argv[1])
    fehler = []
    if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]:
        fehler.append(f"not a console program: subsystem {pe.OPTIONAL_HEADER.Subsystem}")
    fest = pe.VS_FIXEDFILEINFO[0]
    for name, hoch, tief in (("file", fest.FileVersionMS, fest.FileVersionLS),
                             ("product", fest.ProductVersionMS, fest.ProductVersionLS)):
        nummer = (hoch >> 16, hoch & 0xFFFF, tief >> 16, tief & 0xFFFF)
        if nummer != NUMMER:
            fehler.append(f"{name} version {nummer}, expected {NUMMER}")
    bloecke, uebersetzungen = {}, []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for tabelle in info.StringTable:
                bloecke[tabelle.LangID.decode()] = {
                    k.decode(): v.decode() for k, v in tabelle.entries.items()}
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                uebersetzungen.extend(
                    f"{k.decode() if isinstance(k, bytes) else k}={v.decode() if isinstance(v, bytes) else v}"
                    for k, v in var.entry.items())
    if list(bloecke) != ["040704E4"] and list(bloecke) != ["040704e4"]:
        fehler.append(f"string blocks {list(bloecke)}, expected 040704E4")
    felder = next(iter(bloecke.values()), {})
    for name, wert in ERWARTET.items():
        if felder.get(name) != wert:
            fehler.append(f"{name}: {felder.get(name)!r}, expected {wert!r}")
    if uebersetzungen != ["Translation=0x0407 0x04e4"]:
        fehler.append(f"translation {uebersetzungen}, expected German 0x0407 with code page 1252")
    print("\n".join(fehler) or "version information as expected")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
