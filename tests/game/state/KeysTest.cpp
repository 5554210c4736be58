/*
 * Pins the exact text of the stored keys, both those built from a number and those looked up by
 * catalogue index. Saved progress is found by these strings, so a changed spelling would leave
 * existing saves unread.
 */
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::test {
namespace {

TEST(KeysTest, NumberedKeysArePrefixAndDecimalNumber) {
    struct Row {
        std::string key;
        const char* expected;
    };
    // gun_owned gives 0, 7 and -1 the same result, since none of them has an ownership key.
    const std::vector<Row> rows = {
        {keys::gun_purchase(3), "gun_purchase_3"},
        {keys::gun_purchase(0), "gun_purchase_0"},
        {keys::Gun_money(2), "Gun_money_2"},
        {keys::gun_scope(1), "gun_scope_1"},
        {keys::gun_muzzle(0), "gun_muzzle_0"},
        {keys::gun_magazine(3), "gun_magazine_3"},
        {keys::gun_ammo(2), "gun_ammo_2"},
        // The purchase families have no separator before the number.
        {keys::gun_scope_purchase(1), "gun_scope_purchase1"},
        {keys::gun_muzzle_purchase(2), "gun_muzzle_purchase2"},
        {keys::gun_magazine_purchase(0), "gun_magazine_purchase0"},
        {keys::gun_ammo_purchase(3), "gun_ammo_purchase3"},
        {keys::gun_purchase(10), "gun_purchase_10"},
        {keys::gun_owned(0), ""},
        {keys::gun_owned(7), ""},
        {keys::gun_owned(-1), ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.key, row.expected);
}

TEST(KeysTest, OwnedRifleKeysFollowTheCatalogueIndex) {
    const std::string_view owned[] = {keys::Gun2, keys::Gun3, keys::Gun4,
                                      keys::Gun5, keys::Gun6, keys::Gun7};
    // Catalogue index 1 is Gun2, at owned[0], and index 6 is Gun7, at owned[5].
    for (int index = 1; index <= 6; ++index)
        EXPECT_EQ(keys::gun_owned(index), owned[index - 1]) << "index " << index;
}

} // namespace
} // namespace veltrane::test
