/*
 * Provokes contract breaches and compares their messages. The fixture swaps the contract handler
 * for one that throws, so a breach unwinds out of the failing call to breach_of, which turns it
 * into a string the test can compare.
 */
#include "engine/core/Contract.h"
#include "engine/input/Input.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>
#include <stdexcept>
#include <string>

using namespace veltrane;
using namespace veltrane::test;

namespace {

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A handler tests can catch: the breach as an exception carrying its message.
class Contracts : public RuntimeFixture {
protected:
    // The handler goes in after the base SetUp and comes out before the base TearDown, so the
    // fixture's own work runs under the usual handler.
    void SetUp() override {
        RuntimeFixture::SetUp();
        before_ = set_contract_handler([](const ContractBreach& b) { throw Broken(b.message); });
    }
    void TearDown() override {
        set_contract_handler(before_);
        RuntimeFixture::TearDown();
    }

    // Returns an empty string when nothing was breached. Only Broken is caught; another exception
    // passes through and fails the test.
    template <class F> std::string breach_of(F&& f) {
        try {
            f();
        } catch (const Broken& b) {
            return b.what();
        }
        return "";
    }

    ContractHandler before_ = nullptr;
};

TEST_F(Contracts, TheRuntimeCoreRefusesWhatCannotBe) {
    EXPECT_EQ(breach_of([] { Runtime::frame(-0.1f); }),
              "a frame lasts a finite time that is not negative");
    EXPECT_EQ(breach_of([] { Runtime::frame(std::nanf("")); }),
              "a frame lasts a finite time that is not negative");
    Probe* p = Runtime::create_object("Nested")->add_component<Probe>();
    // The inner call breaches while the outer frame is still running, so the exception unwinds
    // through both. The hook is then cleared, and a plain frame must work again, which shows that
    // the running mark did not stick.
    p->on_update = [](Probe&) { Runtime::frame(1.0f / 60); };
    EXPECT_EQ(breach_of([] { Runtime::frame(1.0f / 60); }), "a frame is run from inside a frame");
    p->on_update = nullptr;
    EXPECT_EQ(breach_of([] { Runtime::frame(1.0f / 60); }), "")
        << "a broken frame leaves the next one free";
    EXPECT_EQ(breach_of([] { Input::queue_key(Key::Count, true); }), "Key::Count names no key");
    EXPECT_EQ(breach_of([] { (void)Input::get_touch(0); }),
              "a touch index outside the touches of this frame");
}

TEST_F(Contracts, ADeadRefIsCaughtWhereItIsDereferencedInTheDebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in the debug build";
#else
    SceneObject* o = Runtime::create_object("Gone");
    Ref<SceneObject> ref(o);
    EXPECT_EQ(breach_of([&] { (void)ref->name; }), "");
    Runtime::destroy(o);
    // The object goes at the end of this frame; until then the Ref still points to it.
    frames(1);
    EXPECT_EQ(breach_of([&] { (void)ref->name; }),
              "a Ref to something destroyed (or never set) is dereferenced");
    // Stands outside breach_of, so a breach here would fail the test by itself.
    EXPECT_FALSE(ref) << "testing it stays free";
#endif
}

} // namespace
