// The dialog's places: the 47 prefectural capitals first, in Japan, then the world's cities;
// every place on the Earth, named once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "view/place_list.h"

namespace {

TEST(PlaceList, HoldsTheCapitalsThenTheWorldEachOnTheEarthAndNamedOnce) {
    ASSERT_GE(placeCount(), 47 + 50);
    std::set<std::string> names;
    for (int i = 0; i < placeCount(); ++i) {
        const NamedPlace& place = placeAt(i);
        EXPECT_TRUE(names.insert(place.nameUtf8).second) << place.nameUtf8;
        EXPECT_GE(place.latitudeDeg, -90.0);
        EXPECT_LE(place.latitudeDeg, 90.0);
        EXPECT_GE(place.longitudeDeg, -180.0);
        EXPECT_LE(place.longitudeDeg, 180.0);
        // The capitals, named with their prefecture, lie in Japan (24 to 46 north, 122 to 146 east).
        const std::string name = place.nameUtf8;
        const bool capital = name.ends_with("都）") || name.ends_with("道）") || name.ends_with("府）") ||
                             name.ends_with("県）");
        EXPECT_EQ(capital, i < 47) << name;
        if (capital) {
            EXPECT_TRUE(place.latitudeDeg > 24 && place.latitudeDeg < 46 && place.longitudeDeg > 122 &&
                        place.longitudeDeg < 146)
                << name;
        }
    }
    struct Known {
        int index;
        const char* name;
        double latitudeDeg, longitudeDeg;
    };
    for (const Known& k : {Known{0, "札幌（北海道）", 43.06, 141.35}, Known{12, "東京（東京都）", 35.69, 139.69},
                           Known{46, "那覇（沖縄県）", 26.21, 127.68}, Known{47, "ロンドン（イギリス）", 51.51, -0.13}}) {
        EXPECT_STREQ(placeAt(k.index).nameUtf8, k.name);
        EXPECT_NEAR(placeAt(k.index).latitudeDeg, k.latitudeDeg, 0.01);
        EXPECT_NEAR(placeAt(k.index).longitudeDeg, k.longitudeDeg, 0.01);
    }
    // An index outside the list gives its nearest end, never memory beyond it.
    EXPECT_EQ(&placeAt(-1), &placeAt(0));
    EXPECT_EQ(&placeAt(placeCount()), &placeAt(placeCount() - 1));
}

}  // namespace
