/*
 * Defines the German usage text as one constant string, which can be written out in a single call.
 */
#include "Talvo_ExportHilfe.h"

// Adjacent literals are joined without a break, so each output line needs its own \n. The extern
// declaration in the included header gives this const pointer external linkage; without it the
// name would be local to this file and other files could not link to it.
const char* const kExportHilfe =
    "Aufruf: talvo-export [Optionen] DATEI\n"
    "Gibt den Inhalt einer ADIS-Datei so aus, wie ihn der Talvo-Betrachter zeigt.\n"
    "\n"
    "Ohne Option: die ganze Datei als JSON (UTF-8), ein Objekt je Entität mit\n"
    "\"entity\", \"fields\", \"lines\" (die gespeicherten Wertzeilen) und \"rows\"\n"
    "(der Text jeder Zelle, wie ihn das Raster zeigt).\n"
    "\n"
    "  --csv N        nur Entität N (ab 1 gezählt) als CSV für Tabellenkalkulationen:\n"
    "                 Kopfzeile mit den Itemnummern, dann eine Zeile je Wertzeile;\n"
    "                 UTF-8 mit Byte-Order-Mark\n"
    "  --separator Z  Trennzeichen für CSV (Vorgabe: Semikolon; \"tab\" für Tabulator)\n"
    "  --summary      je Entität eine Zeile: laufende Nummer, Entität, Zahl der\n"
    "                 Felder, Zahl der Wertzeilen (durch Tabulatoren getrennt)\n"
    "  --underscore   Leerzeichen in Werten als Unterstrich zeigen\n"
    "  -o AUSGABE     in die Datei AUSGABE schreiben statt auf die Standardausgabe;\n"
    "                 niemals in die Eingabedatei\n"
    "  --help         diese Hilfe\n"
    "  --version      die Versionsnummer\n"
    "\n"
    "Exit-Status: 0 in Ordnung, 1 Lese- oder Schreibfehler, 2 falscher Aufruf.\n";

