// Orbelune: a planetarium for one observer on the Earth.
#include "app/startup.h"

int main() { return runOrbelune(); }
