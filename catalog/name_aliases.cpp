// Readings of the names: the standard Japanese names of the planets and constellations (as
// the National Astronomical Observatory of Japan lists them) and the katakana of the star
// names read as written; English names as the IAU gives them, with common names beside them.
#include "catalog/name_aliases.h"

// Holds the search texts of the sky's named objects in three constant tables and finds a star's or
// a figure's row by its Hipparcos number. The two lookups scan their own table from the top and
// return a pointer to the row itself, which lives as long as the program and must not be freed.
// The same number can stand in both tables: 62434 is ミモザ among the stars and 南十字 among the
// figures, so the caller chooses the meaning by the function it calls. The bodies have no lookup
// here; their keys 0 to 8 equal their row positions.
const NameAliases kBodyAliases[kBodyAliasRows] = {
    {0, "太陽", "たいよう", "taiyo", "sun|sol", "おてんとさま|otentosama"},
    {1, "月", "つき", "tsuki", "moon|luna", "おつきさま|otsukisama"},
    {2, "水星", "すいせい", "suisei", "mercury", ""},
    {3, "金星", "きんせい", "kinsei", "venus", "明けの明星|あけのみょうじょう|宵の明星|よいのみょうじょう"},
    {4, "火星", "かせい", "kasei", "mars", ""},
    {5, "木星", "もくせい", "mokusei", "jupiter", ""},
    {6, "土星", "どせい", "dosei", "saturn", ""},
    {7, "天王星", "てんのうせい", "tennosei", "uranus", ""},
    {8, "海王星", "かいおうせい", "kaiosei", "neptune", ""},
};

// Keys rise down to フォーマルハウト, but the last row, the star cluster すばる under the number 17847,
// breaks the order, so a binary search would not work on this table as it stands. Row counts are
// fixed in the header: a row too many does not compile, while one too few leaves a last row with
// key 0 and null texts.
const NameAliases kStarAliases[kStarAliasRows] = {
    {7588, "アケルナル", "あけるなる", "akerunaru", "achernar", ""},
    {11767, "ポラリス", "ぽらりす", "porarisu", "polaris|north star|pole star", "北極星|ほっきょくせい|hokkyokusei"},
    {21421, "アルデバラン", "あるでばらん", "arudebaran", "aldebaran", ""},
    {24436, "リゲル", "りげる", "rigeru", "rigel", ""},
    {24608, "カペラ", "かぺら", "kapera", "capella", ""},
    {27989, "ベテルギウス", "べてるぎうす", "beterugiusu", "betelgeuse", ""},
    {30438, "カノープス", "かのーぷす", "kanopusu", "canopus", "南極老人星|なんきょくろうじんせい"},
    {32349, "シリウス", "しりうす", "shiriusu", "sirius|dog star", "天狼星|てんろうせい|tenrosei"},
    {37279, "プロキオン", "ぷろきおん", "purokion", "procyon", ""},
    {37826, "ポルックス", "ぽるっくす", "porukkusu", "pollux", ""},
    {49669, "レグルス", "れぐるす", "regurusu", "regulus", ""},
    {60718, "アクルックス", "あくるっくす", "akurukkusu", "acrux", ""},
    {62434, "ミモザ", "みもざ", "mimoza", "mimosa|becrux", ""},
    {65474, "スピカ", "すぴか", "supika", "spica", "真珠星|しんじゅぼし|shinjuboshi"},
    {68702, "ハダル", "はだる", "hadaru", "hadar|agena", ""},
    {69673, "アークトゥルス", "あーくとぅるす", "akuturusu", "arcturus", "麦星|むぎぼし|mugiboshi"},
    {71683, "リギル・ケンタウルス", "りぎるけんたうるす", "rigirukentaurusu", "rigil kentaurus|alpha centauri", ""},
    {80763, "アンタレス", "あんたれす", "antaresu", "antares", "赤星|あかぼし|akaboshi"},
    {91262, "ベガ", "べが", "bega", "vega", "織女星|しょくじょせい|織姫星|おりひめぼし|orihimeboshi"},
    {97649, "アルタイル", "あるたいる", "arutairu", "altair", "牽牛星|けんぎゅうせい|彦星|ひこぼし|hikoboshi"},
    {102098, "デネブ", "でねぶ", "denebu", "deneb", ""},
    {113368, "フォーマルハウト", "ふぉーまるはうと", "fomaruhauto", "fomalhaut", ""},
    {17847, "すばる", "すばる", "subaru", "pleiades|seven sisters|m45", "昴|プレアデス星団|ぷれあですせいだん"},
};

