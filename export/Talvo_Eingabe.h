// One input of talvo-export read into a model: a file as it is, standard input
// and named pipes through the spool.
#pragma once

#include <string>

class TAdisModell;
class TArbeit;
class TFileLayer;
class TZwischenDatei;

// Reads datei ("-" for standard input) into modell; name is what messages
// call it. zwischen must outlive the model. Raises EInOutError (reading,
// its message naming the file where it is no regular one) and EExportFehler
// (the spool).
void LiesEingabe(const std::string& datei, const std::string& name, bool lf,
                 TZwischenDatei& zwischen, TAdisModell& modell, TFileLayer& dateien,
                 TArbeit* arbeit = nullptr);
