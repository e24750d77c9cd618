// Display names of 23 bright stars, by Hipparcos number. Searched in this order; the
// first row that matches gives the name.
#include "catalog/star_catalog.h"
#include "platform/shared/text16.h"

namespace {

// Gives stars their Japanese display names by scanning a fixed table for each record's Hipparcos
// number; a star with no row gets an empty name.
struct StarName {
    int32_t hip;
    const char16_t* name;
};

// Not sorted throughout: 17847 follows 113368, so a binary search would miss rows.
const StarName kStarNames[23] = {
    {7588, u"アケルナル"},     {11767, u"ポラリス"},       {21421, u"アルデバラン"},
    {24436, u"リゲル"},        {24608, u"カペラ"},         {27989, u"ベテルギウス"},
    {30438, u"カノープス"},    {32349, u"シリウス"},       {37279, u"プロキオン"},
    {37826, u"ポルックス"},    {49669, u"レグルス"},       {60718, u"アクルックス"},
    {62434, u"ミモザ"},        {65474, u"スピカ"},         {68702, u"ハダル"},
    {69673, u"アークトゥルス"}, {71683, u"リギル・ケンタウルス"}, {80763, u"アンタレス"},
    {91262, u"ベガ"},          {97649, u"アルタイル"},     {102098, u"デネブ"},
    {113368, u"フォーマルハウト"}, {17847, u"すばる"},
};

}  // namespace

void attachStarNames(StarRecord* records, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Cleared before the search, so a star without a row doesn't keep an earlier name.
        records[i].name[0] = 0;
        for (const StarName& row : kStarNames) {
            if (row.hip == records[i].hip) {
                copyText16(records[i].name, 32, row.name);
                break;
            }
        }
    }
}