// Keys, names and order repeat those of kConstellationNames, there in UTF-16 and here in narrow
// strings, so a change to an anchor or a name has to be made in both tables.
const NameAliases kConstellationAliases[kConstellationAliasRows] = {
    {5447, "アンドロメダ", "あんどろめだ", "andoromeda", "andromeda", ""},
    {95501, "鷲", "わし", "washi", "aquila|eagle", ""},
    {110003, "みずがめ", "みずがめ", "mizugame", "aquarius|water bearer", "水瓶"},
    {9884, "牡羊", "おひつじ", "ohitsuji", "aries|ram", ""},
    {28360, "御者", "ぎょしゃ", "gyosha", "auriga|charioteer", ""},
    {72105, "牛飼い", "うしかい", "ushikai", "bootes|herdsman", ""},
    {106985, "山羊", "やぎ", "yagi", "capricornus|capricorn|sea goat", ""},
    {45080, "竜骨", "りゅうこつ", "ryukotsu", "carina|keel", ""},
    {3179, "カシオペヤ", "かしおぺや", "kashiopeya", "cassiopeia", ""},
    {67464, "ケンタウルス", "けんたうるす", "kentaurusu", "centaurus|centaur", ""},
    {112724, "ケフェウス", "けふぇうす", "kefeusu", "cepheus", ""},
    {10826, "鯨", "くじら", "kujira", "cetus|whale", ""},
    {33856, "おおいぬ", "おおいぬ", "oinu", "canis major|great dog", "大犬"},
    {42806, "かに", "かに", "kani", "cancer|crab", "蟹"},
    {62434, "南十字", "みなみじゅうじ", "minamijuji", "crux|southern cross", ""},
    {100453, "白鳥", "はくちょう", "hakucho", "cygnus|swan|northern cross", ""},
    {87585, "竜", "りゅう", "ryu", "draco|dragon", ""},
    {20042, "エリダヌス", "えりだぬす", "eridanusu", "eridanus", ""},
    {34693, "双子", "ふたご", "futago", "gemini|twins", ""},
    {81693, "ヘルクレス", "へるくれす", "herukuresu", "hercules", ""},
    {50583, "獅子", "しし", "shishi", "leo|lion", ""},
    {74785, "天秤", "てんびん", "tenbin", "libra|scales", ""},
    {92420, "琴", "こと", "koto", "lyra|lyre", ""},
    {83000, "へびつかい", "へびつかい", "hebitsukai", "ophiuchus|serpent bearer", "蛇遣い"},
    {26727, "オリオン", "おりおん", "orion", "orion|hunter", ""},
    {112440, "ペガスス", "ぺがすす", "pegasusu", "pegasus", ""},
    {14354, "ペルセウス", "ぺるせうす", "peruseusu", "perseus", ""},
    {7884, "魚", "うお", "uo", "pisces|fishes", ""},
    {19921, "レチクル", "れちくる", "rechikuru", "reticulum|reticle", ""},
    {82671, "さそり", "さそり", "sasori", "scorpius|scorpio|scorpion", "蠍"},
    {92041, "射手", "いて", "ite", "sagittarius|archer", ""},
    {18724, "牡牛", "おうし", "oshi", "taurus|bull", ""},
    {54539, "おおぐま", "おおぐま", "oguma", "ursa major|great bear|big dipper", "大熊|北斗七星|ほくとしちせい|hokutoshichisei"},
    {82080, "こぐま", "こぐま", "koguma", "ursa minor|little bear|little dipper", "小熊"},
    {66249, "乙女", "おとめ", "otome", "virgo|maiden", ""},
};

// Keys are unique within the table, so the first match is the only one; 11767 is found at the
// second row.
const NameAliases* starAliases(int32_t hip) {
    // Bound by reference, because the address of the row is returned: with a copy the pointer
    // would dangle.
    for (const NameAliases& row : kStarAliases) {
        if (row.key == hip) return &row;
    }
    return nullptr;
}

// Only the anchor star finds a figure, not its other stars: 33856 gives おおいぬ, while 32349, シリウス in
// the star table, gives nullptr here.
const NameAliases* constellationAliases(int32_t anchorHip) {
    for (const NameAliases& row : kConstellationAliases) {
        if (row.key == anchorHip) return &row;
    }
    return nullptr;
}
