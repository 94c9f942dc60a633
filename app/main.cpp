// Hofwelt: find Mirla the cow on the meadow.
#include "app/Game.h"
#include "base/Platform.h"

int main(int argc, char** argv) {
  hofwelt::prepareConsole();
  return hofwelt::runGame(argc, argv);
}
