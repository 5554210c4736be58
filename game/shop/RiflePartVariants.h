/*
 * Holds 28 object lists as separate named members, so that reflection can bind them by name, and
 * gives indexed access to the same members through a rifle and part number. A screen gets both by
 * having this struct's members as its own: `describe_variants` registers them under the screen's
 * type, and `variants` later finds the matching list. The lists start empty and nothing here fills
 * or resizes them, so a caller still has to check a level index against the list's size.
 */
#pragma once
// The part variants (levels 0 to 3) of scope, muzzle, magazine and ammunition on each of the
// seven rifle models, as both rifle screens of the menu scene hold them; number N is rifle N - 1.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shop/ShopTables.h"

#include <array>
#include <utility>
#include <vector>

namespace veltrane {

// A declaration is enough here, because the builder is used only inside a template; its full
// definition must be visible where `describe_variants` is instantiated.
template <class T> class TypeBuilder;

struct RiflePartVariants {
    using Objects = std::vector<Ref<SceneObject>>;

    // In these lists the position is the part level, so reordering the entries changes which model
    // a stored level shows.
    Objects Gun1Scopes, Gun1Muzzles, Gun1Magazines, Gun1Ammos;
    Objects Gun2Scopes, Gun2Muzzles, Gun2Magazines, Gun2Ammos;
    Objects Gun3Scopes, Gun3Muzzles, Gun3Magazines, Gun3Ammos;
    Objects Gun4Scopes, Gun4Muzzles, Gun4Magazines, Gun4Ammos;
    Objects Gun5Scopes, Gun5Muzzles, Gun5Magazines, Gun5Ammos;
    Objects Gun6Scopes, Gun6Muzzles, Gun6Magazines, Gun6Ammos;
    Objects Gun7Scopes, Gun7Muzzles, Gun7Magazines, Gun7Ammos;

    // The variant list of `part` (in the order of `shop::parts`) on rifle `rifle` (0 to 6);
    // null outside.
    const Objects* variants(int rifle, int part) const {
        using Row = std::array<const Objects*, shop::part_count>;
        // The columns must stay in the order of `shop::parts`, since `part` picks the column
        // directly. For example, rifle 2 with part 1 gives `Gun3Muzzles`. The table holds
        // addresses of this object's members, so the result points at the live list and is valid
        // as long as the object is.
        const std::array<Row, 7> lists = {{
            {&Gun1Scopes, &Gun1Muzzles, &Gun1Magazines, &Gun1Ammos},
            {&Gun2Scopes, &Gun2Muzzles, &Gun2Magazines, &Gun2Ammos},
            {&Gun3Scopes, &Gun3Muzzles, &Gun3Magazines, &Gun3Ammos},
            {&Gun4Scopes, &Gun4Muzzles, &Gun4Magazines, &Gun4Ammos},
            {&Gun5Scopes, &Gun5Muzzles, &Gun5Magazines, &Gun5Ammos},
            {&Gun6Scopes, &Gun6Muzzles, &Gun6Magazines, &Gun6Ammos},
            {&Gun7Scopes, &Gun7Muzzles, &Gun7Magazines, &Gun7Ammos},
        }};
        if (rifle < 0 || rifle >= 7 || part < 0 || part >= shop::part_count) return nullptr;
        return lists[static_cast<size_t>(rifle)][static_cast<size_t>(part)];
    }

    Objects* variants(int rifle, int part) {
        // `as_const` selects the const overload, without which this would call itself. Casting the
        // const away is valid because this overload runs only on a non-const object.
        return const_cast<Objects*>(std::as_const(*this).variants(rifle, part));
    }

    // The fields in the screen's reflection, where its own list places them.
    template <class Screen> static void describe_variants(TypeBuilder<Screen>& t) {
        // The compiler checks the member pointers but not the strings, so a renamed list needs
        // both changed together.
        t.field("Gun1Scopes", &Screen::Gun1Scopes)
            .field("Gun1Muzzles", &Screen::Gun1Muzzles)
            .field("Gun1Magazines", &Screen::Gun1Magazines)
            .field("Gun1Ammos", &Screen::Gun1Ammos)
            .field("Gun2Scopes", &Screen::Gun2Scopes)
            .field("Gun2Muzzles", &Screen::Gun2Muzzles)
            .field("Gun2Magazines", &Screen::Gun2Magazines)
            .field("Gun2Ammos", &Screen::Gun2Ammos)
            .field("Gun3Scopes", &Screen::Gun3Scopes)
            .field("Gun3Muzzles", &Screen::Gun3Muzzles)
            .field("Gun3Magazines", &Screen::Gun3Magazines)
            .field("Gun3Ammos", &Screen::Gun3Ammos)
            .field("Gun4Scopes", &Screen::Gun4Scopes)
            .field("Gun4Muzzles", &Screen::Gun4Muzzles)
            .field("Gun4Magazines", &Screen::Gun4Magazines)
            .field("Gun4Ammos", &Screen::Gun4Ammos)
            .field("Gun5Scopes", &Screen::Gun5Scopes)
            .field("Gun5Muzzles", &Screen::Gun5Muzzles)
            .field("Gun5Magazines", &Screen::Gun5Magazines)
            .field("Gun5Ammos", &Screen::Gun5Ammos)
            .field("Gun6Scopes", &Screen::Gun6Scopes)
            .field("Gun6Muzzles", &Screen::Gun6Muzzles)
            .field("Gun6Magazines", &Screen::Gun6Magazines)
            .field("Gun6Ammos", &Screen::Gun6Ammos)
            .field("Gun7Scopes", &Screen::Gun7Scopes)
            .field("Gun7Muzzles", &Screen::Gun7Muzzles)
            .field("Gun7Magazines", &Screen::Gun7Magazines)
            .field("Gun7Ammos", &Screen::Gun7Ammos);
    }
};

} // namespace veltrane
