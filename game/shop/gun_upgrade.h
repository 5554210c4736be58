#pragma once
// The second, smaller rifle shop: four rifles of its own with their prices, ownership and stat
// bars, and a close-up of each part's variants through `follow_camera`. Nothing else in the
// game opens it or reads what it stores; it lives in a developer scene.
//
// Browsing moves the stored `gun` itself, which the missions and the main shop read as the
// equipped rifle; so the rifle equipped when the screen opened is put back when it closes
// (Close, or the scene going away), and no rifle the main shop never sold is ever left equipped.
// The browsed rifle's name, stats and buy button follow each browse (IDi follows `gun`).
//
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace veltrane {

class Text;
class follow_camera;

class gun_upgrade : public Behaviour {
    VELTRANE_COMPONENT(gun_upgrade, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;

    Objects guns;
    Ref<SceneObject> gunn; // the shown rifle's part holder (tag "gun_in")
    Objects scope, muzzle, magazine, ammo;
    Ref<SceneObject> spawn_point; // not read
    Ref<SceneObject> left_btn, right_btn, back_btn, buy_btn, parts_buy_btn;
    int IDi = 0, IDii = 0, parts = 0;
    Ref<follow_camera> foc;
    Ref<SceneObject> Damage, Range, Zoom,
        Stability; // stat rows: a slider, the text its fifth child
    Ref<Text> Name;

    // The part browse state has been set up.
    static inline bool temp = false;

    struct Rifle {
        const char* name;
        int price;
        float damage, range, zoom, stability;
        const char *damage_text, *range_text, *zoom_text, *stability_text;
    };
    static const Rifle catalogue[4];

    static void describe(TypeBuilder<gun_upgrade>& t);

    void start() override;
    void update() override;
    void on_destroy() override;

    void Right_gun();
    void Left_gun();
    void check_Gun_purchase();
    void Buy_Gun();
    void Scope_Upgrade();
    void Muzzle_Upgrade();
    void Magazine_Upgrade();
    void Ammo_Upgrade();
    void Right_Parts();
    void Left_Parts();
    void Buy_Parts();
    void Left_Right_btns_on();
    void Left_Right_btns_off();
    // Leaves for the menu with the equipped rifle put back.
    void Close();

private:
    void fill_stats(int g);
    void build_part_lists();
    void after_browse();
    void test_purchase(int g);
    void restore_equipped();
    // The list and the stored-key stem of the part whose follow_camera flag is set; null if none.
    Objects* flagged_part(std::string_view* stem = nullptr);

    int equipped_before_ = 0;
    bool restored_ = true; // until start has read what to restore
};

} // namespace veltrane
