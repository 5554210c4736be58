/*
 * Holds one process-wide contract handler and passes a broken contract to it, then reports to
 * stderr and aborts unless the handler throws.
 */
#include "engine/core/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace veltrane {

namespace {

ContractHandler& handler() {
    // A function-local static is ready even when another file's static initialisation calls in.
    static ContractHandler h = nullptr;
    return h;
}

} // namespace

ContractHandler set_contract_handler(ContractHandler h) {
    ContractHandler before = handler();
    handler() = h;
    return before;
}

void contract_broken(const char* condition, const char* message, const char* file, int line) {
    const ContractBreach breach{condition, message, file, line};
    if (ContractHandler h = handler()) h(breach);
    // Straight to stderr: the log may be what broke.
    std::fprintf(stderr, "veltrane: broken contract at %s:%d: %s (%s)\n", file, line, message,
                 condition);
    std::abort();
}

} // namespace veltrane
