// The German help text of talvo-pruefen.
#pragma once

extern const char* const kPruefenHilfe;
