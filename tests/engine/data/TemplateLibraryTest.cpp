/*
 * Checks how templates are loaded by name, kept, copied and refused. A lookup yields one kept
 * object tree whose references point inside itself; instantiating it gives a live tree whose
 * references must point at the copy's own parts. The kept tree is shared by all its copies, so the
 * tests also look back at it after copying. Templates given as text go under the same kind of name
 * as file templates and can be replaced or cleared. The last test runs in a process of its own,
 * because it is about destruction at exit.
 */
#include "engine/data/TemplateLibrary.h"

#include "engine/data/ContentFolder.h"
#include "tests/engine/data/DataFixture.h"

#include <cstdlib>

namespace veltrane::test {
namespace {

using Templates = DataFixture;

TEST_F(Templates, ATemplateIsReadOnceAndNeverLive) {
    // The second lookup is compared by address, so an equal tree read again would fail. The
    // journal check at the end covers all of the test, loading included.
    const SceneObject* civilian = TemplateLibrary::get("parts/civilian");
    ASSERT_NE(civilian, nullptr);
    EXPECT_EQ(TemplateLibrary::get("parts/civilian"), civilian) << "kept after the first use";
    EXPECT_EQ(civilian->scene(), nullptr);
    EXPECT_FALSE(civilian->is_live());
    EXPECT_EQ(civilian->name, "civilian");
    EXPECT_EQ(civilian->tag, "Innocent");
    EXPECT_EQ(civilian->layer, layer_from_name("Character"));

    Probe* body = civilian->get_component<Probe>();
    SceneObject* head = civilian->find_path("Head");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(body->target.get(), head);
    EXPECT_EQ(body->buddy.get(), head->get_component<Probe>());
    EXPECT_EQ(pointed(body->targets),
              (std::vector<const SceneObject*>{civilian, head, civilian->find_path("Body/Arm")}))
        << "\".\" is the root, a leading '/' names the root first";
    EXPECT_EQ(head->get_component<Probe>()->buddy.get(), body) << "\"\" is the root";
    EXPECT_TRUE(journal().empty()) << "a template never wakes";
}

TEST_F(Templates, ReferencesInsideACopyPointAtTheCopy) {
    const SceneObject* civilian = TemplateLibrary::get("parts/civilian");
    ASSERT_NE(civilian, nullptr);
    SceneObject* copy = Runtime::instantiate(*civilian, Vec3(0, 0, 5), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "civilian(Clone)");
    EXPECT_TRUE(copy->active_in_hierarchy());
    SceneObject* head = copy->find_path("Head");
    Probe* body = copy->get_component<Probe>();
    EXPECT_EQ(body->target.get(), head);
    EXPECT_EQ(body->buddy.get(), head->get_component<Probe>());
    // Each element is compared with a reference to an object of the copy. A list carried over
    // unchanged would still name the template's objects and fail here.
    EXPECT_EQ(body->targets, (std::vector<Ref<SceneObject>>{ref(copy), ref(head),
                                                            ref(copy->find_path("Body/Arm"))}));
    EXPECT_EQ(head->get_component<Probe>()->buddy.get(), body);
    EXPECT_EQ(civilian->get_component<Probe>()->target.get(), civilian->find_path("Head"))
        << "the template keeps its own";
}

// Two levels of remapping are covered: "First" and "Second" are copies of another template placed
// inside the squad, and then the whole squad is copied again.
TEST_F(Templates, TemplatesPlacedInATemplateAreRemappedOnEveryCopy) {
    const SceneObject* squad = TemplateLibrary::get("parts/squad");
    ASSERT_NE(squad, nullptr);
    SceneObject* first = squad->find_path("First");
    SceneObject* second = squad->find_path("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->active_self());
    EXPECT_EQ(first->get_component<Probe>()->target.get(), first->find_path("Head"))
        << "placed copies are remapped";
    EXPECT_EQ(second->find_path("Head")->get_component<Probe>()->target.get(), first)
        << "override from the file root";
    // The override above was meant for the head of "Second". The same field on the head of "First"
    // stays null, so an override reaches one placed copy and not its sibling.
    EXPECT_EQ(first->find_path("Head")->get_component<Probe>()->target.get(), nullptr);

    SceneObject* copy = Runtime::instantiate(*squad);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Squad(Clone)");
    SceneObject* c_first = copy->find_path("First");
    SceneObject* c_second = copy->find_path("Second");
    EXPECT_EQ(c_first->name, "First") << "children keep their names";
    Probe* leader = copy->get_component<Probe>();
    EXPECT_EQ(leader->target.get(), c_second->find_path("Head"));
    EXPECT_EQ(leader->buddy.get(), c_first->find_path("Head")->get_component<Probe>());
    EXPECT_EQ(c_second->find_path("Head")->get_component<Probe>()->target.get(), c_first);
    // This reference points at the placed copy's own root, and it must stay with that root instead
    // of moving up to the squad's.
    EXPECT_EQ(c_second->get_component<Probe>()->targets[0].get(), c_second);
}

TEST_F(Templates, ARefusedTemplateIsLoggedEachTimeAndStaysRefused) {
    const std::string message = "templates/parts/bad_field.json: /children/0/components/0/counter: "
                                "expected a whole number, found 1.5";
    EXPECT_EQ(TemplateLibrary::get("parts/bad_field"), nullptr);
    EXPECT_TRUE(Log::contains(message));
    // Emptying the log here makes the later check speak of the second lookup alone, since the
    // first one has already logged the same message.
    Log::clear();
    std::string error;
    EXPECT_EQ(TemplateLibrary::get("parts/bad_field", error), nullptr);
    EXPECT_EQ(error, message);
    EXPECT_FALSE(Log::contains(message)) << "the quiet form does not log";

    EXPECT_EQ(TemplateLibrary::get("parts/none"), nullptr);
    EXPECT_TRUE(
        Log::contains("unknown template \"parts/none\" (no file templates/parts/none.json)"));
    EXPECT_EQ(TemplateLibrary::get("../scenes/MyLevels", error), nullptr);
    EXPECT_EQ(error, "template name \"../scenes/MyLevels\" is not allowed");
    EXPECT_EQ(TemplateLibrary::add_from_text("/x", "{\"name\": \"X\"}", error), nullptr);
    EXPECT_EQ(error, "template name \"/x\" is not allowed");
}

// The same name goes through accept, replace, refuse and clear in turn, so each check depends on
// the state the step before it left. After a replacement the name is looked up again instead of
// going through the earlier pointer.
TEST_F(Templates, TextTemplatesReplaceByNameAndClearForgetsThem) {
    std::string error;
    const SceneObject* a =
        TemplateLibrary::add_from_text("inline/box", R"({"name": "Box"})", error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(TemplateLibrary::get("inline/box"), a);
    const SceneObject* b =
        TemplateLibrary::add_from_text("inline/box", R"({"name": "Crate"})", error);
    ASSERT_NE(b, nullptr) << error;
    EXPECT_EQ(TemplateLibrary::get("inline/box")->name, "Crate");
    EXPECT_EQ(TemplateLibrary::add_from_text("inline/box", R"({"name": 3})", error), nullptr);
    EXPECT_EQ(error, "templates/inline/box.json: /name: expected a text in double quotes, found 3");
    EXPECT_EQ(TemplateLibrary::get("inline/box")->name, "Crate")
        << "a refused text leaves the kept one";
    TemplateLibrary::clear();
    // No text stands behind the name once the library is cleared, so the lookup fails.
    EXPECT_EQ(TemplateLibrary::get("inline/box", error), nullptr);
}

TEST(TemplateLibraryExit, CopiesHeldAtExitLeaveNoDanglingRegistry) {
    // A fresh process, so the library is built before the registries its copies join, and a
    // library destroyed at exit would reach them after they are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must find the template and then get through the static destructors that std::exit
    // runs. Status 2 tells a failed lookup from a crash during destruction, which would end the
    // process without a normal exit code.
    EXPECT_EXIT(
        {
            use_content_folder();
            std::string error;
            std::exit(TemplateLibrary::get("characters/humanoid", error) ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace veltrane::test
