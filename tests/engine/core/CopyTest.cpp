/*
 * Copies object trees with instantiate and checks which references follow the copy, then covers
 * lookups by name, path and tag. Source objects are wired together through Probe fields, and the
 * copy's fields are compared with its own children or with objects outside the tree. The journal
 * records the hooks that ran, which shows when the copy came to life.
 */
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using Copies = RuntimeFixture;
using Strings = std::vector<std::string>;

TEST_F(Copies, CopiesAreNamedCloneAndRemapReferencesInside) {
    SceneObject* outside = Runtime::create_object("Player");
    // Objects in this scene do not wake, so the tree is a dormant template like a prefab.
    Scene holder("holder", -1);
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Enemy"));
    Probe* rp = root->add_component<Probe>();
    holder.add_root(std::make_unique<SceneObject>("spare"));
    // Build children on the not-live holder scene.
    auto head_owned = std::make_unique<SceneObject>("Head");
    Probe* hp = head_owned->add_component<Probe>();
    SceneObject* head = holder.add_root(std::move(head_owned));
    head->set_parent(root, false);
    auto body_owned = std::make_unique<SceneObject>("Body");
    SceneObject* body = holder.add_root(std::move(body_owned));
    body->set_parent(root, false);
    body->set_active(false);
    rp->label = "root";
    hp->label = "head";
    rp->target = ref(head);
    rp->buddy = ref(hp);
    // Two entries point inside the tree and one outside, so a single list covers both rules: the
    // first two must change in the copy, the last must not.
    rp->targets = {ref(head), ref(body), ref(outside)};
    hp->target = ref(outside);
    hp->counter = 7;
    // Leaves only the hooks of the copy to compare.
    journal().clear();

    SceneObject* copy = instantiate(*root, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    SceneObject* copy_head = copy->find_child("Head");
    SceneObject* copy_body = copy->find_child("Body");
    ASSERT_NE(copy_head, nullptr);
    ASSERT_NE(copy_body, nullptr);
    EXPECT_FALSE(copy_body->active_self());
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));

    Probe* crp = copy->get_component<Probe>();
    Probe* chp = copy_head->get_component<Probe>();
    EXPECT_EQ(crp->label, "root");
    EXPECT_EQ(chp->counter, 7);
    EXPECT_EQ(crp->target.get(), copy_head);
    EXPECT_EQ(crp->buddy.get(), chp);
    EXPECT_EQ(crp->targets,
              (std::vector<Ref<SceneObject>>{ref(copy_head), ref(copy_body), ref(outside)}));
    EXPECT_EQ(chp->target.get(), outside) << "references outside the copy stay";
    // Live at once: awake and on_enable ran inside instantiate.
    EXPECT_EQ(entries(), (Strings{"root.awake", "root.enable", "head.awake", "head.enable"}));
}

TEST_F(Copies, ACopyOfALiveObjectIsIndependentAndRemovalNullsHandles) {
    SceneObject* original = Runtime::create_object("Bullet");
    Probe* p = original->add_component<Probe>();
    // A reference to the object itself counts as inside, so the copy must point to itself and not
    // back at the original.
    p->target = ref(original);
    SceneObject* copy = instantiate(*original);
    EXPECT_EQ(copy->name, "Bullet(Clone)");
    EXPECT_EQ(copy->get_component<Probe>()->target.get(), copy);
    // From here on this variable hides the helper function ref, which is why the next handle is
    // built from its type.
    Ref<SceneObject> ref(copy);
    Ref<Probe> probe(copy->get_component<Probe>());
    destroy(copy);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Destroying the copy must leave the original and its component in place.
    EXPECT_EQ(Runtime::find("Bullet")->get_component<Probe>(), p);
}

TEST_F(Copies, LookupsSeeActiveObjectsInHierarchyOrderAndPathsReachInactiveChildren) {
    SceneObject* a = Runtime::create_object("Canvas");
    SceneObject* panel = Runtime::create_object("Panel", a);
    SceneObject* hidden = Runtime::create_object("Hidden", panel);
    hidden->tag = "Criminal";
    hidden->set_active(false);
    SceneObject* t1 = Runtime::create_object("T1");
    SceneObject* t2 = Runtime::create_object("T2", a);
    // T1 was created first, but T2 sits under Canvas, which comes before T1 in the hierarchy, so
    // the expected list is T2, T1. Hidden carries the tag too and is left out for being inactive.
    t1->tag = t2->tag = "Criminal";
    EXPECT_EQ(find("Hidden"), nullptr);
    EXPECT_EQ(Runtime::find_path("Canvas/Panel/Hidden"), hidden);
    // A number in brackets picks a child by position: child 0 of Canvas is Panel, and child 0 of
    // Panel is Hidden.
    EXPECT_EQ(Runtime::find_path("Canvas/[0]/[0]"), hidden);
    EXPECT_EQ(find_all_with_tag("Criminal"), (std::vector<SceneObject*>{t2, t1}));
    a->set_active(false);
    EXPECT_EQ(Runtime::find_path("Canvas/Panel"), nullptr) << "the first name must be active";
    // T2 went inactive along with Canvas, which leaves T1 as the first match.
    EXPECT_EQ(find_with_tag("Criminal"), t1);
}
