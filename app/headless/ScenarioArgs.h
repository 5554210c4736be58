#pragma once
// Reading the arguments of a scenario command. Each reader returns false and sets `error` to
// a message naming the argument when the word is missing or not of the right kind.
#include "app/headless/CommandTable.h"
#include "app/headless/ScenarioValue.h"

#include <string>

namespace veltrane {

class TypeInfo;
struct FieldInfo;
struct StaticFieldInfo;

class ScenarioArgs {
public:
    // Exactly `n` arguments (or between `min` and `max`), described by `usage` in the message.
    static bool expect_count(const ScenarioCall& call, size_t min, size_t max, const char* usage,
                             std::string& error);
    static bool read_int(const ScenarioCall& call, size_t i, int64_t& out, std::string& error);
    static bool read_decimal(const ScenarioCall& call, size_t i, double& out, std::string& error);
    static bool read_bool(const ScenarioCall& call, size_t i, bool& out, std::string& error);
    static bool read_seconds(const ScenarioCall& call, size_t i, double& out, std::string& error);
    // "Type.name" into its two halves.
    static bool split_member(const std::string& word, std::string& type, std::string& member,
                             std::string& error);
    // "Class.field" as a process-wide value.
    static const StaticFieldInfo* find_static(const std::string& word, std::string& error);
    static const FieldInfo* find_field(const TypeInfo& type, const std::string& name,
                                       std::string& error);
};

} // namespace veltrane
