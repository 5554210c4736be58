// The test program is the application here: it builds the engine context before any test runs.
#include "engine/EngineContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { context_ = std::make_unique<veltrane::EngineContext>(); }
    void TearDown() override { context_.reset(); }

private:
    std::unique_ptr<veltrane::EngineContext> context_;
};

[[maybe_unused]] ::testing::Environment* const engine_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace
