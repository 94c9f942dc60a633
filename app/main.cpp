// Hofwelt: find Mirla the cow on the meadow.
#include "app/Game.h"

int main(int argc, char** argv) { return hofwelt::runGame(argc, argv); }
