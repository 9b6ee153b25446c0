// The German help text of talvo-export.
#pragma once

extern const char* const kExportHilfe;
