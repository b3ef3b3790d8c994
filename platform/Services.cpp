/*
 * Holds one copy of the service pointers: services() gives what installServices last stored, and
 * all of them are null before that.
 */
#include "Services.h"

namespace platform {
namespace {
Services installed;
}

void installServices(const Services &services) { installed = services; }
const Services &services() { return installed; }

} // namespace platform
