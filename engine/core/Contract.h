#pragma once
// Contract checks at the engine's edges and on the runtime core's invariants. A broken contract
// is a programming error: it is reported with its place to the contract handler, which by
// default logs it and aborts. Tests install a handler that throws, to see a check fire.
namespace veltrane {

struct ContractBreach {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using ContractHandler = void (*)(const ContractBreach&);

// Returns the handler in force before; null puts back the default. A handler that returns
// (rather than throwing) is followed by the default's abort.
ContractHandler set_contract_handler(ContractHandler handler);

void contract_broken(const char* condition, const char* message, const char* file, int line);

} // namespace veltrane

#define VELTRANE_EXPECTS(condition, message)                                                       \
    ((condition) ? void(0) : ::veltrane::contract_broken(#condition, message, __FILE__, __LINE__))

// For checks on hot paths (every handle dereference): the debug build only.
#ifdef NDEBUG
#define VELTRANE_DEBUG_EXPECTS(condition, message) void(0)
#else
#define VELTRANE_DEBUG_EXPECTS(condition, message) VELTRANE_EXPECTS(condition, message)
#endif
