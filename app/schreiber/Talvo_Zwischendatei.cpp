/*
 * Copies a descriptor to its end into a temporary file that can then be opened by name, and
 * removes that file when the object goes.
 */
#include "Talvo_Zwischendatei.h"

#include <cerrno>
#include <cstdlib>

#include "EInOutError.h"
#include "TFileLayer.h"

TZwischenDatei::~TZwischenDatei() {
    if (fd_ >= 0) dateien_.Close(fd_);
    // name_ stays set after Fuelle, even one that threw halfway through the copy, so the file is
    // removed in both cases.
    if (!name_.empty()) dateien_.Remove(name_);
}

void TZwischenDatei::Fuelle(int fd, const std::string& eingabe) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string ordner = tmp && *tmp ? tmp : "/tmp";
    fd_ = dateien_.CreateTemp(ordner + "/talvo-export-", name_);
    if (fd_ < 0) throw EExportFehler(ordner, -fd_);

    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique<char[]>(kBlock);
    for (;;) {
        const ssize_t n = dateien_.Read(fd, block.get(), kBlock);
        if (n < 0) throw EExportFehler(eingabe, static_cast<int>(-n));
        if (n == 0) break;
        // Write may take fewer bytes than offered, so the rest is offered again from done.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                dateien_.Write(fd_, block.get() + done, static_cast<std::size_t>(n - done));
            if (w < 0) throw EExportFehler(ordner, static_cast<int>(-w));
            done += w;
        }
    }
    // Closed now, so that the reader does not take the file for one being written.
    dateien_.Close(fd_);
    // Keeps the destructor from closing the same descriptor number a second time.
    fd_ = -1;
}
