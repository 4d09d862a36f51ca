/*
 * Hashes through Nettle in one pass, with no state between calls.
 */
#include "Sha256.h"

#include <nettle/sha2.h>

// A shorter array would get a truncated digest.
static_assert(SHA256_DIGEST_SIZE == std::tuple_size_v<Sha256Digest>);

Sha256Digest sha256(std::string_view bytes)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t *>(bytes.data()));
    Sha256Digest digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}
