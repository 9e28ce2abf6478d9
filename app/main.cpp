// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora's desktop program, as it is installed: given nothing from outside.
#include "app/VelmoraProgram.h"

int main(int argc, char* argv[]) {
    return velmora::app::RunVelmora(argc, argv, {});
}
