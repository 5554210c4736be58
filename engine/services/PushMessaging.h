#pragma once
// Push messaging, local: registration succeeds without a network and hands out a token made on
// the device. The token is never logged or written to the progress store; it reaches only the
// call-back, on the main thread between frames.
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace veltrane {

class PushMessaging {
public:
    static bool register_device(Handle target = {},
                                std::function<void(const std::string& token)> on_token = {});
    static bool registered();
    static void reset();
};

} // namespace veltrane
