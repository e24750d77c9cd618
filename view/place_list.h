// The places the "日時と場所…" dialog offers: the 47 prefectural capitals of Japan, then at
// least fifty cities of the world, each with its Japanese name.
#pragma once

struct NamedPlace {
    const char* nameUtf8;  // Japanese name, as the list shows it
    double latitudeDeg;    // north positive
    double longitudeDeg;   // east positive, -180 to 180
};

// The number of places and the place at `index` (0 to placeCount() - 1), in the list's order.
int placeCount();
const NamedPlace& placeAt(int index);
