/*
 * Keeps the recorded operation names in one process-wide list that lasts until reset(). It takes
 * no lock, and all() returns the live list, not a snapshot.
 */
#include "engine/services/AdCallRecord.h"

#include <algorithm>

namespace veltrane {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

} // namespace

void AdCallRecord::record(std::string_view operation) {
    calls().emplace_back(operation);
}

int AdCallRecord::count(std::string_view operation) {
    return int(std::count(calls().begin(), calls().end(), operation));
}

const std::vector<std::string>& AdCallRecord::all() {
    return calls();
}

void AdCallRecord::reset() {
    calls().clear();
}

} // namespace veltrane
