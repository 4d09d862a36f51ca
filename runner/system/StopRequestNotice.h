#pragma once

#include <cstddef>

// The notice as the signal handlers of each system write it.
namespace StopRequest {

// Hands WRITE the notice last set. Safe in a signal handler, on any thread
// and on several at once: it only reads atomics and a buffer no setNotice
// writes meanwhile.
void writeNotice(void (*write)(const char *text, std::size_t size));

} // namespace StopRequest
