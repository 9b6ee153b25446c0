// The hand-over message on any bytes. A message read whole must be exactly
// what Message makes of its files: nothing is taken that a sender could not
// have meant.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TSingleInstance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray empfangen(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<std::string> dateien;
    if (TSingleInstance::Read(empfangen, dateien) != TSingleInstance::TState::Complete) return 0;
    const auto nachricht = TSingleInstance::Message(dateien);
    if (!nachricht || *nachricht != empfangen) std::abort();
    return 0;
}
