// The help text of talvo-vergleich (German, UTF-8).
#pragma once

extern const char* const kVergleichenHilfe;
