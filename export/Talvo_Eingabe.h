// One input of talvo-export read into a model: a file as it is, standard input
// and named pipes through the spool.
#pragma once

#include <optional>
#include <string>

#include "Talvo_Leser.h"

class TAdisModell;
class TArbeit;
class TFileLayer;
class TZwischenDatei;

// Reads datei ("-" for standard input) into modell; name is what messages
// call it. zwischen must outlive the model. Raises EInOutError (reading,
// its message naming the file where it is no regular one) and EExportFehler
// (the spool). A file whose lines end in LF alone is not read without lf.
TLeseErgebnis LiesEingabe(const std::string& datei, const std::string& name, bool lf, bool ohneKopf,
                          TZwischenDatei& zwischen, TAdisModell& modell, TFileLayer& dateien,
                          TArbeit* arbeit = nullptr);
// Why what was read is not the file as its writer meant it, with the option
// that reads it: lines that end in LF alone, or no "DH" at the start. None
// where nothing is wrong; such a file fails the export.
[[nodiscard]] std::optional<std::string> NichtWieGemeint(const TLeseErgebnis& ergebnis);
