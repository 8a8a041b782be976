/*
 * Makes time-based identifiers with libuuid and returns them as text.
 */
#include "platform/uuid.h"

#include <uuid/uuid.h>

namespace platform {

std::string NewUuid() {
    uuid_t id;
    uuid_generate_time(id);
    // Room for 36 characters and the terminating zero.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

}  // namespace platform
