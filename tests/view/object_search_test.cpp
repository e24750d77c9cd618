// The search's matching: Japanese names in any kana and width, romanised and English
// aliases, catalogue numbers, the order of the list, and the alias table kept in step with
// the names the program shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/name_aliases.h"
#include "platform/shared/utf_decode.h"
#include "view/body_setup.h"
#include "view/object_search.h"

namespace {

// Every named star plus two unnamed ones, and every figure (the last one incomplete).
struct SkyFixture {
    std::vector<StarRecord> stars;
    std::vector<ConstellationRecord> figures;
    SkyFixture() {
        for (const NameAliases& row : kStarAliases) addStar(row.key);
        addStar(5);
        addStar(118322);
        attachStarNames(stars.data(), static_cast<int32_t>(stars.size()));
        figures.resize(kConstellationNameRows);
        applyConstellationNames(figures.data(), kConstellationNameRows);
        for (auto& figure : figures) figure.complete = true;
        figures.back().complete = false;  // 乙女: not drawn, so not found
    }
    void addStar(int32_t hip) {
        StarRecord star{};
        star.hip = hip;
        stars.push_back(star);
    }
    std::vector<std::string> labels(const char* query, int capacity = 16) {
        std::vector<SearchMatch> out(static_cast<std::size_t>(capacity));
        const int n = searchSkyObjects(query, stars.data(), static_cast<int32_t>(stars.size()), figures.data(),
                                       static_cast<int32_t>(figures.size()), out.data(), capacity);
        std::vector<std::string> result;
        for (int i = 0; i < n; ++i) result.push_back(out[static_cast<std::size_t>(i)].labelUtf8);
        return result;
    }
    std::string first(const char* query) {
        const auto all = labels(query);
        return all.empty() ? "" : all.front();
    }
};

TEST(ObjectSearch, FindsEachObjectByItsNamesInAnyScriptAndWidth) {
    SkyFixture sky;
    struct Case {
        const char* query;
        const char* found;
    };
    const Case cases[] = {
        {"火星", "火星"},          {"かせい", "火星"},        {"カセイ", "火星"},          {"ｶｾｲ", "火星"},
        {"mars", "火星"},          {"MARS", "火星"},          {"ＭａＲｓ", "火星"},        {"kasei", "火星"},
        {"jupiter", "木星"},       {"tennousei", "天王星"},   {"tennōsei", "天王星"},      {"Tennosei", "天王星"},
        {"moon", "月"},            {"つき", "月"},            {"sun", "太陽"},             {"たいよう", "太陽"},
        {"sirius", "シリウス"},    {"しりうす", "シリウス"},  {"ｼﾘｳｽ", "シリウス"},        {"天狼星", "シリウス"},
        {"ﾍﾞﾃﾙｷﾞｳｽ", "ベテルギウス"}, {"ヘ\u3099テルギウス", "ベテルギウス"}, {"betelgeuse", "ベテルギウス"},
        {"subaru", "すばる"},      {"スバル", "すばる"},      {"pleiades", "すばる"},      {"北極星", "ポラリス"},
        {"alpha centauri", "リギル・ケンタウルス"}, {"りぎるけんたうるす", "リギル・ケンタウルス"},
        {"orion", "オリオン"},     {"おりおん座", "オリオン"}, {"オリオン座", "オリオン"},  {"orionza", "オリオン"},
        {"わし", "鷲"},            {"鷲座", "鷲"},            {"scorpius", "さそり"},      {"サソリ", "さそり"},
        {"big dipper", "おおぐま"}, {"southern cross", "南十字"},
    };
    for (const Case& c : cases) EXPECT_EQ(sky.first(c.query), c.found) << c.query;
}

TEST(ObjectSearch, FindsCatalogueStarsByNumber) {
    SkyFixture sky;
    for (const char* query : {"HIP 118322", "hip118322", "ＨＩＰ１１８３２２", "118322", " hip 118322 "})
        EXPECT_EQ(sky.labels(query), std::vector<std::string>{"HIP 118322"}) << query;
    EXPECT_EQ(sky.first("HIP 32349"), "シリウス (HIP 32349)");
    for (const char* query : {"HIP 4", "HIP", "hip5x", "HIP 1183220000", "HIP 11832"}) EXPECT_TRUE(sky.labels(query).empty()) << query;
}

TEST(ObjectSearch, OrdersExactBeforePrefixBeforePartThenByKind) {
    SkyFixture sky;
    // "せい": the planets end in it (part), 天狼星 and 織女星... are other names (part): bodies first.
    const auto sei = sky.labels("せい");
    ASSERT_GE(sei.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(sei.begin(), sei.begin() + 7),
              (std::vector<std::string>{"水星", "金星", "火星", "木星", "土星", "天王星", "海王星"}));
    EXPECT_EQ(sei[7], "ポラリス");  // ほっきょくせい
    // "りゅう" is 竜 exactly and 竜骨 (りゅうこつ) by prefix.
    EXPECT_EQ(sky.labels("りゅう"), (std::vector<std::string>{"竜", "竜骨"}));
    // "ar": the prefixes (stars, then figures: "aries", "archer") before the parts (the body
    // "mars" first, then the stars).
    const auto ar = sky.labels("ar");
    ASSERT_GE(ar.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(ar.begin(), ar.begin() + 7),
              (std::vector<std::string>{"アルデバラン", "アークトゥルス", "アルタイル", "牡羊", "射手", "火星", "アケルナル"}));
    // The capacity bounds the list; an empty or blank query finds nothing.
    EXPECT_EQ(sky.labels("せい", 3).size(), 3u);
    EXPECT_TRUE(sky.labels("").empty());
    EXPECT_TRUE(sky.labels(" ・ ").empty());
    EXPECT_TRUE(sky.labels("乙女").empty());  // a figure that is not drawn
}

TEST(ObjectSearch, NamesEachKindOfObject) {
    SkyFixture sky;
    char name[96];
    const auto nameOf = [&](SkyObjectRef ref, int capacity = 96) {
        skyObjectName(ref, sky.stars.data(), static_cast<int32_t>(sky.stars.size()), sky.figures.data(),
                      static_cast<int32_t>(sky.figures.size()), name, capacity);
        return std::string(name);
    };
    EXPECT_EQ(nameOf({SkyObjectKind::sun, 0}), "太陽");
    EXPECT_EQ(nameOf({SkyObjectKind::moon, 0}), "月");
    EXPECT_EQ(nameOf({SkyObjectKind::planet, kSaturn}), "土星");
    EXPECT_EQ(nameOf({SkyObjectKind::star, 7}), "シリウス");
    EXPECT_EQ(nameOf({SkyObjectKind::star, 23}), "HIP 5");
    EXPECT_EQ(nameOf({SkyObjectKind::constellation, 24}), "オリオン");
    // Out of range or none: empty. A short buffer keeps whole characters only.
    for (SkyObjectRef ref : {kNoSkyObject, SkyObjectRef{SkyObjectKind::planet, 7}, SkyObjectRef{SkyObjectKind::star, -1},
                             SkyObjectRef{SkyObjectKind::star, 25}, SkyObjectRef{SkyObjectKind::constellation, 35}})
        EXPECT_EQ(nameOf(ref), "");
    EXPECT_EQ(nameOf({SkyObjectKind::star, 7}, 8), "シリ");  // 3 bytes a character, 7 kept at most
}

// The alias table names each object as the program does, and its readings fold to the
// katakana names, so a row cannot drift from the catalogue.
TEST(NameAliases, AgreeWithTheProgramsNames) {
    for (int p = 0; p < 7; ++p) EXPECT_EQ(kBodyAliases[p + 2].nameUtf8, utf16ToUtf8(kPlanetSetUps[p].name));
    SkyFixture sky;
    for (int i = 0; i < kStarAliasRows; ++i) {
        EXPECT_EQ(utf16ToUtf8(sky.stars[static_cast<std::size_t>(i)].name), kStarAliases[i].nameUtf8);
        EXPECT_EQ(sky.first(kStarAliases[i].reading), kStarAliases[i].nameUtf8);
        EXPECT_EQ(sky.first(kStarAliases[i].romaji), kStarAliases[i].nameUtf8);
    }
    for (int k = 0; k < kConstellationAliasRows; ++k) {
        EXPECT_EQ(kConstellationAliases[k].key, kConstellationNames[k].anchorHip);
        EXPECT_EQ(utf16ToUtf8(kConstellationNames[k].name), kConstellationAliases[k].nameUtf8);
    }
}

}  // namespace
